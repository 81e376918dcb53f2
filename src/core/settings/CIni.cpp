#include "core/settings/CIni.h"

#include "core/settings/NumberConversion.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far beyond any settings file, and small enough that even a file of nothing but line ends fits
// in memory as lines. A larger file is treated as unreadable, which also keeps it from being
// overwritten.
constexpr qint64 maximumFileSize = 16 * 1024 * 1024;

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

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The file a save must replace: a link is followed so that the link itself survives.
QString SaveTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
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
        bytes.reserve(qsizetype(status.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0 || bytes.size() + count > maximumFileSize) {
                readable = false;
                break;
            }
            if (count == 0)
                break;
            bytes.append(buffer, count);
        }
    }
    ::close(fd);
    if (readable)
        document = CIniDocument::FromBytes(bytes);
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
    if (!fileBound || !readable)
        return false;
    if (!changed)
        return true;
    const QString target = SaveTarget(filePath);
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder + QStringLiteral("/.") + targetInfo.fileName() + u'.' +
                    QString::number(QRandomGenerator::global()->generate(), 16);
        fd = ::open(QFile::encodeName(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    const QByteArray nativeTemporary = QFile::encodeName(temporary);
    struct stat status {};
    if (::stat(QFile::encodeName(target).constData(), &status) == 0)
        ::fchmod(fd, status.st_mode & 07777);
    bool ok = WriteAll(fd, document.ToBytes()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(nativeTemporary.constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) {
        ::unlink(nativeTemporary.constData());
        return false;
    }
    SyncFolder(folder);
    changed = false;
    return true;
}
