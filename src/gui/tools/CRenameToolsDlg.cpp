/*
 * Lets the user choose a rename tool, one of its modes and the values it needs, and hands back a
 * checked request. Choosing a tool refills the mode list and goes on to the mode handler, which
 * decides which fields can be used. The first two groups each have a pair of edits of which one is
 * shown at a time. OnOK collects all the fields and leaves the decision to AcceptRenameToolFields.
 */
#include "gui/tools/CRenameToolsDlg.h"

#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"
#include "core/settings/ProgramSettings.h"
#include "core/tools/RenameToolChecks.h"
#include "gui/platform/COkayChecks.h"
#include "gui/platform/CSingleLineValidator.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <array>
#include <span>

namespace {

constexpr int kTemplateId = 298;
using Id = RenameToolsControl;

// The texts of the tool list, in the order of their tool numbers.
constexpr std::array kToolItems{301, 302, 321, 331, 344};
// The texts of each tool's mode list, in the order of their mode numbers; the first item of each
// (mode 0) runs nothing.
constexpr std::array kNoModeItems{303};
constexpr std::array kCapitalizationItems{304, 305, 306, 307, 308, 309, 310};
constexpr std::array kEnumerationItems{322, 323, 324, 355, 356};
constexpr std::array kFileEndingItems{332, 333, 334, 335, 336, 337};
constexpr std::array kManipulationItems{345, 346, 347, 348};

// Group labels the handlers set.
constexpr int kStartNumberLabel = 319;
constexpr int kStartLettersLabel = 357;
constexpr int kMinimumLengthLabel = 329;
constexpr int kEnumerationMaskLabel = 320;
constexpr int kOldEndingLabel = 338;
constexpr int kNewEndingLabel = 339;
constexpr int kTextToAddLabel = 349;
constexpr int kManipulationMaskLabel = 350;

// The spans point at constant arrays, so they stay valid. Each list has at least the entry for
// mode 0, and an unknown tool number gets the list of no tool, so the mode list is never left
// empty.
std::span<const int> ModeItems(RenameTool tool) {
    switch (tool) {
    case RenameTool::Capitalization:
        return kCapitalizationItems;
    case RenameTool::Enumeration:
        return kEnumerationItems;
    case RenameTool::FileEndings:
        return kFileEndingItems;
    case RenameTool::Manipulation:
        return kManipulationItems;
    case RenameTool::None:
        break;
    }
    return kNoModeItems;
}

// The field whose value a refusal is about.
Id FieldOf(int message) {
    // LettersEdit appears for two refusals because it holds the start letters for one tool and the
    // old ending for another. A message not listed here points to the mask or text field.
    switch (message) {
    case StringId::StartNumberOutOfRange:
        return Id::StartNumberEdit;
    case StringId::NumberLengthOutOfRange:
        return Id::MinimumLengthEdit;
    case StringId::StartLettersNotLetters:
    case StringId::OldEndingMissing:
        return Id::LettersEdit;
    case StringId::NewEndingMissing:
        return Id::NewEndingEdit;
    default:
        return Id::MaskOrTextEdit;
    }
}

// With nothing selected the result is 0, which reads as no tool or as the mode that runs nothing.
int ItemData(const QComboBox* list) {
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

} // namespace

std::optional<RenameToolRequest> CRenameToolsDlg::Run(QWidget* parent, ProgramSettings& settings,
                                                      CUserPrompts& prompts) {
    CRenameToolsDlg dialog(parent, settings, prompts);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The request is filled only when OnOK confirms, and it is copied out before the dialog goes
    // out of scope.
    return dialog.request;
}

CRenameToolsDlg::CRenameToolsDlg(QWidget* parent, ProgramSettings& settings, CUserPrompts& prompts)
    : CTemplateDialog(kTemplateId, parent), settings(settings), prompts(prompts) {
    setWindowIcon(QIcon(QStringLiteral(":/icons/kestrand.png")));
    setFixedSize(size());
    // Both lists must be set before OnInitDialog, since Tool, Mode and FillModes work through
    // these pointers.
    toolList = Get<QComboBox>(Id::ToolList);
    modeList = Get<QComboBox>(Id::ModeList);
    // The digit fields take digits alone from the template; the others take any text but a
    // line break.
    for (Id id : {Id::LettersEdit, Id::NewEndingEdit, Id::MaskOrTextEdit})
        new CSingleLineValidator(Get<QLineEdit>(id));
    OnInitDialog();
    // Only the user's choices run the handlers; the dialog's own fills call them itself.
    connect(toolList, &QComboBox::currentIndexChanged, this, [this] { OnToolSelected(); });
    connect(modeList, &QComboBox::currentIndexChanged, this, [this] { OnModeSelected(); });
}

void CRenameToolsDlg::OnInitDialog() {
    // Caption, the radio buttons' and groups' first texts and the two buttons come from the
    // template and the string table.
    for (int tool = 0; tool < int(kToolItems.size()); ++tool)
        toolList->addItem(CStringTable::Load(kToolItems[tool]), tool);
    FillModes(RenameTool::None);
    // One edit of each pair is hidden before the first handler runs, because EnableShownFields
    // tells by that which one is in use.
    ShowInstead(Id::StartNumberEdit, Id::LettersEdit);
    ShowInstead(Id::MinimumLengthEdit, Id::NewEndingEdit);

    toolList->setCurrentIndex(0);
    OnToolSelected();
    Enable(Id::ModeList, false);

    Get<QRadioButton>(settings.AddBegin ? Id::AddAtBeginningRadio : Id::AddAtEndRadio)->setChecked(true);
    // A stored number is shown as the unsigned number of its 32 bits, as it always was.
    SetText(Id::StartNumberEdit, QString::number(static_cast<uint32_t>(settings.EnumStart)));
    // A stored -1, for example, appears as 4294967295, which keeps the text within the digits this
    // field accepts.
    SetText(Id::MinimumLengthEdit, QString::number(static_cast<uint32_t>(settings.EnumLength)));
    // The number fields and the new ending are filled only here, so what the user types in them
    // survives a change of tool. The letters and the mask or text are loaded again by the
    // handlers.
    SetText(Id::NewEndingEdit, settings.EndNew);
    SetText(Id::MaskOrTextEdit, settings.EnumFileMask);
}

// The number is the item's position in kToolItems, so that array and RenameTool must keep the same
// order.
RenameTool CRenameToolsDlg::Tool() const {
    return RenameTool(ItemData(toolList));
}

int CRenameToolsDlg::Mode() const {
    return ItemData(modeList);
}

void CRenameToolsDlg::FillModes(RenameTool tool) {
    // Clearing and refilling moves the current index to -1 and then to 0. Without the blocker,
    // each move would run OnModeSelected on a half-filled list. Callers bring the fields up to
    // date themselves afterwards.
    const QSignalBlocker blocker(modeList);
    modeList->clear();
    const std::span<const int> items = ModeItems(tool);
    for (int mode = 0; mode < int(items.size()); ++mode)
        modeList->addItem(CStringTable::Load(items[mode]), mode);
}

void CRenameToolsDlg::SetGroupLabel(RenameToolsControl group, int stringId) {
    Get<QGroupBox>(group)->setTitle(CStringTable::Load(stringId));
}

void CRenameToolsDlg::SetText(RenameToolsControl edit, const QString& text) {
    FillEdit(Get<QLineEdit>(edit), text);
}

void CRenameToolsDlg::Show(RenameToolsControl control, bool shown) {
    Control(control)->setVisible(shown);
}

void CRenameToolsDlg::Enable(RenameToolsControl control, bool enabled) {
    Control(control)->setEnabled(enabled);
}

// The hidden edit keeps its text, and OnOK still reads it.
void CRenameToolsDlg::ShowInstead(RenameToolsControl shown, RenameToolsControl hidden) {
    Show(hidden, false);
    Enable(hidden, false);
    Show(shown, true);
    Enable(shown, true);
}

void CRenameToolsDlg::EnableShownFields(bool enabled) {
    // Asks isHidden rather than isVisible: while the dialog itself is not yet shown, as during
    // OnInitDialog, isVisible is false for both edits of a pair.
    for (auto [one, other] : {std::pair(Id::StartNumberEdit, Id::LettersEdit),
                              std::pair(Id::MinimumLengthEdit, Id::NewEndingEdit)})
        Enable(Control(one)->isHidden() ? other : one, enabled);
}

void CRenameToolsDlg::OnToolSelected() {
    const RenameTool tool = Tool();
    // Refilling comes before anything that reads the mode, whose old number belongs to the
    // previous tool. The list ends at mode 0, so a change of tool always disables Okay until a
    // mode is chosen.
    FillModes(tool);
    Enable(Id::ModeList, tool != RenameTool::None);
    switch (tool) {
    case RenameTool::Enumeration:
        // The file endings tool uses the same edit for the old ending, so each of the two loads
        // its own setting, and text typed for the other is lost.
        SetText(Id::LettersEdit, settings.StartLetter);
        SetGroupLabel(Id::FirstGroup, kStartNumberLabel);
        ShowInstead(Id::StartNumberEdit, Id::LettersEdit);
        SetGroupLabel(Id::SecondGroup, kMinimumLengthLabel);
        ShowInstead(Id::MinimumLengthEdit, Id::NewEndingEdit);
        SetGroupLabel(Id::ThirdGroup, kEnumerationMaskLabel);
        SetText(Id::MaskOrTextEdit, settings.EnumFileMask);
        break;
    case RenameTool::FileEndings:
        SetText(Id::LettersEdit, settings.EndOld);
        SetGroupLabel(Id::FirstGroup, kOldEndingLabel);
        ShowInstead(Id::LettersEdit, Id::StartNumberEdit);
        SetGroupLabel(Id::SecondGroup, kNewEndingLabel);
        ShowInstead(Id::NewEndingEdit, Id::MinimumLengthEdit);
        break;
    case RenameTool::Manipulation:
        SetGroupLabel(Id::ThirdGroup, kTextToAddLabel);
        SetText(Id::MaskOrTextEdit, settings.ManiAdd);
        break;
    case RenameTool::None:
    case RenameTool::Capitalization:
        break;
    }
    {
        // The mode handler is called directly below, because an index that is already 0 sends no
        // signal. The blocker keeps it from running twice if the index does move.
        const QSignalBlocker blocker(modeList);
        modeList->setCurrentIndex(0);
    }
    OnModeSelected();
}

void CRenameToolsDlg::OnModeSelected() {
    const RenameTool tool = Tool();
    const int mode = Mode();
    Enable(Id::OkButton, mode != 0);
    // A disabled pair keeps its choice, and OnOK still reads it.
    const auto enableAddPlace = [this](bool enabled) {
        Enable(Id::AddAtBeginningRadio, enabled);
        Enable(Id::AddAtEndRadio, enabled);
    };
    switch (tool) {
    case RenameTool::Enumeration: {
        using enum EnumerationMode;
        const EnumerationMode enumeration = EnumerationMode(mode);
        // Numbers uses the start number, the minimum length and the choice of beginning or end.
        // NumbersByMask swaps that choice for the mask. Mode 0 shows the number fields but leaves
        // them disabled.
        if (enumeration == None || enumeration == Numbers || enumeration == NumbersByMask) {
            SetGroupLabel(Id::FirstGroup, kStartNumberLabel);
            Show(Id::LettersEdit, false);
            Enable(Id::LettersEdit, false);
            Show(Id::StartNumberEdit, true);
            enableAddPlace(enumeration == Numbers);
            Enable(Id::StartNumberEdit, enumeration != None);
            Enable(Id::MinimumLengthEdit, enumeration != None);
            Enable(Id::MaskOrTextEdit, enumeration == NumbersByMask);
        } else {
            // Both letter modes swap the start number for the letters and disable the minimum
            // length. Letters uses the choice of beginning or end, LettersByMask the mask.
            SetGroupLabel(Id::FirstGroup, kStartLettersLabel);
            ShowInstead(Id::LettersEdit, Id::StartNumberEdit);
            enableAddPlace(enumeration == Letters);
            Enable(Id::MinimumLengthEdit, false);
            Enable(Id::MaskOrTextEdit, enumeration == LettersByMask);
        }
        break;
    }
    case RenameTool::FileEndings: {
        using enum FileEndingMode;
        const FileEndingMode endings = FileEndingMode(mode);
        enableAddPlace(false);
        // Removing needs the old ending alone, adding and replacing all need the new one alone,
        // and replacing one ending needs both.
        Enable(Id::LettersEdit, endings == RemoveEnding || endings == ReplaceEnding);
        Enable(Id::NewEndingEdit,
               endings == AddEnding || endings == ReplaceAllEndings || endings == ReplaceEnding);
        Enable(Id::MaskOrTextEdit, false);
        break;
    }
    case RenameTool::Manipulation: {
        enableAddPlace(false);
        EnableShownFields(false);
        Enable(Id::MaskOrTextEdit, mode != 0);
        const bool byMask = ManipulationMode(mode) == ManipulationMode::ByMask;
        SetGroupLabel(Id::ThirdGroup, byMask ? kManipulationMaskLabel : kTextToAddLabel);
        // Loaded at every change of mode, so text typed for one mode is replaced by the stored
        // setting when another is picked.
        SetText(Id::MaskOrTextEdit, byMask ? settings.ManiFileMask : settings.ManiAdd);
        break;
    }
    case RenameTool::None:
    case RenameTool::Capitalization:
        enableAddPlace(false);
        // These tools take no values, so whichever edits the previous tool left showing are
        // disabled where they stand.
        EnableShownFields(false);
        Enable(Id::MaskOrTextEdit, false);
        break;
    }
}

void CRenameToolsDlg::OnOK() {
    // Every field is read, hidden and disabled ones too; the tool and mode passed along tell which
    // of them matter.
    RenameToolFields fields;
    fields.tool = Tool();
    fields.mode = Mode();
    fields.addBegin = Get<QRadioButton>(Id::AddAtBeginningRadio)->isChecked();
    fields.startNumber = Get<QLineEdit>(Id::StartNumberEdit)->text();
    fields.minimumLength = Get<QLineEdit>(Id::MinimumLengthEdit)->text();
    fields.letters = Get<QLineEdit>(Id::LettersEdit)->text();
    fields.newEnding = Get<QLineEdit>(Id::NewEndingEdit)->text();
    fields.text = Get<QLineEdit>(Id::MaskOrTextEdit)->text();
    const RenameToolsOkay okay = AcceptRenameToolFields(fields, settings);
    switch (okay.outcome) {
    case RenameToolsOkay::Outcome::Cancelled:
        OnCancel();
        return;
    // Returning without closing keeps the dialog open with the user's entries, and the refusal is
    // tied to the field it concerns.
    case RenameToolsOkay::Outcome::Refused:
        COkayChecks(prompts).Refuse(okay.message, Control(FieldOf(okay.message)));
        return;
    case RenameToolsOkay::Outcome::Confirmed:
        // Run picks this up after exec returns.
        request = okay.request;
        CTemplateDialog::OnOK();
        return;
    }
}
