/*
 * Turns a raw file name into a tidy title by a fixed chain of edits on one string, which Apply
 * runs in order. The filter words are stored lower-cased, so they can match only once the name has
 * been decoded and lower-cased. Separators become spaces before the capitals are set, so the
 * letter after a former separator starts a word. The helpers that shrink the text write at an
 * index that never passes the one they read from, and cut off the rest at the end.
 */
#include "cleanup/CCleanupTransform.h"

#include "cleanup/NameCharacters.h"

using namespace NameCharacters;

namespace {

// The non-const data() detaches a shared string, so writes reach this string alone. The pointer is
// good until the string is resized or detached again.
char16_t* Data(QString& text) {
    return reinterpret_cast<char16_t*>(text.data());
}

// "%xx" becomes the code unit xx. A value below 0x20 would put a control character or a line
// break into a name, so such a sequence stays as it is.
void DecodeEscapes(QString& name) {
    qsizetype first = name.indexOf(u'%');
    if (first < 0)
        return;
    const qsizetype n = name.size();
    char16_t* data = Data(name);
    qsizetype out = first;
    // Three units read give one written, and a decoded unit is not looked at again: "%2541"
    // becomes "%41", not "A".
    for (qsizetype i = first; i < n;) {
        const char16_t c = data[i];
        if (c == u'%' && i + 2 < n && IsHexDigit(data[i + 1]) && IsHexDigit(data[i + 2])) {
            const int value = HexValue(data[i + 1]) * 16 + HexValue(data[i + 2]);
            if (value >= 0x20) {
                data[out++] = char16_t(value);
                i += 3;
                continue;
            }
        }
        data[out++] = c;
        ++i;
    }
    name.truncate(out);
}

// Deletes every occurrence from left to right; what the deletion joins is not searched again.
void RemoveAll(QString& name, QStringView word) {
    qsizetype found = QStringView(name).indexOf(word);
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
        // The writes so far all lie below "in", so this search sees text that has not been moved.
        // Removing "ab" from "aabb" leaves "ab".
        found = QStringView(name).indexOf(word, in);
    }
    for (; in < n; ++in)
        data[out++] = data[in];
    name.truncate(out);
}

// Replaces each occurrence once, left to right; "to" is never longer than "from", so the text
// shrinks in place.
void ReplaceOnce(QString& name, QStringView from, QStringView to) {
    qsizetype found = QStringView(name).indexOf(from);
    if (found < 0)
        return;
    const qsizetype n = name.size();
    char16_t* data = Data(name);
    qsizetype out = found;
    qsizetype in = found;
    while (found >= 0) {
        for (; in < found; ++in)
            data[out++] = data[in];
        for (QChar c : to)
            data[out++] = c.unicode();
        in = found + from.size();
        found = in < n ? QStringView(name).indexOf(from, in) : -1;
    }
    for (; in < n; ++in)
        data[out++] = data[in];
    name.truncate(out);
}

// Turns the dots before the last one into spaces, except a dot between two digits: "a.b.1.5.avi"
// becomes "a b 1.5.avi". A name with no dot, or with a single one at its start, is left alone.
void ConvertDots(QString& name) {
    const qsizetype lastDot = name.lastIndexOf(u'.');
    if (lastDot <= 0)
        return;
    char16_t* data = nullptr;
    for (qsizetype j = name.indexOf(u'.'); j >= 0 && j < lastDot; j = name.indexOf(u'.', j + 1)) {
        const QChar* text = name.constData();
        // Reading j + 1 stays in range because j lies before the last dot.
        if (j > 0 && IsDigit(text[j - 1].unicode()) && IsDigit(text[j + 1].unicode()))
            continue;
        if (!data)
            data = Data(name);
        data[j] = u' ';
    }
}

void ConvertSeparatorsAndDropForbidden(QString& name) {
    const qsizetype n = name.size();
    const char16_t* text = reinterpret_cast<const char16_t*>(name.constData());
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i];
        // This list has to match the cases of the switch below. A character missing here would
        // stay in the name wherever it comes before the first listed one.
        if (c == u'_' || c == u'+' || c == u'=' || c == u'\\' || c == u'"' || c == u'/' || c == u':' ||
            c == u'*' || c == u'?' || c == u'<' || c == u'>' || c == u'|')
            break;
    }
    if (i == n)
        return;
    char16_t* data = Data(name);
    qsizetype out = i;
    for (; i < n; ++i) {
        const char16_t c = data[i];
        switch (c) {
        case u'_':
        case u'+':
        case u'=':
            data[out++] = u' ';
            break;
        case u'\\':
        case u'"':
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'<':
        case u'>':
        case u'|':
            break;
        default:
            data[out++] = c;
        }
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
        // "[hd12]" encloses 4 characters with 2 digits, 2 <= 2, and goes; "[x264]" has 3 digits
        // and stays.
        if (enclosed == 0 || digits <= enclosed / 2) {
            name.remove(open, close - open + 1);
            from = open;
        } else {
            // The search goes on just inside the kept group, so a "[" nested in it is still
            // examined.
            from = open + 1;
        }
    }
}

// Makes the first character a capital, and also a letter that follows neither a letter nor an
// apostrophe, so "don't" keeps its small t.
void Capitalise(QString& name) {
    const qsizetype n = name.size();
    if (n < 2)
        return;
    char16_t* data = Data(name);
    data[0] = ToUpper(data[0]);
    // The last index changed is g, the one before the last dot, so the extension keeps its case.
    // Without a dot, or with one only at the start, the whole name is covered.
    qsizetype g = name.lastIndexOf(u'.') - 1;
    if (g < 0)
        g = n - 1;
    for (qsizetype i = 0; i < g; ++i) {
        const char16_t c = data[i];
        if (IsLetter(c) || c == u'\'')
            continue;
        // A letter right before a digit keeps its case, so "1x02" does not become "1X02".
        if (i + 2 < n && IsDigit(data[i + 2]))
            continue;
        data[i + 1] = ToUpper(data[i + 1]);
    }
}

void TidyBrackets(QString& name) {
    ReplaceOnce(name, u"()", u"");
    ReplaceOnce(name, u"  ", u" ");
    ReplaceOnce(name, u" .", u".");
    ReplaceOnce(name, u"( ", u"(");
    ReplaceOnce(name, u" )", u")");
    // The steps above turn "( )" into "()", which the first pass could not have seen, so the pair
    // is removed again here.
    ReplaceOnce(name, u"()", u"");
    ReplaceOnce(name, u"{ ", u"{");
    ReplaceOnce(name, u" }", u"}");
    ReplaceOnce(name, u"{}", u"");
}

} // namespace

CCleanupTransform::CCleanupTransform(const QString& filenameCleanups) {
    const QStringList pieces = Lower(filenameCleanups).split(u'|');
    // Empty pieces, as from "a||b", must not get in: RemoveAll would find an empty word at the
    // same place for ever.
    for (const QString& word : pieces)
        if (!word.isEmpty())
            words << word;
}

QString CCleanupTransform::Apply(const QString& original) const {
    QString name = original;
    if (name.isEmpty())
        return name;
    name.detach();
    DecodeEscapes(name);
    MakeLower(name);
    // Words go in the order of the setting. Text joined by one removal can still match a later
    // word, but not an earlier one.
    for (const QString& word : words)
        RemoveAll(name, word);
    ConvertDots(name);
    ConvertSeparatorsAndDropForbidden(name);
    RemoveTags(name);
    Capitalise(name);
    TidyBrackets(name);
    Trim(name);
    return name;
}
