#include "core/tools/RenameTools.h"

#include "core/tools/Capitalization.h"
#include "core/tools/Enumeration.h"
#include "core/tools/FileEndings.h"
#include "core/tools/Manipulation.h"

CRenameModel::LineTransform RenameToolTransform(const RenameToolRequest& request) {
    const int mode = request.mode;
    switch (request.tool) {
    case 1:
        return [mode](const QString& line, int) { return CapitalizeName(line, mode); };
    case 2:
        return CEnumerationTransform(mode, request.addBegin, request.startNumber, request.minimumLength,
                                     request.firstText, request.secondText);
    case 3:
        return [mode, oldEnding = request.secondText, newEnding = request.thirdText](
                   const QString& line, int) { return ChangeFileEnding(line, mode, oldEnding, newEnding); };
    case 4:
        return [mode, text = request.firstText](const QString& line, int) {
            return ManipulateName(line, mode, text);
        };
    }
    return [](const QString& line, int) { return line; };
}

std::optional<int> RunRenameToolRequest(CRenameModel& model, const RenameToolRequest& request) {
    return model.TransformLines(RenameToolTransform(request));
}

std::optional<int> RunCapitalization(CRenameModel& model, int mode) {
    return RunRenameToolRequest(model, RenameToolRequest{1, mode, true, 0, 0, {}, {}, {}});
}

std::optional<int> RunEnumeration(CRenameModel& model, int mode, bool addBegin, int32_t startNumber,
                                  int32_t minimumLength, const QString& mask, const QString& startLetters) {
    return RunRenameToolRequest(
        model, RenameToolRequest{2, mode, addBegin, startNumber, minimumLength, mask, startLetters, {}});
}

std::optional<int> RunFileEndings(CRenameModel& model, int mode, const QString& oldEnding,
                                  const QString& newEnding) {
    return RunRenameToolRequest(model, RenameToolRequest{3, mode, true, 0, 0, {}, oldEnding, newEnding});
}

std::optional<int> RunManipulation(CRenameModel& model, int mode, const QString& text) {
    return RunRenameToolRequest(model, RenameToolRequest{4, mode, true, 0, 0, text, {}, {}});
}
