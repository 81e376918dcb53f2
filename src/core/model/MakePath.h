#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The longest path the platform accepts, terminator included.
inline constexpr qsizetype kPathLimit = 4096;

// directory + "/" + name, without a doubled separator and without one after an empty directory.
// Nothing when the result would reach the platform's path limit.
std::optional<QString> MakePath(const QString& directory, const QString& name);
// The same on native bytes.
std::optional<QByteArray> MakeNativePath(const QByteArray& directory, const QByteArray& name);
// directory + "/" + name for a message, however long.
QString MakeDisplayPath(const QString& directory, const QString& name);
