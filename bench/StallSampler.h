#pragma once

// A diagnostic, for finding what a stall waits on: while the window's thread leaves a posted beat
// unanswered for longer than a threshold, a thread of its own has that thread write its stack to
// stderr every 25 ms (a signal to it). bench_start_program's starts take it with
// VZ_STALL_SAMPLES=MS; the addresses in the program are read with addr2line. The signals
// lengthen the stalls they sample: figures are taken without it.

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <execinfo.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace vz::bench {

inline void stallSampleHandler(int)
{
    void* frames[64];
    const int n = backtrace(frames, 64);
    static const char line[] = "---- stack of the window's thread\n";
    (void)!write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames, n, 2);
}

class StallSampler {
public:
    explicit StallSampler(QObject* receiver, int overMs = 120) : m_main(pthread_self())
    {
        // The first backtrace loads the unwinder, which allocates: done here, not in the handler.
        void* frame[1];
        backtrace(frame, 1);
        std::signal(SIGUSR2, stallSampleHandler);
        m_thread = std::thread([this, receiver, overMs] {
            using Clock = std::chrono::steady_clock;
            while (!m_stop) {
                const auto sent = Clock::now();
                auto answered = std::make_shared<std::atomic<bool>>(false);
                QMetaObject::invokeMethod(
                    receiver, [answered] { *answered = true; }, Qt::QueuedConnection);
                bool reported = false;
                while (!*answered && !m_stop) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    const auto waited =
                        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent)
                            .count();
                    if (waited > overMs) {
                        if (!reported)
                            std::fprintf(stderr, "==== stall over %d ms\n", overMs);
                        reported = true;
                        pthread_kill(m_main, SIGUSR2);
                        std::this_thread::sleep_for(std::chrono::milliseconds(25));
                    }
                }
                if (reported)
                    std::fprintf(stderr, "==== stall ended after %lld ms\n",
                                 (long long)std::chrono::duration_cast<std::chrono::milliseconds>(
                                     Clock::now() - sent)
                                     .count());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~StallSampler()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    pthread_t m_main;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

} // namespace vz::bench
