#pragma once

#include <QString>
#include <condition_variable>
#include <mutex>

namespace vz {

// Holds the commits of the program's connections while the file is searched for damaged pages in
// the background: a commit waits until the search has answered, goes through when the file is
// sound (or could not be searched), and is refused for good once damage has been found.
class WriteGate {
public:
    // Writes go through from now on.
    void open();
    // Damage was found (`damage` says where): no write goes through any more.
    void shut(const QString& damage);

    // Waits while the search runs; true when the write may go through.
    bool admitWrite();

    bool isShut() const;
    // No answer yet: a write waits.
    bool isSearching() const;
    QString damage() const;
    // Writes waiting for the answer at this moment.
    int writersWaiting() const;

private:
    enum class State { Searching, Open, Shut };

    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    State m_state = State::Searching;
    QString m_damage;
    int m_waiting = 0;
};

} // namespace vz
