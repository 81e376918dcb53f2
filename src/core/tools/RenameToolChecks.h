#pragma once

#include "core/platform/FieldCheck.h"
#include "core/tools/RenameToolRequest.h"

#include <QString>
#include <cstdint>

struct ProgramSettings;

// The start number field, read with the number conversion: 0 to 2147483647, else message 325.
FieldCheck<int32_t> CheckStartNumber(const QString& text);
// The minimum length field: 1 to 10, else message 330.
FieldCheck<int32_t> CheckMinimumLength(const QString& text);
// Start letters: empty becomes "A"; anything but A to Z and a to z gives message 358.
FieldCheck<QString> CheckStartLetters(const QString& text);
// An enumeration mask must hold "%n" (message 326).
FieldCheck<QString> CheckEnumerationMask(const QString& text);
// An ending loses one leading full stop and must not be empty then: old ending message 342,
// new ending message 343.
FieldCheck<QString> CheckOldEnding(const QString& text);
FieldCheck<QString> CheckNewEnding(const QString& text);
// A manipulation mask must hold "%o" (message 351).
FieldCheck<QString> CheckManipulationMask(const QString& text);
// The text to add must not be empty (message 352).
FieldCheck<QString> CheckTextToAdd(const QString& text);

// The contents of the dialog's fields when Okay is pressed. letters holds the start letters or
// the old ending (one field serves both), text the mask or the text to add.
struct RenameToolFields {
    RenameTool tool = RenameTool::None;
    int mode = 0;
    bool addBegin = true;
    QString startNumber;
    QString minimumLength;
    QString letters;
    QString newEnding;
    QString text;
};

// The result of the Okay handler: Cancelled when no tool or no mode is chosen, Refused with the
// message of the first field that failed, Confirmed with the request.
struct RenameToolsOkay {
    enum class Outcome { Cancelled, Refused, Confirmed };
    Outcome outcome = Outcome::Cancelled;
    int message = 0;
    RenameToolRequest request;
};

// Checks the fields the chosen tool and mode use, in the dialog's fixed order, storing every
// value that passes into the settings at once; a refusal keeps what was stored before it.
RenameToolsOkay AcceptRenameToolFields(const RenameToolFields& fields, ProgramSettings& settings);
