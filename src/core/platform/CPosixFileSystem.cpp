#include "core/platform/CPosixFileSystem.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

CFileSystem::EntryType TypeFromMode(mode_t mode) {
    if (S_ISREG(mode))
        return CFileSystem::EntryType::File;
    if (S_ISDIR(mode))
        return CFileSystem::EntryType::Directory;
    if (S_ISLNK(mode))
        return CFileSystem::EntryType::Symlink;
    return CFileSystem::EntryType::Other;
}

CFileSystem::EntryType TypeFromDirent(unsigned char type) {
    switch (type) {
    case DT_REG:
        return CFileSystem::EntryType::File;
    case DT_DIR:
        return CFileSystem::EntryType::Directory;
    case DT_LNK:
        return CFileSystem::EntryType::Symlink;
    case DT_UNKNOWN:
        return CFileSystem::EntryType::Unknown;
    default:
        return CFileSystem::EntryType::Other;
    }
}

int FillStatus(int rc, const struct stat& st, CFileSystem::Status& status) {
    if (rc != 0)
        return errno;
    status.type = TypeFromMode(st.st_mode);
    status.device = st.st_dev;
    status.inode = st.st_ino;
    return 0;
}

} // namespace

int CPosixFileSystem::ListDirectory(const QByteArray& folder, const EntryVisitor& visit) {
    DIR* dir = opendir(folder.constData());
    if (!dir)
        return errno;
    while (dirent* entry = readdir(dir))
        visit(entry->d_name, TypeFromDirent(entry->d_type));
    closedir(dir);
    return 0;
}

int CPosixFileSystem::GetStatus(const QByteArray& path, Status& status) {
    struct stat st {};
    return FillStatus(lstat(path.constData(), &st), st, status);
}

int CPosixFileSystem::GetTargetStatus(const QByteArray& path, Status& status) {
    struct stat st {};
    return FillStatus(stat(path.constData(), &st), st, status);
}

int CPosixFileSystem::RenameNoReplace(const QByteArray& from, const QByteArray& to) {
    // Called through syscall() so that it works whatever the C library offers.
    if (syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
}

int CPosixFileSystem::Link(const QByteArray& from, const QByteArray& to) {
    return ::link(from.constData(), to.constData()) == 0 ? 0 : errno;
}

int CPosixFileSystem::Unlink(const QByteArray& path) {
    return ::unlink(path.constData()) == 0 ? 0 : errno;
}
