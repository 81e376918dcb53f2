#include "core/tools/Capitalization.h"

#include "core/cleanup/NameCharacters.h"

using namespace NameCharacters;

namespace {

bool IsWordSeparator(char16_t c) {
    for (const char16_t* s = kWordSeparators; *s; ++s)
        if (*s == c)
            return true;
    return false;
}

} // namespace

QString CapitalizeName(const QString& original, CapitalizationMode mode) {
    if (mode < CapitalizationMode::AllCapital || mode > CapitalizationMode::EndingSmall)
        return original;
    QString name = original;
    switch (mode) {
    case CapitalizationMode::AllCapital:
        MakeUpper(name);
        break;
    case CapitalizationMode::AllSmall:
        MakeLower(name);
        break;
    case CapitalizationMode::FirstCharacterCapital:
        MakeLower(name);
        if (!name.isEmpty() && name[0] >= u'a' && name[0] <= u'z')
            name[0] = QChar(ToUpper(name[0].unicode()));
        break;
    case CapitalizationMode::EveryWordCapital: {
        MakeLower(name);
        if (name.isEmpty())
            break;
        char16_t* data = reinterpret_cast<char16_t*>(name.data());
        data[0] = ToUpper(data[0]);
        for (qsizetype i = 1; i < name.size(); ++i)
            if (IsWordSeparator(data[i - 1]))
                data[i] = ToUpper(data[i]);
        break;
    }
    case CapitalizationMode::EndingCapital:
    case CapitalizationMode::EndingSmall: {
        // A name without a full stop is all ending.
        const qsizetype start = name.lastIndexOf(u'.') + 1;
        const char16_t* text = reinterpret_cast<const char16_t*>(name.constData());
        const bool capital = mode == CapitalizationMode::EndingCapital;
        const char16_t from = capital ? u'a' : u'A';
        qsizetype i = start;
        while (i < name.size() && !(text[i] >= from && text[i] <= from + 25))
            ++i;
        if (i == name.size())
            break;
        char16_t* data = reinterpret_cast<char16_t*>(name.data());
        for (; i < name.size(); ++i)
            data[i] = capital ? ToUpper(data[i]) : ToLower(data[i]);
        break;
    }
    case CapitalizationMode::None:
        break;
    }
    Trim(name);
    return name;
}
