#include "core/platform/HeapPolicy.h"

// Any header of the C library tells whether it is glibc.
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Blocks up to this size come from the heap and are reused there: the largest glibc allows, which
// holds the texts of a few hundred thousand names.
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
// Free memory at the top of the heap up to this size stays with the program.
constexpr int kKeptFreeMemory = 128 * 1024 * 1024;

} // namespace

void KeepFreedMemoryForNextCommand() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
#endif
}
