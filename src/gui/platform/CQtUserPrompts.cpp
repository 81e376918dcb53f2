#include "gui/platform/CQtUserPrompts.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QTextBoundaryFinder>

namespace {

// An invisible break opportunity for the box's line breaking.
constexpr QChar kZeroWidthSpace(0x200B);
// Runs of characters without a blank up to this length are words the box wraps as a whole.
constexpr qsizetype kLongestWholeWord = 30;

// A run of characters too long for a line: it may break after each "/" and, within a part
// longer than a word, between any two characters, never inside a character drawn from several
// code units or with marks.
void AppendLongRun(QString& shown, QStringView run) {
    bool first = true;
    for (const QStringView part : run.split(u'/')) {
        if (!first) {
            shown += u'/';
            shown += kZeroWidthSpace;
        }
        first = false;
        if (part.size() <= kLongestWholeWord) {
            shown += part;
            continue;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, part);
        qsizetype from = 0;
        for (qsizetype to = characters.toNextBoundary(); to > 0; to = characters.toNextBoundary()) {
            if (from > 0)
                shown += kZeroWidthSpace;
            shown += part.sliced(from, to - from);
            from = to;
        }
    }
}

// The box wraps its text only at blanks, so a longer run (a long file name, a path) would run
// past its edge and be cut off, and the end of the path with it.
QString WithBreakOpportunities(const QString& text) {
    // A text that holds the break character itself could not be copied back exactly.
    if (text.contains(kZeroWidthSpace))
        return text;
    QString shown;
    qsizetype runStart = 0;
    while (runStart < text.size()) {
        qsizetype runEnd = runStart;
        while (runEnd < text.size() && !text[runEnd].isSpace())
            ++runEnd;
        const QStringView run = QStringView(text).sliced(runStart, runEnd - runStart);
        if (run.size() <= kLongestWholeWord)
            shown += run;
        else
            AppendLongRun(shown, run);
        if (runEnd < text.size())
            shown += text[runEnd++];
        runStart = runEnd;
    }
    return shown;
}

// Names and paths must never be read as markup. The box belongs to the window in front, so that
// it is never left behind a window that stays on top.
int RunBox(const QString& caption, QMessageBox::Icon icon, const QString& text,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    const QString shown = WithBreakOpportunities(text);
    QMessageBox box(icon, caption, shown, buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    // What the user copies from the box is the text as it was given: a path pasted elsewhere
    // must not carry invisible characters it does not have. A copy that is not part of the box's
    // text is another program's and stays as it is.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (shown != text)
        QObject::connect(clipboard, &QClipboard::changed, &box, [clipboard, &shown](QClipboard::Mode mode) {
            const QString copied = clipboard->text(mode);
            if (copied.contains(kZeroWidthSpace) && shown.contains(copied))
                clipboard->setText(QString(copied).remove(kZeroWidthSpace), mode);
        });
    return box.exec();
}

} // namespace

CQtUserPrompts::CQtUserPrompts(QString caption) : caption(std::move(caption)) {}

void CQtUserPrompts::Warning(const QString& text) {
    RunBox(caption, QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool CQtUserPrompts::AskYesNo(const QString& text, Answer defaultAnswer) {
    const QMessageBox::StandardButton defaultButton =
        defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes;
    return RunBox(caption, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, defaultButton) ==
           QMessageBox::Yes;
}

CUserPrompts::Answer CQtUserPrompts::AskAbortRetryIgnore(const QString& text) {
    switch (RunBox(caption, QMessageBox::Warning, text,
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
    const QString folder = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title,
                                                             initialFolder, QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

void CQtUserPrompts::ErrorSound() {
    QApplication::beep();
}
