/*
 * Reads argv into one of two outcomes: text and a status to exit with at once, or a run of the
 * program with optional start paths. Parse decodes the arguments to text for QCommandLineParser,
 * which judges the options, and then takes the paths from the untouched bytes. FullPath makes
 * these absolute, and CFileSystem::GetStatus sorts out those that give an error.
 */
#include "programs/kestrand/CCommandLine.h"

#include "core/model/NativeName.h"
#include "core/platform/CFileSystem.h"
#include "core/platform/Version.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kUsageStatus = 2;

const char kHelp[] =
    "usage: kestrand [--help] [--version] [FOLDER-OR-FILE...]\n"
    "\n"
    "Kestrand renames many files at once: the current names are listed one per line, the new\n"
    "names are written as plain text beside them, and Apply renames file i to line i.\n"
    "\n"
    "Folders given are scanned and files given are listed, as if they were dropped on the\n"
    "window, in place of the start action of the options; paths that do not exist are\n"
    "reported here and skipped.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "See kestrand(1) and, for the names filter, kestrand-names(1).\n";

const char kUsage[] = "usage: kestrand [--help] [--version] [FOLDER-OR-FILE...]\n";

// The arguments that are paths, as their bytes: what is not an option, everything after "--",
// and "-" itself. The parser has already refused every option it does not know.
QList<QByteArray> PathArguments(const QList<QByteArray>& arguments) {
    QList<QByteArray> paths;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray& argument = arguments[i];
        // The first "--" ends the options and is dropped; a later one is a path, so "a -- -- -b"
        // gives "a", "--" and "-b".
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (optionsEnded || argument == "-" || !argument.startsWith('-'))
            paths << argument;
    }
    return paths;
}

} // namespace

QByteArray CCommandLine::FullPath(const QByteArray& path, const QByteArray& workingFolder) {
    // With the working folder "/home", "./a//b/" is joined to "/home/./a//b/" and rebuilt as
    // "/home/a/b".
    const QByteArray joined = path.startsWith('/') ? path : workingFolder + '/' + path;
    QByteArray result;
    for (const QByteArray& part : joined.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        result += '/' + part;
    }
    // No part is left for "/" itself, or for "." in the root folder.
    return result.isEmpty() ? QByteArray("/") : result;
}

CCommandLine CCommandLine::Parse(const QList<QByteArray>& arguments, const QByteArray& workingFolder,
                                 CFileSystem& files) {
    CCommandLine line;
    QStringList texts;
    for (const QByteArray& argument : arguments)
        texts << DecodeNativeName(argument);
    // The parser expects the program's name in first place, even when argv is empty.
    if (texts.isEmpty())
        texts << QStringLiteral("kestrand");

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FOLDER-OR-FILE"), QString());

    // parse() only reports, where process() would print and exit by itself. An unknown option is
    // an error even beside --help, as this check comes first.
    if (!parser.parse(texts)) {
        // An argument the message quotes is written with the bytes it was given as.
        const QString error = parser.errorText();
        line.errors = "kestrand: " + EncodeNativeName(error).value_or(error.toUtf8()) + '\n' + kUsage;
        line.exitStatus = kUsageStatus;
        return line;
    }
    if (parser.isSet(help)) {
        line.output = kHelp;
        line.exitStatus = 0;
        return line;
    }
    if (parser.isSet(version)) {
        line.output = "kestrand " KESTRAND_VERSION "\n";
        line.exitStatus = 0;
        return line;
    }

    QList<QByteArray> given = PathArguments(arguments);
    // Should the two readings ever disagree, the parser's reading holds.
    if (given.size() != parser.positionalArguments().size()) {
        given.clear();
        for (const QString& text : parser.positionalArguments())
            given << EncodeNativeText(text);
    }
    if (given.isEmpty())
        return line;

    QList<QByteArray> paths;
    for (const QByteArray& argument : given) {
        // For an empty argument this gives the working folder itself, and for "a" without a
        // working folder "/a"; the check below keeps both from being listed.
        const QByteArray path = FullPath(argument, workingFolder);
        // An empty argument or a relative one without a working folder (it was removed) names
        // nothing.
        const bool unresolvable =
            argument.isEmpty() || (!argument.startsWith('/') && workingFolder.isEmpty());
        CFileSystem::Status status;
        if (const int error = unresolvable ? ENOENT : files.GetStatus(path, status)) {
            line.errors += "kestrand: " + argument + ": " + std::strerror(error) + " (skipped)\n";
            continue;
        }
        paths << path;
    }
    // Set even when every path was skipped: an empty list differs from the unset value returned
    // above when no path was given. exitStatus stays unset, so the program still runs after
    // skipped paths.
    line.startPaths = paths;
    return line;
}
