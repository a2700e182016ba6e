#pragma once

#include "data/Database.h"

#include <QStringList>

namespace vz::bench {

// Rows inserted into `table` as plainly as a program can: on a server all of them in one
// statement (one round trip), on SQLite one short statement a row, prepared once (there are no
// round trips, and a short statement runs faster than a long one parses). The floor a
// benchmark sets a document's writes against; the caller holds the transaction.
inline void insertEveryRow(Database& db, const QString& table, const QStringList& columns,
                           const QList<QList<Value>>& rows)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                               .arg(table, columns.join(QStringLiteral(", ")));
    if (db.dialect().isSqlite()) {
        for (const QList<Value>& values : rows)
            db.exec(insert + row, values);
        return;
    }
    if (rows.isEmpty())
        return;
    QStringList placeholders;
    QList<Value> values;
    for (const QList<Value>& one : rows) {
        placeholders << row;
        values << one;
    }
    db.exec(insert + placeholders.join(QStringLiteral(", ")), values);
}

} // namespace vz::bench
