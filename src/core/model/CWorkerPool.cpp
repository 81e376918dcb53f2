#include "core/model/CWorkerPool.h"

#include <QThread>
#include <algorithm>
#include <system_error>

namespace {

// Beyond this many, waking the threads takes longer than a pass over a few hundred thousand names
// gains from them.
constexpr int kMostSharedThreads = 16;

// Set while a thread runs a job: a job that asks for another runs it on its own thread, where
// waiting for the pool would wait for itself.
thread_local bool runningJob = false;

} // namespace

CWorkerPool::CWorkerPool(int threads) : threads(std::max(1, threads)) {}

CWorkerPool::~CWorkerPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& helper : helpers)
        helper.join();
}

CWorkerPool& CWorkerPool::Shared() {
    static CWorkerPool pool(std::clamp(QThread::idealThreadCount(), 1, kMostSharedThreads));
    return pool;
}

void CWorkerPool::Run(const std::function<void()>& work) {
    if (threads == 1 || runningJob) {
        work();
        return;
    }
    std::lock_guard runLock(runMutex);
    {
        std::lock_guard lock(mutex);
        // A thread the system refuses leaves the work to the threads there are.
        try {
            while (int(helpers.size()) < threads - 1)
                helpers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
        }
        job = &work;
        busy = int(helpers.size());
        ++generation;
    }
    wake.notify_all();
    // However the caller's share ends, the helpers are waited for: the job lives on its stack.
    struct Finish {
        CWorkerPool& pool;
        ~Finish() {
            runningJob = false;
            std::unique_lock lock(pool.mutex);
            pool.done.wait(lock, [this] { return pool.busy == 0; });
            pool.job = nullptr;
        }
    } finish{*this};
    runningJob = true;
    work();
}

void CWorkerPool::Work() {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void()>* current;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping)
                return;
            seen = generation;
            current = job;
        }
        runningJob = true;
        (*current)();
        runningJob = false;
        {
            std::lock_guard lock(mutex);
            if (--busy > 0)
                continue;
        }
        done.notify_one();
    }
}
