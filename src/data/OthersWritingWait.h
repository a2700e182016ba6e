#pragma once

#include <QElapsedTimer>
#include <functional>

namespace vz {

class Database;
class UiPrompt;

// Writes of a window that another workstation's lock may keep waiting, made without the window's
// thread waiting in the database. Each is tried with a short wait for the lock; while another
// workstation writes, the thread waits with the windows alive and a box that says so ("Database
// Busy"), trying again every moment, for as long in all, over every write given to one wait, as a
// statement waits for a lock (Database::lockWait). A write still kept out then is left undone, and
// so is a later one kept out at its first try. Work given here is run again whole after a busy
// failure, which must leave nothing behind (a transaction rolled back).
class OthersWritingWait {
public:
    OthersWritingWait(Database& db, UiPrompt& prompt);
    OthersWritingWait(const OthersWritingWait&) = delete;
    OthersWritingWait& operator=(const OthersWritingWait&) = delete;

    // True when `work` ran; false when it was left undone for another workstation's lock. Its
    // other failures are thrown.
    bool run(const std::function<void()>& work);
    // The same for work that shows boxes of its own: it is tried again only once the lock is free,
    // never from within the wait. The lock waited for is the one that kept the work out: on a
    // server the statement kept out (Database::lastKeptOut) is tried meanwhile and rolled back.
    bool runWhenFree(const std::function<void()>& work);

private:
    bool attempt(const std::function<void()>& work);
    bool waitFor(const std::function<bool()>& tryAgain);
    bool timeLeft() const;

    Database& m_db;
    UiPrompt& m_prompt;
    int m_allowedMs;
    qint64 m_waitedMs = 0;
};

} // namespace vz
