#include "core/tools/Capitalization.h"

#include "core/cleanup/NameCharacters.h"

#include <array>

using namespace NameCharacters;

namespace {

// The separators all lie below U+0100, so one table answers for every character there; mode 4
// asks once per character of every name.
constexpr std::array<bool, 256> MakeSeparatorTable() {
    std::array<bool, 256> table{};
    for (const char16_t* s = kWordSeparators; *s; ++s)
        table[*s] = true;
    return table;
}

constexpr std::array<bool, 256> kSeparatorTable = MakeSeparatorTable();

bool IsWordSeparator(char16_t c) {
    return c < kSeparatorTable.size() && kSeparatorTable[c];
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
        if (name.isEmpty())
            break;
        // Lower case and the capitals in one pass: a separator is never a letter, so whether
        // the next character starts a word does not depend on the case change.
        char16_t* data = reinterpret_cast<char16_t*>(name.data());
        bool wordStart = true;
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t c = data[i];
            data[i] = wordStart ? ToUpper(c) : ToLower(c);
            wordStart = IsWordSeparator(c);
        }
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
