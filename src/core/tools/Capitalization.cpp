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

QString CapitalizeName(const QString& original, int mode) {
    if (mode < 1 || mode > 6)
        return original;
    QString name = original;
    switch (mode) {
    case 1:
        MakeUpper(name);
        break;
    case 2:
        MakeLower(name);
        break;
    case 3:
        MakeLower(name);
        if (!name.isEmpty() && name[0] >= u'a' && name[0] <= u'z')
            name[0] = QChar(ToUpper(name[0].unicode()));
        break;
    case 4: {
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
    case 5:
    case 6: {
        // A name without a full stop is all ending.
        const qsizetype start = name.lastIndexOf(u'.') + 1;
        const char16_t* text = reinterpret_cast<const char16_t*>(name.constData());
        const char16_t from = mode == 5 ? u'a' : u'A';
        qsizetype i = start;
        while (i < name.size() && !(text[i] >= from && text[i] <= from + 25))
            ++i;
        if (i == name.size())
            break;
        char16_t* data = reinterpret_cast<char16_t*>(name.data());
        for (; i < name.size(); ++i)
            data[i] = mode == 5 ? ToUpper(data[i]) : ToLower(data[i]);
        break;
    }
    }
    Trim(name);
    return name;
}
