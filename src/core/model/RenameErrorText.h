#pragma once

#include <QString>

// The longest description of a failed rename the message box takes.
inline constexpr qsizetype kErrorTextLimit = 254;

// Why the file at path could not be renamed to newName, for an errno value or a CSafeRename
// error. Names the current path and fits in kErrorTextLimit characters: a long path or name is
// shortened in its middle.
QString RenameErrorText(int error, const QString& path, const QString& newName);
