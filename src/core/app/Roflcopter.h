#pragma once

#include <QString>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QObject;

// The About box's animation: a worker thread that shows the two pictures of the art in turn,
// each for 100 ms, until it is stopped.
//
// The worker changes a line only through a request that the user-interface thread carries out
// and waits until it has. The user-interface thread serves requests from its event loop, and
// while it stops the worker it serves them from the wait itself, so a stop never deadlocks
// with a request the worker has already made. Whoever owns the lines sets the stop-drawing flag
// before stopping; the worker checks it before every line and starts no change after it.
class Roflcopter {
public:
    static constexpr int kLineCount = 7;
    using Frame = std::array<QString, kLineCount>;
    // The two pictures, line by line.
    static const std::array<Frame, 2>& Frames();
    static constexpr std::chrono::milliseconds kFrameTime{100};

    // Sets art line 0 to 6; always called on the user-interface thread.
    using LineSetter = std::function<void(int line, const QString& text)>;
    // Starts the worker; nothing when the thread cannot be started.
    using ThreadStarter = std::function<std::optional<std::thread>(std::function<void()> body)>;

    // Starts the worker at once; made on the user-interface thread.
    Roflcopter(const std::atomic<bool>& stopDrawing, LineSetter setLine, ThreadStarter starter = {});
    // Stops the worker first.
    ~Roflcopter();
    Roflcopter(const Roflcopter&) = delete;
    Roflcopter& operator=(const Roflcopter&) = delete;

    // Asks the worker to end and returns once it has; at once when it never started or has
    // ended already.
    void Stop();
    bool Started() const { return worker.has_value(); }
    // Whether the worker has run to its end.
    bool Finished() const;
    // Whether the worker is waiting for a line change to be carried out.
    bool WaitingForLine() const;

private:
    void AnimationWorker();
    void ShowFrame(const Frame& frame);
    // Worker side: one line change, carried out by the user-interface thread.
    void RequestLine(int line, const QString& text);
    // User-interface side: carries out the pending request, if any. Called with lock held.
    void ServeRequest(std::unique_lock<std::mutex>& lock);
    // Worker side: waits up to the frame time, less when asked to end.
    void Pause();

    const std::atomic<bool>& stopDrawing;
    LineSetter setLine;
    // Cleared once, to ask the worker to end; read by it between its steps.
    std::atomic<bool> running{true};

    mutable std::mutex lock;
    std::condition_variable changed;
    // Two manual-reset events: go is signalled from the start and never reset, so the worker
    // never pauses there; done is signalled by the worker as it ends.
    bool goSignalled = true;
    bool doneSignalled = false;
    // The line request in flight: made by the worker, served by the user-interface thread.
    struct Request {
        int line = 0;
        QString text;
    };
    std::optional<Request> pending;
    uint64_t requested = 0;
    uint64_t served = 0;

    // Receives the requests on the user-interface thread; deleted with the controller, which
    // drops any request event still queued for it.
    std::unique_ptr<QObject> requestTarget;
    std::optional<std::thread> worker;
};
