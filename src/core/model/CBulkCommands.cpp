/*
 * Runs each rewriting command through the model and turns the outcome into a yes or no. The model
 * answers with nothing on success, or with the index of a line it refused; the commands all end in
 * Report, which shows the warning for a refused line.
 */
#include "core/model/CBulkCommands.h"

#include "core/cleanup/CCleanupTransform.h"
#include "core/cleanup/SimpleCleanup.h"
#include "core/cleanup/SimpleCleanupValues.h"
#include "core/model/CPaneText.h"
#include "core/platform/CStringTable.h"
#include "core/platform/CUserPrompts.h"
#include "core/platform/StringIds.h"
#include "core/settings/ProgramSettings.h"
#include "core/tools/RenameTools.h"

CBulkCommands::CBulkCommands(CRenameModel& model, CUserPrompts& prompts, ProgramSettings& settings)
    : model(model), prompts(prompts), settings(settings) {}

bool CBulkCommands::Cleanup() {
    return Transform(CCleanupTransform(settings.FilenameCleanups));
}

bool CBulkCommands::BasicSimpleCleanup() {
    // The "::" picks the free function; without it the name would find this class's own method.
    return Transform([](const QString& line, int) { return ::BasicSimpleCleanup(line); });
}

bool CBulkCommands::SimpleCleanup(const SimpleCleanupValues& values) {
    // Stored before the pass runs, so the values stay in the settings even when the result is
    // refused.
    values.StoreInto(settings);
    return Transform(CSimpleCleanupTransform(values.options, values.search, values.replacement,
                                             values.searchChars, values.replaceChars));
}

bool CBulkCommands::RunRenameTool(const RenameToolRequest& request) {
    return Report(RunRenameToolRequest(model, request));
}

bool CBulkCommands::Transform(const CRenameModel::LineTransform& transform) {
    return Report(model.TransformLines(transform));
}

bool CBulkCommands::TransformInto(const CRenameModel::LineAppend& append) {
    return Report(model.TransformLinesInto(append));
}

bool CBulkCommands::Report(std::optional<int> refusedLine) {
    if (!refusedLine)
        return true;
    // The user counts lines from 1. Both parts go in as plain text in one substitution, so a
    // name that holds "%2" stays as it is.
    const QString name = ReadPaneLine(model.ActivePane(), *refusedLine);
    prompts.Warning(
        CStringTable::Load(StringId::LineBreakInNewName).arg(QString::number(*refusedLine + 1), name));
    return false;
}
