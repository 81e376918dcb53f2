#pragma once

#include "core/platform/CDesktop.h"

#include <QStringList>

// Clipboard, links and program folder for tests.
class CFakeDesktop : public CDesktop {
public:
    QString clipboard;
    QStringList openedLinks;
    QString applicationDirectory = QStringLiteral("/nonexistent/kestrand/");

    QString ClipboardText() override { return clipboard; }
    bool OpenLink(const QString& url) override {
        openedLinks << url;
        return true;
    }
    QString ApplicationDirectory() override { return applicationDirectory; }
};
