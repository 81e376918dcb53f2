/*
 * Replaces desktop services with public members that a test fills in beforehand or reads
 * afterwards, leaving the real clipboard and environment alone.
 */
#pragma once

#include "core/platform/CDesktop.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

// Clipboard, links, program folder and a scripted environment for tests.
class CFakeDesktop : public CDesktop {
public:
    QString clipboard;
    QStringList openedLinks;
    QString applicationDirectory = QStringLiteral("/nonexistent/kestrand/");
    QMap<QByteArray, QString> environment;

    QString ClipboardText() override { return clipboard; }
    bool OpenLink(const QString& url) override {
        openedLinks << url;
        return true;
    }
    QString ApplicationDirectory() override { return applicationDirectory; }
    // A variable missing from the map comes back as a null QString.
    QString EnvironmentVariable(const char* name) override { return environment.value(name); }
};
