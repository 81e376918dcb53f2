/*
 * Runs the rename command on real files in a temporary folder and compares what is on disk, in the
 * model's entries and in the panes afterwards. A test lists or drops files, then writes the new
 * names, since the lines are matched to the entries by position, and queues its answers before
 * Apply, which asks for them while it runs. Faults and the doings of other programs come from the
 * file system's hook, which runs ahead of a call and fails it by returning an error number. Two
 * file systems defined here stand in for volumes that ignore letter case and for a file in the
 * root folder.
 */
#include "FileFixture.h"

#include "core/model/CSafeRename.h"
#include "core/model/RDragDropFiles.h"
#include "core/model/RenameErrorText.h"
#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"
#include "support/ByteEscapes.h"
#include "support/FileContent.h"

#include <QDir>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <cstdio>
#include <unistd.h>

namespace {

using Answer = CUserPrompts::Answer;
using Call = CFaultyFileSystem::Call;

// The content of a file under its native path.
QByteArray ReadNative(const QByteArray& path) {
    // Opens the path by its raw bytes, so names that are not UTF-8 need no conversion to a
    // QString. A file that cannot be opened gives "<missing>", which differs from the empty result
    // of an empty file. At most 256 bytes are read, enough for the short contents used here.
    QByteArray content("<missing>");
    if (FILE* file = std::fopen(path.constData(), "r")) {
        char buffer[256];
        content = QByteArray(buffer, qsizetype(std::fread(buffer, 1, sizeof buffer, file)));
        std::fclose(file);
    }
    return content;
}

// Builds the full text expected in an abort, retry or ignore box. The description comes from
// RenameErrorText itself, so tests using this check which error, path and name were reported;
// descriptionsNameTheFile checks the wording.
QString BoxText(int error, const QString& path, const QString& newName) {
    return "Error on renaming file\n\n" + RenameErrorText(error, path, newName) +
           "\n\nDo you wish to abort, retry or ignore this operation?";
}

// A file system that ignores ASCII letter case in names but keeps the case it is given, like
// vfat; or, with keepCase off, one that stores every name in small letters.
class CFoldingFileSystem : public CFencedFileSystem {
public:
    using CFencedFileSystem::CFencedFileSystem;
    // Read at each rename, so a test must set it before Apply.
    bool keepCase = true;

    // Looks up the stored spelling first, so asking for "OTHER.JPG" gives the status of
    // "other.jpg". Without a match the name is passed on as it is and the real lookup reports the
    // failure.
    int GetStatusAt(int folder, const QByteArray& name, Status& status) override {
        return CFencedFileSystem::GetStatusAt(folder, Resolve(folder, name), status);
    }
    // A target that matches a stored name in other letters counts as taken, even when that name is
    // the very file being renamed. Renaming "other.jpg" directly to "Other.jpg" therefore gives
    // EEXIST, and Apply has to recognise a mere change of case. An exact match passes this test
    // and is left to the real no-replace rename.
    int RenameNoReplaceAt(int folder, const QByteArray& from, const QByteArray& to) override {
        if (Resolve(folder, to) != to)
            return EEXIST;
        return CFencedFileSystem::RenameNoReplaceAt(folder, Resolve(folder, from), Stored(to));
    }

private:
    // The name that matches, letter case aside.
    QByteArray Resolve(int folder, const QByteArray& name) {
        // Returns the first entry that equals the name under ASCII folding, or the name itself
        // when none does. Callers rely on that: a result different from the argument means another
        // spelling exists.
        QByteArray found;
        // Past the hook: these listings stand for the file system's own lookups.
        CPosixFileSystem::ListFolder(folder, [&](const char* entry, EntryType, ino_t) {
            if (found.isEmpty() && qstricmp(entry, name.constData()) == 0)
                found = entry;
        });
        return found.isEmpty() ? name : found;
    }
    // With keepCase off, "Other.jpg" reaches the disk as "other.jpg", so the rename reports
    // success although the letters asked for are not there.
    QByteArray Stored(const QByteArray& name) const { return keepCase ? name : name.toLower(); }
};

// Reports one path outside the temporary folder as an existing file.
class CRootFileSystem : public CFencedFileSystem {
public:
    using CFencedFileSystem::CFencedFileSystem;
    // Fills in the type alone and answers without touching the disk, so the test does not depend
    // on what the machine has in its root folder.
    int GetStatus(const QByteArray& path, Status& status) override {
        if (path == "/x") {
            status.type = EntryType::File;
            return 0;
        }
        return CFencedFileSystem::GetStatus(path, status);
    }
    // A name relative to an open folder is turned into its full path first, so both ways of asking
    // about the file give the same answer.
    int GetStatusAt(int folder, const QByteArray& name, Status& status) override {
        if (PathOf(folder, name) == "/x")
            return GetStatus("/x", status);
        return CFencedFileSystem::GetStatusAt(folder, name, status);
    }
};

} // namespace

class TestApply : public QObject {
    Q_OBJECT

    // Files a, b, c (content = name), listed.
    static void ListAbc(CFileFixture& f) {
        // A QCOMPARE that fails in this helper returns from the helper alone; the calling test is
        // marked as failed but goes on.
        for (const char* name : {"a", "b", "c"})
            f.tree.AddFile(QString::fromLatin1(name));
        f.List();
        QCOMPARE(f.model.Entries().size(), size_t(3));
    }

private slots:
    // An empty warning means that Apply is expected to go through. The disk column is sorted by
    // name, not in the order of the lines.
    void linesAreCheckedBeforeAnyRename_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QStringList>("disk");
        const QString invalid1 = QStringLiteral("Invalid filename in line 1. Rename not possible.");
        const QStringList untouched{"a", "b", "c"};
        // Spaces around a name are trimmed, while the tab in the next row is kept and becomes part
        // of the file's name.
        QTest::newRow("blanks around") << "  x.txt \r\nb\r\nc"
                                       << "" << QStringList{"b", "c", "x.txt"};
        QTest::newRow("tab kept") << "x\t\r\nb\r\nc"
                                  << "" << QStringList{"b", "c", "x\t"};
        // The final line break leaves a fourth, empty line for three files. Blank surplus lines
        // like this are no reason to refuse.
        QTest::newRow("extra line ignored") << "x\r\ny\r\nz\r\n"
                                            << "" << QStringList{"x", "y", "z"};
        QTest::newRow("blank extra lines ignored") << "x\r\ny\r\nz\r\n  \r\n\r\r\n"
                                                   << "" << QStringList{"x", "y", "z"};
        // A line break typed inside the list moves every later name onto the next file; the
        // name pushed past the last file shows it.
        const QString surplus4 =
            QStringLiteral("Line 4 has no file to rename: there are more new filenames than files. "
                           "Rename not possible.");
        QTest::newRow("stray line inside the list") << "x\r\nstray\r\ny\r\nz" << surplus4 << untouched;
        QTest::newRow("name after blank extra lines")
            << "x\r\ny\r\nz\r\n \r\n\r\n.\r\n"
            << "Line 6 has no file to rename: there are more new filenames than files. Rename not possible."
            << untouched;
        // The only visible character stands behind kPaneLineLimit spaces, so a check that read no
        // further than that limit would take the line for blank.
        QTest::newRow("extra line longer than a name")
            << "x\r\ny\r\nz\r\n" + QString(kPaneLineLimit, u' ') + "w" << surplus4 << untouched;
        QTest::newRow("unchanged lines") << "a\r\nb\r\nc"
                                         << "" << untouched;
        QTest::newRow("too few lines")
            << "x\r\ny" << CStringTable::Load(StringId::NotEnoughNewNames) << untouched;
        // The text ends in a line break, so a third line exists but is empty. That makes it an
        // invalid name, unlike the previous row, where the third line is absent and the warning is
        // that there are too few names.
        QTest::newRow("empty line 3") << "x\r\ny\r\n"
                                      << "Invalid filename in line 3. Rename not possible." << untouched;
        QTest::newRow("blanks only") << "   \r\ny\r\nz" << invalid1 << untouched;
        QTest::newRow("dot") << ".\r\ny\r\nz" << invalid1 << untouched;
        // Trimming comes before the test for dots, so spaces around them do not let the name
        // through.
        QTest::newRow("dot dot") << " .. \r\ny\r\nz" << invalid1 << untouched;
        QTest::newRow("colon") << "x:\r\ny\r\nz" << invalid1 << untouched;
        QTest::newRow("backslash") << "x\\\r\ny\r\nz" << invalid1 << untouched;
        QTest::newRow("question mark") << "x?\r\ny\r\nz" << invalid1 << untouched;
        QTest::newRow("star") << "*\r\ny\r\nz" << invalid1 << untouched;
        // No line-break character of any kind reaches a name on disk.
        for (const char16_t separator : {u'\u2028', u'\u2029', u'\u0085', u'\uFDD0', u'\uFDD1'})
            QTest::addRow("line break U+%04X", unsigned(separator))
                << QStringLiteral("x") + QChar(separator) + QStringLiteral("y\r\ny\r\nz") << invalid1
                << untouched;
        // Half of a surrogate pair cannot be written as a name; an edit at a column inside a
        // pair leaves its halves apart. A whole pair is an ordinary character.
        const QChar high(0xD83D), low(0xDE00);
        QTest::newRow("lone first half")
            << QStringLiteral("x") + high + QStringLiteral("y\r\ny\r\nz") << invalid1 << untouched;
        QTest::newRow("lone second half")
            << QStringLiteral("x") + low + QStringLiteral("\r\ny\r\nz") << invalid1 << untouched;
        QTest::newRow("pair split by an edit")
            << QString(high) + QStringLiteral("X") + low + QStringLiteral("\r\ny\r\nz") << invalid1
            << untouched;
        // The same two halves side by side form one character and are accepted; the lines for b
        // and c are unchanged, so a single file is renamed.
        QTest::newRow("whole pair") << QString(high) + low + QStringLiteral("\r\nb\r\nc") << ""
                                    << QStringList{"b", "c", QString(high) + low};
        // The first two lines are valid and could be carried out, yet nothing may be renamed: the
        // whole list is checked before the first file is touched.
        QTest::newRow("invalid last line") << "x\r\ny\r\nz*"
                                           << "Invalid filename in line 3. Rename not possible." << untouched;
    }
    void linesAreCheckedBeforeAnyRename() {
        QFETCH(QString, text);
        QFETCH(QString, warning);
        QFETCH(QStringList, disk);
        CFileFixture f;
        ListAbc(f);
        f.model.ActivePane().SetText(text);
        f.apply.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::Warning),
                 warning.isEmpty() ? QStringList{} : QStringList{warning});
        QCOMPARE(f.DiskNames(), disk);
        // The disk alone would not show a rename that was tried and failed, so the calls are
        // counted as well.
        if (!warning.isEmpty())
            QCOMPARE(f.files.renameCalls, 0);
    }

    // Comparing the line with the file's present name has to come before trimming and before the
    // check for refused characters. Otherwise " lead" would be renamed to "lead", and "what?"
    // would stop the whole run with a warning.
    void unchangedLinesLeaveTheirFilesAlone() {
        // Linux names may have blanks around them or hold the characters Apply refuses; a line
        // left as the file's name must neither rename that file nor stop the others.
        CFileFixture f;
        for (const char* name : {" lead", "trail ", "what?", "x"})
            f.tree.AddFile(QString::fromLatin1(name));
        f.List();
        QStringList lines = f.Names();
        // The position is looked up because the order of the listing decides which line belongs to
        // x.
        lines[lines.indexOf(QStringLiteral("x"))] = QStringLiteral("y");
        f.SetNewNames(lines);
        f.apply.Apply();
        QCOMPARE(f.prompts.asked.size(), size_t(0));
        QCOMPARE(f.DiskNames(), (QStringList{" lead", "trail ", "what?", "y"}));
        // One call in total: the three unchanged lines do not even cause a rename onto the same
        // name.
        QCOMPARE(f.files.renameCalls, 1);
    }

    void successRebuildsThePanes() {
        CFileFixture f;
        ListAbc(f);
        // Right justification is on to show that the panes still hold the plain names after they
        // are rebuilt, with no padding in them.
        f.model.SetRightJustified(true);
        f.SetNewNames({"A", "b", "Z"});
        const int maskRefreshes = f.host.maskRefreshes;
        f.apply.Apply();
        // The line for b is unchanged, so three lines lead to two renames.
        QCOMPARE(f.files.renameCalls, 2);
        QCOMPARE(f.DiskNames(), (QStringList{"A", "Z", "b"}));
        QCOMPARE(ReadFile(f.tree.Path("Z")), QByteArray("c"));
        // After full success the old names are replaced too, so the three panes agree and the list
        // is ready for another round.
        for (CMemoryPane* pane : {&f.oldPane, &f.leftPane, &f.rightPane})
            QCOMPARE(pane->Text(), QStringLiteral("A\r\nb\r\nZ"));
        QCOMPARE(f.host.maskRefreshes, maskRefreshes + 1);
        QCOMPARE(f.model.Entries()[2]->path, f.tree.Path("Z"));
        QCOMPARE(f.model.Entries()[2]->nativePath, Native(f.tree.Path("Z")));
        // A change of letter case alone is a rename too.
        QCOMPARE(f.model.Entries()[0]->name, QStringLiteral("A"));
    }

    // The entries come from two folders, and each new name has to be applied in the folder of its
    // own entry, not in one current folder shared by the list.
    void droppedFilesAreRenamedInTheirOwnFolders() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("one/a"));
        f.tree.AddFile(QStringLiteral("two/b"));
        RDragDropFiles drop({Native(f.tree.Path("one/a")), Native(f.tree.Path("two/b"))});
        f.loader.DropFiles(drop);
        f.SetNewNames({"x", "y"});
        f.apply.Apply();
        QCOMPARE(f.DiskNames("one"), QStringList{"x"});
        QCOMPARE(f.DiskNames("two"), QStringList{"y"});
    }

    // The root folder is the one whose path already ends in a slash. Joining folder, slash and
    // name without regard to that would give "//y", so the recorded rename is compared byte for
    // byte.
    void fileInTheRootFolderStaysThere() {
        // Nothing outside the temporary folder is touched: the fence refuses the rename.
        CFileFixture f;
        CRootFileSystem files(f.tree.Path());
        CCommandsOver over(f, files);
        RDragDropFiles drop({QByteArray("/x")});
        over.loader.DropFiles(drop);
        QCOMPARE(f.model.Entries().size(), size_t(1));
        QCOMPARE(f.model.Entries()[0]->directory, QStringLiteral("/"));
        QCOMPARE(f.model.Entries()[0]->nativeDirectory, QByteArray("/"));
        f.SetNewNames({"y"});
        f.prompts.Answer(Answer::Abort);
        over.apply.Apply();
        // The fence notes the request before refusing it with EPERM, so the paths can be checked
        // although nothing ran. A single entry also shows that EPERM leads straight to the box and
        // not to a second attempt.
        QCOMPARE(files.renames.size(), size_t(1));
        QCOMPARE(files.renames[0], std::make_pair(QByteArray("/x"), QByteArray("/y")));
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(EPERM, QStringLiteral("/x"), QStringLiteral("y"))});
    }

    // These names pass the check of the lines that refuses a colon or a star, and are stopped
    // later, file by file, with a box that can be retried or ignored.
    void namesThatWouldLeaveTheFolderAreRefused_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("into a subfolder") << "sub/b";
        QTest::newRow("into the parent") << "../b";
        QTest::newRow("null character") << QStringLiteral("b") + QChar(0) + QStringLiteral("c");
    }
    void namesThatWouldLeaveTheFolderAreRefused() {
        QFETCH(QString, line);
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("dir/a"));
        f.tree.AddFolder(QStringLiteral("dir/sub"));
        f.List(QStringLiteral("dir"), 0);
        f.SetNewNames({line});
        // Retry checks the same name again and must give the same box; Ignore then ends it.
        // Neither round may reach a rename call, which the counter below confirms.
        f.prompts.Answer(Answer::Retry);
        f.prompts.Answer(Answer::Ignore);
        f.apply.Apply();
        const QString box = BoxText(CSafeRename::kBadName, f.tree.Path("dir/a"), line);
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore), (QStringList{box, box}));
        QVERIFY(box.contains(f.tree.Path("dir/a")));
        QCOMPARE(f.files.renameCalls, 0);
        QCOMPARE(f.DiskNames("dir"), (QStringList{"a", "sub"}));
        // The disk is looked at in the folder, in its subfolder and in the parent, so a file that
        // had been moved by "sub/b" or "../b" would show up.
        QCOMPARE(f.DiskNames("dir/sub"), QStringList{});
        QCOMPARE(f.DiskNames(), QStringList{"dir"});
        QCOMPARE(f.model.Entries()[0]->name, QStringLiteral("a"));
    }

    // Six errors with three answers each make 18 rows. The answer travels as an int because the
    // column has that type, and is turned back where it is used.
    void failedRenamesAskAbortRetryIgnore_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("answer");
        const std::pair<const char*, int> errors[] = {{"EACCES", EACCES},
                                                      {"EEXIST", EEXIST},
                                                      {"ENOENT", ENOENT},
                                                      {"EXDEV", EXDEV},
                                                      {"ENAMETOOLONG", ENAMETOOLONG},
                                                      {"EBUSY", EBUSY}};
        const std::pair<const char*, Answer> answers[] = {
            {"Abort", Answer::Abort}, {"Retry", Answer::Retry}, {"Ignore", Answer::Ignore}};
        for (const auto& [errorName, error] : errors)
            for (const auto& [answerName, answer] : answers)
                QTest::addRow("%s %s", errorName, answerName) << error << int(answer);
    }
    void failedRenamesAskAbortRetryIgnore() {
        QFETCH(int, error);
        QFETCH(int, answer);
        CFileFixture f;
        ListAbc(f);
        // The rename of b fails once.
        bool failed = false;
        // The error is returned for the first rename of b and never again, so Retry succeeds at
        // its second attempt while A and C meet no fault at all.
        f.files.hook = [&](Call call, const QByteArray& path, const QByteArray&) {
            if (call != Call::Rename || !path.endsWith("/b") || failed)
                return 0;
            failed = true;
            return error;
        };
        f.SetNewNames({"A", "B", "C"});
        f.prompts.Answer(Answer(answer));
        f.apply.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(error, f.tree.Path("b"), QStringLiteral("B"))});
        QVERIFY(f.prompts.asked[0].text.contains(f.tree.Path("b")));
        QStringList expected;
        switch (Answer(answer)) {
        case Answer::Abort:
            // The rename of a happened before the failure and is not undone; c is never reached.
            expected = QStringList{"A", "b", "c"};
            // Stopped: the new names are as the user left them, the old names as the files are
            // called now.
            QCOMPARE(f.oldPane.Text(), QStringLiteral("A\r\nb\r\nc"));
            QCOMPARE(f.leftPane.Text(), QStringLiteral("A\r\nB\r\nC"));
            break;
        case Answer::Retry:
            expected = QStringList{"A", "B", "C"};
            QCOMPARE(f.oldPane.Text(), QStringLiteral("A\r\nB\r\nC"));
            break;
        default:
            // Ignore goes on with c. The list on disk is sorted with capitals before small
            // letters, which puts b last.
            expected = QStringList{"A", "C", "b"};
            // The ignored entry keeps the name the file still has.
            QCOMPARE(f.oldPane.Text(), QStringLiteral("A\r\nb\r\nC"));
            QCOMPARE(f.leftPane.Text(), QStringLiteral("A\r\nb\r\nC"));
            break;
        }
        QCOMPARE(f.DiskNames(), expected);
        QStringList contents;
        for (const auto& entry : f.model.Entries()) {
            // The path of an entry must follow its name whether the rename went through, was
            // retried or failed, since a later Apply starts from it.
            QCOMPARE(entry->path, f.tree.Path(entry->name));
            contents << QString::fromUtf8(ReadFile(entry->path));
        }
        // The contents read through the entries are still a, b, c in list order, so each entry
        // points at the file it was listed for.
        QCOMPARE(contents, (QStringList{"a", "b", "c"}));
    }

    void abortAtTheThirdOfFive() {
        CFileFixture f;
        for (const char* name : {"1", "2", "3", "4", "5"})
            f.tree.AddFile(QString::fromLatin1(name));
        f.List();
        bool fail = true;
        // The flag, not a count, controls the fault, so clearing it later lets the second Apply
        // through.
        f.files.hook = [&](Call call, const QByteArray& path, const QByteArray&) {
            return fail && call == Call::Rename && path.endsWith("/3") ? EACCES : 0;
        };
        f.SetNewNames({"n1", "n2", "n3", "n4", "n5"});
        f.prompts.Answer(Answer::Abort);
        f.apply.Apply();
        QCOMPARE(f.DiskNames(), (QStringList{"3", "4", "5", "n1", "n2"}));
        QCOMPARE(f.oldPane.Text(), QStringLiteral("n1\r\nn2\r\n3\r\n4\r\n5"));
        QCOMPARE(f.leftPane.Text(), QStringLiteral("n1\r\nn2\r\nn3\r\nn4\r\nn5"));
        fail = false;
        f.files.renameCalls = 0;
        f.apply.Apply();
        // The first two lines now equal the names the files already have, so the second run picks
        // up at the third file and makes three calls, not five.
        QCOMPARE(f.files.renameCalls, 3);
        QCOMPARE(f.DiskNames(), (QStringList{"n1", "n2", "n3", "n4", "n5"}));
        QCOMPARE(f.oldPane.Text(), f.leftPane.Text());
    }

    // The exact wording is written out here, since the other tests build their expected texts with
    // the function itself.
    void descriptionsNameTheFile_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("EACCES") << EACCES << "Access to /a/b.txt was denied.";
        QTest::newRow("EPERM") << EPERM << "Access to /a/b.txt was denied.";
        QTest::newRow("EEXIST") << EEXIST
                                << "/a/b.txt could not be renamed: a file named c.txt already exists.";
        QTest::newRow("ENOENT") << ENOENT << "/a/b.txt was not found.";
        QTest::newRow("EXDEV") << EXDEV
                               << "/a/b.txt could not be renamed: the new name lies on another file system.";
        QTest::newRow("ENAMETOOLONG")
            << ENAMETOOLONG << "/a/b.txt could not be renamed: the new name c.txt is too long.";
        QTest::newRow("EBUSY") << EBUSY << "/a/b.txt is in use and could not be renamed.";
        QTest::newRow("EROFS") << EROFS << "/a/b.txt lies on a read-only file system.";
        QTest::newRow("bad name")
            << int(CSafeRename::kBadName)
            << "/a/b.txt could not be renamed: the new name c.txt contains \"/\" or a null "
               "character, which a file name cannot hold.";
        QTest::newRow("no safe rename")
            << int(CSafeRename::kNoSafeRename)
            << "/a/b.txt could not be renamed: its file system offers no rename that is "
               "safe from replacing another file.";
        // E2BIG stands for any error without a sentence of its own: the system's description is
        // added after a general beginning.
        QTest::newRow("other") << E2BIG << "/a/b.txt could not be renamed: " + qt_error_string(E2BIG);
    }
    void descriptionsNameTheFile() {
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(RenameErrorText(error, QStringLiteral("/a/b.txt"), QStringLiteral("c.txt")), text);
    }

    void longDescriptionsAreShortenedInTheMiddle() {
        // The percent signs are part of the path. If the path were filled into a template and
        // further arguments after it, "%1" and "%2" would be replaced by them, so they must come
        // out unchanged.
        const QString path = "/start%1%2" + QString(4000, u'p') + "/end.txt";
        const QString name = QString(255, u'n');
        for (int error : {EACCES, EEXIST, ENAMETOOLONG, E2BIG}) {
            const QString text = RenameErrorText(error, path, name);
            // The path is over 4000 characters long and has to be cut to fit. Its beginning, its
            // last part and the reason at the end of the sentence must survive, as the reader
            // needs these to know which file failed and why.
            QVERIFY2(text.size() <= kErrorTextLimit, qPrintable(text));
            QVERIFY(text.contains(QLatin1String("/start%1%2")));
            QVERIFY(text.contains(QLatin1String("/end.txt")));
            QVERIFY(text.endsWith(error == E2BIG ? qt_error_string(E2BIG) : QStringLiteral(".")));
        }
    }

    // Nothing looks for duplicates beforehand. The first x is free when a is renamed, and by the
    // time b comes the name is taken, so b gets EEXIST and keeps its name and content.
    void duplicateNewNames() {
        CFileFixture f;
        ListAbc(f);
        f.SetNewNames({"x", "x", "c"});
        f.prompts.Answer(Answer::Ignore);
        f.apply.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(EEXIST, f.tree.Path("b"), QStringLiteral("x"))});
        QCOMPARE(f.DiskNames(), (QStringList{"b", "c", "x"}));
        QCOMPARE(ReadFile(f.tree.Path("x")), QByteArray("a"));
        QCOMPARE(ReadFile(f.tree.Path("b")), QByteArray("b"));
    }

    // Names are applied one by one with no temporary names for a cycle: b still exists when a
    // wants its name, and a, having failed, still exists when b wants that. Both are refused and
    // the snapshot shows each file with its own content.
    void swapFailsAtTheFirstRename() {
        CFileFixture f;
        ListAbc(f);
        f.SetNewNames({"b", "a", "c"});
        f.prompts.Answer(Answer::Ignore);
        f.prompts.Answer(Answer::Ignore);
        f.apply.Apply();
        QCOMPARE(
            f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
            (QStringList{BoxText(EEXIST, f.tree.Path("a"), "b"), BoxText(EEXIST, f.tree.Path("b"), "a")}));
        QCOMPARE(f.tree.Snapshot(), (QMap<QString, QByteArray>{{"a", "a"}, {"b", "b"}, {"c", "c"}}));
    }

    void targetCreatedAfterTheCheckSurvives() {
        CFileFixture f;
        ListAbc(f);
        // The other program's file appears when the rename call is already under way, after any
        // earlier look at the target. Only a rename that itself refuses to replace can save it; a
        // check beforehand would have found the name free.
        f.files.hook = [&](Call call, const QByteArray&, const QByteArray& target) {
            if (call == Call::Rename && target.endsWith("/x") && !QFile::exists(f.tree.Path("x")))
                f.tree.AddFile(QStringLiteral("x"), "another program's file");
            return 0;
        };
        f.SetNewNames({"x", "b", "c"});
        f.prompts.Answer(Answer::Ignore);
        f.apply.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore).size(), 1);
        QCOMPARE(ReadFile(f.tree.Path("x")), QByteArray("another program's file"));
        QCOMPARE(ReadFile(f.tree.Path("a")), QByteArray("a"));
        QCOMPARE(f.model.Entries()[0]->name, QStringLiteral("a"));
    }

    void fileThatVanishedAfterTheScan() {
        CFileFixture f;
        ListAbc(f);
        // The file is removed behind the list's back. Its entry gets ENOENT, and Ignore still lets
        // c be renamed.
        QVERIFY(QFile::remove(f.tree.Path("b")));
        f.SetNewNames({"A", "B", "C"});
        f.prompts.Answer(Answer::Ignore);
        f.apply.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(ENOENT, f.tree.Path("b"), "B")});
        QCOMPARE(f.DiskNames(), (QStringList{"A", "C"}));
        // The pane keeps b, the name last known for the entry, although no such file exists any
        // more.
        QCOMPARE(f.oldPane.Text(), QStringLiteral("A\r\nb\r\nC"));
    }

    // Both entries hold the path of a. The first rename takes the file away to x, so the second
    // finds nothing under the old path and must not rename x on to y.
    void fileListedTwiceFailsTheSecondTime() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("a"));
        RDragDropFiles drop({Native(f.tree.Path("a")), Native(f.tree.Path("a"))});
        f.loader.DropFiles(drop);
        f.SetNewNames({"x", "y"});
        f.prompts.Answer(Answer::Abort);
        f.apply.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(ENOENT, f.tree.Path("a"), "y")});
        QCOMPARE(f.DiskNames(), QStringList{"x"});
    }

    // The first three numbers are what the hook returns for a link, an exclusive create and a
    // replacing rename; 0 lets the real call run. The reported column is the error in the box,
    // with 0 for success.
    void withoutNoReplaceALinkOrAReservationIsUsed_data() {
        QTest::addColumn<int>("linkError");
        QTest::addColumn<int>("createError");
        QTest::addColumn<int>("replacingError");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<int>("reported");
        QTest::addColumn<QStringList>("disk");
        const QStringList untouched{"a", "b", "c"}, renamed{"b", "c", "x"};
        QTest::newRow("link") << 0 << 0 << 0 << "x" << 0 << renamed;
        QTest::newRow("link, existing target") << 0 << 0 << 0 << "b" << EEXIST << untouched;
        // By the time the old name cannot be moved aside, the link has already given the file its
        // new name. That name has to be taken away again, or x would be left beside a.
        QTest::newRow("link, old name not moved aside") << 0 << 0 << EACCES << "x" << EACCES << untouched;
        QTest::newRow("link, no private name") << 0 << EACCES << 0 << "x" << EACCES << untouched;
        QTest::newRow("reservation") << EPERM << 0 << 0 << "x" << 0 << renamed;
        QTest::newRow("reservation, existing target") << EPERM << 0 << 0 << "b" << EEXIST << untouched;
        // The empty file that holds the new name has been created when the rename fails, and must
        // be removed, since the disk is expected to be as before.
        QTest::newRow("reservation, rename fails") << EPERM << 0 << EROFS << "x" << EROFS << untouched;
        // With neither links nor an exclusive create there is no way left that cannot replace a
        // file. The box then reports kNoSafeRename and not the EPERM of the last attempt.
        QTest::newRow("nothing safe")
            << EPERM << EPERM << 0 << "x" << int(CSafeRename::kNoSafeRename) << untouched;
    }
    void withoutNoReplaceALinkOrAReservationIsUsed() {
        // Where the file system refuses the no-replace flag (FUSE, some network file systems), a
        // link takes the new name; where it has no links either (FAT, exFAT), an empty file
        // reserves it. Whatever fails on the way, every file keeps a name and no name is left over.
        QFETCH(int, linkError);
        QFETCH(int, createError);
        QFETCH(int, replacingError);
        QFETCH(QString, newName);
        QFETCH(int, reported);
        QFETCH(QStringList, disk);
        // Both numbers are taken to mean that the no-replace rename is not supported, and both
        // must lead to the fallback.
        for (const int renameError : {EINVAL, ENOSYS}) {
            CFileFixture f;
            ListAbc(f);
            // The paths are ignored, so the faults also hit calls that the fallback makes on names
            // of its own.
            f.files.hook = [&](Call call, const QByteArray&, const QByteArray&) {
                switch (call) {
                case Call::Rename:
                    return renameError;
                case Call::Link:
                    return linkError;
                case Call::Create:
                    return createError;
                case Call::RenameReplacing:
                    return replacingError;
                default:
                    return 0;
                }
            };
            f.SetNewNames({newName, "b", "c"});
            if (reported)
                f.prompts.Answer(Answer::Abort);
            f.apply.Apply();
            QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                     reported ? QStringList{BoxText(reported, f.tree.Path("a"), newName)} : QStringList{});
            QCOMPARE(f.DiskNames(), disk);
            // Counting contents catches what names cannot: a lost file would be absent here, and a
            // reservation left behind would add an empty one.
            QCOMPARE(f.tree.Contents(), (QList<QByteArray>{"a", "b", "c"}));
            QCOMPARE(f.model.Entries()[0]->name, reported ? QStringLiteral("a") : newName);
        }
    }

    void anotherProgramsSaveDuringTheLinkFallbackIsKept_data() {
        QTest::addColumn<bool>("thirdFile");
        QTest::newRow("saved once") << false;
        QTest::newRow("and a third file") << true;
    }
    void anotherProgramsSaveDuringTheLinkFallbackIsKept() {
        // An editor saves by writing a new file and renaming it over the old name. When that
        // happens right after the link that gives the file its new name, removing the old name
        // would remove the editor's file.
        QFETCH(bool, thirdFile);
        CFileFixture f;
        ListAbc(f);
        const QByteArray oldPath = Native(f.tree.Path("a"));
        bool linked = false, saved = false;
        // The hook runs before the call it is told about. When it sees the link from the old path
        // it just sets a flag, and the save takes place at the next call, when the link exists and
        // the old name has not yet been dealt with.
        f.files.hook = [&](Call call, const QByteArray& path, const QByteArray& target) {
            if (call == Call::Rename)
                return EINVAL;
            if (call == Call::Link && path == oldPath) {
                linked = true;
            } else if (linked && !saved) {
                saved = true;
                f.tree.AddFile(QStringLiteral("saving"), "saved by an editor");
                // This rename goes straight to the system, past the hook. If it fails, EIO makes
                // the run end differently from what is expected, so a broken setup does not pass
                // unnoticed.
                if (std::rename(Native(f.tree.Path("saving")).constData(), oldPath.constData()) != 0)
                    return EIO;
            } else if (thirdFile && call == Call::Link && target == oldPath) {
                // The editor's file has been moved aside and is about to be linked back to its
                // name. Taking that name at this moment leaves it no way back.
                f.tree.AddFile(QStringLiteral("a"), "a third file");
            }
            return 0;
        };
        f.SetNewNames({"x", "b", "c"});
        f.prompts.Answer(Answer::Abort);
        f.apply.Apply();
        QVERIFY(saved);
        QMap<QString, QByteArray> expected{
            {"x", "a"}, {"b", "b"}, {"c", "c"}, {"a", thirdFile ? "a third file" : "saved by an editor"}};
        QString kept;
        if (thirdFile) {
            // With a occupied again, the editor's file must stay under the hidden private name it
            // was moved to. That name is not known beforehand, so it is found by its pattern and
            // added to the expected files.
            const QStringList hidden =
                QDir(f.tree.Path()).entryList(QStringList{".kestrand-*"}, QDir::Files | QDir::Hidden);
            QCOMPARE(hidden.size(), 1);
            kept = hidden[0];
            expected.insert(kept, "saved by an editor");
        }
        QCOMPARE(f.tree.Snapshot(), expected);
        // The two outcomes have different codes, and the third file's box names the hidden file in
        // place of the new name, so the user can find what was kept.
        const int error = thirdFile ? CSafeRename::kOtherFileKept : CSafeRename::kReplacedWhileRenaming;
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(error, f.tree.Path("a"), thirdFile ? kept : QStringLiteral("x"))});
        // The entry follows the file it was listed for.
        QCOMPARE(f.model.Entries()[0]->path, f.tree.Path("x"));
    }

    void reservationTakenOverByAnotherProgramIsLeftAlone() {
        CFileFixture f;
        ListAbc(f);
        const QByteArray newPath = Native(f.tree.Path("x"));
        bool reserved = false, replaced = false;
        // The no-replace rename and the link both fail, which leads to the reservation. At the
        // first status query for the reserved name, another program's file replaces the empty one,
        // just before the answer is given.
        f.files.hook = [&](Call call, const QByteArray& path, const QByteArray&) {
            if (call == Call::Rename)
                return EINVAL;
            if (call == Call::Link)
                return EPERM;
            if (call == Call::Create && path == newPath)
                reserved = true;
            else if (reserved && !replaced && call == Call::StatusAt && path == newPath) {
                replaced = true;
                f.tree.AddFile(QStringLiteral("saving"), "another program's file");
                if (std::rename(Native(f.tree.Path("saving")).constData(), newPath.constData()) != 0)
                    return EIO;
            }
            return 0;
        };
        f.SetNewNames({"x", "b", "c"});
        f.prompts.Answer(Answer::Ignore);
        f.apply.Apply();
        QVERIFY(replaced);
        // The query shows that x is no longer the file that was created as a reservation. It may
        // then be neither replaced by a nor removed while clearing up, and the user is told that x
        // already exists.
        QCOMPARE(
            f.tree.Snapshot(),
            (QMap<QString, QByteArray>{{"a", "a"}, {"b", "b"}, {"c", "c"}, {"x", "another program's file"}}));
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(EEXIST, f.tree.Path("a"), "x")});
    }

    void caseChangeOnAFileSystemThatIgnoresCase_data() {
        QTest::addColumn<bool>("keepCase");
        QTest::newRow("keeps case") << true;
        QTest::newRow("stores small letters") << false;
    }
    // Apply has to tell two cases apart that this file system answers alike with EEXIST: a new
    // name that is the same file in other letters, which is allowed, and one that belongs to a
    // different file, which is not.
    void caseChangeOnAFileSystemThatIgnoresCase() {
        QFETCH(bool, keepCase);
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("photo.jpg"));
        f.tree.AddFile(QStringLiteral("other.jpg"));
        // The listing and the renaming both go through this file system, so over.loader has to be
        // used in place of the fixture's own loader.
        CFoldingFileSystem files(f.tree.Path());
        files.keepCase = keepCase;
        CCommandsOver over(f, files);
        over.loader.SetCurrentFolder(f.tree.Path());
        over.loader.Refresh();
        // The case change goes through; the second line names the first file in other letters.
        f.SetNewNames({"Other.jpg", "OTHER.JPG"});
        // Where case is kept the first line succeeds and one box follows for the second. Where it
        // is not, the first line fails as well, so two answers are needed.
        f.prompts.Answer(keepCase ? Answer::Abort : Answer::Ignore);
        if (!keepCase)
            f.prompts.Answer(Answer::Ignore);
        over.apply.Apply();
        if (keepCase) {
            QCOMPARE(f.DiskNames(), (QStringList{"Other.jpg", "photo.jpg"}));
            QCOMPARE(ReadFile(f.tree.Path("Other.jpg")), QByteArray("other.jpg"));
            QCOMPARE(f.model.Entries()[0]->name, QStringLiteral("Other.jpg"));
            QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                     QStringList{BoxText(EEXIST, f.tree.Path("photo.jpg"), "OTHER.JPG")});
        } else {
            // The rename itself reports no error here, yet the stored name is still "other.jpg".
            // The entry has to show the name that is really there and not the one asked for.
            QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore).first(),
                     BoxText(CSafeRename::kCaseNotKept, f.tree.Path("other.jpg"), "Other.jpg"));
            QCOMPARE(f.DiskNames(), (QStringList{"other.jpg", "photo.jpg"}));
            QCOMPARE(f.model.Entries()[0]->name, QStringLiteral("other.jpg"));
        }
        QCOMPARE(f.tree.Contents(), (QList<QByteArray>{"other.jpg", "photo.jpg"}));
    }

    void caseChangesReadTheFolderOnce() {
        CFileFixture f;
        const int count = 50;
        for (int i = 0; i < count; ++i)
            f.tree.AddFile(QStringLiteral("photo%1.jpg").arg(i));
        CFoldingFileSystem files(f.tree.Path());
        int listings = 0;
        // Counts folder listings made by the code under test. The lookups in CFoldingFileSystem
        // bypass the hook, so they do not disturb the count.
        files.hook = [&](Call call, const QByteArray&, const QByteArray&) {
            listings += call == Call::List;
            return 0;
        };
        CCommandsOver over(f, files);
        over.loader.SetCurrentFolder(f.tree.Path());
        over.loader.Refresh();
        QStringList lines;
        for (const auto& entry : f.model.Entries())
            lines << entry->name.toUpper();
        f.SetNewNames(lines);
        // The refresh above has listed the folder already, so the count starts afresh for Apply.
        listings = 0;
        over.apply.Apply();
        QVERIFY(f.prompts.asked.empty());
        // One listing serves all 50 changes of case. One for each file would make the work grow
        // with the square of the number of files.
        QCOMPARE(listings, 1);
        lines.sort();
        QCOMPARE(f.DiskNames(), lines);
    }

    void entryRenamesOnlyTheFileItWasListedFor_data() {
        QTest::addColumn<bool>("madeUpInodes");
        QTest::newRow("inode numbers") << false;
        QTest::newRow("inode numbers made up") << true;
    }
    void entryRenamesOnlyTheFileItWasListedFor() {
        // a is listed twice: by the time its second entry comes, b has taken its name.
        QFETCH(bool, madeUpInodes);
        CFileFixture f;
        // Set before the drop, because what identifies a file is noted while it is being listed.
        f.files.scrambleInodes = madeUpInodes;
        f.tree.AddFile(QStringLiteral("a"));
        f.tree.AddFile(QStringLiteral("b"));
        f.tree.AddFile(QStringLiteral("c"));
        f.tree.AddFile(QStringLiteral("d"));
        RDragDropFiles drop({Native(f.tree.Path("a")), Native(f.tree.Path("b")), Native(f.tree.Path("a")),
                             Native(f.tree.Path("c")), Native(f.tree.Path("d"))});
        // The entries are a, b, a, c, d. In order, a becomes x, b moves to the free name a, the
        // third entry then finds b's file under its path, c has been replaced, and d is as it was
        // listed.
        f.loader.DropFiles(drop);
        // c is replaced by a new file under the same name, as an editor saves; d is left alone.
        f.tree.AddFile(QStringLiteral("saving"), "saved by an editor");
        QCOMPARE(std::rename(Native(f.tree.Path("saving")).constData(), Native(f.tree.Path("c")).constData()),
                 0);
        f.SetNewNames({"x", "a", "y", "z", "w"});
        // Retry and the first Ignore are for the third entry, whose box comes twice because
        // nothing has changed in between; the second Ignore is for c.
        f.prompts.Answer(Answer::Retry);
        f.prompts.Answer(Answer::Ignore);
        f.prompts.Answer(Answer::Ignore);
        f.apply.Apply();
        const QString box = BoxText(CSafeRename::kNotListedFile, f.tree.Path("a"), "y");
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 (QStringList{box, box, BoxText(CSafeRename::kNotListedFile, f.tree.Path("c"), "z")}));
        QVERIFY(box.contains(f.tree.Path("a") + " is no longer the file that was listed."));
        QCOMPARE(f.tree.Snapshot(), (QMap<QString, QByteArray>{
                                        {"x", "a"}, {"a", "b"}, {"c", "saved by an editor"}, {"w", "d"}}));
        // The two refused entries keep their old names. That is why a appears twice: once for the
        // renamed b, once for the entry that was refused.
        QCOMPARE(f.Names(), (QStringList{"x", "a", "a", "c", "w"}));
        // Renamed once more, the file keeps being known where inode numbers are made up.
        f.SetNewNames({"x2", "a", "a", "c", "w2"});
        // No answers are queued for this run. The unchanged lines ask for nothing, and the other
        // two files must be recognised under the names given to them a moment ago.
        f.apply.Apply();
        QCOMPARE(f.DiskNames(), (QStringList{"a", "c", "w2", "x2"}));
    }

    // The first column is the folder that is listed, the second the one replaced by a link: it
    // lies below the listed folder, is that folder itself, or is two levels down.
    void folderSwappedForALinkCannotRedirectApply_data() {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("swapped");
        QTest::newRow("subfolder") << "shared"
                                   << "shared/d";
        QTest::newRow("chosen folder") << "shared/d"
                                       << "shared/d";
        QTest::newRow("folder above") << "shared"
                                      << "shared/d/e";
    }
    void folderSwappedForALinkCannotRedirectApply() {
        QFETCH(QString, listed);
        QFETCH(QString, swapped);
        CFileFixture f;
        // The victim's files have the same names at the same places, so a rename that simply
        // followed the path through the link would find a file there and succeed.
        f.tree.AddFile(QStringLiteral("shared/d/important.conf"), "mine");
        f.tree.AddFile(QStringLiteral("shared/d/e/deeper.conf"), "mine too");
        f.tree.AddFile(QStringLiteral("victim/important.conf"), "victim's");
        f.tree.AddFile(QStringLiteral("victim/e/deeper.conf"), "victim's too");
        f.List(listed, 255);
        QCOMPARE(f.model.Entries().size(), size_t(2));
        // The folder goes and a link to the victim's takes its place.
        const QString target = swapped.endsWith(QLatin1String("/e")) ? "victim/e" : "victim";
        QVERIFY(QDir(f.tree.Path(swapped)).removeRecursively());
        // Every old path below the swapped folder resolves again after this, but to the victim's
        // files. The text of the path is unchanged, so the folder's identity has to be compared.
        QCOMPARE(symlink(Native(f.tree.Path(target)).constData(), Native(f.tree.Path(swapped)).constData()),
                 0);
        QStringList lines;
        for (const auto& entry : f.model.Entries())
            lines << entry->name + ".bak";
        f.SetNewNames(lines);
        f.prompts.Answer(Answer::Ignore);
        f.prompts.Answer(Answer::Ignore);
        f.apply.Apply();
        QCOMPARE(f.tree.Snapshot().value("victim/important.conf"), QByteArray("victim's"));
        QCOMPARE(f.tree.Snapshot().value("victim/e/deeper.conf"), QByteArray("victim's too"));
        // The contents alone would miss an additional name, so the file lists are compared too: no
        // ".bak" may have appeared.
        QCOMPARE(QDir(f.tree.Path("victim")).entryList(QDir::Files), QStringList{"important.conf"});
        QCOMPARE(QDir(f.tree.Path("victim/e")).entryList(QDir::Files), QStringList{"deeper.conf"});
        for (const QString& text : f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore))
            QVERIFY2(text.contains(QLatin1String("its folder is no longer the folder that was listed")),
                     qPrintable(text));
        // Where just shared/d/e is swapped, important.conf is still in its listed folder, so the
        // number of boxes depends on the row. This line makes sure that the loop above had at
        // least one text to check.
        QVERIFY(!f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore).isEmpty());
    }

    // A plain POSIX rename between two links to the same file does nothing and reports success.
    // The entry would then claim the name b while a was still on disk, so EEXIST is expected.
    // Equal inode numbers alone must not be taken for a change of case either.
    void secondHardLinkIsNotReplaced() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("a"));
        QCOMPARE(link(Native(f.tree.Path("a")).constData(), Native(f.tree.Path("b")).constData()), 0);
        f.List();
        f.SetNewNames({"b", "b"});
        f.prompts.Answer(Answer::Abort);
        f.apply.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(EEXIST, f.tree.Path("a"), "b")});
        QCOMPARE(f.DiskNames(), (QStringList{"a", "b"}));
    }

    void renamingALinkRenamesTheLink() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("target"), "content");
        // The target is given relative to the link's folder, so the link still works after being
        // renamed within that folder.
        QCOMPARE(symlink("target", Native(f.tree.Path("link")).constData()), 0);
        RDragDropFiles drop({Native(f.tree.Path("link"))});
        f.loader.DropFiles(drop);
        f.SetNewNames({"renamed"});
        f.apply.Apply();
        QCOMPARE(f.DiskNames(), (QStringList{"renamed", "target"}));
        // The link has the new name and still points at the target, whose name and content are
        // untouched: the rename does not follow the link.
        QCOMPARE(QFileInfo(f.tree.Path("renamed")).symLinkTarget(), f.tree.Path("target"));
        QCOMPARE(ReadFile(f.tree.Path("target")), QByteArray("content"));
    }

    void namesThatAreNotUtf8KeepTheirBytes() {
        CFileFixture f;
        const QByteArray root = Native(f.tree.Path()) + '/';
        // Each file holds its own original name as content, so after the renames the content tells
        // which file it was.
        for (const char* name : {"caf\xe9", "caf\xe8", "keep\xff", "latin1-\xe9t\xe9.txt", "plain"})
            f.tree.AddNativeFile(name, name);
        f.List();
        // The bytes e8 and e9 are not valid UTF-8 at these places. Each is shown by an escape of
        // its own, so the two names remain different in the list.
        QCOMPARE(f.Names(),
                 (QStringList{ByteEscaped("caf\xe8"), ByteEscaped("caf\xe9"), ByteEscaped("keep\xff"),
                              ByteEscaped("latin1-\xe9t\xe9.txt"), "plain"}));
        // Two names that differ only in bytes that are not UTF-8 stay apart, a name left as it is
        // stays untouched, and a character deleted between two escapes leaves their bytes.
        f.SetNewNames({"X_" + f.Names()[0], "X_" + f.Names()[1], f.Names()[2],
                       ByteEscaped("latin1-\xe9\xe9.txt"), "renamed"});
        f.apply.Apply();
        QVERIFY(f.prompts.asked.empty());
        // Checked by raw bytes: "latin1-\xe9t\xe9.txt" without its t must give the two bytes e9
        // side by side, not a replacement character or the UTF-8 form.
        for (const auto& [name, content] : std::initializer_list<std::pair<QByteArray, QByteArray>>{
                 {"X_caf\xe8", "caf\xe8"},
                 {"X_caf\xe9", "caf\xe9"},
                 {"keep\xff", "keep\xff"},
                 {"latin1-\xe9\xe9.txt", "latin1-\xe9t\xe9.txt"},
                 {"renamed", "plain"}})
            QCOMPARE(ReadNative(root + name), content);
        // Five files and four renames, as the line for "keep\xff" is unchanged.
        QCOMPARE(f.files.renames.size(), size_t(4));
        // The list names the files as they are now, so a second Apply has nothing to do.
        QCOMPARE(f.model.Entries()[0]->nativePath, root + "X_caf\xe8");
        // The escaped names in the pane have to compare equal to the entries' names, or this run
        // would rename files again.
        f.apply.Apply();
        QCOMPARE(f.files.renames.size(), size_t(4));
        // A name typed in full renames the file to exactly that.
        f.SetNewNames({QStringLiteral("caf\u00e9"), f.Names()[1], f.Names()[2], f.Names()[3], "renamed"});
        f.apply.Apply();
        // A typed é is written as UTF-8, the bytes c3 a9, and is not turned into the single byte
        // e9. The content shows that this is the file once called "caf\xe8".
        QCOMPARE(ReadFile(f.tree.Path(QStringLiteral("caf\u00e9"))), QByteArray("caf\xe8"));
    }

    // Undecodable bytes appear in names as escapes that can be turned back into bytes. These two
    // surrogates are no such escapes and form no pair, so there is nothing to write for them.
    void surrogatesWithoutBytesAreRefused_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("high surrogate alone") << QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b");
        QTest::newRow("low surrogate that is no byte escape") << QStringLiteral("a") + QChar(0xDE00);
    }
    void surrogatesWithoutBytesAreRefused() {
        QFETCH(QString, line);
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("a"));
        f.tree.AddFile(QStringLiteral("b"));
        f.List();
        // The bad name is in the second line and the first is valid, so the count of 0 below also
        // shows that the check comes before any rename.
        f.SetNewNames({"renamed", line});
        f.apply.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::Warning),
                 QStringList{"Invalid filename in line 2. Rename not possible."});
        QCOMPARE(f.files.renameCalls, 0);
    }

    void newPathTooLongStopsApply() {
        QString relative;
        // Each step adds 101 characters, so the loop ends at 3939. With the name of 250 that is
        // 4189, above the 4096 bytes Linux allows for a path, while the old path ending in "a" can
        // still be listed.
        while (relative.size() < 3900)
            relative += QString(100, u'x') + '/';
        CFileFixture f;
        f.tree.AddFile(relative + "a");
        f.List(relative.chopped(1), 0);
        f.SetNewNames({QString(250, u'n')});
        f.apply.Apply();
        // The path shows its start and the name at its end, its middle cut out.
        const QString path = f.tree.Path(relative.chopped(1)) + "/a";
        // The shown path has 126 characters, an ellipsis and 127 more, 254 in all. It names the
        // old file, and it comes as a warning that stops the run, not as a box with a choice.
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::Warning),
                 QStringList{"Error on creating new file path " + path.left(126) + QChar(0x2026) +
                             path.right(127)});
        QCOMPARE(f.files.renameCalls, 0);
    }

    void cancelActsAsAbortBeforeTheNextFile() {
        CFileFixture f;
        // The numbers are padded to two digits, so the sorted list has f00 to f19 in the order of
        // i, which the loops below rely on.
        for (int i = 0; i < 20; ++i)
            f.tree.AddFile(QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0')));
        f.List();
        QStringList lines;
        for (const auto& entry : f.model.Entries())
            lines << "new-" + entry->name;
        f.SetNewNames(lines);
        // Zero timing lets the progress calls come even in a run as short as this.
        f.loader.SetProgressTiming(0, 0);
        f.apply.SetProgressTiming(0, 0);
        f.host.cancelAt = 5;
        const QString oldText = f.oldPane.Text();
        f.apply.Apply();
        // The host answers with cancel once the count is 5. Five files have been renamed by then,
        // and the sixth is not begun.
        QCOMPARE(f.files.renameCalls, 5);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(f.model.Entries()[i]->name.startsWith(QLatin1String("new-")), i < 5);
        // The old names show what the files are called now; the new names stay as typed.
        QStringList now = oldText.split(QStringLiteral("\r\n"));
        for (int i = 0; i < 5; ++i)
            now[i] = lines[i];
        QCOMPARE(f.oldPane.Text(), now.join(QStringLiteral("\r\n")));
        QCOMPARE(f.leftPane.Text(), lines.join(QStringLiteral("\r\n")));
        QCOMPARE(f.host.progressLabel, CStringTable::Load(StringId::RenamingFiles));
        QCOMPARE(f.host.progressTotal, 20);
        // The display has to be closed once, on the way out through cancel as well.
        QCOMPARE(f.host.progressEnded, 1);
    }

    void commandsArrivingDuringLongWorkAreIgnored() {
        CFileFixture f;
        for (int i = 0; i < 20; ++i)
            f.tree.AddFile(QStringLiteral("f%1").arg(i));
        // Set before the listing, so that the callback also runs while files are being listed and
        // not just while they are renamed.
        f.loader.SetProgressTiming(0, 0);
        f.apply.SetProgressTiming(0, 0);
        int attempts = 0;
        // Stands for a user pressing hot keys while progress is shown. Each command must see that
        // the lock is held and return without effect: Clear would otherwise empty the entries that
        // the running loop is using, and Apply would start inside itself.
        f.host.duringProgress = [&] {
            QVERIFY(f.lock.IsBusy());
            ++attempts;
            f.loader.Clear();
            f.loader.Refresh();
            f.apply.Apply();
            RDragDropFiles drop({Native(f.tree.Path("f1"))});
            f.loader.DropFiles(drop);
        };
        f.List();
        QCOMPARE(f.model.Entries().size(), size_t(20));
        QStringList lines;
        for (const auto& entry : f.model.Entries())
            lines << "new-" + entry->name;
        f.SetNewNames(lines);
        f.apply.Apply();
        // More attempts than files shows that the callback really ran; without this the test could
        // pass with the commands never tried.
        QVERIFY(attempts > 20);
        // The lock must be free again at the end, or later commands would be ignored for good.
        QVERIFY(!f.lock.IsBusy());
        QCOMPARE(f.model.Entries().size(), size_t(20));
        QCOMPARE(f.oldPane.Text(), lines.join(QStringLiteral("\r\n")));
    }

    void tenThousandFilesWithEveryTenthFailing() {
        CFileFixture f;
        const int count = 10000;
        // File i goes to folder d(i % 7), so the numbers within a folder are 7 apart. That is why
        // 7 is added below: f00008 in d1 asks for f00015, which lies in d1 too.
        for (int i = 0; i < count; ++i)
            f.tree.AddFile(QStringLiteral("d%1/f%2").arg(i % 7).arg(i, 5, 10, QLatin1Char('0')));
        const QList<QByteArray> before = f.tree.Contents();
        f.List();
        QCOMPARE(f.model.Entries().size(), size_t(count));
        QStringList lines;
        QSet<QByteArray> failing;
        for (int i = 0; i < count; ++i) {
            const auto& entry = f.model.Entries()[i];
            // Every name changes; some take the old name of another file, which must be refused
            // while that file still holds it.
            lines << (i % 3 == 0 ? "g" + entry->name.mid(1)
                                 : QStringLiteral("f%1").arg(entry->name.mid(1).toInt() + 7, 5, 10,
                                                             QLatin1Char('0')));
            // The paths are noted before Apply, under the names the files have then, and every
            // tenth place in the list gets one, 1000 in all.
            if (i % 10 == 0)
                failing.insert(entry->nativePath);
        }
        f.SetNewNames(lines);
        f.files.hook = [&](Call call, const QByteArray& path, const QByteArray&) {
            return call == Call::Rename && failing.contains(path) ? EACCES : 0;
        };
        // An entry asks at most once when the answer is Ignore, so one answer for each is enough
        // however many names turn out to be taken.
        for (int i = 0; i < count; ++i)
            f.prompts.Answer(Answer::Ignore);
        f.apply.Apply();
        // The count is a lower bound: the 1000 forced failures are certain, and refusals because a
        // name is still held by another file come on top.
        QVERIFY(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore).size() >= count / 10);
        // The same contents as before mean that no file was lost or replaced, whatever the mixture
        // of successes and failures.
        QCOMPARE(f.tree.Contents(), before);
        QSet<QString> listed;
        for (const auto& entry : f.model.Entries()) {
            QCOMPARE(entry->path, entry->directory + '/' + entry->name);
            QCOMPARE(entry->nativePath, Native(entry->path));
            QVERIFY2(QFileInfo::exists(entry->path), qPrintable(entry->path));
            // Cut to the part below the temporary folder, the form in which the snapshot names its
            // files.
            listed.insert(entry->path.mid(f.tree.Path().size() + 1));
        }
        const QStringList onDisk = f.tree.Snapshot().keys();
        // Compared as sets in both directions: no entry names a missing file, and no file on disk
        // is without an entry.
        QCOMPARE(listed, QSet<QString>(onDisk.begin(), onDisk.end()));
        QCOMPARE(f.oldPane.LineCount(), count);
    }
};

// Starts the tests with a core application and without a window system, which the memory panes and
// scripted prompts do not need.
QTEST_GUILESS_MAIN(TestApply)
#include "test_apply.moc"
