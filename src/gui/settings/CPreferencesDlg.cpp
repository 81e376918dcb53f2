#include "gui/settings/CPreferencesDlg.h"

#include "core/settings/PreferenceChecks.h"
#include "core/settings/ProgramSettings.h"
#include "gui/platform/COkayChecks.h"
#include "gui/platform/CSingleLineValidator.h"

#include <QCheckBox>
#include <QIcon>
#include <QLineEdit>

namespace {

constexpr int kTemplateId = 285;
using Id = PreferencesControl;

} // namespace

bool CPreferencesDlg::Run(QWidget* parent, ProgramSettings& settings, CUserPrompts& prompts) {
    CPreferencesDlg dialog(parent, settings, prompts);
    return dialog.exec() == QDialog::Accepted;
}

CPreferencesDlg::CPreferencesDlg(QWidget* parent, ProgramSettings& settings, CUserPrompts& prompts)
    : CTemplateDialog(kTemplateId, parent), settings(settings), prompts(prompts) {
    // Caption and control texts come from the template and the string table; the caption is
    // the Options button's text, ampersand and all.
    setWindowIcon(QIcon(QStringLiteral(":/icons/kestrand.png")));
    // A modal frame: a fixed size, and no buttons to minimise or maximise it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());

    auto* wordFilter = Get<QLineEdit>(Id::WordFilterEdit);
    // The filter is kept as one line of the settings file, so it cannot hold a line break.
    new CSingleLineValidator(wordFilter);

    SetChecked(Id::BasicSimpleCleanupCheck, settings.BasicSimpleCleanup);
    FillEdit(wordFilter, settings.FilenameCleanups);
    FillEdit(Get<QLineEdit>(Id::FolderDepthEdit), QString::number(settings.FolderDepth));
    SetChecked(Id::PromptCheck, settings.Prompt);
    SetChecked(Id::StartBrowserCheck, settings.StartBrowser);
    SetChecked(Id::CleanListsCheck, settings.CleanLists);
    SetChecked(Id::WindowTopCheck, settings.WindowTop);
    SetChecked(Id::GradientButtonsCheck, settings.GradientButtons);
}

bool CPreferencesDlg::Checked(PreferencesControl control) const {
    return Get<QCheckBox>(control)->isChecked();
}

void CPreferencesDlg::SetChecked(PreferencesControl control, bool checked) {
    Get<QCheckBox>(control)->setChecked(checked);
}

void CPreferencesDlg::OnOK() {
    settings.BasicSimpleCleanup = Checked(Id::BasicSimpleCleanupCheck);
    settings.FilenameCleanups = Get<QLineEdit>(Id::WordFilterEdit)->text();
    COkayChecks checks(prompts);
    auto* depth = Get<QLineEdit>(Id::FolderDepthEdit);
    checks.Store(CheckFolderDepth(depth->text()), depth, settings.FolderDepth);
    // The check boxes are stored even when the depth was refused.
    settings.Prompt = Checked(Id::PromptCheck);
    settings.StartBrowser = Checked(Id::StartBrowserCheck);
    settings.CleanLists = Checked(Id::CleanListsCheck);
    settings.WindowTop = Checked(Id::WindowTopCheck);
    settings.GradientButtons = Checked(Id::GradientButtonsCheck);
    if (checks.Passed())
        CTemplateDialog::OnOK();
}
