#include "core/model/CLineText.h"

#include "core/model/CWorkerPool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Texts of this many characters are copied out by the worker threads: the copy and the first
// touch of the memory it goes to cost as much as a transformation of every name.
constexpr int kParallelCopyCharacters = 1 << 16;
constexpr int kPartsPerThread = 4;

} // namespace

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
    char16_t* const out = reinterpret_cast<char16_t*>(text.data());
    const int lineCount = LineCount();
    // Lines [first, last) with the break after each but the pane's last, at their place in the
    // joined text: every line break before them has gained a carriage return.
    const auto copyLines = [&](int first, int last) {
        const int begin = LineStart(first);
        const int end = last < lineCount ? LineStart(last) : Size();
        char16_t* to = out + begin + first;
        // Runs between line breaks are copied whole; the search for the breaks is Qt's vectorised one.
        d->chars.ForEachRun(begin, end - begin, [&](const char16_t* run, int count) {
            const QStringView view(run, count);
            qsizetype from = 0;
            while (from < count) {
                qsizetype lineEnd = view.indexOf(u'\n', from);
                if (lineEnd < 0)
                    lineEnd = count;
                std::memcpy(to, run + from, sizeof(char16_t) * size_t(lineEnd - from));
                to += lineEnd - from;
                if (lineEnd < count) {
                    *to++ = u'\r';
                    *to++ = u'\n';
                }
                from = lineEnd + 1;
            }
        });
    };
    CWorkerPool& pool = CWorkerPool::Shared();
    if (Size() < kParallelCopyCharacters || pool.Threads() == 1 || lineCount < pool.Threads()) {
        copyLines(0, lineCount);
        return text;
    }
    // A few parts per thread, so that a thread the system holds back delays the others little.
    const int parts = pool.Threads() * kPartsPerThread;
    std::atomic<int> nextPart{0};
    pool.Run([&] {
        for (int part = nextPart.fetch_add(1, std::memory_order_relaxed); part < parts;
             part = nextPart.fetch_add(1, std::memory_order_relaxed))
            copyLines(int(int64_t(lineCount) * part / parts), int(int64_t(lineCount) * (part + 1) / parts));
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
    // Lines that grew may now be the longest; lines that shrank were looked at above.
    if (d->longestKnown)
        for (int i = first; i <= line; ++i)
            d->longest = std::max(d->longest, LineLength(i));
    // A longest line that lost characters, or lines removed or split, leave the longest unknown.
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
