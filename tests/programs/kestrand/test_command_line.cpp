/*
 * Checks how a kestrand command line turns into an early exit, a list of start paths or error
 * messages. Tests of Parse and FullPath run inside the test process, against a real temporary tree
 * or a file system made to fail. programWithoutDisplay instead starts the built program in a
 * controlled environment and looks at its exit code and both output streams. Table-driven tests
 * take their rows from the function of the same name with _data added, whose column names must
 * match the QFETCH variables.
 */
#include "core/platform/Version.h"
#include "programs/kestrand/CCommandLine.h"
#include "support/CFaultyFileSystem.h"
#include "support/CTempTree.h"

#include <QProcess>
#include <QTest>
#include <cerrno>

namespace {

// Puts a program name first, as in argv, so the words under test start at index 1.
QList<QByteArray> Arguments(const QList<QByteArray>& words) {
    return QList<QByteArray>{"kestrand"} + words;
}

// A default Run has exit code -1, which stands for a process that did not finish normally and
// cannot match the statuses 0 and 1 that the rows expect.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The real program with the environment given on top of the test's, with what it names removed.
Run RunProgram(const QStringList& arguments, const QMap<QString, QString>& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it) {
        // A null QString removes the variable, while an empty one that is not null is set as an
        // empty value, so isEmpty() would not do here.
        if (it.value().isNull())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KESTRAND_PROGRAM), arguments);
    // The child sees end of file on standard input, so reading it cannot make the child wait.
    process.closeWriteChannel();
    // waitForFinished also returns false if the program could not be started, so a failed start, a
    // run of over 30 seconds and a crash all give the default Run. The second wait lets a killed
    // child end before the QProcess is destroyed.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void requestsExitAtOnce_data() {
        QTest::addColumn<QList<QByteArray>>("words");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("--help") << QList<QByteArray>{"--help"} << 0 << QByteArray("usage: kestrand [--help]");
        // A request counts wherever it stands: with a path on either side, -h still gives the help
        // text and no start paths.
        QTest::newRow("-h among paths")
            << QList<QByteArray>{"/a", "-h", "/b"} << 0 << QByteArray("usage: kestrand [--help]");
        QTest::newRow("--version") << QList<QByteArray>{"--version"} << 0
                                   << QByteArray("kestrand " KESTRAND_VERSION "\n");
        QTest::newRow("-v") << QList<QByteArray>{"-v"} << 0 << QByteArray("kestrand " KESTRAND_VERSION "\n");
        QTest::newRow("unknown option") << QList<QByteArray>{"--recursive", "/a"} << 2 << QByteArray();
        // Parse treats Qt's own options as unknown, so this gives status 2 just as --recursive
        // does.
        QTest::newRow("one of Qt's options")
            << QList<QByteArray>{"-platform", "offscreen"} << 2 << QByteArray();
    }
    void requestsExitAtOnce() {
        QFETCH(QList<QByteArray>, words);
        QFETCH(int, status);
        QFETCH(QByteArray, output);
        CFaultyFileSystem files;
        // Each call that asks the hook fails with EIO, so the expected results must come from the
        // words alone, whatever the disk holds.
        files.hook = [](CFaultyFileSystem::Call, const QByteArray&, const QByteArray&) { return EIO; };
        const CCommandLine line = CCommandLine::Parse(Arguments(words), "/work", files);
        QCOMPARE(line.ExitStatus(), std::optional<int>(status));
        QVERIFY(line.Output().startsWith(output));
        // Works in both directions: the prefix is required when the status is 2 and forbidden when
        // it is 0.
        QCOMPARE(line.Errors().startsWith("kestrand: "), status != 0);
        QVERIFY(!line.StartPaths());
    }

    // One word for each rule: a relative name gains the working folder, a trailing slash and a
    // leading ./ are dropped, and after -- the word -h is a file name instead of a request for
    // help.
    void pathsBecomeFullNativePaths() {
        CTempTree tree;
        tree.AddFile(QStringLiteral("a.txt"));
        tree.AddFolder(QStringLiteral("sub"));
        tree.AddFile(QStringLiteral("-h"));
        // The byte 0xE9 before a dot is not valid UTF-8, so this name shows that paths come back
        // byte for byte.
        const QByteArray odd = tree.AddNativeFile("caf\xe9.txt");
        const QByteArray root = QFile::encodeName(tree.Path());
        CPosixFileSystem files;
        const CCommandLine line = CCommandLine::Parse(
            Arguments({"a.txt", root + "/sub/", "./caf\xe9.txt", "--", "-h"}), root, files);
        // This tests whether there is a status, not whether it is 0: help has status 0, while a
        // normal start has none.
        QVERIFY(!line.ExitStatus());
        QCOMPARE(line.Errors(), QByteArray());
        QCOMPARE(line.StartPaths(),
                 std::optional(QList<QByteArray>{root + "/a.txt", root + "/sub", odd, root + "/-h"}));
    }

    void missingPathsAreReportedAndSkipped() {
        CTempTree tree;
        tree.AddFile(QStringLiteral("here.txt"));
        const QByteArray root = QFile::encodeName(tree.Path());
        CPosixFileSystem files;
        const CCommandLine line =
            CCommandLine::Parse(Arguments({"gone.txt", "here.txt", "", root + "/gone/x"}), root, files);
        QVERIFY(!line.ExitStatus());
        QCOMPARE(line.StartPaths(), std::optional(QList<QByteArray>{root + "/here.txt"}));
        const QList<QByteArray> messages = line.Errors().split('\n');
        QCOMPARE(messages.size(), 4); // three messages and the end of the last line
        // Messages name a path as it was typed, so gone.txt appears without the root in front.
        QVERIFY(messages[0].startsWith("kestrand: gone.txt: "));
        // An empty word is reported under its empty name and is not taken for the working folder.
        QVERIFY(messages[1].startsWith("kestrand: : "));
        QVERIFY(messages[2].startsWith("kestrand: " + root + "/gone/x: "));

        // Paths were given, even if none is left: the list starts empty rather than with the
        // start action.
        const CCommandLine none = CCommandLine::Parse(Arguments({"gone.txt"}), root, files);
        QCOMPARE(none.StartPaths(), std::optional(QList<QByteArray>{}));
        // With no words the optional holds no list, which a caller can tell from the empty list
        // above.
        const CCommandLine noArguments = CCommandLine::Parse(Arguments({}), root, files);
        QVERIFY(!noArguments.StartPaths());
        QVERIFY(noArguments.Errors().isEmpty() && noArguments.Output().isEmpty());
    }

    void fullPath_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("relative") << QByteArray("x/y") << QByteArray("/w/d/x/y");
        QTest::newRow("dot parts") << QByteArray("./x/./y/.") << QByteArray("/w/d/x/y");
        QTest::newRow("doubled and trailing slashes") << QByteArray("//x//y//") << QByteArray("/x/y");
        // Folding .. as text could change the file meant: if /w/d is a symbolic link, /w/d/../x
        // need not be /w/x.
        QTest::newRow("parent parts stay") << QByteArray("../x") << QByteArray("/w/d/../x");
        QTest::newRow("working folder itself") << QByteArray(".") << QByteArray("/w/d");
        // The root keeps its slash although trailing slashes are dropped elsewhere, since nothing
        // would be left without it.
        QTest::newRow("root") << QByteArray("/") << QByteArray("/");
    }
    void fullPath() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, expected);
        // The working folder ends in a slash, so the relative rows also show that joining does not
        // double it: x/y gives /w/d/x/y.
        QCOMPARE(CCommandLine::FullPath(path, "/w/d/"), expected);
    }

    // The installed program: help and version need no display, and a missing display is one
    // line and status 1, not Qt's abort.
    void programWithoutDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("help") << QStringList{"--help"} << QString() << 0 << QByteArray("usage: kestrand")
                              << QByteArray();
        QTest::newRow("version") << QStringList{"--version"} << QString() << 0
                                 << QByteArray("kestrand " KESTRAND_VERSION "\n") << QByteArray();
        QTest::newRow("no display set")
            << QStringList{} << QString() << 1 << QByteArray() << QByteArray("kestrand: no display: ");
        QTest::newRow("display that names none") << QStringList{} << QStringLiteral("not-a-display") << 1
                                                 << QByteArray() << QByteArray("kestrand: no display: ");
    }
    void programWithoutDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        // With WAYLAND_DISPLAY unset, a Wayland client tries a default socket in the runtime
        // folder. A new, empty folder has none, even if the tests run in a Wayland session.
        QTemporaryDir runtime;
        // Null values remove variables. QT_QPA_PLATFORM is among them because an inherited value
        // such as offscreen could let Qt start with no display.
        const Run run = RunProgram(arguments, {{QStringLiteral("DISPLAY"), display},
                                               {QStringLiteral("WAYLAND_DISPLAY"), QString()},
                                               {QStringLiteral("QT_QPA_PLATFORM"), QString()},
                                               {QStringLiteral("XDG_SESSION_TYPE"), QString()},
                                               {QStringLiteral("XDG_RUNTIME_DIR"), runtime.path()}});
        QCOMPARE(run.exitCode, status);
        QVERIFY2(run.out.startsWith(out), run.out.constData());
        QVERIFY2(run.err.startsWith(err), run.err.constData());
        // Counting line ends catches further messages, such as Qt's own, which the prefix check
        // above would let through.
        QCOMPARE(run.err.count('\n'), err.isEmpty() ? 0 : 1);
    }
};

// The guiless main creates a QCoreApplication, so the test program itself needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
