#pragma once

#include "core/model/CLinePass.h"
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
    using LineAppend = CLinePass::LineAppend;

    using RenameList = std::vector<std::unique_ptr<CRenameFile>>;

    CRenameModel(CPaneText& oldPane, CPaneText& leftPane, CPaneText& rightPane);

    // The owned entries, only ever appended, emptied as a whole; entry i belongs to line i.
    const RenameList& Entries() const { return renameList; }
    void Append(std::unique_ptr<CRenameFile> entry) { renameList.push_back(std::move(entry)); }
    void ClearEntries() { renameList.clear(); }

    // The mask's undo state, restarted whenever the panes get new text from the list.
    CMaskUndoState& MaskUndo() { return maskUndo; }

    CPaneText& OldPane() { return oldPane; }
    CPaneText& LeftPane() { return leftPane; }
    CPaneText& RightPane() { return rightPane; }

    bool IsRightJustified() const { return rightJustified; }
    // Switches which new-names pane is active; copies the text of the one shown so far across.
    void SetRightJustified(bool right);
    CPaneText& ActivePane() { return rightJustified ? rightPane : leftPane; }
    const CPaneText& ActivePane() const { return rightJustified ? rightPane : leftPane; }

    // Rebuilds all three panes from the list (or the placeholder text) and starts the mask's
    // undo state afresh.
    void RefreshPanes(bool showPlaceholder);
    // Rebuilds the old-names pane alone from the list, leaving the new names and the mask's undo
    // state as they are.
    void RefreshOldPane();
    // Runs a transformation over every line of the active pane (lines cut to 260 characters)
    // and writes the result into both new-names panes. A transformed line that holds a pane line
    // break would start a new line on screen and move every later name onto the wrong file, so
    // then neither pane changes and the result is the number (from 0) of the first such line.
    // Lines may be transformed on several threads at once: a transformation is a function of the
    // line and its index alone.
    std::optional<int> TransformLines(const LineTransform& transform);
    std::optional<int> TransformLinesInto(const LineAppend& append);
    // How the passes share their lines out among threads.
    void SetLinePass(const CLinePass& pass) { linePass = pass; }

    // Whether the active pane holds new names that Apply has not carried out: a line that is
    // not its entry's name, or an entry without a line.
    bool HasUnappliedEdits() const;

    // The placeholder text shown while the list is empty.
    static QString PlaceholderText();

private:
    // The entries' names, one per line.
    QString ListText() const;

    RenameList renameList;
    CMaskUndoState maskUndo;
    CPaneText& oldPane;
    CPaneText& leftPane;
    CPaneText& rightPane;
    bool rightJustified = false;
    CLinePass linePass;
};
