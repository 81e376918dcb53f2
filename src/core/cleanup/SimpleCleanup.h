#pragma once

#include "core/cleanup/CWordSet.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <utility>

// The bits of SimpleCleanupOptions; other bits have no effect.
enum SimpleCleanupOption : int32_t {
    ConvertDots = 1,
    ConvertUnderscores = 2,
    ConvertApostrophes = 4,
    DecodeHex = 8,
    SearchReplace = 16,
    CaseSensitive = 32,
    ReplaceChars = 64,
};

// Every non-overlapping occurrence of search, from left to right, replaced; inserted text is not
// searched again. Without matchCase only the ASCII letters compare equal across case.
QString ReplaceAll(const QString& target, const QString& search, const QString& replacement, bool matchCase);

// "%xx" with two hexadecimal digits and a value of at least 0x20 becomes U+00xx; everything else,
// control values included, stays as it is.
QString DecodeHexEscapes(const QString& text);

// Every "." but the last one and every "_" become spaces; the name ends at its first line break.
QString BasicSimpleCleanup(const QString& name);

// The configurable cleanup. The base name and the file ending are treated apart, so nothing
// matches across the last dot and the dot itself survives. The pair lists are decoded once.
class CSimpleCleanupTransform {
public:
    CSimpleCleanupTransform(int32_t options, const QString& search, const QString& replacement,
                            const QString& searchChars, const QString& replaceChars);

    QString Apply(const QString& name) const;
    QString operator()(const QString& line, int) const { return Apply(line); }

private:
    CSimpleCleanupTransform(int32_t options, const QString& search, const QString& replacement,
                            std::pair<QStringList, QStringList> pairs);

    // What each character below U+0100 becomes under the character conversions chosen.
    static std::array<char16_t, 256> Conversions(int32_t options);
    // Dots (but the last one), underscores and wrong apostrophes, in place.
    void ConvertCharacters(QString& name, qsizetype lastDot) const;
    // The replacements, which must not reach across the last dot: escapes, search, pairs.
    QString ReplaceInPart(QString part) const;
    QString ReplacePairs(QString part) const;

    int32_t options;
    QString search;
    // The search text as it is compared: upper-cased unless case is matched.
    QString searchKey;
    QString replacement;
    // Empty unless both lists hold the same number of items.
    CWordSet pairSearch;
    QStringList pairReplace;
    std::array<char16_t, 256> conversions;
};
