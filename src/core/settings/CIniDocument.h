#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// The lines of an INI file held in memory. Reading finds a key's value; writing changes one line
// or adds one, and every other line keeps its exact text and line end, so hand edits, comments
// and other programs' sections survive a save.
class CIniDocument {
public:
    // Accepts UTF-8 with or without a byte-order mark, UTF-16 with a mark, and Windows-1252 for
    // anything that is not valid UTF-8; lines end at "\r\n", "\n" or a lone "\r".
    static CIniDocument FromBytes(const QByteArray& bytes);
    // UTF-8 without a byte-order mark.
    QByteArray ToBytes() const;

    // The value of the first line of the key in any section of that name (both matched without
    // regard to case): blanks and tabs around it removed, then one pair of matching quotes.
    // Nothing when the key is absent; an empty value is present.
    std::optional<QString> Value(QStringView section, QStringView key) const;
    // Replaces the value of the line Value() would read, or adds the key at the end of the first
    // section of that name, or adds the section at the end. Line breaks in the value become
    // blanks: a value must never split into lines that would read as keys or sections.
    void SetValue(const QString& section, const QString& key, const QString& value);

private:
    // Small, because a hostile file may consist of millions of empty lines.
    enum class Kind : quint8 { Other, Section, Key };
    enum class LineEnd : quint8 { None, Lf, CrLf, Cr };
    struct Line {
        QString text;
        LineEnd end = LineEnd::None; // None only for a last line without one
        Kind kind = Kind::Other;
        bool blank = true;
        // The section name or key inside text, blanks and tabs removed.
        qint32 nameStart = 0;
        qint32 nameLength = 0;
        QStringView Name() const { return QStringView(text).sliced(nameStart, nameLength); }
    };

    static Line MakeLine(QString text, LineEnd end);
    qsizetype FindKey(QStringView section, QStringView key) const;
    void Insert(qsizetype at, Line line);

    QList<Line> lines;
    LineEnd newLineEnd = LineEnd::Lf;
};
