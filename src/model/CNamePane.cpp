#include "model/CNamePane.h"

#include "model/CRightAlignedLayout.h"

#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {

// Qt breaks a line at "\n", at a lone "\r" and twice at "\r\n"; the panes break once at each
// of "\r\n", "\n" and a lone "\r".
QString ToDocumentText(const QString& text) {
    if (!text.contains(u'\r'))
        return text;
    QString result = text;
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

} // namespace

CNamePane::CNamePane(bool rightAligned, bool readOnly, QWidget* parent)
    : QPlainTextEdit(parent), rightAligned(rightAligned) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setReadOnly(readOnly);
    setUndoRedoEnabled(!readOnly);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Rich text must never be pasted or dropped in; names are plain text.
    setBackgroundVisible(false);
    if (rightAligned) {
        document()->setDocumentLayout(new CRightAlignedLayout(document()));
    }
    // Line numbers move when lines come or go; the remembered block is then found anew.
    connect(document(), &QTextDocument::blockCountChanged, this, [this] { lastBlock = QTextBlock(); });
}

void CNamePane::SetPaneFont(const QFont& font) {
    setFont(font);
    document()->setDefaultFont(font);
}

void CNamePane::Flush() const {
    if (!pendingText)
        return;
    auto* self = const_cast<CNamePane*>(this);
    const QString text = std::move(*pendingText);
    pendingText.reset();
    self->lastBlock = QTextBlock();
    self->setPlainText(ToDocumentText(text));
}

QString CNamePane::Text() const {
    Flush();
    const QTextDocument* doc = document();
    QString text;
    text.reserve(doc->characterCount() + doc->blockCount());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (block != doc->begin())
            text += QLatin1String("\r\n");
        text += block.text();
    }
    return text;
}

void CNamePane::SetText(const QString& text) {
    if (!isVisible()) {
        pendingText = text;
        return;
    }
    pendingText.reset();
    lastBlock = QTextBlock();
    setPlainText(ToDocumentText(text));
    // A new text is a new start: an undo must never reach back into the previous one.
    document()->clearUndoRedoStacks();
}

int CNamePane::LineCount() const {
    Flush();
    return document()->blockCount();
}

QTextBlock CNamePane::BlockByNumber(int line) const {
    // A pass over the lines asks for them in order: the next block is one step away.
    if (lastBlock.isValid() && lastLine == line - 1)
        lastBlock = lastBlock.next();
    else if (!(lastBlock.isValid() && lastLine == line))
        lastBlock = document()->findBlockByNumber(line);
    lastLine = line;
    return lastBlock;
}

int CNamePane::LineIndex(int line) const {
    Flush();
    const QTextBlock block = BlockByNumber(line);
    return block.isValid() ? block.position() : -1;
}

int CNamePane::LineLength(int index) const {
    Flush();
    if (lastBlock.isValid() && lastBlock.contains(index))
        return lastBlock.length() - 1;
    const QTextBlock block = document()->findBlock(std::max(0, index));
    return block.isValid() ? block.length() - 1 : 0;
}

QString CNamePane::Line(int line) const {
    Flush();
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() ? block.text() : QString();
}

void CNamePane::SetSelection(int start, int end) {
    Flush();
    if (bulkDepth == 0)
        editCursor = QTextCursor(document());
    const int last = document()->characterCount() - 1;
    editCursor.setPosition(std::clamp(start, 0, last));
    editCursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    if (bulkDepth == 0)
        setTextCursor(editCursor);
}

void CNamePane::ReplaceSelection(const QString& text) {
    Flush();
    if (text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar::ParagraphSeparator))
        lastBlock = QTextBlock();
    if (bulkDepth == 0) {
        editCursor = textCursor();
        // The pane's own undo does not record the replacement.
        const bool undo = document()->isUndoRedoEnabled();
        document()->setUndoRedoEnabled(false);
        editCursor.insertText(ToDocumentText(text));
        document()->setUndoRedoEnabled(undo);
        setTextCursor(editCursor);
        return;
    }
    if (text.isEmpty())
        editCursor.removeSelectedText();
    else
        editCursor.insertText(ToDocumentText(text), bulkFormat);
}

void CNamePane::BeginBulkEdit() {
    Flush();
    if (bulkDepth++ > 0)
        return;
    // One cursor walks all lines inside one edit block with the pane's undo off: the document
    // then lays out and repaints once, not once per line.
    document()->setUndoRedoEnabled(false);
    editCursor = QTextCursor(document());
    // Names carry no formatting; one format for every insertion spares looking it up per line.
    bulkFormat = editCursor.charFormat();
    editCursor.beginEditBlock();
}

void CNamePane::EndBulkEdit() {
    if (--bulkDepth > 0)
        return;
    editCursor.endEditBlock();
    document()->setUndoRedoEnabled(!isReadOnly());
    // The selection stays on the last line edited; the view does not scroll to it.
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    setTextCursor(editCursor);
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}

int CNamePane::FirstVisibleLine() const {
    Flush();
    return firstVisibleBlock().blockNumber();
}

void CNamePane::ScrollLines(int lines) {
    Flush();
    verticalScrollBar()->setValue(verticalScrollBar()->value() + lines);
}

void CNamePane::showEvent(QShowEvent* event) {
    Flush();
    QPlainTextEdit::showEvent(event);
}

bool CNamePane::canInsertFromMimeData(const QMimeData* source) const {
    return !source->hasUrls() && QPlainTextEdit::canInsertFromMimeData(source);
}
