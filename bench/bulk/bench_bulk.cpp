// Every bulk command of the main window over 100,000 names, each against the line transform pass
// with a transformation that returns its input, measured on the same panes in the same run.
//   QT_QPA_PLATFORM=offscreen bench_bulk [name count]
// Each figure is the median of several runs, from the command until the panes are laid out and
// painted; before every run both new-names panes get the same names again.

#include "core/cleanup/CCleanupTransform.h"
#include "core/cleanup/SimpleCleanup.h"
#include "core/cleanup/SimpleCleanupValues.h"
#include "core/model/CBulkCommands.h"
#include "core/model/CPaneText.h"
#include "core/model/CRenameModel.h"
#include "core/platform/HeapPolicy.h"
#include "core/tools/RenameToolRequest.h"
#include "core/tools/RenameTools.h"
#include "gui/app/CKestrandDlg.h"
#include "gui/cleanup/SimpleCleanupControls.h"
#include "gui/model/CKestrandEdit.h"
#include "gui/tools/RenameToolsControls.h"
#include "model/BenchSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Names with what the commands work on: separators, escapes, brackets, filter words, endings.
QStringList Names(int count) {
    // The three tables hold 16, 5 and 5 strings, and the bounds passed to random.bounded() below
    // repeat these sizes by hand. An entry added without raising its bound is never picked, and
    // one removed without lowering it lets the index run past the table.
    static const char* const words[] = {"the",   "best",   "SONG",   "live",  "01",  "track",
                                        "%20",   "[2004]", "(hd)",   "www.",  "a.b", "ÄRGER",
                                        "don't", "x264",   "müller", "shared"};
    static const char* const separators[] = {" ", "_", ".", " - ", "+"};
    static const char* const endings[] = {".mp3", ".JPG", ".tar.gz", ".txt", ""};
    // The fixed seed gives the same names in every run of the program, so figures from different
    // runs rest on equal input.
    QRandomGenerator random(42);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString name;
        // bounded(6) yields 0 to 5, so a name has 2 to 7 words, with a separator before each word
        // but the first.
        const int length = 2 + int(random.bounded(6));
        for (int w = 0; w < length; ++w) {
            if (w > 0)
                name += QString::fromUtf8(separators[random.bounded(5)]);
            name += QString::fromUtf8(words[random.bounded(16)]);
        }
        // One of the five endings is empty, so about a fifth of the names get none and the ending
        // commands also meet such lines.
        names << name + QString::fromUtf8(endings[random.bounded(5)]);
    }
    return names;
}

// Each tool has its own mode enumeration, hence the template; the request keeps the mode as a
// plain int that means something only together with the tool. Numbering starts at 1 with a minimum
// length of 3 for every request built here.
template <class Mode> RenameToolRequest Tool(RenameTool tool, Mode mode) {
    RenameToolRequest request;
    request.tool = tool;
    request.mode = int(mode);
    request.startNumber = 1;
    request.minimumLength = 3;
    return request;
}

// Acts on the dialog the next command opens, as soon as it is up.
void WhenModal(const std::function<void(QDialog*)>& act) {
    // The zero timer fires only once an event loop runs. A modal dialog blocks its caller inside
    // such a loop, so this must be armed before the command that opens the dialog; afterwards
    // would be too late.
    QTimer::singleShot(0, [act] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            act(dialog);
        else
            std::printf("no dialog came up\n");
    });
}

// Takes the request by value and returns the changed copy, so calls can be nested to set several
// fields, as for the old and new ending below.
RenameToolRequest With(RenameToolRequest request, QString RenameToolRequest::*field, const QString& text) {
    request.*field = text;
    return request;
}

} // namespace

int main(int argc, char** argv) {
    // As the program does at start.
    KeepFreedMemoryForNextCommand();
    QApplication app(argc, argv);
    const int count = argc > 1 ? atoi(argv[1]) : 100000;
    constexpr int kRuns = 5;

    // Declared before the window, so it is destroyed after it. Some commands below switch options
    // in bench.settings right before calling the window and count on the window working with this
    // same object.
    CBenchPlatform bench;
    bench.settings.CleanLists = true;
    CKestrandDlg window(bench.settings, bench.platform, QFont(QStringLiteral("Monospace")));
    window.OnInitDialog();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::printf("window not exposed\n");

    const QStringList names = Names(count);
    CRenameModel& model = window.Model();
    for (const QString& name : names) {
        model.Append(std::make_unique<CRenameFile>());
        model.Entries().back()->name = name;
    }
    model.RefreshPanes(false);
    // The list was filled through the model and not by a command of the window, so the list
    // commands are enabled by hand.
    window.EnableListCommands(true, false);
    // The separator stands only between names, so pane line i holds names[i] and no empty line
    // follows the last one.
    const QString text = names.join(QStringLiteral("\r\n"));
    // A number for every name, copied from a spreadsheet column: one per line, a final line feed.
    for (int i = 1; i <= count; ++i)
        bench.desktop.clipboard += QString::number(i) + u'\n';

    // The setup ends with the restored text already laid out and painted. The timed part therefore
    // holds the work and the layout and painting it causes, not those of the reset.
    const auto time = [&](const std::function<void()>& work) {
        return MedianMilliseconds(
            kRuns,
            [&] {
                model.LeftPane().SetText(text);
                model.RightPane().SetText(text);
                QApplication::processEvents();
                window.repaint();
            },
            [&] {
                work();
                // Work the command has posted to the event loop is finished here, and repaint()
                // then paints at once instead of waiting for a later paint event. Without both,
                // the clock would stop too early.
                QApplication::processEvents();
                window.repaint();
            });
    };
    const auto identity = [&] { model.TransformLines([](const QString& line, int) { return line; }); };

    CBulkCommands& bulk = window.BulkCommands();
    const SimpleCleanupValues allOptions{127, QStringLiteral("song"), QStringLiteral("Tune"),
                                         bench.settings.SimpleCleanupSearchChars,
                                         bench.settings.SimpleCleanupReplaceChars};
    // Built from the same values that the direct command and the dialog command use, so the time
    // of the transformation alone belongs to the same work as theirs.
    const CRenameModel::LineTransform allOptionsTransform =
        CSimpleCleanupTransform(allOptions.options, allOptions.search, allOptions.replacement,
                                allOptions.searchChars, allOptions.replaceChars);
    const RenameToolRequest everyWord =
        Tool(RenameTool::Capitalization, CapitalizationMode::EveryWordCapital);
    const RenameToolRequest numbersByMask =
        With(Tool(RenameTool::Enumeration, EnumerationMode::NumbersByMask), &RenameToolRequest::mask,
             QStringLiteral("%n - %o"));
    const RenameToolRequest letters = With(Tool(RenameTool::Enumeration, EnumerationMode::Letters),
                                           &RenameToolRequest::startLetters, QStringLiteral("aa"));
    const RenameToolRequest endings = With(With(Tool(RenameTool::FileEndings, FileEndingMode::ReplaceEnding),
                                                &RenameToolRequest::oldEnding, QStringLiteral("jpg")),
                                           &RenameToolRequest::newEnding, QStringLiteral("png"));
    const RenameToolRequest byMask = With(Tool(RenameTool::Manipulation, ManipulationMode::ByMask),
                                          &RenameToolRequest::mask, QStringLiteral("%o (copy)"));
    // Each command with the transformation it runs on every line, where it has one of its own.
    struct Command {
        const char* name;
        std::function<void()> run;
        // Left empty for a command without a line transformation; the report then prints a dash
        // instead of calling it.
        CRenameModel::LineTransform transform;
    };
    // The lambdas capture the locals of main by reference, so the table must not outlive them. The
    // transformations, by contrast, are built once here, and the cleanup one is constructed from
    // the settings as they stand at this point.
    const std::vector<Command> commands{
        {"Cleanup (Alt+C)", [&] { window.OnCleanup(); }, CCleanupTransform(bench.settings.FilenameCleanups)},
        {"Simple cleanup, basic (Alt+S)",
         [&] {
             // Set in each run, because the setting persists between commands and the dialog
             // variant below turns it off.
             bench.settings.BasicSimpleCleanup = true;
             window.OnSimpleCleanup();
         },
         [](const QString& line, int) { return BasicSimpleCleanup(line); }},
        {"Simple cleanup, every option", [&] { bulk.SimpleCleanup(allOptions); }, allOptionsTransform},
        {"Simple cleanup through its dialog (Alt+S)",
         [&] {
             // With the basic variant off, the command is expected to open its dialog. The options
             // are stored before that, and the click is armed before the call that blocks.
             bench.settings.BasicSimpleCleanup = false;
             allOptions.StoreInto(bench.settings);
             WhenModal([](QDialog* dialog) {
                 // Controls are found by object name, which is the control's number written as
                 // decimal text.
                 dialog->findChild<QPushButton*>(QString::number(int(SimpleCleanupControl::OkButton)))
                     ->click();
             });
             window.OnSimpleCleanup();
         },
         allOptionsTransform},
        {"Capitalization, every word", [&] { bulk.RunRenameTool(everyWord); },
         RenameToolTransform(everyWord)},
        {"Enumeration, numbers by mask", [&] { bulk.RunRenameTool(numbersByMask); },
         RenameToolTransform(numbersByMask)},
        {"Enumeration, letters at the end", [&] { bulk.RunRenameTool(letters); },
         RenameToolTransform(letters)},
        {"File endings, replace a certain one", [&] { bulk.RunRenameTool(endings); },
         RenameToolTransform(endings)},
        {"Name manipulation, by mask", [&] { bulk.RunRenameTool(byMask); }, RenameToolTransform(byMask)},
        {"Rename tools through its dialog (Alt+T)",
         [&] {
             // The mask reaches the dialog through the settings, while tool and mode are picked in
             // its lists.
             bench.settings.EnumFileMask = numbersByMask.mask;
             WhenModal([](QDialog* dialog) {
                 const auto control = [dialog](RenameToolsControl id) {
                     return dialog->findChild<QWidget*>(QString::number(int(id)));
                 };
                 // The tool is chosen before the mode, since a mode number has a meaning only for
                 // a given tool.
                 qobject_cast<QComboBox*>(control(RenameToolsControl::ToolList))
                     ->setCurrentIndex(int(RenameTool::Enumeration));
                 qobject_cast<QComboBox*>(control(RenameToolsControl::ModeList))
                     ->setCurrentIndex(int(EnumerationMode::NumbersByMask));
                 qobject_cast<QPushButton*>(control(RenameToolsControl::OkButton))->click();
             });
             window.OnRenameTools();
         },
         RenameToolTransform(numbersByMask)},
        {"Text column from the clipboard (Alt+I)",
         [&] {
             // The column goes in at the caret of the mask edit, so the caret is put back to the
             // same place before each insertion.
             window.MaskEdit()->setCursorPosition(4);
             window.OnInsertColumn();
         },
         {}},
    };

    // The transformation alone over the same names in memory: what is left of a command's time
    // once the pass is taken away.
    const auto alone = [&](const CRenameModel::LineTransform& transform) {
        qsizetype size = 0;
        const double median = MedianMilliseconds(
            kRuns, [] {},
            [&] {
                // The line index is passed along because a transformation may depend on it, as
                // numbering does. The names stay unchanged, so every run gets the same input.
                for (int line = 0; line < names.size(); ++line)
                    size += transform(names[line], line).size();
            });
        // The results are used, so that the calls cannot be optimised away.
        if (size < 0)
            std::printf("\n");
        return median;
    };

    std::printf("%d names; median of %d runs in ms; ratio to the identity pass measured just before;\n"
                "the transformation alone over the same names in memory\n",
                count, kRuns);
    std::printf("%-42s %9s %9s %7s %9s\n", "command", "command", "identity", "ratio", "alone");
    double worst = 0;
    for (const Command& command : commands) {
        // The reference is measured anew for each command, so a slow drift of the machine during
        // the program touches both figures of a row about equally. With 20 ms for the identity
        // pass and 30 ms for the command the ratio is 1.50.
        const double reference = time(identity);
        const double measured = time(command.run);
        worst = std::max(worst, measured / reference);
        // The row is left without a line feed, as its last column is measured only after this and
        // completes it.
        std::printf("%-42s %9.1f %9.1f %7.2f", command.name, measured, reference, measured / reference);
        if (command.transform)
            std::printf(" %9.1f\n", alone(command.transform));
        else
            std::printf(" %9s\n", "-");
    }
    std::printf("worst ratio %.2f\n", worst);
    return 0;
}
