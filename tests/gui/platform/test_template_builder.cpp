/*
 * Checks the path from a dialog template to live Qt widgets. CDialogTemplate loads or parses the
 * description, CTemplateBuilder turns it into widgets inside a given dialog, and the tests look
 * these up by control id once Build has run. Template rectangles are in dialog units, which
 * ToPixels scales by base units taken from the font. The pixel values are therefore fixed only
 * where the base units are given, and calculated where a real font is involved.
 */
#include "core/platform/CStringTable.h"
#include "gui/platform/CDialogTemplate.h"
#include "gui/platform/CTemplateBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

class TestTemplateBuilder : public QObject {
    Q_OBJECT
private slots:
    void ToPixelsRoundsLikeTheDialogManager_data();
    void ToPixelsRoundsLikeTheDialogManager();
    void BaseUnitsComeFromTheFontMetrics();
    void EveryTemplateParsesAndNamesKnownStrings_data();
    void EveryTemplateParsesAndNamesKnownStrings();
    void MainWindowTemplateBuildsEveryControl();
    void TemplateTabOrderIsFollowed();
    void MalformedTemplatesAreRefused();
};

void TestTemplateBuilder::ToPixelsRoundsLikeTheDialogManager_data() {
    QTest::addColumn<QRect>("units");
    QTest::addColumn<QSize>("base");
    QTest::addColumn<QRect>("pixels");
    // The standard Windows metrics of the 8-point dialog font: the main window's edit 201 lands
    // on the mask edit's rectangle left 6, top 26, right 474 (exclusive 471), bottom 49.
    QTest::newRow("edit 201 at 6x13") << QRect(4, 16, 310, 14) << QSize(6, 13) << QRect(6, 26, 465, 23);
    // Horizontal units are quarters of the base width, vertical ones eighths of the base height:
    // 377 × 6 / 4 = 565.5 -> 566 and 277 × 13 / 8 = 450.125 -> 450.
    QTest::newRow("main window at 6x13") << QRect(0, 0, 377, 277) << QSize(6, 13) << QRect(0, 0, 566, 450);
    // Halves round away from zero: 2 × 6 / 4 = 3, 1 × 7 / 4 = 1.75 -> 2, 4 × 13 / 8 = 6.5 -> 7.
    QTest::newRow("halves") << QRect(2, 4, 1, 1) << QSize(7, 13) << QRect(4, 7, 2, 2);
    // 1 × 5 / 4 = 1.25 -> 1, 1 × 11 / 8 = 1.375 -> 1 and 3 × 11 / 8 = 4.125 -> 4.
    QTest::newRow("below half") << QRect(1, 1, 1, 3) << QSize(5, 11) << QRect(1, 1, 1, 4);
    // 319 × 8 / 4 = 638 comes out even, while 255 × 17 / 8 = 541.875 -> 542 and 14 × 17 / 8 =
    // 29.75 -> 30 round up.
    QTest::newRow("large font") << QRect(319, 255, 49, 14) << QSize(8, 17) << QRect(638, 542, 98, 30);
}

void TestTemplateBuilder::ToPixelsRoundsLikeTheDialogManager() {
    QFETCH(QRect, units);
    QFETCH(QSize, base);
    QFETCH(QRect, pixels);
    QCOMPARE(CTemplateBuilder::ToPixels(units, base), pixels);
}

void TestTemplateBuilder::BaseUnitsComeFromTheFontMetrics() {
    for (int points : {8, 10, 14}) {
        QFont font;
        font.setPointSize(points);
        const QFontMetrics metrics(font);
        const int letters =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        const QSize base = CTemplateBuilder::BaseUnitsOf(font);
        // The average of 52 letters, rounded to the nearest pixel.
        QVERIFY(qAbs(base.width() - letters / 52.0) <= 0.5 + 1e-9);
        QCOMPARE(base.height(), metrics.height());
    }
}

void TestTemplateBuilder::EveryTemplateParsesAndNamesKnownStrings_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("controls");
    // Each row holds the template id, its size in dialog units and its number of controls. Adding
    // or removing a control in a template means changing the count here as well.
    QTest::newRow("main window") << 102 << QSize(377, 277) << 21;
    QTest::newRow("simple cleanup") << 224 << QSize(246, 228) << 21;
    QTest::newRow("preferences") << 285 << QSize(206, 188) << 13;
    QTest::newRow("rename tools") << 298 << QSize(206, 161) << 14;
    QTest::newRow("about") << 365 << QSize(156, 102) << 13;
}

void TestTemplateBuilder::EveryTemplateParsesAndNamesKnownStrings() {
    QFETCH(int, id);
    QFETCH(QSize, size);
    QFETCH(int, controls);
    const CDialogTemplate dialogTemplate = CDialogTemplate::Load(id);
    QCOMPARE(dialogTemplate.id, id);
    QCOMPARE(dialogTemplate.size, size);
    QCOMPARE(static_cast<int>(dialogTemplate.controls.size()), controls);
    // Zero stands for no string, here as well as in a control's stringId.
    if (dialogTemplate.captionString != 0)
        QVERIFY(!CStringTable::Load(dialogTemplate.captionString).isEmpty());
    QSet<int> ids;
    for (const CDialogTemplate::Control& control : dialogTemplate.controls) {
        // Ids must be unique within a template, because a widget is looked up by its id alone.
        QVERIFY2(!ids.contains(control.id), qPrintable(QString::number(control.id)));
        ids.insert(control.id);
        if (control.stringId != 0) {
            // Template text and string table agree, as the dialogs show the table's text.
            QCOMPARE(CStringTable::Load(control.stringId), control.text);
        }
        // Column entries are string table ids too, so each must lead to a text.
        for (int column : control.columns)
            QVERIFY(!CStringTable::Load(column).isEmpty());
    }
    // Building without any custom factory must give every control a widget.
    QDialog dialog;
    CTemplateBuilder builder(dialogTemplate, &dialog);
    builder.Build();
    for (const CDialogTemplate::Control& control : dialogTemplate.controls)
        QVERIFY(builder.Widget(control.id));
}

void TestTemplateBuilder::MainWindowTemplateBuildsEveryControl() {
    QDialog dialog;
    const CDialogTemplate dialogTemplate = CDialogTemplate::Load(102);
    QStringList customs;
    CTemplateBuilder builder(dialogTemplate, &dialog);
    // The factory may return null to leave a control to the builder, which then makes the standard
    // widget for it. This one takes over the custom kind only and notes class name and styles in
    // the order in which the controls are offered.
    builder.Build([&customs](const CDialogTemplate::Control& control, QWidget* parent) -> QWidget* {
        if (control.kind != QLatin1String("custom"))
            return nullptr;
        customs << control.className + QLatin1Char(' ') + control.style.join(QLatin1Char(','));
        return new QLabel(parent);
    });
    // The factory puts a space after the class name even when there are no styles, hence the
    // trailing space in the first entry.
    QCOMPARE(customs, QStringList({QStringLiteral("CNamePane "), QStringLiteral("CNamePane right"),
                                   QStringLiteral("CNamePane readonly")}));

    const QSize base = builder.BaseUnits();
    // Read after Build, when the dialog already has its 8-point font; base units of another font
    // would put every rectangle below in the wrong place.
    QCOMPARE(base, CTemplateBuilder::BaseUnitsOf(dialog.font()));
    QCOMPARE(dialog.font().pointSize(), 8);
    QCOMPARE(dialog.size(), CTemplateBuilder::ToPixels(QRect(0, 0, 377, 277), base).size());
    for (const CDialogTemplate::Control& control : dialogTemplate.controls)
        QCOMPARE(builder.Widget(control.id)->geometry(), CTemplateBuilder::ToPixels(control.rect, base));

    QCOMPARE(builder.Get<QLabel>(200)->text(), CStringTable::Load(214));
    QCOMPARE(builder.Get<QRadioButton>(205)->text(), QStringLiteral("Filenames right-justified"));
    QCOMPARE(builder.Get<QPushButton>(212)->text(), QStringLiteral("&Insert text column from clipboard"));
    QCOMPARE(builder.Get<QPushButton>(2)->text(), QStringLiteral("&Quit"));
    QVERIFY(builder.Get<QLineEdit>(201));
    // Children of a dialog that is not shown all count as invisible, so the check that 201 is
    // hidden means something only after this call.
    dialog.show();
    QVERIFY(!builder.Widget(201)->isVisible());
    QVERIFY(builder.Widget(200)->isVisible());
}

void TestTemplateBuilder::TemplateTabOrderIsFollowed() {
    QDialog dialog;
    const CDialogTemplate dialogTemplate = CDialogTemplate::Load(224);
    CTemplateBuilder builder(dialogTemplate, &dialog);
    builder.Build();
    QCOMPARE(builder.Get<QPushButton>(1)->text(), QStringLiteral("OK"));
    QVERIFY(builder.Get<QPushButton>(1)->isDefault());
    QCOMPARE(builder.Get<QPushButton>(2)->text(), QStringLiteral("Cancel"));
    QCOMPARE(builder.Get<QCheckBox>(252)->text(),
             QStringLiteral("Convert wrong apostrophes \"\u00b4\", \"`\" to standard apostrophes \" ' \""));
    auto* list = builder.Get<QTreeWidget>(244);
    QVERIFY(list);
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("Search for"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Replace by"));
    QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);

    QList<int> order;
    // The focus chain is a ring, so the walk has to begin at the control that the template's tab
    // order lists first. It then takes as many steps as that list has entries.
    QWidget* widget = builder.Widget(1);
    for (int i = 0; i < dialogTemplate.tabOrder.size(); ++i) {
        order << widget->property("controlId").toInt();
        widget = widget->nextInFocusChain();
        // The chain also links widgets that are no tab stops, such as the dialog itself. Those
        // without a controlId or without a focus policy are passed over, so that only template
        // controls are compared.
        while (widget->focusPolicy() == Qt::NoFocus || widget->property("controlId").isNull())
            widget = widget->nextInFocusChain();
    }
    QCOMPARE(order, dialogTemplate.tabOrder);

    QDialog tools;
    CTemplateBuilder toolsBuilder(CDialogTemplate::Load(298), &tools);
    toolsBuilder.Build();
    QVERIFY(toolsBuilder.Get<QComboBox>(299));
    QVERIFY(toolsBuilder.Get<QGroupBox>(313));
    // A closed drop-down list is one line high, whatever the height of its open list.
    QVERIFY(toolsBuilder.Widget(299)->height() < toolsBuilder.ToPixels(QRect(0, 0, 192, 110)).height() / 2);
    // Digits-only edits refuse anything else.
    auto* start = toolsBuilder.Get<QLineEdit>(314);
    // Typed key by key, so the letter and the minus sign are refused one at a time and the digits
    // after them still get in.
    QTest::keyClicks(start, QStringLiteral("1a2-3"));
    QCOMPARE(start->text(), QStringLiteral("123"));
    // This edit takes letters as well, which shows that the limit belongs to single controls and
    // not to every edit the builder makes.
    auto* any = toolsBuilder.Get<QLineEdit>(340);
    QTest::keyClicks(any, QStringLiteral("1a"));
    QCOMPARE(any->text(), QStringLiteral("1a"));
}

void TestTemplateBuilder::MalformedTemplatesAreRefused() {
    // The refused inputs go from text that is no JSON, through an object without size and
    // controls, to a control whose rect has one number where four are needed.
    QVERIFY(!CDialogTemplate::Parse("not json"));
    QVERIFY(!CDialogTemplate::Parse("{\"id\": 1}"));
    QVERIFY(
        !CDialogTemplate::Parse("{\"id\": 1, \"size\": [1, 2], \"controls\": [{\"id\": 3, \"rect\": [1]}]}"));
    // The label's text is markup on purpose: a QLabel left to detect the format by itself would
    // show a bold x and not the tags.
    const auto parsed = CDialogTemplate::Parse("{\"id\": 7, \"size\": [10, 20], \"controls\": [{\"id\": 3, "
                                               "\"kind\": \"label\", \"rect\": [1, 2, 3, 4], "
                                               "\"text\": \"<b>x</b>\"}]}");
    QVERIFY(parsed);
    QCOMPARE(parsed->controls.at(0).rect, QRect(1, 2, 3, 4));
    QDialog dialog;
    CTemplateBuilder builder(*parsed, &dialog);
    builder.Build();
    // Template texts are plain text, never markup.
    QCOMPARE(builder.Get<QLabel>(3)->textFormat(), Qt::PlainText);
}

QTEST_MAIN(TestTemplateBuilder)
#include "test_template_builder.moc"
