#include "core/model/CLineText.h"

#include <algorithm>
#include <vector>

CLineText::CLineText() {
    SetText(QStringView());
}

void CLineText::SetText(QStringView text) {
    // One pass: "\r\n" and a lone "\r" become the stored "\n".
    std::vector<char16_t> buffer(size_t(text.size()));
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
        buffer[size_t(out++)] = c;
        if (c == u'\n')
            lineStarts.push_back(out);
    }
    chars.Assign(buffer.data(), out);
    starts.Assign(lineStarts.data(), int(lineStarts.size()));
    stepLine = 0;
    stepShift = 0;
    lastLine = 0;
    longestKnown = false;
}

QString CLineText::Text() const {
    QString text;
    text.resize(qsizetype(Size()) + LineCount() - 1);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    chars.ForEachRun(0, Size(), [&](const char16_t* run, int count) {
        for (int i = 0; i < count; ++i) {
            if (run[i] == u'\n')
                *out++ = u'\r';
            *out++ = run[i];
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
    chars.Copy(index, count, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

int CLineText::LineOf(int index) const {
    const int count = LineCount();
    if (lastLine < count && LineStart(lastLine) <= index) {
        if (lastLine + 1 == count || index < LineStart(lastLine + 1))
            return lastLine;
        if (lastLine + 2 == count || index < LineStart(lastLine + 2))
            return ++lastLine;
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
    lastLine = low;
    return low;
}

void CLineText::MoveStep(int line) {
    if (stepShift == 0) {
        stepLine = line;
        return;
    }
    if (line > stepLine) {
        for (int i = stepLine + 1; i <= line; ++i)
            starts.At(i) += stepShift;
    } else {
        for (int i = line + 1; i <= stepLine; ++i)
            starts.At(i) -= stepShift;
    }
    stepLine = line;
}

void CLineText::Replace(int index, int count, QStringView text) {
    index = std::clamp(index, 0, Size());
    count = std::clamp(count, 0, Size() - index);
    const int first = LineOf(index);
    const int last = count > 0 ? LineOf(index + count) : first;
    const bool firstWasLongest = longestKnown && LineLength(first) == longest;
    MoveStep(first);
    starts.Erase(first + 1, last - first);
    chars.Erase(index, count);
    const auto* inserted = reinterpret_cast<const char16_t*>(text.utf16());
    chars.Insert(index, inserted, int(text.size()));
    stepShift += int(text.size()) - count;
    int line = first;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (inserted[i] == u'\n') {
            ++line;
            starts.Insert(line, index + int(i) + 1 - stepShift);
        }
    }
    // Lines that grew may now be the longest; lines that shrank were looked at above.
    if (longestKnown)
        for (int i = first; i <= line; ++i)
            longest = std::max(longest, LineLength(i));
    // A longest line that lost characters, or lines removed or split, leave the longest unknown.
    if (last > first || (firstWasLongest && (count > 0 || line > first)))
        longestKnown = false;
}

int CLineText::LongestLine() const {
    if (!longestKnown) {
        longest = 0;
        int previous = 0;
        for (int i = 1; i < LineCount(); ++i) {
            const int start = LineStart(i);
            longest = std::max(longest, start - 1 - previous);
            previous = start;
        }
        longest = std::max(longest, Size() - previous);
        longestKnown = true;
    }
    return longest;
}
