#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The native bytes of a path, as the system calls take it.
inline QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// The content of a file; a marker no test file holds where there is none, so that a missing
// file never compares equal to an empty one.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
