/*
 * Serves the pane's text interface from a plain text editor in which each document block is one
 * line. Text is taken in with any line ending and given out joined by "\r\n", but positions follow
 * the document, where a line break counts as one character.
 */
#include "model/CNamePane.h"

#include <QScrollBar>
#include <QTextBlock>

CNamePane::CNamePane(bool rightAligned, bool readOnly, QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setReadOnly(readOnly);
    setUndoRedoEnabled(false);
    if (rightAligned)
        setLayoutDirection(Qt::RightToLeft);
}

QString CNamePane::Text() const {
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines.join(QLatin1String("\r\n"));
}

void CNamePane::SetText(const QString& text) {
    QString normalised = text;
    // The pairs go first; otherwise each "\r\n" would turn into two line breaks.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(normalised);
}

int CNamePane::LineCount() const {
    // An empty document still has one block, so the count is at least 1.
    return document()->blockCount();
}

int CNamePane::LineIndex(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() ? block.position() : -1;
}

int CNamePane::LineLength(int index) const {
    return static_cast<int>(document()->findBlock(index).text().size());
}

QString CNamePane::Line(int line) const {
    return document()->findBlockByNumber(line).text();
}

void CNamePane::SetSelection(int start, int end) {
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void CNamePane::ReplaceSelection(const QString& text) {
    textCursor().insertText(text);
}

int CNamePane::FirstVisibleLine() const {
    // The editor scrolls by lines, and without wrapping the bar's value is a line number.
    return verticalScrollBar()->value();
}

void CNamePane::ScrollLines(int lines) {
    verticalScrollBar()->setValue(verticalScrollBar()->value() + lines);
}
