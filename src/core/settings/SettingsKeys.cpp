/*
 * Fills a settings record from kSettingsKeys: the constructor lets each row write its default
 * through the member pointer its kind selects. A number or flag field without a row would be left
 * uninitialized.
 */
#include "core/settings/SettingsKeys.h"

void SettingsKey::SetDefault(ProgramSettings& settings) const {
    switch (kind) {
    case Kind::WordList:
    case Kind::Text:
    case Kind::Folder:
        settings.*text = DefaultText();
        break;
    case Kind::Number:
        settings.*number = defaultNumber;
        break;
    case Kind::Depth:
        settings.*depth = uint8_t(defaultNumber);
        break;
    case Kind::Flag:
        settings.*flag = defaultNumber != 0;
        break;
    }
}

// Returns a pointer into the table, or null for an unknown key.
const SettingsKey* FindSettingsKey(QLatin1StringView key) {
    for (const SettingsKey& row : kSettingsKeys)
        if (row.Key() == key)
            return &row;
    return nullptr;
}

ProgramSettings::ProgramSettings() {
    for (const SettingsKey& row : kSettingsKeys)
        row.SetDefault(*this);
}
