#pragma once

#include "core/cleanup/CWordSet.h"

#include <QString>
#include <cstdint>

// The one-click tidy-up of a name: escapes decoded, filter words removed, separators turned into
// spaces, characters a file name cannot hold dropped, bracketed tags removed, words capitalised
// and the spacing around brackets tidied. The word filter is prepared once, so one object serves
// every line of a pass.
class CCleanupTransform {
public:
    // filenameCleanups: words separated by "|"; empty words are ignored.
    explicit CCleanupTransform(const QString& filenameCleanups);

    QString Apply(const QString& name) const;
    QString operator()(const QString& line, int) const { return Apply(line); }

private:
    // Removes the filter words in their order, every occurrence of one before the next;
    // candidates holds at least the words that occur in the name.
    void RemoveFilterWords(QString& name, uint64_t candidates) const;

    CWordSet words;
};
