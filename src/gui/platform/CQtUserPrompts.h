#pragma once

#include "core/platform/CUserPrompts.h"

#include <QString>

// Message boxes, the folder chooser and the Error sound on Qt Widgets.
class CQtUserPrompts : public CUserPrompts {
public:
    explicit CQtUserPrompts(QString caption);

    void Warning(const QString& text) override;
    bool AskYesNo(const QString& text, Answer defaultAnswer) override;
    Answer AskAbortRetryIgnore(const QString& text) override;
    std::optional<QString> ChooseFolder(const QString& title, const QString& initialFolder) override;
    void ErrorSound() override;

private:
    QString caption;
};
