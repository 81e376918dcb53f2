#pragma once

#include <QString>

// The text model of a name pane, the only way the program reaches a pane's text. One index runs
// over the whole text and counts each line break as one character; lines are separated by
// "\r\n" in whole-text access. A pane always has at least one (possibly empty) line.
class CPaneText {
public:
    virtual ~CPaneText() = default;

    // Whole text, lines joined with "\r\n".
    virtual QString Text() const = 0;
    // Replaces the whole text; "\r\n", "\n" and a lone "\r" all separate lines. Clears the pane's
    // own undo history.
    virtual void SetText(const QString& text) = 0;
    virtual int LineCount() const = 0;
    // Index of the first character of the line; -1 for a line past the end.
    virtual int LineIndex(int line) const = 0;
    // Length, line break excluded, of the line that holds the character index.
    virtual int LineLength(int index) const = 0;
    // The text of one line without its line break, whole; empty past the end. Several threads
    // may read lines at the same time while the pane does not change: the line transform pass
    // shares the lines of a large pane out among threads.
    virtual QString Line(int line) const = 0;
    // The line that holds the character index.
    virtual int LineFromIndex(int index) const = 0;
    // The character at the index; a line break reads as "\n", an index past the end as U+0000.
    virtual QChar At(int index) const = 0;
    virtual void SetSelection(int start, int end) = 0;
    // The selection as the user sees it, start <= end; a caret has start == end.
    virtual int SelectionStart() const = 0;
    virtual int SelectionEnd() const = 0;
    // Replaces the selected range; the pane's own undo does not record it.
    virtual void ReplaceSelection(const QString& text) = 0;
    virtual int FirstVisibleLine() const = 0;
    // Scrolls the view by a number of lines (negative: up).
    virtual void ScrollLines(int lines) = 0;

    // A run of selections and replacements that the pane may apply as one edit; the pane's
    // content is only guaranteed to be laid out again after EndBulkEdit.
    virtual void BeginBulkEdit() {}
    virtual void EndBulkEdit() {}
};

// Whether a pane on screen would end a line at this character: the usual line breaks, the
// Unicode line and paragraph separators, and U+FDD0 and U+FDD1, which Qt's text classes take as
// block breaks wherever a name is shown as text. A name that holds one would shift every later
// line onto the wrong file.
inline bool IsPaneLineBreak(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\r' || u == u'\n' || u == 0x85 || u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}

inline bool HoldsPaneLineBreak(QStringView text) {
    for (QChar c : text)
        if (IsPaneLineBreak(c))
            return true;
    return false;
}

// Whether an index falls between the two halves of a surrogate pair. An edit or a cut there
// would leave half a character on either side, which has no bytes a file name could hold.
inline bool SplitsSurrogatePair(QChar before, QChar at) {
    return before.isHighSurrogate() && at.isLowSurrogate();
}
inline bool SplitsSurrogatePair(QStringView text, qsizetype index) {
    return index > 0 && index < text.size() && SplitsSurrogatePair(text[index - 1], text[index]);
}
inline bool SplitsSurrogatePair(const CPaneText& pane, int index) {
    return index > 0 && SplitsSurrogatePair(pane.At(index - 1), pane.At(index));
}

// The longest line ReadPaneLine hands out.
inline constexpr int kPaneLineLimit = 260;

// Line i of the pane without its line break, cut to its first 260 characters (259 where the cut
// would split a surrogate pair).
inline QString ReadPaneLine(const CPaneText& pane, int line) {
    QString text = pane.Line(line);
    if (text.size() > kPaneLineLimit)
        text.truncate(SplitsSurrogatePair(text, kPaneLineLimit) ? kPaneLineLimit - 1 : kPaneLineLimit);
    return text;
}
