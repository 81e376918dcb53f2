/*
 * Tells which words of a fixed list occur in a text, as bits of a 64-bit mask. The constructor
 * files words under their first two characters, or under their only one; the search looks up the
 * text's characters there and compares a word in full only where its pair's entry is hit.
 */
#include "core/cleanup/CWordSet.h"

#include "core/cleanup/NameCharacters.h"

#include <bit>

CWordSet::CWordSet(const QStringList& list) : words(list), byPair(size_t(1) << kPairBits) {
    bySingle.fill(0);
    // A mask has 64 bits, and a shift by 64 or more would be undefined, so later words get no
    // entry.
    for (qsizetype k = 0; k < words.size() && k < 64; ++k) {
        const QString& word = words[k];
        const uint64_t bit = uint64_t(1) << k;
        if (word.size() >= 2) {
            hasPairs = true;
            byPair[PairKey(word[0].unicode(), word[1].unicode())] |= bit;
        } else if (word.size() == 1) {
            hasSingles = true;
            singles |= bit;
            if (word[0].unicode() < bySingle.size())
                bySingle[word[0].unicode()] |= bit;
            else
                singlesAbove |= bit;
        }
    }
}

uint64_t CWordSet::Present(QStringView text) const {
    // These bits are set unseen, so for such words a bit means only "may occur".
    uint64_t found = singlesAbove;
    const qsizetype n = text.size();
    const char16_t* data = text.utf16();
    if (hasSingles)
        for (qsizetype i = 0; i < n; ++i)
            if (data[i] < bySingle.size())
                found |= bySingle[data[i]];
    const uint64_t* table = byPair.data();
    for (qsizetype i = 0; hasPairs && i + 1 < n; ++i) {
        // Different pairs can share an entry, so a hit only nominates words; those already found
        // are masked out.
        uint64_t candidates = table[PairKey(data[i], data[i + 1])] & ~found;
        // Each step clears the lowest set bit: 1010 in binary tries word 1, then word 3.
        for (; candidates; candidates &= candidates - 1) {
            const int k = std::countr_zero(candidates);
            const QString& word = words[k];
            const qsizetype m = word.size();
            if (m > n - i)
                continue;
            const char16_t* w = reinterpret_cast<const char16_t*>(word.constData());
            qsizetype j = 0;
            while (j < m && data[i + j] == w[j])
                ++j;
            if (j == m)
                found |= uint64_t(1) << k;
        }
    }
    return found;
}

uint64_t CWordSet::Confirm(QStringView text, uint64_t candidates) const {
    uint64_t found = 0;
    for (; candidates; candidates &= candidates - 1) {
        const int k = std::countr_zero(candidates);
        if (NameCharacters::FindText(text, words[k]) >= 0)
            found |= uint64_t(1) << k;
    }
    return found;
}
