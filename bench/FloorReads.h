#pragma once

#include "data/BoundQuery.h"
#include "data/Database.h"

#include <QSqlRecord>

namespace vz::bench {

// Every column of every row of the statement read by its index, as it comes from the driver:
// the least a program does to read the same rows, and the floor a benchmark sets a window's
// reads against. Returns the rows read.
inline qint64 readEveryValue(Database& db, const QString& sql, const QList<Value>& params = {})
{
    QSqlQuery q = db.exec(sql, params);
    const int columns = q.record().count();
    qint64 rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            (void)q.value(c);
        ++rows;
    }
    return rows;
}

inline qint64 readEveryValue(Database& db, const BoundQuery& statement)
{
    return readEveryValue(db, statement.sql, statement.params);
}

} // namespace vz::bench
