#pragma once

#include "core/platform/FieldCheck.h"

class CUserPrompts;
class QWidget;

// The Okay handler of a dialog whose fields are checked one after the other: each value is
// stored as soon as its check passes; the first refusal shows its message in a warning box,
// puts the focus into the offending field (its text selected, ready to be typed over) and ends
// the sequence, so every later check neither stores nor warns. Values stored before the refusal
// stay stored; the dialog stays open when Passed() is false.
//
//   COkayChecks checks(prompts);
//   checks.Store(CheckStartNumber(startEdit->text()), startEdit, settings.EnumStart);
//   checks.Store(CheckMinimumLength(lengthEdit->text()), lengthEdit, settings.EnumLength);
//   if (checks.Passed())
//       CTemplateDialog::OnOK();
class COkayChecks {
public:
    explicit COkayChecks(CUserPrompts& prompts) : prompts(prompts) {}

    // Stores the accepted value into every target; true when it was stored.
    template <typename T, typename... Targets>
    bool Store(const FieldCheck<T>& check, QWidget* field, Targets&... targets) {
        if (failed)
            return false;
        if (!check.Accepted())
            return Refuse(check.message, field);
        ((targets = check.value), ...);
        return true;
    }
    // A refusal found by the dialog itself; always false. Ignored after an earlier refusal.
    bool Refuse(int message, QWidget* field);

    bool Passed() const { return !failed; }

private:
    CUserPrompts& prompts;
    bool failed = false;
};
