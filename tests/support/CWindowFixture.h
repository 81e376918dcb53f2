#pragma once

#include "core/platform/CPlatform.h"
#include "core/platform/CPosixFileSystem.h"
#include "core/settings/ProgramSettings.h"
#include "gui/app/CKestrandDlg.h"
#include "support/CFakeDesktop.h"
#include "support/CScriptedPrompts.h"
#include "support/UserInput.h"

#include <QFont>
#include <QtTest>
#include <memory>

// One main window on real widgets over the real file system, with a scripted user at the
// message boxes who must have been asked every question scripted by the end.
struct CWindowFixture {
    CScriptedPrompts prompts;
    CPosixFileSystem files;
    CFakeDesktop desktop;
    CPlatform platform{prompts, files, desktop};
    ProgramSettings settings;
    std::unique_ptr<CKestrandDlg> dialog;

    ~CWindowFixture() { QCOMPARE(prompts.Unused(), size_t(0)); }

    // Opens the window as the program does and brings it in front.
    CKestrandDlg& Show() {
        dialog = std::make_unique<CKestrandDlg>(settings, platform, QFont(QStringLiteral("Monospace")));
        dialog->OnInitDialog();
        dialog->show();
        if (!Activate(dialog.get()))
            qWarning("main window did not become active");
        return *dialog;
    }
};
