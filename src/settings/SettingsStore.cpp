/*
 * Keeps the program's settings as plain key=value lines in a text file. SaveSettings writes the
 * same five keys that LoadSettings knows, so the two have to change together. Neither reports a
 * file that cannot be opened.
 */
#include "settings/SettingsStore.h"

#include "platform/CDesktop.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

QString SettingsFilePath(CDesktop& desktop) {
    return desktop.ApplicationDirectory() + QStringLiteral("preferences.ini");
}

void LoadSettings(ProgramSettings& settings, const QString& path) {
    // Set before the file is opened, so a missing file or key leaves the home folder; the other
    // fields then keep what the caller passed in.
    settings.LastDir = QDir::homePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The first "=" splits the line, so "LastDir=/a=b" gives "/a=b"; "[Kestrand]" has none and
        // is skipped.
        const int eq = static_cast<int>(line.indexOf(QLatin1Char('=')));
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == QLatin1String("LastDir"))
            settings.LastDir = value;
        else if (key == QLatin1String("Prompt"))
            settings.Prompt = value == QLatin1String("1");
        else if (key == QLatin1String("StartBrowser"))
            settings.StartBrowser = value == QLatin1String("1");
        else if (key == QLatin1String("CleanLists"))
            settings.CleanLists = value == QLatin1String("1");
        else if (key == QLatin1String("WindowTop"))
            settings.WindowTop = value == QLatin1String("1");
    }
}

void SaveSettings(const ProgramSettings& settings, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&file);
    out << "[Kestrand]\n";
    out << "Prompt=" << int(settings.Prompt) << "\n";
    out << "LastDir=" << settings.LastDir << "\n";
    out << "StartBrowser=" << int(settings.StartBrowser) << "\n";
    out << "CleanLists=" << int(settings.CleanLists) << "\n";
    out << "WindowTop=" << int(settings.WindowTop) << "\n";
}
