/*
 * Drives real message boxes from inside their own modal loop. Each test queues a zero-delay timer
 * and then calls the prompt, which blocks; the timer fires in the box's event loop, copies what it
 * finds into local variables and presses Enter so that the call returns. The comparisons follow on
 * those stored values. The timer has to be queued before the blocking call, or nothing would close
 * the box.
 */
#include "gui/platform/CQtUserPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The real message boxes as the user meets them: what Enter answers, the caption, that a name
// full of markup is shown as it is, and that long names and paths are shown whole.
class TestQtUserPrompts : public QObject {
    Q_OBJECT
private slots:
    void EnterGivesTheDefaultAnswer_data();
    void EnterGivesTheDefaultAnswer();
    void LongWordsWrapInsideTheBox_data();
    void LongWordsWrapInsideTheBox();
};

void TestQtUserPrompts::EnterGivesTheDefaultAnswer_data() {
    QTest::addColumn<CUserPrompts::Answer>("defaultAnswer");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Yes") << CUserPrompts::Answer::Yes << true;
    QTest::newRow("No") << CUserPrompts::Answer::No << false;
}

void TestQtUserPrompts::EnterGivesTheDefaultAnswer() {
    QFETCH(CUserPrompts::Answer, defaultAnswer);
    QFETCH(bool, answer);
    CQtUserPrompts prompts(QStringLiteral("Kestrand"));
    const QString text = QStringLiteral("<b>a.txt</b> & b.txt");
    QString caption;
    QString shown;
    // Starts as the one value the test must not end with, so the final comparison fails if the
    // format was never read.
    Qt::TextFormat format = Qt::RichText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        shown = box->text();
        format = box->textFormat();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(prompts.AskYesNo(text, defaultAnswer), answer);
    QCOMPARE(caption, QStringLiteral("Kestrand"));
    QCOMPARE(shown, text);
    QCOMPARE(format, Qt::PlainText);
}

void TestQtUserPrompts::LongWordsWrapInsideTheBox_data() {
    QTest::addColumn<QString>("text");
    // With 300 letters and no space, ordinary word wrapping finds no place to break.
    QTest::newRow("one long word") << QString(300, u'd');
    QTest::newRow("long accented name") << QStringLiteral("Error on renaming file\n\n") +
                                               QString(124, QChar(0xE9)) +
                                               QStringLiteral(" could not be renamed.");
    QTest::newRow("path of long folder names") << QStringLiteral("Error on creating file path /tmp/deep/") +
                                                      QString(200, u'd') + u'/' + QString(120, u'e') +
                                                      QStringLiteral("/last.txt");
}

void TestQtUserPrompts::LongWordsWrapInsideTheBox() {
    QFETCH(QString, text);
    CQtUserPrompts prompts(QStringLiteral("Kestrand"));
    bool found = false;
    int widestPiece = 0, labelWidth = 0, idealWidth = 0, boxWidth = 0, neededHeight = 0, labelHeight = 0;
    bool inside = false;
    QString copied;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QLabel* label : box->findChildren<QLabel*>()) {
            // The label may hold zero-width spaces (U+200B) as extra places to break, so they are
            // taken out before comparing. The match also picks the message's label out of any
            // others in the box.
            if (QString(label->text()).remove(QChar(0x200B)) != text)
                continue;
            found = true;
            // The widest piece the label cannot break must fit, and the label must be high
            // enough for every line at its width, inside the box.
            widestPiece = label->minimumSizeHint().width();
            labelWidth = label->width();
            idealWidth = label->sizeHint().width();
            boxWidth = box->width();
            neededHeight = label->heightForWidth(label->width());
            labelHeight = label->height();
            inside = box->rect().contains(label->geometry());
            // The whole text selected with the mouse and copied is the text as it was given.
            const QPoint end(label->width() - 1, label->height() - 1);
            // The drag runs from the top left corner to the bottom right one, so it covers the
            // first line to the last. The copy goes through the label's own key handling, as it
            // would for a user.
            QTest::mousePress(label, Qt::LeftButton, {}, QPoint(1, 1));
            QTest::mouseMove(label, end);
            QTest::mouseRelease(label, Qt::LeftButton, {}, end);
            QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
        }
        QTest::keyClick(box, Qt::Key_Return);
    });
    prompts.Warning(text);
    QVERIFY(found);
    QVERIFY2(widestPiece <= labelWidth,
             qPrintable(QStringLiteral("%1 > %2").arg(widestPiece).arg(labelWidth)));
    // The size hint is the width the label asks for, so this also catches a box that squeezes a
    // label whose text could still be broken to fit.
    QVERIFY2(idealWidth <= boxWidth, qPrintable(QStringLiteral("%1 > %2").arg(idealWidth).arg(boxWidth)));
    QVERIFY2(neededHeight <= labelHeight,
             qPrintable(QStringLiteral("%1 > %2").arg(neededHeight).arg(labelHeight)));
    QVERIFY(inside);
    // No U+200B is removed here, unlike in the search for the label: a break character that
    // reached the clipboard would make the texts differ.
    QCOMPARE(copied, text);
}

QTEST_MAIN(TestQtUserPrompts)
#include "test_qt_user_prompts.moc"
