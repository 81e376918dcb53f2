#pragma once

#include <QPlainTextDocumentLayout>

// Qt aligns right-aligned unwrapped lines to the view's width, so a line wider than the view
// starts left of the scrollable area and its beginning can never be seen. This layout lays lines
// out left-aligned and moves each one so that all end flush at the right edge of the widest
// line (or of the view, when every line fits): every character can be scrolled to.
class CRightAlignedLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit CRightAlignedLayout(QTextDocument* document);

    // Qt asks for a block's rectangle before it paints, hit-tests or places the cursor in it,
    // so the lines are placed here, against the widest line known at that moment.
    QRectF blockBoundingRect(const QTextBlock& block) const override;
};
