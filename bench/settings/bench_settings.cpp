// LoadSettings and SaveSettings against the bare file operations they cannot avoid: reading the
// file's bytes, and writing them once through a flushed temporary file. Time is the best of a few
// runs; memory is the peak resident size a child process gains by doing the work once, against
// a child that only starts.
#include "core/settings/SettingsStore.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returns an empty array when the file cannot be opened or its size cannot be had; otherwise the
// size from fstat sets the buffer once and read fills it in place.
QByteArray ReadBytes(const QByteArray& path) {
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        if (fd >= 0)
            ::close(fd);
        return bytes;
    }
    bytes.resize(qsizetype(status.st_size));
    qsizetype done = 0;
    // One read may deliver fewer bytes than asked for, so the loop goes on at offset done until
    // the buffer is full, or stops at the end of the file or an error.
    while (done < bytes.size()) {
        const ssize_t count = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (count <= 0)
            break;
        done += count;
    }
    ::close(fd);
    // The buffer was sized before reading. If the loop stopped early, its tail was never filled
    // and must not be returned.
    bytes.truncate(done);
    return bytes;
}

// The temporary file lies next to the target, so the rename stays within one file system and
// replaces the target in a single step.
bool WriteAtomically(const QByteArray& path, const QByteArray& bytes) {
    const QByteArray temporary = path + ".bench";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    // The calls stand to the left of &&, so fsync and close run even after an earlier failure: the
    // descriptor is always closed, and one failed step still makes the whole result false.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok && ::rename(temporary.constData(), path.constData()) == 0;
}

// Keeps the smallest time, as other load on the machine can only lengthen a run. The first run is
// taken whatever its time, or the initial 0 would win.
double BestMilliseconds(int runs, const std::function<void()>& work) {
    double best = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        if (i == 0 || elapsed < best)
            best = elapsed;
    }
    return best;
}

// What a child process does once before it reports its peak resident size.
enum class Work { Start, Read, LoadAndSave };

// The peak resident kilobytes of this process's memory since its start.
long OwnPeakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmHWM:   5312 kB" loses its label of six characters and its outer blanks,
    // and the first word, 5312, is the number.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Runs in the child. Standard output carries one number, which PeakKilobytes parses, so the byte
// count goes to standard error. The work's buffers are gone when the peak is read, but a
// high-water mark still includes them.
void Do(Work work, const QString& path) {
    if (work == Work::Read) {
        const QByteArray bytes = ReadBytes(QFile::encodeName(path));
        std::fprintf(stderr, "%lld bytes\n", static_cast<long long>(bytes.size()));
    } else if (work == Work::LoadAndSave) {
        ProgramSettings settings;
        LoadSettings(settings, path);
        SaveSettings(settings, path);
    }
    std::printf("%ld\n", OwnPeakKilobytes());
}

// Peak resident kilobytes of a fresh process of this program that does the work once, so that
// nothing this process holds counts.
long PeakKilobytes(Work work, const QString& path) {
    // The link is resolved here because /proc/self inside the command would mean the shell that
    // popen starts.
    const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    // The work travels as its enumerator's number, which main casts back: Start is 0, Read 1,
    // LoadAndSave 2.
    const QByteArray command = "'" + QFile::encodeName(self) + "' --peak " + QByteArray::number(int(work)) +
                               " '" + QFile::encodeName(path) + "' 2>/dev/null";
    FILE* child = ::popen(command.constData(), "r");
    if (!child)
        return 0;
    long peak = 0;
    // A child that prints no number counts as 0.
    if (std::fscanf(child, "%ld", &peak) != 1)
        peak = 0;
    ::pclose(child);
    return peak;
}

void Measure(const char* label, const QString& path, const QByteArray& content, int runs) {
    const QByteArray nativePath = QFile::encodeName(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return;
    // Closing flushes the buffered content, which the reads below and the child processes need to
    // find on disk.
    file.close();
    const double megabytes = double(content.size()) / (1024.0 * 1024.0);

    ProgramSettings settings;
    const double read =
        BestMilliseconds(runs, [&] { settings.ManiAdd = QString::number(ReadBytes(nativePath).size()); });
    const double load = BestMilliseconds(runs, [&] { LoadSettings(settings, path); });
    const double readAndWrite =
        BestMilliseconds(runs, [&] { WriteAtomically(nativePath, ReadBytes(nativePath)); });
    // Every save writes all keys, so each run rewrites the file; after the first it is stable.
    SaveSettings(settings, path);
    // Each run starts from default settings, as the LoadAndSave child does, so nothing carries
    // over from the run before.
    const double loadAndSave = BestMilliseconds(runs, [&] {
        ProgramSettings loaded;
        LoadSettings(loaded, path);
        SaveSettings(loaded, path);
    });

    // The idle child's peak is the cost of merely starting the program; it is subtracted from the
    // other two below.
    const long idle = PeakKilobytes(Work::Start, path);
    const long readPeak = PeakKilobytes(Work::Read, path);
    const long loadAndSavePeak = PeakKilobytes(Work::LoadAndSave, path);
    const double fileKilobytes = double(content.size()) / 1024.0;
    std::printf("%s (%.1f MiB)\n", label, megabytes);
    std::printf("  load           %9.2f ms = %6.2fx reading the bytes (%.2f ms)\n", load, load / read, read);
    std::printf("  load and save  %9.2f ms = %6.2fx reading the bytes, %6.2fx reading and one atomic "
                "write (%.2f ms)\n",
                loadAndSave, loadAndSave / read, loadAndSave / readAndWrite, readAndWrite);
    // For a small file the start-up memory would swamp the ratio. The 20,000 added sections take
    // at most 29 bytes each, under 0.6 MB.
    if (fileKilobytes >= 1024)
        std::printf("  memory gained by load and save %8ld KiB = %5.2fx the file (reading the bytes: "
                    "%5.2fx)\n",
                    loadAndSavePeak - idle, double(loadAndSavePeak - idle) / fileKilobytes,
                    double(readPeak - idle) / fileKilobytes);
}

} // namespace

int main(int argc, char** argv) {
    // Handled before the temporary folder is made, so a child does nothing but its work.
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0) {
        Do(Work(std::atoi(argv[2])), QFile::decodeName(argv[3]));
        return 0;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preferences.ini"));
    // Saving default settings and reading the file back gives the typical content that the next
    // two cases use.
    SaveSettings(ProgramSettings(), path);
    QFile file(path);
    const QByteArray typical = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    Measure("typical file", path, typical, 200);

    QByteArray sections = typical;
    for (int i = 0; i < 20000; ++i)
        sections += "[Other" + QByteArray::number(i) + "]\nkey=value " + QByteArray::number(i) + "\n";
    Measure("20,000 other sections", path, sections, 20);

    constexpr qsizetype blankLines = 15'000'000;
    Measure("15 million blank lines", path, QByteArray(blankLines, '\n'), 3);
    // The same blank lines again, now inside a section instead of before the first one.
    Measure("the section, then 15 million blank lines", path, "[Kestrand]\n" + QByteArray(blankLines, '\n'),
            3);

    QByteArray keys = "[Other]\n";
    // Bounded by bytes, not by keys: k0 to k999999 take about 9.9 MB, and the 11-byte lines after
    // them bring the count to about 1.46 million.
    for (int i = 0; keys.size() < 15'000'000; ++i)
        keys += "k" + QByteArray::number(i) + "=v\n";
    Measure("1.5 million keys of another section", path, keys, 3);
    return 0;
}
