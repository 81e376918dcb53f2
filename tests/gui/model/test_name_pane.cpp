/*
 * Checks the on-screen name pane against the in-memory one and drives it as a user would, with
 * synthetic key, mouse, clipboard, drop and input method events. Positions are counted over the
 * whole text with a line break as one place, although Text() writes each break as two characters,
 * CR and LF; the expected numbers rest on that. RunScript turns a line of short words into events,
 * resolving places with PointAt and menu entries with ActionsOf. Slots ending in _data supply the
 * rows that the slot of the same name fetches. The last tests run CRenameModel over panes of both
 * kinds. The system clipboard is shared by the tests, so what one leaves there is still present in
 * the next.
 */
#include "core/model/CMemoryPane.h"
#include "core/model/CRenameModel.h"
#include "core/model/CWorkerPool.h"
#include "gui/model/CNamePane.h"
#include "support/ByteEscapes.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

namespace {

// Leaving the separators out gives entries fixed numbers for the scripts: 0 Undo, 1 Redo, 2 Cut, 3
// Copy, 4 Paste, 5 Delete, 6 Select All. The actions still belong to the menu, so the list must
// not be used after the menu is gone.
QList<QAction*> ActionsOf(const QMenu& menu) {
    QList<QAction*> actions;
    for (QAction* action : menu.actions())
        if (!action->isSeparator())
            actions << action;
    return actions;
}

QPoint PointAt(const CNamePane& pane, const QString& place) {
    const QStringList parts = place.split(u'.');
    const int index = pane.LineIndex(parts[0].toInt()) + parts[1].toInt();
    // One pixel to the right and half a caret down puts the point inside the row and closest to
    // the wanted column, not on the edge between two rows.
    return pane.PointOf(index) + QPoint(1, pane.CaretRect().height() / 2);
}

// Runs a script of user actions, words separated by blanks:
//   KEY or C-KEY, S-KEY, C-S-KEY  a key (Right Left Up Down Home End PgUp PgDn Enter Bs Del or a
//                                 letter) with Ctrl and Shift
//   tTEXT                         typed text
//   pTEXT                         TEXT pasted with Ctrl+V ("|" stands for a line break)
//   @L.C  S@L.C  2@L.C            click, Shift+click, double-click at line L, column C
//   dL.C-L.C                      a drag with the left button
//   menu:N                        the context menu's Nth action (separators not counted)
void RunScript(CNamePane& pane, const QString& script) {
    static const QHash<QString, Qt::Key> keys{
        {QStringLiteral("Right"), Qt::Key_Right},  {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Up"), Qt::Key_Up},        {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Home"), Qt::Key_Home},    {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("PgUp"), Qt::Key_PageUp},  {QStringLiteral("PgDn"), Qt::Key_PageDown},
        {QStringLiteral("Enter"), Qt::Key_Return}, {QStringLiteral("Bs"), Qt::Key_Backspace},
        {QStringLiteral("Del"), Qt::Key_Delete}};
    // A blank ends a word, so typed or pasted text in a script can't contain one; a tab can. The
    // branches below test prefixes in order, and what none of them takes is read as a key.
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        // The size check leaves a lone "t" to the key branch, where it is pressed as a letter; "p"
        // is treated the same way below.
        if (step.startsWith(u't') && step.size() > 1) {
            for (QChar c : step.mid(1)) {
                // The character travels as the event's text with no key code, so characters that
                // no key stands for, such as U+2028, can be typed too. Each UTF-16 unit is a press
                // and release of its own.
                QTest::sendKeyEvent(QTest::Press, &pane, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, &pane, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        } else if (step.startsWith(u'p') && step.size() > 1) {
            // This replaces the clipboard's content, so a later C-v in the same script pastes this
            // text again.
            QGuiApplication::clipboard()->setText(step.mid(1).replace(u'|', u'\n'));
            QTest::keyClick(&pane, Qt::Key_V, Qt::ControlModifier);
        } else if (step.startsWith(QLatin1String("menu:"))) {
            // The caller owns the menu and frees it at the end of the step. The menu is never
            // shown: the action is triggered directly, so no popup has to be handled.
            std::unique_ptr<QMenu> menu(pane.CreateContextMenu());
            ActionsOf(*menu).at(step.mid(5).toInt())->trigger();
        } else if (step.startsWith(u'@')) {
            QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, PointAt(pane, step.mid(1)));
        } else if (step.startsWith(QLatin1String("S@"))) {
            QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::ShiftModifier, PointAt(pane, step.mid(2)));
        } else if (step.startsWith(QLatin1String("2@"))) {
            const QPoint at = PointAt(pane, step.mid(2));
            // A real double-click starts with an ordinary click, which sets the caret first; both
            // go to the same point.
            QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        } else if (step.startsWith(u'd')) {
            // "d0.1-1.2" gives the ends "0.1" and "1.2". Both points are worked out before the
            // press, so scrolling during the drag would not shift the target.
            const QStringList ends = step.mid(1).split(u'-');
            const QPoint from = PointAt(pane, ends[0]);
            const QPoint to = PointAt(pane, ends[1]);
            QTest::mousePress(pane.viewport(), Qt::LeftButton, Qt::NoModifier, from);
            // The move event is built by hand so that it reports the left button as held down; a
            // move without a held button is no drag.
            QMouseEvent move(QEvent::MouseMove, to, pane.viewport()->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(pane.viewport(), &move);
            QTest::mouseRelease(pane.viewport(), Qt::LeftButton, Qt::NoModifier, to);
        } else {
            Qt::KeyboardModifiers modifiers;
            QString key = step;
            // Strips modifiers one at a time from the front, in whatever order they come:
            // "C-S-End" adds Ctrl, then Shift, and leaves "End" for the table.
            for (;;) {
                if (key.startsWith(QLatin1String("C-")))
                    modifiers |= Qt::ControlModifier;
                else if (key.startsWith(QLatin1String("S-")))
                    modifiers |= Qt::ShiftModifier;
                else
                    break;
                key = key.mid(2);
            }
            // Names in the table win; otherwise the first character is the key, as with the "a" of
            // "C-a". A misspelt key name would therefore press its first letter and not fail here.
            if (keys.contains(key))
                QTest::keyClick(&pane, keys[key], modifiers);
            else
                QTest::keyClick(&pane, key[0].toLatin1(), modifiers);
        }
    }
}

} // namespace

// The on-screen pane must hold names exactly as the in-memory model does.
class TestNamePane : public QObject {
    Q_OBJECT
private slots:
    void keepsEveryCharacterOfAName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("expected");
        // The no-break space and U+2028 are characters that QTextDocument::toPlainText() replaces
        // with a blank and a line feed. Here they must come back unchanged and must not split the
        // line.
        QTest::newRow("no-break space") << QStringLiteral("a\u00A0b") << 1 << QStringLiteral("a\u00A0b");
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << 1 << QStringLiteral("a\u2028b");
        QTest::newRow("crlf") << QStringLiteral("a\r\nb") << 2 << QStringLiteral("a\r\nb");
        // A lone CR is a break like any other and is read back as CR LF, so the text returned can
        // be longer than the one set.
        QTest::newRow("lone cr breaks") << QStringLiteral("a\rb") << 2 << QStringLiteral("a\r\nb");
        // A break at the end opens another, empty line, which is why the count is 2. Likewise the
        // empty text below is one empty line, not zero lines.
        QTest::newRow("trailing break") << QStringLiteral("a\r\n") << 2 << QStringLiteral("a\r\n");
        QTest::newRow("empty") << QString() << 1 << QString();
    }
    void keepsEveryCharacterOfAName() {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFETCH(QString, expected);
        CNamePane pane(false, false);
        pane.show();
        CMemoryPane memory;
        // Both kinds of pane go through their common base with the same row, so a difference
        // between them shows up as a failure of one. The casts give the list a single element
        // type.
        for (CPaneText* p : {static_cast<CPaneText*>(&pane), static_cast<CPaneText*>(&memory)}) {
            p->SetText(text);
            QCOMPARE(p->LineCount(), lines);
            QCOMPARE(p->Text(), expected);
        }
        QCOMPARE(pane.Line(0), memory.Line(0));
    }

    void byteEscapesShowAsTheReplacementCharacter() {
        // The bytes of a name that is not UTF-8 show as U+FFFD, in the same column, while the
        // pane keeps them.
        const QString escaped = ByteEscaped("caf\xe9.txt");
        // Draws a text in a fresh pane of fixed size and returns the picture with the text read
        // back. Using the same size and state each time lets whole images be compared pixel by
        // pixel.
        auto drawn = [](const QString& text) {
            CNamePane pane(false, false);
            pane.resize(200, 60);
            pane.show();
            pane.SetText(text);
            return std::make_pair(pane.viewport()->grab().toImage(), pane.Text());
        };
        const auto [image, text] = drawn(escaped);
        QCOMPARE(text, escaped);
        QCOMPARE(image, drawn(QStringLiteral("caf\uFFFD.txt")).first);
        // The second comparison proves that the escape is really drawn: if it were left out, the
        // picture would equal that of "caf.txt".
        QVERIFY(image != drawn(QStringLiteral("caf.txt")).first);
    }

    void indexesAndReplacementMatchTheModel() {
        CNamePane pane(false, false);
        pane.show();
        pane.SetText(QStringLiteral("abc.txt\r\nde.txt\r\nfghij.txt"));
        QCOMPARE(pane.LineIndex(1), 8);
        // A line number past the end gives -1, so callers have to check it before adding a column.
        QCOMPARE(pane.LineIndex(3), -1);
        // The argument is an index into the text, not a line number: 9 lies in "de.txt", whose
        // length is 6.
        QCOMPARE(pane.LineLength(9), 6);
        // The place just before a break still belongs to the line it ends, and the end of the text
        // belongs to the last line.
        QCOMPARE(pane.LineFromIndex(7), 0);
        QCOMPARE(pane.LineFromIndex(8), 1);
        QCOMPARE(pane.LineFromIndex(24), 2);
        // Typing one character first gives the pane an undo step, so that the check after the bulk
        // edit has something to lose.
        QTest::keyClicks(&pane, QStringLiteral("q"));
        QVERIFY(pane.IsUndoAvailable());
        pane.BeginBulkEdit();
        for (int i = 0; i < pane.LineCount(); ++i) {
            const int s = pane.LineIndex(i);
            pane.SetSelection(s + 1, s + 1);
            pane.ReplaceSelection(QStringLiteral("X"));
        }
        pane.EndBulkEdit();
        QCOMPARE(pane.Text(), QStringLiteral("qXabc.txt\r\ndXe.txt\r\nfXghij.txt"));
        // The caret is left on the last line edited, where it shows with the focus.
        QCOMPARE(pane.CaretPosition(), pane.LineIndex(2) + 2);
        QCOMPARE(pane.SelectionStart(), pane.CaretPosition());
        QCOMPARE(pane.SelectionEnd(), pane.CaretPosition());
        // The replacement is not in the pane's undo history, and what came before no longer fits.
        QVERIFY(!pane.IsUndoAvailable());
    }

    // Both panes get the same implicitly shared QString. An edit in one must reach neither the
    // other pane, nor the string, nor a pane filled from that string later.
    void panesFilledWithOneTextStaySeparate() {
        CNamePane left(false, false), right(true, false);
        const QString text = QStringLiteral("abc\r\nde");
        left.SetText(text);
        right.SetText(text);
        left.SetSelection(1, 1);
        left.ReplaceSelection(QStringLiteral("X"));
        QCOMPARE(left.Text(), QStringLiteral("aXbc\r\nde"));
        QCOMPARE(right.Text(), text);
        CNamePane later(false, false);
        later.SetText(text);
        QCOMPARE(later.Text(), text);
    }

    // The pane is read before it has ever been shown, so its text must not depend on a first paint
    // or show event. The second text is set while still hidden and has to be the one found after
    // show().
    void hiddenPaneIsExactWhenRead() {
        CNamePane pane(true, false);
        pane.SetText(QStringLiteral("x\r\ny"));
        QCOMPARE(pane.LineCount(), 2);
        QCOMPARE(pane.Line(1), QStringLiteral("y"));
        pane.SetText(QStringLiteral("z"));
        pane.show();
        QCOMPARE(pane.Text(), QStringLiteral("z"));
    }

    void longTextsArriveWhole() {
        CNamePane pane(false, false);
        pane.show();
        QStringList lines;
        for (int i = 0; i < 40000; ++i)
            lines << QStringLiteral("name %1.txt").arg(i);
        const QString first = lines.join(QStringLiteral("\r\n"));
        lines[39999] = QStringLiteral("last");
        const QString second = lines.join(QStringLiteral("\r\n"));
        pane.SetText(first);
        pane.SetText(second);
        QCOMPARE(pane.LineCount(), 40000);
        QCOMPARE(pane.Line(39999), QStringLiteral("last"));
        QCOMPARE(pane.Text(), second);
    }

    void everyCharacterStaysReachable_data() {
        QTest::addColumn<bool>("right");
        QTest::newRow("left") << false;
        QTest::newRow("right") << true;
    }
    void everyCharacterStaysReachable() {
        QFETCH(bool, right);
        CNamePane pane(right, false);
        pane.SetPaneFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        pane.resize(200, 120);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // Wide characters as well: the line is wider than its character count says.
        const QString longLine =
            QStringLiteral("S") + QString(150, u'm') + QString(150, QChar(0x4E2D)) + QStringLiteral("E");
        pane.SetText(QStringLiteral("short\r\n") + longLine);
        // repaint() paints at once and does not wait for the event loop, so the scroll range and
        // points read next are those of a painted pane.
        pane.viewport()->repaint();
        QScrollBar* bar = pane.horizontalScrollBar();
        const int lineStart = pane.LineIndex(1);
        const int lineEnd = lineStart + int(longLine.size());
        const int width = pane.viewport()->width();
        if (right) {
            // A right-aligned pane opens on the ends of the lines.
            QCOMPARE(bar->value(), bar->maximum());
        }
        // The line is far wider than the 200 pixel pane, so its two ends can't be in view
        // together; each is checked at its own end of the scroll bar.
        bar->setValue(bar->minimum());
        pane.viewport()->repaint();
        const QPoint first = pane.PointOf(lineStart);
        QVERIFY2(first.x() >= 0 && first.x() < width, "first character out of reach");
        bar->setValue(bar->maximum());
        pane.viewport()->repaint();
        const QPoint last = pane.PointOf(lineEnd);
        // The upper limit is inclusive here, unlike for the first character, because this point is
        // the caret place behind the last character and may lie on the edge.
        QVERIFY2(last.x() > 0 && last.x() <= width, "last character out of reach");
        if (right) {
            // Short lines end where the widest one does, also after an edit.
            QCOMPARE(pane.PointOf(5).x(), last.x());
            pane.SetSelection(0, 0);
            pane.ReplaceSelection(QStringLiteral("longer "));
            pane.viewport()->repaint();
            QCOMPARE(pane.PointOf(12).x(), pane.PointOf(pane.LineIndex(1) + int(longLine.size())).x());
        }
    }

    // The editing behaviour, as key and mouse scripts on the real widget. Lines are written with
    // "/" between them; each script ends with the text and the selection (anchor, caret).
    void editingScripts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        // Anchor and caret are given separately because the direction of a selection matters:
        // selecting "two" backwards from the end gives 7 and 4, not 4 and 7.
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("caret");
        const QString names = QStringLiteral("abc.txt/de.txt/fghij.txt");
        QTest::newRow("typing") << names << "Right Right tX"
                                << "abXc.txt/de.txt/fghij.txt" << 3 << 3;
        QTest::newRow("backspace at the end") << names << "End Bs"
                                              << "abc.tx/de.txt/fghij.txt" << 6 << 6;
        // The text ends at 24; Enter moves the caret to 25, the start of a new line, and "z" moves
        // it to 26.
        QTest::newRow("enter at the end") << names << "C-End Enter tz"
                                          << "abc.txt/de.txt/fghij.txt/z" << 26 << 26;
        QTest::newRow("enter splits") << names << "@1.1 Enter"
                                      << "abc.txt/d/e.txt/fghij.txt" << 10 << 10;
        QTest::newRow("shift+enter is a break") << names << "@0.1 S-Enter"
                                                << "a/bc.txt/de.txt/fghij.txt" << 2 << 2;
        // "@1.0" is index 8. Backspace there removes the break as one character and leaves the
        // caret at 7, where the two names now meet.
        QTest::newRow("backspace joins") << names << "@1.0 Bs"
                                         << "abc.txtde.txt/fghij.txt" << 7 << 7;
        QTest::newRow("delete joins") << names << "@0.7 Del"
                                      << "abc.txtde.txt/fghij.txt" << 7 << 7;
        QTest::newRow("shift+arrows then typing") << names << "S-Right S-Right tQ"
                                                  << "Qc.txt/de.txt/fghij.txt" << 1 << 1;
        QTest::newRow("select all, type") << names << "C-a tX"
                                          << "X" << 1 << 1;
        QTest::newRow("plain arrow ends a selection") << names << "C-a Left" << names << 0 << 0;
        QTest::newRow("ctrl+shift+end") << names << "@0.2 C-S-End" << names << 2 << 24;
        QTest::newRow("ctrl+home") << names << "C-End C-Home" << names << 0 << 0;
        QTest::newRow("home and end") << names << "@1.3 Home S-End" << names << 8 << 14;
        // The lines start at 0, 8 and 11. From column 5 the first Down can only reach column 2 of
        // "xy", at 10, but the second returns to column 5, at 11 + 5 = 16: the wanted column
        // outlives a short line.
        QTest::newRow("down keeps the column") << "abcdefg/xy/klmnopq"
                                               << "@0.5 Down Down"
                                               << "abcdefg/xy/klmnopq" << 16 << 16;
        QTest::newRow("up at the top") << names << "@0.3 Up" << names << 3 << 3;
        QTest::newRow("word right") << "one two/x"
                                    << "C-Right"
                                    << "one two/x" << 4 << 4;
        QTest::newRow("word left, shift") << "one two/x"
                                          << "End C-S-Left"
                                          << "one two/x" << 7 << 4;
        QTest::newRow("ctrl+backspace") << "one two/x"
                                        << "End C-Bs"
                                        << "one /x" << 4 << 4;
        QTest::newRow("ctrl+delete") << "one two/x"
                                     << "C-Del"
                                     << "two/x" << 0 << 0;
        QTest::newRow("shift+click extends") << names << "@0.1 S@1.2" << names << 1 << 10;
        QTest::newRow("double-click selects a word") << "one two/x"
                                                     << "2@0.5"
                                                     << "one two/x" << 4 << 7;
        QTest::newRow("drag selects") << names << "d0.1-1.2" << names << 1 << 10;
        // Two typing words with no caret move between them form one undo step, so a single undo
        // empties both. Further down, a click between "X" and "Y" makes two steps, which need two
        // undos.
        QTest::newRow("undo takes typing back at once") << names << "tX tY C-z" << names << 0 << 0;
        QTest::newRow("redo") << names << "tX tY C-z C-S-z"
                              << "XYabc.txt/de.txt/fghij.txt" << 2 << 2;
        QTest::newRow("undo of backspaces") << names << "End Bs Bs Bs C-z" << names << 7 << 7;
        QTest::newRow("undo, several levels") << names << "tX @1.0 tY C-z C-z" << names << 0 << 0;
        // Cutting "abc.txt" leaves an empty first line, so the text ends at 0 + 1 + 6 + 1 + 9 =
        // 17; pasting seven characters there puts the caret at 24.
        QTest::newRow("cut and paste") << names << "S-End C-x C-End C-v"
                                       << "/de.txt/fghij.txtabc.txt" << 24 << 24;
        // The first paste replaces the selected "a" with itself and drops the selection; only the
        // second one adds a character, which leaves the caret at 2.
        QTest::newRow("copy and paste") << names << "S-Right C-c C-v C-v"
                                        << "aabc.txt/de.txt/fghij.txt" << 2 << 2;
        // Six kinds of break stand between seven letters, with "|" turned into a line feed by the
        // script. Each becomes one ordinary line break, so the caret ends at 7 + 6 = 13.
        QTest::newRow("pasted breaks of every kind")
            << "x" << QStringLiteral("pa\u2028b\u2029c\u0085d\uFDD0e\uFDD1f|g") << "a/b/c/d/e/f/gx" << 13
            << 13;
        QTest::newRow("typed line separators")
            << "x" << QStringLiteral("ta\u2028b\u2029c") << "a/b/cx" << 5 << 5;
        QTest::newRow("a pasted tab stays") << "x"
                                            << "pa\tb"
                                            << "a\tbx" << 3 << 3;
        QTest::newRow("context menu undo") << names << "tX menu:0" << names << 0 << 0;
        QTest::newRow("context menu delete") << names << "S-Right S-Right menu:5"
                                             << "c.txt/de.txt/fghij.txt" << 0 << 0;
        QTest::newRow("context menu select all") << names << "menu:6" << names << 0 << 24;
        // The emoji takes two UTF-16 units, so one Right goes from 0 to 2 and never stops inside
        // the pair; the shifted one then selects the "a" up to 3.
        QTest::newRow("surrogate pair as one")
            << QStringLiteral("\U0001F600a") << "Right S-Right" << QStringLiteral("\U0001F600a") << 2 << 3;
        // The "e" and its combining accent are two characters but one caret stop: Right lands at
        // 2, and Del removes only the "x".
        QTest::newRow("combining mark with its letter")
            << QStringLiteral("e\u0301x") << "Right Del" << QStringLiteral("e\u0301") << 2 << 2;
    }
    void editingScripts() {
        QFETCH(QString, text);
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(int, anchor);
        QFETCH(int, caret);
        CNamePane pane(false, false);
        pane.resize(300, 200);
        pane.show();
        // Focus and mouse positions need a window that is really on screen, hence the wait before
        // any event is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.setFocus();
        pane.SetText(QString(text).replace(u'/', QLatin1String("\r\n")));
        RunScript(pane, script);
        QCOMPARE(pane.Text(), QString(expected).replace(u'/', QLatin1String("\r\n")));
        QCOMPARE(pane.AnchorPosition(), anchor);
        QCOMPARE(pane.CaretPosition(), caret);
    }

    void readOnlyPaneOnlyNavigatesAndCopies() {
        CNamePane pane(false, true);
        pane.show();
        pane.setFocus();
        pane.SetText(QStringLiteral("abc\r\nde"));
        RunScript(pane, QStringLiteral("tX Enter Bs Del C-v S-Right C-x @1.1 pY"));
        QCOMPARE(pane.Text(), QStringLiteral("abc\r\nde"));
        QCOMPARE(pane.CaretPosition(), 5);
        // The clipboard still holds the "Y" of the refused paste, so finding "e" there proves that
        // this copy took place.
        RunScript(pane, QStringLiteral("S-Right C-c"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("e"));
        std::unique_ptr<QMenu> menu(pane.CreateContextMenu());
        const QList<QAction*> actions = ActionsOf(*menu);
        // Undo, Cut and Paste are off in a read-only pane even though there is a selection and the
        // clipboard has text; Copy needs only the selection.
        QVERIFY(!actions[0]->isEnabled() && !actions[2]->isEnabled() && !actions[4]->isEnabled());
        QVERIFY(actions[3]->isEnabled());
    }

    void contextMenuFollowsTheState() {
        CNamePane pane(false, false);
        pane.show();
        pane.SetText(QStringLiteral("abc"));
        // Paste depends on the clipboard, which an earlier test may have filled; emptying it gives
        // the menu a known starting state.
        QGuiApplication::clipboard()->clear();
        std::unique_ptr<QMenu> menu(pane.CreateContextMenu());
        QList<QAction*> actions = ActionsOf(*menu);
        QCOMPARE(actions.size(), 7);
        QStringList texts;
        for (QAction* action : actions)
            texts << action->text().section(u'\t', 0, 0);
        // The order of this list is what the numbers in "menu:N" stand for, so moving an entry
        // means changing the scripts as well. The part after the tab, the shortcut, has been cut
        // off.
        QCOMPARE(texts, QStringList({"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}));
        for (int i : {0, 1, 2, 3, 4, 5})
            QVERIFY2(!actions[i]->isEnabled(), qPrintable(actions[i]->text()));
        QVERIFY(actions[6]->isEnabled());
        pane.setFocus();
        // Typing "X" gives Undo something to take back, and selecting it again enables Cut, Copy
        // and Delete. Redo stays off because nothing has been undone yet.
        RunScript(pane, QStringLiteral("tX S-Left"));
        // The old menu is deleted here, which leaves the pointers in the list dangling, so the
        // list has to be filled again before it is used.
        menu.reset(pane.CreateContextMenu());
        actions = ActionsOf(*menu);
        for (int i : {0, 2, 3, 5})
            QVERIFY2(actions[i]->isEnabled(), qPrintable(actions[i]->text()));
        QVERIFY(!actions[1]->isEnabled());
    }

    void textDroppedOnThePaneHasNoSeparators() {
        CNamePane pane(false, false);
        pane.resize(300, 200);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.SetText(QStringLiteral("ab"));
        QMimeData data;
        data.setText(QStringLiteral("x\u2028y"));
        // Index 1 lies between "a" and "b". The drop goes in there, and the U+2028 it carries
        // becomes a real line break, giving "ax" and "yb".
        const QPoint at = pane.PointOf(1) + QPoint(1, 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &drop);
        QCOMPARE(pane.Text(), QStringLiteral("ax\r\nyb"));
    }

    void inputMethodComposes() {
        CNamePane pane(false, false);
        pane.show();
        pane.setFocus();
        pane.SetText(QStringLiteral("ab"));
        pane.SetSelection(1, 1);
        QVERIFY(pane.testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(pane.inputMethodQuery(Qt::ImEnabled).toBool());
        // The first argument is preedit text, which the input method may still change. Only the
        // commit string of the next event enters the name, at the caret, which then moves from 1
        // to 2.
        QInputMethodEvent compose(QStringLiteral("\u00B4"), {});
        QApplication::sendEvent(&pane, &compose);
        // What is being composed is shown, not yet part of the name.
        QCOMPARE(pane.Text(), QStringLiteral("ab"));
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("\u00E9"));
        QApplication::sendEvent(&pane, &commit);
        QCOMPARE(pane.Text(), QStringLiteral("a\u00E9b"));
        QCOMPARE(pane.inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
        QCOMPARE(pane.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("a\u00E9b"));
        QVERIFY(pane.inputMethodQuery(Qt::ImCursorRectangle).toRect().isValid());
        // A read-only pane reports input methods as disabled, so that no composing is started over
        // text that can't take it.
        CNamePane readOnly(false, true);
        QVERIFY(!readOnly.inputMethodQuery(Qt::ImEnabled).toBool());
    }

    void assistiveToolsSeeANamedTextField() {
        CNamePane pane(false, false);
        pane.setAccessibleName(QStringLiteral("New filenames:"));
        pane.show();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&pane);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("New filenames:"));
        pane.SetText(QStringLiteral("a\r\nbc"));
        pane.SetSelection(3, 3);
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("bc"));
        QVERIFY(accessible->state().editable);
        CNamePane readOnly(false, true);
        QVERIFY(QAccessible::queryAccessibleInterface(&readOnly)->state().readOnly);
    }

    void middleClickPastesThePrimarySelection() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Not every platform has a primary selection; X11 has one, Windows does not. There the
        // test is skipped, not failed.
        if (!clipboard->supportsSelection())
            QSKIP("this platform has no primary selection");
        CNamePane source(false, true);
        CNamePane target(false, false);
        for (CNamePane* pane : {&source, &target}) {
            pane->resize(300, 200);
            pane->show();
        }
        source.SetText(QStringLiteral("hello"));
        target.SetText(QStringLiteral("ab"));
        // Selecting with the mouse is enough to fill the primary selection, even in a read-only
        // pane; no copy command is sent.
        RunScript(source, QStringLiteral("2@0.1"));
        QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("hello"));
        QTest::mouseClick(target.viewport(), Qt::MiddleButton, Qt::NoModifier,
                          target.PointOf(1) + QPoint(1, 2));
        QCOMPARE(target.Text(), QStringLiteral("ahellob"));
    }

    void pageKeysMoveByAScreen() {
        CNamePane pane(false, false);
        pane.resize(300, 200);
        pane.show();
        pane.setFocus();
        QStringList lines;
        for (int i = 0; i < 100; ++i)
            lines << QStringLiteral("line %1").arg(i);
        pane.SetText(lines.join(QStringLiteral("\r\n")));
        // The page is taken from the scroll bar because the number of lines that fit depends on
        // the font of the machine.
        const int page = pane.verticalScrollBar()->pageStep();
        QVERIFY(page > 1);
        RunScript(pane, QStringLiteral("PgDn"));
        QCOMPARE(pane.CaretPosition(), pane.LineIndex(page));
        QCOMPARE(pane.FirstVisibleLine(), page);
        RunScript(pane, QStringLiteral("C-End"));
        // The caret is kept in view.
        QCOMPARE(pane.FirstVisibleLine(), 100 - page);
        RunScript(pane, QStringLiteral("PgUp S-PgUp"));
        QCOMPARE(pane.AnchorPosition(), pane.LineIndex(99 - page) + 7);
        QCOMPARE(pane.CaretPosition(), pane.LineIndex(99 - 2 * page) + 7);
    }

    void transformPassKeepsEveryLine() {
        CMemoryPane oldPane, left, right;
        CRenameModel model(oldPane, left, right);
        // These are three lines: empty, "x" and empty. A pass that changes nothing must keep both
        // empty ones, and it must still overwrite the stale right pane with the result.
        left.SetText(QStringLiteral("\r\nx\r\n"));
        right.SetText(QStringLiteral("stale"));
        model.TransformLines([](const QString& line, int) { return line; });
        QCOMPARE(left.Text(), QStringLiteral("\r\nx\r\n"));
        QCOMPARE(right.Text(), left.Text());
        model.TransformLines([](const QString& line, int i) { return line + QString::number(i); });
        QCOMPARE(left.Text(), QStringLiteral("0\r\nx1\r\n2"));
    }

    // Threads read the lines of a pane on screen at the same time, edited or not.
    void transformPassOnScreenPanesSharesOutTheLines() {
        CMemoryPane oldPane;
        CNamePane left(false, false), right(true, false);
        CRenameModel model(oldPane, left, right);
        CWorkerPool pool(4);
        model.SetLinePass(CLinePass(pool, 0, 5));
        QStringList lines;
        for (int i = 0; i < 100; ++i)
            lines << QStringLiteral("name %1").arg(i);
        left.SetText(lines.join(QStringLiteral("\r\n")));
        // An edit in the middle leaves the pane's text in two parts around its gap.
        left.SetSelection(left.LineIndex(50), left.LineIndex(50) + 4);
        left.ReplaceSelection(QStringLiteral("edited"));
        // The expected list gets the same edit by hand: the first four characters of "name 50" are
        // replaced.
        lines[50].replace(0, 4, QStringLiteral("edited"));
        QCOMPARE(model.TransformLines([](const QString& line, int i) { return QString::number(i) + line; }),
                 std::nullopt);
        for (int i = 0; i < 100; ++i)
            lines[i].prepend(QString::number(i));
        QCOMPARE(left.Text(), lines.join(QStringLiteral("\r\n")));
        QCOMPARE(right.Text(), left.Text());
    }

    void refreshPanesWritesAllThree() {
        CMemoryPane oldPane, left, right;
        CRenameModel model(oldPane, left, right);
        // With true and no entries, the panes show a hint in place of names; the next call, with
        // false, has to clear it away again.
        model.RefreshPanes(true);
        QCOMPARE(right.Text(), QStringLiteral("Please choose a folder or drag files/ folders in."));
        for (const char* name : {"a", "b", "c"}) {
            model.Append(std::make_unique<CRenameFile>());
            model.Entries().back()->name = QString::fromLatin1(name);
        }
        // The flag is set by hand so that the last check can tell a refresh that resets the undo
        // state from one that leaves it alone. The snapshot must equal the new text, so that an
        // undo can't bring back an older list.
        model.MaskUndo().inDeletionRun = true;
        model.RefreshPanes(false);
        for (CMemoryPane* p : {&oldPane, &left, &right})
            QCOMPARE(p->Text(), QStringLiteral("a\r\nb\r\nc"));
        QCOMPARE(model.MaskUndo().undoSnapshot, QStringLiteral("a\r\nb\r\nc"));
        QVERIFY(!model.MaskUndo().inDeletionRun);
    }
};

// Supplies a main() that creates the QApplication that widgets, clipboard and menus need, then
// runs the private slots. The moc output is included after it because a class with Q_OBJECT is
// declared in a source file here, not in a header.
QTEST_MAIN(TestNamePane)
#include "test_name_pane.moc"
