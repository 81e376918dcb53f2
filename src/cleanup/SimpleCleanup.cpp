/*
 * Rewrites names by plain substitution, in a fixed form and in one set by option bits; both first
 * cut the name at its line break. The configurable form splits the name at the last dot, runs the
 * same steps over both sides and puts the dot back, so no step can change or match across it. The
 * steps run in a fixed order, each on the result of the one before.
 */
#include "cleanup/SimpleCleanup.h"

#include "cleanup/NameCharacters.h"
#include "settings/QuotedList.h"

using namespace NameCharacters;

namespace {

qsizetype LineBreak(const QString& text) {
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (data[i] == u'\r' || data[i] == u'\n')
            return i;
    return -1;
}

QString ReplaceChar(QString text, char16_t from, char16_t to) {
    if (text.contains(QChar(from)))
        text.replace(QChar(from), QChar(to));
    return text;
}

} // namespace

QString ReplaceAll(const QString& target, const QString& search, const QString& replacement, bool matchCase) {
    // An empty search text would match without moving forward, and the loop below would never end.
    if (target.isEmpty() || search.isEmpty())
        return target;
    // Searching the upper-cased copies and copying from the original gives the same result as
    // replacing in both step by step, since a replacement is never searched again.
    const QString haystack = matchCase ? target : Upper(target);
    const QString needle = matchCase ? search : Upper(search);
    qsizetype found = haystack.indexOf(needle);
    if (found < 0)
        return target;
    QString result;
    result.reserve(target.size() + replacement.size());
    qsizetype from = 0;
    while (found >= 0) {
        // The position was found in the haystack but is used on the target, so Upper has to keep
        // the length, one unit for one.
        result.append(QStringView(target).sliced(from, found - from));
        result.append(replacement);
        from = found + needle.size();
        // Matches do not overlap: replacing "aa" by "b" in "aaa" gives "ba".
        found = haystack.indexOf(needle, from);
    }
    result.append(QStringView(target).sliced(from));
    return result;
}

QString DecodeHexEscapes(const QString& text) {
    if (!text.contains(u'%'))
        return text;
    QString result;
    result.reserve(text.size());
    const qsizetype n = text.size();
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype a = 0; a < n; ++a) {
        if (data[a] == u'%' && a + 2 < n && IsHexDigit(data[a + 1]) && IsHexDigit(data[a + 2])) {
            const int value = HexValue(data[a + 1]) * 16 + HexValue(data[a + 2]);
            // "%20" becomes a space, while "%0A" stays as written, so decoding cannot bring a line
            // break back into a name already cut at one.
            if (value >= 0x20) {
                result.append(QChar(char16_t(value)));
                // Together with the loop's own step this passes all three units of the escape.
                a += 2;
                continue;
            }
        }
        result.append(QChar(data[a]));
    }
    return result;
}

QString BasicSimpleCleanup(const QString& original) {
    // The name is cut at its line break first, so that the dot kept is the last one of what
    // remains, as with the configurable cleanup set to dots and underscores.
    QString name = original;
    const qsizetype lineBreak = LineBreak(name);
    if (lineBreak >= 0)
        name.truncate(lineBreak);
    const qsizetype lastDot = name.lastIndexOf(u'.');
    const char16_t* text = reinterpret_cast<const char16_t*>(name.constData());
    qsizetype i = 0;
    // Looks for the first character to change without writing, so a name that needs nothing is
    // returned without copying its text. "a_b.c.avi" stops at index 1 and ends as "a b c.avi".
    while (i < name.size() && !((text[i] == u'.' && i != lastDot) || text[i] == u'_'))
        ++i;
    if (i == name.size())
        return name;
    char16_t* data = reinterpret_cast<char16_t*>(name.data());
    for (; i < name.size(); ++i)
        if ((data[i] == u'.' && i != lastDot) || data[i] == u'_')
            data[i] = u' ';
    return name;
}

CSimpleCleanupTransform::CSimpleCleanupTransform(int32_t options, const QString& search,
                                                 const QString& replacement, const QString& searchChars,
                                                 const QString& replaceChars)
    : options(options), search(search), replacement(replacement) {
    if (options & ReplaceChars) {
        QStringList from = QuotedList::Decode(searchChars);
        QStringList to = QuotedList::Decode(replaceChars);
        // Lists of different lengths cannot be paired, so both members then stay empty, as they do
        // when the option is off. ApplyToPart relies on this and loops over the pairs without
        // testing the option.
        if (!from.isEmpty() && from.size() == to.size()) {
            pairSearch = std::move(from);
            pairReplace = std::move(to);
        }
    }
}

QString CSimpleCleanupTransform::ApplyToPart(QString part) const {
    if (options & ConvertDots)
        part = ReplaceChar(std::move(part), u'.', u' ');
    if (options & ConvertUnderscores)
        part = ReplaceChar(std::move(part), u'_', u' ');
    if (options & ConvertApostrophes) {
        part = ReplaceChar(std::move(part), u'\u00B4', u'\'');
        part = ReplaceChar(std::move(part), u'`', u'\'');
    }
    // Decoding comes after the dot and underscore steps, so a "_" written as "%5F" survives them,
    // while the search steps below see the decoded text.
    if (options & DecodeHex)
        part = DecodeHexEscapes(part);
    if (options & SearchReplace)
        part = ReplaceAll(part, search, replacement, (options & CaseSensitive) != 0);
    // Each pair works on the result of the pairs before it: with a to b and then b to c, "a" ends
    // as "c".
    for (qsizetype k = 0; k < pairSearch.size(); ++k)
        part = ReplaceAll(part, pairSearch[k], pairReplace[k], true);
    return part;
}

QString CSimpleCleanupTransform::Apply(const QString& original) const {
    QString name = original;
    const qsizetype lineBreak = LineBreak(name);
    if (lineBreak >= 0)
        name.truncate(lineBreak);
    if (name.isEmpty())
        return name;
    const qsizetype lastDot = name.lastIndexOf(u'.');
    if (lastDot < 0)
        return ApplyToPart(std::move(name));
    // "a.b.avi" is split into "a.b" and "avi"; with ConvertDots set, the result is "a b.avi".
    QString base = ApplyToPart(name.left(lastDot));
    const QString ending = ApplyToPart(name.mid(lastDot + 1));
    base.reserve(base.size() + 1 + ending.size());
    base += u'.';
    base += ending;
    return base;
}
