#pragma once

#include "core/model/CPaneText.h"

#include <QStringList>
#include <vector>

// A pane held in memory, with the same text model as the on-screen panes. Used where no widget
// is needed and as the reference the panes are measured against.
class CMemoryPane : public CPaneText {
public:
    CMemoryPane();

    QString Text() const override;
    void SetText(const QString& text) override;
    int LineCount() const override { return int(lines.size()); }
    int LineIndex(int line) const override;
    int LineLength(int index) const override;
    QString Line(int line) const override;
    int LineFromIndex(int index) const override { return LineOf(index); }
    QChar At(int index) const override;
    void SetSelection(int start, int end) override;
    int SelectionStart() const override { return selStart; }
    int SelectionEnd() const override { return selEnd; }
    void ReplaceSelection(const QString& text) override;
    int FirstVisibleLine() const override { return firstVisible; }
    void ScrollLines(int count) override;

private:
    // Line number holding the character index.
    int LineOf(int index) const;
    // Makes starts valid up to and including the line.
    void EnsureStarts(int line) const;

    QStringList lines;
    // starts[i] is the index of the first character of line i, valid for i < validStarts. Edits
    // invalidate from the edited line on and queries recompute only as far as they look, so a
    // pass over the lines from the top down costs one step per line.
    mutable std::vector<int> starts;
    mutable int validStarts = 0;
    int selStart = 0;
    int selEnd = 0;
    int firstVisible = 0;
};
