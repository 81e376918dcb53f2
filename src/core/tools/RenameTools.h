#pragma once

#include "core/model/CRenameModel.h"
#include "core/tools/RenameToolRequest.h"

#include <QString>
#include <cstdint>

// The rename tools run over every line of the active new-names pane; both new-names panes get
// the result.
void RunCapitalization(CRenameModel& model, int mode);
void RunEnumeration(CRenameModel& model, int mode, bool addBegin, int32_t startNumber, int32_t minimumLength,
                    const QString& mask, const QString& startLetters);
void RunFileEndings(CRenameModel& model, int mode, const QString& oldEnding, const QString& newEnding);
void RunManipulation(CRenameModel& model, int mode, const QString& text);

// The line transformation a confirmed request stands for; a request without a tool leaves every
// line as it is.
CRenameModel::LineTransform RenameToolTransform(const RenameToolRequest& request);
// Runs what a confirmed Rename Tools dialog asked for.
void RunRenameToolRequest(CRenameModel& model, const RenameToolRequest& request);
