#include "core/cleanup/CTextColumn.h"
#include "core/cleanup/SimpleCleanupValues.h"
#include "core/model/CBulkCommands.h"
#include "core/model/CLinePass.h"
#include "core/model/CMemoryPane.h"
#include "core/model/CRenameModel.h"
#include "core/model/CWorkerPool.h"
#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"
#include "core/settings/ProgramSettings.h"
#include "core/tools/RenameToolRequest.h"
#include "support/CScriptedPrompts.h"

#include <QTest>
#include <algorithm>
#include <functional>

namespace {

using Command = std::function<bool(CBulkCommands&)>;

// Short runs, so that a few hundred lines cross dozens of run borders on every thread.
constexpr int kRunLines = 7;
constexpr int kLineCount = 240;

// Names with something for every command: separators, escapes, brackets, filter words, endings,
// letters beyond ASCII, empty lines and a line longer than a pane line holds.
QStringList Names() {
    static const char* const pieces[] = {"the_best", "SONG",   "%20live", "[2004]", "(hd)", "www.",
                                         "a.b",      "ÄRGER",  "don't",   "x264",   "",     "shared",
                                         "Part1.5",  "%41%42", "{ }x",    "jpg",    "__",   "müller"};
    static const char* const endings[] = {".mp3", ".JPG", ".tar.gz", "", ".txt"};
    QStringList names;
    for (int i = 0; i < kLineCount; ++i) {
        QString name;
        for (int w = 0; w <= i % 4; ++w)
            name += QString::fromUtf8(pieces[(i * 7 + w * 5) % std::size(pieces)]) + (w % 2 ? "." : " ");
        names << name + QString::fromUtf8(endings[i % std::size(endings)]);
    }
    names[3].clear();
    names[kLineCount / 2] = QString(300, u'n') + QStringLiteral(".txt");
    return names;
}

RenameToolRequest Tool(RenameTool tool, int mode) {
    RenameToolRequest request;
    request.tool = tool;
    request.mode = mode;
    request.startNumber = 98;
    request.minimumLength = 3;
    request.startLetters = QStringLiteral("Zy");
    request.mask = QStringLiteral("%n - %o");
    request.textToAdd = QStringLiteral(" new ");
    request.oldEnding = QStringLiteral("jpg");
    request.newEnding = QStringLiteral("png");
    return request;
}

// The same names and the same command on a pass that runs on the caller alone and on one that
// shares the lines out among four threads.
struct Panes {
    CMemoryPane oldPane, left, right;
    CRenameModel model{oldPane, left, right};
    CScriptedPrompts prompts;
    ProgramSettings settings;
    CBulkCommands commands{model, prompts, settings};

    Panes(const QString& names, CWorkerPool& pool) {
        left.SetText(names);
        right.SetText(QStringLiteral("stale"));
        model.SetLinePass(CLinePass(pool, 0, kRunLines));
    }
};

CWorkerPool& OneThread() {
    static CWorkerPool pool(1);
    return pool;
}

CWorkerPool& FourThreads() {
    static CWorkerPool pool(4);
    return pool;
}

// Every command on the names; none of them breaks a line.
void AddCommandRows(const QString& names) {
    const auto row = [&](const char* name, const Command& command) {
        QTest::newRow(name) << names << command << 0;
    };
    row("cleanup", [](CBulkCommands& c) { return c.Cleanup(); });
    row("basic simple cleanup", [](CBulkCommands& c) { return c.BasicSimpleCleanup(); });
    row("simple cleanup, every option", [](CBulkCommands& c) {
        return c.SimpleCleanup({127, QStringLiteral("song"), QStringLiteral("Tune"),
                                QStringLiteral("\"ä\";\"ü\";\"b\""), QStringLiteral("\"ae\";\"ue\";\"B\"")});
    });
    const struct {
        RenameTool tool;
        int modes;
        const char* name;
    } tools[] = {{RenameTool::Capitalization, 6, "capitalization"},
                 {RenameTool::Enumeration, 4, "enumeration"},
                 {RenameTool::FileEndings, 5, "file endings"},
                 {RenameTool::Manipulation, 3, "manipulation"}};
    for (const auto& tool : tools) {
        for (int mode = 1; mode <= tool.modes; ++mode) {
            for (const bool addBegin : {true, false}) {
                RenameToolRequest request = Tool(tool.tool, mode);
                request.addBegin = addBegin;
                QTest::addRow("%s %d%s", tool.name, mode, addBegin ? "" : " at the end")
                    << names << Command([request](CBulkCommands& c) { return c.RunRenameTool(request); })
                    << 0;
            }
        }
    }
    // A column that starts on a line of the first run and ends in the middle of a later one.
    row("text column", [](CBulkCommands& c) {
        QString clipboard;
        for (int k = 0; k < 5 * kRunLines + 3; ++k)
            clipboard += QStringLiteral("c%1\r\n").arg(k);
        const CTextColumn column(clipboard, kRunLines / 2, 2, 4, false);
        return c.TransformInto(std::cref(column));
    });
}

// Names where the cleanups decode an escape into a line break.
QString WithBreakingEscapes(std::initializer_list<int> lines) {
    QStringList names = Names();
    for (int line : lines)
        names[line] = QStringLiteral("break%85here.txt");
    return names.join(QStringLiteral("\r\n"));
}

} // namespace

class TestLinePass : public QObject {
    Q_OBJECT
private slots:
    void parallelPassGivesTheSequentialResult_data() {
        QTest::addColumn<QString>("names");
        QTest::addColumn<Command>("command");
        // The line (from 1) the warning of a refused result names; 0: no refusal.
        QTest::addColumn<int>("refused");
        const QString names = Names().join(QStringLiteral("\r\n"));
        AddCommandRows(names);
        // The names end in a line break: the pass has an empty last line to transform.
        QTest::newRow("identity, final line break")
            << names + QStringLiteral("\r\n") << Command([](CBulkCommands& c) {
                   return c.Transform([](const QString& line, int) { return line; });
               })
            << 0;
        // The first line whose new name holds a line break is reported, wherever the threads
        // find the others.
        const int middle = kLineCount / 2 + 1;
        const int last = kLineCount - 1;
        const std::initializer_list<int> breaks[] = {
            {0}, {middle}, {last}, {middle, last}, {kRunLines, last}, {middle + 1, middle}};
        for (const auto& lines : breaks) {
            QStringList numbers;
            for (int line : lines)
                numbers << QString::number(line);
            const QByteArray where = numbers.join(QStringLiteral(", ")).toUtf8();
            const int first = std::min(lines) + 1;
            QTest::addRow("cleanup, breaks on lines %s", where.constData())
                << WithBreakingEscapes(lines) << Command([](CBulkCommands& c) { return c.Cleanup(); })
                << first;
            QTest::addRow("simple cleanup, breaks on lines %s", where.constData())
                << WithBreakingEscapes(lines) << Command([](CBulkCommands& c) {
                       return c.SimpleCleanup({8, {}, {}, {}, {}});
                   })
                << first;
        }
        QTest::newRow("prefix with a line break") << names << Command([](CBulkCommands& c) {
            RenameToolRequest request = Tool(RenameTool::Manipulation, int(ManipulationMode::AddPrefix));
            request.textToAdd = QStringLiteral("a\u2028");
            return c.RunRenameTool(request);
        }) << 1;
    }
    void parallelPassGivesTheSequentialResult() {
        QFETCH(QString, names);
        QFETCH(Command, command);
        QFETCH(int, refused);
        Panes sequential(names, OneThread());
        Panes parallel(names, FourThreads());
        QCOMPARE(command(sequential.commands), refused == 0);
        QCOMPARE(command(parallel.commands), refused == 0);
        QCOMPARE(parallel.left.Text(), sequential.left.Text());
        QCOMPARE(parallel.right.Text(), sequential.right.Text());
        const QStringList warnings = parallel.prompts.Texts(CScriptedPrompts::Kind::Warning);
        QCOMPARE(warnings, sequential.prompts.Texts(CScriptedPrompts::Kind::Warning));
        if (refused > 0)
            QCOMPARE(warnings, QStringList{CStringTable::Load(StringId::LineBreakInNewName)
                                               .arg(QString::number(refused),
                                                    ReadPaneLine(parallel.left, refused - 1))});
    }

    // Each line's number reaches its transformation, across every run border.
    void everyLineHasItsOwnNumber() {
        QStringList names;
        for (int i = 0; i < kLineCount; ++i)
            names << QString();
        Panes parallel(names.join(QStringLiteral("\r\n")), FourThreads());
        RenameToolRequest request = Tool(RenameTool::Enumeration, int(EnumerationMode::Numbers));
        request.startNumber = 1;
        request.minimumLength = 0;
        QVERIFY(parallel.commands.RunRenameTool(request));
        const QStringList lines = parallel.left.Text().split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), kLineCount);
        for (int i = 0; i < kLineCount; ++i)
            QCOMPARE(lines[i], QString::number(i + 1));
    }
};

QTEST_GUILESS_MAIN(TestLinePass)
#include "test_line_pass.moc"
