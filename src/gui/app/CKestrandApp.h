#pragma once

#include "core/settings/ProgramSettings.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <optional>

class CKestrandDlg;
struct CPlatform;

// The application object: prepares the fonts and the settings, runs the main window modally,
// and saves the settings however the window closes.
class CKestrandApp {
public:
    explicit CKestrandApp(CPlatform& platform);

    // Start-up, the modal run and shutdown; false, as the program ends once it returns.
    bool InitInstance();

    // Full paths to list at start, as a drop of them would, in place of the start action.
    void SetStartPaths(const std::optional<QList<QByteArray>>& paths) { startPaths = paths; }

    // Whether the text control the panes are built on works on this platform.
    static bool TextControlAvailable();

    // The running main window, only during its modal run.
    CKestrandDlg* MainDialog() const { return mainDialog; }
    // The platform's interface font and fixed-pitch font, each at 10 points.
    const QFont& DialogFont() const { return dialogFont; }
    const QFont& MonospaceFont() const { return monospaceFont; }
    ProgramSettings& Settings() { return settings; }
    const QString& SettingsFile() const { return settingsFilePath; }

private:
    CKestrandDlg* mainDialog = nullptr;
    QFont dialogFont;
    QFont monospaceFont;
    ProgramSettings settings;
    QString settingsFilePath;
    CPlatform& platform;
    std::optional<QList<QByteArray>> startPaths;
};
