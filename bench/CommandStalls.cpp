#include "CommandStalls.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace vz::bench {

namespace {

// A question asked after a command's end is answered within this time on an idle thread; the
// wait for it gives up after this much longer, the probe being gone or stuck.
constexpr int kAnswerWaitLimitMs = 2000;
// Without the probe, the beats posted in the command's last moments are served in this time.
constexpr int kBeatsServedMs = 15;

// Serves the window's events for `ms` milliseconds, as an idle window does.
void serveEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

double monotonicMs()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

CommandStalls::CommandStalls(QObject* receiver, const QString& answerLog)
    : m_watch(receiver), m_probe(std::make_unique<OutsideProbe>(0, answerLog)), m_log(answerLog)
{
    // The probe's first answer: from here on every stall is seen.
    if (m_probe->running())
        serveEventsUntilAnswered(monotonicMs());
}

CommandStalls::~CommandStalls() = default;

void CommandStalls::serveEventsUntilAnswered(double afterMs)
{
    if (!m_probe->running()) {
        QCoreApplication::processEvents();
        serveEvents(kBeatsServedMs);
        return;
    }
    const double limitMs = monotonicMs() + kAnswerWaitLimitMs;
    for (bool answered = false; !answered && monotonicMs() < limitMs;) {
        serveEvents(5);
        for (const ProbeAnswer& answer : m_log.readNew()) {
            m_answers.push_back(answer);
            answered = answered || answer.askedMs >= afterMs;
        }
    }
}

void CommandStalls::pause(Open& command, double nowMs)
{
    command.figures.insideMs = std::max(command.figures.insideMs, m_watch.longestMs());
    command.segments.push_back({command.resumedMs, nowMs});
}

void CommandStalls::enter(const QString& label)
{
    QCoreApplication::processEvents();
    const double nowMs = monotonicMs();
    if (!m_open.empty())
        pause(m_open.back(), nowMs);
    Open command;
    command.figures.label = label;
    command.startMs = nowMs;
    command.resumedMs = nowMs;
    m_open.push_back(command);
    m_watch.reset();
}

CommandStalls::Figures CommandStalls::leave(const QStringList& boxes)
{
    Open command = m_open.back();
    m_open.pop_back();
    const double endMs = monotonicMs();
    QCoreApplication::processEvents();
    serveEventsUntilAnswered(endMs);
    const double servedMs = monotonicMs();
    pause(command, servedMs);
    Figures figures = command.figures;
    figures.tookMs = endMs - command.startMs;
    figures.boxes = boxes;
    if (m_probe->running()) {
        figures.outsideMs = 0.0;
        for (const ProbeAnswer& answer : m_answers) {
            for (const Segment& segment : command.segments) {
                if (answer.answeredMs > segment.fromMs && answer.answeredMs <= segment.toMs)
                    figures.outsideMs = std::max(figures.outsideMs, answer.waitedMs());
            }
        }
    }
    // The answers stay while a command they may belong to is open.
    if (m_open.empty()) {
        m_answers.clear();
    } else {
        m_open.back().resumedMs = servedMs;
        const double oldestMs = m_open.front().startMs;
        std::erase_if(m_answers, [oldestMs](const ProbeAnswer& answer) {
            return answer.answeredMs < oldestMs;
        });
    }
    m_watch.reset();
    return figures;
}

} // namespace vz::bench
