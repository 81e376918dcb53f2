#pragma once

#include "core/model/CRenameModel.h"

class CUserPrompts;
struct ProgramSettings;
struct RenameToolRequest;
struct SimpleCleanupValues;

// The commands that rewrite every new name at once: Cleanup, the Simple cleanup and the rename
// tools. Each is one line transform pass over the active new-names pane; the rename list, the
// old-names pane and the disk stay as they are, and so do the mask edit and its undo state.
class CBulkCommands {
public:
    CBulkCommands(CRenameModel& model, CUserPrompts& prompts, ProgramSettings& settings);

    // Every command returns whether the names changed. A result that would put a line break into
    // a name changes none of them and is reported in one warning that names the first such line.

    // The fixed tidy-up with the word filter FilenameCleanups.
    bool Cleanup();
    // Dots but the last one and underscores to spaces, without asking.
    bool BasicSimpleCleanup();
    // Makes the values the current settings, then runs the configurable cleanup with them.
    bool SimpleCleanup(const SimpleCleanupValues& values);
    // Runs the tool a confirmed Rename Tools dialog chose.
    bool RunRenameTool(const RenameToolRequest& request);

    // The line transform pass with the report of a refused result.
    bool Transform(const CRenameModel::LineTransform& transform);
    bool TransformInto(const CRenameModel::LineAppend& append);

private:
    bool Report(std::optional<int> refusedLine);

    CRenameModel& model;
    CUserPrompts& prompts;
    ProgramSettings& settings;
};
