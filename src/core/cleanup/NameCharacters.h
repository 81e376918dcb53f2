#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

// The character classes and the case mapping that every name operation shares. Below U+0100 the
// classes are fixed tables, so a name behaves the same whatever the platform's Unicode data say;
// above it Qt's Unicode classes decide. Case changes only for the 26 ASCII letters.
namespace NameCharacters {

namespace Detail {

enum : uint8_t { kHexDigit = 1, kDigit = 2, kLetter = 4, kWhiteSpace = 8 };

constexpr std::array<uint8_t, 256> MakeTable() {
    std::array<uint8_t, 256> table{};
    for (int c = '0'; c <= '9'; ++c)
        table[c] |= kHexDigit | kDigit;
    for (int c = 'A'; c <= 'F'; ++c)
        table[c] |= kHexDigit;
    for (int c = 'a'; c <= 'f'; ++c)
        table[c] |= kHexDigit;
    table[0xB2] |= kDigit;
    table[0xB3] |= kDigit;
    table[0xB9] |= kDigit;
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] |= kLetter;
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] |= kLetter;
    for (int c = 0xC0; c <= 0xFF; ++c)
        if (c != 0xD7 && c != 0xF7)
            table[c] |= kLetter;
    for (int c = 0x09; c <= 0x0D; ++c)
        table[c] |= kWhiteSpace;
    table[0x20] |= kWhiteSpace;
    table[0xA0] |= kWhiteSpace;
    return table;
}

inline constexpr std::array<uint8_t, 256> kTable = MakeTable();

bool IsUnicodeDigit(char16_t c);
bool IsUnicodeLetter(char16_t c);
bool IsUnicodeSpace(char16_t c);

} // namespace Detail

inline bool IsHexDigit(char16_t c) {
    return c < 256 && (Detail::kTable[c] & Detail::kHexDigit);
}
inline bool IsDigit(char16_t c) {
    return c < 256 ? (Detail::kTable[c] & Detail::kDigit) != 0 : Detail::IsUnicodeDigit(c);
}
inline bool IsLetter(char16_t c) {
    return c < 256 ? (Detail::kTable[c] & Detail::kLetter) != 0 : Detail::IsUnicodeLetter(c);
}
inline bool IsWhiteSpace(char16_t c) {
    return c < 256 ? (Detail::kTable[c] & Detail::kWhiteSpace) != 0 : Detail::IsUnicodeSpace(c);
}
// The value of a hexadecimal digit; only meaningful when IsHexDigit holds.
inline int HexValue(char16_t c) {
    return c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
}

inline char16_t ToLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}
inline char16_t ToUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

void MakeLower(QString& text);
void MakeUpper(QString& text);
QString Lower(QString text);
QString Upper(QString text);

// Equal when the texts differ at most in the case of ASCII letters.
bool EqualIgnoringAsciiCase(QStringView a, QStringView b);

// Whether a match of length m at the index would take half of a character written as a
// surrogate pair (a needle that starts or ends with a lone surrogate): replacing or removing it
// would leave the other half, which has no bytes a file name could hold.
inline bool MatchSplitsPair(QStringView text, qsizetype at, qsizetype m) {
    const qsizetype end = at + m;
    return (at > 0 && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate()) ||
           (end < text.size() && text[end].isLowSurrogate() && text[end - 1].isHighSurrogate());
}

// The first occurrence of needle in text at or after from, compared exactly and never within
// a surrogate pair; -1 if none. Names are short, and a plain loop beats the set-up of a general
// search on them.
inline qsizetype FindText(QStringView text, QStringView needle, qsizetype from = 0) {
    const qsizetype n = text.size();
    const qsizetype m = needle.size();
    if (m == 0)
        return from <= n ? from : -1;
    const char16_t* h = text.utf16();
    const char16_t* s = needle.utf16();
    const char16_t first = s[0];
    for (qsizetype at = from; at + m <= n; ++at) {
        if (h[at] != first)
            continue;
        qsizetype k = 1;
        while (k < m && h[at + k] == s[k])
            ++k;
        if (k == m && !MatchSplitsPair(text, at, m))
            return at;
    }
    return -1;
}

// The text without white space (of the classes above) at either end.
QString Trimmed(const QString& text);
void Trim(QString& text);

} // namespace NameCharacters
