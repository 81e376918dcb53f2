#include "core/platform/CPlatform.h"
#include "core/platform/CPosixFileSystem.h"
#include "core/platform/CStringTable.h"
#include "core/platform/HeapPolicy.h"
#include "core/platform/StringIds.h"
#include "gui/app/CKestrandApp.h"
#include "gui/platform/CDialogTemplate.h"
#include "gui/platform/CQtDesktop.h"
#include "gui/platform/CQtUserPrompts.h"
#include "programs/kestrand/CCommandLine.h"

#include <QApplication>
#include <QIcon>
#include <QList>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kNoDisplayStatus = 1;

const char kNoDisplay[] = "kestrand: no display: set DISPLAY or WAYLAND_DISPLAY to a running X11 or Wayland "
                          "display (kestrand --help works without one)\n";

// Messages Qt gives while it connects to the display. They are held back: when the connection
// fails, Qt ends the process from inside its fatal message, so the handler says in one line what
// is wrong and ends with an error status instead; when it succeeds, they are passed on.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;

void HoldWhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(kNoDisplay, stderr);
        std::fflush(stderr);
        _exit(kNoDisplayStatus);
    }
    heldMessages.append({type, QByteArray(context.category), text});
}

std::unique_ptr<QApplication> ConnectToDisplay(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(HoldWhileConnecting);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : std::exchange(heldMessages, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    return application;
}

QByteArray WorkingFolder() {
    QByteArray folder(4096, '\0');
    while (!getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE)
            return QByteArray();
        folder.resize(folder.size() * 2);
    }
    return QByteArray(folder.constData());
}

} // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForNextCommand();
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QByteArray(argv[i]);
    CPosixFileSystem files;
    const CCommandLine commandLine = CCommandLine::Parse(arguments, WorkingFolder(), files);
    std::fwrite(commandLine.Output().constData(), 1, commandLine.Output().size(), stdout);
    std::fwrite(commandLine.Errors().constData(), 1, commandLine.Errors().size(), stderr);
    if (commandLine.ExitStatus())
        return *commandLine.ExitStatus();

    // Every argument has been read already; Qt sees only the program's name, so that a file
    // named like one of Qt's own options is not taken for it.
    int qtArgc = 1;
    const auto application = ConnectToDisplay(qtArgc, argv);
    CDialogTemplate::EnsureResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kestrand.png")));

    CQtUserPrompts prompts(CStringTable::Load(StringId::ApplicationName));
    CQtDesktop desktop;
    CPlatform platform{prompts, files, desktop};

    CKestrandApp app(platform);
    app.SetStartPaths(commandLine.StartPaths());
    return app.InitInstance() ? 1 : 0;
}
