// Random UTF-16 names and parameters through every name transform and the Rename Tools checks.
// Besides the sanitizers, it checks what must hold for any input: no transform hangs or crashes,
// cleanups never grow a name, the tools leave no white space at the ends, letter codes round-trip.

#include "core/cleanup/CCleanupTransform.h"
#include "core/cleanup/NameCharacters.h"
#include "core/cleanup/SimpleCleanup.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/QuotedList.h"
#include "core/tools/Capitalization.h"
#include "core/tools/Enumeration.h"
#include "core/tools/FileEndings.h"
#include "core/tools/Manipulation.h"
#include "core/tools/RenameToolChecks.h"
#include "core/tools/RenameTools.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string_view>

namespace {

// Characters the transforms treat specially, so that short inputs reach every branch.
constexpr std::u16string_view kInteresting =
    u"%._+=[](){}' \t\r\n\"\\/:*?<>|`0123456789aAfFnNoOzZ\u00B2\u00B4"
    u"\u00A0\u00C4\u00E4\u00D7\u00DF\u0663\u3000\uFEFF";

// Takes up to maxLength code units and stops early when the input runs out, so the text may be
// shorter than the length drawn.
QString TakeText(FuzzedDataProvider& data, size_t maxLength) {
    const size_t length = data.ConsumeIntegralInRange<size_t>(0, maxLength);
    QString text;
    text.reserve(qsizetype(length));
    for (size_t i = 0; i < length && data.remaining_bytes() > 0; ++i) {
        // Half of the units come from kInteresting, a quarter are surrogates and a quarter are any
        // unit. 0xD800 plus 0 to 0x7FF spans high and low halves, so lone and swapped halves occur
        // as well as whole pairs.
        const int kind = data.ConsumeIntegralInRange<int>(0, 3);
        if (kind < 2)
            text += QChar(kInteresting[data.ConsumeIntegralInRange<size_t>(0, kInteresting.size() - 1)]);
        else if (kind == 2)
            text += QChar(char16_t(0xD800 + data.ConsumeIntegralInRange<int>(0, 0x7FF))); // surrogates
        else
            text += QChar(data.ConsumeIntegral<uint16_t>());
    }
    return text;
}

// Aborts instead of using assert, which NDEBUG would remove; the fuzzer reports the abort as a
// crash and keeps the input.
void Require(bool condition) {
    if (!condition)
        std::abort();
}

// Empty text passes, and has to be tested first because front and back need at least one
// character.
bool HasNoOuterWhiteSpace(const QString& text) {
    return text.isEmpty() || (!NameCharacters::IsWhiteSpace(text.front().unicode()) &&
                              !NameCharacters::IsWhiteSpace(text.back().unicode()));
}

// Whether taking length code units at the index would leave half of a character written as a
// surrogate pair behind: the transforms never remove or replace such a match.
bool CutsPair(const QString& text, qsizetype at, qsizetype length) {
    // Index i stands for the boundary between units i - 1 and i; the two ends of the text never
    // split a pair. With "a" followed by one pair, taking one unit at 1 cuts at boundary 2,
    // between the halves.
    const auto pairAround = [&text](qsizetype i) {
        return i > 0 && i < text.size() && text[i - 1].isHighSurrogate() && text[i].isLowSurrogate();
    };
    return pairAround(at) || pairAround(at + length);
}

// The cleanup written plainly, one step after the other, to hold the fast one against.
QString ReferenceCleanup(const QString& original, const QString& filter) {
    using namespace NameCharacters;
    QString name;
    // A single pass from left to right: a decoded character is not looked at again, so "%2541"
    // becomes "%41" and not "A".
    for (qsizetype i = 0; i < original.size(); ++i) {
        if (original[i] == u'%' && i + 2 < original.size() && IsHexDigit(original[i + 1].unicode()) &&
            IsHexDigit(original[i + 2].unicode())) {
            const int value = original.mid(i + 1, 2).toInt(nullptr, 16);
            // Escapes for control characters stay as text, so "%0A" cannot bring a line break into
            // the name.
            if (value >= 0x20) {
                name += QChar(char16_t(value));
                i += 2;
                continue;
            }
        }
        name += original[i];
    }
    // Name and filter are both lowered, which makes the word search ignore case. Capitals are set
    // again further down.
    name = Lower(name);
    for (const QString& word : Lower(filter).split(u'|')) {
        // An empty word would match everywhere and remove nothing, so the loop below would never
        // end.
        if (word.isEmpty())
            continue;
        // The search goes on at p, not before it, so a word that closes up across the cut is left:
        // taking "ab" out of "aabb" leaves "ab". A match that would split a pair is stepped over
        // by one unit.
        for (qsizetype p = name.indexOf(word); p >= 0; p = name.indexOf(word, p)) {
            if (CutsPair(name, p, word.size()))
                ++p;
            else
                name.remove(p, word.size());
        }
    }
    // Dots before the last one become blanks unless they stand between two digits: "a.b.1.5.mp3"
    // turns into "a b 1.5.mp3". As j stays below lastDot, j + 1 is always inside the name.
    const qsizetype lastDot = name.lastIndexOf(u'.');
    if (lastDot > 0)
        for (qsizetype j = 0; j < lastDot; ++j)
            if (name[j] == u'.' &&
                !(j > 0 && IsDigit(name[j - 1].unicode()) && IsDigit(name[j + 1].unicode())))
                name[j] = u' ';
    // Comes after the word filter, so filter words with an underscore, plus or equals sign can
    // still match.
    for (QChar& c : name)
        if (c == u'_' || c == u'+' || c == u'=')
            c = u' ';
    // Comes after decoding, so a slash written as "%2F" is removed too.
    for (QChar c : QStringView(u"\\\"/:*?<>|"))
        name.remove(c);
    for (qsizetype from = 0;;) {
        const qsizetype j = name.indexOf(u'[', from);
        const qsizetype e = j < 0 ? -1 : name.indexOf(u']', j + 1);
        if (e < 0)
            break;
        qsizetype digits = 0;
        for (qsizetype k = j + 1; k < e; ++k)
            digits += IsDigit(name[k].unicode());
        // A bracket goes when at most half of its content, rounded down, is digits: "[a1]" has 1
        // of 2 and goes, "[x264]" has 3 of 4 and stays. After a removal the search resumes at j,
        // where the following text has moved up; after a kept bracket it resumes one further, so a
        // nested one gets its turn.
        if (e == j + 1 || digits <= (e - j - 1) / 2) {
            name.remove(j, e - j + 1);
            from = j;
        } else {
            from = j + 1;
        }
    }
    if (name.size() >= 2) {
        name[0] = QChar(ToUpper(name[0].unicode()));
        // g is the last position before the ending, which keeps its small letters. Without a dot,
        // or with only a leading one, g is negative and the whole name is covered.
        qsizetype g = name.lastIndexOf(u'.') - 1;
        if (g < 0)
            g = name.size() - 1;
        // Raises the character after anything but a letter or an apostrophe, so "don't" gives
        // "Don't". The digit test two places on keeps the e in "s01e02" small.
        for (qsizetype i = 0; i < g; ++i)
            if (!IsLetter(name[i].unicode()) && name[i] != u'\'' &&
                !(i + 2 < name.size() && IsDigit(name[i + 2].unicode())))
                name[i + 1] = QChar(ToUpper(name[i + 1].unicode()));
    }
    // The order matters: dropping the blank from "( )" leaves "()", so that pair is listed a
    // second time. Each pair runs once without looking at its own output, so three blanks become
    // two, not one.
    const char16_t* pairs[][2] = {{u"()", u""}, {u"  ", u" "}, {u" .", u"."}, {u"( ", u"("}, {u" )", u")"},
                                  {u"()", u""}, {u"{ ", u"{"}, {u" }", u"}"}, {u"{}", u""}};
    for (const auto& pair : pairs)
        name.replace(QString::fromUtf16(pair[0]), QString::fromUtf16(pair[1]));
    // Trimming is last because the removals above can leave blanks at the ends.
    return Trimmed(name);
}

// Replace-all as described step by step: the target and its comparison copy change together.
// Whether a match would split a pair is judged on the name as it was: a replacement is never
// searched again, so it cannot make a pair with the text after it that a match must respect.
QString ReferenceReplaceAll(QString target, const QString& search, const QString& replacement,
                            bool matchCase) {
    if (target.isEmpty() || search.isEmpty())
        return target;
    const QString original = target;
    // Matches are found in the copy and applied to the target at the same position, which needs
    // Upper to keep one unit for each unit.
    QString copy = matchCase ? target : NameCharacters::Upper(target);
    const QString key = matchCase ? search : NameCharacters::Upper(search);
    // How far the replacements so far have moved the rest of the text against the original.
    qsizetype shift = 0;
    // Jumping past the inserted text makes the loop end even when the replacement contains the
    // search text. Replacing X by "yy" in "aXbX" sets shift to 1, so the second match, at 4 in the
    // changed text, is judged at 3 in the original.
    for (qsizetype p = copy.indexOf(key); p >= 0; p = copy.indexOf(key, p)) {
        if (CutsPair(original, p - shift, key.size())) {
            ++p;
            continue;
        }
        target.replace(p, key.size(), replacement);
        // The copy takes the replacement only to keep its positions in step; p moves past it, so
        // its letter case does not matter.
        copy.replace(p, key.size(), replacement);
        p += replacement.size();
        shift += replacement.size() - key.size();
    }
    return target;
}

// Each step works on the result of the one before. Decoding follows the conversions, so a dot or
// underscore that only an escape brings in is not turned into a blank.
QString ReferenceSimpleCleanupPart(QString part, int32_t options, const QString& search,
                                   const QString& replacement, const QStringList& from,
                                   const QStringList& to) {
    if (options & ConvertDots)
        part.replace(u'.', u' ');
    if (options & ConvertUnderscores)
        part.replace(u'_', u' ');
    if (options & ConvertApostrophes) {
        part.replace(QChar(0xB4), u'\'');
        part.replace(u'`', u'\'');
    }
    if (options & DecodeHex)
        part = DecodeHexEscapes(part);
    if (options & SearchReplace)
        part = ReferenceReplaceAll(part, search, replacement, options & CaseSensitive);
    // Entries pair up by position, and lists of unequal length switch the step off. The pairs run
    // in turn, so a to b followed by b to c turns "a" into "c".
    if ((options & ReplaceChars) && !from.isEmpty() && from.size() == to.size())
        for (qsizetype k = 0; k < from.size(); ++k)
            part = ReferenceReplaceAll(part, from[k], to[k], true);
    return part;
}

QString ReferenceSimpleCleanup(QString name, int32_t options, const QString& search,
                               const QString& replacement, const QString& searchChars,
                               const QString& replaceChars) {
    // Cuts the name at its first line break. The truncation also shortens name.size(), which ends
    // the loop.
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name[i] == u'\r' || name[i] == u'\n')
            name.truncate(i);
    if (name.isEmpty())
        return name;
    const QStringList from = QuotedList::Decode(searchChars);
    const QStringList to = QuotedList::Decode(replaceChars);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return ReferenceSimpleCleanupPart(name, options, search, replacement, from, to);
    // The last dot is added back between the parts, so no option can change it and no search can
    // match across it: converting dots makes "a b.mp3" of "a.b.mp3".
    return ReferenceSimpleCleanupPart(name.left(dot), options, search, replacement, from, to) + u'.' +
           ReferenceSimpleCleanupPart(name.mid(dot + 1), options, search, replacement, from, to);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    // The order of these draws decides how input bytes map to parameters. Changing it gives saved
    // inputs another meaning. The name comes after the parameters and gets what they leave.
    const QString filter = TakeText(data, 24);
    const int32_t options = data.ConsumeIntegral<int32_t>();
    const QString search = TakeText(data, 6);
    const QString replacement = TakeText(data, 6);
    const QString searchChars = TakeText(data, 16);
    const QString replaceChars = TakeText(data, 16);
    // The range goes past the named modes on both sides, as the value is cast to several
    // enumerations. The white space checks below apply only to the modes in range.
    const int mode = data.ConsumeIntegralInRange<int>(-1, 8);
    const bool addBegin = data.ConsumeBool();
    const int32_t start = data.ConsumeIntegral<int32_t>();
    const int32_t length = data.ConsumeIntegral<int32_t>();
    const int64_t index = data.ConsumeIntegral<int64_t>();
    const QString mask = TakeText(data, 12);
    const QString letters = TakeText(data, 20);
    const QString oldEnding = TakeText(data, 6);
    const QString newEnding = TakeText(data, 6);
    const QString name = TakeText(data, 400);

    const QString cleaned = CCleanupTransform(filter).Apply(name);
    Require(cleaned == ReferenceCleanup(name, filter));
    Require(cleaned.size() <= name.size());
    // These are the characters the cleanup turns into blanks or removes, whether they were typed
    // or came from an escape.
    for (QChar c : cleaned)
        Require(!QStringView(u"_+=\\\"/:*?<>|").contains(c));
    Require(HasNoOuterWhiteSpace(cleaned));

    const QString simple =
        CSimpleCleanupTransform(options, search, replacement, searchChars, replaceChars).Apply(name);
    Require(simple == ReferenceSimpleCleanup(name, options, search, replacement, searchChars, replaceChars));
    // The name is cut at its first line break, so a carriage return can come only from replacement
    // text. Decoding "%0D" into one would fail here.
    Require(!simple.contains(u'\r') || (options & (SearchReplace | ReplaceChars)));
    const ProgramSettings defaults;
    // The short form must equal options 3 with empty search text and the default character lists.
    Require(BasicSimpleCleanup(name) == CSimpleCleanupTransform(3, {}, {}, defaults.SimpleCleanupSearchChars,
                                                                defaults.SimpleCleanupReplaceChars)
                                            .Apply(name));
    Require(DecodeHexEscapes(name).size() <= name.size());
    // The lowest bit of options serves here just as a random choice of matching case.
    Require(ReplaceAll(name, search, replacement, options & 1) ==
            ReferenceReplaceAll(name, search, replacement, options & 1));

    const QString capitalized = CapitalizeName(name, CapitalizationMode(mode));
    Require(capitalized.size() <= name.size());
    if (mode >= 1 && mode <= 6)
        Require(HasNoOuterWhiteSpace(capitalized));

    const CEnumerationTransform enumeration(EnumerationMode(mode), addBegin, start, length, mask, letters);
    const QString enumerated = enumeration.Apply(name, index);
    if (mode >= 1 && mode <= 4)
        Require(HasNoOuterWhiteSpace(enumerated));
    // The call operator takes an int index, so it is run as well; its result is not compared.
    enumeration(name, int(index));
    // Letters turned into an index and back must give the same letters, whichever value of the
    // flag produced them. The cast makes negative indexes very large ones, -1 becoming the highest
    // 64-bit value.
    Require(LetterSequence(StartLetterIndex(LetterSequence(uint64_t(index), addBegin)), false) ==
            LetterSequence(uint64_t(index), false));
    // Run without a counter text and with one; only hangs, crashes and sanitizer reports matter
    // here.
    ApplyNameMask(mask, name, std::nullopt);
    ApplyNameMask(mask, name, QStringView(letters));

    const QString ended = ChangeFileEnding(name, FileEndingMode(mode), oldEnding, newEnding);
    if (mode >= 1 && mode <= 5)
        Require(HasNoOuterWhiteSpace(ended));
    const QString manipulated = ManipulateName(name, ManipulationMode(mode), mask);
    if (mode >= 1 && mode <= 3)
        Require(HasNoOuterWhiteSpace(manipulated));

    // The dialog's checks on random fields; a confirmed request must run on any name.
    ProgramSettings settings;
    // The tool number is drawn after everything else and is 0 once the input is used up. Texts
    // drawn earlier fill the fields, letters serving twice.
    const RenameToolFields fields{RenameTool(data.ConsumeIntegralInRange<int>(0, 5)),
                                  mode,
                                  addBegin,
                                  letters,
                                  oldEnding,
                                  letters,
                                  newEnding,
                                  mask};
    const RenameToolsOkay okay = AcceptRenameToolFields(fields, settings);
    // Only a confirmed request is turned into a transform. The mask keeps the index within 0 to
    // 65535, so it is never negative.
    if (okay.outcome == RenameToolsOkay::Outcome::Confirmed)
        RenameToolTransform(okay.request)(name, int(index & 0xFFFF));
    return 0;
}
