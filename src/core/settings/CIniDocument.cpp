#include "core/settings/CIniDocument.h"

#include <QStringDecoder>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unassigned bytes keep their
// Latin-1 control characters, as Windows itself converts them.
constexpr char16_t cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                     0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DecodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = byte >= 0x80 && byte < 0xA0 ? cp1252High[byte - 0x80] : char16_t(byte);
    }
    return text;
}

// A lone surrogate could not be written back as UTF-8, so it becomes U+FFFD at once and the
// text read is the text a save writes.
QString DecodeUtf16(QByteArrayView bytes, bool bigEndian) {
    const qsizetype count = bytes.size() / 2;
    QString text(count, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < count; ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        out[i] = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    for (qsizetype i = 0; i < count; ++i) {
        if (QChar::isHighSurrogate(out[i]) && i + 1 < count && QChar::isLowSurrogate(out[i + 1]))
            ++i;
        else if (QChar::isSurrogate(out[i]))
            out[i] = QChar::ReplacementCharacter;
    }
    return text;
}

QString Decode(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return DecodeUtf16(bytes.sliced(2), false);
    if (bytes.startsWith("\xFE\xFF"))
        return DecodeUtf16(bytes.sliced(2), true);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(bytes);
}

QStringView TrimBlanks(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(begin, end - begin);
}

bool SameName(QStringView a, QStringView b) {
    // Letters fold one code unit to one, so names of different lengths never match.
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

CIniDocument::Line CIniDocument::MakeLine(QString text, LineEnd end) {
    Line line;
    line.text = std::move(text);
    line.end = end;
    const QStringView whole(line.text);
    const QStringView trimmed = TrimBlanks(whole);
    line.blank = trimmed.isEmpty();
    QStringView name;
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        line.kind = Kind::Section;
        name = TrimBlanks(trimmed.sliced(1, (close < 0 ? trimmed.size() : close) - 1));
    } else {
        const qsizetype equals = whole.indexOf(u'=');
        if (equals < 0)
            return line;
        name = TrimBlanks(whole.first(equals));
        if (name.isEmpty())
            return line;
        line.kind = Kind::Key;
    }
    line.nameStart = qint32(name.data() - whole.data());
    line.nameLength = qint32(name.size());
    return line;
}

CIniDocument CIniDocument::FromBytes(const QByteArray& bytes) {
    CIniDocument document;
    const QString text = Decode(bytes);
    const QStringView view(text);
    document.lines.reserve(view.count(u'\n') + 1);
    bool firstEnd = true;
    qsizetype start = 0;
    for (qsizetype i = 0; i < view.size(); ++i) {
        if (view[i] != u'\r' && view[i] != u'\n')
            continue;
        LineEnd end = view[i] == u'\n' ? LineEnd::Lf : LineEnd::Cr;
        if (end == LineEnd::Cr && i + 1 < view.size() && view[i + 1] == u'\n')
            end = LineEnd::CrLf;
        if (firstEnd) {
            // Keys and sections added later follow the file's own line ends.
            document.newLineEnd = end == LineEnd::CrLf ? end : LineEnd::Lf;
            firstEnd = false;
        }
        document.lines.append(MakeLine(view.sliced(start, i - start).toString(), end));
        if (end == LineEnd::CrLf)
            ++i;
        start = i + 1;
    }
    if (start < view.size())
        document.lines.append(MakeLine(view.sliced(start).toString(), LineEnd::None));
    return document;
}

QByteArray CIniDocument::ToBytes() const {
    static constexpr QStringView endText[] = {u"", u"\n", u"\r\n", u"\r"};
    QString text;
    qsizetype size = 0;
    for (const Line& line : lines)
        size += line.text.size() + 2;
    text.reserve(size);
    for (const Line& line : lines)
        text.append(line.text).append(endText[int(line.end)]);
    return text.toUtf8();
}

qsizetype CIniDocument::FindKey(QStringView section, QStringView key) const {
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind == Kind::Section)
            inSection = SameName(line.Name(), section);
        else if (inSection && line.kind == Kind::Key && SameName(line.Name(), key))
            return i;
    }
    return -1;
}

std::optional<QString> CIniDocument::Value(QStringView section, QStringView key) const {
    const qsizetype index = FindKey(section, key);
    if (index < 0)
        return std::nullopt;
    const QString& text = lines[index].text;
    QStringView value = TrimBlanks(QStringView(text).sliced(text.indexOf(u'=') + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

void CIniDocument::Insert(qsizetype at, Line line) {
    if (at > 0 && lines[at - 1].end == LineEnd::None)
        lines[at - 1].end = newLineEnd;
    lines.insert(at, std::move(line));
}

void CIniDocument::SetValue(const QString& section, const QString& key, const QString& value) {
    QString safeValue = value;
    safeValue.replace(u'\r', u' ').replace(u'\n', u' ');
    const qsizetype index = FindKey(section, key);
    if (index >= 0) {
        // The key keeps the spelling it has in the file.
        const Line& line = lines[index];
        lines[index] = MakeLine(line.Name().toString() + u'=' + safeValue, line.end);
        return;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Kind::Section || !SameName(lines[i].Name(), section))
            continue;
        // After the section's last non-blank line, so blank lines before the next section stay
        // where they are.
        qsizetype at = i + 1;
        for (qsizetype j = i + 1; j < lines.size() && lines[j].kind != Kind::Section; ++j) {
            if (!lines[j].blank)
                at = j + 1;
        }
        Insert(at, MakeLine(key + u'=' + safeValue, newLineEnd));
        return;
    }
    Insert(lines.size(), MakeLine(u'[' + section + u']', newLineEnd));
    Insert(lines.size(), MakeLine(key + u'=' + safeValue, newLineEnd));
}
