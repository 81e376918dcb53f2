/*
 * Builds enumerated names: a line's index becomes a number or a letter code, which goes in front
 * of the name, before its last full stop, or where a mask says. CEnumerationTransform settles the
 * start index and the letter case once in its constructor; Apply then has WriteValue fill a local
 * buffer from its end backwards and copies the resulting view into the name. Nothing is carried
 * from one line to the next, so lines can be handled in any order. The mask expansion also works
 * alone, for callers that have no value to insert.
 */
#include "core/tools/Enumeration.h"

#include "core/cleanup/NameCharacters.h"
#include "core/model/CPaneText.h"

#include <algorithm>

QString ApplyNameMask(QStringView mask, QStringView base, std::optional<QStringView> value) {
    QString result;
    result.reserve(mask.size() + base.size() + (value ? value->size() : 0));
    AppendNameMask(result, mask, base, value);
    return result;
}

// Copies the mask piece by piece up to each percent sign. Mask "%o_%n" with base "a" and value
// "07" gives "a_07"; mask "100%_%o" gives "100%", since the unknown code ends the expansion.
void AppendNameMask(QString& result, QStringView mask, QStringView base, std::optional<QStringView> value) {
    QStringView rest = mask;
    while (!rest.isEmpty()) {
        const qsizetype percent = rest.indexOf(u'%');
        if (percent < 0) {
            result += rest;
            break;
        }
        // A percent sign at the very end gets a null code, which matches neither letter, so it is
        // copied and the loop ends.
        const QChar code = percent + 1 < rest.size() ? rest[percent + 1] : QChar();
        if (code == u'o') {
            result += rest.first(percent);
            result += base;
        } else if (code == u'n' && value) {
            result += rest.first(percent);
            result += *value;
        } else {
            result += rest.first(percent + 1);
            break;
        }
        rest = rest.sliced(percent + 2);
    }
}

namespace {

// 26^14 > 2^64, so fourteen letters hold every index.
constexpr int kMostLetters = 14;

// Writes the letter code of an index to the characters before end; returns where it starts.
char16_t* WriteLetters(uint64_t index, bool lowerCase, char16_t* end) {
    const char16_t a = lowerCase ? u'a' : u'A';
    for (;;) {
        *--end = char16_t(a + index % 26);
        if (index < 26)
            return end;
        // Letters after the first written count from 1, hence the minus one: 26 writes A, then 26
        // / 26 - 1 = 0 writes another A; 701 writes Z, then 25 writes Z. The test above keeps the
        // unsigned subtraction from going below zero.
        index = index / 26 - 1;
    }
}

// Writes the number, with zeros in front up to the minimum length, to the characters before
// end; returns where it starts.
char16_t* WritePaddedDecimal(int64_t value, int minimumLength, char16_t* end) {
    char16_t* begin = end;
    const bool negative = value < 0;
    // Negating as unsigned also covers the smallest 64-bit number, whose magnitude does not fit
    // int64_t.
    uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    // The body runs at least once, so zero still gets a digit.
    do {
        *--begin = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    // The sign is added after the padding and does not count towards the length: -5 with a minimum
    // of 2 becomes -05.
    while (end - begin < minimumLength)
        *--begin = u'0';
    if (negative)
        *--begin = u'-';
    return begin;
}

} // namespace

QString LetterSequence(uint64_t index, bool lowerCase) {
    char16_t letters[kMostLetters];
    const char16_t* begin = WriteLetters(index, lowerCase, letters + kMostLetters);
    return QString(reinterpret_cast<const QChar*>(begin), letters + kMostLetters - begin);
}

namespace {

uint64_t Place(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a';
    return 0;
}

} // namespace

uint64_t StartLetterIndex(QStringView letters) {
    if (letters.isEmpty())
        return 0;
    // Horner form of the sum of (place + 1) * 26^(letters after it), plus the last place.
    uint64_t index = 0;
    // The inverse of WriteLetters: "BC" goes to 2, then 2 * 26 + 2 = 54, and 54 is written as BC
    // again.
    for (qsizetype k = 0; k + 1 < letters.size(); ++k)
        index = index * 26 + Place(letters[k]) + 1;
    return index * 26 + Place(letters.back());
}

bool StartLettersLowerCase(QStringView letters) {
    return !letters.isEmpty() && letters.back() >= u'a' && letters.back() <= u'z';
}

// The minimum length is clamped because WritePaddedDecimal checks no bounds: the zeros and a sign
// must fit the kPaneLineLimit + 1 characters of ValueRoom.
CEnumerationTransform::CEnumerationTransform(EnumerationMode mode, bool addBegin, int32_t startNumber,
                                             int32_t minimumLength, const QString& mask,
                                             const QString& startLetters)
    : mode(mode), addBegin(addBegin), startNumber(startNumber),
      minimumLength(std::clamp(minimumLength, 0, kPaneLineLimit)), mask(mask),
      startIndex(StartLetterIndex(startLetters)), lowerCase(StartLettersLowerCase(startLetters)) {}

// The view points into room, so it is valid only as long as the caller keeps that buffer.
QStringView CEnumerationTransform::WriteValue(int64_t index, ValueRoom& room) const {
    char16_t* const end = room.data() + room.size();
    const char16_t* begin =
        mode == EnumerationMode::Letters || mode == EnumerationMode::LettersByMask
            ? WriteLetters(startIndex + uint64_t(index), lowerCase, end)
            // Wrapping at 64 bits keeps the arithmetic defined for any index.
            : WritePaddedDecimal(int64_t(uint64_t(startNumber) + uint64_t(index)), minimumLength, end);
    return QStringView(begin, end);
}

QString CEnumerationTransform::Value(int64_t index) const {
    ValueRoom room;
    return WriteValue(index, room).toString();
}

QString CEnumerationTransform::Apply(const QString& name, int64_t index) const {
    if (mode < EnumerationMode::Numbers || mode > EnumerationMode::LettersByMask)
        return name;
    ValueRoom room;
    const QStringView value = WriteValue(index, room);
    QString result;
    if (mode == EnumerationMode::Numbers || mode == EnumerationMode::Letters) {
        if (addBegin) {
            result.reserve(value.size() + name.size());
            result += value;
            result += name;
        } else {
            result = name;
            const qsizetype dot = name.lastIndexOf(u'.');
            // With value 07, "a.b.txt" becomes "a.b07.txt", and a name without a full stop gets
            // the value at its end.
            result.insert(dot < 0 ? name.size() : dot, value);
        }
    } else {
        const qsizetype dot = name.lastIndexOf(u'.');
        const qsizetype baseLength = dot < 0 ? name.size() : dot;
        result.reserve(mask.size() + name.size() + value.size());
        AppendNameMask(result, mask, QStringView(name).first(baseLength), value);
        // The ending stays outside the mask, full stop included: mask "%n-%o" and value 07 turn
        // "song.mp3" into "07-song.mp3".
        result += QStringView(name).sliced(baseLength);
    }
    NameCharacters::Trim(result);
    return result;
}
