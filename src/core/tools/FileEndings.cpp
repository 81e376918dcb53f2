#include "core/tools/FileEndings.h"

#include "core/cleanup/NameCharacters.h"

using namespace NameCharacters;

QString ChangeFileEnding(const QString& original, int mode, const QString& oldEnding,
                         const QString& newEnding) {
    if (mode < 1 || mode > 5)
        return original;
    QString name = Trimmed(original);
    const qsizetype dot = name.lastIndexOf(u'.');
    const bool hasEnding = dot > 0;
    const bool matches =
        hasEnding && EqualIgnoringAsciiCase(QStringView(name).sliced(dot + 1), QStringView(oldEnding));
    switch (mode) {
    case 1:
        name.reserve(name.size() + 1 + newEnding.size());
        name += u'.';
        name += newEnding;
        break;
    case 2:
        if (matches)
            name.truncate(dot);
        break;
    case 3:
        if (hasEnding)
            name.truncate(dot);
        break;
    case 4:
        if (hasEnding)
            name.truncate(dot);
        name += u'.';
        name += newEnding;
        break;
    case 5:
        if (matches) {
            name.truncate(dot + 1);
            name += newEnding;
        }
        break;
    }
    Trim(name);
    return name;
}
