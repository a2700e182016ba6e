#pragma once

#include "data/Database.h"

namespace vz {

// A busy failure while a LockFailuresRaised guard (below) lives: it must reach the guard's owner.
inline bool busyToPassOn(Database& db, const std::exception& error)
{
    const auto* dbError = dynamic_cast<const DbError*>(&error);
    return dbError && db.raisesBusy() && isBusy(*dbError, db.backend());
}

// Runs database work whose failure the caller only sees as the fallback value. On PostgreSQL a
// failed statement spoils the rest of an open transaction, so inside one the work runs under a
// savepoint of its own that is rolled back when it fails; the writes around it are kept.
// While a LockFailuresRaised guard lives, a failure for another connection's lock is passed on
// (after that rollback) rather than ignored: work skipped because the database was busy must
// not pass for work done.
template <typename Result, typename Work>
Result ignoringErrors(Database& db, Result fallback, Work work)
{
    const bool savepoint = !db.dialect().isSqlite() && db.transactionDepth() > 0;
    try {
        if (savepoint)
            db.exec(QStringLiteral("SAVEPOINT vz_tolerant"));
        Result result = work();
        if (savepoint)
            db.exec(QStringLiteral("RELEASE SAVEPOINT vz_tolerant"));
        return result;
    } catch (const std::exception& error) {
        if (savepoint) {
            try {
                db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT vz_tolerant"));
                db.exec(QStringLiteral("RELEASE SAVEPOINT vz_tolerant"));
            } catch (const DbError&) {
                // The transaction was spoilt before; its owner will see that.
            }
        }
        if (busyToPassOn(db, error))
            throw;
        return fallback;
    }
}

// The same for work without a result; true when it succeeded.
template <typename Work> bool ignoringErrors(Database& db, Work work)
{
    return ignoringErrors(db, false, [&] {
        work();
        return true;
    });
}

// Work that must not be skipped for a busy database: while the guard lives, ignoringErrors passes
// busy failures on, and statements wait `lockWaitMs` for another connection's lock (not the
// normal wait, and on PostgreSQL not without end) before they fail as busy. A guard made while
// another lives leaves everything to the outer one.
class LockFailuresRaised {
public:
    LockFailuresRaised(Database& db, int lockWaitMs) : m_db(db), m_outer(!db.raisesBusy())
    {
        if (!m_outer)
            return;
        m_db.setLockWait(lockWaitMs);
        m_db.raisesBusy() = true;
    }
    ~LockFailuresRaised()
    {
        if (!m_outer)
            return;
        m_db.raisesBusy() = false;
        try {
            m_db.restoreLockWait();
        } catch (const DbError&) {
            // The connection is gone or spoilt; its next statement reports that.
        }
    }
    LockFailuresRaised(const LockFailuresRaised&) = delete;
    LockFailuresRaised& operator=(const LockFailuresRaised&) = delete;

private:
    Database& m_db;
    bool m_outer;
};

} // namespace vz
