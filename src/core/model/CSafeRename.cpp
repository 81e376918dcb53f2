#include "core/model/CSafeRename.h"

#include "core/model/MakePath.h"
#include "core/platform/CFileSystem.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

int CSafeRename::Rename(const QByteArray& from, const QByteArray& to, const QByteArray& folder,
                        const QByteArray& newName) {
    if (newName.contains('/') || newName.contains('\0'))
        return kBadName;
    const int error = Move(from, to);
    if (error != EEXIST)
        return error;
    CFileSystem::Status source, target;
    if (files.GetStatus(from, source) != 0 || files.GetStatus(to, target) != 0)
        return error;
    if (source.device != target.device || source.inode != target.inode)
        return error;
    // Same file under both names: either a second hard link that really carries the new name,
    // which must stay, or a file system that ignores letter case.
    if (Lists(folder, newName))
        return error;
    return RenameThroughTemporary(from, to, folder, newName);
}

int CSafeRename::Move(const QByteArray& from, const QByteArray& to) {
    const int error = files.RenameNoReplace(from, to);
    if (error != EINVAL && error != ENOSYS)
        return error;
    // No no-replace flag here: a hard link refuses an existing target just the same.
    const int linkError = files.Link(from, to);
    if (linkError == EPERM || linkError == EOPNOTSUPP || linkError == ENOSYS || linkError == EXDEV ||
        linkError == EMLINK)
        return kNoSafeRename;
    if (linkError != 0)
        return linkError;
    const int unlinkError = files.Unlink(from);
    if (unlinkError == 0)
        return 0;
    // The file keeps its old name alone; the new link names the same file, so removing it
    // loses nothing.
    files.Unlink(to);
    return unlinkError;
}

bool CSafeRename::Lists(const QByteArray& folder, const QByteArray& name) {
    bool found = false;
    files.ListDirectory(folder.isEmpty() ? QByteArray(".") : folder,
                        [&](const char* entry, CFileSystem::EntryType) {
                            if (!found && std::strcmp(entry, name.constData()) == 0)
                                found = true;
                        });
    return found;
}

int CSafeRename::RenameThroughTemporary(const QByteArray& from, const QByteArray& to,
                                        const QByteArray& folder, const QByteArray& newName) {
    QByteArray temporary;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const QByteArray name = ".kestrand-" + QByteArray::number(qint64(getpid())) + '-' +
                                QByteArray::number(++temporaryCounter);
        const std::optional<QByteArray> path = MakeNativePath(folder, name);
        if (!path)
            return ENAMETOOLONG;
        temporary = *path;
        error = Move(from, temporary);
    }
    if (error != 0)
        return error;
    error = Move(temporary, to);
    if (error != 0) {
        Move(temporary, from);
        return error;
    }
    return Lists(folder, newName) ? 0 : kCaseNotKept;
}
