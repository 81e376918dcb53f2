#pragma once

#include <QString>

class CMaskField;
class CRenameModel;

// Repeats every edit of the mask edit at the same column of every line of the active new-names
// pane: counted from the start of the lines, or from their end when the names are
// right-justified. Keeps one undo snapshot of the pane so that an undo in the mask edit also
// undoes its effect on every line.
class CFilenameMask {
public:
    CFilenameMask(CRenameModel& model, CMaskField& field);

    // Called after every change of the mask edit's text.
    void OnMaskChanged();
    // An undo or redo asked for in the mask edit: the panes and the mask go back to the undo
    // snapshot, and the text they held becomes the snapshot, so a second undo redoes.
    void Undo();
    // Shows the first line of the active new-names pane in the mask edit.
    void RefreshMaskFromFirstLine();
    // Puts the old names back into both new-names panes.
    void Reset();
    // Makes the current pane text the undo snapshot; the next mask edit starts a new step.
    void BeginUndoStep();

private:
    void Replace(int start, int end, int distanceStart, int distanceEnd, const QString& inserted);

    CRenameModel& model;
    CMaskField& field;
};
