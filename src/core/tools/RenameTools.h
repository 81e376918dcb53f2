#pragma once

#include "core/model/CRenameModel.h"
#include "core/tools/RenameToolRequest.h"

#include <QString>
#include <cstdint>
#include <optional>

// The rename tools run over every line of the active new-names pane; both new-names panes get
// the result. Each returns what the line transform pass returns: the first line whose new name
// would hold a line break, in which case no name changed.
std::optional<int> RunCapitalization(CRenameModel& model, int mode);
std::optional<int> RunEnumeration(CRenameModel& model, int mode, bool addBegin, int32_t startNumber,
                                  int32_t minimumLength, const QString& mask, const QString& startLetters);
std::optional<int> RunFileEndings(CRenameModel& model, int mode, const QString& oldEnding,
                                  const QString& newEnding);
std::optional<int> RunManipulation(CRenameModel& model, int mode, const QString& text);

// The line transformation a confirmed request stands for; a request without a tool leaves every
// line as it is.
CRenameModel::LineTransform RenameToolTransform(const RenameToolRequest& request);
// Runs what a confirmed Rename Tools dialog asked for.
std::optional<int> RunRenameToolRequest(CRenameModel& model, const RenameToolRequest& request);
