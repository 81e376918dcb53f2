#include "core/platform/CPlatform.h"
#include "core/platform/CPosixFileSystem.h"
#include "core/platform/CStringTable.h"
#include "core/platform/StringIds.h"
#include "gui/app/CKestrandApp.h"
#include "gui/platform/CDialogTemplate.h"
#include "gui/platform/CQtDesktop.h"
#include "gui/platform/CQtUserPrompts.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CDialogTemplate::EnsureResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kestrand.png")));

    CQtUserPrompts prompts(CStringTable::Load(StringId::ApplicationName));
    CPosixFileSystem files;
    CQtDesktop desktop;
    CPlatform platform{prompts, files, desktop};

    CKestrandApp app(platform);
    return app.InitInstance() ? 1 : 0;
}
