#pragma once

#include <QObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace vz::bench {

// The longest time the thread of `receiver` (the window's thread) left its events waiting: a
// thread of its own posts a beat to it every few milliseconds, and each beat's delay from its
// posting to its handling is how long that thread did not answer. A timer could not tell: the
// program's copies let posted events and repaints through but hold the timers back.
class StallWatch {
public:
    explicit StallWatch(QObject* receiver) : m_state(std::make_shared<State>())
    {
        m_beats = std::thread([state = m_state, receiver] {
            while (!state->stop) {
                const auto sent = std::chrono::steady_clock::now();
                QMetaObject::invokeMethod(
                    receiver,
                    [state, sent] {
                        const std::chrono::duration<double, std::milli> waited =
                            std::chrono::steady_clock::now() - sent;
                        state->longest = std::max(state->longest.load(), waited.count());
                    },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(kBeatMs));
            }
        });
    }
    ~StallWatch()
    {
        m_state->stop = true;
        m_beats.join();
    }
    StallWatch(const StallWatch&) = delete;
    StallWatch& operator=(const StallWatch&) = delete;

    // The longest stall since the watch began (or was reset), in milliseconds; beats still
    // waiting to be handled are not counted yet.
    double longestMs() const { return m_state->longest; }
    void reset() { m_state->longest = 0.0; }

private:
    static constexpr int kBeatMs = 5;
    struct State {
        std::atomic<bool> stop = false;
        std::atomic<double> longest = 0.0;
    };
    std::shared_ptr<State> m_state;
    std::thread m_beats;
};

} // namespace vz::bench
