#include "gui/controls/FooButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace {

constexpr int kBandCount = 255;
constexpr int kFocusInset = 4;
const QColor kGradientTop = Qt::white;

// The painter's own linear gradient, anchored on the centres of the first and last rows so that
// those rows come out exactly white and exactly the bottom colour.
void LinearGradient(QPainter& painter, const QRect& rect, const QColor& bottom) {
    if (rect.isEmpty())
        return;
    if (rect.height() == 1) {
        painter.fillRect(rect, kGradientTop);
        return;
    }
    QLinearGradient gradient(0, rect.top() + 0.5, 0, rect.bottom() + 0.5);
    gradient.setColorAt(0, kGradientTop);
    gradient.setColorAt(1, bottom);
    painter.fillRect(rect, gradient);
}

FooButton::GradientRoutine PlatformGradient() {
    return &LinearGradient;
}

// Shared by every button; all of them live on the user-interface thread.
int instanceCount = 0;
FooButton::GradientRoutine gradientRoutine = nullptr;
FooButton::GradientLookup gradientLookup = &PlatformGradient;

} // namespace

FooButton::FooButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), textColour(palette().color(QPalette::ButtonText)) {
    if (instanceCount == 0)
        gradientRoutine = gradientLookup();
    ++instanceCount;
}

FooButton::~FooButton() {
    if (--instanceCount == 0)
        gradientRoutine = nullptr;
}

int FooButton::InstanceCount() {
    return instanceCount;
}

bool FooButton::HasGradientRoutine() {
    return gradientRoutine != nullptr;
}

void FooButton::SetGradientLookup(GradientLookup lookup) {
    gradientLookup = lookup ? lookup : &PlatformGradient;
}

void FooButton::FillGradient(QPainter& painter, const QRect& rect, const QColor& bottom) {
    if (gradientRoutine)
        gradientRoutine(painter, rect, bottom);
    else
        FillBands(painter, rect, bottom);
}

void FooButton::FillBands(QPainter& painter, const QRect& rect, const QColor& bottom) {
    if (rect.isEmpty())
        return;
    const float step = static_cast<float>(rect.height()) / kBandCount;
    const auto channel = [](int target, int band) {
        return static_cast<int>(255.0 + (target - 255) * static_cast<double>(band) / kBandCount);
    };
    for (int band = 0; band < kBandCount; ++band) {
        const int from = rect.top() + static_cast<int>(band * step);
        // The last band ends at the bottom even where the single-precision step falls short of
        // it (rectangles of a thousand rows and more).
        const int to = band + 1 == kBandCount ? rect.top() + rect.height()
                                              : rect.top() + static_cast<int>((band + 1) * step);
        if (to <= from)
            continue;
        const QColor colour(channel(bottom.red(), band), channel(bottom.green(), band),
                            channel(bottom.blue(), band));
        painter.fillRect(QRect(rect.left(), from, rect.width(), to - from), colour);
    }
}

void FooButton::SetFocusRect(bool focusRect) {
    focusRectangle = focusRect;
    update();
}

void FooButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption and the focus mark are drawn below, in their own places.
    option.state &= ~QStyle::State_HasFocus;
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const QRect client = rect();
    // The gradient keeps off the face's outer top and left line and its two bottom and right
    // lines, so the frame stays visible; it is the same whether pressed or disabled.
    if (gradientFace)
        FillGradient(painter, QRect(1, 1, client.width() - 3, client.height() - 3), kGradientBottom);

    DrawCaption(painter);

    if (focusRectangle && hasFocus() && isEnabled()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = client.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset);
        // Styles that hide focus marks until the keyboard is used would otherwise drop it; the
        // mark is asked for whenever the button has the focus.
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void FooButton::DrawCaption(QPainter& painter) {
    const QString caption = text();
    const QRect client = rect();
    if (caption.isEmpty() || client.width() <= 0)
        return;
    constexpr int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    const QString shown =
        fontMetrics().elidedText(caption, Qt::ElideRight, client.width(), Qt::TextShowMnemonic);
    QRect textRect = client;
    if (isDown())
        textRect.translate(1, 1);
    painter.setFont(font());
    if (!isEnabled()) {
        // Embossed: a light copy one pixel down and right, the grey caption on top.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(textRect.translated(1, 1), flags, shown);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
    } else {
        painter.setPen(textColour);
    }
    painter.drawText(textRect, flags, shown);
}
