/*
 * Plays back answers that a test has queued and keeps a record of the prompts. A prompt is
 * recorded before its answer is looked up, so an unscripted one is listed too. Yes/No and
 * Abort/Retry/Ignore questions share one queue, and folder choices have their own.
 */
#include "support/CScriptedPrompts.h"

#include <QTest>

namespace {

// qFail marks the test as failed but normally returns, so callers must still give an answer.
void Unexpected(const char* what, const QString& text) {
    const QByteArray message = QByteArray("unscripted ") + what + ": " + text.toUtf8();
    QTest::qFail(message.constData(), __FILE__, __LINE__);
}

} // namespace

QStringList CScriptedPrompts::Texts(Kind kind) const {
    QStringList texts;
    for (const Asked& a : asked)
        if (a.kind == kind)
            texts << a.text;
    return texts;
}

void CScriptedPrompts::Warning(const QString& text) {
    asked.push_back({Kind::Warning, text});
}

bool CScriptedPrompts::AskYesNo(const QString& text, CUserPrompts::Answer defaultAnswer) {
    asked.push_back({Kind::YesNo, text, defaultAnswer});
    if (answers.empty()) {
        Unexpected("Yes/No question", text);
        return false;
    }
    const CUserPrompts::Answer answer = answers.front();
    answers.pop_front();
    // A scripted answer other than Yes counts as No.
    return answer == CUserPrompts::Answer::Yes;
}

CUserPrompts::Answer CScriptedPrompts::AskAbortRetryIgnore(const QString& text) {
    asked.push_back({Kind::AbortRetryIgnore, text});
    if (answers.empty()) {
        Unexpected("Abort/Retry/Ignore question", text);
        return CUserPrompts::Answer::Abort;
    }
    const CUserPrompts::Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> CScriptedPrompts::ChooseFolder(const QString& title, const QString& initialFolder) {
    asked.push_back({Kind::Folder, title});
    lastFolderTitle = title;
    lastInitialFolder = initialFolder;
    if (folders.empty()) {
        Unexpected("folder chooser", title);
        return std::nullopt;
    }
    // A queued nullopt is a scripted cancel and does not fail the test, unlike an empty queue. The
    // folder is copied because pop_front destroys the entry.
    const bool chosen = folders.front().has_value();
    const QString folder = chosen ? *folders.front() : QString();
    folders.pop_front();
    if (!chosen)
        return std::nullopt;
    return folder;
}
