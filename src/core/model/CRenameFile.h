#pragma once

#include <QByteArray>
#include <QString>

class CUserPrompts;

// One file of the rename list. The texts are what the panes show; the native byte strings are
// what the file system is called with, so a name that is not valid UTF-8 still renames exactly.
class CRenameFile {
public:
    QString directory;
    QString name;
    QString path;
    QByteArray nativeDirectory;
    QByteArray nativePath;

    CRenameFile() = default;

    // Stores the three texts; an empty path is built from directory and name (and the native
    // path from the native directory and the name in UTF-8). When that path cannot be built the
    // user is told, path keeps its old value and false is returned.
    bool Set(const QString& directory, const QString& name, const QString& path, CUserPrompts& prompts);
    // Stores the native directory and path the source reported.
    void SetNative(const QByteArray& nativeDirectory, const QByteArray& nativePath);
};
