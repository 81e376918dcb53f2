#include "gui/platform/CQtUserPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Without an owner the box belongs to the window in front, so that it is never left behind a
// window that stays on top.
QWidget* OwnerOrActive(QWidget* owner) {
    return owner ? owner : QApplication::activeWindow();
}

// Names and paths must never be read as markup.
int RunBox(QWidget* owner, const QString& caption, QMessageBox::Icon icon, const QString& text,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, caption, text, buttons, OwnerOrActive(owner));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

} // namespace

CQtUserPrompts::CQtUserPrompts(QString caption) : caption(std::move(caption)) {}

void CQtUserPrompts::Warning(const QString& text) {
    RunBox(owner, caption, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool CQtUserPrompts::AskYesNo(const QString& text, Answer defaultAnswer) {
    const QMessageBox::StandardButton defaultButton =
        defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes;
    return RunBox(owner, caption, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                  defaultButton) == QMessageBox::Yes;
}

CUserPrompts::Answer CQtUserPrompts::AskAbortRetryIgnore(const QString& text) {
    switch (RunBox(owner, caption, QMessageBox::Warning, text,
                   QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort)) {
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    default:
        // Closing the box without a choice stops, the safe answer.
        return Answer::Abort;
    }
}

std::optional<QString> CQtUserPrompts::ChooseFolder(const QString& title, const QString& initialFolder) {
    const QString folder = QFileDialog::getExistingDirectory(OwnerOrActive(owner), title, initialFolder,
                                                             QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

void CQtUserPrompts::ErrorSound() {
    QApplication::beep();
}
