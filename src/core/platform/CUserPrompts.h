#pragma once

#include <QString>
#include <optional>

// Every modal question the program asks goes through this interface, so that commands can be
// driven from tests without a real message box. Texts are always shown as plain text; the caption
// is the application's title.
class CUserPrompts {
public:
    enum class Answer { Ok, Yes, No, Abort, Retry, Ignore };

    virtual ~CUserPrompts() = default;

    // Warning icon, OK button.
    virtual void Warning(const QString& text) = 0;
    // Question icon, Yes and No; true for Yes. Enter gives the default answer: No where Yes
    // would lose the user's work.
    virtual bool AskYesNo(const QString& text, Answer defaultAnswer) = 0;
    // Warning icon, Abort, Retry and Ignore; returns one of those three.
    virtual Answer AskAbortRetryIgnore(const QString& text) = 0;
    // Modal folder chooser (folders only); nothing when the user cancels.
    virtual std::optional<QString> ChooseFolder(const QString& title, const QString& initialFolder) = 0;
    // The platform's "Error" sound.
    virtual void ErrorSound() = 0;
};
