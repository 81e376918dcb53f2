#pragma once

#include <QString>

// The file-endings rule for one name, modes 1 to 5: 1 adds ".newEnding", 2 removes the ending
// when it is oldEnding, 3 removes any ending, 4 replaces any ending (or adds one), 5 replaces the
// ending when it is oldEnding. Endings compare ignoring the case of ASCII letters; a name whose
// only full stop is its first character has no ending. White space at both ends is removed before
// and after. Other modes leave the name as it is.
QString ChangeFileEnding(const QString& name, int mode, const QString& oldEnding, const QString& newEnding);
