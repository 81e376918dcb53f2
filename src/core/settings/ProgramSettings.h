#pragma once

#include <QString>
#include <cstdint>

// Every option that outlives a run, one field per key of preferences.ini, in the file's order.
// A default-constructed record holds the defaults, which the key table (SettingsKeys.h) gives.
struct ProgramSettings {
    ProgramSettings();

    QString FilenameCleanups;
    int32_t SimpleCleanupOptions;
    QString SimpleCleanupSearch;
    QString SimpleCleanupReplace;
    QString SimpleCleanupSearchChars;
    QString SimpleCleanupReplaceChars;
    bool Prompt;
    bool BasicSimpleCleanup;
    uint8_t FolderDepth;
    bool AddBegin;
    int32_t EnumStart;
    int32_t EnumLength;
    QString EnumFileMask;
    QString EndOld;
    QString EndNew;
    QString ManiFileMask;
    QString ManiAdd;
    // The user's home folder by default; filled in by the settings store, which knows the platform.
    QString LastDir;
    bool StartBrowser;
    QString StartLetter;
    bool CleanLists;
    bool WindowTop;
    bool GradientButtons;
};
