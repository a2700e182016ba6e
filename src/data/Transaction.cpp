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
        // Inside from here on: the numbering lock is waited for as a transaction's statements are.
        ++m_db.transactionDepth();
        try {
            m_db.transactionBegun();
            for (int i = 1; i < statements.size(); ++i)
                m_db.exec(statements.at(i));
        } catch (...) {
            --m_db.transactionDepth();
            m_db.exec(QStringLiteral("ROLLBACK"));
            m_db.transactionEnded();
            throw;
        }
        return;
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
        m_db.transactionEnded();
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
        m_db.transactionEnded();
        throw DbError(QStringLiteral("The changes were abandoned and nothing was saved."));
    }
    try {
        m_db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            m_db.exec(QStringLiteral("ROLLBACK"));
            m_db.transactionEnded();
        } catch (...) {
        }
        throw;
    }
    m_db.transactionEnded();
}

void Transaction::planForTheValues()
{
    if (!m_db.dialect().isSqlite())
        m_db.exec(QStringLiteral("SET LOCAL plan_cache_mode = force_custom_plan"));
}

} // namespace vz
