#pragma once

#include <QString>

// What the filename mask remembers between edits to group them into undo steps.
struct CMaskUndoState {
    // No column: neither this value nor its neighbours can equal a caret position.
    static constexpr int kNoColumn = -10;

    bool updatingMask = false;
    QString undoSnapshot;
    bool inDeletionRun = false;
    bool newStepPending = false;
    int lastDeleteColumn = kNoColumn;
    int lastInsertColumn = kNoColumn;
};
