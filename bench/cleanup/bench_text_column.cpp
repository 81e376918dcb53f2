// The clipboard column over N names in the real main window, from the mask edit's caret, against
// the line transform pass with a transformation that returns its line, on the same pane in the
// same run. Both are timed until the panes are laid out and painted.
//   QT_QPA_PLATFORM=offscreen bench_text_column [N]

#include "core/model/CPaneText.h"
#include "core/model/CRenameModel.h"
#include "gui/app/CKestrandDlg.h"
#include "gui/model/CKestrandEdit.h"
#include "gui/platform/CQtDesktop.h"
#include "model/BenchSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

QStringList Names(int count) {
    QRandomGenerator random(42);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        QString name;
        const int length = 10 + int(random.bounded(51));
        for (int c = 0; c < length - 4; ++c)
            name += QChar(u'a' + random.bounded(26));
        names << name + QStringLiteral(".jpg");
    }
    return names;
}

// Median of several runs, in milliseconds.
double Measure(int runs, const std::function<void()>& setup, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        setup();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int runs = 5;

    CSilentPrompts prompts;
    CPosixFileSystem files;
    CQtDesktop desktop;
    CPlatform platform{prompts, files, desktop};
    ProgramSettings settings;
    settings.CleanLists = true;
    CKestrandDlg dialog(settings, platform, QFont(QStringLiteral("Monospace")));
    dialog.OnInitDialog();
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        std::printf("window not exposed\n");
    CRenameModel& model = dialog.Model();
    const QStringList names = Names(count);
    for (const QString& name : names) {
        model.renameList.push_back(std::make_unique<CRenameFile>());
        model.renameList.back()->name = name;
    }
    QStringList column;
    for (int i = 0; i < count; ++i)
        column << QString::number(i + 1);
    QGuiApplication::clipboard()->setText(column.join(u'\n') + u'\n');

    const auto settle = [&] {
        QApplication::processEvents();
        dialog.repaint();
    };
    std::printf("%d names, median of %d runs in ms (pane laid out and painted)\n", count, runs);
    std::printf("%-6s %12s %12s %7s\n", "side", "identity", "column", "ratio");
    for (bool right : {false, true}) {
        qobject_cast<QRadioButton*>(dialog.Control(right ? 205 : 204))->click();
        const auto reload = [&] {
            model.RefreshPanes(false);
            dialog.RefreshMaskFromFirstLine();
            dialog.lastFocusedNameControl = dialog.MaskEdit();
            // Just before the ending of the first name: counted from the end when right-justified.
            dialog.MaskEdit()->setCursorPosition(int(names[0].size()) - 4);
            settle();
        };
        const double identity = Measure(runs, reload, [&] {
            model.TransformLines([](const QString& line, int) { return line; });
            settle();
        });
        const double insert = Measure(runs, reload, [&] {
            dialog.OnInsertColumn();
            settle();
        });
        // The names hold letters only: the number can only come from the column.
        if (!model.ActivePane().Line(count - 1).contains(QString::number(count)))
            std::printf("the column did not arrive\n");
        std::printf("%-6s %12.1f %12.1f %7.2f\n", right ? "right" : "left", identity, insert,
                    insert / identity);
    }
    return 0;
}
