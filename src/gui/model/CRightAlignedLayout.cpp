/*
 * Shifts the lines of a block sideways while answering the query for its rectangle, which is
 * returned as the base class computed it.
 */
#include "gui/model/CRightAlignedLayout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

CRightAlignedLayout::CRightAlignedLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

QRectF CRightAlignedLayout::blockBoundingRect(const QTextBlock& block) const {
    const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
    QTextLayout* layout = block.layout();
    if (!layout)
        return rect;
    const qreal margin = document()->documentMargin();
    const qreal widest = documentSize().width() - 2 * margin;
    for (int i = 0; i < layout->lineCount(); ++i) {
        QTextLine line = layout->lineAt(i);
        // With margin 4, widest 300 and line width 200, right is 304, so text 120 wide starts at x
        // 184.
        const qreal right = margin + std::max(widest, line.width());
        const qreal x = right - line.naturalTextWidth();
        if (line.x() != x)
            line.setPosition(QPointF(x, line.y()));
    }
    return rect;
}
