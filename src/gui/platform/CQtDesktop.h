#pragma once

#include "core/platform/CDesktop.h"

// Clipboard, links and the program's folder on Qt.
class CQtDesktop : public CDesktop {
public:
    QString ClipboardText() override;
    bool OpenLink(const QString& url) override;
    QString ApplicationDirectory() override;

private:
    QString applicationDirectory;
};
