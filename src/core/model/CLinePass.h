#pragma once

#include <QString>
#include <functional>
#include <optional>

class CPaneText;
class CWorkerPool;

// The line transform pass: every line of a pane (cut to 260 characters) through one
// transformation, the results joined with "\r\n" in line order. Large panes are cut into runs of
// lines that the threads of a pool transform at the same time; the result is the one the lines
// give one after the other, byte for byte, so the transformation must be a function of the line
// and its index alone.
class CLinePass {
public:
    // Appends the new text of line index to result. Called from several threads at once.
    using LineAppend = std::function<void(QString& result, const QString& line, int index)>;

    struct Result {
        QString text;
        // The number of the first line whose new text holds a pane line break; text is then empty.
        std::optional<int> refusedLine;
    };

    // The shared pool, cutting where threads pay.
    CLinePass();
    // A pane of fewer than parallelLines lines, or a pool of one thread, is done on the caller
    // alone; otherwise each thread takes runs of chunkLines lines.
    CLinePass(CWorkerPool& pool, int parallelLines, int chunkLines);

    Result Run(const CPaneText& pane, const LineAppend& append) const;

private:
    Result RunSequential(const CPaneText& pane, int lineCount, const LineAppend& append) const;
    Result RunParallel(const CPaneText& pane, int lineCount, const LineAppend& append) const;

    CWorkerPool* pool;
    int parallelLines;
    int chunkLines;
};
