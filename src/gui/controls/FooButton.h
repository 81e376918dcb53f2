#pragma once

#include <QPushButton>

// The command button of the main window. It paints its own face so that its look can follow
// the "Use gradient buttons" option; clicks, keyboard activation and the click signal are the
// ordinary push button's.
class FooButton : public QPushButton {
    Q_OBJECT
public:
    explicit FooButton(const QString& text = QString(), QWidget* parent = nullptr);

    // Whether the face is drawn with the gradient; takes effect at the next repaint.
    void SetGradient(bool gradient) { gradientFace = gradient; }
    bool Gradient() const { return gradientFace; }
    // Whether a focus rectangle is drawn while the button has the keyboard focus; repaints.
    void SetFocusRect(bool focusRect);
    bool FocusRect() const { return focusRectangle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool gradientFace = false;
    bool focusRectangle = false;
};
