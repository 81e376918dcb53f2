#pragma once

#include "core/tools/RenameToolRequest.h"

#include <QString>

// The file-endings rule for one name: AddEnding adds ".newEnding", RemoveEnding removes the
// ending when it is oldEnding, RemoveAllEndings removes any ending, ReplaceAllEndings replaces
// any ending (or adds one), ReplaceEnding replaces the ending when it is oldEnding. Endings compare ignoring
// the case of ASCII letters; a name whose only full stop is its first character has no ending. White space at
// both ends is removed before and after. None, and a number outside the enumeration, leave the name as it is.
QString ChangeFileEnding(const QString& name, FileEndingMode mode, const QString& oldEnding,
                         const QString& newEnding);
