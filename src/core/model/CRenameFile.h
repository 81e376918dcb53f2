#pragma once

#include "core/model/CFileIdentity.h"

#include <QByteArray>
#include <QString>
#include <memory>

class CListedFolder;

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
    // The folder the file was listed in and which file it was, so that Apply renames that file
    // and no other; empty where nothing was recorded.
    std::shared_ptr<const CListedFolder> folder;
    CFileIdentity identity;

    CRenameFile() = default;

    // Stores the three texts; an empty path is built from directory and name (and the native
    // path from the native directory and the name's native bytes). When that path cannot be built the
    // user is told, path keeps its old value and false is returned.
    bool Set(const QString& directory, const QString& name, const QString& path, CUserPrompts& prompts);
    // Stores the native directory and path the source reported.
    void SetNative(const QByteArray& nativeDirectory, const QByteArray& nativePath);
    // The native name: the native path after its last "/".
    QByteArray NativeName() const { return nativePath.mid(nativePath.lastIndexOf('/') + 1); }
};
