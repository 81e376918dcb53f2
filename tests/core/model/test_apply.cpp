#include "FileFixture.h"

#include "core/model/CSafeRename.h"
#include "core/model/RDragDropFiles.h"
#include "core/model/RenameErrorText.h"
#include "core/platform/CStringTable.h"

#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <cstdio>
#include <unistd.h>

namespace {

using Answer = CUserPrompts::Answer;
using Call = CFaultyFileSystem::Call;

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString BoxText(int error, const QString& path, const QString& newName) {
    return "Error on renaming file\n\n" + RenameErrorText(error, path, newName) +
           "\n\nDo you wish to abort, retry or ignore this operation?";
}

// A file system that ignores ASCII letter case in names but keeps the case it is given, like
// vfat; or, with keepCase off, one that stores every name in small letters.
class CFoldingFileSystem : public CFencedFileSystem {
public:
    using CFencedFileSystem::CFencedFileSystem;
    bool keepCase = true;

    int GetStatus(const QByteArray& path, Status& status) override {
        return CFencedFileSystem::GetStatus(Resolve(path), status);
    }
    int RenameNoReplace(const QByteArray& from, const QByteArray& to) override {
        if (Resolve(to) != to)
            return EEXIST;
        return CFencedFileSystem::RenameNoReplace(Resolve(from), Stored(to));
    }

private:
    // The path of the name that matches, letter case aside.
    QByteArray Resolve(const QByteArray& path) {
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray name = path.mid(slash + 1);
        QByteArray found;
        CFencedFileSystem::ListDirectory(path.left(slash), [&](const char* entry, EntryType) {
            if (found.isEmpty() && qstricmp(entry, name.constData()) == 0)
                found = entry;
        });
        return found.isEmpty() ? path : path.left(slash + 1) + found;
    }
    QByteArray Stored(const QByteArray& path) const {
        const qsizetype slash = path.lastIndexOf('/');
        return keepCase ? path : path.left(slash + 1) + path.mid(slash + 1).toLower();
    }
};

// Reports one path outside the temporary folder as an existing file.
class CRootFileSystem : public CFencedFileSystem {
public:
    using CFencedFileSystem::CFencedFileSystem;
    int GetStatus(const QByteArray& path, Status& status) override {
        if (path == "/x") {
            status.type = EntryType::File;
            return 0;
        }
        return CFencedFileSystem::GetStatus(path, status);
    }
};

} // namespace

class TestApply : public QObject {
    Q_OBJECT

    // Files a, b, c (content = name), listed.
    static void ListAbc(CFileFixture& f) {
        for (const char* name : {"a", "b", "c"})
            f.tree.AddFile(QString::fromLatin1(name));
        f.List();
        QCOMPARE(f.model.renameList.size(), size_t(3));
        // The file system's order is not alphabetical; put the panes in the list's order.
        std::sort(f.model.renameList.begin(), f.model.renameList.end(),
                  [](const auto& x, const auto& y) { return x->name < y->name; });
        f.model.RefreshPanes(false);
    }

private slots:
    void linesAreCheckedBeforeAnyRename_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QStringList>("disk");
        const QString invalid1 = QStringLiteral("Invalid filename in line 1. Rename not possible.");
        const QStringList untouched{"a", "b", "c"};
        QTest::newRow("blanks around") << "  x.txt \r\nb\r\nc"
                                       << "" << QStringList{"b", "c", "x.txt"};
        QTest::newRow("tab kept") << "x\t\r\nb\r\nc"
                                  << "" << QStringList{"b", "c", "x\t"};
        QTest::newRow("extra line ignored") << "x\r\ny\r\nz\r\n"
                                            << "" << QStringList{"x", "y", "z"};
        QTest::newRow("unchanged lines") << "a\r\nb\r\nc"
                                         << "" << untouched;
        QTest::newRow("too few lines") << "x\r\ny" << CStringTable::Load(222) << untouched;
        QTest::newRow("empty line 3") << "x\r\ny\r\n"
                                      << "Invalid filename in line 3. Rename not possible." << untouched;
        QTest::newRow("blanks only") << "   \r\ny\r\nz" << invalid1 << untouched;
        QTest::newRow("dot") << ".\r\ny\r\nz" << invalid1 << untouched;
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
        f.commands.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::Warning),
                 warning.isEmpty() ? QStringList{} : QStringList{warning});
        QCOMPARE(f.DiskNames(), disk);
        if (!warning.isEmpty())
            QCOMPARE(f.files.renameCalls, 0);
    }

    void unchangedLinesLeaveTheirFilesAlone() {
        // Linux names may have blanks around them or hold the characters Apply refuses; a line
        // left as the file's name must neither rename that file nor stop the others.
        CFileFixture f;
        for (const char* name : {" lead", "trail ", "what?", "x"})
            f.tree.AddFile(QString::fromLatin1(name));
        f.List();
        QStringList lines = f.Names();
        lines[lines.indexOf(QStringLiteral("x"))] = QStringLiteral("y");
        f.SetNewNames(lines);
        f.commands.Apply();
        QCOMPARE(f.prompts.asked.size(), size_t(0));
        QCOMPARE(f.DiskNames(), (QStringList{" lead", "trail ", "what?", "y"}));
        QCOMPARE(f.files.renameCalls, 1);
    }

    void successRebuildsThePanes() {
        CFileFixture f;
        ListAbc(f);
        f.model.SetRightJustified(true);
        f.SetNewNames({"A", "b", "Z"});
        const int maskRefreshes = f.host.maskRefreshes;
        f.commands.Apply();
        QCOMPARE(f.files.renameCalls, 2);
        QCOMPARE(f.DiskNames(), (QStringList{"A", "Z", "b"}));
        QCOMPARE(Read(f.tree.Path("Z")), QByteArray("c"));
        for (CMemoryPane* pane : {&f.oldPane, &f.leftPane, &f.rightPane})
            QCOMPARE(pane->Text(), QStringLiteral("A\r\nb\r\nZ"));
        QCOMPARE(f.host.maskRefreshes, maskRefreshes + 1);
        QCOMPARE(f.model.renameList[2]->path, f.tree.Path("Z"));
        QCOMPARE(f.model.renameList[2]->nativePath, Native(f.tree.Path("Z")));
        // A change of letter case alone is a rename too.
        QCOMPARE(f.model.renameList[0]->name, QStringLiteral("A"));
    }

    void droppedFilesAreRenamedInTheirOwnFolders() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("one/a"));
        f.tree.AddFile(QStringLiteral("two/b"));
        RDragDropFiles drop({Native(f.tree.Path("one/a")), Native(f.tree.Path("two/b"))});
        f.commands.DropFiles(drop);
        f.SetNewNames({"x", "y"});
        f.commands.Apply();
        QCOMPARE(f.DiskNames("one"), QStringList{"x"});
        QCOMPARE(f.DiskNames("two"), QStringList{"y"});
    }

    void fileInTheRootFolderStaysThere() {
        // Nothing outside the temporary folder is touched: the fence refuses the rename.
        CFileFixture f;
        CRootFileSystem files(f.tree.Path());
        CPlatform platform{f.prompts, files, f.desktop};
        CFileCommands commands(f.model, f.host, platform, f.settings);
        RDragDropFiles drop({QByteArray("/x")});
        commands.DropFiles(drop);
        QCOMPARE(f.model.renameList.size(), size_t(1));
        QCOMPARE(f.model.renameList[0]->directory, QStringLiteral("/"));
        QCOMPARE(f.model.renameList[0]->nativeDirectory, QByteArray("/"));
        f.SetNewNames({"y"});
        f.prompts.Answer(Answer::Abort);
        commands.Apply();
        QCOMPARE(files.renames.size(), size_t(1));
        QCOMPARE(files.renames[0], std::make_pair(QByteArray("/x"), QByteArray("/y")));
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(EPERM, QStringLiteral("/x"), QStringLiteral("y"))});
    }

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
        f.prompts.Answer(Answer::Retry);
        f.prompts.Answer(Answer::Ignore);
        f.commands.Apply();
        const QString box = BoxText(CSafeRename::kBadName, f.tree.Path("dir/a"), line);
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore), (QStringList{box, box}));
        QVERIFY(box.contains(f.tree.Path("dir/a")));
        QCOMPARE(f.files.renameCalls, 0);
        QCOMPARE(f.DiskNames("dir"), (QStringList{"a", "sub"}));
        QCOMPARE(f.DiskNames("dir/sub"), QStringList{});
        QCOMPARE(f.DiskNames(), QStringList{"dir"});
        QCOMPARE(f.model.renameList[0]->name, QStringLiteral("a"));
    }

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
        f.files.hook = [&](Call call, const QByteArray& path, const QByteArray&) {
            if (call != Call::Rename || !path.endsWith("/b") || failed)
                return 0;
            failed = true;
            return error;
        };
        f.SetNewNames({"A", "B", "C"});
        f.prompts.Answer(Answer(answer));
        f.commands.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(error, f.tree.Path("b"), QStringLiteral("B"))});
        QVERIFY(f.prompts.asked[0].text.contains(f.tree.Path("b")));
        QStringList expected;
        switch (Answer(answer)) {
        case Answer::Abort:
            expected = QStringList{"A", "b", "c"};
            // Stopped: the panes are as the user left them.
            QCOMPARE(f.oldPane.Text(), QStringLiteral("a\r\nb\r\nc"));
            QCOMPARE(f.leftPane.Text(), QStringLiteral("A\r\nB\r\nC"));
            break;
        case Answer::Retry:
            expected = QStringList{"A", "B", "C"};
            QCOMPARE(f.oldPane.Text(), QStringLiteral("A\r\nB\r\nC"));
            break;
        default:
            expected = QStringList{"A", "C", "b"};
            // The ignored entry keeps the name the file still has.
            QCOMPARE(f.oldPane.Text(), QStringLiteral("A\r\nb\r\nC"));
            QCOMPARE(f.leftPane.Text(), QStringLiteral("A\r\nb\r\nC"));
            break;
        }
        QCOMPARE(f.DiskNames(), expected);
        QStringList contents;
        for (const auto& entry : f.model.renameList) {
            QCOMPARE(entry->path, f.tree.Path(entry->name));
            contents << QString::fromUtf8(Read(entry->path));
        }
        QCOMPARE(contents, (QStringList{"a", "b", "c"}));
    }

    void abortAtTheThirdOfFive() {
        CFileFixture f;
        for (const char* name : {"1", "2", "3", "4", "5"})
            f.tree.AddFile(QString::fromLatin1(name));
        f.List();
        std::sort(f.model.renameList.begin(), f.model.renameList.end(),
                  [](const auto& x, const auto& y) { return x->name < y->name; });
        f.model.RefreshPanes(false);
        bool fail = true;
        f.files.hook = [&](Call call, const QByteArray& path, const QByteArray&) {
            return fail && call == Call::Rename && path.endsWith("/3") ? EACCES : 0;
        };
        f.SetNewNames({"n1", "n2", "n3", "n4", "n5"});
        f.prompts.Answer(Answer::Abort);
        f.commands.Apply();
        QCOMPARE(f.DiskNames(), (QStringList{"3", "4", "5", "n1", "n2"}));
        QCOMPARE(f.oldPane.Text(), QStringLiteral("1\r\n2\r\n3\r\n4\r\n5"));
        QCOMPARE(f.leftPane.Text(), QStringLiteral("n1\r\nn2\r\nn3\r\nn4\r\nn5"));
        fail = false;
        f.files.renameCalls = 0;
        f.commands.Apply();
        QCOMPARE(f.files.renameCalls, 3);
        QCOMPARE(f.DiskNames(), (QStringList{"n1", "n2", "n3", "n4", "n5"}));
        QCOMPARE(f.oldPane.Text(), f.leftPane.Text());
    }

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
        QTest::newRow("other") << E2BIG << "/a/b.txt could not be renamed: " + qt_error_string(E2BIG);
    }
    void descriptionsNameTheFile() {
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(RenameErrorText(error, QStringLiteral("/a/b.txt"), QStringLiteral("c.txt")), text);
    }

    void longDescriptionsAreShortenedInTheMiddle() {
        const QString path = "/start%1%2" + QString(4000, u'p') + "/end.txt";
        const QString name = QString(255, u'n');
        for (int error : {EACCES, EEXIST, ENAMETOOLONG, E2BIG}) {
            const QString text = RenameErrorText(error, path, name);
            QVERIFY2(text.size() <= kErrorTextLimit, qPrintable(text));
            QVERIFY(text.contains(QLatin1String("/start%1%2")));
            QVERIFY(text.contains(QLatin1String("/end.txt")));
            QVERIFY(text.endsWith(error == E2BIG ? qt_error_string(E2BIG) : QStringLiteral(".")));
        }
    }

    void duplicateNewNames() {
        CFileFixture f;
        ListAbc(f);
        f.SetNewNames({"x", "x", "c"});
        f.prompts.Answer(Answer::Ignore);
        f.commands.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(EEXIST, f.tree.Path("b"), QStringLiteral("x"))});
        QCOMPARE(f.DiskNames(), (QStringList{"b", "c", "x"}));
        QCOMPARE(Read(f.tree.Path("x")), QByteArray("a"));
        QCOMPARE(Read(f.tree.Path("b")), QByteArray("b"));
    }

    void swapFailsAtTheFirstRename() {
        CFileFixture f;
        ListAbc(f);
        f.SetNewNames({"b", "a", "c"});
        f.prompts.Answer(Answer::Ignore);
        f.prompts.Answer(Answer::Ignore);
        f.commands.Apply();
        QCOMPARE(
            f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
            (QStringList{BoxText(EEXIST, f.tree.Path("a"), "b"), BoxText(EEXIST, f.tree.Path("b"), "a")}));
        QCOMPARE(f.tree.Snapshot(), (QMap<QString, QByteArray>{{"a", "a"}, {"b", "b"}, {"c", "c"}}));
    }

    void targetCreatedAfterTheCheckSurvives() {
        CFileFixture f;
        ListAbc(f);
        f.files.hook = [&](Call call, const QByteArray&, const QByteArray& target) {
            if (call == Call::Rename && target.endsWith("/x") && !QFile::exists(f.tree.Path("x")))
                f.tree.AddFile(QStringLiteral("x"), "another program's file");
            return 0;
        };
        f.SetNewNames({"x", "b", "c"});
        f.prompts.Answer(Answer::Ignore);
        f.commands.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore).size(), 1);
        QCOMPARE(Read(f.tree.Path("x")), QByteArray("another program's file"));
        QCOMPARE(Read(f.tree.Path("a")), QByteArray("a"));
        QCOMPARE(f.model.renameList[0]->name, QStringLiteral("a"));
    }

    void fileThatVanishedAfterTheScan() {
        CFileFixture f;
        ListAbc(f);
        QVERIFY(QFile::remove(f.tree.Path("b")));
        f.SetNewNames({"A", "B", "C"});
        f.prompts.Answer(Answer::Ignore);
        f.commands.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(ENOENT, f.tree.Path("b"), "B")});
        QCOMPARE(f.DiskNames(), (QStringList{"A", "C"}));
        QCOMPARE(f.oldPane.Text(), QStringLiteral("A\r\nb\r\nC"));
    }

    void fileListedTwiceFailsTheSecondTime() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("a"));
        RDragDropFiles drop({Native(f.tree.Path("a")), Native(f.tree.Path("a"))});
        f.commands.DropFiles(drop);
        f.SetNewNames({"x", "y"});
        f.prompts.Answer(Answer::Abort);
        f.commands.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(ENOENT, f.tree.Path("a"), "y")});
        QCOMPARE(f.DiskNames(), QStringList{"x"});
    }

    void withoutNoReplaceALinkIsUsed_data() {
        QTest::addColumn<int>("renameError");
        QTest::addColumn<int>("linkError");
        QTest::addColumn<int>("unlinkError");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<int>("reported");
        QTest::addColumn<QStringList>("disk");
        QTest::newRow("EINVAL") << EINVAL << 0 << 0 << "x" << 0 << QStringList{"b", "c", "x"};
        QTest::newRow("ENOSYS") << ENOSYS << 0 << 0 << "x" << 0 << QStringList{"b", "c", "x"};
        QTest::newRow("existing target") << EINVAL << 0 << 0 << "b" << EEXIST << QStringList{"a", "b", "c"};
        QTest::newRow("no links either")
            << EINVAL << EPERM << 0 << "x" << int(CSafeRename::kNoSafeRename) << QStringList{"a", "b", "c"};
        QTest::newRow("old name stays") << EINVAL << 0 << EROFS << "x" << EROFS << QStringList{"a", "b", "c"};
        QTest::newRow("other errors pass") << EACCES << 0 << 0 << "x" << EACCES << QStringList{"a", "b", "c"};
    }
    void withoutNoReplaceALinkIsUsed() {
        QFETCH(int, renameError);
        QFETCH(int, linkError);
        QFETCH(int, unlinkError);
        QFETCH(QString, newName);
        QFETCH(int, reported);
        QFETCH(QStringList, disk);
        CFileFixture f;
        ListAbc(f);
        f.files.hook = [&](Call call, const QByteArray& path, const QByteArray&) {
            if (call == Call::Rename)
                return renameError;
            if (call == Call::Link)
                return linkError;
            if (call == Call::Unlink && path.endsWith("/a"))
                return unlinkError;
            return 0;
        };
        f.SetNewNames({newName, "b", "c"});
        if (reported)
            f.prompts.Answer(Answer::Abort);
        f.commands.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 reported ? QStringList{BoxText(reported, f.tree.Path("a"), newName)} : QStringList{});
        QCOMPARE(f.DiskNames(), disk);
        QCOMPARE(f.tree.Contents(), (QList<QByteArray>{"a", "b", "c"}));
    }

    void caseChangeOnAFileSystemThatIgnoresCase_data() {
        QTest::addColumn<bool>("keepCase");
        QTest::newRow("keeps case") << true;
        QTest::newRow("stores small letters") << false;
    }
    void caseChangeOnAFileSystemThatIgnoresCase() {
        QFETCH(bool, keepCase);
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("photo.jpg"));
        f.tree.AddFile(QStringLiteral("other.jpg"));
        CFoldingFileSystem files(f.tree.Path());
        files.keepCase = keepCase;
        CPlatform platform{f.prompts, files, f.desktop};
        CFileCommands commands(f.model, f.host, platform, f.settings);
        commands.currentFolder = f.tree.Path();
        commands.Refresh();
        std::sort(f.model.renameList.begin(), f.model.renameList.end(),
                  [](const auto& x, const auto& y) { return x->name < y->name; });
        f.model.RefreshPanes(false);
        // The case change goes through; the second line names the first file in other letters.
        f.SetNewNames({"Other.jpg", "OTHER.JPG"});
        f.prompts.Answer(keepCase ? Answer::Abort : Answer::Ignore);
        if (!keepCase)
            f.prompts.Answer(Answer::Ignore);
        commands.Apply();
        if (keepCase) {
            QCOMPARE(f.DiskNames(), (QStringList{"Other.jpg", "photo.jpg"}));
            QCOMPARE(Read(f.tree.Path("Other.jpg")), QByteArray("other.jpg"));
            QCOMPARE(f.model.renameList[0]->name, QStringLiteral("Other.jpg"));
            QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                     QStringList{BoxText(EEXIST, f.tree.Path("photo.jpg"), "OTHER.JPG")});
        } else {
            QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore).first(),
                     BoxText(CSafeRename::kCaseNotKept, f.tree.Path("other.jpg"), "Other.jpg"));
            QCOMPARE(f.DiskNames(), (QStringList{"other.jpg", "photo.jpg"}));
            QCOMPARE(f.model.renameList[0]->name, QStringLiteral("other.jpg"));
        }
        QCOMPARE(f.tree.Contents(), (QList<QByteArray>{"other.jpg", "photo.jpg"}));
    }

    void secondHardLinkIsNotReplaced() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("a"));
        QCOMPARE(link(Native(f.tree.Path("a")).constData(), Native(f.tree.Path("b")).constData()), 0);
        f.List();
        std::sort(f.model.renameList.begin(), f.model.renameList.end(),
                  [](const auto& x, const auto& y) { return x->name < y->name; });
        f.model.RefreshPanes(false);
        f.SetNewNames({"b", "b"});
        f.prompts.Answer(Answer::Abort);
        f.commands.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore),
                 QStringList{BoxText(EEXIST, f.tree.Path("a"), "b")});
        QCOMPARE(f.DiskNames(), (QStringList{"a", "b"}));
    }

    void renamingALinkRenamesTheLink() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("target"), "content");
        QCOMPARE(symlink("target", Native(f.tree.Path("link")).constData()), 0);
        RDragDropFiles drop({Native(f.tree.Path("link"))});
        f.commands.DropFiles(drop);
        f.SetNewNames({"renamed"});
        f.commands.Apply();
        QCOMPARE(f.DiskNames(), (QStringList{"renamed", "target"}));
        QCOMPARE(QFileInfo(f.tree.Path("renamed")).symLinkTarget(), f.tree.Path("target"));
        QCOMPARE(Read(f.tree.Path("target")), QByteArray("content"));
    }

    void namesThatAreNotUtf8() {
        CFileFixture f;
        const QByteArray odd = f.tree.AddNativeFile("caf\xe9", "odd");
        QVERIFY(access(odd.constData(), F_OK) == 0);
        f.tree.AddFile(QStringLiteral("plain"));
        f.List();
        std::sort(f.model.renameList.begin(), f.model.renameList.end(),
                  [](const auto& x, const auto& y) { return x->name < y->name; });
        f.model.RefreshPanes(false);
        QCOMPARE(f.leftPane.Text(), QStringLiteral("caf\uFFFD\r\nplain"));
        // Left unchanged, the file stays exactly as it is.
        f.SetNewNames({QStringLiteral("caf\uFFFD"), "renamed"});
        f.commands.Apply();
        QVERIFY(access(odd.constData(), F_OK) == 0);
        QVERIFY(QFile::exists(f.tree.Path("renamed")));
        // A new name renames it.
        f.SetNewNames({QStringLiteral("caf\u00e9"), "renamed"});
        f.commands.Apply();
        QVERIFY(access(odd.constData(), F_OK) != 0);
        QCOMPARE(Read(f.tree.Path(QStringLiteral("caf\u00e9"))), QByteArray("odd"));
    }

    void newPathTooLongStopsApply() {
        QString relative;
        while (relative.size() < 3900)
            relative += QString(100, u'x') + '/';
        CFileFixture f;
        f.tree.AddFile(relative + "a");
        f.List(relative.chopped(1), 0);
        f.SetNewNames({QString(250, u'n')});
        f.commands.Apply();
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::Warning),
                 QStringList{"Error on creating new file path " + f.tree.Path(relative.chopped(1)) + "a"});
        QCOMPARE(f.files.renameCalls, 0);
    }

    void cancelActsAsAbortBeforeTheNextFile() {
        CFileFixture f;
        for (int i = 0; i < 20; ++i)
            f.tree.AddFile(QStringLiteral("f%1").arg(i, 2, 10, QLatin1Char('0')));
        f.List();
        QStringList lines;
        for (const auto& entry : f.model.renameList)
            lines << "new-" + entry->name;
        f.SetNewNames(lines);
        f.commands.progressDelayMs = 0;
        f.commands.progressIntervalMs = 0;
        f.host.cancelAt = 5;
        const QString oldText = f.oldPane.Text();
        f.commands.Apply();
        QCOMPARE(f.files.renameCalls, 5);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(f.model.renameList[i]->name.startsWith(QLatin1String("new-")), i < 5);
        QCOMPARE(f.oldPane.Text(), oldText);
        QCOMPARE(f.host.progressLabel, CStringTable::Load(1302));
        QCOMPARE(f.host.progressTotal, 20);
        QCOMPARE(f.host.progressEnded, 1);
    }

    void commandsArrivingDuringLongWorkAreIgnored() {
        CFileFixture f;
        for (int i = 0; i < 20; ++i)
            f.tree.AddFile(QStringLiteral("f%1").arg(i));
        f.commands.progressDelayMs = 0;
        f.commands.progressIntervalMs = 0;
        int attempts = 0;
        f.host.duringProgress = [&] {
            QVERIFY(f.commands.IsBusy());
            ++attempts;
            f.commands.Clear();
            f.commands.Refresh();
            f.commands.Apply();
            RDragDropFiles drop({Native(f.tree.Path("f1"))});
            f.commands.DropFiles(drop);
        };
        f.List();
        QCOMPARE(f.model.renameList.size(), size_t(20));
        QStringList lines;
        for (const auto& entry : f.model.renameList)
            lines << "new-" + entry->name;
        f.SetNewNames(lines);
        f.commands.Apply();
        QVERIFY(attempts > 20);
        QVERIFY(!f.commands.IsBusy());
        QCOMPARE(f.model.renameList.size(), size_t(20));
        QCOMPARE(f.oldPane.Text(), lines.join(QStringLiteral("\r\n")));
    }

    void tenThousandFilesWithEveryTenthFailing() {
        CFileFixture f;
        const int count = 10000;
        for (int i = 0; i < count; ++i)
            f.tree.AddFile(QStringLiteral("d%1/f%2").arg(i % 7).arg(i, 5, 10, QLatin1Char('0')));
        const QList<QByteArray> before = f.tree.Contents();
        f.List();
        QCOMPARE(f.model.renameList.size(), size_t(count));
        QStringList lines;
        QSet<QByteArray> failing;
        for (int i = 0; i < count; ++i) {
            const auto& entry = f.model.renameList[i];
            // Every name changes; some take the old name of another file, which must be refused
            // while that file still holds it.
            lines << (i % 3 == 0 ? "g" + entry->name.mid(1)
                                 : QStringLiteral("f%1").arg(entry->name.mid(1).toInt() + 7, 5, 10,
                                                             QLatin1Char('0')));
            if (i % 10 == 0)
                failing.insert(entry->nativePath);
        }
        f.SetNewNames(lines);
        f.files.hook = [&](Call call, const QByteArray& path, const QByteArray&) {
            return call == Call::Rename && failing.contains(path) ? EACCES : 0;
        };
        for (int i = 0; i < count; ++i)
            f.prompts.Answer(Answer::Ignore);
        f.commands.Apply();
        QVERIFY(f.prompts.Texts(CScriptedPrompts::Kind::AbortRetryIgnore).size() >= count / 10);
        QCOMPARE(f.tree.Contents(), before);
        QSet<QString> listed;
        for (const auto& entry : f.model.renameList) {
            QCOMPARE(entry->path, entry->directory + '/' + entry->name);
            QCOMPARE(entry->nativePath, Native(entry->path));
            QVERIFY2(QFileInfo::exists(entry->path), qPrintable(entry->path));
            listed.insert(entry->path.mid(f.tree.Path().size() + 1));
        }
        const QStringList onDisk = f.tree.Snapshot().keys();
        QCOMPARE(listed, QSet<QString>(onDisk.begin(), onDisk.end()));
        QCOMPARE(f.oldPane.LineCount(), count);
    }
};

QTEST_GUILESS_MAIN(TestApply)
#include "test_apply.moc"
