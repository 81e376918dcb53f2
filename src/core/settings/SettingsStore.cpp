/*
 * Moves the program's settings between ProgramSettings and one section of an ini file by walking
 * kSettingsKeys, so the table alone decides which keys exist, their order and their defaults. The
 * kind of a row selects both the CIni call and the one member pointer that is set in that row; the
 * others are null. The overloads that take a path open a CIni on it and pass it to the overloads
 * that take an open one.
 */
#include "core/settings/SettingsStore.h"

#include "core/settings/CIni.h"
#include "core/settings/SettingsKeys.h"

#include <QDir>

namespace {

const QString sectionName = QStringLiteral("Kestrand");

// Adds one pair and escapes nothing, so a text that itself begins and ends with quotes, such as
// the default of SimpleCleanupSearchChars, is written with two at each end.
QString Quoted(const QString& text) {
    return u'"' + text + u'"';
}

} // namespace

void LoadSettings(ProgramSettings& settings, CIni& ini) {
    for (const SettingsKey& row : kSettingsKeys) {
        const QString key = row.Key();
        switch (row.kind) {
        case SettingsKey::Kind::WordList:
            settings.*row.text = ini.ReadLongText(key, row.DefaultText());
            break;
        case SettingsKey::Kind::Text:
            settings.*row.text = ini.ReadText(key, row.DefaultText());
            break;
        case SettingsKey::Kind::Folder:
            // The row's own default is empty because the home folder is known only at run time.
            settings.*row.text = ini.ReadText(key, QDir::homePath());
            break;
        case SettingsKey::Kind::Number:
            settings.*row.number = ini.ReadNumber(key, row.defaultNumber);
            break;
        case SettingsKey::Kind::Depth:
            // Out-of-range numbers wrap instead of falling back to the default: 257 gives 1, -1
            // gives 255.
            settings.*row.depth = uint8_t(ini.ReadNumber(key, row.defaultNumber) & 0xFF);
            break;
        case SettingsKey::Kind::Flag:
            settings.*row.flag = ini.ReadFlag(key, row.defaultNumber != 0);
            break;
        }
    }
}

void SaveSettings(const ProgramSettings& settings, CIni& ini) {
    for (const SettingsKey& row : kSettingsKeys) {
        const QString key = row.Key();
        switch (row.kind) {
        case SettingsKey::Kind::WordList:
            ini.WriteText(key, settings.*row.text);
            break;
        case SettingsKey::Kind::Text:
        case SettingsKey::Kind::Folder:
            ini.WriteText(key, Quoted(settings.*row.text));
            break;
        case SettingsKey::Kind::Number:
            ini.WriteNumber(key, settings.*row.number);
            break;
        case SettingsKey::Kind::Depth:
            ini.WriteNumber(key, settings.*row.depth);
            break;
        case SettingsKey::Kind::Flag:
            ini.WriteFlag(key, settings.*row.flag);
            break;
        }
    }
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
