#include "gui/model/CNamePane.h"

#include "gui/model/CRightAlignedLayout.h"

#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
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
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackgroundVisible(false);
    InstallDocument(new QTextDocument(this));
}

CNamePane::~CNamePane() {
    if (building.valid())
        delete building.get();
}

void CNamePane::InstallDocument(QTextDocument* doc) {
    doc->setParent(this);
    doc->setDefaultFont(paneFont.value_or(font()));
    if (rightAligned)
        doc->setDocumentLayout(new CRightAlignedLayout(doc));
    else
        doc->setDocumentLayout(new QPlainTextDocumentLayout(doc));
    lastBlock = QTextBlock();
    lastPosition = -1;
    cursorPending = false;
    // The pane, not Qt's text control, owns its documents, so Qt keeps the replaced one alive;
    // at 100,000 names every fill would leave megabytes behind. It goes once the event loop is
    // back, because a fill can come from inside one of its own layout or scroll notifications.
    QTextDocument* previous = document();
    // Qt deletes its own first document itself, inside setDocument.
    if (previous == doc || previous->parent() != this)
        previous = nullptr;
    setDocument(doc);
    if (previous) {
        disconnect(previous, nullptr, this, nullptr);
        previous->deleteLater();
    }
    doc->setUndoRedoEnabled(!isReadOnly());
    // Line numbers move when lines come or go; the remembered block is then found anew.
    connect(doc, &QTextDocument::blockCountChanged, this, [this] {
        lastBlock = QTextBlock();
        lastPosition = -1;
    });
}

void CNamePane::SetPaneFont(const QFont& font) {
    Flush();
    paneFont = font;
    setFont(font);
    document()->setDefaultFont(font);
}

void CNamePane::Flush() const {
    auto* self = const_cast<CNamePane*>(this);
    if (building.valid())
        self->InstallDocument(building.get());
    if (pendingText) {
        const QString text = std::move(*pendingText);
        pendingText.reset();
        self->InstallDocument(BuildDocument(text));
    }
}

QTextDocument* CNamePane::BuildDocument(const QString& text) {
    auto* doc = new QTextDocument;
    doc->setUndoRedoEnabled(false);
    doc->setPlainText(ToDocumentText(text));
    return doc;
}

QString CNamePane::Text() const {
    Flush();
    // The raw text holds every character as stored (no-break spaces and line separators stay
    // what they are) with U+2029 between blocks; one pass turns those into "\r\n".
    const QString raw = document()->toRawText();
    QString text;
    text.reserve(raw.size() + document()->blockCount());
    qsizetype begin = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == QChar::ParagraphSeparator) {
            text.append(QStringView(raw).mid(begin, i - begin));
            text.append(QLatin1String("\r\n"));
            begin = i + 1;
        }
    }
    text.append(QStringView(raw).mid(begin));
    return text;
}

void CNamePane::SetText(const QString& text) {
    if (building.valid())
        delete building.get();
    pendingText.reset();
    if (!isVisible()) {
        // Filling a pane nobody sees costs nothing until it is shown or read.
        pendingText = text;
        return;
    }
    if (text.size() < kBackgroundThreshold) {
        InstallDocument(BuildDocument(text));
        return;
    }
    // A long text is turned into a document on another thread, so that the panes written one
    // after the other are filled at the same time. The document is a plain object until it is
    // handed to this pane on the user-interface thread, at the first read or paint.
    QThread* uiThread = thread();
    building = std::async(std::launch::async, [text, uiThread] {
        QTextDocument* doc = BuildDocument(text);
        doc->moveToThread(uiThread);
        return doc;
    });
    QTimer::singleShot(0, this, [this] { Flush(); });
}

int CNamePane::LineCount() const {
    Flush();
    return document()->blockCount();
}

QTextBlock CNamePane::BlockByNumber(int line) const {
    // A pass over the lines asks for them in order: the next block is one step away, and
    // during a bulk edit, whose edits all fall inside the block last looked up, its position
    // follows from the one before.
    if (lastBlock.isValid() && lastLine == line - 1) {
        if (lastPosition >= 0)
            lastPosition += lastBlock.length();
        lastBlock = lastBlock.next();
    } else if (!(lastBlock.isValid() && lastLine == line)) {
        lastBlock = document()->findBlockByNumber(line);
        lastPosition = -1;
    }
    lastLine = line;
    if (lastBlock.isValid() && (lastPosition < 0 || bulkDepth == 0))
        lastPosition = lastBlock.position();
    return lastBlock;
}

int CNamePane::LineIndex(int line) const {
    Flush();
    const QTextBlock block = BlockByNumber(line);
    return block.isValid() ? lastPosition : -1;
}

int CNamePane::LineLength(int index) const {
    Flush();
    if (lastBlock.isValid() && lastPosition >= 0 && index >= lastPosition &&
        index < lastPosition + lastBlock.length())
        return lastBlock.length() - 1;
    const QTextBlock block = document()->findBlock(std::max(0, index));
    return block.isValid() ? block.length() - 1 : 0;
}

QString CNamePane::Line(int line) const {
    Flush();
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() ? block.text() : QString();
}

int CNamePane::LineFromIndex(int index) const {
    Flush();
    const QTextBlock block = document()->findBlock(std::max(0, index));
    return block.isValid() ? block.blockNumber() : LineCount() - 1;
}

QTextCursor CNamePane::UserCursor() const {
    Flush();
    return cursorPending ? editCursor : textCursor();
}

int CNamePane::SelectionStart() const {
    return UserCursor().selectionStart();
}

int CNamePane::SelectionEnd() const {
    return UserCursor().selectionEnd();
}

void CNamePane::SetSelection(int start, int end) {
    Flush();
    if (bulkDepth == 0)
        editCursor = QTextCursor(document());
    // Indexes inside the line just looked up need no clamping; anything else is kept inside the
    // document.
    const bool inLine = lastPosition >= 0 && lastBlock.isValid() && start >= lastPosition &&
                        end < lastPosition + lastBlock.length();
    if (!inLine) {
        const int last = document()->characterCount() - 1;
        start = std::clamp(start, 0, last);
        end = std::clamp(end, 0, last);
    }
    editCursor.setPosition(start);
    // A caret needs no second move; every mask insertion is one.
    if (end != start)
        editCursor.setPosition(end, QTextCursor::KeepAnchor);
    if (bulkDepth == 0)
        setTextCursor(editCursor);
}

void CNamePane::ReplaceSelection(const QString& text) {
    Flush();
    // An edit before the remembered block moves it.
    if (editCursor.selectionStart() < lastPosition || bulkDepth == 0)
        lastPosition = -1;
    // A text that makes new lines renumbers the blocks after it. A bulk edit puts the same text
    // into every line, so it is looked at once.
    if (bulkDepth == 0 || !text.isSharedWith(bulkText) || text.size() != bulkText.size()) {
        bulkText = text;
        bulkTextBreaks = HoldsPaneLineBreak(text);
    }
    if (bulkTextBreaks)
        lastBlock = QTextBlock(), lastPosition = -1;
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
    lastPosition = -1;
    // Names carry no formatting; one format for every insertion spares looking it up per line.
    bulkFormat = editCursor.charFormat();
    editCursor.beginEditBlock();
}

void CNamePane::EndBulkEdit() {
    if (--bulkDepth > 0)
        return;
    editCursor.endEditBlock();
    document()->setUndoRedoEnabled(!isReadOnly());
    // The selection stays on the last line edited. Handing it to the view makes Qt lay that line
    // out to scroll to it, a tenth of a keystroke's time; the caret only shows with the focus, so
    // the view takes it when the pane next gets the focus.
    cursorPending = true;
}

void CNamePane::focusInEvent(QFocusEvent* event) {
    if (cursorPending) {
        cursorPending = false;
        const int vertical = verticalScrollBar()->value();
        const int horizontal = horizontalScrollBar()->value();
        setTextCursor(editCursor);
        verticalScrollBar()->setValue(vertical);
        horizontalScrollBar()->setValue(horizontal);
    }
    QPlainTextEdit::focusInEvent(event);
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

void CNamePane::paintEvent(QPaintEvent* event) {
    Flush();
    QPlainTextEdit::paintEvent(event);
}

bool CNamePane::canInsertFromMimeData(const QMimeData* source) const {
    return !source->hasUrls() && QPlainTextEdit::canInsertFromMimeData(source);
}
