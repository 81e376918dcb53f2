/*
 * Puts a text in front of a name or before its ending, or rebuilds the part before the last full
 * stop from a mask, starting from a trimmed copy.
 */
#include "core/tools/Manipulation.h"

#include "core/cleanup/NameCharacters.h"
#include "core/tools/Enumeration.h"

using namespace NameCharacters;

QString ManipulateName(const QString& original, ManipulationMode mode, const QString& text) {
    if (mode < ManipulationMode::AddPrefix || mode > ManipulationMode::ByMask)
        return original;
    const QString name = Trimmed(original);
    const qsizetype dot = name.lastIndexOf(u'.');
    QString result;
    switch (mode) {
    case ManipulationMode::AddPrefix:
        result.reserve(text.size() + name.size());
        result += text;
        result += name;
        break;
    case ManipulationMode::AddSuffix:
        result = name;
        // A full stop in first place counts here too: for ".txt" the text lands in front of it.
        result.insert(dot < 0 ? name.size() : dot, text);
        break;
    case ManipulationMode::ByMask: {
        const qsizetype baseLength = dot < 0 ? name.size() : dot;
        result.reserve(text.size() + name.size());
        // Without a value "%n" is no code: mask "x%n%o" yields "x%" and the rest is dropped.
        AppendNameMask(result, text, QStringView(name).first(baseLength), std::nullopt);
        result += QStringView(name).sliced(baseLength);
        break;
    }
    case ManipulationMode::None:
        break;
    }
    Trim(result);
    return result;
}
