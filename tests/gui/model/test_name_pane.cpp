#include "core/model/CMemoryPane.h"
#include "core/model/CRenameModel.h"
#include "gui/model/CNamePane.h"

#include <QApplication>
#include <QFontDatabase>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

// The on-screen pane must hold names exactly as the in-memory model does.
class TestNamePane : public QObject {
    Q_OBJECT
private slots:
    void keepsEveryCharacterOfAName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no-break space") << QStringLiteral("a\u00A0b") << 1 << QStringLiteral("a\u00A0b");
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << 1 << QStringLiteral("a\u2028b");
        QTest::newRow("crlf") << QStringLiteral("a\r\nb") << 2 << QStringLiteral("a\r\nb");
        QTest::newRow("lone cr breaks") << QStringLiteral("a\rb") << 2 << QStringLiteral("a\r\nb");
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
        for (CPaneText* p : {static_cast<CPaneText*>(&pane), static_cast<CPaneText*>(&memory)}) {
            p->SetText(text);
            QCOMPARE(p->LineCount(), lines);
            QCOMPARE(p->Text(), expected);
        }
        QCOMPARE(pane.Line(0), memory.Line(0));
    }

    void indexesAndReplacementMatchTheModel() {
        CNamePane pane(false, false);
        pane.show();
        pane.SetText(QStringLiteral("abc.txt\r\nde.txt\r\nfghij.txt"));
        QCOMPARE(pane.LineIndex(1), 8);
        QCOMPARE(pane.LineIndex(3), -1);
        QCOMPARE(pane.LineLength(9), 6);
        QCOMPARE(pane.LineFromIndex(7), 0);
        QCOMPARE(pane.LineFromIndex(8), 1);
        QCOMPARE(pane.LineFromIndex(24), 2);
        pane.BeginBulkEdit();
        for (int i = 0; i < pane.LineCount(); ++i) {
            const int s = pane.LineIndex(i);
            pane.SetSelection(s + 1, s + 1);
            pane.ReplaceSelection(QStringLiteral("X"));
        }
        pane.EndBulkEdit();
        QCOMPARE(pane.Text(), QStringLiteral("aXbc.txt\r\ndXe.txt\r\nfXghij.txt"));
        // That is also the selection the pane reports, before the view has taken it.
        QCOMPARE(pane.SelectionStart(), pane.LineIndex(2) + 2);
        QCOMPARE(pane.SelectionEnd(), pane.SelectionStart());
        // The selection is left on the last line edited, where the caret shows with the focus.
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(&pane, &focus);
        QCOMPARE(pane.textCursor().blockNumber(), 2);
        // The replacement is not in the pane's undo history.
        QVERIFY(!pane.document()->isUndoAvailable());
    }

    void hiddenPaneIsExactWhenRead() {
        CNamePane pane(true, false);
        pane.SetText(QStringLiteral("x\r\ny"));
        QCOMPARE(pane.LineCount(), 2);
        QCOMPARE(pane.Line(1), QStringLiteral("y"));
        pane.SetText(QStringLiteral("z"));
        pane.show();
        QCOMPARE(pane.document()->toRawText(), QStringLiteral("z"));
    }

    void longTextsArriveWhole() {
        // Long texts are built off the user-interface thread; what is read must still be
        // exactly the latest text set, whenever it is read.
        CNamePane pane(false, false);
        pane.show();
        QStringList lines;
        for (int i = 0; i < 40000; ++i)
            lines << QStringLiteral("name %1.txt").arg(i);
        const QString first = lines.join(QStringLiteral("\r\n"));
        lines[39999] = QStringLiteral("last");
        const QString second = lines.join(QStringLiteral("\r\n"));
        pane.SetText(first);
        pane.SetText(second);
        QCOMPARE(pane.LineCount(), 40000);
        QCOMPARE(pane.Line(39999), QStringLiteral("last"));
        QCOMPARE(pane.Text(), second);
        pane.SetText(first);
        QApplication::processEvents();
        QCOMPARE(pane.Line(39999), QStringLiteral("name 39999.txt"));
    }

    void replacedTextsAreFreed() {
        // Every fill makes a new document; the ones it replaces must not pile up in memory.
        CNamePane pane(false, false);
        pane.show();
        QStringList lines;
        for (int i = 0; i < 40000; ++i)
            lines << QStringLiteral("name %1.txt").arg(i);
        for (const QString& text :
             {QStringLiteral("a"), lines.join(QStringLiteral("\r\n")), QStringLiteral("b")})
            pane.SetText(text);
        pane.hide();
        pane.SetText(QStringLiteral("c"));
        QCOMPARE(pane.Line(0), QStringLiteral("c"));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(pane.findChildren<QTextDocument*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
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
        const QString longLine = QStringLiteral("S") + QString(300, u'm') + QStringLiteral("E");
        pane.SetText(QStringLiteral("short\r\n") + longLine);
        QApplication::processEvents();
        QScrollBar* bar = pane.horizontalScrollBar();
        QTextCursor cursor(pane.document()->findBlockByNumber(1));
        bar->setValue(bar->minimum());
        QApplication::processEvents();
        const QRect first = pane.cursorRect(cursor);
        QVERIFY2(first.left() >= 0 && first.left() < pane.viewport()->width(),
                 "first character out of reach");
        cursor.movePosition(QTextCursor::EndOfBlock);
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        const QRect last = pane.cursorRect(cursor);
        QVERIFY2(last.left() > 0 && last.left() <= pane.viewport()->width(), "last character out of reach");
        if (right) {
            // Short lines end at the right edge of the text, as right alignment promises.
            QTextCursor shortEnd(pane.document()->firstBlock());
            shortEnd.movePosition(QTextCursor::EndOfBlock);
            QCOMPARE(pane.cursorRect(shortEnd).left(), last.left());
        }
    }

    void transformPassKeepsEveryLine() {
        CMemoryPane oldPane, left, right;
        CRenameModel model(oldPane, left, right);
        left.SetText(QStringLiteral("\r\nx\r\n"));
        right.SetText(QStringLiteral("stale"));
        model.TransformLines([](const QString& line, int) { return line; });
        QCOMPARE(left.Text(), QStringLiteral("\r\nx\r\n"));
        QCOMPARE(right.Text(), left.Text());
        model.TransformLines([](const QString& line, int i) { return line + QString::number(i); });
        QCOMPARE(left.Text(), QStringLiteral("0\r\nx1\r\n2"));
        // A result that would break a name writes nothing and names the first such line.
        for (const char16_t lineBreak : {u'\r', u'\n', u'\u2028', u'\uFDD1'}) {
            const std::optional<int> broken = model.TransformLines(
                [lineBreak](const QString& line, int i) { return i > 0 ? line + QChar(lineBreak) : line; });
            QCOMPARE(broken, std::optional<int>(1));
            QCOMPARE(left.Text(), QStringLiteral("0\r\nx1\r\n2"));
            QCOMPARE(right.Text(), left.Text());
        }
    }

    void refreshPanesWritesAllThree() {
        CMemoryPane oldPane, left, right;
        CRenameModel model(oldPane, left, right);
        model.RefreshPanes(true);
        QCOMPARE(right.Text(), QStringLiteral("Please choose a folder or drag files/ folders in."));
        for (const char* name : {"a", "b", "c"}) {
            model.renameList.push_back(std::make_unique<CRenameFile>());
            model.renameList.back()->name = QString::fromLatin1(name);
        }
        model.mask.inDeletionRun = true;
        model.RefreshPanes(false);
        for (CMemoryPane* p : {&oldPane, &left, &right})
            QCOMPARE(p->Text(), QStringLiteral("a\r\nb\r\nc"));
        QCOMPARE(model.mask.undoSnapshot, QStringLiteral("a\r\nb\r\nc"));
        QVERIFY(!model.mask.inDeletionRun);
    }
};

QTEST_MAIN(TestNamePane)
#include "test_name_pane.moc"
