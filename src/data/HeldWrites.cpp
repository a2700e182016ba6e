/*
 * Queues work until it is let through or dropped, and runs it oldest first. Every run goes through
 * runKept, whether add, release, beforeStatement or an ending Postponing asks for it, and no call
 * leads out of Dropped.
 */
#include "data/HeldWrites.h"

#include <exception>

namespace vz {

void HeldWrites::add(std::function<void()> work)
{
    switch (m_state) {
    case State::Holding:
        m_work.push_back(std::move(work));
        return;
    case State::Released:
        // Work kept before runs first.
        m_work.push_back(std::move(work));
        runKept();
        return;
    case State::Dropped:
        return;
    }
}

void HeldWrites::release()
{
    if (m_state == State::Holding)
        m_state = State::Released;
    if (m_postponing == 0)
        runKept();
}

void HeldWrites::drop()
{
    m_state = State::Dropped;
    m_work.clear();
}

void HeldWrites::beforeStatement()
{
    if (m_work.empty() || m_collecting > 0 || m_running || m_state == State::Dropped)
        return;
    if (m_state == State::Holding)
        m_state = State::Released;
    runKept();
}

void HeldWrites::runKept()
{
    if (m_running || m_state != State::Released)
        return;
    // The work's own statements come back through beforeStatement; this flag keeps them from
    // starting the next item inside the current one.
    m_running = true;
    while (!m_work.empty() && m_state == State::Released) {
        const std::function<void()> work = std::move(m_work.front());
        m_work.pop_front();
        try {
            work();
        } catch (const std::exception&) {
        }
    }
    m_running = false;
}

} // namespace vz
