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
// The most characters of a path a message shows, as much as the description of a failed
// rename holds: a path near the platform's limit would fill a box with lines cut off at its edge.
inline constexpr qsizetype kDisplayPathLimit = 254;

// directory + "/" + name for a message, its middle cut out (marked by U+2026) where it is longer
// than kDisplayPathLimit, so that the start and the name at the end show.
QString MakeDisplayPath(const QString& directory, const QString& name);
// The text with its middle replaced by U+2026 so that it has at most limit characters, without
// splitting a surrogate pair.
QString ShortenInMiddle(const QString& text, qsizetype limit);
