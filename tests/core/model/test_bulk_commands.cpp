/*
 * Runs the commands that rewrite a whole list of new names at once, with panes held in memory and
 * scripted prompts in place of a window. The test cases build a Bulk, which sets up three old
 * names and the edited new names, then call one command on it. A command reads the left pane and,
 * on success, writes its result to both the left and the right pane. When it would put a line
 * break into a name it returns false, leaves both panes as they were and gives one warning. The
 * old pane and the entries in the model stay untouched either way.
 */
#include "core/cleanup/SimpleCleanupValues.h"
#include "core/model/CBulkCommands.h"
#include "core/model/CMemoryPane.h"
#include "core/model/CRenameModel.h"
#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"
#include "core/settings/ProgramSettings.h"
#include "core/tools/RenameToolRequest.h"
#include "support/CScriptedPrompts.h"

#include <QTest>
#include <functional>

namespace {

using Command = std::function<bool(CBulkCommands&)>;

// Names are parted by CR LF, the same separator the panes use, so this constant can be compared
// with the text of the old pane directly.
const QString kOldNames = QStringLiteral("a.txt\r\nb.txt\r\nc.txt");

// Three files whose new names the user has already edited, with the hidden pane stale.
struct Bulk {
    // The order of the members matters: the model takes references to the panes, and the commands
    // take references to the model, prompts and settings. Members are built in the order of their
    // declaration, so what is referred to has to come first.
    CMemoryPane oldPane, left, right;
    CRenameModel model{oldPane, left, right};
    CScriptedPrompts prompts;
    ProgramSettings settings;
    CBulkCommands commands{model, prompts, settings};

    explicit Bulk(const QString& newNames) {
        for (const QString& name : kOldNames.split(QStringLiteral("\r\n"))) {
            model.Append(std::make_unique<CRenameFile>());
            model.Entries().back()->name = name;
        }
        // The panes are filled from the entries first and overwritten afterwards. Only the old
        // pane keeps what this call wrote; the other way round the edited names would be lost.
        model.RefreshPanes(false);
        left.SetText(newNames);
        // This text matches no expected result, so a test can tell whether a command wrote the
        // right pane or left it alone.
        right.SetText(QStringLiteral("stale"));
    }
};

RenameToolRequest Manipulation(ManipulationMode mode, const QString& text) {
    RenameToolRequest request;
    request.tool = RenameTool::Manipulation;
    // The request holds its mode as a plain integer, so the tool and the mode have to be set as a
    // pair that belongs together.
    request.mode = int(mode);
    (mode == ManipulationMode::ByMask ? request.mask : request.textToAdd) = text;
    return request;
}

RenameToolRequest NumbersByMask(const QString& mask) {
    RenameToolRequest request;
    request.tool = RenameTool::Enumeration;
    request.mode = int(EnumerationMode::NumbersByMask);
    request.mask = mask;
    return request;
}

RenameToolRequest AddEnding(const QString& ending) {
    RenameToolRequest request;
    request.tool = RenameTool::FileEndings;
    request.mode = int(FileEndingMode::AddEnding);
    request.newEnding = ending;
    return request;
}

// Search "b" by the replacement, or the pair "b" by the pair replacement.
SimpleCleanupValues Simple(int32_t options, const QString& replacement, const QString& pairReplacement = {}) {
    // Both pair fields hold their text in double quotes, so the pair replacement y is stored as
    // "y" with its quotes, and an empty one as two quotes.
    return {options, QStringLiteral("b"), replacement, QStringLiteral("\"b\""),
            QLatin1Char('"') + pairReplacement + QLatin1Char('"')};
}

// Everything that starts a new line in a pane.
const QList<char16_t> kLineBreaks{u'\r', u'\n', 0x85, 0x2028, 0x2029, 0xFDD0, 0xFDD1};

} // namespace

class TestBulkCommands : public QObject {
    Q_OBJECT
private slots:
    void commandsWriteBothPanesAndNothingElse_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("expected");
        // The three names show what the full cleanup does: separators become spaces, words get a
        // capital and %25 is decoded to a percent sign. The dot before the ending stays, as in
        // b.c.txt, which becomes B C.txt.
        QTest::newRow("cleanup") << Command([](CBulkCommands& c) { return c.Cleanup(); })
                                 << QStringLiteral("A B.txt\r\nB C.txt\r\n50%.txt");
        QTest::newRow("basic simple cleanup")
            << Command([](CBulkCommands& c) { return c.BasicSimpleCleanup(); })
            << QStringLiteral("a b.txt\r\nb c.txt\r\n50%25.txt");
        // With options 17 the dot inside b.c.txt becomes a space and b becomes X, while the
        // underscore in a_b.txt and the escape %25 stay.
        QTest::newRow("simple cleanup")
            << Command([](CBulkCommands& c) { return c.SimpleCleanup(Simple(17, "X")); })
            << QStringLiteral("a_X.txt\r\nX c.txt\r\n50%25.txt");
        QTest::newRow("rename tool") << Command([](CBulkCommands& c) {
            return c.RunRenameTool(Manipulation(ManipulationMode::AddPrefix, QStringLiteral("new_")));
        }) << QStringLiteral("new_a_b.txt\r\nnew_b.c.txt\r\nnew_50%25.txt");
    }
    void commandsWriteBothPanesAndNothingElse() {
        QFETCH(Command, command);
        QFETCH(QString, expected);
        Bulk b(QStringLiteral("a_b.txt\r\nb.c.txt\r\n50%25.txt"));
        QVERIFY(command(b.commands));
        QCOMPARE(b.left.Text(), expected);
        QCOMPARE(b.right.Text(), expected);
        QCOMPARE(b.oldPane.Text(), kOldNames);
        // The command changes proposed names only. The entry still has its old name, because
        // nothing has been renamed on the disk.
        QCOMPARE(b.model.Entries()[1]->name, QStringLiteral("b.txt"));
        QVERIFY(b.prompts.asked.empty());
    }

    void simpleCleanupStoresItsValues() {
        Bulk b(QStringLiteral("b.txt"));
        const SimpleCleanupValues values = Simple(80, QStringLiteral("x"), QStringLiteral("y"));
        // Stored before the run, so even a refused run leaves them for the next opening.
        QVERIFY(!b.commands.SimpleCleanup(Simple(16, QStringLiteral("\u2028"))));
        QCOMPARE(b.settings.SimpleCleanupReplace, QStringLiteral("\u2028"));
        QVERIFY(b.commands.SimpleCleanup(values));
        // The refused run left b.txt in the pane, so the search still finds its b. Options 80 are
        // 16 + 64, the values used further down for the search and the pair replacement; the
        // result x.txt shows that the search comes first, as the pair would have given y.txt.
        QCOMPARE(b.left.Text(), QStringLiteral("x.txt"));
        const SimpleCleanupValues stored = SimpleCleanupValues::From(b.settings);
        QCOMPARE(stored.options, 80);
        QCOMPARE(stored.search, QStringLiteral("b"));
        QCOMPARE(stored.replacement, QStringLiteral("x"));
        QCOMPARE(stored.searchChars, QStringLiteral("\"b\""));
        QCOMPARE(stored.replaceChars, QStringLiteral("\"y\""));
    }

    // Whatever brings a line break into a new name (a setting, a dialog field, a decoded escape),
    // no name changes and one warning names the first line it would break.
    void lineBreaksChangeNoName_data() {
        QTest::addColumn<QString>("names");
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("line");
        const QString names = QStringLiteral("a.txt\r\n50%1 b.txt\r\nb.txt");
        for (char16_t breakChar : kLineBreaks) {
            const QString in = QStringLiteral("x") + QChar(breakChar) + QStringLiteral("y");
            // The tag joins the source and the code point, as in "prefix U+2028", so that a
            // failing row tells which character got through.
            const auto row = [&](const char* source, const Command& command, int line) {
                QTest::addRow("%s U+%04X", source, unsigned(breakChar)) << names << command << line;
            };
            row(
                "search replacement", [in](CBulkCommands& c) { return c.SimpleCleanup(Simple(16, in)); }, 2);
            row(
                "pair replacement", [in](CBulkCommands& c) { return c.SimpleCleanup(Simple(64, {}, in)); },
                2);
            row(
                "prefix",
                [in](CBulkCommands& c) {
                    return c.RunRenameTool(Manipulation(ManipulationMode::AddPrefix, in));
                },
                1);
            row(
                "suffix",
                [in](CBulkCommands& c) {
                    return c.RunRenameTool(Manipulation(ManipulationMode::AddSuffix, in));
                },
                1);
            row(
                "manipulation mask",
                [in](CBulkCommands& c) {
                    return c.RunRenameTool(Manipulation(ManipulationMode::ByMask, "%o" + in));
                },
                1);
            row(
                "enumeration mask",
                [in](CBulkCommands& c) { return c.RunRenameTool(NumbersByMask("%n" + in + "%o")); }, 1);
            row(
                "new ending", [in](CBulkCommands& c) { return c.RunRenameTool(AddEnding(in)); }, 1);
        }
        // Both cleanups decode %85 into the control character "next line".
        const QString escaped = QStringLiteral("a.txt\r\nb.txt\r\nc%85.txt");
        QTest::newRow("cleanup escape")
            << escaped << Command([](CBulkCommands& c) { return c.Cleanup(); }) << 3;
        QTest::newRow("simple cleanup escape")
            << escaped << Command([](CBulkCommands& c) { return c.SimpleCleanup(Simple(8, {})); }) << 3;
    }
    void lineBreaksChangeNoName() {
        QFETCH(QString, names);
        QFETCH(Command, command);
        QFETCH(int, line);
        Bulk b(names);
        QVERIFY(!command(b.commands));
        QCOMPARE(b.left.Text(), names);
        // Still the stale text: a refused command does not even copy the unchanged names across.
        QCOMPARE(b.right.Text(), QStringLiteral("stale"));
        QCOMPARE(b.oldPane.Text(), kOldNames);
        // Lines are counted from 1 in the message, indexes from 0 here.
        const QString name = names.split(QStringLiteral("\r\n"))[line - 1];
        // The expected list has a single text, so a second warning would fail the test too. Number
        // and name go in through one arg call, which fills both places in one pass and does not
        // look for places in the inserted name.
        QCOMPARE(
            b.prompts.Texts(CScriptedPrompts::Kind::Warning),
            QStringList{CStringTable::Load(StringId::LineBreakInNewName).arg(QString::number(line), name)});
        // The name goes into the message as it is: "%1" in it is not a place for the number.
        QVERIFY(b.prompts.asked[0].text.contains(QStringLiteral("(%1)").arg(name)));
    }
};

// Needs no window system, as the guiless main creates only a core application. The moc file has to
// be included below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestBulkCommands)
#include "test_bulk_commands.moc"
