#include "programs/kestrand-names/CLineFilter.h"

#include "core/model/CPaneText.h"
#include "core/model/NativeName.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr size_t kBlockSize = size_t(1) << 20;
// Only the first 260 characters of a line count, and no character takes more than 3 bytes, so a
// longer line is read up to this many bytes and the rest of it is skipped; memory stays bounded
// whatever the input.
constexpr size_t kLineBytes = 4 * kPaneLineLimit + 16;
// Room for the longest encoded result a line may produce before a flush is forced.
constexpr size_t kOutputReserve = 64 * 1024;

} // namespace

CLineFilter::CLineFilter(Transform transform)
    : transform(std::move(transform)), outBuffer(kBlockSize + kOutputReserve) {}

void CLineFilter::ProcessLine(const char* bytes, size_t length) {
    if (length > 0 && bytes[length - 1] == '\r')
        --length;
    length = std::min(length, kLineBytes);
    // Names are decoded as the program decodes them, each line on its own: bytes that are not
    // UTF-8 come out as they went in, so a script that renames by the output keeps them.
    QString line = DecodeNativeName(QByteArrayView(bytes, qsizetype(length)));
    if (line.size() > kPaneLineLimit)
        line.truncate(SplitsSurrogatePair(line, kPaneLineLimit) ? kPaneLineLimit - 1 : kPaneLineLimit);

    const QString result = transform(line, index++);
    // No operation leaves half of a surrogate pair; one that did would be written as Qt writes
    // it, as "?".
    const QByteArray encoded = EncodeNativeName(result).value_or(result.toUtf8());
    const size_t needed = size_t(encoded.size()) + 1;
    if (outBuffer.size() - outUsed < needed)
        outBuffer.resize(outUsed + needed);
    std::memcpy(outBuffer.data() + outUsed, encoded.constData(), size_t(encoded.size()));
    outUsed += size_t(encoded.size());
    outBuffer[outUsed++] = '\n';
}

int CLineFilter::Flush(int output) {
    size_t done = 0;
    while (done < outUsed) {
        const ssize_t written = ::write(output, outBuffer.data() + done, outUsed - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += size_t(written);
    }
    outUsed = 0;
    return 0;
}

int CLineFilter::Run(int input, int output) {
    std::vector<char> in(kBlockSize);
    size_t pending = 0;    // bytes of an unfinished line at the start of the buffer
    bool skipping = false; // inside the part of an overlong line that no longer counts
    for (;;) {
        const ssize_t got = ::read(input, in.data() + pending, in.size() - pending);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            break;
        const char* data = in.data();
        const size_t filled = pending + size_t(got);
        size_t start = 0;
        if (skipping) {
            const void* newline = std::memchr(data + pending, '\n', filled - pending);
            if (!newline) {
                // Still inside the overlong line: keep its counted head only.
                continue;
            }
            const size_t at = size_t(static_cast<const char*>(newline) - data);
            ProcessLine(data, pending);
            skipping = false;
            start = at + 1;
        }
        for (;;) {
            const void* newline = std::memchr(data + start, '\n', filled - start);
            if (!newline)
                break;
            const size_t at = size_t(static_cast<const char*>(newline) - data);
            ProcessLine(data + start, at - start);
            start = at + 1;
            if (outUsed >= kBlockSize)
                if (const int error = Flush(output))
                    return error;
        }
        pending = filled - start;
        if (pending > kLineBytes) {
            pending = kLineBytes;
            skipping = true;
        }
        std::memmove(in.data(), data + start, pending);
        if (const int error = Flush(output))
            return error;
    }
    if (pending > 0 || skipping)
        ProcessLine(in.data(), pending);
    return Flush(output);
}
