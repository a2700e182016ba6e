#include "data/PartsBesideTheWindows.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace vz {

namespace {

// How long the windows wait at most for their next turn while the work goes on.
constexpr qint64 kServeEveryMs = 20;

// Thrown on the work's thread at a telling once the caller's side has failed: it ends the work.
struct PartsStopped {};

// What the two threads share: the telling not yet passed on, and how the work stands.
struct Relay {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::pair<int, int>> told;
    bool finished = false;
    bool stopped = false;
};

void serveTheWindows()
{
    // The program's timers wait for the work's end: what they run could reach what the work
    // holds (a copy holds its connection).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::X11ExcludeTimers);
}

// The caller's side: passes each telling on to `progress` and serves the windows between them
// until the work has ended. What `progress` throws stops the work and is given back.
std::exception_ptr follow(Relay& relay, const PartsTold& progress)
{
    std::exception_ptr failure;
    QElapsedTimer served;
    served.start();
    std::unique_lock lock(relay.mutex);
    while (!relay.finished) {
        if (relay.told && !relay.stopped) {
            const auto [done, total] = *relay.told;
            lock.unlock();
            try {
                progress(done, total);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            relay.told.reset();
            relay.stopped = failure != nullptr;
            relay.changed.notify_all();
            continue;
        }
        if (served.elapsed() >= kServeEveryMs) {
            lock.unlock();
            serveTheWindows();
            served.restart();
            lock.lock();
            continue;
        }
        relay.changed.wait_for(lock, std::chrono::milliseconds(kServeEveryMs - served.elapsed()));
    }
    return failure;
}

} // namespace

void runPartsBesideTheWindows(const std::function<void(const PartsTold& tell)>& work,
                              const PartsTold& progress)
{
    Relay relay;
    const bool passedOn = bool(progress);
    const PartsTold tell = [&relay, passedOn](int done, int total) {
        if (!passedOn)
            return;
        std::unique_lock lock(relay.mutex);
        relay.told = std::pair{done, total};
        relay.changed.notify_all();
        relay.changed.wait(lock, [&relay] { return !relay.told || relay.stopped; });
        if (relay.stopped)
            throw PartsStopped{};
    };
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work(tell);
        } catch (const PartsStopped&) {
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(relay.mutex);
        relay.finished = true;
        relay.changed.notify_all();
    });
    const std::exception_ptr progressFailure = passedOn ? follow(relay, progress) : nullptr;
    worker.join();
    if (progressFailure)
        std::rethrow_exception(progressFailure);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vz
