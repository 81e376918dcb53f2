#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that run one job together with the thread that asks for it, for work that splits
// into independent pieces the job takes for itself. The threads are started on the first job and
// sleep between jobs. One job runs at a time; a job that asks a pool for another runs that one on
// its own thread.
class CWorkerPool {
public:
    // threads counts the caller: a pool of one runs every job on the caller alone.
    explicit CWorkerPool(int threads);
    ~CWorkerPool();
    CWorkerPool(const CWorkerPool&) = delete;
    CWorkerPool& operator=(const CWorkerPool&) = delete;

    int Threads() const { return threads; }

    // Runs job once on every thread of the pool at the same time and returns when all have
    // returned from it, so everything the job wrote is visible to the caller. A job takes pieces
    // of its work until none is left, so that any number of threads that run it do all of it.
    void Run(const std::function<void()>& job);

    // The pool the program's passes share: one thread per core, up to sixteen.
    static CWorkerPool& Shared();

private:
    void Work();

    const int threads;
    std::vector<std::thread> helpers;
    std::mutex runMutex;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    const std::function<void()>* job = nullptr;
    uint64_t generation = 0;
    int busy = 0;
    bool stopping = false;
};
