#pragma once

#include "gui/platform/CTemplateDialog.h"
#include "gui/settings/PreferencesControls.h"

class CUserPrompts;
struct ProgramSettings;

// The Preferences dialog on template 285: the general options of the settings record. Okay
// stores each value in turn; a folder depth outside 0 to 255 is refused with a warning and
// keeps the dialog open, while every other value is stored all the same and stays stored even
// if the dialog is then cancelled. Cancel alone stores nothing.
class CPreferencesDlg : public CTemplateDialog {
    Q_OBJECT
public:
    // Shows the dialog modally over parent; true when it was closed with Okay.
    static bool Run(QWidget* parent, ProgramSettings& settings, CUserPrompts& prompts);

private:
    CPreferencesDlg(QWidget* parent, ProgramSettings& settings, CUserPrompts& prompts);

    void OnOK() override;
    bool Checked(PreferencesControl control) const;
    void SetChecked(PreferencesControl control, bool checked);

    ProgramSettings& settings;
    CUserPrompts& prompts;
};
