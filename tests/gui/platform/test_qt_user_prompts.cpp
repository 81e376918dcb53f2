#include "gui/platform/CQtUserPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The real message boxes as the user meets them: what Enter answers, the caption, and that a
// name full of markup is shown as it is.
class TestQtUserPrompts : public QObject {
    Q_OBJECT
private slots:
    void EnterGivesTheDefaultAnswer_data();
    void EnterGivesTheDefaultAnswer();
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

QTEST_MAIN(TestQtUserPrompts)
#include "test_qt_user_prompts.moc"
