#include "data/Transaction.h"

#include "data/Database.h"

namespace vz {

Transaction::Transaction(Database& db) : m_db(db)
{
    if (m_db.transactionDepth() == 0) {
        m_outer = true;
        m_db.rollbackOnly() = false;
        // A closed period's archive is read-only: its connection writes only the attached
        // current database's tables, whose lock the first write takes.
        const QStringList statements = m_db.target().currentFile.isEmpty()
                                           ? m_db.dialect().beginLockedTransaction()
                                           : QStringList{QStringLiteral("BEGIN")};
        m_db.exec(statements.first());
        try {
            for (int i = 1; i < statements.size(); ++i)
                m_db.exec(statements.at(i));
        } catch (...) {
            m_db.exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    }
    ++m_db.transactionDepth();
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    --m_db.transactionDepth();
    if (!m_outer) {
        m_db.rollbackOnly() = true;
        return;
    }
    try {
        m_db.exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // Nothing more can be done in a destructor; the connection drops the transaction.
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_done = true;
    --m_db.transactionDepth();
    if (!m_outer)
        return;
    if (m_db.rollbackOnly()) {
        m_db.exec(QStringLiteral("ROLLBACK"));
        throw DbError(QStringLiteral("The changes were abandoned and nothing was saved."));
    }
    try {
        m_db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
}

void Transaction::planForTheValues()
{
    if (!m_db.dialect().isSqlite())
        m_db.exec(QStringLiteral("SET LOCAL plan_cache_mode = force_custom_plan"));
}

} // namespace vz
