#include "core/model/CLineText.h"

#include <algorithm>
#include <cstring>
#include <vector>

CLineText::CLineText() {
    SetText(QStringView());
}

void CLineText::Detach() {
    if (d.use_count() > 1)
        d = std::make_shared<Data>(*d);
}

void CLineText::SetText(QStringView text) {
    d = std::make_shared<Data>();
    // One pass: "\r\n" and a lone "\r" become the stored "\n".
    char16_t* buffer = d->chars.Prepare(int(text.size()));
    std::vector<int> lineStarts{0};
    int out = 0;
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = in[i];
        if (c == u'\r') {
            if (i + 1 < n && in[i + 1] == u'\n')
                ++i;
            c = u'\n';
        }
        buffer[out++] = c;
        if (c == u'\n')
            lineStarts.push_back(out);
    }
    d->chars.Commit(out);
    d->starts.Assign(lineStarts.data(), int(lineStarts.size()));
    d->stepLine = 0;
    d->stepShift = 0;
    d->lastLine = 0;
    d->longestKnown = false;
}

QString CLineText::Text() const {
    QString text;
    text.resize(qsizetype(Size()) + LineCount() - 1);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    // Runs between line breaks are copied whole; the search for the breaks is Qt's vectorised one.
    d->chars.ForEachRun(0, Size(), [&](const char16_t* run, int count) {
        const QStringView view(run, count);
        qsizetype begin = 0;
        while (begin < count) {
            qsizetype end = view.indexOf(u'\n', begin);
            if (end < 0)
                end = count;
            std::memcpy(out, run + begin, sizeof(char16_t) * size_t(end - begin));
            out += end - begin;
            if (end < count) {
                *out++ = u'\r';
                *out++ = u'\n';
            }
            begin = end + 1;
        }
    });
    return text;
}

QString CLineText::PlainText() const {
    return Mid(0, Size());
}

QString CLineText::Mid(int index, int count) const {
    index = std::clamp(index, 0, Size());
    count = std::clamp(count, 0, Size() - index);
    QString text(count, Qt::Uninitialized);
    d->chars.Copy(index, count, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

int CLineText::LineOf(int index) const {
    const int count = LineCount();
    if (d->lastLine < count && LineStart(d->lastLine) <= index) {
        if (d->lastLine + 1 == count || index < LineStart(d->lastLine + 1))
            return d->lastLine;
        if (d->lastLine + 2 == count || index < LineStart(d->lastLine + 2))
            return ++d->lastLine;
    }
    // The last line whose start is at or before the index.
    int low = 0;
    int high = LineCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (LineStart(middle) <= index)
            low = middle;
        else
            high = middle - 1;
    }
    d->lastLine = low;
    return low;
}

void CLineText::MoveStep(int line) {
    if (d->stepShift == 0) {
        d->stepLine = line;
        return;
    }
    if (line > d->stepLine) {
        for (int i = d->stepLine + 1; i <= line; ++i)
            d->starts.At(i) += d->stepShift;
    } else {
        for (int i = line + 1; i <= d->stepLine; ++i)
            d->starts.At(i) -= d->stepShift;
    }
    d->stepLine = line;
}

void CLineText::Replace(int index, int count, QStringView text) {
    Detach();
    index = std::clamp(index, 0, Size());
    count = std::clamp(count, 0, Size() - index);
    const int first = LineOf(index);
    const int last = count > 0 ? LineOf(index + count) : first;
    const bool firstWasLongest = d->longestKnown && LineLength(first) == d->longest;
    MoveStep(first);
    d->starts.Erase(first + 1, last - first);
    d->chars.Erase(index, count);
    const auto* inserted = reinterpret_cast<const char16_t*>(text.utf16());
    d->chars.Insert(index, inserted, int(text.size()));
    d->stepShift += int(text.size()) - count;
    int line = first;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (inserted[i] == u'\n') {
            ++line;
            d->starts.Insert(line, index + int(i) + 1 - d->stepShift);
        }
    }
    // Lines that grew may now be the d->longest; lines that shrank were looked at above.
    if (d->longestKnown)
        for (int i = first; i <= line; ++i)
            d->longest = std::max(d->longest, LineLength(i));
    // A d->longest line that lost characters, or lines removed or split, leave the d->longest unknown.
    if (last > first || (firstWasLongest && (count > 0 || line > first)))
        d->longestKnown = false;
}

int CLineText::LongestLine() const {
    if (!d->longestKnown) {
        d->longest = 0;
        int previous = 0;
        for (int i = 1; i < LineCount(); ++i) {
            const int start = LineStart(i);
            d->longest = std::max(d->longest, start - 1 - previous);
            previous = start;
        }
        d->longest = std::max(d->longest, Size() - previous);
        d->longestKnown = true;
    }
    return d->longest;
}
