#pragma once

#include "core/model/CMaskUndoState.h"
#include "core/model/CRenameFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CPaneText;

// The rename list and the three panes that show it: the old names, and the new names left- and
// right-justified, of which the active one is shown and edited. Entry i belongs to line i.
class CRenameModel {
public:
    // A transformation of one line; index is the line's number from 0.
    using LineTransform = std::function<QString(const QString& line, int index)>;
    // The same, appending the line's new text to the result itself: a transformation that
    // builds each line from pieces then needs no text of its own for every line.
    using LineAppend = std::function<void(QString& result, const QString& line, int index)>;

    CRenameModel(CPaneText& oldPane, CPaneText& leftPane, CPaneText& rightPane);

    // Owned entries, only ever appended, emptied as a whole.
    std::vector<std::unique_ptr<CRenameFile>> renameList;
    CMaskUndoState mask;

    CPaneText& oldPane;
    CPaneText& leftPane;
    CPaneText& rightPane;

    bool IsRightJustified() const { return rightJustified; }
    // Switches which new-names pane is active; copies the text of the one shown so far across.
    void SetRightJustified(bool right);
    CPaneText& ActivePane() { return rightJustified ? rightPane : leftPane; }
    const CPaneText& ActivePane() const { return rightJustified ? rightPane : leftPane; }

    // Rebuilds all three panes from the list (or the placeholder text) and starts the mask's
    // undo state afresh.
    void RefreshPanes(bool showPlaceholder);
    // Runs a transformation over every line of the active pane (lines cut to 260 characters)
    // and writes the result into both new-names panes. A transformed line that holds a pane line
    // break would start a new line on screen and move every later name onto the wrong file, so
    // then neither pane changes and the result is the number (from 0) of the first such line.
    std::optional<int> TransformLines(const LineTransform& transform);
    std::optional<int> TransformLinesInto(const LineAppend& append);

    // Whether the active pane holds new names that Apply has not carried out: a line that is
    // not its entry's name, or an entry without a line.
    bool HasUnappliedEdits() const;

    // The placeholder text shown while the list is empty.
    static QString PlaceholderText();

private:
    bool rightJustified = false;
};
