/*
 * Places controls from the geometry captured at installation, not from their last position, so
 * rounding never accumulates over repeated resizes. Anchors are added first, then InstallLayout is
 * called; from then on each resize event rearranges the controls.
 */
#include "gui/platform/CResizableDialog.h"

#include <QResizeEvent>

CResizableDialog::CResizableDialog(QWidget* parent) : QDialog(parent) {}

void CResizableDialog::AddAnchor(QWidget* control, QPoint topLeft, std::optional<QPoint> bottomRight) {
    anchors.push_back(Anchor{control, topLeft, bottomRight, control->geometry()});
}

void CResizableDialog::InstallLayout() {
    initialSize = size();
    for (Anchor& anchor : anchors)
        if (anchor.control)
            anchor.initial = anchor.control->geometry();
    setMinimumSize(initialSize);
    setSizeGripEnabled(true);
    installed = true;
}

void CResizableDialog::ArrangeLayout() {
    // Resize events can arrive before InstallLayout, while there is no starting size to measure
    // growth from.
    if (!installed)
        return;
    const int dx = width() - initialSize.width();
    const int dy = height() - initialSize.height();
    for (const Anchor& anchor : anchors) {
        // The QPointer becomes null when its control is deleted.
        if (!anchor.control)
            continue;
        const QRect& start = anchor.initial;
        const QPoint topLeft(start.left() + anchor.topLeft.x() * dx / 100,
                             start.top() + anchor.topLeft.y() * dy / 100);
        QSize size = start.size();
        if (anchor.bottomRight) {
            // Corners as exclusive edges, so that a control anchored 0/100 grows by exactly dx.
            const int right = start.x() + start.width() + anchor.bottomRight->x() * dx / 100;
            // Horizontally, x 10, width 100, anchors 0/100 and dx 40 give right 150 and width 140.
            const int bottom = start.y() + start.height() + anchor.bottomRight->y() * dy / 100;
            size = QSize(right - topLeft.x(), bottom - topLeft.y());
        }
        anchor.control->setGeometry(QRect(topLeft, size));
    }
}

void CResizableDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ArrangeLayout();
}
