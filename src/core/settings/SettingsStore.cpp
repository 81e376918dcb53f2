#include "core/settings/SettingsStore.h"

#include "core/platform/CDesktop.h"
#include "core/settings/CIni.h"

#include <QDir>

namespace {

const QString sectionName = QStringLiteral("Kestrand");

QString Quoted(const QString& text) {
    return u'"' + text + u'"';
}

} // namespace

QString SettingsFilePath(CDesktop& desktop) {
    QString directory = desktop.ApplicationDirectory();
    if (!directory.endsWith(u'/'))
        directory += u'/';
    return directory + QStringLiteral("preferences.ini");
}

void LoadSettings(ProgramSettings& settings, CIni& ini) {
    const ProgramSettings defaults;
    settings.FilenameCleanups =
        ini.ReadLongText(QStringLiteral("FilenameCleanups"), defaults.FilenameCleanups);
    settings.SimpleCleanupOptions =
        ini.ReadNumber(QStringLiteral("SimpleCleanupOptions"), defaults.SimpleCleanupOptions);
    settings.SimpleCleanupSearch =
        ini.ReadText(QStringLiteral("SimpleCleanupSearch"), defaults.SimpleCleanupSearch);
    settings.SimpleCleanupReplace =
        ini.ReadText(QStringLiteral("SimpleCleanupReplace"), defaults.SimpleCleanupReplace);
    settings.SimpleCleanupSearchChars =
        ini.ReadText(QStringLiteral("SimpleCleanupSearchChars"), defaults.SimpleCleanupSearchChars);
    settings.SimpleCleanupReplaceChars =
        ini.ReadText(QStringLiteral("SimpleCleanupReplaceChars"), defaults.SimpleCleanupReplaceChars);
    settings.Prompt = ini.ReadFlag(QStringLiteral("Prompt"), defaults.Prompt);
    settings.BasicSimpleCleanup =
        ini.ReadFlag(QStringLiteral("BasicSimpleCleanup"), defaults.BasicSimpleCleanup);
    settings.FolderDepth =
        uint8_t(ini.ReadNumber(QStringLiteral("FolderDepth"), defaults.FolderDepth) & 0xFF);
    settings.AddBegin = ini.ReadFlag(QStringLiteral("AddBegin"), defaults.AddBegin);
    settings.EnumStart = ini.ReadNumber(QStringLiteral("EnumStart"), defaults.EnumStart);
    settings.EnumLength = ini.ReadNumber(QStringLiteral("EnumLength"), defaults.EnumLength);
    settings.EnumFileMask = ini.ReadText(QStringLiteral("EnumFileMask"), defaults.EnumFileMask);
    settings.EndOld = ini.ReadText(QStringLiteral("EndOld"), defaults.EndOld);
    settings.EndNew = ini.ReadText(QStringLiteral("EndNew"), defaults.EndNew);
    settings.ManiFileMask = ini.ReadText(QStringLiteral("ManiFileMask"), defaults.ManiFileMask);
    settings.ManiAdd = ini.ReadText(QStringLiteral("ManiAdd"), defaults.ManiAdd);
    settings.LastDir = ini.ReadText(QStringLiteral("LastDir"), QDir::homePath());
    settings.StartBrowser = ini.ReadFlag(QStringLiteral("StartBrowser"), defaults.StartBrowser);
    settings.StartLetter = ini.ReadText(QStringLiteral("StartLetter"), defaults.StartLetter);
    settings.CleanLists = ini.ReadFlag(QStringLiteral("CleanLists"), defaults.CleanLists);
    settings.WindowTop = ini.ReadFlag(QStringLiteral("WindowTop"), defaults.WindowTop);
    settings.GradientButtons = ini.ReadFlag(QStringLiteral("GradientButtons"), defaults.GradientButtons);
}

void SaveSettings(const ProgramSettings& settings, CIni& ini) {
    // Texts other than the word filter go between quotes, so blanks at their ends survive.
    ini.WriteText(QStringLiteral("FilenameCleanups"), settings.FilenameCleanups);
    ini.WriteNumber(QStringLiteral("SimpleCleanupOptions"), settings.SimpleCleanupOptions);
    ini.WriteText(QStringLiteral("SimpleCleanupSearch"), Quoted(settings.SimpleCleanupSearch));
    ini.WriteText(QStringLiteral("SimpleCleanupReplace"), Quoted(settings.SimpleCleanupReplace));
    ini.WriteText(QStringLiteral("SimpleCleanupSearchChars"), Quoted(settings.SimpleCleanupSearchChars));
    ini.WriteText(QStringLiteral("SimpleCleanupReplaceChars"), Quoted(settings.SimpleCleanupReplaceChars));
    ini.WriteFlag(QStringLiteral("Prompt"), settings.Prompt);
    ini.WriteFlag(QStringLiteral("BasicSimpleCleanup"), settings.BasicSimpleCleanup);
    ini.WriteNumber(QStringLiteral("FolderDepth"), settings.FolderDepth);
    ini.WriteFlag(QStringLiteral("AddBegin"), settings.AddBegin);
    ini.WriteNumber(QStringLiteral("EnumStart"), settings.EnumStart);
    ini.WriteNumber(QStringLiteral("EnumLength"), settings.EnumLength);
    ini.WriteText(QStringLiteral("EnumFileMask"), Quoted(settings.EnumFileMask));
    ini.WriteText(QStringLiteral("EndOld"), Quoted(settings.EndOld));
    ini.WriteText(QStringLiteral("EndNew"), Quoted(settings.EndNew));
    ini.WriteText(QStringLiteral("ManiFileMask"), Quoted(settings.ManiFileMask));
    ini.WriteText(QStringLiteral("ManiAdd"), Quoted(settings.ManiAdd));
    ini.WriteText(QStringLiteral("LastDir"), Quoted(settings.LastDir));
    ini.WriteFlag(QStringLiteral("StartBrowser"), settings.StartBrowser);
    ini.WriteText(QStringLiteral("StartLetter"), Quoted(settings.StartLetter));
    ini.WriteFlag(QStringLiteral("CleanLists"), settings.CleanLists);
    ini.WriteFlag(QStringLiteral("WindowTop"), settings.WindowTop);
    ini.WriteFlag(QStringLiteral("GradientButtons"), settings.GradientButtons);
}

void LoadSettings(ProgramSettings& settings, const QString& filePath) {
    CIni ini(filePath, sectionName);
    LoadSettings(settings, ini);
}

bool SaveSettings(const ProgramSettings& settings, const QString& filePath) {
    CIni ini(filePath, sectionName);
    SaveSettings(settings, ini);
    return ini.Save();
}
