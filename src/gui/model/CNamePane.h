#pragma once

#include "core/model/CLineText.h"
#include "core/model/CPaneText.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

class QMenu;
class QMimeData;

// A name pane on screen: plain text, one name per line, never wrapped, over a line array, so that
// an edit of every line costs about one pass over the text and only the visible lines are ever
// laid out. Everything the program reads or writes goes through the pane text model; the user
// edits it as in a plain-text editor. A right-aligned pane ends every line flush with the widest
// one, and every character of every line can be scrolled to.
class CNamePane : public QAbstractScrollArea, public CPaneText {
    Q_OBJECT
public:
    explicit CNamePane(bool rightAligned, bool readOnly, QWidget* parent = nullptr);
    ~CNamePane() override;

    void SetPaneFont(const QFont& font);
    bool isReadOnly() const { return readOnly; }

    QString Text() const override;
    void SetText(const QString& text) override;
    int LineCount() const override { return lines.LineCount(); }
    int LineIndex(int line) const override;
    int LineLength(int index) const override;
    QString Line(int line) const override;
    QChar At(int index) const override;
    int LineFromIndex(int index) const override;
    void SetSelection(int start, int end) override;
    int SelectionStart() const override { return std::min(caret, anchor); }
    int SelectionEnd() const override { return std::max(caret, anchor); }
    void ReplaceSelection(const QString& text) override;
    int FirstVisibleLine() const override;
    void ScrollLines(int lines) override;
    void BeginBulkEdit() override;
    void EndBulkEdit() override;

    // Scrolls so that the line is the first one shown, below the last line if need be: panes shown
    // side by side stay on the same first line even when one holds fewer lines.
    void ShowFirstLine(int line);

    // The caret and the other end of the selection, as indexes of the text model.
    int CaretPosition() const { return caret; }
    // The line that holds an index.
    int LineOf(int index) const { return lines.LineOf(std::clamp(index, 0, lines.Size())); }
    int AnchorPosition() const { return anchor; }
    QString SelectedText() const;
    bool IsUndoAvailable() const { return undoDone > 0; }
    bool IsRedoAvailable() const { return undoDone < undoSteps.size(); }
    // The caret's rectangle in the viewport.
    QRect CaretRect() const;
    // Where the character at an index starts, in the viewport.
    QPoint PointOf(int index) const;

    void Undo();
    void Redo();
    void Cut();
    void Copy() const;
    void Paste();
    void DeleteSelection();
    void SelectAll();
    // The menu a right click shows; the caller owns it.
    QMenu* CreateContextMenu();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // How consecutive edits of the user share one undo step.
    enum class Merge { None, Typing, Backspace, Delete };
    struct UndoStep {
        int index;
        QString removed;
        QString inserted;
        int caretBefore;
        int anchorBefore;
        Merge merge;
    };

    // The layout of one line, as it is drawn; kept until the next edit.
    QTextLayout& Layout(int line) const;
    void ForgetLayouts();
    // Where a line's text starts, in viewport coordinates.
    qreal LineX(int line) const;
    qreal LineWidth(int line) const;
    // The width every line is aligned in: the widest line known.
    qreal ContentWidth() const;
    int VisibleLines() const;
    void UpdateMetrics();
    void UpdateScrollBars();
    int IndexAt(QPoint point) const;
    int ColumnOf(int index) const { return index - lines.LineStart(lines.LineOf(index)); }
    int NextPosition(int index, QTextLayout::CursorMode mode) const;
    int PreviousPosition(int index, QTextLayout::CursorMode mode) const;
    int VerticalMove(int index, int lineDelta);
    void MoveCaret(int index, bool select);
    void EnsureCaretVisible();
    void RestartBlink();
    void OfferPrimarySelection() const;
    void SelectWordAt(int index);
    bool HandleStandardKey(QKeyEvent* event);
    bool AcceptsTextDrop(const QMimeData* data) const;
    static bool IsEditingKey(const QKeyEvent* event);

    // An edit of the user's: line-break characters of every kind become line breaks, the edit is
    // recorded for undo and the caret is kept in view.
    void UserReplace(int from, int to, const QString& text, Merge merge = Merge::None);
    // Changes the text; the caret and selection are the caller's.
    void ApplyEdit(int from, int count, QStringView text);
    void TextChanged();

    bool rightAligned;
    bool readOnly;
    CLineText lines;
    int caret = 0;
    int anchor = 0;
    // Where vertical moves keep the caret, in the viewport's x; NaN-free: negative when unset.
    qreal goalX = -1;

    std::vector<UndoStep> undoSteps;
    size_t undoDone = 0;

    int bulkDepth = 0;
    // The text last given to ReplaceSelection, and how it went into the lines.
    QString lastReplacement;
    QString normalizedReplacement;
    int lineHeight = 1;
    qreal charWidth = 1;
    int ascent = 0;
    // The widest line measured on screen, beyond what the character count promises.
    mutable qreal measuredWidth = 0;
    // The first line a sibling pane asked for beyond this pane's own last page.
    int extendedFirstLine = 0;

    QString preedit;
    int preeditCursor = 0;
    QList<QTextLayout::FormatRange> preeditFormats;

    bool caretShown = true;
    QBasicTimer blinkTimer;
    QBasicTimer dragTimer;
    bool selecting = false;
    QPoint lastDragPoint;

    mutable std::unordered_map<int, std::unique_ptr<QTextLayout>> layouts;
};
