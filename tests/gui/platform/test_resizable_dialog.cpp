/*
 * Checks how anchored controls move and stretch as a dialog grows and shrinks back. Anchors are
 * percentages of the growth since InstallLayout: the first pair moves the top left corner, the
 * second the bottom right, and without a second pair the control keeps its size.
 */
#include "gui/platform/CResizableDialog.h"

#include <QLabel>
#include <QtTest>

class TestResizableDialog : public QObject {
    Q_OBJECT
private slots:
    void AnchorsFollowTheGrowth();
};

void TestResizableDialog::AnchorsFollowTheGrowth() {
    CResizableDialog dialog;
    dialog.resize(400, 300);
    auto* fixed = new QLabel(&dialog);
    auto* half = new QLabel(&dialog);
    auto* corner = new QLabel(&dialog);
    auto* odd = new QLabel(&dialog);
    fixed->setGeometry(10, 10, 50, 20);
    half->setGeometry(10, 40, 100, 100);
    corner->setGeometry(300, 250, 80, 30);
    odd->setGeometry(0, 0, 10, 10);
    dialog.AddAnchor(fixed, {0, 0});
    dialog.AddAnchor(half, {0, 0}, QPoint(50, 100));
    dialog.AddAnchor(corner, {100, 100});
    dialog.AddAnchor(odd, {33, 33}, QPoint(33, 66));
    dialog.InstallLayout();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The size at the time of InstallLayout becomes the smallest one allowed.
    QCOMPARE(dialog.minimumSize(), QSize(400, 300));
    QVERIFY(dialog.isSizeGripEnabled());

    dialog.resize(601, 350);
    QCOMPARE(fixed->geometry(), QRect(10, 10, 50, 20));
    // The growth is 201 × 50: the width gains 50 × 201 / 100 = 100, the height 100 × 50 / 100 =
    // 50.
    QCOMPARE(half->geometry(), QRect(10, 40, 200, 150));
    QCOMPARE(corner->geometry(), QRect(501, 300, 80, 30));
    // 33 × 201 / 100 = 66, 33 × 50 / 100 = 16, 66 × 50 / 100 = 33: rounded toward zero.
    QCOMPARE(odd->geometry(), QRect(66, 16, 10, 27));

    // Back to the start: every control is where it began.
    dialog.resize(400, 300);
    QCOMPARE(half->geometry(), QRect(10, 40, 100, 100));
    QCOMPARE(corner->geometry(), QRect(300, 250, 80, 30));
    QCOMPARE(odd->geometry(), QRect(0, 0, 10, 10));
}

QTEST_MAIN(TestResizableDialog)
#include "test_resizable_dialog.moc"
