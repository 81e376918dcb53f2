/*
 * Holds a pane's text as a list of lines and translates between character indexes and line
 * positions. Line starts are computed on demand into a cache that const queries extend too;
 * SetText empties it and ReplaceSelection cuts it back to the first edited line. Index queries go
 * through LineOf, which fills the cache as far as the index needs before a caller reads a start
 * from it.
 */
#include "core/model/CMemoryPane.h"

#include <algorithm>

namespace {

// Splits at "\r\n", "\n" and a lone "\r", as the on-screen panes do.
QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype begin = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines << text.mid(begin, i - begin);
            // Skips the second half of a pair, so "a\r\nb" gives "a" and "b" with no empty line
            // between.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            begin = i + 1;
        }
    }
    // Runs for empty text and after a final break too, so there is at least one line: "a\n" gives
    // "a" and "".
    lines << text.mid(begin);
    return lines;
}

} // namespace

CMemoryPane::CMemoryPane() {
    SetText(QString());
}

QString CMemoryPane::Text() const {
    return lines.join(QStringLiteral("\r\n"));
}

void CMemoryPane::SetText(const QString& text) {
    lines = SplitLines(text);
    validStarts = 0;
    selStart = selEnd = 0;
    firstVisible = 0;
}

void CMemoryPane::EnsureStarts(int line) const {
    starts.resize(lines.size());
    for (int i = validStarts; i <= line && i < int(lines.size()); ++i)
        starts[i] = i == 0 ? 0 : starts[i - 1] + int(lines[i - 1].size()) + 1;
    validStarts = std::max(validStarts, std::min(line + 1, int(lines.size())));
}

int CMemoryPane::LineIndex(int line) const {
    if (line < 0 || line >= int(lines.size()))
        return -1;
    EnsureStarts(line);
    return starts[line];
}

int CMemoryPane::LineOf(int index) const {
    // Extend the valid starts until they pass the index, then search what is known.
    while (validStarts < int(lines.size()) && (validStarts == 0 || starts[validStarts - 1] <= index))
        EnsureStarts(validStarts);
    const auto it = std::upper_bound(starts.begin(), starts.begin() + validStarts, index);
    return std::max(0, int(it - starts.begin()) - 1);
}

int CMemoryPane::LineLength(int index) const {
    return int(lines[LineOf(index)].size());
}

// Leaves the mutable start cache alone, so threads may read lines at the same time.
QString CMemoryPane::Line(int line) const {
    if (line < 0 || line >= int(lines.size()))
        return QString();
    return lines[line];
}

QChar CMemoryPane::At(int index) const {
    if (index < 0)
        return QChar();
    const int line = LineOf(index);
    const qsizetype column = index - starts[line];
    if (column < lines[line].size())
        return lines[line][column];
    return line + 1 < int(lines.size()) ? QChar(u'\n') : QChar();
}

void CMemoryPane::SetSelection(int start, int end) {
    // Indexes past the end are clamped when the selection is replaced.
    selStart = std::max(0, std::min(start, end));
    selEnd = std::max(0, std::max(start, end));
}

void CMemoryPane::ReplaceSelection(const QString& text) {
    const int first = LineOf(selStart);
    const int last = LineOf(selEnd);
    const QString before = lines[first].left(selStart - starts[first]);
    const QString after =
        selEnd - starts[last] >= lines[last].size() ? QString() : lines[last].mid(selEnd - starts[last]);
    // Joining the kept ends before splitting lets a selected break merge its lines: replacing 2 to
    // 3 in "ab", "cd" with nothing gives "abcd".
    QStringList replaced = SplitLines(before + text + after);
    lines.erase(lines.begin() + first, lines.begin() + last + 1);
    for (int i = 0; i < replaced.size(); ++i)
        lines.insert(first + i, replaced[i]);
    // The first edited line still begins where it did; only the starts after it are stale.
    validStarts = std::min(validStarts, first + 1);
    selStart = selEnd = selStart + int(text.size());
}

void CMemoryPane::ScrollLines(int count) {
    firstVisible = std::clamp(firstVisible + count, 0, int(lines.size()) - 1);
}
