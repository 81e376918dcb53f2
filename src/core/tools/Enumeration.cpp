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

void AppendNameMask(QString& result, QStringView mask, QStringView base, std::optional<QStringView> value) {
    QStringView rest = mask;
    while (!rest.isEmpty()) {
        const qsizetype percent = rest.indexOf(u'%');
        if (percent < 0) {
            result += rest;
            break;
        }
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

QString LetterSequence(uint64_t index, bool lowerCase) {
    // 26^14 > 2^64, so fourteen letters hold every index.
    char16_t letters[14];
    int begin = 14;
    const char16_t a = lowerCase ? u'a' : u'A';
    for (;;) {
        letters[--begin] = char16_t(a + index % 26);
        if (index < 26)
            break;
        index = index / 26 - 1;
    }
    return QString(reinterpret_cast<const QChar*>(letters + begin), 14 - begin);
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

// Zeros in front up to the minimum length; the pane shows no more than a line's limit anyway.
QString PaddedDecimal(int64_t value, int minimumLength) {
    char16_t digits[24];
    int begin = 24;
    const bool negative = value < 0;
    uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    do {
        digits[--begin] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    const int length = 24 - begin;
    QString result;
    const int zeros = std::max(0, minimumLength - length);
    result.reserve(zeros + length + 1);
    if (negative)
        result += u'-';
    result.resize(result.size() + zeros, u'0');
    result.append(reinterpret_cast<const QChar*>(digits + begin), length);
    return result;
}

} // namespace

uint64_t StartLetterIndex(QStringView letters) {
    if (letters.isEmpty())
        return 0;
    // Horner form of the sum of (place + 1) * 26^(letters after it), plus the last place.
    uint64_t index = 0;
    for (qsizetype k = 0; k + 1 < letters.size(); ++k)
        index = index * 26 + Place(letters[k]) + 1;
    return index * 26 + Place(letters.back());
}

bool StartLettersLowerCase(QStringView letters) {
    return !letters.isEmpty() && letters.back() >= u'a' && letters.back() <= u'z';
}

CEnumerationTransform::CEnumerationTransform(EnumerationMode mode, bool addBegin, int32_t startNumber,
                                             int32_t minimumLength, const QString& mask,
                                             const QString& startLetters)
    : mode(mode), addBegin(addBegin), startNumber(startNumber),
      minimumLength(std::clamp(minimumLength, 0, kPaneLineLimit)), mask(mask),
      startIndex(StartLetterIndex(startLetters)), lowerCase(StartLettersLowerCase(startLetters)) {}

QString CEnumerationTransform::Value(int64_t index) const {
    if (mode == EnumerationMode::Letters || mode == EnumerationMode::LettersByMask)
        return LetterSequence(startIndex + uint64_t(index), lowerCase);
    // Wrapping at 64 bits keeps the arithmetic defined for any index.
    return PaddedDecimal(int64_t(uint64_t(startNumber) + uint64_t(index)), minimumLength);
}

QString CEnumerationTransform::Apply(const QString& name, int64_t index) const {
    if (mode < EnumerationMode::Numbers || mode > EnumerationMode::LettersByMask)
        return name;
    const QString value = Value(index);
    QString result;
    if (mode == EnumerationMode::Numbers || mode == EnumerationMode::Letters) {
        if (addBegin) {
            result.reserve(value.size() + name.size());
            result += value;
            result += name;
        } else {
            result = name;
            const qsizetype dot = name.lastIndexOf(u'.');
            result.insert(dot < 0 ? name.size() : dot, value);
        }
    } else {
        const qsizetype dot = name.lastIndexOf(u'.');
        const qsizetype baseLength = dot < 0 ? name.size() : dot;
        result.reserve(mask.size() + name.size() + value.size());
        AppendNameMask(result, mask, QStringView(name).first(baseLength), QStringView(value));
        result += QStringView(name).sliced(baseLength);
    }
    NameCharacters::Trim(result);
    return result;
}
