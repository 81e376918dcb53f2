#include "core/cleanup/CCleanupTransform.h"

#include "core/cleanup/NameCharacters.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

using namespace NameCharacters;

namespace {

char16_t* Data(QString& text) {
    return reinterpret_cast<char16_t*>(text.data());
}

// "%xx" becomes the code unit xx, and the whole name is lower-cased in the same pass (a decoded
// capital is lower-cased too, as it would be by a later pass). A value below 0x20 would put a
// control character or a line break into a name, so such a sequence stays as it is. Returns the
// filter words that may occur in the result, gathered from its neighbouring pairs on the way.
uint64_t DecodeEscapesAndLower(QString& name, const CWordSet& words) {
    const qsizetype n = name.size();
    char16_t* data = Data(name);
    qsizetype out = 0;
    uint64_t candidates = words.SingleCandidates();
    char16_t previous = 0;
    for (qsizetype i = 0; i < n;) {
        char16_t c = data[i];
        if (c == u'%' && i + 2 < n && IsHexDigit(data[i + 1]) && IsHexDigit(data[i + 2])) {
            const int value = HexValue(data[i + 1]) * 16 + HexValue(data[i + 2]);
            if (value >= 0x20) {
                c = char16_t(value);
                i += 2;
            }
        }
        ++i;
        c = ToLower(c);
        if (out > 0)
            candidates |= words.PairCandidates(previous, c);
        data[out++] = c;
        previous = c;
    }
    name.truncate(out);
    return candidates;
}

// Deletes every occurrence from left to right; what the deletion joins is not searched again.
void RemoveAll(QString& name, QStringView word) {
    qsizetype found = FindText(name, word);
    if (found < 0)
        return;
    const qsizetype n = name.size();
    char16_t* data = Data(name);
    qsizetype out = found;
    qsizetype in = found;
    while (found >= 0) {
        for (; in < found; ++in)
            data[out++] = data[in];
        in = found + word.size();
        found = FindText(name, word, in);
    }
    for (; in < n; ++in)
        data[out++] = data[in];
    name.truncate(out);
}

enum SeparatorAction : uint8_t { kKeep, kSpace, kDrop, kDot };

constexpr std::array<uint8_t, 256> MakeSeparatorActions() {
    std::array<uint8_t, 256> actions{};
    for (char16_t c : u"_+=")
        actions[c] = kSpace;
    for (char16_t c : u"\\\"/:*?<>|")
        actions[c] = kDrop;
    actions[0] = kKeep;
    actions[u'.'] = kDot;
    return actions;
}

constexpr std::array<uint8_t, 256> kSeparatorActions = MakeSeparatorActions();

// Dots before the last one become spaces unless they stand between two digits (1.5), "_", "+"
// and "=" become spaces, and the characters a file name cannot hold are dropped, all in one pass
// written without branches on the character where it can be. Reading a neighbour already
// written is safe: only non-digits are ever changed.
void ConvertSeparatorsAndDropForbidden(QString& name) {
    const qsizetype n = name.size();
    const qsizetype lastDot = name.lastIndexOf(u'.');
    char16_t* data = Data(name);
    qsizetype out = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        const uint8_t action = c < 256 ? kSeparatorActions[c] : uint8_t(kKeep);
        if (action == kDot) {
            const bool keep = i >= lastDot || (i > 0 && IsDigit(data[i - 1]) && IsDigit(data[i + 1]));
            data[out++] = keep ? c : u' ';
            continue;
        }
        data[out] = action == kSpace ? u' ' : c;
        out += action != kDrop;
    }
    name.truncate(out);
}

// A bracketed group goes unless more than half of what it encloses are digits ([2004], [x264]).
void RemoveTags(QString& name) {
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = name.indexOf(u'[', from);
        if (open < 0)
            return;
        const qsizetype close = name.indexOf(u']', open + 1);
        if (close < 0)
            return;
        const qsizetype enclosed = close - open - 1;
        qsizetype digits = 0;
        const QChar* text = name.constData();
        for (qsizetype k = open + 1; k < close; ++k)
            if (IsDigit(text[k].unicode()))
                ++digits;
        if (enclosed == 0 || digits <= enclosed / 2) {
            name.remove(open, close - open + 1);
            from = open;
        } else {
            from = open + 1;
        }
    }
}

void Capitalise(QString& name) {
    const qsizetype n = name.size();
    if (n < 2)
        return;
    char16_t* data = Data(name);
    data[0] = ToUpper(data[0]);
    qsizetype g = name.lastIndexOf(u'.') - 1;
    if (g < 0)
        g = n - 1;
    // Each step looks at the character the step before may just have changed, but a change only
    // makes a small letter a capital: it stays a letter and no apostrophe. So the step looks at
    // the character as it was, and no step waits for the one before. The tests are combined
    // without short cuts: their outcome changes from one character to the next, so branches on
    // them would mostly be mispredicted.
    char16_t previous = data[0];
    for (qsizetype i = 0; i < g; ++i) {
        const char16_t next = data[i + 1];
        const char16_t afterNext = i + 2 < n ? data[i + 2] : u'\0';
        const int keepsCase = int(IsLetter(previous)) | int(previous == u'\'') | int(IsDigit(afterNext));
        const int lower = int(next >= u'a' && next <= u'z');
        data[i + 1] = char16_t(next - (((keepsCase ^ 1) & lower) << 5));
        previous = next;
    }
}

// The spacing and empty-bracket fixes, each applied once, in this order.
struct TidyStep {
    char16_t from[2];
    std::u16string_view to;
};
constexpr TidyStep kTidySteps[] = {{{u'(', u')'}, u""},  {{u' ', u' '}, u" "}, {{u' ', u'.'}, u"."},
                                   {{u'(', u' '}, u"("}, {{u' ', u')'}, u")"}, {{u'(', u')'}, u""},
                                   {{u'{', u' '}, u"{"}, {{u' ', u'}'}, u"}"}, {{u'{', u'}'}, u""}};
constexpr int kTidyStepCount = int(std::size(kTidySteps));

// Every step's pair is made of these few ASCII characters, so a pair is looked up through the
// small classes of its two characters (0: none of them).
constexpr char16_t kTidyCharacters[] = {u' ', u'.', u'(', u')', u'{', u'}'};
constexpr int kTidyClasses = int(std::size(kTidyCharacters)) + 1;

constexpr std::array<uint8_t, 128> MakeTidyClasses() {
    std::array<uint8_t, 128> classes{};
    for (int k = 0; k < kTidyClasses - 1; ++k)
        classes[kTidyCharacters[k]] = uint8_t(k + 1);
    return classes;
}
constexpr std::array<uint8_t, 128> kTidyClass = MakeTidyClasses();

// The steps whose pair is the pair of classes a, b.
using TidyPairTable = std::array<std::array<uint16_t, kTidyClasses>, kTidyClasses>;
constexpr TidyPairTable MakeTidyPairs() {
    TidyPairTable pairs{};
    for (int k = 0; k < kTidyStepCount; ++k)
        pairs[kTidyClass[kTidySteps[k].from[0]]][kTidyClass[kTidySteps[k].from[1]]] |= uint16_t(1u << k);
    return pairs;
}
constexpr TidyPairTable kTidyPairs = MakeTidyPairs();

// Collects which steps' pairs occur, one character after the other.
class CTidyScan {
public:
    void Add(char16_t c) {
        const uint8_t current = c < 128 ? kTidyClass[c] : 0;
        present |= kTidyPairs[previous][current];
        previous = current;
    }
    unsigned Present() const { return present; }

private:
    unsigned present = 0;
    uint8_t previous = 0;
};

unsigned TidyStepsPresent(QStringView name) {
    CTidyScan scan;
    for (QChar c : name)
        scan.Add(c.unicode());
    return scan.Present();
}

// Replaces each occurrence of the step's pair once, left to right, and tells which steps' pairs
// the result holds, in one pass. The replacement is never longer than the pair, so the name
// shrinks in place.
unsigned ApplyTidyStep(QString& name, const TidyStep& step) {
    const qsizetype n = name.size();
    char16_t* data = Data(name);
    CTidyScan scan;
    qsizetype out = 0;
    for (qsizetype i = 0; i < n;) {
        if (data[i] == step.from[0] && i + 1 < n && data[i + 1] == step.from[1]) {
            for (char16_t c : step.to) {
                data[out++] = c;
                scan.Add(c);
            }
            i += 2;
        } else {
            data[out++] = data[i];
            scan.Add(data[i]);
            ++i;
        }
    }
    name.truncate(out);
    return scan.Present();
}

void TidyBrackets(QString& name) {
    // Most names hold none of the pairs, and a step can make pairs of later steps appear.
    unsigned present = TidyStepsPresent(name);
    for (int k = 0; k < kTidyStepCount && present; ++k)
        if (present & (1u << k))
            present = ApplyTidyStep(name, kTidySteps[k]);
}

} // namespace

namespace {

QStringList FilterWords(const QString& filenameCleanups) {
    QStringList words;
    for (const QString& word : Lower(filenameCleanups).split(u'|'))
        if (!word.isEmpty())
            words << word;
    return words;
}

} // namespace

CCleanupTransform::CCleanupTransform(const QString& filenameCleanups)
    : words(FilterWords(filenameCleanups)) {}

void CCleanupTransform::RemoveFilterWords(QString& name, uint64_t candidates) const {
    const QStringList& list = words.Words();
    uint64_t present = words.Confirm(name, candidates);
    for (qsizetype k = 0; k < list.size(); ++k) {
        if (k < 64 && !(present & (uint64_t(1) << k)))
            continue;
        const qsizetype before = name.size();
        RemoveAll(name, list[k]);
        // A removal can join the text around it into words that were not there before.
        if (name.size() != before)
            present = words.Present(name);
    }
}

QString CCleanupTransform::Apply(const QString& original) const {
    QString name = original;
    if (name.isEmpty())
        return name;
    name.detach();
    const uint64_t candidates = DecodeEscapesAndLower(name, words);
    RemoveFilterWords(name, candidates);
    ConvertSeparatorsAndDropForbidden(name);
    RemoveTags(name);
    Capitalise(name);
    TidyBrackets(name);
    Trim(name);
    return name;
}
