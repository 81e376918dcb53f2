/*
 * Adds, removes or replaces what follows the last full stop of a name, after trimming the name and
 * settling once, ahead of the switch, where that stop is and whether the ending equals oldEnding.
 */
#include "core/tools/FileEndings.h"

#include "core/cleanup/NameCharacters.h"

using namespace NameCharacters;

QString ChangeFileEnding(const QString& original, FileEndingMode mode, const QString& oldEnding,
                         const QString& newEnding) {
    if (mode < FileEndingMode::AddEnding || mode > FileEndingMode::ReplaceEnding)
        return original;
    QString name = Trimmed(original);
    const qsizetype dot = name.lastIndexOf(u'.');
    const bool hasEnding = dot > 0;
    // Only the last part is compared: "a.tar.gz" has the ending "gz", so an oldEnding of "tar.gz"
    // does not match.
    const bool matches =
        hasEnding && EqualIgnoringAsciiCase(QStringView(name).sliced(dot + 1), QStringView(oldEnding));
    switch (mode) {
    case FileEndingMode::AddEnding:
        name.reserve(name.size() + 1 + newEnding.size());
        name += u'.';
        name += newEnding;
        break;
    case FileEndingMode::RemoveEnding:
        if (matches)
            name.truncate(dot);
        break;
    case FileEndingMode::RemoveAllEndings:
        if (hasEnding)
            name.truncate(dot);
        break;
    case FileEndingMode::ReplaceAllEndings:
        if (hasEnding)
            name.truncate(dot);
        name += u'.';
        name += newEnding;
        break;
    case FileEndingMode::ReplaceEnding:
        if (matches) {
            name.truncate(dot + 1);
            name += newEnding;
        }
        break;
    case FileEndingMode::None:
        break;
    }
    // Cutting an ending can expose a blank: "a .txt" without its ending is "a " until this trims
    // it.
    Trim(name);
    return name;
}
