/*
 * Answers through Qt's static application services, so the application object must exist before
 * these calls.
 */
#include "gui/platform/CQtDesktop.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

QString CQtDesktop::ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

bool CQtDesktop::OpenLink(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

QString CQtDesktop::ApplicationDirectory() {
    // Computed once and kept for the rest of the run.
    if (applicationDirectory.isEmpty()) {
        applicationDirectory = QCoreApplication::applicationDirPath();
        // A root folder already ends in a slash; the check avoids doubling it, and callers can
        // append a file name directly.
        if (!applicationDirectory.endsWith(QLatin1Char('/')))
            applicationDirectory += QLatin1Char('/');
    }
    return applicationDirectory;
}
