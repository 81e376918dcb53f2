/*
 * Holds the parts of the character rules that are not inline: Qt's classes for characters from
 * U+0100 up, and the case changes, comparison and trimming of whole texts. The in-place functions
 * first scan through a read-only pointer and write only if something has to change; the variants
 * that return a text call them on a copy.
 */
#include "core/cleanup/NameCharacters.h"

#include <QChar>

namespace NameCharacters {

namespace Detail {

// Takes one UTF-16 unit, so either half of a surrogate pair counts as no digit.
bool IsUnicodeDigit(char16_t c) {
    return QChar::category(char32_t(c)) == QChar::Number_DecimalDigit;
}

bool IsUnicodeLetter(char16_t c) {
    return QChar::isLetter(char32_t(c));
}

bool IsUnicodeSpace(char16_t c) {
    return QChar::isSpace(char32_t(c));
}

} // namespace Detail

void MakeLower(QString& text) {
    // Look before detaching, so that text without capitals keeps sharing its data.
    const char16_t* begin = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !(begin[i] >= u'A' && begin[i] <= u'Z'))
        ++i;
    if (i == n)
        return;
    // The non-const data() may move the text to a new buffer, so writing needs this fresh pointer;
    // the units before i need no change.
    char16_t* data = reinterpret_cast<char16_t*>(text.data());
    for (; i < n; ++i)
        data[i] = ToLower(data[i]);
}

void MakeUpper(QString& text) {
    const char16_t* begin = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && !(begin[i] >= u'a' && begin[i] <= u'z'))
        ++i;
    if (i == n)
        return;
    char16_t* data = reinterpret_cast<char16_t*>(text.data());
    for (; i < n; ++i)
        data[i] = ToUpper(data[i]);
}

QString Lower(QString text) {
    MakeLower(text);
    return text;
}

QString Upper(QString text) {
    MakeUpper(text);
    return text;
}

bool EqualIgnoringAsciiCase(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (ToLower(a[i].unicode()) != ToLower(b[i].unicode()))
            return false;
    return true;
}

void Trim(QString& text) {
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsWhiteSpace(data[begin]))
        ++begin;
    // The bound matters for text that is all white space: two spaces give begin = 2 and end = 2,
    // and mid(2, 0) leaves it empty.
    while (end > begin && IsWhiteSpace(data[end - 1]))
        --end;
    if (begin == 0 && end == text.size())
        return;
    if (begin == 0)
        text.truncate(end);
    else
        text = text.mid(begin, end - begin);
}

QString Trimmed(const QString& text) {
    QString result = text;
    Trim(result);
    return result;
}

} // namespace NameCharacters
