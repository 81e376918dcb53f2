/*
 * Builds the Qt application and the prompt, file and desktop services, hands them to the
 * application object as one platform, and turns the result of InitInstance into the exit code.
 */
#include "app/CKestrandApp.h"
#include "model/CStringTable.h"
#include "platform/CDialogTemplate.h"
#include "platform/CPlatform.h"
#include "platform/CPosixFileSystem.h"
#include "platform/CQtDesktop.h"
#include "platform/CQtUserPrompts.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CDialogTemplate::EnsureResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kestrand.png")));

    CQtUserPrompts prompts(CStringTable::Load(263));
    CPosixFileSystem files;
    CQtDesktop desktop;
    CPlatform platform{prompts, files, desktop};

    // Declared last, so it is destroyed before the services it was given.
    CKestrandApp app(platform);
    return app.InitInstance() ? 1 : 0;
}
