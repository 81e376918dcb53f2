/*
 * Turns a rename request into a function that maps one name and its index to a new name, and runs
 * that function over the model's lines. The switch on the tool picks the function, and the text
 * work itself is left to the four tools' own code. The typed entry points only fill a request and
 * pass it on, so they and a confirmed dialog take the same path through TransformLines.
 */
#include "core/tools/RenameTools.h"

#include "core/tools/Capitalization.h"
#include "core/tools/Enumeration.h"
#include "core/tools/FileEndings.h"
#include "core/tools/Manipulation.h"

RenameToolRule RenameToolNameRule(const RenameToolRequest& request) {
    switch (request.tool) {
    case RenameTool::Capitalization:
        // The number in the request has a meaning only together with its tool: 2 is AllSmall here
        // but NumbersByMask under Enumeration. Captures are copies, so the rule may outlive the
        // request.
        return [mode = request.Capitalization()](const QString& name, int64_t) {
            return CapitalizeName(name, mode);
        };
    case RenameTool::Enumeration:
        // The transform is built once per rule and then applied to every name. The lambda is
        // const, so Apply must be callable on a const object.
        return
            [enumeration = CEnumerationTransform(request.Enumeration(), request.addBegin, request.startNumber,
                                                 request.minimumLength, request.mask, request.startLetters)](
                const QString& name, int64_t index) { return enumeration.Apply(name, index); };
    case RenameTool::FileEndings:
        return [mode = request.FileEndings(), oldEnding = request.oldEnding,
                newEnding = request.newEnding](const QString& name, int64_t) {
            return ChangeFileEnding(name, mode, oldEnding, newEnding);
        };
    case RenameTool::Manipulation: {
        const ManipulationMode mode = request.Manipulation();
        // Mode 3 (ByMask) takes its text from mask, every other mode from textToAdd.
        // RunManipulation makes the same choice when it stores the text, so the two must change
        // together.
        return [mode, text = mode == ManipulationMode::ByMask ? request.mask : request.textToAdd](
                   const QString& name, int64_t) { return ManipulateName(name, mode, text); };
    }
    case RenameTool::None:
        break;
    }
    // A tool number outside the enumeration, such as 7, matches no case and also ends here.
    return [](const QString& name, int64_t) { return name; };
}

CRenameModel::LineTransform RenameToolTransform(const RenameToolRequest& request) {
    // The rule is made when the transform is created, not once per line.
    return [rule = RenameToolNameRule(request)](const QString& line, int index) { return rule(line, index); };
}

std::optional<int> RunRenameToolRequest(CRenameModel& model, const RenameToolRequest& request) {
    return model.TransformLines(RenameToolTransform(request));
}

std::optional<int> RunCapitalization(CRenameModel& model, CapitalizationMode mode) {
    RenameToolRequest request;
    request.tool = RenameTool::Capitalization;
    request.mode = int(mode);
    return RunRenameToolRequest(model, request);
}

std::optional<int> RunEnumeration(CRenameModel& model, EnumerationMode mode, bool addBegin,
                                  int32_t startNumber, int32_t minimumLength, const QString& mask,
                                  const QString& startLetters) {
    RenameToolRequest request;
    request.tool = RenameTool::Enumeration;
    request.mode = int(mode);
    request.addBegin = addBegin;
    request.startNumber = startNumber;
    request.minimumLength = minimumLength;
    request.mask = mask;
    request.startLetters = startLetters;
    return RunRenameToolRequest(model, request);
}

std::optional<int> RunFileEndings(CRenameModel& model, FileEndingMode mode, const QString& oldEnding,
                                  const QString& newEnding) {
    RenameToolRequest request;
    request.tool = RenameTool::FileEndings;
    request.mode = int(mode);
    request.oldEnding = oldEnding;
    request.newEnding = newEnding;
    return RunRenameToolRequest(model, request);
}

std::optional<int> RunManipulation(CRenameModel& model, ManipulationMode mode, const QString& text) {
    RenameToolRequest request;
    request.tool = RenameTool::Manipulation;
    request.mode = int(mode);
    (mode == ManipulationMode::ByMask ? request.mask : request.textToAdd) = text;
    return RunRenameToolRequest(model, request);
}
