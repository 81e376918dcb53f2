#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

// A sequence with a movable gap: inserting or erasing at the gap costs only what is inserted, and
// moving the gap costs the distance it moves. A pass of edits from the top of a text to its end
// therefore costs about one copy of the text, however many edits it makes.
template <typename T> class CGapVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    CGapVector() = default;
    CGapVector(const CGapVector& other)
        : store(other.capacity > 0 ? new T[size_t(other.capacity)] : nullptr), capacity(other.capacity),
          gapStart(other.gapStart), gapLength(other.gapLength) {
        if (capacity > 0)
            std::memcpy(store.get(), other.store.get(), sizeof(T) * size_t(capacity));
    }
    CGapVector& operator=(const CGapVector&) = delete;

    int Size() const { return capacity - gapLength; }

    T At(int index) const { return index < gapStart ? store[index] : store[index + gapLength]; }
    T& At(int index) { return index < gapStart ? store[index] : store[index + gapLength]; }

    void Clear() {
        store.reset();
        capacity = gapStart = gapLength = 0;
    }

    // Replaces the content, leaving a small gap at the end for the first edits.
    void Assign(const T* values, int count) {
        Clear();
        Allocate(count + kMinimumGap);
        if (count > 0)
            std::memcpy(store.get(), values, sizeof(T) * size_t(count));
        gapStart = count;
        gapLength = kMinimumGap;
    }

    // Room for up to count elements written straight into the store, then Commit(written).
    T* Prepare(int count) {
        Clear();
        Allocate(count + kMinimumGap);
        return store.get();
    }
    void Commit(int written) {
        gapStart = written;
        gapLength = capacity - written;
    }

    void Insert(int index, const T* values, int count) {
        if (count <= 0)
            return;
        MoveGap(index);
        Reserve(count);
        std::memcpy(store.get() + gapStart, values, sizeof(T) * size_t(count));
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
        ForEachRun(index, count, [&out](const T* run, int runCount) {
            std::memcpy(out, run, sizeof(T) * size_t(runCount));
            out += runCount;
        });
    }

    // Calls visit(pointer, count) for the stored run or runs that make up [index, index + count).
    template <typename Visit> void ForEachRun(int index, int count, Visit&& visit) const {
        const int before = std::clamp(gapStart - index, 0, count);
        if (before > 0)
            visit(store.get() + index, before);
        if (count > before)
            visit(store.get() + index + before + gapLength, count - before);
    }

private:
    // The gap a grown store gets beyond what is needed: an eighth of the content, so that many
    // edits share one growth while the slack stays small against the text itself.
    static constexpr int kMinimumGap = 64;
    static constexpr int kGrowthDivisor = 8;

    void MoveGap(int index) {
        if (index == gapStart)
            return;
        T* data = store.get();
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
        // Left uninitialised: the gap is never read, the rest is copied over at once.
        std::unique_ptr<T[]> grown(new T[size_t(size) + size_t(gap)]);
        std::memcpy(grown.get(), store.get(), sizeof(T) * size_t(gapStart));
        std::memcpy(grown.get() + gapStart + gap, store.get() + gapStart + gapLength,
                    sizeof(T) * size_t(size - gapStart));
        store = std::move(grown);
        capacity = size + gap;
        gapLength = gap;
    }

    void Allocate(int count) {
        store.reset(new T[size_t(count)]);
        capacity = count;
    }

    std::unique_ptr<T[]> store;
    int capacity = 0;
    int gapStart = 0;
    int gapLength = 0;
};
