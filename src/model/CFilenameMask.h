/*
 * Copies the first line of the active pane into the mask field, and for a reset first puts the old
 * names back into both panes.
 */
#pragma once

#include "model/CMaskField.h"
#include "model/CPaneText.h"
#include "model/CRenameModel.h"

// Interim stand-in until the filename mask lands on main.
class CFilenameMask {
public:
    CFilenameMask(CRenameModel& model, CMaskField& field) : model(model), field(field) {}
    void OnMaskChanged() {}
    void RefreshMaskFromFirstLine() {
        // The flag spans the write, so whatever the write sets off finds it raised.
        model.mask.updatingMask = true;
        field.SetMaskText(ReadPaneLine(model.ActivePane(), 0));
        model.mask.updatingMask = false;
    }
    void Reset() {
        model.leftPane.SetText(model.oldPane.Text());
        model.rightPane.SetText(model.oldPane.Text());
        RefreshMaskFromFirstLine();
    }
    void BeginUndoStep() {}

private:
    CRenameModel& model;
    CMaskField& field;
};
