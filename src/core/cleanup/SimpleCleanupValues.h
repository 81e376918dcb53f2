#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <utility>

struct ProgramSettings;

// The five values the Simple cleanup runs with and its dialog edits: the options word, the search
// and replacement texts and the character pairs as two quoted lists.
struct SimpleCleanupValues {
    int32_t options = 0;
    QString search;
    QString replacement;
    QString searchChars;
    QString replaceChars;

    static SimpleCleanupValues From(const ProgramSettings& settings);
    void StoreInto(ProgramSettings& settings) const;
};

// One row of the pair list: a search text and its replacement.
using CharacterPair = std::pair<QString, QString>;

// The rows two stored lists give: item k of both lists, for as long as both have one.
QList<CharacterPair> DecodeCharacterPairs(const QString& searchChars, const QString& replaceChars);
// The two lists the rows are stored as. A quoted list cannot hold a double quote, so both texts
// are cut at their first one; a row whose search text is empty after the cut is dropped, as a
// pair that searches nothing would never apply.
std::pair<QString, QString> EncodeCharacterPairs(const QList<CharacterPair>& rows);
