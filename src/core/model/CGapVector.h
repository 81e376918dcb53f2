#pragma once

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

// A sequence with a movable gap: inserting or erasing at the gap costs only what is inserted, and
// moving the gap costs the distance it moves. A pass of edits from the top of a text to its end
// therefore costs about one copy of the text, however many edits it makes.
template <typename T> class CGapVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    int Size() const { return int(store.size()) - gapLength; }

    T At(int index) const { return index < gapStart ? store[index] : store[index + gapLength]; }
    T& At(int index) { return index < gapStart ? store[index] : store[index + gapLength]; }

    void Clear() {
        store.clear();
        store.shrink_to_fit();
        gapStart = gapLength = 0;
    }

    // Replaces the content, leaving a small gap at the end for the first edits.
    void Assign(const T* values, int count) {
        Clear();
        store.resize(size_t(count) + kMinimumGap);
        if (count > 0)
            std::memcpy(store.data(), values, sizeof(T) * size_t(count));
        gapStart = count;
        gapLength = kMinimumGap;
    }

    void Insert(int index, const T* values, int count) {
        if (count <= 0)
            return;
        MoveGap(index);
        Reserve(count);
        std::memcpy(store.data() + gapStart, values, sizeof(T) * size_t(count));
        gapStart += count;
        gapLength -= count;
    }

    void Insert(int index, T value) { Insert(index, &value, 1); }

    void Erase(int index, int count) {
        if (count <= 0)
            return;
        MoveGap(index);
        gapLength += count;
    }

    // Copies count elements from index on into out.
    void Copy(int index, int count, T* out) const {
        const int before = std::clamp(gapStart - index, 0, count);
        if (before > 0)
            std::memcpy(out, store.data() + index, sizeof(T) * size_t(before));
        if (count > before)
            std::memcpy(out + before, store.data() + index + before + gapLength,
                        sizeof(T) * size_t(count - before));
    }

    // Calls visit(pointer, count) for the stored run or runs that make up [index, index + count).
    template <typename Visit> void ForEachRun(int index, int count, Visit&& visit) const {
        const int before = std::clamp(gapStart - index, 0, count);
        if (before > 0)
            visit(store.data() + index, before);
        if (count > before)
            visit(store.data() + index + before + gapLength, count - before);
    }

private:
    // The gap a grown store gets beyond what is needed: an eighth of the content, so that many
    // edits share one growth while the slack stays small against the text itself.
    static constexpr int kMinimumGap = 64;
    static constexpr int kGrowthDivisor = 8;

    void MoveGap(int index) {
        if (index == gapStart)
            return;
        T* data = store.data();
        if (index < gapStart)
            std::memmove(data + index + gapLength, data + index, sizeof(T) * size_t(gapStart - index));
        else
            std::memmove(data + gapStart, data + gapStart + gapLength, sizeof(T) * size_t(index - gapStart));
        gapStart = index;
    }

    void Reserve(int count) {
        if (count <= gapLength)
            return;
        const int size = Size();
        const int gap = count + std::max(kMinimumGap, size / kGrowthDivisor);
        std::vector<T> grown(size_t(size) + size_t(gap));
        std::memcpy(grown.data(), store.data(), sizeof(T) * size_t(gapStart));
        std::memcpy(grown.data() + gapStart + gap, store.data() + gapStart + gapLength,
                    sizeof(T) * size_t(size - gapStart));
        store.swap(grown);
        gapLength = gap;
    }

    std::vector<T> store;
    int gapStart = 0;
    int gapLength = 0;
};
