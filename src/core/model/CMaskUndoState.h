#pragma once

#include <QString>

// What the filename mask remembers between edits to group them into undo steps. The rename
// model owns the one instance; whoever puts new text into the panes outside the mask restarts it.
struct CMaskUndoState {
    // No column: neither this value nor its neighbours can equal a caret position.
    static constexpr int kNoColumn = -10;

    // Starts afresh on the panes' new text: it is the snapshot, and no edit run is open.
    void Restart(const QString& paneText) {
        undoSnapshot = paneText;
        inDeletionRun = false;
        newStepPending = false;
        lastDeleteColumn = kNoColumn;
        lastInsertColumn = kNoColumn;
    }
    // The pane's current text becomes the snapshot; the next mask edit starts a new step.
    void BeginStep(const QString& paneText) {
        undoSnapshot = paneText;
        inDeletionRun = false;
        newStepPending = true;
    }

    bool updatingMask = false;
    QString undoSnapshot;
    bool inDeletionRun = false;
    bool newStepPending = false;
    int lastDeleteColumn = kNoColumn;
    int lastInsertColumn = kNoColumn;
};
