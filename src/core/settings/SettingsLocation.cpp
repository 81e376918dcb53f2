#include "core/settings/SettingsLocation.h"

#include "core/platform/CDesktop.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString settingsFileName = QStringLiteral("preferences.ini");
const QString programFolderName = QStringLiteral("kestrand");

QString WithSlash(QString folder) {
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// Whatever has the name counts, a link or a folder too: it is the user's, and the save decides
// whether it can be written.
bool Exists(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Checked with the rights the program's file access has, which is what a save will meet.
bool UserMayCreateFilesIn(const QString& folder) {
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

QString ConfigurationFolder(CDesktop& desktop) {
    const QString configured = desktop.EnvironmentVariable("XDG_CONFIG_HOME");
    if (configured.startsWith(u'/'))
        return WithSlash(configured);
    QString home = desktop.EnvironmentVariable("HOME");
    if (home.isEmpty())
        home = QDir::homePath();
    return WithSlash(home) + QStringLiteral(".config/");
}

} // namespace

QString SettingsFilePath(CDesktop& desktop) {
    const QString applicationDirectory = WithSlash(desktop.ApplicationDirectory());
    const QString beside = applicationDirectory + settingsFileName;
    if (Exists(beside) || UserMayCreateFilesIn(applicationDirectory))
        return beside;
    return ConfigurationFolder(desktop) + programFolderName + u'/' + settingsFileName;
}
