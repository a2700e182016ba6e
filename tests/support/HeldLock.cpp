#include "support/HeldLock.h"

namespace vz::test {

HeldLock::HeldLock(Database& db, const QString& table) : m_db(db), m_other(db.openSecond())
{
    if (db.dialect().isSqlite()) {
        m_db.exec(QStringLiteral("PRAGMA busy_timeout=50"));
        m_other->exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        // The window's try at a time: no wait beside it either.
        m_db.setLockWait(Database::kLockTryMs);
        m_other->exec(QStringLiteral("BEGIN"));
        m_other->exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table));
    }
}

HeldLock::~HeldLock()
{
    try {
        release();
    } catch (...) {
        // The test has failed already if the connection broke.
    }
}

void HeldLock::release()
{
    if (!m_other)
        return;
    m_other->exec(QStringLiteral("ROLLBACK"));
    m_other.reset();
    m_db.restoreLockWait();
}

} // namespace vz::test
