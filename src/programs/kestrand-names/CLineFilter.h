#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdint>
#include <functional>
#include <vector>

// Runs a transformation over the lines of a byte stream the way the line transform pass runs it
// over a pane: UTF-8 lines ended by "\n" (a "\r" before it dropped, a last line without "\n"
// included), each cut to its first 260 characters, numbered from 0; one output line ended by "\n"
// per input line. Reads and writes in large blocks and reuses its buffers from line to line.
class CLineFilter {
public:
    using Transform = std::function<QString(const QString& line, int64_t index)>;

    explicit CLineFilter(Transform transform);

    // Returns 0, or the errno of the read or write that failed.
    int Run(int input, int output);

private:
    void ProcessLine(const char* bytes, size_t length);
    int Flush(int output);

    Transform transform;
    QStringDecoder decoder;
    QStringEncoder encoder;
    QString line;
    std::vector<char> outBuffer;
    size_t outUsed = 0;
    int64_t index = 0;
};
