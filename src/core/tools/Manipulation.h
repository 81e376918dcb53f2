#pragma once

#include <QString>

// The name-manipulation rule for one name, modes 1 to 3: 1 puts text in front, 2 puts it before
// the file ending, 3 rebuilds the base name from the mask text ("%o" only) and keeps the ending.
// White space at both ends is removed before and after. Other modes leave the name as it is.
QString ManipulateName(const QString& name, int mode, const QString& text);
