#pragma once

#include "data/Database.h"

#include <QMap>
#include <QStringList>

namespace vz::test {

// How many times each table was both vacuumed and analysed by a statement on PostgreSQL (the
// server's own vacuum is counted apart), by its name in lower case. SQLite: the one entry
// "sqlite_stat1", 1 when the file holds statistics for its planner, else 0.
inline QMap<QString, qint64> tidyCounts(Database& db, const QStringList& tables)
{
    QMap<QString, qint64> counts;
    if (db.dialect().isSqlite()) {
        counts.insert(QStringLiteral("sqlite_stat1"),
                      db.tableExists(QStringLiteral("sqlite_stat1")) ? 1 : 0);
        return counts;
    }
    for (const QString& table : tables) {
        const QString name = table.toLower().remove(QLatin1Char('"'));
        counts.insert(name, db.scalar(QStringLiteral("SELECT LEAST(vacuum_count, analyze_count) "
                                                     "FROM pg_stat_user_tables WHERE schemaname = "
                                                     "current_schema() AND relname = ?"),
                                      {Value(name)})
                                .toLong());
    }
    return counts;
}

// The counts expected after one more tidying of every table (PostgreSQL); SQLite's stay as they
// were, with no statistics.
inline QMap<QString, qint64> tidiedOnceMore(Database& db, QMap<QString, qint64> counts)
{
    if (db.dialect().isSqlite())
        return {{QStringLiteral("sqlite_stat1"), 0}};
    for (qint64& count : counts)
        ++count;
    return counts;
}

// Where the server's log has come to (PostgreSQL; empty on SQLite).
inline QString logPosition(Database& db)
{
    if (db.dialect().isSqlite())
        return QString();
    return db.scalar(QStringLiteral("SELECT pg_current_wal_insert_lsn()::text")).toText();
}

// True when a checkpoint has begun since the log stood at `position` (PostgreSQL): every page
// changed before then has been written out. SQLite: true, it has no such step.
inline bool checkpointSince(Database& db, const QString& position)
{
    if (db.dialect().isSqlite())
        return true;
    return db.scalar(QStringLiteral("SELECT CASE WHEN redo_lsn >= ?::pg_lsn THEN 1 ELSE 0 END "
                                    "FROM pg_control_checkpoint()"),
                     {Value(position)})
               .toLong() == 1;
}

} // namespace vz::test
