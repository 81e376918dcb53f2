#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

// A dialog whose controls follow the growth of its client area. Each control has a top-left
// anchor and, optionally, a bottom-right anchor, both in percent (horizontal, vertical) of the
// growth since the layout was installed: a corner moves by anchor × growth / 100. A control
// without a bottom-right anchor moves as a whole and keeps its size. The window has a size grip
// and cannot be made smaller than its size when the layout was installed.
class CResizableDialog : public QDialog {
    Q_OBJECT
public:
    explicit CResizableDialog(QWidget* parent = nullptr);

    void AddAnchor(QWidget* control, QPoint topLeft, std::optional<QPoint> bottomRight = std::nullopt);
    // Takes the current client size and every anchored control's geometry as the starting point.
    void InstallLayout();
    // Places every anchored control for the current client size.
    void ArrangeLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Anchor {
        QPointer<QWidget> control;
        QPoint topLeft;
        std::optional<QPoint> bottomRight;
        QRect initial;
    };

    std::vector<Anchor> anchors;
    QSize initialSize;
    bool installed = false;
};
