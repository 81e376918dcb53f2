#pragma once

#include "core/settings/ProgramSettings.h"

#include <QLatin1StringView>
#include <array>
#include <cstdint>

// The one list of the keys of preferences.ini: each key with its field, how it is stored and its
// default, in the file's order. Loading, saving, the defaults of ProgramSettings and the defaults
// that kestrand-names prints all come from here.
struct SettingsKey {
    enum class Kind {
        // A text read up to its full length and written as it is (the word filter).
        WordList,
        // A text written between quotes, so that blanks at its ends survive.
        Text,
        // A folder: a text whose default is the user's home folder.
        Folder,
        Number,
        // A number kept to its low 8 bits.
        Depth,
        Flag,
    };

    const char* key;
    Kind kind;
    QString ProgramSettings::*text = nullptr;
    int32_t ProgramSettings::*number = nullptr;
    uint8_t ProgramSettings::*depth = nullptr;
    bool ProgramSettings::*flag = nullptr;
    // The default of a text, UTF-8; of a number, a depth or a flag (0 or 1).
    const char* defaultText = "";
    int32_t defaultNumber = 0;

    QLatin1StringView Key() const { return QLatin1StringView(key); }
    QString DefaultText() const { return QString::fromUtf8(defaultText); }
    // The key's default written into its field; a folder's is left empty for the settings store.
    void SetDefault(ProgramSettings& settings) const;
};

namespace SettingsKeyRows {
constexpr SettingsKey WordList(const char* key, QString ProgramSettings::*field, const char* value) {
    return {key, SettingsKey::Kind::WordList, field, nullptr, nullptr, nullptr, value, 0};
}
constexpr SettingsKey Text(const char* key, QString ProgramSettings::*field, const char* value = "") {
    return {key, SettingsKey::Kind::Text, field, nullptr, nullptr, nullptr, value, 0};
}
constexpr SettingsKey Folder(const char* key, QString ProgramSettings::*field) {
    return {key, SettingsKey::Kind::Folder, field, nullptr, nullptr, nullptr, "", 0};
}
constexpr SettingsKey Number(const char* key, int32_t ProgramSettings::*field, int32_t value) {
    return {key, SettingsKey::Kind::Number, nullptr, field, nullptr, nullptr, "", value};
}
constexpr SettingsKey Depth(const char* key, uint8_t ProgramSettings::*field, int32_t value) {
    return {key, SettingsKey::Kind::Depth, nullptr, nullptr, field, nullptr, "", value};
}
constexpr SettingsKey Flag(const char* key, bool ProgramSettings::*field, bool value) {
    return {key, SettingsKey::Kind::Flag, nullptr, nullptr, nullptr, field, "", value ? 1 : 0};
}
} // namespace SettingsKeyRows

inline constexpr std::array kSettingsKeys{
    SettingsKeyRows::WordList("FilenameCleanups", &ProgramSettings::FilenameCleanups,
                              "http|www.|.com|.de|.org|.net|shared|powered|sponsored|sharelive|filedonkey|"),
    SettingsKeyRows::Number("SimpleCleanupOptions", &ProgramSettings::SimpleCleanupOptions, 3),
    SettingsKeyRows::Text("SimpleCleanupSearch", &ProgramSettings::SimpleCleanupSearch),
    SettingsKeyRows::Text("SimpleCleanupReplace", &ProgramSettings::SimpleCleanupReplace),
    SettingsKeyRows::Text("SimpleCleanupSearchChars", &ProgramSettings::SimpleCleanupSearchChars,
                          "\"ä\";\"ö\";\"ü\";\"Ä\";\"Ö\";\"Ü\";\"ß\""),
    SettingsKeyRows::Text("SimpleCleanupReplaceChars", &ProgramSettings::SimpleCleanupReplaceChars,
                          "\"ae\";\"oe\";\"ue\";\"Ae\";\"Oe\";\"Ue\";\"ss\""),
    SettingsKeyRows::Flag("Prompt", &ProgramSettings::Prompt, false),
    SettingsKeyRows::Flag("BasicSimpleCleanup", &ProgramSettings::BasicSimpleCleanup, false),
    SettingsKeyRows::Depth("FolderDepth", &ProgramSettings::FolderDepth, 1),
    SettingsKeyRows::Flag("AddBegin", &ProgramSettings::AddBegin, true),
    SettingsKeyRows::Number("EnumStart", &ProgramSettings::EnumStart, 0),
    SettingsKeyRows::Number("EnumLength", &ProgramSettings::EnumLength, 2),
    SettingsKeyRows::Text("EnumFileMask", &ProgramSettings::EnumFileMask, "%o%n"),
    SettingsKeyRows::Text("EndOld", &ProgramSettings::EndOld),
    SettingsKeyRows::Text("EndNew", &ProgramSettings::EndNew),
    SettingsKeyRows::Text("ManiFileMask", &ProgramSettings::ManiFileMask, "%o"),
    SettingsKeyRows::Text("ManiAdd", &ProgramSettings::ManiAdd),
    SettingsKeyRows::Folder("LastDir", &ProgramSettings::LastDir),
    SettingsKeyRows::Flag("StartBrowser", &ProgramSettings::StartBrowser, false),
    SettingsKeyRows::Text("StartLetter", &ProgramSettings::StartLetter, "A"),
    SettingsKeyRows::Flag("CleanLists", &ProgramSettings::CleanLists, false),
    SettingsKeyRows::Flag("WindowTop", &ProgramSettings::WindowTop, false),
    SettingsKeyRows::Flag("GradientButtons", &ProgramSettings::GradientButtons, true),
};

// The row of a key; null for a key the file does not have.
const SettingsKey* FindSettingsKey(QLatin1StringView key);
