/*
 * Turns the raw texts of the rename tools' fields into a RenameToolRequest. Each check returns a
 * FieldCheck that holds either the usable value with message 0, or an empty or zero value with the
 * message for the refusal. AcceptRenameToolFields runs just the checks that the tool and mode need
 * and puts each accepted value into both the request and the settings. The first refusal ends the
 * run, so the order of the checks decides which message comes back.
 */
#include "core/tools/RenameToolChecks.h"

#include "core/platform/StringIds.h"
#include "core/settings/NumberConversion.h"
#include "core/settings/ProgramSettings.h"

#include <limits>

namespace {

FieldCheck<QString> Refuse(int message) {
    return {QString(), message};
}

// Drops a single full stop, because ChangeFileEnding supplies its own: ".mp3" gives "mp3", "..mp3"
// gives ".mp3", and "." alone is refused as empty.
FieldCheck<QString> CheckEnding(const QString& text, int message) {
    const QString ending = text.startsWith(u'.') ? text.mid(1) : text;
    if (ending.isEmpty())
        return Refuse(message);
    return {ending, 0};
}

} // namespace

FieldCheck<int32_t> CheckStartNumber(const QString& text) {
    const int32_t value = ConvertNumber(text);
    if (value < 0)
        return {0, StringId::StartNumberOutOfRange};
    return {value, 0};
}

FieldCheck<int32_t> CheckMinimumLength(const QString& text) {
    const int32_t value = ConvertNumber(text);
    if (value > 10 || value < 1)
        return {0, StringId::NumberLengthOutOfRange};
    return {value, 0};
}

FieldCheck<QString> CheckStartLetters(const QString& text) {
    if (text.isEmpty())
        return {QStringLiteral("A"), 0};
    // StartLetterIndex would count any other character as A, so it is refused here. Mixed case
    // passes; the last letter then decides the case of the whole sequence.
    for (QChar c : text)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return Refuse(StringId::StartLettersNotLetters);
    return {text, 0};
}

FieldCheck<QString> CheckEnumerationMask(const QString& text) {
    // Without "%n" the number or letters would appear nowhere in the new name.
    if (!text.contains(QStringLiteral("%n")))
        return Refuse(StringId::EnumerationMaskWithoutNumber);
    return {text, 0};
}

FieldCheck<QString> CheckOldEnding(const QString& text) {
    return CheckEnding(text, StringId::OldEndingMissing);
}

FieldCheck<QString> CheckNewEnding(const QString& text) {
    return CheckEnding(text, StringId::NewEndingMissing);
}

FieldCheck<QString> CheckManipulationMask(const QString& text) {
    // A mask without "%o" would give every name the same base.
    if (!text.contains(QStringLiteral("%o")))
        return Refuse(StringId::ManipulationMaskWithoutName);
    return {text, 0};
}

FieldCheck<QString> CheckTextToAdd(const QString& text) {
    if (text.isEmpty())
        return Refuse(StringId::TextToAddMissing);
    return {text, 0};
}

RenameToolsOkay AcceptRenameToolFields(const RenameToolFields& fields, ProgramSettings& settings) {
    RenameToolsOkay okay;
    // Returns the default outcome, Cancelled, before any setting is touched.
    if (fields.tool == RenameTool::None || fields.mode == 0)
        return okay;
    RenameToolRequest& request = okay.request;
    request.tool = fields.tool;
    request.mode = fields.mode;
    // Changes okay itself and returns a copy of it, so a refused result still carries the request
    // values accepted so far; callers must go by the outcome.
    auto refuse = [&okay](int message) {
        okay.outcome = RenameToolsOkay::Outcome::Refused;
        okay.message = message;
        return okay;
    };
    if (fields.tool == RenameTool::Enumeration) {
        using enum EnumerationMode;
        const EnumerationMode mode = request.Enumeration();
        // Stored for every enumeration mode and ahead of the checks, so it is kept even when a
        // field is refused. CEnumerationTransform reads it only for Numbers and Letters.
        request.addBegin = fields.addBegin;
        settings.AddBegin = fields.addBegin;
        // The three tests overlap and must stay separate: NumbersByMask checks start number,
        // length and mask, while Letters checks the letters alone.
        if (mode == Numbers || mode == NumbersByMask) {
            const auto start = CheckStartNumber(fields.startNumber);
            if (!start.Accepted())
                return refuse(start.message);
            request.startNumber = start.value;
            settings.EnumStart = start.value;
            // With start number 5 and length 11, EnumStart is already 5 when the length is
            // refused, and EnumLength keeps its old value.
            const auto length = CheckMinimumLength(fields.minimumLength);
            if (!length.Accepted())
                return refuse(length.message);
            request.minimumLength = length.value;
            settings.EnumLength = length.value;
        }
        if (mode == Letters || mode == LettersByMask) {
            const auto letters = CheckStartLetters(fields.letters);
            if (!letters.Accepted())
                return refuse(letters.message);
            request.startLetters = letters.value;
            settings.StartLetter = letters.value;
        }
        if (mode == NumbersByMask || mode == LettersByMask) {
            const auto mask = CheckEnumerationMask(fields.text);
            if (!mask.Accepted())
                return refuse(mask.message);
            request.mask = mask.value;
            settings.EnumFileMask = mask.value;
        }
    } else if (fields.tool == RenameTool::FileEndings) {
        using enum FileEndingMode;
        const FileEndingMode mode = request.FileEndings();
        if (mode == RemoveEnding || mode == ReplaceEnding) {
            const auto ending = CheckOldEnding(fields.letters);
            if (!ending.Accepted())
                return refuse(ending.message);
            request.oldEnding = ending.value;
            settings.EndOld = ending.value;
        }
        // ReplaceEnding needs both endings; when both are empty, the message is the one for the
        // old ending, checked first.
        if (mode == AddEnding || mode == ReplaceAllEndings || mode == ReplaceEnding) {
            const auto ending = CheckNewEnding(fields.newEnding);
            if (!ending.Accepted())
                return refuse(ending.message);
            request.newEnding = ending.value;
            settings.EndNew = ending.value;
        }
    } else if (fields.tool == RenameTool::Manipulation) {
        using enum ManipulationMode;
        const ManipulationMode mode = request.Manipulation();
        if (mode == ByMask) {
            const auto mask = CheckManipulationMask(fields.text);
            if (!mask.Accepted())
                return refuse(mask.message);
            request.mask = mask.value;
            settings.ManiFileMask = mask.value;
        }
        // The same field as the mask above, but kept under its own setting, so a text to add does
        // not overwrite the remembered mask.
        if (mode == AddPrefix || mode == AddSuffix) {
            const auto text = CheckTextToAdd(fields.text);
            if (!text.Accepted())
                return refuse(text.message);
            request.textToAdd = text.value;
            settings.ManiAdd = text.value;
        }
    }
    // Modes that use no field, such as RemoveAllEndings, arrive here without a check.
    okay.outcome = RenameToolsOkay::Outcome::Confirmed;
    return okay;
}
