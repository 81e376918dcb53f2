#include "gui/app/CKestrandApp.h"
#include "core/platform/CStringTable.h"
#include "gui/platform/CDialogTemplate.h"
#include "core/platform/CPlatform.h"
#include "core/platform/CPosixFileSystem.h"
#include "gui/platform/CQtDesktop.h"
#include "gui/platform/CQtUserPrompts.h"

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

    CKestrandApp app(platform);
    return app.InitInstance() ? 1 : 0;
}
