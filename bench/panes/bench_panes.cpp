// Mask keystrokes and pane refreshes on the real panes, each against a reference measured in the
// same run: the same edit on a QStringList in memory, and one setPlainText of the same text.
//   QT_QPA_PLATFORM=offscreen bench_panes [maximum line count]
// With NOSETTLE set, a keystroke is timed without the repaint that follows it.

#include "core/model/CFilenameMask.h"
#include "gui/model/CKestrandEdit.h"
#include "gui/model/CNamePane.h"
#include "core/model/CRenameModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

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

struct Window {
    QWidget window;
    CNamePane* oldPane = new CNamePane(false, true, &window);
    CNamePane* leftPane = new CNamePane(false, false, &window);
    CNamePane* rightPane = new CNamePane(true, false, &window);
    CRenameModel model{*oldPane, *leftPane, *rightPane};
    CKestrandEdit* edit = new CKestrandEdit(&window);
    CFilenameMask mask{model, *edit};

    Window() {
        const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        int y = 30;
        for (CNamePane* pane : {oldPane, leftPane, rightPane}) {
            pane->SetPaneFont(font);
            pane->setGeometry(0, y, 600, 300);
        }
        rightPane->hide();
        edit->setGeometry(0, 0, 600, 25);
        QObject::connect(edit, &CKestrandEdit::maskChanged, [this] { mask.OnMaskChanged(); });
        window.resize(600, 340);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            std::printf("window not exposed\n");
    }

    void Load(const QStringList& names, bool right) {
        model.SetRightJustified(right);
        leftPane->setVisible(!right);
        rightPane->setVisible(right);
        model.renameList.clear();
        for (const QString& name : names) {
            model.renameList.push_back(std::make_unique<CRenameFile>());
            model.renameList.back()->name = name;
        }
        model.RefreshPanes(false);
        mask.RefreshMaskFromFirstLine();
        QApplication::processEvents();
    }

    void Settle() {
        QApplication::processEvents();
        window.repaint();
    }
};

// The reference: the same one-character edit on every line of a list in memory.
void ListEdit(QStringList& lines, bool insert, bool right) {
    for (QString& line : lines) {
        const int column = right ? int(line.size()) - 4 : 1;
        if (column < 0 || column > line.size())
            continue;
        if (insert)
            line.insert(column, u'X');
        else if (column < line.size())
            line.remove(column, 1);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int maximum = argc > 1 ? atoi(argv[1]) : 1000000;
    Window w;

    std::printf("one mask keystroke over N names (median ms; ratio to the same edit on a QStringList)\n");
    std::printf("%9s %-6s %-7s %10s %10s %7s\n", "N", "side", "edit", "pane", "list", "ratio");
    for (int count : {10000, 100000, 1000000}) {
        if (count > maximum)
            break;
        const QStringList names = Names(count);
        const int runs = count >= 1000000 ? 3 : 5;
        for (bool right : {false, true}) {
            w.Load(names, right);
            for (bool insert : {true, false}) {
                const int caret = right ? int(names[0].size()) - 4 : 1;
                const double pane = Measure(
                    runs, [&] { w.edit->setCursorPosition(insert || right ? caret : caret + 1); },
                    [&] {
                        QTest::keyClick(w.edit, insert ? Qt::Key_X : Qt::Key_Backspace);
                        if (qEnvironmentVariableIsEmpty("NOSETTLE"))
                            w.Settle();
                    });
                QStringList lines;
                const double list = Measure(
                    runs, [&] { lines = names; }, [&] { ListEdit(lines, insert, right); });
                std::printf("%9d %-6s %-7s %10.2f %10.2f %7.1f\n", count, right ? "right" : "left",
                            insert ? "insert" : "delete", pane, list, pane / list);
            }
        }
    }

    const int count = std::min(100000, maximum);
    const QStringList names = Names(count);
    const QString text = names.join(QStringLiteral("\r\n"));
    std::printf("\nfilling the panes with %d names until laid out (median ms)\n", count);
    w.Load(QStringList(), false);
    QPlainTextEdit reference(&w.window);
    reference.setLineWrapMode(QPlainTextEdit::NoWrap);
    reference.setGeometry(0, 30, 600, 300);
    reference.show();
    const double plain = Measure(
        5, [&] { reference.clear(); },
        [&] {
            reference.setPlainText(names.join(u'\n'));
            QApplication::processEvents();
            reference.repaint();
        });
    reference.hide();
    w.model.renameList.clear();
    for (const QString& name : names) {
        w.model.renameList.push_back(std::make_unique<CRenameFile>());
        w.model.renameList.back()->name = name;
    }
    const double refresh = Measure(
        5, [&] { w.oldPane->SetText(QString()); },
        [&] {
            w.model.RefreshPanes(false);
            w.Settle();
        });
    const double transform = Measure(
        5, [] {},
        [&] {
            w.model.TransformLines([](const QString& line, int) { return line; });
            w.Settle();
        });
    std::printf("one setPlainText          %8.1f\n", plain);
    std::printf("RefreshPanes (3 panes)    %8.1f  ratio %.2f\n", refresh, refresh / plain);
    std::printf("line transform pass       %8.1f  ratio %.2f\n", transform, transform / plain);
    return 0;
}
