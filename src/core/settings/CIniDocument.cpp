/*
 * Edits INI text without rebuilding it: the original bytes stay unchanged, and edits are kept
 * beside them until the output is put together. FromBytes picks the encoding and lists the
 * headings. Value and SetValue both go through Index, which scans the sections of one name on
 * demand and caches their key lines. SetValue records edits in replaced and additions by position
 * in the unchanged body, so the cached positions stay valid after an edit. ToBytes merges the
 * edits with the original bytes. The scanning code is templated on the unit, char or char16_t, and
 * WithBody chooses between them.
 */
#include "core/settings/CIniDocument.h"

#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unassigned bytes keep their
// Latin-1 control characters, as Windows itself converts them.
constexpr char16_t cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr QByteArrayView utf8Mark("\xEF\xBB\xBF");
constexpr QByteArrayView utf16LeMark("\xFF\xFE");
constexpr QByteArrayView utf16BeMark("\xFE\xFF");
constexpr qsizetype utf16MarkSize = 2;

constexpr quint32 hashSeed = 2166136261u;
constexpr quint32 hashPrime = 16777619u;

// One byte gives one UTF-16 unit. The unsigned cast matters where char is signed: 0xE9 would widen
// to 0xFFE9 instead of U+00E9. Byte 0x80 becomes cp1252High[0], U+20AC.
QString DecodeWindows1252(const char* data, qsizetype size) {
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        out[i] = byte >= 0x80 && byte < 0xA0 ? cp1252High[byte - 0x80] : char16_t(byte);
    }
    return text;
}

bool IsAscii(const char* data, qsizetype size) {
    unsigned char any = 0;
    for (qsizetype i = 0; i < size; ++i)
        any |= static_cast<unsigned char>(data[i]);
    return any < 0x80;
}

// The text of a line that is valid UTF-8, nothing otherwise. A U+FEFF inside the file is a
// character like any other.
std::optional<QString> DecodeUtf8(const char* data, qsizetype size) {
    // ConvertInitialBom keeps a leading U+FEFF in the text instead of dropping it. Stateless makes
    // a sequence cut off at the end of the range an error instead of a wait for more input.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    // The conversion runs when the result is assigned to a QString, so hasError() means something
    // only after this line.
    QString text = decoder.decode(QByteArrayView(data, size));
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool IsUtf8(const char* data, qsizetype size) {
    return IsAscii(data, size) || DecodeUtf8(data, size).has_value();
}

// Moves i past what it read: two units for a surrogate pair, otherwise one. An unpaired surrogate
// is returned as it is, so i advances on every call and the callers' loops end.
char32_t NextCodePoint(QStringView text, qsizetype& i) {
    const char16_t unit = text[i++].unicode();
    if (QChar::isHighSurrogate(unit) && i < text.size() && text[i].isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text[i++].unicode());
    return unit;
}

// Names are matched without regard to case, one code point against one, so the hash of a name
// is taken over its case-folded code points.
quint32 FoldedHash(QStringView name) {
    quint32 hash = hashSeed;
    for (qsizetype i = 0; i < name.size();)
        hash = (hash ^ quint32(QChar::toCaseFolded(NextCodePoint(name, i)))) * hashPrime;
    return hash;
}

// The same hash for a name of ASCII bytes, without decoding it.
quint32 FoldedHash(const char* name, qsizetype size) {
    // Must agree with the QStringView overload for ASCII names: key lines are hashed from their
    // bytes but looked up by the hash of a QStringView, so any difference would make keys
    // impossible to find.
    quint32 hash = hashSeed;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = name[i];
        hash = (hash ^ quint32(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c)) * hashPrime;
    }
    return hash;
}

bool SameName(QStringView a, QStringView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (QChar::toCaseFolded(NextCodePoint(a, i)) != QChar::toCaseFolded(NextCodePoint(b, j)))
            return false;
    }
    return i == a.size() && j == b.size();
}

template <typename Unit> bool IsBlank(Unit unit) {
    return unit == Unit(' ') || unit == Unit('\t');
}

template <typename Unit> bool IsLineEnd(Unit unit) {
    return unit == Unit('\n') || unit == Unit('\r');
}

template <typename Unit> bool IsSpace(Unit unit) {
    return IsBlank(unit) || IsLineEnd(unit);
}

QStringView TrimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin].unicode()))
        ++begin;
    while (end > begin && IsBlank(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

// The value of a key line: blanks and tabs around it removed, then one pair of matching quotes.
QString ValueOf(QStringView line) {
    QStringView value = TrimBlanks(line.sliced(line.indexOf(u'=') + 1));
    // The size test keeps a lone quote from serving as both ends of a pair. For `Key = " a "` the
    // outer blanks go first, then the quotes, and the blanks inside them survive.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

// The first occurrence of c in [from, to), or to.
qsizetype Find(const char* body, qsizetype from, qsizetype to, char c) {
    if (from >= to)
        return to;
    const void* hit = std::memchr(body + from, c, size_t(to - from));
    return hit ? static_cast<const char*>(hit) - body : to;
}

qsizetype Find(const char16_t* body, qsizetype from, qsizetype to, char16_t c) {
    if (from >= to)
        return to;
    const qsizetype hit = QStringView(body + from, to - from).indexOf(QChar(c));
    return hit < 0 ? to : from + hit;
}

// The first unit in [from, to) that is neither a blank nor a line end, or to. Blank lines are
// what a padded or hostile file consists of, so they are skipped sixteen bytes at a time.
qsizetype SkipSpace(const char* body, qsizetype from, qsizetype to) {
#if defined(__SSE2__)
    constexpr qsizetype block = 16;
    constexpr unsigned allSpace = 0xFFFF;
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (to - from >= block) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(body + from));
        const __m128i space =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(units, blank), _mm_cmpeq_epi8(units, tab)),
                         _mm_or_si128(_mm_cmpeq_epi8(units, lf), _mm_cmpeq_epi8(units, cr)));
        // Bit n is set when byte n is white space, so the run of low ones is the distance to the
        // first other byte: a block starting with "\n\n x" has 0111 as its lowest bits, and
        // countr_one returns 3.
        const auto mask = unsigned(_mm_movemask_epi8(space));
        if (mask != allSpace)
            return from + std::countr_one(mask);
        from += block;
    }
#endif
    while (from < to && IsSpace(body[from]))
        ++from;
    return from;
}

qsizetype SkipSpace(const char16_t* body, qsizetype from, qsizetype to) {
    while (from < to && IsSpace(body[from]))
        ++from;
    return from;
}

// Line ends at or after positions that only grow. Each search remembers how far it looked, so a
// file with only one kind of line end is not searched to its end again for the other kind.
template <typename Unit> class LineEnds {
public:
    LineEnds(const Unit* body, qsizetype to) : body(body), to(to) {}

    // Where the line that holds from ends: its first "\r" or "\n", or to.
    qsizetype Next(qsizetype from) {
        // A remembered position at or after from is still the next one, which holds only because
        // callers never go back.
        if (lf < from)
            lf = Find(body, from, to, Unit('\n'));
        // The search for "\r" stops at the known "\n". Without a hit cr equals lf, so the next
        // search waits until from has passed that "\n".
        if (cr < from)
            cr = Find(body, from, lf, Unit('\r'));
        return std::min(cr, lf);
    }
    // The units of the line end that starts at end: 2 for "\r\n", 0 at the end of the text.
    quint8 Length(qsizetype end) const {
        if (end >= to)
            return 0;
        return body[end] == Unit('\r') && end + 1 < to && body[end + 1] == Unit('\n') ? 2 : 1;
    }

private:
    const Unit* body;
    qsizetype to;
    qsizetype lf = -1;
    qsizetype cr = -1;
};

// Decodes a non-ASCII name the same way as Text, so that the hash belongs to the name that Name()
// returns later for the full comparison.
quint32 NameHash(const char* body, qsizetype start, qsizetype end, bool utf8) {
    if (IsAscii(body + start, end - start))
        return FoldedHash(body + start, end - start);
    std::optional<QString> name;
    if (utf8)
        name = DecodeUtf8(body + start, end - start);
    return FoldedHash(name ? *name : DecodeWindows1252(body + start, end - start));
}

quint32 NameHash(const char16_t* body, qsizetype start, qsizetype end, bool) {
    return FoldedHash(QStringView(body + start, end - start));
}

bool LineIsUtf8(const char* body, qsizetype start, qsizetype end) {
    return IsUtf8(body + start, end - start);
}

bool LineIsUtf8(const char16_t*, qsizetype, qsizetype) {
    return true;
}

bool IsAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Most headings are plain ASCII, compared here without decoding; any other name is decoded and
// folded, which also lets a non-ASCII letter match the ASCII letter it folds to.
bool SameAsciiName(const char* name, qsizetype size, QStringView asciiName) {
    if (size != asciiName.size())
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
        if (fold(char16_t(name[i])) != fold(asciiName[i].unicode()))
            return false;
    }
    return true;
}

} // namespace

// Both calls are compiled, so visit must accept either pointer type and return the same type for
// both. Because the return type is deduced, this definition must also stand above its callers.
template <typename Visit> decltype(auto) CIniDocument::WithBody(Visit visit) const {
    if (encoding == Encoding::Bytes)
        return visit(bytes.constData());
    return visit(reinterpret_cast<const char16_t*>(wide.utf16()));
}

template <typename Unit>
QString CIniDocument::Text(const Unit* body, qsizetype start, qsizetype end, bool utf8) const {
    if constexpr (std::is_same_v<Unit, char>) {
        // A name cut from a valid UTF-8 line is valid too: the cuts fall beside ASCII bytes such
        // as "=" or a blank, which never occur inside a multi-byte sequence.
        if (utf8) {
            if (std::optional<QString> text = DecodeUtf8(body + start, end - start))
                return *text;
        }
        return DecodeWindows1252(body + start, end - start);
    } else {
        return QString(reinterpret_cast<const QChar*>(body + start), end - start);
    }
}

// Byte positions already count a skipped UTF-8 mark, while UTF-16 positions start after theirs:
// unit 3 lies at byte 2 + 2 * 3 = 8.
qsizetype CIniDocument::ByteOffset(qsizetype position) const {
    return encoding == Encoding::Bytes ? position : utf16MarkSize + 2 * position;
}

QString CIniDocument::Name(const Line& line) const {
    return WithBody([&](auto body) { return Text(body, line.nameStart, line.nameEnd, line.utf8); });
}

QString CIniDocument::LineText(const Line& line) const {
    return WithBody([&](auto body) { return Text(body, line.start, line.end, line.utf8); });
}

QByteArray CIniDocument::Encode(const QString& text) const {
    if (encoding == Encoding::Bytes)
        return text.toUtf8();
    QByteArray encoded(2 * text.size(), Qt::Uninitialized);
    const bool bigEndian = encoding == Encoding::Utf16Be;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        encoded[2 * i + (bigEndian ? 0 : 1)] = char(unit >> 8);
        encoded[2 * i + (bigEndian ? 1 : 0)] = char(unit & 0xFF);
    }
    return encoded;
}

// A heading is a line whose first character after blanks is "[": found from the brackets alone,
// so lines without one are never looked at.
template <typename Unit> void CIniDocument::IndexHeadings(const Unit* body) {
    LineEnds<Unit> ends(body, bodyEnd);
    for (qsizetype from = bodyStart;;) {
        const qsizetype bracket = Find(body, from, bodyEnd, Unit('['));
        if (bracket == bodyEnd)
            return;
        // Only blanks may stand between the line's start and the bracket. In "a=[1]" the walk back
        // stops at "=", so the search goes on behind this bracket.
        qsizetype start = bracket;
        while (start > bodyStart && IsBlank(body[start - 1]))
            --start;
        if (start > bodyStart && !IsLineEnd(body[start - 1])) {
            from = bracket + 1;
            continue;
        }
        Line line;
        line.start = start;
        line.end = ends.Next(bracket);
        line.endLength = ends.Length(line.end);
        qsizetype textEnd = line.end;
        while (textEnd > bracket && IsBlank(body[textEnd - 1]))
            --textEnd;
        line.nameStart = bracket + 1;
        // Without a "]" the name runs to the end of the trimmed line, so "[ Main" and "[ Main ] x"
        // both give "Main".
        line.nameEnd = Find(body, line.nameStart, textEnd, Unit(']'));
        while (line.nameStart < line.nameEnd && IsBlank(body[line.nameStart]))
            ++line.nameStart;
        while (line.nameEnd > line.nameStart && IsBlank(body[line.nameEnd - 1]))
            --line.nameEnd;
        // The encoding and hash of a heading are found only when a name is compared with it.
        headings.append(line);
        from = line.Next();
    }
}

template <typename Unit>
bool CIniDocument::IsHeadingOf(const Unit* body, const Line& heading, QStringView section,
                               bool asciiSection) const {
    const qsizetype size = heading.nameEnd - heading.nameStart;
    if constexpr (std::is_same_v<Unit, char>) {
        if (asciiSection && IsAscii(body + heading.nameStart, size))
            return SameAsciiName(body + heading.nameStart, size, section);
        return SameName(
            Text(body, heading.nameStart, heading.nameEnd, LineIsUtf8(body, heading.start, heading.end)),
            section);
    } else {
        return SameName(QStringView(body + heading.nameStart, size), section);
    }
}

template <typename Unit> void CIniDocument::IndexSection(const Unit* body, QStringView section) const {
    // Starts afresh so that no keys or insertAt of the previous section remain. The name is copied
    // because section is only a view. Key lines above the first heading belong to no section and
    // are not indexed.
    index = SectionIndex();
    index.name = section.toString();
    index.built = true;
    const bool asciiSection = IsAscii(section);
    for (qsizetype h = 0; h < headings.size(); ++h) {
        const Line& heading = headings[h];
        if (!IsHeadingOf(body, heading, section, asciiSection))
            continue;
        const qsizetype to = h + 1 < headings.size() ? headings[h + 1].start : bodyEnd;
        // After the section's last non-blank line, so blank lines before the next section stay
        // where they are.
        qsizetype insertAt = heading.Next();
        LineEnds<Unit> ends(body, to);
        for (qsizetype from = heading.Next();;) {
            const qsizetype first = SkipSpace(body, from, to);
            if (first == to)
                break;
            Line line;
            line.start = first;
            // SkipSpace also passes the indentation of the line it stops in. Going back over it
            // makes a replacement cover the whole line.
            while (line.start > from && IsBlank(body[line.start - 1]))
                --line.start;
            line.end = ends.Next(first);
            line.endLength = ends.Length(line.end);
            // Moved on before the test for "=", so that lines without a key, such as plain
            // comments, count as content and a new key lands below them.
            insertAt = line.Next();
            from = line.Next();
            const qsizetype equals = Find(body, first, line.end, Unit('='));
            if (equals == line.end || equals == first)
                continue;
            line.nameStart = first;
            line.nameEnd = equals;
            // Needs no lower bound: body[first] is not blank and lies before equals, so the loop
            // stops there at the latest.
            while (IsBlank(body[line.nameEnd - 1]))
                --line.nameEnd;
            line.utf8 = LineIsUtf8(body, line.start, line.end);
            line.nameHash = NameHash(body, line.nameStart, line.nameEnd, line.utf8);
            index.keys.append(line);
        }
        // Sections of the same name share one key list, but the first of them alone decides where
        // new keys go.
        if (index.insertAt < 0)
            index.insertAt = insertAt;
    }
}

CIniDocument CIniDocument::FromBytes(const QByteArray& bytes) {
    CIniDocument document;
    document.bytes = bytes;
    const bool utf16 =
        !bytes.startsWith(utf8Mark) && (bytes.startsWith(utf16LeMark) || bytes.startsWith(utf16BeMark));
    if (utf16) {
        const bool bigEndian = bytes.startsWith(utf16BeMark);
        document.encoding = bigEndian ? Encoding::Utf16Be : Encoding::Utf16Le;
        const qsizetype count = (bytes.size() - utf16MarkSize) / 2;
        document.wide.resize(count);
        char16_t* out = reinterpret_cast<char16_t*>(document.wide.data());
        const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData() + utf16MarkSize);
        // Units are built from single bytes, so the machine's own byte order plays no part:
        // little-endian 41 00 gives 0x0041. NUL is looked for in whole units, since ASCII letters
        // in UTF-16 contain a zero byte.
        for (qsizetype i = 0; i < count; ++i) {
            const unsigned first = in[2 * i];
            const unsigned second = in[2 * i + 1];
            out[i] = char16_t(bigEndian ? first << 8 | second : second << 8 | first);
            document.holdsNul = document.holdsNul || out[i] == 0;
        }
        // A lone surrogate reads as U+FFFD; the file keeps its own units wherever it is not
        // changed.
        for (qsizetype i = 0; i < count; ++i) {
            // A valid pair is stepped over as one. A replacement swaps one unit for one unit, so
            // positions in wide still match the bytes through ByteOffset.
            if (QChar::isHighSurrogate(out[i]) && i + 1 < count && QChar::isLowSurrogate(out[i + 1]))
                ++i;
            else if (QChar::isSurrogate(out[i]))
                out[i] = QChar::ReplacementCharacter;
        }
        document.bodyEnd = count;
    } else {
        document.bodyStart = bytes.startsWith(utf8Mark) ? utf8Mark.size() : 0;
        document.bodyEnd = bytes.size();
        document.holdsNul = std::memchr(bytes.constData(), 0, size_t(bytes.size())) != nullptr;
    }
    document.WithBody([&](auto body) {
        // Keys and sections added later follow the file's own line ends.
        LineEnds ends(body, document.bodyEnd);
        // A file without any line end gives length 0 here, and added lines then end in "\n".
        document.crlf = ends.Length(ends.Next(document.bodyStart)) == 2;
        document.IndexHeadings(body);
    });
    return document;
}

const CIniDocument::SectionIndex& CIniDocument::Index(QStringView section) const {
    // The built flag is needed because a fresh index has an empty name, which would match a
    // request for an empty section name without a scan. The reference returned is to the cache
    // itself, so its content changes once another section is asked for.
    if (!index.built || !SameName(index.name, section))
        WithBody([&](auto body) { IndexSection(body, section); });
    return index;
}

std::optional<QString> CIniDocument::Value(QStringView section, QStringView key) const {
    const SectionIndex& found = Index(section);
    const quint32 hash = FoldedHash(key);
    for (const Line& line : found.keys) {
        // The hash rules out lines before any text is decoded. SameName still has to confirm, as
        // different names can share a hash.
        if (line.nameHash != hash || !SameName(Name(line), key))
            continue;
        // An edited line keeps its index entry, and its new text is found by the line's start.
        // Both texts pass through ValueOf, so trimming and quote removal apply to a changed value
        // even before a save.
        const auto replacement = replaced.constFind(line.start);
        return ValueOf(replacement != replaced.cend() ? replacement->text : LineText(line));
    }
    // Reached only when no line of the file has the key. SetValue replaces such a line where it
    // exists, so a key is never both in the file and among the additions.
    for (const Addition& addition : additions) {
        if (!SameName(addition.section, section))
            continue;
        for (const AddedKey& added : addition.keys) {
            if (SameName(added.key, key))
                return ValueOf(QString(added.key + u'=' + added.value));
        }
    }
    return std::nullopt;
}

void CIniDocument::SetValue(const QString& section, const QString& key, const QString& value) {
    QString safeValue = value;
    safeValue.replace(u'\r', u' ').replace(u'\n', u' ');
    const SectionIndex& found = Index(section);
    const quint32 hash = FoldedHash(key);
    for (const Line& line : found.keys) {
        // Stops at the first match, the line Value() reads, and leaves later duplicates alone. The
        // name is stored along with the value so that the whole line is written in one encoding.
        // Setting the key again overwrites the entry under the same start.
        if (line.nameHash == hash && SameName(Name(line), key)) {
            // The key keeps the spelling it has in the file.
            replaced.insert(line.start, Replacement{line.end, Name(line) + u'=' + safeValue});
            return;
        }
    }
    Addition* target = nullptr;
    for (Addition& addition : additions) {
        if (!SameName(addition.section, section))
            continue;
        for (AddedKey& added : addition.keys) {
            if (SameName(added.key, key)) {
                added.value = safeValue;
                return;
            }
        }
        // The section already has an addition, so the new key joins it; a second one would write
        // the heading of a new section twice.
        target = &addition;
    }
    if (!target) {
        // An insertAt of -1 means that the file has no such section, and Assemble then writes a
        // heading for it.
        additions.append(Addition{found.insertAt, section, {}});
        target = &additions.last();
    }
    target->keys.append(AddedKey{key, safeValue});
}

template <typename Unit> QByteArray CIniDocument::Assemble(const Unit* body) const {
    QList<const Addition*> inPlace;
    qsizetype extra = 0;
    for (const Addition& addition : additions) {
        if (addition.at >= 0)
            inPlace.append(&addition);
        extra += addition.section.size() + 4;
        for (const AddedKey& added : addition.keys)
            extra += added.key.size() + added.value.size() + 3;
    }
    for (const Replacement& replacement : replaced)
        extra += replacement.text.size();
    // The merge below only moves forward, so additions must come in body order. The replacements
    // already do, as a QMap iterates by ascending key.
    std::stable_sort(inPlace.begin(), inPlace.end(),
                     [](const Addition* a, const Addition* b) { return a->at < b->at; });

    QByteArray out;
    // Three bytes per unit is the most UTF-8 needs, since a surrogate pair takes four bytes for
    // two units. UTF-16 needs two.
    out.reserve(bytes.size() + 3 * extra);
    out.append(bytes.constData(), ByteOffset(bodyStart));
    const QByteArray newline = Encode(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    qsizetype copied = bodyStart;
    bool atLineStart = true;
    // Copies unedited bytes as they are. A position not beyond copied leaves atLineStart alone:
    // when a key is added after a replaced last line without a line end, addLine still sees false
    // and puts a newline first.
    const auto copyTo = [&](qsizetype position) {
        if (position <= copied)
            return;
        out.append(bytes.constData() + ByteOffset(copied), ByteOffset(position) - ByteOffset(copied));
        atLineStart = IsLineEnd(body[position - 1]);
        copied = position;
    };
    const auto addLine = [&](const QString& text) {
        if (!atLineStart)
            out.append(newline);
        out.append(Encode(text)).append(newline);
        atLineStart = true;
    };
    const auto addKeys = [&](const Addition& addition) {
        for (const AddedKey& added : addition.keys)
            addLine(added.key + u'=' + added.value);
    };

    auto next = inPlace.cbegin();
    // In "[A]\nx=1\n", setting x to 2 and adding y=3 gives a replacement from 4 to 7 and an
    // addition at 8. The heading is copied up to 4, "x=2" is written, the old "\n" is copied up to
    // 8, and "y=3" follows with its own line end.
    for (auto line = replaced.cbegin(); line != replaced.cend(); ++line) {
        for (; next != inPlace.cend() && (*next)->at <= line.key(); ++next) {
            copyTo((*next)->at);
            addKeys(**next);
        }
        copyTo(line.key());
        out.append(Encode(line->text));
        copied = line->end;
        atLineStart = false;
    }
    for (; next != inPlace.cend(); ++next) {
        copyTo((*next)->at);
        addKeys(**next);
    }
    copyTo(bodyEnd);
    // New sections come after the whole body, in the order SetValue created them. If the file's
    // last line has no line end, addLine supplies one before the heading.
    for (const Addition& addition : additions) {
        if (addition.at >= 0)
            continue;
        addLine(u'[' + addition.section + u']');
        addKeys(addition);
    }
    // An odd last byte of a UTF-16 file stays last.
    out.append(bytes.constData() + ByteOffset(bodyEnd), bytes.size() - ByteOffset(bodyEnd));
    return out;
}

QByteArray CIniDocument::ToBytes() const {
    return WithBody([&](auto body) { return Assemble(body); });
}
