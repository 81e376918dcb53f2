#pragma once

#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <vector>

// A fixed list of search words and one pass over a text that tells which of them occur in it.
// The cleanups remove or replace their words one after the other, each seeing the result of the
// ones before; asking again after every change lets them skip the words that are not there
// without changing that order.
class CWordSet {
public:
    // Empty words are kept in their place and never occur.
    explicit CWordSet(const QStringList& words);

    // Bit k is set when word k occurs in text. Words past the 64th cannot be reported; callers
    // search those every time.
    uint64_t Present(QStringView text) const;

    // Present in two halves, for a caller that visits every neighbouring pair of characters
    // anyway: the words that may begin with the pair a, b (a superset), and of some candidates
    // those that really occur. One-character words are always candidates.
    uint64_t PairCandidates(char16_t a, char16_t b) const { return byPair[PairKey(a, b)]; }
    uint64_t SingleCandidates() const { return singles; }
    uint64_t Confirm(QStringView text, uint64_t candidates) const;

    const QStringList& Words() const { return words; }

private:
    static constexpr int kPairBits = 12;

    // Words are found through their first two characters, hashed into a small table, so that at
    // most positions of a text no word needs a closer look.
    static unsigned PairKey(char16_t a, char16_t b) {
        return (unsigned(a) * 0x9E3Bu ^ unsigned(b)) & ((1u << kPairBits) - 1);
    }

    QStringList words;
    std::vector<uint64_t> byPair;
    // One-character words, by their character below U+0100; those above are always searched.
    std::array<uint64_t, 256> bySingle;
    uint64_t singlesAbove = 0;
    uint64_t singles = 0;
    bool hasSingles = false;
    // Lists of single characters, such as the accents a cleanup spells out, need no pair pass.
    bool hasPairs = false;
};
