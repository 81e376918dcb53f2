#pragma once

#include "core/tools/RenameToolRequest.h"

#include <QString>

// The name-manipulation rule for one name: AddPrefix puts text in front, AddSuffix puts it before
// the file ending, ByMask rebuilds the base name from text as a mask ("%o" only) and keeps the
// ending. White space at both ends is removed before and after. None, and a number outside the
// enumeration, leave the name as it is.
QString ManipulateName(const QString& name, ManipulationMode mode, const QString& text);
