#pragma once

#include "core/model/CRenameModel.h"
#include "core/tools/RenameToolRequest.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

// The rename tools run over every line of the active new-names pane; both new-names panes get
// the result. Each returns what the line transform pass returns: the first line whose new name
// would hold a line break, in which case no name changed.
std::optional<int> RunCapitalization(CRenameModel& model, CapitalizationMode mode);
std::optional<int> RunEnumeration(CRenameModel& model, EnumerationMode mode, bool addBegin,
                                  int32_t startNumber, int32_t minimumLength, const QString& mask,
                                  const QString& startLetters);
std::optional<int> RunFileEndings(CRenameModel& model, FileEndingMode mode, const QString& oldEnding,
                                  const QString& newEnding);
std::optional<int> RunManipulation(CRenameModel& model, ManipulationMode mode, const QString& text);

// The rule a confirmed request stands for, for the name on line index of a pass of any length
// (the enumeration value depends on the index); a request without a tool leaves every name as it
// is. The panes and the kestrand-names filter both run it.
using RenameToolRule = std::function<QString(const QString& name, int64_t index)>;
RenameToolRule RenameToolNameRule(const RenameToolRequest& request);
// The same rule as a line transformation of the panes.
CRenameModel::LineTransform RenameToolTransform(const RenameToolRequest& request);
// Runs what a confirmed Rename Tools dialog asked for.
std::optional<int> RunRenameToolRequest(CRenameModel& model, const RenameToolRequest& request);
