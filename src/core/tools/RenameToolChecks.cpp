#include "core/tools/RenameToolChecks.h"

#include "core/platform/StringIds.h"
#include "core/settings/NumberConversion.h"
#include "core/settings/ProgramSettings.h"

#include <limits>

namespace {

FieldCheck<QString> Refuse(int message) {
    return {QString(), message};
}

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
    for (QChar c : text)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return Refuse(StringId::StartLettersNotLetters);
    return {text, 0};
}

FieldCheck<QString> CheckEnumerationMask(const QString& text) {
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
    if (fields.tool == 0 || fields.mode == 0)
        return okay;
    RenameToolRequest& request = okay.request;
    request.tool = fields.tool;
    request.mode = fields.mode;
    const int mode = fields.mode;
    auto refuse = [&okay](int message) {
        okay.outcome = RenameToolsOkay::Outcome::Refused;
        okay.message = message;
        return okay;
    };
    if (fields.tool == 2) {
        request.addBegin = fields.addBegin;
        settings.AddBegin = fields.addBegin;
        if (mode == 1 || mode == 2) {
            const auto start = CheckStartNumber(fields.startNumber);
            if (!start.Accepted())
                return refuse(start.message);
            request.startNumber = start.value;
            settings.EnumStart = start.value;
            const auto length = CheckMinimumLength(fields.minimumLength);
            if (!length.Accepted())
                return refuse(length.message);
            request.minimumLength = length.value;
            settings.EnumLength = length.value;
        }
        if (mode == 3 || mode == 4) {
            const auto letters = CheckStartLetters(fields.letters);
            if (!letters.Accepted())
                return refuse(letters.message);
            request.secondText = letters.value;
            settings.StartLetter = letters.value;
        }
        if (mode == 2 || mode == 4) {
            const auto mask = CheckEnumerationMask(fields.text);
            if (!mask.Accepted())
                return refuse(mask.message);
            request.firstText = mask.value;
            settings.EnumFileMask = mask.value;
        }
    } else if (fields.tool == 3) {
        if (mode == 2 || mode == 5) {
            const auto ending = CheckOldEnding(fields.letters);
            if (!ending.Accepted())
                return refuse(ending.message);
            request.secondText = ending.value;
            settings.EndOld = ending.value;
        }
        if (mode == 1 || mode == 4 || mode == 5) {
            const auto ending = CheckNewEnding(fields.newEnding);
            if (!ending.Accepted())
                return refuse(ending.message);
            request.thirdText = ending.value;
            settings.EndNew = ending.value;
        }
    } else if (fields.tool == 4) {
        if (mode == 3) {
            const auto mask = CheckManipulationMask(fields.text);
            if (!mask.Accepted())
                return refuse(mask.message);
            request.firstText = mask.value;
            settings.ManiFileMask = mask.value;
        }
        if (mode == 1 || mode == 2) {
            const auto text = CheckTextToAdd(fields.text);
            if (!text.Accepted())
                return refuse(text.message);
            request.firstText = text.value;
            settings.ManiAdd = text.value;
        }
    }
    okay.outcome = RenameToolsOkay::Outcome::Confirmed;
    return okay;
}
