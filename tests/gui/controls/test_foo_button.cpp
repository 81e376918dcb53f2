#include "gui/controls/FooButton.h"

#include <QPainter>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

const QSize kButtonSize(120, 23);
const QColor kWhite(255, 255, 255);

QImage Grab(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

std::unique_ptr<FooButton> MakeButton(const QString& caption, bool gradient) {
    auto button = std::make_unique<FooButton>(caption);
    button->setFixedSize(kButtonSize);
    button->SetGradient(gradient);
    button->SetFocusRect(true);
    return button;
}

// The smallest rectangle holding the caption's dark pixels; the faces are all far lighter.
QRect DarkPixels(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Paints the band fallback into an image that starts out in a colour no band has.
QImage Bands(const QRect& rect, QSize imageSize) {
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    FooButton::FillBands(painter, rect, FooButton::kGradientBottom);
    return image;
}

} // namespace

class TestFooButton : public QObject {
    Q_OBJECT
private slots:
    void GradientRunsFromWhiteToBlueGreyInsideTheFrame();
    void PlainFaceIsTheStylesPushButton();
    void PressedMovesTheCaptionButNotTheGradient();
    void FocusRectangleIsInsetByFour();
    void BandsCoverTheRectangleWithoutGaps_data();
    void BandsCoverTheRectangleWithoutGaps();
    void WithoutTheRoutineTheButtonDrawsBands();
};

void TestFooButton::GradientRunsFromWhiteToBlueGreyInsideTheFrame() {
    auto gradient = MakeButton(QString(), true);
    auto plain = MakeButton(QString(), false);
    const QImage face = Grab(*gradient);
    const QImage plainFace = Grab(*plain);
    const int w = kButtonSize.width();
    const int h = kButtonSize.height();

    for (int x : {1, w / 2, w - 3}) {
        QCOMPARE(QColor(face.pixel(x, 1)), kWhite);
        QCOMPARE(QColor(face.pixel(x, h - 3)), FooButton::kGradientBottom);
        for (int y = 2; y <= h - 3; ++y) {
            const QColor above(face.pixel(x, y - 1));
            const QColor here(face.pixel(x, y));
            QVERIFY(here.red() <= above.red() && here.blue() <= above.blue());
        }
    }
    // The frame's outer top and left line and its two bottom and right lines are the plain face's.
    for (int x = 0; x < w; ++x)
        for (int y : {0, h - 2, h - 1})
            QCOMPARE(face.pixel(x, y), plainFace.pixel(x, y));
    for (int y = 0; y < h; ++y)
        for (int x : {0, w - 2, w - 1})
            QCOMPARE(face.pixel(x, y), plainFace.pixel(x, y));
}

void TestFooButton::PlainFaceIsTheStylesPushButton() {
    auto button = MakeButton(QString(), false);
    QPushButton standard;
    standard.setFixedSize(kButtonSize);
    QCOMPARE(Grab(*button), Grab(standard));

    // Disabled and pressed, the face is still the style's.
    button->setDown(true);
    standard.setDown(true);
    QCOMPARE(Grab(*button), Grab(standard));
    button->setDown(false);
    standard.setDown(false);
    button->setEnabled(false);
    standard.setEnabled(false);
    QCOMPARE(Grab(*button), Grab(standard));
}

void TestFooButton::PressedMovesTheCaptionButNotTheGradient() {
    auto button = MakeButton(QStringLiteral("&Apply"), true);
    const QImage normal = Grab(*button);
    button->setDown(true);
    const QImage pressed = Grab(*button);

    const QRect caption = DarkPixels(normal);
    QVERIFY(!caption.isEmpty());
    QCOMPARE(DarkPixels(pressed), caption.translated(1, 1));
    // A column left of the caption shows the same gradient in both states.
    for (int y = 1; y <= kButtonSize.height() - 3; ++y)
        QCOMPARE(pressed.pixel(2, y), normal.pixel(2, y));

    // Disabled, the gradient stays and the caption is no longer in the enabled colour.
    button->setDown(false);
    button->setEnabled(false);
    const QImage disabled = Grab(*button);
    for (int y = 1; y <= kButtonSize.height() - 3; ++y)
        QCOMPARE(disabled.pixel(2, y), normal.pixel(2, y));
    QVERIFY(DarkPixels(disabled).isEmpty());
}

void TestFooButton::FocusRectangleIsInsetByFour() {
    QWidget window;
    auto* button = new FooButton(QStringLiteral("x"), &window);
    auto* other = new QPushButton(&window);
    button->setGeometry(QRect(QPoint(0, 0), kButtonSize));
    other->setGeometry(0, 40, 20, 20);
    button->SetFocusRect(true);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    const QImage unfocused = Grab(*button);
    button->setFocus();
    QVERIFY(button->hasFocus());
    const QImage focused = Grab(*button);

    const QRect inset = button->rect().adjusted(4, 4, -4, -4);
    QRect changed;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (focused.pixel(x, y) != unfocused.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    QVERIFY(!changed.isEmpty());
    QVERIFY2(inset.contains(changed), qPrintable(QStringLiteral("changed %1,%2 %3x%4")
                                                     .arg(changed.x())
                                                     .arg(changed.y())
                                                     .arg(changed.width())
                                                     .arg(changed.height())));

    // Without the flag no focus mark is drawn.
    button->SetFocusRect(false);
    QCOMPARE(Grab(*button), unfocused);
}

void TestFooButton::BandsCoverTheRectangleWithoutGaps_data() {
    QTest::addColumn<int>("height");
    for (int height : {1, 2, 19, 23, 200, 255, 256, 1023})
        QTest::addRow("%d rows", height) << height;
}

void TestFooButton::BandsCoverTheRectangleWithoutGaps() {
    QFETCH(int, height);
    const QRect rect(3, 2, 17, height);
    const QImage image = Bands(rect, QSize(23, height + 5));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(QColor(image.pixel(x, y)) == QColor(Qt::magenta), !rect.contains(x, y));

    // Below 255 rows the first bands are less than a row high and draw nothing; the white band
    // shows from there on.
    if (height >= 255)
        QCOMPARE(QColor(image.pixel(rect.left(), rect.top())), kWhite);
    QCOMPARE(QColor(image.pixel(rect.right(), rect.bottom())), FooButton::kGradientBottom);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        // Each row is one solid colour, never lighter than the row above.
        for (int x = rect.left(); x <= rect.right(); ++x)
            QCOMPARE(image.pixel(x, y), image.pixel(rect.left(), y));
        if (y > rect.top())
            QVERIFY(qRed(image.pixel(rect.left(), y)) <= qRed(image.pixel(rect.left(), y - 1)));
    }

    // An empty rectangle paints nothing.
    QCOMPARE(Bands(QRect(3, 2, 0, height), QSize(23, height + 5)), Bands(QRect(), QSize(23, height + 5)));
}

void TestFooButton::WithoutTheRoutineTheButtonDrawsBands() {
    QCOMPARE(FooButton::InstanceCount(), 0);
    FooButton::SetGradientLookup([]() -> FooButton::GradientRoutine { return nullptr; });
    auto first = MakeButton(QString(), true);
    auto second = MakeButton(QString(), true);
    QVERIFY(!FooButton::HasGradientRoutine());
    QCOMPARE(FooButton::InstanceCount(), 2);
    // The lookup is the first button's alone: restoring it now does not change these buttons.
    FooButton::SetGradientLookup(nullptr);
    QVERIFY(!FooButton::HasGradientRoutine());

    const QRect inside(1, 1, kButtonSize.width() - 3, kButtonSize.height() - 3);
    const QImage face = Grab(*second);
    const QImage bands = Bands(inside, kButtonSize);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            QCOMPARE(face.pixel(x, y), bands.pixel(x, y));

    first.reset();
    second.reset();
    QCOMPARE(FooButton::InstanceCount(), 0);
    QVERIFY(!FooButton::HasGradientRoutine());
    // The next first button looks the routine up again.
    auto again = MakeButton(QString(), true);
    QVERIFY(FooButton::HasGradientRoutine());
}

QTEST_MAIN(TestFooButton)
#include "test_foo_button.moc"
