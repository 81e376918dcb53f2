/*
 * Plays a two-picture text animation from a worker thread while another thread makes the actual
 * line changes. The worker stores one request, posts a call for it and waits until the served
 * count reaches its ticket. Either that posted call or Stop carries the request out, both through
 * ServeRequest. One mutex guards the request, the two counts and the end flag, and one condition
 * variable wakes all the waits, so each wait checks its own condition again.
 */
#include "core/app/Roflcopter.h"

#include <QObject>
#include <system_error>

namespace {

std::optional<std::thread> StartThread(std::function<void()> body) {
    try {
        return std::thread(std::move(body));
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

} // namespace

const std::array<Roflcopter::Frame, 2>& Roflcopter::Frames() {
    static const std::array<Frame, 2> frames{{
        {QStringLiteral("ROFL:ROFL:LOL:"), QStringLiteral("       ____^____"),
         QStringLiteral("     _/      [] \\ "), QStringLiteral("LOL==_           \\"),
         QStringLiteral("      \\___________]"), QStringLiteral("         I     I"),
         QStringLiteral("       ----------/")},
        {QStringLiteral("         :LOL:ROFL:ROFL"), QStringLiteral("       ____^____"),
         QStringLiteral(" L   _/      [] \\"), QStringLiteral(" O ==_           \\"),
         QStringLiteral(" L    \\___________]"), QStringLiteral("         I     I"),
         QStringLiteral("       ----------/")},
    }};
    return frames;
}

Roflcopter::Roflcopter(const std::atomic<bool>& stopDrawing, LineSetter setLine, ThreadStarter starter)
    : stopDrawing(stopDrawing), setLine(std::move(setLine)), requestTarget(std::make_unique<QObject>()) {
    // Comes last because the worker uses the other members from its first step.
    worker = starter ? starter([this] { AnimationWorker(); }) : StartThread([this] { AnimationWorker(); });
}

Roflcopter::~Roflcopter() {
    Stop();
}

void Roflcopter::Stop() {
    std::unique_lock guard(lock);
    // Under the lock, so that a worker about to pause sees it before it waits.
    running.store(false);
    goSignalled = true;
    changed.notify_all();
    // Without a worker nobody would ever set doneSignalled, and the loop below would not end.
    if (!worker)
        return;
    // The worker may be waiting for a line change; carrying it out here is what lets it reach
    // its end.
    while (!doneSignalled) {
        if (served < requested)
            ServeRequest(guard);
        else
            changed.wait(guard);
    }
    guard.unlock();
    // A second Stop, such as the destructor's after an explicit one, finds the thread already
    // joined.
    if (worker->joinable())
        worker->join();
}

bool Roflcopter::Finished() const {
    std::lock_guard guard(lock);
    return doneSignalled;
}

bool Roflcopter::WaitingForLine() const {
    std::lock_guard guard(lock);
    return served < requested;
}

void Roflcopter::AnimationWorker() {
    const std::array<Frame, 2>& frames = Frames();
    while (running.load()) {
        {
            std::unique_lock guard(lock);
            changed.wait(guard, [this] { return goSignalled; });
        }
        if (!running.load())
            break;
        ShowFrame(frames[0]);
        if (!running.load())
            break;
        Pause();
        ShowFrame(frames[1]);
        Pause();
    }
    std::lock_guard guard(lock);
    doneSignalled = true;
    changed.notify_all();
}

void Roflcopter::Pause() {
    std::unique_lock guard(lock);
    // The condition keeps a notification meant for another wait from cutting the pause short;
    // clearing running ends it early.
    changed.wait_for(guard, kFrameTime, [this] { return !running.load(); });
}

void Roflcopter::ShowFrame(const Frame& frame) {
    for (int line = 0; line < kLineCount; ++line) {
        if (stopDrawing.load())
            return;
        RequestLine(line, frame[line]);
    }
}

void Roflcopter::RequestLine(int line, const QString& text) {
    std::unique_lock guard(lock);
    pending = Request{line, text};
    // Tickets start at 1 while served starts at 0, so the first request counts as open until it is
    // carried out.
    const uint64_t ticket = ++requested;
    changed.notify_all();
    guard.unlock();
    QMetaObject::invokeMethod(
        requestTarget.get(),
        [this] {
            std::unique_lock serving(lock);
            ServeRequest(serving);
        },
        Qt::QueuedConnection);
    guard.lock();
    // Holding the worker here keeps a single request in flight, so pending is not overwritten
    // before it is taken.
    changed.wait(guard, [this, ticket] { return served >= ticket; });
}

void Roflcopter::ServeRequest(std::unique_lock<std::mutex>& guard) {
    // A posted call may run after Stop has already served its request. The counts are then equal,
    // and the line is not set twice.
    if (served >= requested || !pending)
        return;
    const Request request = std::move(*pending);
    pending.reset();
    const uint64_t ticket = requested;
    // The line is set without the lock: the worker is waiting for this very request and makes
    // no other until it is served.
    guard.unlock();
    setLine(request.line, request.text);
    guard.lock();
    // Counted only after the line is set; any earlier, the worker could go on to its next request
    // while setLine was still running.
    served = ticket;
    changed.notify_all();
}
