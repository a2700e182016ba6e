#include "data/OthersWritingWait.h"

#include "data/Database.h"
#include "data/LockWaitBox.h"
#include "data/Transaction.h"

#include <utility>

namespace vz {

namespace {

// Busy failures reach the caller of a try instead of being passed over inside the work.
class BusyRaised {
public:
    explicit BusyRaised(Database& db) : m_db(db), m_before(std::exchange(db.raisesBusy(), true)) {}
    ~BusyRaised() { m_db.raisesBusy() = m_before; }
    BusyRaised(const BusyRaised&) = delete;
    BusyRaised& operator=(const BusyRaised&) = delete;

private:
    Database& m_db;
    bool m_before;
};

} // namespace

OthersWritingWait::OthersWritingWait(Database& db, UiPrompt& prompt)
    : m_db(db), m_prompt(prompt), m_allowedMs(db.lockWait())
{
}

bool OthersWritingWait::attempt(const std::function<void()>& work)
{
    const Database::ShortLockWait shortWait(m_db, Database::kLockTryMs);
    const BusyRaised raised(m_db);
    try {
        work();
        return true;
    } catch (const DbError& error) {
        if (!isBusy(error, m_db.backend()))
            throw;
        return false;
    }
}

bool OthersWritingWait::timeLeft() const
{
    return m_waitedMs < m_allowedMs;
}

bool OthersWritingWait::waitFor(const std::function<bool()>& tryAgain)
{
    if (!timeLeft())
        return false;
    qint64 waited = 0;
    const bool succeeded =
        waitWithBusyBox(m_prompt, m_db.target(), m_allowedMs - m_waitedMs, tryAgain, &waited);
    m_waitedMs += waited;
    return succeeded;
}

bool OthersWritingWait::run(const std::function<void()>& work)
{
    return attempt(work) || waitFor([&] { return attempt(work); });
}

bool OthersWritingWait::runWhenFree(const std::function<void()>& work)
{
    // The lock is free when this connection can take it, and let go of it at once.
    const auto lockFree = [this] {
        return attempt([this] { const Transaction probe(m_db); });
    };
    while (!attempt(work)) {
        if (!waitFor(lockFree))
            return false;
    }
    return true;
}

} // namespace vz
