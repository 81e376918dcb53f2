#pragma once

#include <QColor>
#include <QPushButton>

class QPainter;

// The command button of the main window. It paints its own face so that its look can follow
// the "Use gradient buttons" option: the style's push-button face, optionally overlaid with a
// vertical gradient from white to a light blue-grey, and a caption and focus mark of its own.
// Clicks, keyboard activation and the click signal are the ordinary push button's.
class FooButton : public QPushButton {
    Q_OBJECT
public:
    // Fills a rectangle with a vertical gradient from white at its top row to the given colour
    // at its bottom row.
    using GradientRoutine = void (*)(QPainter& painter, const QRect& rect, const QColor& bottom);
    // Finds the gradient routine; null stands for a platform that has none.
    using GradientLookup = GradientRoutine (*)();

    // The colour of the gradient's bottom row.
    static constexpr QColor kGradientBottom{200, 200, 216};

    explicit FooButton(const QString& text = QString(), QWidget* parent = nullptr);
    ~FooButton() override;

    // Whether the face is drawn with the gradient; takes effect at the next repaint.
    void SetGradient(bool gradient) { gradientFace = gradient; }
    bool Gradient() const { return gradientFace; }
    // Whether a focus rectangle is drawn while the button has the keyboard focus; repaints.
    void SetFocusRect(bool focusRect);
    bool FocusRect() const { return focusRectangle; }

    // The number of live buttons. The gradient routine is looked up when the first one is made
    // and dropped with the last.
    static int InstanceCount();
    static bool HasGradientRoutine();
    // Replaces the lookup the next first button uses; null restores the platform's. Lets a test
    // run the buttons as on a platform without the routine.
    static void SetGradientLookup(GradientLookup lookup);

    // The gradient through the routine, or through the bands when there is none.
    static void FillGradient(QPainter& painter, const QRect& rect, const QColor& bottom);
    // The routine's stand-in: 255 solid horizontal bands, the first white, the last the bottom
    // colour, each starting where the one before ended.
    static void FillBands(QPainter& painter, const QRect& rect, const QColor& bottom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawCaption(QPainter& painter);

    // Read once, as the caption colour of an enabled button.
    QColor textColour;
    bool gradientFace = false;
    bool focusRectangle = false;
};
