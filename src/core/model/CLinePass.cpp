#include "core/model/CLinePass.h"

#include "core/model/CPaneText.h"
#include "core/model/CWorkerPool.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <vector>

namespace {

// Below this many lines the whole pass takes less than waking the threads.
constexpr int kParallelLines = 4096;
// Runs this long keep every thread busy to the end while each run still costs far more than
// taking it.
constexpr int kChunkLines = 1024;

// Appends the lines [from, to) to text, each after "\r\n" but the first of the pane; the number of
// the first line whose new text would break the pane, if any.
std::optional<int> AppendLines(const CPaneText& pane, int from, int to, const CLinePass::LineAppend& append,
                               QString& text) {
    for (int i = from; i < to; ++i) {
        if (i > 0)
            text += QLatin1String("\r\n");
        const qsizetype start = text.size();
        append(text, ReadPaneLine(pane, i), i);
        if (HoldsPaneLineBreak(QStringView(text).sliced(start)))
            return i;
    }
    return std::nullopt;
}

} // namespace

CLinePass::CLinePass() : CLinePass(CWorkerPool::Shared(), kParallelLines, kChunkLines) {}

CLinePass::CLinePass(CWorkerPool& pool, int parallelLines, int chunkLines)
    : pool(&pool), parallelLines(parallelLines), chunkLines(std::max(1, chunkLines)) {}

CLinePass::Result CLinePass::Run(const CPaneText& pane, const LineAppend& append) const {
    const int lineCount = pane.LineCount();
    if (pool->Threads() == 1 || lineCount < parallelLines || lineCount <= chunkLines)
        return RunSequential(pane, lineCount, append);
    return RunParallel(pane, lineCount, append);
}

CLinePass::Result CLinePass::RunSequential(const CPaneText& pane, int lineCount,
                                           const LineAppend& append) const {
    Result result;
    result.refusedLine = AppendLines(pane, 0, lineCount, append, result.text);
    if (result.refusedLine)
        result.text.clear();
    return result;
}

CLinePass::Result CLinePass::RunParallel(const CPaneText& pane, int lineCount,
                                         const LineAppend& append) const {
    const int chunkCount = (lineCount - 1) / chunkLines + 1;
    std::vector<QString> runs(static_cast<size_t>(chunkCount));
    std::atomic<int> nextChunk{0};
    // The lowest refused line found so far: runs that start after it cannot change the answer.
    std::atomic<int> firstRefused{INT_MAX};
    pool->Run([&] {
        for (int k = nextChunk.fetch_add(1, std::memory_order_relaxed); k < chunkCount;
             k = nextChunk.fetch_add(1, std::memory_order_relaxed)) {
            const int from = k * chunkLines;
            if (from > firstRefused.load(std::memory_order_relaxed))
                continue;
            // The run grows in a text of this thread's own: the runs lie side by side, and a
            // thread writing into one would keep taking the cache line from its neighbour's.
            QString text;
            const std::optional<int> refused =
                AppendLines(pane, from, std::min(lineCount, from + chunkLines), append, text);
            runs[size_t(k)] = std::move(text);
            if (refused) {
                int seen = firstRefused.load(std::memory_order_relaxed);
                while (*refused < seen &&
                       !firstRefused.compare_exchange_weak(seen, *refused, std::memory_order_relaxed)) {
                }
            }
        }
    });

    Result result;
    if (firstRefused.load() != INT_MAX) {
        result.refusedLine = firstRefused.load();
        return result;
    }
    // The runs are copied into place by the threads as well: the copy of a large text, and the
    // first touch of the memory that receives it, cost about as much as a fast transformation.
    std::vector<qsizetype> offsets(runs.size() + 1, 0);
    for (size_t k = 0; k < runs.size(); ++k)
        offsets[k + 1] = offsets[k] + runs[k].size();
    result.text = QString(offsets.back(), Qt::Uninitialized);
    QChar* out = result.text.data();
    nextChunk.store(0, std::memory_order_relaxed);
    pool->Run([&] {
        for (int k = nextChunk.fetch_add(1, std::memory_order_relaxed); k < chunkCount;
             k = nextChunk.fetch_add(1, std::memory_order_relaxed)) {
            QString& text = runs[size_t(k)];
            std::copy(text.cbegin(), text.cend(), out + offsets[size_t(k)]);
            text = QString();
        }
    });
    return result;
}
