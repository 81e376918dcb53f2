#pragma once

#include "core/model/CPaneText.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <future>
#include <optional>

// A name pane on screen: plain text, one name per line, never wrapped. Everything the program
// reads or writes goes through the pane text model; the text is read raw, block by block,
// because QPlainTextEdit::toPlainText() turns some characters of a name (U+00A0, U+2028) into
// others.
class CNamePane : public QPlainTextEdit, public CPaneText {
    Q_OBJECT
public:
    explicit CNamePane(bool rightAligned, bool readOnly, QWidget* parent = nullptr);
    ~CNamePane() override;

    void SetPaneFont(const QFont& font);
    bool IsRightAligned() const { return rightAligned; }

    QString Text() const override;
    void SetText(const QString& text) override;
    int LineCount() const override;
    int LineIndex(int line) const override;
    int LineLength(int index) const override;
    QString Line(int line) const override;
    int LineFromIndex(int index) const override;
    void SetSelection(int start, int end) override;
    int SelectionStart() const override;
    int SelectionEnd() const override;
    void ReplaceSelection(const QString& text) override;
    int FirstVisibleLine() const override;
    void ScrollLines(int lines) override;
    void BeginBulkEdit() override;
    void EndBulkEdit() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // Dropped files are for the window's drop handler, never text for the pane.
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    // Texts longer than this are turned into a document off the user-interface thread.
    static constexpr qsizetype kBackgroundThreshold = 200000;

    // Puts a text that is waiting (set while hidden, or being built) into the pane.
    void Flush() const;
    static QTextDocument* BuildDocument(const QString& text);
    void InstallDocument(QTextDocument* doc);

    bool rightAligned;
    std::optional<QFont> paneFont;
    mutable std::optional<QString> pendingText;
    mutable std::future<QTextDocument*> building;
    QTextBlock BlockByNumber(int line) const;
    // The selection the user sees: the view's, or the last bulk edit's while it waits for the view.
    QTextCursor UserCursor() const;

    // The block last looked up; QTextBlock stays valid across edits of the document.
    mutable QTextBlock lastBlock;
    mutable int lastLine = -1;
    // Its position, or -1 when it must be asked for.
    mutable int lastPosition = -1;
    QTextCursor editCursor;
    QTextCharFormat bulkFormat;
    int bulkDepth = 0;
    // The text last replaced in, and whether it holds a line break.
    QString bulkText;
    bool bulkTextBreaks = false;
    // The selection of the last bulk edit waits to be handed to the view.
    bool cursorPending = false;
};
