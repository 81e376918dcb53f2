#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringView>
#include <optional>

// An INI file held as the bytes it was read from. Reading finds a key's value; writing replaces
// one line or adds one, and every other byte stays as it was, so hand edits, comments and other
// programs' sections survive a save in their own encoding. Only the section headings and the key
// lines of the section asked for are ever indexed, so a file of millions of blank lines or of
// other sections costs little more than its bytes.
class CIniDocument {
public:
    // A file that starts with a UTF-16 byte-order mark is UTF-16 throughout. Any other file is
    // decoded line by line: a line that is valid UTF-8 is UTF-8, any other line Windows-1252, so
    // one stray byte cannot change how the rest of the file reads. A UTF-8 byte-order mark at the
    // start is skipped. Lines end at "\r\n", "\n" or a lone "\r".
    static CIniDocument FromBytes(const QByteArray& bytes);
    // The bytes read, with changed lines replaced and new ones added; new text is UTF-8 (UTF-16 in
    // a UTF-16 file) and new lines end like the file's first line.
    QByteArray ToBytes() const;
    // False when the file holds a NUL character: then it is no INI text but some other kind of
    // file, which a save must never rewrite.
    bool IsText() const { return !holdsNul; }

    // The value of the first line of the key in any section of that name (both matched without
    // regard to case): blanks and tabs around it removed, then one pair of matching quotes.
    // Nothing when the key is absent; an empty value is present.
    std::optional<QString> Value(QStringView section, QStringView key) const;
    // Replaces the value of the line Value() would read, or adds the key after the last non-blank
    // line of the first section of that name, or adds the section at the end. Line breaks in the
    // value become blanks: a value must never split into lines that would read as keys or
    // sections.
    void SetValue(const QString& section, const QString& key, const QString& value);

private:
    enum class Encoding : quint8 { Bytes, Utf16Le, Utf16Be };
    // A section heading or a key line, in units of the body (bytes, or UTF-16 code units): its
    // text runs from start to end, then come endLength units of line end. The hash of the folded
    // name and whether the line is UTF-8 are known for key lines only.
    struct Line {
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype nameStart = 0;
        qsizetype nameEnd = 0;
        quint32 nameHash = 0;
        quint8 endLength = 0;
        bool utf8 = true;
        qsizetype Next() const { return end + endLength; }
    };
    // The key lines of every section of one name, in file order, and where a new key of that
    // section goes (-1 when there is no such section).
    struct SectionIndex {
        QString name;
        bool built = false;
        QList<Line> keys;
        qsizetype insertAt = -1;
    };
    struct Replacement {
        qsizetype end = 0;
        QString text;
    };
    struct AddedKey {
        QString key;
        QString value;
    };
    // Keys added to one section: at a position of the body, or (at == -1) in a new section of its
    // own at the end of the file.
    struct Addition {
        qsizetype at = -1;
        QString section;
        QList<AddedKey> keys;
    };

    template <typename Unit> void IndexHeadings(const Unit* body);
    template <typename Unit>
    bool IsHeadingOf(const Unit* body, const Line& heading, QStringView section, bool asciiSection) const;
    template <typename Unit> void IndexSection(const Unit* body, QStringView section) const;
    template <typename Unit> QString Text(const Unit* body, qsizetype start, qsizetype end, bool utf8) const;
    template <typename Unit> QByteArray Assemble(const Unit* body) const;
    template <typename Visit> decltype(auto) WithBody(Visit visit) const;

    const SectionIndex& Index(QStringView section) const;
    QString Name(const Line& line) const;
    QString LineText(const Line& line) const;
    QByteArray Encode(const QString& text) const;
    qsizetype ByteOffset(qsizetype position) const;

    QByteArray bytes;
    // The body of a UTF-16 file in this machine's byte order; empty for other files.
    QString wide;
    Encoding encoding = Encoding::Bytes;
    qsizetype bodyStart = 0;
    qsizetype bodyEnd = 0;
    bool holdsNul = false;
    bool crlf = false;
    QList<Line> headings;
    mutable SectionIndex index;
    // Line start -> where the line's text ends and its whole new text, for each key line whose
    // value was replaced.
    QMap<qsizetype, Replacement> replaced;
    QList<Addition> additions;
};
