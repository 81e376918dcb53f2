#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// Runs a transformation over the lines of a byte stream the way the line transform pass runs it
// over a pane: names ended by "\n" (a "\r" before it dropped, a last line without "\n"
// included), read as the program reads native names (UTF-8, every other byte kept as its own
// byte escape), each cut to its first 260 characters, numbered from 0; one output line ended by
// "\n" per input line, with the escapes back as their bytes. Reads and writes in large blocks.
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
    std::vector<char> outBuffer;
    size_t outUsed = 0;
    int64_t index = 0;
};
