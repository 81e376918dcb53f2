#pragma once

#include <QString>
#include <cstdint>

// The four rename tools, numbered as the dialog's tool list numbers its items.
enum class RenameTool : int {
    None = 0,
    Capitalization = 1,
    Enumeration = 2,
    FileEndings = 3,
    Manipulation = 4
};

// The modes of each tool, numbered as the dialog's mode list numbers its items; 0 is the list's
// "Choose a ... mode" item, which runs nothing.
enum class CapitalizationMode : int {
    None = 0,
    AllCapital = 1,
    AllSmall = 2,
    FirstCharacterCapital = 3,
    EveryWordCapital = 4,
    EndingCapital = 5,
    EndingSmall = 6,
};
enum class EnumerationMode : int { None = 0, Numbers = 1, NumbersByMask = 2, Letters = 3, LettersByMask = 4 };
enum class FileEndingMode : int {
    None = 0,
    AddEnding = 1,
    RemoveEnding = 2,
    RemoveAllEndings = 3,
    ReplaceAllEndings = 4,
    ReplaceEnding = 5,
};
enum class ManipulationMode : int { None = 0, AddPrefix = 1, AddSuffix = 2, ByMask = 3 };

// What a confirmed Rename Tools dialog hands to the main window: the tool, its mode (a value of
// that tool's mode enumeration, as the mode list's item data) and the parameters that tool and
// mode use; the others keep their defaults.
struct RenameToolRequest {
    RenameTool tool = RenameTool::None;
    int mode = 0;
    // Enumeration: numbers and letters without a mask go in front of the name or before its
    // ending; start number and minimum length are those of the number modes.
    bool addBegin = true;
    int32_t startNumber = 0;
    int32_t minimumLength = 2;
    QString startLetters;
    // The name mask: "%n" for the enumeration value (enumeration), "%o" for the old name (both).
    QString mask;
    // The prefix or suffix of a name manipulation.
    QString textToAdd;
    QString oldEnding;
    QString newEnding;

    CapitalizationMode Capitalization() const { return CapitalizationMode(mode); }
    EnumerationMode Enumeration() const { return EnumerationMode(mode); }
    FileEndingMode FileEndings() const { return FileEndingMode(mode); }
    ManipulationMode Manipulation() const { return ManipulationMode(mode); }
};
