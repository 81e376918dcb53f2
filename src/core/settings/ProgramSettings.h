#pragma once

#include <QString>
#include <cstdint>

// Every option that outlives a run, one field per key of preferences.ini, in the file's order.
// A default-constructed record holds the defaults.
struct ProgramSettings {
    QString FilenameCleanups =
        QStringLiteral("http|www.|.com|.de|.org|.net|shared|powered|sponsored|sharelive|filedonkey|");
    int32_t SimpleCleanupOptions = 3;
    QString SimpleCleanupSearch;
    QString SimpleCleanupReplace;
    QString SimpleCleanupSearchChars = QStringLiteral("\"ä\";\"ö\";\"ü\";\"Ä\";\"Ö\";\"Ü\";\"ß\"");
    QString SimpleCleanupReplaceChars = QStringLiteral("\"ae\";\"oe\";\"ue\";\"Ae\";\"Oe\";\"Ue\";\"ss\"");
    bool Prompt = false;
    bool BasicSimpleCleanup = false;
    uint8_t FolderDepth = 1;
    bool AddBegin = true;
    int32_t EnumStart = 0;
    int32_t EnumLength = 2;
    QString EnumFileMask = QStringLiteral("%o%n");
    QString EndOld;
    QString EndNew;
    QString ManiFileMask = QStringLiteral("%o");
    QString ManiAdd;
    // The user's home folder; filled in by the settings store, which knows the platform.
    QString LastDir;
    bool StartBrowser = false;
    QString StartLetter = QStringLiteral("A");
    bool CleanLists = false;
    bool WindowTop = false;
    bool GradientButtons = true;
};
