#include "core/cleanup/SimpleCleanup.h"

#include "core/cleanup/NameCharacters.h"
#include "core/settings/QuotedList.h"

using namespace NameCharacters;

namespace {

qsizetype LineBreak(const QString& text) {
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i)
        if (data[i] == u'\r' || data[i] == u'\n')
            return i;
    return -1;
}

// Like FindText, with the text's ASCII letters upper-cased for the comparison; key is upper-cased.
qsizetype FindIgnoringAsciiCase(QStringView text, QStringView key, qsizetype from) {
    const qsizetype n = text.size();
    const qsizetype m = key.size();
    const char16_t* h = text.utf16();
    const char16_t* s = key.utf16();
    for (qsizetype at = from; at + m <= n; ++at) {
        qsizetype k = 0;
        while (k < m && ToUpper(h[at + k]) == s[k])
            ++k;
        if (k == m && !MatchSplitsPair(text, at, m))
            return at;
    }
    return -1;
}

// Searching with the comparison key and copying from the original gives the same result as
// replacing in an upper-cased copy alongside, since a replacement is never searched again.
QString ReplaceWithKey(const QString& target, const QString& key, const QString& replacement,
                       bool matchCase) {
    if (target.isEmpty() || key.isEmpty())
        return target;
    auto find = [&](qsizetype from) {
        return matchCase ? FindText(target, key, from) : FindIgnoringAsciiCase(target, key, from);
    };
    qsizetype found = find(0);
    if (found < 0)
        return target;
    QString result;
    result.reserve(target.size() + replacement.size());
    qsizetype from = 0;
    while (found >= 0) {
        result.append(QStringView(target).sliced(from, found - from));
        result.append(replacement);
        from = found + key.size();
        found = find(from);
    }
    result.append(QStringView(target).sliced(from));
    return result;
}

} // namespace

QString ReplaceAll(const QString& target, const QString& search, const QString& replacement, bool matchCase) {
    return ReplaceWithKey(target, matchCase ? search : Upper(search), replacement, matchCase);
}

QString DecodeHexEscapes(const QString& text) {
    if (!text.contains(u'%'))
        return text;
    // Decoding never lengthens the text, so the result is written through a pointer into a copy
    // of the same size and cut to length at the end.
    const qsizetype n = text.size();
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    QString result(n, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(result.data());
    qsizetype size = 0;
    for (qsizetype a = 0; a < n; ++a) {
        if (data[a] == u'%' && a + 2 < n && IsHexDigit(data[a + 1]) && IsHexDigit(data[a + 2])) {
            const int value = HexValue(data[a + 1]) * 16 + HexValue(data[a + 2]);
            if (value >= 0x20) {
                out[size++] = char16_t(value);
                a += 2;
                continue;
            }
        }
        out[size++] = data[a];
    }
    result.truncate(size);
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

namespace {

// The pair lists take effect only when they hold the same number of items, and at least one.
std::pair<QStringList, QStringList> Pairs(int32_t options, const QString& searchChars,
                                          const QString& replaceChars) {
    if (!(options & ReplaceChars))
        return {};
    QStringList from = QuotedList::Decode(searchChars);
    QStringList to = QuotedList::Decode(replaceChars);
    if (from.isEmpty() || from.size() != to.size())
        return {};
    return {std::move(from), std::move(to)};
}

} // namespace

CSimpleCleanupTransform::CSimpleCleanupTransform(int32_t options, const QString& search,
                                                 const QString& replacement, const QString& searchChars,
                                                 const QString& replaceChars)
    : CSimpleCleanupTransform(options, search, replacement, Pairs(options, searchChars, replaceChars)) {}

CSimpleCleanupTransform::CSimpleCleanupTransform(int32_t options, const QString& search,
                                                 const QString& replacement,
                                                 std::pair<QStringList, QStringList> pairs)
    : options(options), search(search), searchKey((options & CaseSensitive) ? search : Upper(search)),
      replacement(replacement), pairSearch(pairs.first), pairReplace(std::move(pairs.second)),
      conversions(Conversions(options)) {}

namespace {

bool Unchanged(const QString& after, const QString& before) {
    return after.constData() == before.constData() && after.size() == before.size();
}

} // namespace

QString CSimpleCleanupTransform::ReplacePairs(QString part) const {
    const QStringList& items = pairSearch.Words();
    uint64_t present = pairSearch.Present(part);
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (k < 64 && !(present & (uint64_t(1) << k)))
            continue;
        const QString before = part;
        part = ReplaceWithKey(part, items[k], pairReplace[k], true);
        // A replacement can make later items appear.
        if (!Unchanged(part, before))
            present = pairSearch.Present(part);
    }
    return part;
}

std::array<char16_t, 256> CSimpleCleanupTransform::Conversions(int32_t options) {
    std::array<char16_t, 256> conversions;
    for (size_t c = 0; c < conversions.size(); ++c)
        conversions[c] = char16_t(c);
    if (options & ConvertDots)
        conversions[u'.'] = u' ';
    if (options & ConvertUnderscores)
        conversions[u'_'] = u' ';
    if (options & ConvertApostrophes) {
        conversions[u'\u00B4'] = u'\'';
        conversions[u'`'] = u'\'';
    }
    return conversions;
}

void CSimpleCleanupTransform::ConvertCharacters(QString& name, qsizetype lastDot) const {
    // The three conversions map single characters below U+0100 onto characters none of them
    // converts, so one table lookup per character does them all; the last dot is the one the
    // split sets aside and is put back.
    if (!(options & (ConvertDots | ConvertUnderscores | ConvertApostrophes)))
        return;
    const auto converted = [&](char16_t c) { return c < conversions.size() ? conversions[c] : c; };
    const char16_t* text = reinterpret_cast<const char16_t*>(name.constData());
    const qsizetype n = name.size();
    qsizetype i = 0;
    while (i < n && (converted(text[i]) == text[i] || i == lastDot))
        ++i;
    if (i == n)
        return;
    char16_t* data = reinterpret_cast<char16_t*>(name.data());
    for (; i < n; ++i)
        data[i] = converted(data[i]);
    if (lastDot >= 0)
        data[lastDot] = u'.';
}

QString CSimpleCleanupTransform::ReplaceInPart(QString part) const {
    if (options & DecodeHex)
        part = DecodeHexEscapes(part);
    if (options & SearchReplace)
        part = ReplaceWithKey(part, searchKey, replacement, (options & CaseSensitive) != 0);
    if (!pairReplace.isEmpty())
        part = ReplacePairs(std::move(part));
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
    ConvertCharacters(name, lastDot);
    if (!(options & (DecodeHex | SearchReplace)) && pairReplace.isEmpty())
        return name;
    if (lastDot < 0)
        return ReplaceInPart(std::move(name));
    // The parts borrow the name's characters; only a part that changes gets its own copy.
    const QString base = QString::fromRawData(name.constData(), lastDot);
    const QString ending = QString::fromRawData(name.constData() + lastDot + 1, name.size() - lastDot - 1);
    const QString newBase = ReplaceInPart(base);
    const QString newEnding = ReplaceInPart(ending);
    if (Unchanged(newBase, base) && Unchanged(newEnding, ending))
        return name;
    QString result;
    result.reserve(newBase.size() + 1 + newEnding.size());
    result += newBase;
    result += u'.';
    result += newEnding;
    return result;
}
