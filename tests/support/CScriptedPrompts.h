#pragma once

#include "core/platform/CUserPrompts.h"

#include <QStringList>
#include <deque>

// A user at the message boxes, answering from a script. A question without a scripted answer
// fails the running test (and is answered with the safe choice: No, Abort, cancel).
class CScriptedPrompts : public CUserPrompts {
public:
    enum class Kind { Warning, YesNo, AbortRetryIgnore, Folder };

    struct Asked {
        Kind kind;
        QString text;
        // The answer Enter would give (Yes/No questions only).
        CUserPrompts::Answer defaultAnswer = CUserPrompts::Answer::Ok;
    };

    // Answers in the order the questions will come. Warnings need no answer.
    void Answer(CUserPrompts::Answer answer) { answers.push_back(answer); }
    void AnswerFolder(std::optional<QString> folder) { folders.push_back(std::move(folder)); }

    void Warning(const QString& text) override;
    bool AskYesNo(const QString& text, CUserPrompts::Answer defaultAnswer) override;
    CUserPrompts::Answer AskAbortRetryIgnore(const QString& text) override;
    std::optional<QString> ChooseFolder(const QString& title, const QString& initialFolder) override;
    void ErrorSound() override { ++errorSounds; }

    // Everything asked so far, in order.
    std::vector<Asked> asked;
    QStringList Texts(Kind kind) const;
    int errorSounds = 0;
    QString lastFolderTitle;
    QString lastInitialFolder;
    // Answers that were scripted but never asked for.
    size_t Unused() const { return answers.size() + folders.size(); }

private:
    std::deque<CUserPrompts::Answer> answers;
    std::deque<std::optional<QString>> folders;
};
