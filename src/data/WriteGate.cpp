/*
 * Makes writers wait on one condition variable until the background search has answered, then
 * admits or refuses them. State, damage text and waiting count share one mutex, and an answer
 * wakes all the waiting writers.
 */
#include "data/WriteGate.h"

namespace vz {

void WriteGate::open()
{
    {
        std::lock_guard lock(m_mutex);
        // Only a running search can be answered with open: after shut() a later open() changes
        // nothing.
        if (m_state == State::Searching)
            m_state = State::Open;
    }
    m_answered.notify_all();
}

void WriteGate::shut(const QString& damage)
{
    {
        std::lock_guard lock(m_mutex);
        m_state = State::Shut;
        m_damage = damage;
    }
    m_answered.notify_all();
}

bool WriteGate::admitWrite()
{
    std::unique_lock lock(m_mutex);
    ++m_waiting;
    m_answered.wait(lock, [this] { return m_state != State::Searching; });
    --m_waiting;
    return m_state == State::Open;
}

bool WriteGate::isShut() const
{
    std::lock_guard lock(m_mutex);
    return m_state == State::Shut;
}

bool WriteGate::isSearching() const
{
    std::lock_guard lock(m_mutex);
    return m_state == State::Searching;
}

QString WriteGate::damage() const
{
    std::lock_guard lock(m_mutex);
    return m_damage;
}

int WriteGate::writersWaiting() const
{
    std::lock_guard lock(m_mutex);
    return m_waiting;
}

} // namespace vz
