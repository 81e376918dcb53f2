#pragma once

#include "core/tools/RenameToolRequest.h"
#include "gui/platform/CTemplateDialog.h"
#include "gui/tools/RenameToolsControls.h"

#include <optional>

class CUserPrompts;
class QComboBox;
struct ProgramSettings;

// The Rename Tools dialog on template 298: a tool, one of its modes and the fields that mode
// needs. Choosing a tool fills the mode list and sets up the fields; choosing a mode enables
// Okay and the fields it reads. Okay checks the fields in a fixed order and stores each value in
// the settings as it passes; the first refusal is shown in a warning and keeps the dialog open,
// with what passed before it still stored. Cancel stores nothing.
class CRenameToolsDlg : public CTemplateDialog {
    Q_OBJECT
public:
    // Shows the dialog modally over parent; the request confirmed with Okay, nothing otherwise.
    static std::optional<RenameToolRequest> Run(QWidget* parent, ProgramSettings& settings,
                                                CUserPrompts& prompts);

private:
    CRenameToolsDlg(QWidget* parent, ProgramSettings& settings, CUserPrompts& prompts);

    void OnInitDialog();
    // The selection handlers of the tool list and the mode list.
    void OnToolSelected();
    void OnModeSelected();
    void OnOK() override;

    RenameTool Tool() const;
    int Mode() const;
    // Fills the mode list with the tool's items, each with its mode number.
    void FillModes(RenameTool tool);
    void SetGroupLabel(RenameToolsControl group, int stringId);
    void SetText(RenameToolsControl edit, const QString& text);
    void Show(RenameToolsControl control, bool shown);
    void Enable(RenameToolsControl control, bool enabled);
    // Shows and enables one edit of a group's pair, hides and disables the other.
    void ShowInstead(RenameToolsControl shown, RenameToolsControl hidden);
    // Enables whichever edit of each of the first two groups is shown.
    void EnableShownFields(bool enabled);

    ProgramSettings& settings;
    CUserPrompts& prompts;
    QComboBox* toolList = nullptr;
    QComboBox* modeList = nullptr;
    RenameToolRequest request;
};
