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
    for (;;) {
        m_db.forgetKeptOut();
        if (attempt(work))
            return true;
        // The lock is free when this connection can take it, and let go of it at once: on SQLite
        // the file's write lock, which keeps out every write. On a server a save holds the
        // numbering lock, and a table held by another connection (a VACUUM FULL, a REINDEX, an
        // ALTER TABLE) keeps out only the statements that touch it: the statement kept out is
        // tried again in the probe, and rolled back with it. A statement that then fails
        // otherwise is kept out by no lock: the work is tried again and says why.
        const std::optional<Database::Statement> keptOut =
            m_db.dialect().isSqlite() ? std::nullopt : m_db.lastKeptOut();
        const auto lockFree = [this, &keptOut] {
            return attempt([this, &keptOut] {
                const Transaction probe(m_db);
                if (!keptOut)
                    return;
                try {
                    m_db.exec(keptOut->sql, keptOut->params);
                } catch (const DbError& error) {
                    if (isBusy(error, m_db.backend()))
                        throw;
                }
            });
        };
        if (!waitFor(lockFree))
            return false;
    }
}

} // namespace vz
