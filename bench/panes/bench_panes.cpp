// The name panes at up to millions of names, each figure against a reference measured in the same
// run.
//   QT_QPA_PLATFORM=offscreen bench_panes keys [maximum line count [minimum line count]]
//       one mask keystroke (insert, delete; left, right) including the repaint, against the same
//       edit on a QStringList; one keystroke in the pane itself, against one repaint
//   QT_QPA_PLATFORM=offscreen bench_panes whole N
//       RefreshPanes, mask Undo, Reset, the justification switch at N names, against joining
//       the names into one text; the memory the three panes take per name, and its growth per
//       mask keystroke
// run.sh runs them all, whole at 1M and 2M names to show that every operation is linear.

#include "../model/BenchSupport.h"
#include "core/model/CFilenameMask.h"
#include "core/model/CRenameModel.h"
#include "gui/model/CKestrandEdit.h"
#include "gui/model/CNamePane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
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

// A field of /proc/self/status in kilobytes (VmRSS, VmHWM).
qint64 StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Starts the peak resident size afresh at the current size.
void ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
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
        for (CNamePane* pane : {oldPane, leftPane, rightPane}) {
            pane->SetPaneFont(font);
            pane->setGeometry(0, 30, 600, 300);
        }
        oldPane->move(600, 30);
        rightPane->hide();
        edit->setGeometry(0, 0, 600, 25);
        QObject::connect(edit, &CKestrandEdit::maskChanged, [this] { mask.OnMaskChanged(); });
        QObject::connect(edit, &CKestrandEdit::undoRequested, [this] { mask.Undo(); });
        window.resize(1200, 340);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            std::printf("window not exposed\n");
    }

    void SetList(const QStringList& names) {
        model.ClearEntries();
        for (const QString& name : names) {
            model.Append(std::make_unique<CRenameFile>());
            model.Entries().back()->name = name;
        }
    }

    void Justify(bool right) {
        model.SetRightJustified(right);
        leftPane->setVisible(!right);
        rightPane->setVisible(right);
    }

    void Load(const QStringList& names, bool right) {
        Justify(right);
        SetList(names);
        model.RefreshPanes(false);
        mask.RefreshMaskFromFirstLine();
        Settle();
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

void Keys(int maximum, int minimum) {
    Window w;
    std::printf("one mask keystroke over N names, with the repaint (median ms; ratio to the same edit on a "
                "QStringList)\n");
    std::printf("%9s %-6s %-7s %10s %10s %7s\n", "N", "side", "edit", "pane", "list", "ratio");
    std::vector<std::pair<int, double>> paneKeys;
    for (int count : {10000, 100000, 1000000}) {
        if (count > maximum)
            break;
        if (count < minimum)
            continue;
        const QStringList names = Names(count);
        const int runs = count >= 1000000 ? 5 : 9;
        for (bool right : {false, true}) {
            w.Load(names, right);
            for (bool insert : {true, false}) {
                const int caret = right ? int(names[0].size()) - 4 : 1;
                const double pane = MedianMilliseconds(
                    runs, [&] { w.edit->setCursorPosition(insert || right ? caret : caret + 1); },
                    [&] {
                        QTest::keyClick(w.edit, insert ? Qt::Key_X : Qt::Key_Backspace);
                        w.Settle();
                    });
                QStringList lines;
                const double list = MedianMilliseconds(
                    runs, [&] { lines = names; }, [&] { ListEdit(lines, insert, right); });
                std::printf("%9d %-6s %-7s %10.2f %10.2f %7.2f\n", count, right ? "right" : "left",
                            insert ? "insert" : "delete", pane, list, pane / list);
            }
        }

        // A keystroke typed into the middle of the pane by hand, and the caret moved a page.
        w.Load(names, false);
        CNamePane* pane = w.leftPane;
        pane->setFocus();
        const int middle = pane->LineIndex(count / 2) + 3;
        pane->SetSelection(middle, middle);
        const double repaint = MedianMilliseconds(
            runs, [] {}, [&] { w.Settle(); });
        const double typed = MedianMilliseconds(
            runs, [] {},
            [&] {
                QTest::keyClick(pane, Qt::Key_Q);
                w.Settle();
            });
        const double page = MedianMilliseconds(
            runs, [] {},
            [&] {
                QTest::keyClick(pane, Qt::Key_PageDown);
                w.Settle();
            });
        std::printf(
            "%9d pane: a typed key %.2f ms, Page Down %.2f ms; one repaint alone %.2f ms (ratios %.2f, "
            "%.2f)\n",
            count, typed, page, repaint, typed / repaint, page / repaint);
    }
}

void Whole(int count) {
    Window w;
    const QStringList names = Names(count);
    w.SetList(names);
    // Everything the panes need beyond the list itself is counted from here.
    const qint64 before = StatusKb("VmRSS:");
    ResetPeak();
    QElapsedTimer timer;
    timer.start();
    w.model.RefreshPanes(false);
    w.Settle();
    const double refresh = timer.nsecsElapsed() / 1e6;
    const qint64 filled = StatusKb("VmRSS:");
    const qint64 peak = StatusKb("VmHWM:");

    const double join = MedianMilliseconds(
        3, [] {},
        [&] {
            QString text;
            for (const auto& entry : w.model.Entries()) {
                if (!text.isEmpty())
                    text += QLatin1String("\r\n");
                text += entry->name;
            }
        });

    // Ten typed characters: the panes may grow by those characters on every line, no more.
    w.mask.RefreshMaskFromFirstLine();
    w.edit->setCursorPosition(1);
    // The first edit gives the edited pane its own copy of the names it shared with the others.
    const qint64 beforeFirst = StatusKb("VmRSS:");
    QTest::keyClick(w.edit, Qt::Key_X);
    w.Settle();
    const qint64 beforeTyping = StatusKb("VmRSS:");
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(w.edit, Qt::Key_X);
        w.Settle();
    }
    const qint64 afterTyping = StatusKb("VmRSS:");

    timer.restart();
    QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier);
    w.Settle();
    const double undo = timer.nsecsElapsed() / 1e6;
    timer.restart();
    w.mask.Reset();
    w.Settle();
    const double reset = timer.nsecsElapsed() / 1e6;
    timer.restart();
    w.Justify(true);
    w.Settle();
    const double toRight = timer.nsecsElapsed() / 1e6;
    timer.restart();
    w.Justify(false);
    w.Settle();
    const double toLeft = timer.nsecsElapsed() / 1e6;
    timer.restart();
    w.model.RefreshPanes(false);
    w.Settle();
    const double again = timer.nsecsElapsed() / 1e6;

    std::printf("%d names (ms; ratio to joining the names into one text, %.1f ms)\n", count, join);
    std::printf("  RefreshPanes, first fill %8.1f  ratio %.2f\n", refresh, refresh / join);
    std::printf("  RefreshPanes, again      %8.1f  ratio %.2f\n", again, again / join);
    std::printf("  mask Undo                %8.1f  ratio %.2f\n", undo, undo / join);
    std::printf("  Reset                    %8.1f  ratio %.2f\n", reset, reset / join);
    std::printf("  switch to right          %8.1f  ratio %.2f\n", toRight, toRight / join);
    std::printf("  switch to left           %8.1f  ratio %.2f\n", toLeft, toLeft / join);
    std::printf("  memory of the three panes: %.0f bytes per name resident, %.0f at the peak of the fill\n",
                (filled - before) * 1024.0 / count, (peak - before) * 1024.0 / count);
    std::printf("  the first typed character: %.1f bytes per name (the edited pane's own copy)\n",
                (beforeTyping - beforeFirst) * 1024.0 / count);
    std::printf("  growth over ten more typed characters: %.1f bytes per name (a character is 2)\n",
                (afterTyping - beforeTyping) * 1024.0 / count);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("keys");
    const int count = argc > 2 ? atoi(argv[2]) : 1000000;
    if (mode == "whole")
        Whole(count);
    else
        Keys(count, argc > 3 ? atoi(argv[3]) : 0);
    return 0;
}
