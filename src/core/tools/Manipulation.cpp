#include "core/tools/Manipulation.h"

#include "core/cleanup/NameCharacters.h"
#include "core/tools/Enumeration.h"

using namespace NameCharacters;

QString ManipulateName(const QString& original, int mode, const QString& text) {
    if (mode < 1 || mode > 3)
        return original;
    const QString name = Trimmed(original);
    const qsizetype dot = name.lastIndexOf(u'.');
    QString result;
    switch (mode) {
    case 1:
        result.reserve(text.size() + name.size());
        result += text;
        result += name;
        break;
    case 2:
        result = name;
        result.insert(dot < 0 ? name.size() : dot, text);
        break;
    case 3: {
        const qsizetype baseLength = dot < 0 ? name.size() : dot;
        result = ApplyNameMask(text, QStringView(name).first(baseLength), std::nullopt);
        result += QStringView(name).sliced(baseLength);
        break;
    }
    }
    Trim(result);
    return result;
}
