#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

class CFileSystem;

// The program's command line, `kestrand [--help] [--version] [FOLDER-OR-FILE...]`, read before
// any window exists. Paths are native bytes from start to end, so a file whose name is not valid
// UTF-8 is still found; relative paths are taken from the working folder.
class CCommandLine {
public:
    // arguments: argv as given, the program's name first.
    static CCommandLine Parse(const QList<QByteArray>& arguments, const QByteArray& workingFolder,
                              CFileSystem& files);

    // The status to exit with at once (help, version, a usage error), or nothing to run the
    // program.
    std::optional<int> ExitStatus() const { return exitStatus; }
    // What to write to standard output and to standard error before that.
    const QByteArray& Output() const { return output; }
    const QByteArray& Errors() const { return errors; }
    // The full paths to list as a drop of them would be, in the order given, those that do not
    // exist left out; nothing when no path was given, so the usual start action runs.
    const std::optional<QList<QByteArray>>& StartPaths() const { return startPaths; }

    // The path as a full path: the working folder before a relative one, "." parts and doubled
    // or trailing "/" dropped. ".." parts stay, as a symbolic link before them may lead elsewhere
    // than the folder written before them.
    static QByteArray FullPath(const QByteArray& path, const QByteArray& workingFolder);

private:
    std::optional<int> exitStatus;
    QByteArray output;
    QByteArray errors;
    std::optional<QList<QByteArray>> startPaths;
};
