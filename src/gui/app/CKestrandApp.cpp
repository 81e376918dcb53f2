#include "gui/app/CKestrandApp.h"

#include "core/platform/CPlatform.h"
#include "core/platform/CStringTable.h"
#include "core/platform/CUserPrompts.h"
#include "core/platform/StringIds.h"
#include "core/settings/SettingsLocation.h"
#include "core/settings/SettingsStore.h"
#include "gui/app/CKestrandDlg.h"
#include "gui/model/CNamePane.h"
#include "gui/platform/FixedPitchFont.h"

#include <QFontDatabase>

namespace {

// The size of the two shared fonts; the dialogs themselves take their size from their templates.
constexpr int kSharedFontPoints = 10;

} // namespace

CKestrandApp::CKestrandApp(CPlatform& platform) : platform(platform) {}

bool CKestrandApp::TextControlAvailable() {
    // The panes' own text control: two lines must come back as two lines.
    CNamePane probe(false, false);
    probe.SetText(QStringLiteral("a\nb"));
    return probe.LineCount() == 2 && probe.Line(1) == QLatin1String("b");
}

bool CKestrandApp::InitInstance() {
    settingsFilePath = SettingsFilePath(platform.desktop);

    if (!TextControlAvailable())
        platform.prompts.Warning(CStringTable::Load(StringId::TextControlMissing));

    dialogFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    dialogFont.setPointSize(kSharedFontPoints);
    monospaceFont = FixedPitchFont(kSharedFontPoints);

    LoadSettings(settings, settingsFilePath);

    {
        CKestrandDlg dialog(settings, platform, monospaceFont);
        dialog.SetStartPaths(startPaths);
        mainDialog = &dialog;
        dialog.exec();
        // Whatever ended the run, every setting is written.
        SaveSettings(settings, settingsFilePath);
        mainDialog = nullptr;
    }
    return false;
}
