#pragma once

#include "core/tools/RenameToolRequest.h"

#include <QString>

// The characters after which EveryWordCapital starts a new word; nothing else (comma, tab, ...) does.
inline constexpr char16_t kWordSeparators[] = u".-_+~#'!\u00A7$%&()={[]} ";

// The capitalization rule for one name. Only ASCII letters change case; the result loses white
// space at both ends. None, and a number outside the enumeration, leave the name as it is.
QString CapitalizeName(const QString& name, CapitalizationMode mode);
