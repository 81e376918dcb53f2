#include "core/platform/CPosixFileSystem.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

static_assert(CFileSystem::kWorkingFolder == AT_FDCWD);

namespace {

// What statfs reports for every FUSE file system, whatever program serves it.
constexpr long kFuseMagic = 0x65735546;
constexpr qint64 kNanosecondsPerSecond = 1000000000;
// Placeholders are empty and soon replaced; only the user may read them meanwhile.
constexpr mode_t kPlaceholderMode = 0600;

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

qint64 Nanoseconds(const timespec& time) {
    return qint64(time.tv_sec) * kNanosecondsPerSecond + time.tv_nsec;
}

int FillStatus(int rc, const struct stat& st, CFileSystem::Status& status) {
    if (rc != 0)
        return errno;
    status.type = TypeFromMode(st.st_mode);
    status.device = st.st_dev;
    status.inode = st.st_ino;
    status.links = st.st_nlink;
    status.size = qint64(st.st_size);
    status.modified = Nanoseconds(st.st_mtim);
    status.changed = Nanoseconds(st.st_ctim);
    return 0;
}

int Result(int rc) {
    return rc == 0 ? 0 : errno;
}

} // namespace

int CPosixFileSystem::GetStatus(const QByteArray& path, Status& status) {
    struct stat st {};
    return FillStatus(lstat(path.constData(), &st), st, status);
}

int CPosixFileSystem::GetTargetStatus(const QByteArray& path, Status& status) {
    struct stat st {};
    return FillStatus(stat(path.constData(), &st), st, status);
}

int CPosixFileSystem::OpenFolder(int folder, const QByteArray& name, bool followLink, int& opened) {
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    opened = openat(folder, name.constData(), flags);
    if (opened >= 0)
        return 0;
    if (errno != EACCES)
        return errno;
    // A folder the user may enter and change but not read: it cannot be listed, but names in it
    // can still be renamed through a descriptor that only locates it.
    opened = openat(folder, name.constData(), flags | O_PATH);
    return opened >= 0 ? 0 : errno;
}

void CPosixFileSystem::Close(int descriptor) {
    ::close(descriptor);
}

int CPosixFileSystem::ListFolder(int folder, const EntryVisitor& visit) {
    // The stream gets a descriptor of its own, so the caller's stays open for calls in the
    // folder; both share one position, which starts at the beginning for every listing.
    const int own = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return errno;
    DIR* dir = fdopendir(own);
    if (!dir) {
        const int error = errno;
        ::close(own);
        return error;
    }
    rewinddir(dir);
    while (dirent* entry = readdir(dir))
        visit(entry->d_name, TypeFromDirent(entry->d_type), entry->d_ino);
    closedir(dir);
    return 0;
}

int CPosixFileSystem::GetDescriptorStatus(int descriptor, Status& status) {
    struct stat st {};
    return FillStatus(fstat(descriptor, &st), st, status);
}

int CPosixFileSystem::GetStatusAt(int folder, const QByteArray& name, Status& status) {
    struct stat st {};
    return FillStatus(fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW), st, status);
}

bool CPosixFileSystem::TrustsInodes(int folder) {
    struct statfs fs {};
    return fstatfs(folder, &fs) != 0 || long(fs.f_type) != kFuseMagic;
}

int CPosixFileSystem::RenameNoReplaceAt(int folder, const QByteArray& from, const QByteArray& to) {
    // Called through syscall() so that it works whatever the C library offers.
    return Result(
        int(syscall(SYS_renameat2, folder, from.constData(), folder, to.constData(), RENAME_NOREPLACE)));
}

int CPosixFileSystem::RenameReplacingAt(int folder, const QByteArray& from, const QByteArray& to) {
    return Result(renameat(folder, from.constData(), folder, to.constData()));
}

int CPosixFileSystem::LinkAt(int folder, const QByteArray& from, const QByteArray& to) {
    return Result(linkat(folder, from.constData(), folder, to.constData(), 0));
}

int CPosixFileSystem::UnlinkAt(int folder, const QByteArray& name) {
    return Result(unlinkat(folder, name.constData(), 0));
}

int CPosixFileSystem::CreateExclusiveAt(int folder, const QByteArray& name, int& created) {
    created = openat(folder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     kPlaceholderMode);
    return created >= 0 ? 0 : errno;
}
