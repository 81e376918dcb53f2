#include "core/settings/CIni.h"

#include "core/settings/NumberConversion.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far beyond any settings file, and small enough that even a file of nothing but line ends fits
// in memory. A larger file is treated as unreadable, which also keeps it from being overwritten.
constexpr qint64 bytesPerMebibyte = 1024 * 1024;
constexpr qint64 maximumFileSize = 16 * bytesPerMebibyte;
// Folders made for the settings file hold one user's settings, so only that user may enter them.
constexpr mode_t newFolderMode = 0700;
// A new settings file is created as any new file is; the umask decides who may read it.
constexpr mode_t newFileMode = 0666;
constexpr mode_t temporaryFileMode = 0600;
constexpr mode_t permissionBits = 07777;
constexpr mode_t anyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr int temporaryNameAttempts = 100;
constexpr qsizetype readChunk = 65536;

// Cuts to the room of a read without splitting a surrogate pair, which would leave half a
// character that cannot be written back.
QString Cut(const QString& text, qsizetype room) {
    if (text.size() <= room)
        return text;
    qsizetype length = room;
    if (QChar::isHighSurrogate(text[length - 1].unicode()) && QChar::isLowSurrogate(text[length].unicode()))
        --length;
    return text.left(length);
}

// Writes size bytes at offset; done tells how many of them reached the file, even on failure.
bool WriteAt(int fd, const char* data, qsizetype size, qsizetype& done) {
    done = 0;
    while (done < size) {
        const ssize_t written = ::pwrite(fd, data + done, size_t(size - done), off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

void SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.first(slash);
}

bool MakeFolders(const QByteArray& folder) {
    if (::mkdir(folder.constData(), newFolderMode) == 0 || errno == EEXIST)
        return true;
    if (errno != ENOENT)
        return false;
    const QByteArray parent = FolderOf(folder);
    if (parent == folder || !MakeFolders(parent))
        return false;
    return ::mkdir(folder.constData(), newFolderMode) == 0 || errno == EEXIST;
}

// A new hidden file beside target, or -1 when the folder does not allow one.
int CreateTemporary(const QByteArray& target, mode_t mode, QByteArray& temporary) {
    const QByteArray folder = FolderOf(target);
    const QByteArray name = target.sliced(target.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        temporary =
            folder + "/." + name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        const int fd =
            ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes the bytes into the temporary file and renames it to target; the temporary file is gone
// afterwards whatever happened.
bool CommitTemporary(int fd, const QByteArray& temporary, const QByteArray& target,
                     const QByteArray& content) {
    qsizetype done = 0;
    bool ok = WriteAt(fd, content.constData(), content.size(), done) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

enum class Replacement { Done, Failed, Unavailable };

// The atomic way: a temporary file with the old file's owner and mode, renamed over it.
// Unavailable when the folder takes no new file or the owner cannot be given to one.
Replacement ReplaceThroughTemporary(const QByteArray& target, const struct stat& status,
                                    const QByteArray& content) {
    QByteArray temporary;
    const int fd = CreateTemporary(target, temporaryFileMode, temporary);
    if (fd < 0)
        return Replacement::Unavailable;
    struct stat created {};
    const bool sameOwner =
        ::fstat(fd, &created) == 0 && created.st_uid == status.st_uid && created.st_gid == status.st_gid;
    if ((!sameOwner && ::fchown(fd, status.st_uid, status.st_gid) != 0) ||
        ::fchmod(fd, status.st_mode & permissionBits) != 0) {
        ::close(fd);
        ::unlink(temporary.constData());
        return Replacement::Unavailable;
    }
    return CommitTemporary(fd, temporary, target, content) ? Replacement::Done : Replacement::Failed;
}

// Overwrites the open file; if that fails part way, the bytes read at the start go back.
bool WriteInPlace(int fd, const QByteArray& content, const QByteArray& original) {
    qsizetype written = 0;
    if (WriteAt(fd, content.constData(), content.size(), written) &&
        ::ftruncate(fd, off_t(content.size())) == 0 && ::fsync(fd) == 0)
        return true;
    qsizetype restored = 0;
    WriteAt(fd, original.constData(), std::min(written, original.size()), restored);
    if (::ftruncate(fd, off_t(original.size())) == 0)
        ::fsync(fd);
    return false;
}

// Puts the new bytes into the existing regular file target, which is no link.
bool ReplaceContent(const QByteArray& target, const QByteArray& content, const QByteArray& original) {
    // Opening for writing is the check that the user may change the file at all; a file
    // without any write permission is one the user protected, even from an administrator.
    const int fd = ::open(target.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    bool ok = false;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & anyWriteBit) != 0) {
        // Another name of the same file would keep the old bytes after a rename.
        const Replacement replacement =
            status.st_nlink > 1 ? Replacement::Unavailable : ReplaceThroughTemporary(target, status, content);
        ok = replacement == Replacement::Done ||
             (replacement == Replacement::Unavailable && WriteInPlace(fd, content, original));
    }
    ::close(fd);
    return ok;
}

bool CreateFile(const QByteArray& path, const QByteArray& content) {
    if (!MakeFolders(FolderOf(path)))
        return false;
    QByteArray temporary;
    const int fd = CreateTemporary(path, newFileMode, temporary);
    return fd >= 0 && CommitTemporary(fd, temporary, path, content);
}

} // namespace

CIni::CIni(const QString& filePath, const QString& section, const QString& applicationDirectory)
    : filePath(filePath), section(section) {
    if (this->filePath.isEmpty()) {
        const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
        const QString baseName =
            executable.isEmpty() ? QStringLiteral("kestrand") : QFileInfo(executable).completeBaseName();
        this->filePath = applicationDirectory + baseName + QStringLiteral(".ini");
    } else if (!this->filePath.startsWith(u'/')) {
        this->filePath = applicationDirectory + this->filePath;
    }
    if (this->section.isEmpty()) {
        this->section = QCoreApplication::applicationName();
        if (this->section.isEmpty())
            this->section = QStringLiteral("Kestrand");
    }
}

CIni::CIni(const CIniDocument& document, const QString& section)
    : section(section), document(document), loaded(true), fileBound(false) {}

void CIni::Load() {
    if (loaded)
        return;
    loaded = true;
    // Non-blocking, so that a pipe in the file's place cannot hang the start.
    const int fd = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is simply new; any other failure protects the file from a save.
        readable = errno == ENOENT;
        return;
    }
    struct stat status {};
    QByteArray bytes;
    readable = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maximumFileSize;
    if (readable) {
        // Room for what the file holds now and one chunk more, so that growth shows.
        bytes.resize(qsizetype(status.st_size) + readChunk);
        qsizetype size = 0;
        for (;;) {
            if (size == bytes.size())
                bytes.resize(size + readChunk);
            const ssize_t count = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0 || size + count > maximumFileSize) {
                readable = false;
                break;
            }
            if (count == 0)
                break;
            size += count;
        }
        bytes.truncate(size);
    }
    ::close(fd);
    if (readable) {
        original = bytes;
        document = CIniDocument::FromBytes(bytes);
    }
}

const CIniDocument& CIni::Document() {
    Load();
    return document;
}

QString CIni::ReadLimited(const QString& key, const QString& defaultText, qsizetype room) {
    Load();
    return Cut(document.Value(section, key).value_or(defaultText), room);
}

QString CIni::ReadText(const QString& key, const QString& defaultText) {
    return ReadLimited(key, defaultText, textRoom);
}

int32_t CIni::ReadNumber(const QString& key, int32_t defaultValue) {
    return ConvertNumber(ReadText(key, QString::number(defaultValue)));
}

bool CIni::ReadFlag(const QString& key, bool defaultFlag) {
    return ReadNumber(key, defaultFlag ? 1 : 0) != 0;
}

QString CIni::ReadLongText(const QString& key, const QString& defaultText) {
    // Reading again with a growing room until the text fits, up to 32512 characters with the
    // terminator, comes down to one cut at the largest room.
    return ReadLimited(key, defaultText, longTextRoom);
}

void CIni::WriteText(const QString& key, const QString& text) {
    Load();
    document.SetValue(section, key, text);
    changed = true;
}

void CIni::WriteNumber(const QString& key, int32_t value) {
    WriteText(key, QString::number(value));
}

void CIni::WriteFlag(const QString& key, bool flag) {
    WriteText(key, flag ? QStringLiteral("1") : QStringLiteral("0"));
}

bool CIni::Save() {
    Load();
    if (!fileBound || !readable || !document.IsText())
        return false;
    if (!changed)
        return true;
    const QByteArray content = document.ToBytes();
    const QByteArray path = QFile::encodeName(filePath);
    if (content.size() > maximumFileSize) {
        std::fprintf(stderr,
                     "kestrand: settings not saved: %s would grow beyond %lld MiB, the most a settings file "
                     "may hold\n",
                     path.constData(), static_cast<long long>(maximumFileSize / bytesPerMebibyte));
        return false;
    }
    bool saved = false;
    if (char* resolved = ::realpath(path.constData(), nullptr)) {
        const QByteArray target(resolved);
        std::free(resolved);
        saved = ReplaceContent(target, content, original);
    } else if (errno == ENOENT) {
        // A name that exists here is a link to nothing: creating its target would put a file
        // where nobody asked for one.
        struct stat status {};
        saved = ::lstat(path.constData(), &status) != 0 && errno == ENOENT && CreateFile(path, content);
    }
    if (saved) {
        changed = false;
        original = content;
    }
    return saved;
}
