/*
 * Checks how folders and dropped paths become the list of entries, using real files in a temporary
 * tree. A test makes its files, lets the loader list a folder or take a drop, and then compares
 * the entries, the three panes, the prompts and what the host was told. Two file systems derived
 * from the fenced one alter what a folder listing reports, for cases a real disk does not give on
 * demand. Names are followed both as text and as native bytes, since a file can only be reached
 * again through its exact bytes.
 */
#include "FileFixture.h"
#include "support/ByteEscapes.h"
#include "support/FileContent.h"

#include "core/model/NaturalOrder.h"
#include "core/model/RDragDropFiles.h"
#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reports every entry's type as unknown, as some file systems do.
class CNoTypeFileSystem : public CFencedFileSystem {
public:
    using CFencedFileSystem::CFencedFileSystem;
    // The real listing runs as usual and only the type is replaced on its way to the visitor. Name
    // and inode pass through unchanged, so the loader has to find out the type by itself.
    int ListFolder(int folder, const EntryVisitor& visit) override {
        return CFencedFileSystem::ListFolder(folder, [&](const char* name, EntryType, ino_t inode) {
            visit(name, EntryType::Unknown, inode);
        });
    }
};

// Adds extra entries to one listing, for paths that cannot exist on the disk.
class CExtraEntryFileSystem : public CFencedFileSystem {
public:
    using CFencedFileSystem::CFencedFileSystem;
    // Has to equal the native path of the listed folder byte for byte, without a slash at the end,
    // or the extra entries are not added.
    QByteArray folder;
    std::vector<std::pair<QByteArray, EntryType>> extra;
    // The extra entries come after the real ones, in the order they were added, and only if the
    // real listing succeeded. They have no file behind them, so their inode is given as 0.
    int ListFolder(int listed, const EntryVisitor& visit) override {
        const int error = CFencedFileSystem::ListFolder(listed, visit);
        if (error == 0 && PathOf(listed, {}) == folder)
            for (const auto& [name, type] : extra)
                visit(name.constData(), type, 0);
        return error;
    }
};

} // namespace

class TestFolderLoading : public QObject {
    Q_OBJECT

    // a: a1, a2, b/b1, b/c/c1, d/d1
    static void MakeTree(CTempTree& tree) {
        tree.AddFile(QStringLiteral("a/a1"));
        tree.AddFile(QStringLiteral("a/a2"));
        tree.AddFile(QStringLiteral("a/b/b1"));
        tree.AddFile(QStringLiteral("a/b/c/c1"));
        tree.AddFile(QStringLiteral("a/d/d1"));
    }

private slots:
    void scanIsPreOrderDownToTheDepth_data() {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QStringList>("paths");
        // Depth counts the levels of subfolders below the chosen folder. At 0 only its own files
        // are listed, at 1 b/b1 and d/d1 join them, and b/c/c1 needs 2. A depth beyond the deepest
        // folder changes nothing more.
        QTest::newRow("depth 0") << 0 << QStringList{"a1", "a2"};
        QTest::newRow("depth 1") << 1 << QStringList{"a1", "a2", "b/b1", "d/d1"};
        QTest::newRow("depth 2") << 2 << QStringList{"a1", "a2", "b/b1", "b/c/c1", "d/d1"};
        QTest::newRow("depth 255") << 255 << QStringList{"a1", "a2", "b/b1", "b/c/c1", "d/d1"};
    }
    void scanIsPreOrderDownToTheDepth() {
        QFETCH(int, depth);
        QFETCH(QStringList, paths);
        CFileFixture f;
        MakeTree(f.tree);
        f.List(QStringLiteral("a"), depth);
        // The fixture gives the paths from the root of the tree, so they still start with the
        // scanned folder.
        QStringList listed = f.Paths();
        for (QString& path : listed)
            path.remove(0, 2); // "a/"
        QCOMPARE(listed, paths);
        // Directories are the folder as scanned, paths the directory and the name.
        for (const auto& entry : f.model.Entries()) {
            QCOMPARE(entry->path, entry->directory + '/' + entry->name);
            QCOMPARE(entry->nativePath, Native(entry->path));
        }
        QCOMPARE(f.model.Entries()[0]->directory, f.tree.Path(QStringLiteral("a")));
        // One line per entry in the order of the entries: a line of a pane belongs to the entry at
        // the same index. After a listing the new names start out equal to the old ones.
        QCOMPARE(f.oldPane.Text(), f.Names().join(QStringLiteral("\r\n")));
        QCOMPARE(f.leftPane.Text(), f.oldPane.Text());
        QCOMPARE(f.rightPane.Text(), f.oldPane.Text());
        QCOMPARE(f.host.enabled.back(), std::make_pair(true, true));
        QCOMPARE(f.host.titleFolders.back(), f.tree.Path(QStringLiteral("a")));
        QVERIFY(f.host.maskRefreshes > 0);
        QVERIFY(f.prompts.asked.empty());
    }

    void nothingFoundShowsThePlaceholder_data() {
        QTest::addColumn<QString>("folder");
        // The only file lies one level down in a/sub, so a scan at depth 0 passes through an
        // existing folder and still finds nothing.
        QTest::newRow("only subfolders at depth 0") << "a";
        QTest::newRow("missing folder") << "missing";
    }
    void nothingFoundShowsThePlaceholder() {
        QFETCH(QString, folder);
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("a/sub/file"));
        f.List(folder, 0);
        QVERIFY(f.model.Entries().empty());
        for (CMemoryPane* pane : {&f.oldPane, &f.leftPane, &f.rightPane})
            QCOMPARE(pane->Text(), QStringLiteral("Please choose a folder or drag files/ folders in."));
        QCOMPARE(f.host.enabled.back(), std::make_pair(false, false));
        // The title names the requested folder even though nothing was found, and a missing folder
        // raises no prompt.
        QCOMPARE(f.host.titleFolders.back(), f.tree.Path(folder));
        QVERIFY(f.prompts.asked.empty());
    }

    void hiddenAndSystemItemsAreLeftOut() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("shown"));
        f.tree.AddFile(QStringLiteral(".hidden"));
        // The file inside has an ordinary name; it is left out because its hidden folder is not
        // entered.
        f.tree.AddFile(QStringLiteral(".hiddenfolder/inside"));
        f.tree.AddFile(QStringLiteral("sub/.hidden2"));
        f.tree.AddFile(QStringLiteral("sub/visible"));
        // A named pipe is neither a file nor a folder. It stands for the special items that the
        // list leaves out, although its name is not hidden.
        QCOMPARE(mkfifo(Native(f.tree.Path(QStringLiteral("fifo"))).constData(), 0600), 0);
        f.List(QString(), 5);
        QCOMPARE(f.Paths(), (QStringList{"shown", "sub/visible"}));
    }

    void symbolicLinksAreNeverFollowed() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("t/target"));
        f.tree.AddFolder(QStringLiteral("t/folder"));
        f.tree.AddFile(QStringLiteral("t/folder/inner"));
        // The target is stored in the link as it is given, and a relative one is resolved from the
        // folder that holds the link. So "target" in t/tofile means t/target.
        const auto link = [&](const char* target, const QString& at) {
            QCOMPARE(symlink(target, Native(f.tree.Path(at)).constData()), 0);
        };
        link("target", QStringLiteral("t/tofile"));
        link("nowhere", QStringLiteral("t/broken"));
        link("folder", QStringLiteral("t/tofolder"));
        link("..", QStringLiteral("t/folder/up")); // a loop back out of the tree
        link("/", QStringLiteral("t/root"));
        f.List(QStringLiteral("t"), 255);
        QStringList paths = f.Paths();
        // Sorting puts t/folder/inner between t/broken and t/target. The scan itself gives the
        // files of t before those of its subfolders, and that order is not the point here.
        paths.sort();
        // A link to a file and a broken link can be renamed themselves and are listed. Links to
        // folders are neither listed nor entered, which also ends the loop through t/folder/up and
        // keeps the scan away from the root.
        QCOMPARE(paths, (QStringList{"t/broken", "t/folder/inner", "t/target", "t/tofile"}));
    }

    void missingEntryTypesAreAskedFor() {
        // With entry types a scan asks nothing per file; without, it asks once per item.
        CFileFixture f;
        MakeTree(f.tree);
        f.List(QStringLiteral("a"), 2);
        QCOMPARE(f.files.statusCalls, 0);
        const QStringList typed = f.Paths();

        CFileFixture g;
        MakeTree(g.tree);
        CNoTypeFileSystem untyped(g.tree.Path());
        // This second loader works through the untyped file system but fills the model of g, so
        // its result is read from g below.
        CCommandsOver over(g, untyped);
        g.settings.FolderDepth = 2;
        over.loader.SetCurrentFolder(g.tree.Path(QStringLiteral("a")));
        over.loader.Refresh();
        QCOMPARE(g.Paths().size(), typed.size());
        // Four items in a, two in b, one in b/c and one in d make 8. The folders count too, since
        // only their status tells that they are to be entered.
        QCOMPARE(untyped.statusCalls, 8); // a1 a2 b d, b1 c, c1, d1
    }

    void namesWithLineBreaksAreLeftOutWithOneWarning() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("good"));
        f.tree.AddFile(QStringLiteral("line\nfeed"));
        f.tree.AddFile(QStringLiteral("carriage\rreturn"));
        f.tree.AddFile(QStringLiteral("sub/next\u0085line"));
        f.tree.AddFile(QStringLiteral("sub/line\u2028sep"));
        f.tree.AddFile(QStringLiteral("sub/para\u2029sep"));
        // The break is in the name of the folder, not of the file. The panes show file names only,
        // so "inside" can be listed and does not count as left out.
        f.tree.AddFile(QStringLiteral("folder\nname/inside"));
        // The text panes also start a new line at these two internal markers.
        f.tree.AddFile(QStringLiteral("frame\uFDD0start"));
        f.tree.AddFile(QStringLiteral("frame\uFDD1end"));
        f.List();
        QStringList names = f.Names();
        names.sort();
        QCOMPARE(names, (QStringList{"good", "inside"}));
        // Five names with line breaks and two with the internal markers make 7, gathered from the
        // root and from sub into one box.
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::Warning),
                 QStringList{CStringTable::Load(StringId::NamesWithLineBreaksLeftOut).arg(7)});
        QVERIFY(!f.prompts.asked.back().text.contains(QLatin1String("%1")));
    }

    void nameThatIsNotUtf8IsListedWithByteEscapes() {
        CFileFixture f;
        // The byte E9 begins a sequence of several bytes in UTF-8, and the dot after it cannot
        // continue one. The name therefore has no exact text form.
        const QByteArray native = f.tree.AddNativeFile("caf\xe9.txt");
        QVERIFY(access(native.constData(), F_OK) == 0);
        f.List();
        // The text shows the odd byte as an escape, while the native path keeps the byte itself.
        // Renaming has to go by the native path, as the escaped text names no file on the disk.
        QCOMPARE(f.Names(), QStringList{ByteEscaped("caf\xe9.txt")});
        QCOMPARE(f.model.Entries()[0]->nativePath, native);
        QCOMPARE(f.model.Entries()[0]->nativeDirectory, Native(f.tree.Path()));
    }

    void naturalOrder_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // In each row the first name has to sort before the second. Here plain byte order would
        // give the opposite, because the character 1 comes before 2; as numbers, 2 is less than
        // 10.
        QTest::newRow("numbers by value") << "track 2.mp3"
                                          << "track 10.mp3";
        // The first runs are equal, 1 and 1, so the second ones decide: 9 before 10.
        QTest::newRow("several runs") << "v1.9.txt"
                                      << "v1.10.txt";
        // The second number is one more than the first and too large for a 64-bit integer, so
        // digits cannot simply be converted and compared.
        QTest::newRow("long numbers") << "n99999999999999999999"
                                      << "n100000000000000000000";
        // By bytes the capital B would come before the small a.
        QTest::newRow("letters without case") << "apple"
                                              << "Banana";
        // Without case the two are equal. The bytes then decide, so that two different names do
        // not count as the same: P is 0x50 and p is 0x70.
        QTest::newRow("case only: exact bytes") << "Photo"
                                                << "photo";
        // Both runs have the value 1, so the bytes decide again, and 0 comes before 1.
        QTest::newRow("leading zeros: exact bytes") << "img01"
                                                    << "img1";
        QTest::newRow("shorter first") << "abc"
                                       << "abcd";
        QTest::newRow("digits after punctuation") << "a-b"
                                                  << "a0";
        QTest::newRow("digits before letters") << "a9"
                                               << "aa";
        // The first letters differ only in case, so x and y decide. By code point the capital
        // letter, U+00C4, would come first and turn the order round.
        QTest::newRow("beyond ASCII") << QStringLiteral("\u00e4x") << QStringLiteral("\u00c4y");
    }
    void naturalOrder() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        const QByteArray a = first.toUtf8(), b = second.toUtf8();
        // The native bytes go along with each text because they settle the ties that remain when
        // case and leading zeros are ignored.
        QVERIFY(NaturalLess(first, a, second, b));
        // Together with the next check this asks for a strict order: not both ways round, and no
        // name before itself. Sorting with a comparison that breaks this is undefined.
        QVERIFY(!NaturalLess(second, b, first, a));
        QVERIFY(!NaturalLess(first, a, first, a));
    }

    void filesAndFoldersAreListedInNaturalOrder() {
        CFileFixture f;
        for (const char* path : {"track 10.mp3", "Track 2.mp3", "track 1.mp3", "b", "A", "a", "sub10/x",
                                 "Sub9/y", "sub1/z", "sub1/deeper/w"})
            f.tree.AddFile(QString::fromLatin1(path));
        // Within a folder the files come first and the subfolders after them, so sub1/z precedes
        // sub1/deeper/w. "A" and "a" are equal without case and follow their bytes, and the
        // folders go by number: 1, 9, 10.
        const QStringList expected{
            "A",      "a",      "b", "track 1.mp3", "Track 2.mp3", "track 10.mp3", "sub1/z", "sub1/deeper/w",
            "Sub9/y", "sub10/x"};
        f.List(QString(), 2);
        QCOMPARE(f.Paths(), expected);
        // The same order on every run, whatever order the files were made in.
        CFileFixture g;
        // Makes the files in the reverse of the expected order. The test in the loop takes one off
        // the index before the body uses it, so the body runs from the last index down to 0.
        for (qsizetype i = expected.size(); i-- > 0;)
            g.tree.AddFile(expected[i]);
        g.List(QString(), 2);
        QCOMPARE(g.Paths(), expected);
    }

    void namesAreReadExactly() {
        // A name that is or starts with U+FEFF is not a byte-order mark to drop.
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("\uFEFF"));
        f.tree.AddFile(QStringLiteral("\uFEFFx"));
        f.tree.AddFile(QStringLiteral("x"));
        f.List();
        QCOMPARE(f.Names(), (QStringList{"x", QStringLiteral("\uFEFF"), QStringLiteral("\uFEFFx")}));
        // Only x gets a new name. The other two are handed back unchanged, and a dropped U+FEFF
        // would show up here as a rename or a prompt.
        f.SetNewNames({"y", QStringLiteral("\uFEFF"), QStringLiteral("\uFEFFx")});
        f.apply.Apply();
        QVERIFY(f.prompts.asked.empty());
        QCOMPARE(f.DiskNames(), (QStringList{"y", QStringLiteral("\uFEFF"), QStringLiteral("\uFEFFx")}));
        // The same name has to survive the way in through a drop as well, which appends it after
        // the three listed entries.
        RDragDropFiles drop({Native(f.tree.Path(QStringLiteral("\uFEFFx")))});
        f.loader.DropFiles(drop);
        QCOMPARE(f.Names().last(), QStringLiteral("\uFEFFx"));
    }

    void folderWhoseNameIsNotUtf8IsListedWhenChosen() {
        CFileFixture f;
        // The folder is made from raw bytes, since its name has no exact text form.
        const QByteArray folder = Native(f.tree.Path()) + "/caf\xe9";
        QCOMPARE(mkdir(folder.constData(), 0700), 0);
        FILE* file = std::fopen((folder + "/inside").constData(), "w");
        QVERIFY(file);
        std::fclose(file);
        // The folder chooser and the settings hand it over as text.
        f.List(QStringLiteral("caf\uFFFD"), 0);
        QCOMPARE(f.Names(), QStringList{"inside"});
        QCOMPARE(f.model.Entries()[0]->nativeDirectory, folder);
        // The title keeps the text as it was chosen.
        QCOMPARE(f.host.titleFolders.back(), f.tree.Path(QStringLiteral("caf\uFFFD")));
        f.SetNewNames({"renamed"});
        f.apply.Apply();
        // The rename has to work through the native folder too; a path made from the text would
        // lead to a folder that does not exist.
        QVERIFY(access((folder + "/renamed").constData(), F_OK) == 0);
    }

    void pathsTooLongAreReportedOnceAndSkipped_data() {
        QTest::addColumn<int>("files");
        QTest::newRow("one subfolder") << 0;
        QTest::newRow("a thousand files and a subfolder") << 1000;
    }
    void pathsTooLongAreReportedOnceAndSkipped() {
        // A folder path just short of the limit holds a file, and names whose paths would reach
        // it: one box says so, however many there are.
        QFETCH(int, files);
        QString relative;
        // Each round adds a name of 200 characters and a slash. 18 rounds give 3618, which is
        // still below 3700, so the 19th ends the loop at 3819.
        while (relative.size() < 3700)
            relative += QString(200, u'x') + '/';
        CFileFixture f;
        f.tree.AddFile(relative + "file");
        CExtraEntryFileSystem extra(f.tree.Path());
        // The last slash is cut off, since the extra entries are added only where the folder path
        // matches exactly.
        const QString deep = f.tree.Path(relative.chopped(1));
        extra.folder = Native(deep);
        for (int i = 0; i < files; ++i)
            extra.extra.emplace_back(QByteArray(246, 'y') + QByteArray::number(i),
                                     CFileSystem::EntryType::File);
        extra.extra.emplace_back(QByteArray(250, 'z'), CFileSystem::EntryType::Directory);
        CCommandsOver over(f, extra);
        // The file lies 19 folders down, so the depth must be at least that.
        f.settings.FolderDepth = 255;
        over.loader.SetCurrentFolder(f.tree.Path());
        over.loader.Refresh();
        QCOMPARE(f.Names(), QStringList{"file"});
        // The first in list order: the files, then the folder.
        // Its path with the middle cut out, so that the box shows the start and the name.
        const QString path =
            files == 0 ? deep + '/' + QString(250, u'z') : deep + '/' + QString(246, u'y') + '0';
        // 126 characters from the start, the ellipsis and 127 from the end make 254 in all.
        const QString shown = path.left(126) + QChar(0x2026) + path.right(127);
        const QString warning =
            files == 0 ? "Error on creating file path " + shown
                       : CStringTable::Load(StringId::PathsFailed).arg(QString::number(files + 1), shown);
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::Warning), QStringList{warning});
        QVERIFY(warning.startsWith(QLatin1String("Error on creating file path")));
    }

    void clearKeepsTheFolder() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("x"));
        f.List();
        // Clearing empties the list, the panes and the title, but the loader remembers its folder,
        // so that it can be listed again.
        f.loader.Clear();
        QVERIFY(f.model.Entries().empty());
        QCOMPARE(f.leftPane.Text(), QStringLiteral("Please choose a folder or drag files/ folders in."));
        QCOMPARE(f.host.enabled.back(), std::make_pair(false, false));
        QCOMPARE(f.host.titleFolders.back(), QString());
        QCOMPARE(f.loader.CurrentFolder(), f.tree.Path());
    }

    void browse() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("chosen/file"));
        // Longer than the chooser accepts: the path handed over is cut to 4095 characters, while
        // the setting itself stays at 5000 when the user cancels.
        f.settings.LastDir = QString(5000, u'L');
        f.prompts.AnswerFolder(std::nullopt);
        f.loader.Browse();
        QCOMPARE(f.prompts.lastFolderTitle, QStringLiteral("Select directory for renaming:"));
        QCOMPARE(f.prompts.lastInitialFolder, QString(4095, u'L'));
        // Cancelled: nothing changes.
        QVERIFY(f.host.titleFolders.isEmpty());
        QCOMPARE(f.loader.CurrentFolder(), f.tree.Path());
        QCOMPARE(f.settings.LastDir, QString(5000, u'L'));

        f.prompts.AnswerFolder(f.tree.Path(QStringLiteral("chosen")));
        f.loader.Browse();
        QCOMPARE(f.loader.CurrentFolder(), f.tree.Path(QStringLiteral("chosen")));
        // Only an accepted choice is stored as the last folder, and it is listed at once without a
        // separate refresh.
        QCOMPARE(f.settings.LastDir, f.tree.Path(QStringLiteral("chosen")));
        QCOMPARE(f.Names(), QStringList{"file"});
        QCOMPARE(f.host.titleFolders.back(), f.tree.Path(QStringLiteral("chosen")));
    }

    void refreshShowsRenamesMadeOutside() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("old"));
        f.List();
        f.SetNewNames({"typed"});
        QVERIFY(QFile::rename(f.tree.Path(QStringLiteral("old")), f.tree.Path(QStringLiteral("new"))));
        // The answer has to be queued before the refresh, which is about to give up a name the
        // user has typed.
        f.prompts.Answer(CUserPrompts::Answer::Yes);
        f.loader.Refresh();
        QCOMPARE(f.Names(), QStringList{"new"});
        // The typed name is gone: after a refresh the pane starts again from the name on the disk.
        QCOMPARE(f.leftPane.Text(), QStringLiteral("new"));
    }

    void cancelDuringScanListsWhatWasFound() {
        CFileFixture f;
        for (int i = 0; i < 50; ++i)
            f.tree.AddFile(QStringLiteral("d%1/f").arg(i));
        // With both times at 0 the progress shows at once, so even this quick scan can be
        // cancelled.
        f.loader.SetProgressTiming(0, 0);
        f.apply.SetProgressTiming(0, 0);
        f.host.cancelAt = 10;
        f.List();
        // What was found before the stop stays in the list and can be worked with: the panes have
        // 10 lines and the commands are enabled.
        QCOMPARE(f.model.Entries().size(), size_t(10));
        QCOMPARE(f.host.progressBegun, 1);
        // The progress has to be closed after a cancelled scan as well, once for each time it was
        // opened.
        QCOMPARE(f.host.progressEnded, 1);
        QCOMPARE(f.host.progressLabel, CStringTable::Load(StringId::ListingFiles));
        QCOMPARE(f.oldPane.LineCount(), 10);
        QCOMPARE(f.host.enabled.back(), std::make_pair(true, true));
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::Warning),
                 QStringList{CStringTable::Load(StringId::ListingStopped).arg(10)});

        // A listing that runs to its end says nothing.
        f.prompts.asked.clear();
        // -1 turns the scripted cancel off, so the same loader now runs to the end and lists all
        // 50.
        f.host.cancelAt = -1;
        f.loader.Refresh();
        QCOMPARE(f.model.Entries().size(), size_t(50));
        QVERIFY(f.prompts.asked.empty());
    }

    void cancelDuringDropKeepsWhatWasFound() {
        CFileFixture f;
        for (int i = 0; i < 3; ++i)
            f.tree.AddFile(QStringLiteral("listed/f%1").arg(i));
        for (int i = 0; i < 20; ++i)
            f.tree.AddFile(QStringLiteral("dropped/d%1/f").arg(i));
        f.List(QStringLiteral("listed"));
        f.loader.SetProgressTiming(0, 0);
        // The count includes the three entries that are already listed, so the stop comes after
        // five new ones: 3 + 5 = 8.
        f.host.cancelAt = 8;
        // The second path is already in the list. It would be added once more if the drop went on
        // after the stop, and the size of 8 shows that it is not.
        RDragDropFiles drop({Native(f.tree.Path(QStringLiteral("dropped"))),
                             Native(f.tree.Path(QStringLiteral("listed/f0")))});
        f.loader.DropFiles(drop);
        // The listed files, the five found before the stop, and nothing dropped after it.
        QCOMPARE(f.model.Entries().size(), size_t(8));
        QCOMPARE(f.Paths().mid(0, 4), (QStringList{"listed/f0", "listed/f1", "listed/f2", "dropped/d0/f"}));
        // The warning gives the five entries this drop added, not the eight in the list.
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::Warning),
                 QStringList{CStringTable::Load(StringId::ListingStopped).arg(5)});
    }

    void shortScanShowsNoProgress() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("x"));
        f.List();
        // The timing is left at its default here, and a scan of one file ends before the progress
        // would show.
        QCOMPARE(f.host.progressBegun, 0);
        QCOMPARE(f.host.progressEnded, 0);
    }

    // Drops

    void dropAppendsFilesAndFolders() {
        CFileFixture f;
        f.tree.AddFile(QStringLiteral("one/a"));
        f.tree.AddFile(QStringLiteral("two/b"));
        f.tree.AddFile(QStringLiteral("dir/c"));
        f.tree.AddFile(QStringLiteral("dir/.hidden"));
        f.tree.AddFile(QStringLiteral("dir/sub/deeper"));
        f.tree.AddFile(QStringLiteral("dir/line\nbreak"));
        f.tree.AddFile(QStringLiteral("two/line\rbreak"));
        // The depth setting holds for dropped folders too: dir gives its own file c, but not
        // sub/deeper.
        f.settings.FolderDepth = 0;
        RDragDropFiles drop(
            {Native(f.tree.Path(QStringLiteral("one/a"))), Native(f.tree.Path(QStringLiteral("dir"))),
             Native(f.tree.Path(QStringLiteral("missing"))), Native(f.tree.Path(QStringLiteral("two/b"))),
             Native(f.tree.Path(QStringLiteral("two/line\rbreak"))),
             Native(f.tree.Path(QStringLiteral("one/a")))});
        f.loader.DropFiles(drop);
        // The entries keep the order of the drop and are not sorted across it. A path dropped
        // twice is listed twice, and the missing one is skipped without a prompt.
        QCOMPARE(f.Paths(), (QStringList{"one/a", "dir/c", "two/b", "one/a"}));
        QCOMPARE(f.model.Entries()[0]->directory, f.tree.Path(QStringLiteral("one")));
        QCOMPARE(f.model.Entries()[2]->directory, f.tree.Path(QStringLiteral("two")));
        QCOMPARE(f.oldPane.Text(), QStringLiteral("a\r\nc\r\nb\r\na"));
        // The second flag is false here, whereas it is true after a folder has been listed. A drop
        // mixes folders, so there is also no single folder for the title.
        QCOMPARE(f.host.enabled.back(), std::make_pair(true, false));
        QCOMPARE(f.host.titleFolders.back(), QString());
        // One name came from inside dir and one was dropped directly. Both are counted in the same
        // box.
        QCOMPARE(f.prompts.Texts(CScriptedPrompts::Kind::Warning),
                 QStringList{CStringTable::Load(StringId::NamesWithLineBreaksLeftOut).arg(2)});
        // A drop leaves the current folder as it was.
        QCOMPARE(f.loader.CurrentFolder(), f.tree.Path());

        // A later drop adds to the list; a dropped link to a folder adds nothing.
        QCOMPARE(symlink("dir", Native(f.tree.Path(QStringLiteral("linked"))).constData()), 0);
        QCOMPARE(symlink("one/a", Native(f.tree.Path(QStringLiteral("filelink"))).constData()), 0);
        RDragDropFiles second(
            {Native(f.tree.Path(QStringLiteral("linked"))), Native(f.tree.Path(QStringLiteral("filelink")))});
        f.loader.DropFiles(second);
        // The link to a file is added under its own name and is not replaced by its target.
        QCOMPARE(f.Paths(), (QStringList{"one/a", "dir/c", "two/b", "one/a", "filelink"}));

        // A dropped folder is scanned even when it is hidden itself.
        f.tree.AddFile(QStringLiteral(".hiddendir/e"));
        // The rule about hidden items holds for what a scan finds, not for what the user picks by
        // hand.
        RDragDropFiles third({Native(f.tree.Path(QStringLiteral(".hiddendir")))});
        f.loader.DropFiles(third);
        QCOMPARE(f.Paths().last(), QStringLiteral(".hiddendir/e"));
    }

    void dropThatAddsNothing() {
        CFileFixture f;
        // None of these leads to an entry: two forms of the root, a path that does not start at
        // the root, and an empty one. They are passed over without a prompt, and the root is not
        // scanned.
        RDragDropFiles drop({QByteArray("/"), QByteArray("//"), QByteArray("relative"), QByteArray()});
        f.loader.DropFiles(drop);
        QVERIFY(f.model.Entries().empty());
        QCOMPARE(f.leftPane.Text(), QStringLiteral("Please choose a folder or drag files/ folders in."));
        QCOMPARE(f.host.enabled.back(), std::make_pair(false, false));
        QCOMPARE(f.host.titleFolders.back(), QString());
        QVERIFY(f.prompts.asked.empty());
    }

    void droppedUrlsKeepTheirBytes() {
        const QUrl url = QUrl::fromEncoded("file:///tmp/caf%E9%20x.txt");
        // %E9 becomes the single byte E9 and %20 a space. Going through text would lose the byte,
        // as it is not valid UTF-8 on its own.
        QCOMPARE(RDragDropFiles::NativePathFromUrl(url), QByteArray("/tmp/caf\xe9 x.txt"));
        RDragDropFiles drop = RDragDropFiles::FromUrls({QUrl::fromLocalFile(QStringLiteral("/a/\u00e9")),
                                                        QUrl(QStringLiteral("https://example.org/x")), url});
        // Of the three addresses only the two for local files are kept; the web address has no
        // path on the disk.
        QCOMPARE(drop.FileCount(), 2);
        QByteArray path;
        QVERIFY(drop.Next(path));
        QCOMPARE(path, QByteArray("/a/\xc3\xa9"));
        QVERIFY(drop.Next(path));
        QCOMPARE(path, QByteArray("/tmp/caf\xe9 x.txt"));
        // At the end Next returns false, and the index stays at 2, the number of paths handed out.
        QVERIFY(!drop.Next(path));
        QCOMPARE(drop.NextIndex(), 2);
    }
};

QTEST_GUILESS_MAIN(TestFolderLoading)
#include "test_folder_loading.moc"
