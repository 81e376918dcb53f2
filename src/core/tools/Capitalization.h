#pragma once

#include <QString>

// The characters after which mode 4 starts a new word; nothing else (comma, tab, ...) does.
inline constexpr char16_t kWordSeparators[] = u".-_+~#'!\u00A7$%&()={[]} ";

// The capitalization rule for one name, modes 1 to 6 (1 all capital, 2 all small, 3 first
// character capital, 4 every word capital, 5 and 6 the file ending capital or small). Only ASCII
// letters change case; the result loses white space at both ends. Other modes leave the name as
// it is.
QString CapitalizeName(const QString& name, int mode);
