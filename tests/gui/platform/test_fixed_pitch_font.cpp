/*
 * Checks that the font picked for text in columns gives narrow and wide letters the same total
 * width, whatever face the search starts from. Data rows hand ChooseFixedPitchFont a range of
 * starting faces at two sizes, and a second test hands it a font that already lines up.
 * ColumnsLineUp is the shared measure: it compares the widths of drawn text and does not ask the
 * font whether it calls itself fixed pitch.
 */
#include "gui/platform/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTest>

namespace {

// What the user sees: a run of narrow letters exactly as wide as a run of wide ones.
bool ColumnsLineUp(const QFont& font) {
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(QStringLiteral("iiiiiiii")) ==
               metrics.horizontalAdvance(QStringLiteral("WWWWWWWW")) &&
           metrics.horizontalAdvance(QStringLiteral("........")) ==
               metrics.horizontalAdvance(QStringLiteral("mmmmmmmm"));
}

} // namespace

class TestFixedPitchFont : public QObject {
    Q_OBJECT
private slots:
    void proportionalStartGivesLinedUpColumns_data() {
        QTest::addColumn<QFont>("preferred");
        QTest::newRow("interface font") << QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        QTest::newRow("serif") << QFont(QStringLiteral("serif"));
        QTest::newRow("sans-serif") << QFont(QStringLiteral("sans-serif"));
        QTest::newRow("face that is not installed") << QFont(QStringLiteral("Kestrand No Such Face"));
    }
    void proportionalStartGivesLinedUpColumns() {
        QFETCH(QFont, preferred);
        for (int points : {8, 10}) {
            const QFont chosen = ChooseFixedPitchFont(preferred, points);
            QVERIFY2(ColumnsLineUp(chosen), qPrintable(QFontInfo(chosen).family()));
            QCOMPARE(chosen.pointSize(), points);
        }
    }

    void fixedPitchStartIsKept() {
        const QFont fixed = FixedPitchFont(10);
        QVERIFY(ColumnsLineUp(fixed));
        const QFont again = ChooseFixedPitchFont(fixed, 12);
        // QFontInfo gives the family really in use after font matching, which can differ from the
        // name that was asked for.
        QCOMPARE(QFontInfo(again).family(), QFontInfo(fixed).family());
        QCOMPARE(again.pointSize(), 12);
    }
};

QTEST_MAIN(TestFixedPitchFont)
#include "test_fixed_pitch_font.moc"
