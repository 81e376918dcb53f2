/*
 * Checks that settings are read from INI files and written back without disturbing anything else
 * in them, on real files in a temporary tree. Most tests put a file in place, load it through CIni
 * or LoadSettings, save, and compare the bytes, the file's attributes or the list of names in the
 * tree. Results are read back through a new CIni, since one that has loaded its file keeps what it
 * read. The helpers ahead of the class build UTF-16 input, list the tree, capture error output and
 * make writes fail.
 */
#include "core/settings/CIni.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsStore.h"
#include "support/CFileAccessOfUser.h"
#include "support/CTempTree.h"
#include "support/FileContent.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString fileName = QStringLiteral("preferences.ini");
const QString section = QStringLiteral("Kestrand");

// The result starts with a byte order mark; callers that need the bytes of a later line cut it off
// with sliced(2). The loop runs over UTF-16 units, so a character outside the basic plane gives
// two units, each in the chosen byte order. "ä" (U+00E4) becomes E4 00 in little endian and 00 E4
// in big endian.
QByteArray Utf16(const QString& text, bool bigEndian) {
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

// Every name below the tree, hidden ones, links and pipes included: a save must add none.
QStringList AllEntries(const CTempTree& tree) {
    QStringList entries;
    // The System flag brings in pipes and links whose target does not exist. Linked folders are
    // listed but not entered, because FollowSymlinks is not set.
    QDirIterator it(tree.Path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(tree.Path()).relativeFilePath(it.next());
    // The iterator promises no order, and the lists are compared as a whole.
    entries.sort();
    return entries;
}

// What the code under test writes to standard error while this lives.
class CCapturedStandardError {
public:
    CCapturedStandardError() {
        if (!file.open())
            return;
        // Text buffered earlier has to go to the old target before the descriptor is switched.
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        ::dup2(file.handle(), STDERR_FILENO);
    }
    ~CCapturedStandardError() { Release(); }
    // Asking for the text ends the capture: the real standard error is back before the file is
    // read, and later output is not collected.
    QByteArray Text() {
        Release();
        // The duplicated descriptor shares its offset with the file, which stands at the end of
        // what was written, so reading has to go back to the start.
        file.seek(0);
        return file.readAll();
    }

private:
    // Runs from Text() and again from the destructor; the second call finds -1 and does nothing,
    // so the descriptor is not closed twice.
    void Release() {
        if (saved < 0)
            return;
        // Flushed while still redirected, or the last buffered text would land on the real
        // standard error.
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        saved = -1;
    }
    QTemporaryFile file;
    // A copy of the original standard error, or -1 while nothing is redirected.
    int saved = -1;
};

// Runs the work with files limited to a few bytes, as a full disk would limit them.
template <typename Work> auto WithFileSizeLimit(rlim_t bytes, Work work) {
    // Passing the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead, and the code under test can handle it.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit goes down. The hard limit stays, so the old value can be set again
    // without privileges.
    rlimit small = previous;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is held until limit and handler are restored, so the caller's checks run under
    // normal conditions.
    const auto result = work();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // The handler comes back after the limit, so the default action is not in force while the
    // small limit still applies.
    std::signal(SIGXFSZ, previousHandler);
    return result;
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, if there is one. A failed QVERIFY or QCOMPARE returns from the slot at once, so
// whatever must be undone has to come before the check.
class TestIni : public QObject {
    Q_OBJECT
private slots:
    // Each file holds EndOld, read as `value`; writing EndNew=x then adds one line in the file's
    // own encoding and line ends, and every byte read stays as it was.
    void encodings_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("added");
        const QString text = QStringLiteral("[Kestrand]\nEndOld=äö€😀\n");
        const QByteArray utf8 = text.toUtf8();
        QTest::newRow("UTF-8") << utf8 << "äö€😀" << QByteArray("EndNew=x\n");
        QTest::newRow("UTF-8 with mark") << "\xEF\xBB\xBF" + utf8 << "äö€😀" << QByteArray("EndNew=x\n");
        // The added line is expected without a mark, which belongs at the start of a file only.
        QTest::newRow("UTF-16 LE with mark")
            << Utf16(text, false) << "äö€😀" << Utf16(QStringLiteral("EndNew=x\n"), false).sliced(2);
        QTest::newRow("UTF-16 BE with mark")
            << Utf16(text, true) << "äö€😀" << Utf16(QStringLiteral("EndNew=x\n"), true).sliced(2);
        // In Windows-1252 the byte 80 is the euro sign. 81 has no character there and is read as
        // U+0081, so it is not lost.
        QTest::newRow("Windows-1252 with CRLF") << QByteArray("[Kestrand]\r\nEndOld=\xE4\xF6\x80\x81\r\n")
                                                << "äö€\u0081" << QByteArray("EndNew=x\r\n");
        // C3 A4 alone would be "ä" in UTF-8, but FF cannot occur in UTF-8. The whole line is
        // therefore read as Windows-1252, where the three bytes are three characters.
        QTest::newRow("not quite UTF-8")
            << QByteArray("[Kestrand]\nEndOld=\xC3\xA4\xFF\n") << "Ã¤ÿ" << QByteArray("EndNew=x\n");
        QTest::newRow("CRLF") << QByteArray("[Kestrand]\r\nEndOld=a\r\n") << "a"
                              << QByteArray("EndNew=x\r\n");
        // A lone CR ends a line when read, but the line added is closed with LF.
        QTest::newRow("lone CR") << QByteArray("[Kestrand]\rEndOld=a\r") << "a" << QByteArray("EndNew=x\n");
        // The last line has no end, so the save first supplies one; otherwise the new key would
        // run on from "EndOld=a".
        QTest::newRow("no last line end")
            << QByteArray("[Kestrand]\nEndOld=a") << "a" << QByteArray("\nEndNew=x\n");
    }
    void encodings() {
        QFETCH(QByteArray, content);
        QFETCH(QString, value);
        QFETCH(QByteArray, added);
        CTempTree tree;
        tree.AddFile(fileName, content);
        CIni ini(tree.Path(fileName), section);
        QCOMPARE(ini.ReadText(QStringLiteral("EndOld")), value);
        ini.WriteText(QStringLiteral("EndNew"), QStringLiteral("x"));
        QVERIFY(ini.Save());
        // The old bytes must be an unchanged prefix, which also shows that the file was not
        // converted to another encoding.
        QCOMPARE(ReadFile(tree.Path(fileName)), content + added);
        CIni reread(tree.Path(fileName), section);
        QCOMPARE(reread.ReadText(QStringLiteral("EndOld")), value);
        QCOMPARE(reread.ReadText(QStringLiteral("EndNew")), QStringLiteral("x"));
    }

    // One line in another encoding changes how that line reads, not the rest of the file; what
    // other programs wrote goes back byte for byte.
    void encodingIsDecidedPerLine_data() {
        QTest::addColumn<QByteArray>("mark");
        QTest::newRow("no mark") << QByteArray();
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF");
    }
    void encodingIsDecidedPerLine() {
        QFETCH(QByteArray, mark);
        const QByteArray comment = "; caf\xE9 au lait\r\n";
        // C3 starts a two-byte sequence in UTF-8, and 28 cannot continue it, so this section holds
        // two lines that are not UTF-8.
        const QByteArray other = "[Other]\nName=M\xFCller\nBroken=\xC3\x28\n";
        // The first value is UTF-8 and the second is Windows-1252, where E4 DF is "äß", so one
        // section mixes both.
        const QByteArray ours =
            QStringLiteral("[Kestrand]\nSimpleCleanupSearchChars=\"\"ä\";\"ö\"\"\n").toUtf8() +
            "EndOld=\xE4\xDF\n";
        CTempTree tree;
        tree.AddFile(fileName, mark + comment + other + ours);
        {
            CIni ini(tree.Path(fileName), section);
            // Reading takes off one outer pair of quotes: ""ä";"ö"" in the file comes back as
            // "ä";"ö".
            QCOMPARE(ini.ReadText(QStringLiteral("SimpleCleanupSearchChars")), QStringLiteral("\"ä\";\"ö\""));
            QCOMPARE(ini.ReadText(QStringLiteral("EndOld")), QStringLiteral("äß"));
            CIni otherSection(tree.Path(fileName), QStringLiteral("Other"));
            QCOMPARE(otherSection.ReadText(QStringLiteral("Name")), QStringLiteral("Müller"));
            // Writing adds no quotes of its own, so the text passed in already carries the outer
            // pair that reading will take off.
            ini.WriteText(QStringLiteral("SimpleCleanupSearchChars"), QStringLiteral("\"\"ü\"\""));
            // The value is the one just read, yet the line is written anew and turns from
            // Windows-1252 into UTF-8.
            ini.WriteText(QStringLiteral("EndOld"), QStringLiteral("äß"));
            QVERIFY(ini.Save());
        }
        QCOMPARE(ReadFile(tree.Path(fileName)),
                 mark + comment + other +
                     QStringLiteral("[Kestrand]\nSimpleCleanupSearchChars=\"\"ü\"\"\nEndOld=äß\n").toUtf8());
        CIni reread(tree.Path(fileName), section);
        QCOMPARE(reread.ReadText(QStringLiteral("EndOld")), QStringLiteral("äß"));
    }

    // Writes change only their own lines; everything else keeps its bytes.
    void writes_data() {
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("no file") << QByteArray() << QStringList{"B=1", "A=2"}
                                 << QByteArray("[Kestrand]\nB=1\nA=2\n");
        // An empty array is not a null one, so here a file of zero bytes exists.
        QTest::newRow("empty file") << QByteArray("") << QStringList{"B=1"}
                                    << QByteArray("[Kestrand]\nB=1\n");
        // D=7 goes after the section's last key and before the blank line that sets off [Z]. The B
        // in [Other] stays as it is.
        QTest::newRow("in place and at the end of the section")
            << QByteArray("; note\n[Other]\nB=1\n[Kestrand]\nB=1\nC=2\n\n[Z]\nq\n")
            << QStringList{"B=5", "D=7"}
            << QByteArray("; note\n[Other]\nB=1\n[Kestrand]\nB=5\nC=2\nD=7\n\n[Z]\nq\n");
        QTest::newRow("missing section at the end") << QByteArray("[Other]\nA=1") << QStringList{"B=1"}
                                                    << QByteArray("[Other]\nA=1\n[Kestrand]\nB=1\n");
        // Section and key are found regardless of case. The key keeps the file's lower-case "b",
        // while the spaces around it and the value go.
        QTest::newRow("key keeps its spelling") << QByteArray("[kestrand]\n  b = 1 \nc=3\n")
                                                << QStringList{"B=2"} << QByteArray("[kestrand]\nb=2\nc=3\n");
        // Reading takes the first of two equal keys, so that is the one a write has to change to
        // have an effect.
        QTest::newRow("first duplicate replaced")
            << QByteArray("[Kestrand]\nB=1\nB=2\n") << QStringList{"B=3"}
            << QByteArray("[Kestrand]\nB=3\nB=2\n");
        // A key that exists is looked up in every section of the name, so B changes in the second.
        // A new key goes into the first.
        QTest::newRow("second section of the name")
            << QByteArray("[Kestrand]\nA=1\n[Kestrand]\nB=1\n") << QStringList{"B=9", "C=3"}
            << QByteArray("[Kestrand]\nA=1\nC=3\n[Kestrand]\nB=9\n");
        QTest::newRow("empty value") << QByteArray("[Kestrand]\nB=1\n") << QStringList{"B="}
                                     << QByteArray("[Kestrand]\nB=\n");
        // CR and LF each become a space, so CR LF leaves two. Without this the value would open a
        // section of its own and put a key in it.
        QTest::newRow("line breaks in a value") << QByteArray() << QStringList{"B=x\n[Other]\r\nC=1"}
                                                << QByteArray("[Kestrand]\nB=x [Other]  C=1\n");
        QTest::newRow("foreign bytes kept as text")
            << QByteArray("\x01\x7F junk\n[Kestrand]\nB=1\n") << QStringList{"B=2"}
            << QByteArray("\x01\x7F junk\n[Kestrand]\nB=2\n");
    }
    void writes() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, writes);
        QFETCH(QByteArray, expected);
        CTempTree tree;
        // Only a null array means that there is no file; an empty one is written out.
        if (!content.isNull())
            tree.AddFile(fileName, content);
        CIni ini(tree.Path(fileName), section);
        // Split at the first "=", so a value may contain more of them, as in the row with line
        // breaks.
        for (const QString& write : writes)
            ini.WriteText(write.section(u'=', 0, 0), write.section(u'=', 1));
        QVERIFY(ini.Save());
        QCOMPARE(ReadFile(tree.Path(fileName)), expected);
        CIni reread(tree.Path(fileName), section);
        // Only the last write is read back, with the same change of line breaks to spaces that the
        // file shows.
        const QString last = writes.last();
        QCOMPARE(reread.ReadText(last.section(u'=', 0, 0)),
                 last.section(u'=', 1).replace(u'\r', u' ').replace(u'\n', u' '));
    }

    void numbersAndFlags() {
        CTempTree tree;
        CIni ini(tree.Path(fileName), section);
        // The lowest int has to be written as a subtraction, because 2147483648 alone does not fit
        // an int.
        ini.WriteNumber(QStringLiteral("N"), -2147483647 - 1);
        ini.WriteFlag(QStringLiteral("F"), true);
        ini.WriteFlag(QStringLiteral("G"), false);
        QVERIFY(ini.Save());
        QCOMPARE(ReadFile(tree.Path(fileName)), QByteArray("[Kestrand]\nN=-2147483648\nF=1\nG=0\n"));
        CIni reread(tree.Path(fileName), section);
        QCOMPARE(reread.ReadNumber(QStringLiteral("N"), 5), -2147483647 - 1);
        // A missing key gives the caller's default, whatever its sign.
        QCOMPARE(reread.ReadNumber(QStringLiteral("absent"), -5), -5);
        QCOMPARE(reread.ReadFlag(QStringLiteral("F"), false), true);
        QCOMPARE(reread.ReadFlag(QStringLiteral("G"), true), false);
        QCOMPARE(reread.ReadFlag(QStringLiteral("absent"), true), true);
        QCOMPARE(reread.ReadText(QStringLiteral("absent")), QString());
    }

    void pathsAndSection() {
        CTempTree tree;
        const QString directory = tree.Path() + u'/';
        // A bare file name is placed in the directory passed as third argument.
        CIni relative(QStringLiteral("sub.ini"), section, directory);
        QCOMPARE(relative.FilePath(), directory + QStringLiteral("sub.ini"));
        relative.WriteFlag(QStringLiteral("A"), true);
        QVERIFY(relative.Save());
        QVERIFY(QFileInfo::exists(tree.Path(QStringLiteral("sub.ini"))));
        // With no file name and no section, the file still lies in the given directory and ends in
        // .ini, and the section is named after the application.
        CIni unnamed(QString(), QString(), directory);
        QVERIFY(unnamed.FilePath().startsWith(directory));
        QVERIFY(unnamed.FilePath().endsWith(QStringLiteral(".ini")));
        QCOMPARE(unnamed.Section(), QCoreApplication::applicationName());
    }

    // One load serves every read, so settings cannot mix two versions of the file.
    void fileIsReadOnce() {
        CTempTree tree;
        tree.AddFile(fileName, "[Kestrand]\nA=1\nB=1\n");
        CIni ini(tree.Path(fileName), section);
        QCOMPARE(ini.ReadText(QStringLiteral("A")), QStringLiteral("1"));
        // Both values change on disk, but B must still read as 1, like the A read before.
        tree.AddFile(fileName, "[Kestrand]\nA=2\nB=2\n");
        QCOMPARE(ini.ReadText(QStringLiteral("B")), QStringLiteral("1"));
    }

    void saveLeavesOnlyTheFileWithItsPermissions() {
        CTempTree tree;
        tree.AddFile(fileName, "[Kestrand]\nA=1\n");
        QVERIFY(::chmod(QFile::encodeName(tree.Path(fileName)).constData(), 0640) == 0);
        QVERIFY(SaveSettings(ProgramSettings(), tree.Path(fileName)));
        QCOMPARE(tree.Snapshot().keys(), QStringList{fileName});
        struct stat status {};
        QVERIFY(::stat(QFile::encodeName(tree.Path(fileName)).constData(), &status) == 0);
        QCOMPARE(status.st_mode & 07777, 0640u);
        // A=1 is no key of the program; it stays first, and the program's keys are added behind
        // it.
        QVERIFY(ReadFile(tree.Path(fileName)).startsWith("[Kestrand]\nA=1\nFilenameCleanups="));
    }

    // A save changes the settings file's bytes and nothing else about it: a link stays a link to
    // the same target, every name of a hard-linked file shows the new bytes, mode and owner stay,
    // other programs' lines keep their bytes, and no other file appears.
    void saveKeepsTheSameFile_data() {
        QTest::addColumn<QString>("form");
        QTest::newRow("plain file") << "plain";
        QTest::newRow("link into a dotfiles folder") << "symbolic";
        QTest::newRow("second hard link") << "hard";
    }
    void saveKeepsTheSameFile() {
        QFETCH(QString, form);
        CTempTree tree;
        const QByteArray other = "; made by hand\r\n[Other]\nName=M\xFCller\n";
        // In the symbolic form the bytes lie in the dotfiles folder and the settings name is a
        // link to them; in the other forms the settings name is the file itself.
        const QString real = form == "symbolic" ? QStringLiteral("dotfiles/kestrand.ini") : fileName;
        tree.AddFile(real, other + "[Kestrand]\nPrompt=1\n");
        const QByteArray realPath = Native(tree.Path(real));
        QVERIFY(::chmod(realPath.constData(), 0640) == 0);
        // Someone else's file, as an administrator may save it; only root can give a file away.
        if (geteuid() == 0)
            QVERIFY(::chown(realPath.constData(), CFileAccessOfUser::nobody, CFileAccessOfUser::nobody) == 0);
        if (form == "symbolic")
            QVERIFY(::symlink("dotfiles/kestrand.ini", Native(tree.Path(fileName)).constData()) == 0);
        if (form == "hard")
            QVERIFY(::link(realPath.constData(),
                           Native(tree.Path(QStringLiteral("other.ini"))).constData()) == 0);
        struct stat before {};
        QVERIFY(::stat(realPath.constData(), &before) == 0);
        // Listed once all links exist, so any name that turns up later comes from the save.
        const QStringList entries = AllEntries(tree);

        QVERIFY(SaveSettings(ProgramSettings(), tree.Path(fileName)));

        QCOMPARE(AllEntries(tree), entries);
        const QByteArray saved = ReadFile(tree.Path(real));
        // The existing Prompt line changes in its place from 1 to the default 0, and missing keys
        // follow it.
        QVERIFY(saved.startsWith(other + "[Kestrand]\nPrompt=0\nFilenameCleanups="));
        struct stat after {};
        QVERIFY(::stat(realPath.constData(), &after) == 0);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        if (form == "symbolic")
            QCOMPARE(QFileInfo(tree.Path(fileName)).symLinkTarget(), tree.Path(real));
        if (form == "hard") {
            // Renaming a new file into place would give this name another inode and leave
            // other.ini with the old bytes. The inode is compared for this form alone.
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(ReadFile(tree.Path(QStringLiteral("other.ini"))), saved);
        }
    }

    void linkToNothingCreatesNothing() {
        CTempTree tree;
        QVERIFY(::symlink("kestrand.ini", Native(tree.Path(fileName)).constData()) == 0);
        ProgramSettings settings;
        LoadSettings(settings, tree.Path(fileName));
        // The link's target does not exist. The save must fail instead of creating the target or
        // putting a file in the link's place.
        QVERIFY(!SaveSettings(settings, tree.Path(fileName)));
        QCOMPARE(AllEntries(tree), QStringList{fileName});
    }

    // A file that is no INI text, in the settings file's place or at the end of its link, is
    // never written, and no temporary file appears beside it.
    void notTextIsNeverWritten_data() {
        QTest::addColumn<QByteArray>("content"); // null: a pipe
        QTest::addColumn<bool>("linked");
        // The length is given because the text contains NUL bytes, and the array would otherwise
        // end at the first. The literal is split after 7F because the "E" would be taken as
        // another hex digit.
        const QByteArray program("\x7F"
                                 "ELF\x02\x01\x01\0\0\0\0\0[Kestrand]\nPrompt=1\n",
                                 26);
        QTest::newRow("a program") << program << false;
        QTest::newRow("a linked program") << program << true;
        // This is a NUL character, two zero bytes in one unit. Single zero bytes are normal in
        // UTF-16 and are no sign of a file that is not text.
        QTest::newRow("UTF-16 with a NUL")
            << Utf16(QStringLiteral("[Kestrand]\nA=") + QChar(0) + u'\n', false) << false;
        QTest::newRow("a pipe") << QByteArray() << false;
    }
    void notTextIsNeverWritten() {
        QFETCH(QByteArray, content);
        QFETCH(bool, linked);
        CTempTree tree;
        const QString real = linked ? QStringLiteral("bin/tool") : fileName;
        if (content.isNull()) {
            QVERIFY(::mkfifo(Native(tree.Path(real)).constData(), 0644) == 0);
        } else {
            tree.AddFile(real, content);
        }
        if (linked)
            QVERIFY(::symlink("bin/tool", Native(tree.Path(fileName)).constData()) == 0);
        const QStringList entries = AllEntries(tree);
        ProgramSettings settings;
        LoadSettings(settings, tree.Path(fileName));
        settings.WindowTop = true;
        QVERIFY(!SaveSettings(settings, tree.Path(fileName)));
        QCOMPARE(AllEntries(tree), entries);
        // A pipe has no content to compare, and opening it to read would wait for a writer.
        if (!content.isNull())
            QCOMPARE(ReadFile(tree.Path(real)), content);
    }

    // The user's write protection holds, even against an administrator.
    void readOnlyFileIsLeftAsItIs() {
        CTempTree tree;
        const QByteArray old = "[Kestrand]\nPrompt=1\n";
        tree.AddFile(fileName, old);
        const QByteArray path = Native(tree.Path(fileName));
        // The system lets root write to a file of mode 0444, so under root the refusal must come
        // from the save itself.
        QVERIFY(::chmod(path.constData(), 0444) == 0);
        ProgramSettings settings;
        LoadSettings(settings, tree.Path(fileName));
        QCOMPARE(settings.Prompt, true);
        // Loaded as true and then changed, so a save that went through would show in the bytes.
        settings.Prompt = false;
        QVERIFY(!SaveSettings(settings, tree.Path(fileName)));
        QCOMPARE(AllEntries(tree), QStringList{fileName});
        QCOMPARE(ReadFile(tree.Path(fileName)), old);
        struct stat status {};
        QVERIFY(::stat(path.constData(), &status) == 0);
        QCOMPARE(status.st_mode & 07777, 0444u);
    }

    // The user may change the file but not its folder: the file is written where it is.
    void writableFileInReadOnlyFolderIsWrittenInPlace() {
        CTempTree tree;
        const QString path = tree.Path(QStringLiteral("ro/") + fileName);
        tree.AddFile(QStringLiteral("ro/") + fileName, "[Kestrand]\nPrompt=1\n");
        const QByteArray folder = Native(tree.Path(QStringLiteral("ro")));
        // Another user must be able to pass through the tree's root and write to the file, while
        // mode 0555 on the folder keeps that user from creating a temporary file there.
        QVERIFY(::chmod(Native(tree.Path()).constData(), 0755) == 0);
        QVERIFY(::chmod(Native(path).constData(), 0666) == 0);
        QVERIFY(::chmod(folder.constData(), 0555) == 0);
        // Kept outside the block, so that the user's access has ended and the folder is writable
        // again before a check can return. A folder left at 0555 would keep its file from being
        // deleted with the tree.
        bool saved = false;
        {
            CFileAccessOfUser user;
            saved = SaveSettings(ProgramSettings(), path);
        }
        ::chmod(folder.constData(), 0755);
        QVERIFY(saved);
        QCOMPARE(AllEntries(tree), (QStringList{QStringLiteral("ro"), QStringLiteral("ro/") + fileName}));
        QVERIFY(ReadFile(path).startsWith("[Kestrand]\nPrompt=0\nFilenameCleanups="));
    }

    // A disk that fills up during the write: the old file stays whole and no temporary is left,
    // whether the save replaces the file or writes it in place.
    void failedWriteKeepsTheOldFile_data() {
        QTest::addColumn<bool>("hardLinked");
        QTest::newRow("replaced") << false;
        QTest::newRow("written in place") << true;
    }
    void failedWriteKeepsTheOldFile() {
        QFETCH(bool, hardLinked);
        CTempTree tree;
        // These are 32 bytes, twice the limit of 16 used below, so neither the old content nor the
        // new can be written in full.
        const QByteArray old = "[Kestrand]\nPrompt=1\nEnumStart=5\n";
        tree.AddFile(fileName, old);
        QMap<QString, QByteArray> expected{{fileName, old}};
        if (hardLinked) {
            QVERIFY(::link(Native(tree.Path(fileName)).constData(),
                           Native(tree.Path(QStringLiteral("b.ini"))).constData()) == 0);
            expected.insert(QStringLiteral("b.ini"), old);
        }
        const bool saved =
            WithFileSizeLimit(16, [&] { return SaveSettings(ProgramSettings(), tree.Path(fileName)); });
        QVERIFY(!saved);
        // The snapshot holds names and contents, so a cut-off file and a leftover temporary would
        // both show.
        QCOMPARE(tree.Snapshot(), expected);
    }

    // A file with room for its own bytes but not for the keys a save adds is never grown past
    // what a load accepts, and the user is told why the settings were not saved.
    void saveBeyondTheSizeLimitIsRefusedAloud() {
        CTempTree tree;
        const QByteArray head = "[Kestrand]\nPrompt=1\n";
        // The file ends 100 bytes short of 16 MiB, so it still loads, but the keys that a save
        // adds do not fit.
        const QByteArray content = head + QByteArray(16 * 1024 * 1024 - 100 - head.size(), '\n');
        tree.AddFile(fileName, content);
        ProgramSettings settings;
        LoadSettings(settings, tree.Path(fileName));
        QCOMPARE(settings.Prompt, true);
        // Starts after the load, so the message can come only from the save.
        CCapturedStandardError standardError;
        const bool saved = SaveSettings(settings, tree.Path(fileName));
        const QByteArray message = standardError.Text();
        QVERIFY(!saved);
        QCOMPARE(tree.Snapshot(), (QMap<QString, QByteArray>{{fileName, content}}));
        QVERIFY2(message.contains("settings not saved") && message.contains(Native(tree.Path(fileName))),
                 message.constData());
        QVERIFY(message.contains("16 MiB"));
    }

    // A file that cannot be read is not replaced by one holding only this program's keys.
    void unreadableFileIsNotReplaced() {
        CTempTree tree;
        // A folder stands in the file's place, and the file inside it shows whether it was left
        // alone.
        tree.AddFolder(fileName);
        tree.AddFile(fileName + QStringLiteral("/inside"), "x");
        ProgramSettings settings;
        // Set to true first, so that false afterwards proves that a failed load puts the default
        // back.
        settings.Prompt = true;
        LoadSettings(settings, tree.Path(fileName));
        QCOMPARE(settings.Prompt, false);
        QVERIFY(!SaveSettings(settings, tree.Path(fileName)));
        QVERIFY(QFileInfo(tree.Path(fileName)).isDir());
        QCOMPARE(tree.Snapshot().keys(), QStringList{fileName + QStringLiteral("/inside")});
    }

    void oversizedFileIsNeitherReadNorReplaced() {
        CTempTree tree;
        // The file is 20 bytes over 16 MiB. Its Prompt=1 stands at the very start, so reading
        // false shows that the file is refused whole, not read up to the limit.
        const QByteArray content = "[Kestrand]\nPrompt=1\n" + QByteArray(16 * 1024 * 1024, '\n');
        tree.AddFile(fileName, content);
        ProgramSettings settings;
        LoadSettings(settings, tree.Path(fileName));
        QCOMPARE(settings.Prompt, false);
        QVERIFY(!SaveSettings(settings, tree.Path(fileName)));
        QCOMPARE(tree.Snapshot(), (QMap<QString, QByteArray>{{fileName, content}}));
    }

    void memorySectionIsBoundToNoFile() {
        CIni ini(CIniDocument::FromBytes("[Kestrand]\nA=1\n"), section);
        QCOMPARE(ini.ReadNumber(QStringLiteral("A"), 0), 1);
        ini.WriteNumber(QStringLiteral("A"), 2);
        QCOMPARE(ini.ReadNumber(QStringLiteral("A"), 0), 2);
        // Reads and writes work on the document in memory, but with no file behind it Save reports
        // failure; the result is taken from the document's bytes.
        QVERIFY(!ini.Save());
        QCOMPARE(ini.Document().ToBytes(), QByteArray("[Kestrand]\nA=2\n"));
    }
};

// Starts the tests with a QCoreApplication, so they need no display. The moc file is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestIni)
#include "test_ini.moc"
