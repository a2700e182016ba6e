#include "data/Transaction.h"

#include "data/Database.h"

#include <QScopeGuard>

#include <utility>

namespace vz {

Transaction::Transaction(Database& db, Durability durability) : m_db(db)
{
    if (m_db.transactionDepth() == 0) {
        m_outer = true;
        m_db.rollbackOnly() = false;
        const bool sqlite = m_db.dialect().isSqlite();
        // SQLite's level is the connection's: lowered before the transaction, set back after it.
        // In WAL mode NORMAL writes the commit to the log without waiting for the disk; the next
        // synced commit or checkpoint takes it to the disk with its own.
        if (durability == Durability::Scratch && sqlite) {
            m_syncedLevel = m_db.scalar(QStringLiteral("PRAGMA synchronous")).toText();
            m_db.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        }
        // A closed period's archive is read-only: its connection writes only the attached
        // current database's tables, whose lock the first write takes.
        QStringList statements = m_db.target().currentFile.isEmpty()
                                     ? m_db.dialect().beginLockedTransaction()
                                     : QStringList{QStringLiteral("BEGIN")};
        // The server writes an asynchronous commit to its log on its own time, at once.
        if (durability == Durability::Scratch && !sqlite)
            statements << QStringLiteral("SET LOCAL synchronous_commit = off");
        try {
            m_db.exec(statements.first());
        } catch (...) {
            finish(QString(), false);
            throw;
        }
        // Inside from here on: the numbering lock is waited for as a transaction's statements are.
        ++m_db.transactionDepth();
        try {
            m_db.transactionBegun();
            for (int i = 1; i < statements.size(); ++i)
                m_db.exec(statements.at(i));
        } catch (...) {
            --m_db.transactionDepth();
            finish(QStringLiteral("ROLLBACK"));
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
        finish(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // Nothing more can be done in a destructor; the connection drops the transaction.
    }
}

void Transaction::finish(const QString& statement, bool begun)
{
    const auto restore = qScopeGuard([this] {
        if (m_syncedLevel.isEmpty())
            return;
        const int level = std::exchange(m_syncedLevel, QString()).toInt();
        try {
            m_db.exec(QStringLiteral("PRAGMA synchronous = %1").arg(level));
        } catch (const DbError&) {
            // The connection is gone or spoilt; its next statement says so.
        }
    });
    if (!statement.isEmpty())
        m_db.exec(statement);
    if (begun)
        m_db.transactionEnded();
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
        finish(QStringLiteral("ROLLBACK"));
        throw DbError(QStringLiteral("The changes were abandoned and nothing was saved."));
    }
    try {
        m_db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            finish(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
        throw;
    }
    finish(QString());
}

void Transaction::planForTheValues()
{
    if (!m_db.dialect().isSqlite())
        m_db.exec(QStringLiteral("SET LOCAL plan_cache_mode = force_custom_plan"));
}

} // namespace vz
