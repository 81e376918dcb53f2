/*
 * Carries the simple cleanup's options and texts between the program settings and a value object,
 * and turns its two encoded lists into rows of pairs and back.
 */
#include "core/cleanup/SimpleCleanupValues.h"

#include "core/settings/ProgramSettings.h"
#include "core/settings/QuotedList.h"

#include <QStringList>
#include <algorithm>

SimpleCleanupValues SimpleCleanupValues::From(const ProgramSettings& settings) {
    // Matched by position, so the order must stay in step with the members.
    return {settings.SimpleCleanupOptions, settings.SimpleCleanupSearch, settings.SimpleCleanupReplace,
            settings.SimpleCleanupSearchChars, settings.SimpleCleanupReplaceChars};
}

void SimpleCleanupValues::StoreInto(ProgramSettings& settings) const {
    settings.SimpleCleanupOptions = options;
    settings.SimpleCleanupSearch = search;
    settings.SimpleCleanupReplace = replacement;
    settings.SimpleCleanupSearchChars = searchChars;
    settings.SimpleCleanupReplaceChars = replaceChars;
}

QList<CharacterPair> DecodeCharacterPairs(const QString& searchChars, const QString& replaceChars) {
    const QStringList search = QuotedList::Decode(searchChars);
    const QStringList replace = QuotedList::Decode(replaceChars);
    // Lists of unequal length are cut to the shorter: 3 and 2 items give 2 rows.
    const qsizetype count = std::min(search.size(), replace.size());
    QList<CharacterPair> rows;
    rows.reserve(count);
    for (qsizetype k = 0; k < count; ++k)
        rows.append({search[k], replace[k]});
    return rows;
}

std::pair<QString, QString> EncodeCharacterPairs(const QList<CharacterPair>& rows) {
    QStringList search;
    QStringList replace;
    for (const CharacterPair& row : rows) {
        // The test is on the storable form. A row without search text is dropped from both lists,
        // which keeps them equally long, as the cleanup requires; an empty replacement stays.
        const QString cut = QuotedList::Storable(row.first);
        if (cut.isEmpty())
            continue;
        search << cut;
        replace << QuotedList::Storable(row.second);
    }
    return {QuotedList::Encode(search), QuotedList::Encode(replace)};
}
