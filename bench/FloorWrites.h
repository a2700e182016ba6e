#pragma once

#include "data/Database.h"

#include <QPair>
#include <QStringList>
#include <algorithm>

namespace vz::bench {

// Rows inserted into `table` as plainly as a program can: on a server a hundred rows to a
// statement (a few round trips; Qt's driver binds the values of one statement in a time that grows
// faster than their number, so one statement of every row is slower), on SQLite one short
// statement a row, prepared once (there are no round trips, and a short statement runs faster
// than a long one parses). The floor a benchmark sets a document's writes against; the caller
// holds the transaction.
inline void insertEveryRow(Database& db, const QString& table, const QStringList& columns,
                           const QList<QList<Value>>& rows)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                               .arg(table, columns.join(QStringLiteral(", ")));
    const qsizetype perStatement = db.dialect().isSqlite() ? 1 : 100;
    for (qsizetype first = 0; first < rows.size(); first += perStatement) {
        QStringList placeholders;
        QList<Value> values;
        for (qsizetype i = first; i < std::min(rows.size(), first + perStatement); ++i) {
            placeholders << row;
            values << rows.at(i);
        }
        db.exec(insert + placeholders.join(QStringLiteral(", ")), values);
    }
}

// One column of rows of `table` set by their key (of the server's type `keyType`), as plainly as
// insertEveryRow inserts rows: one short statement a row on SQLite, a hundred rows to a statement
// from a list of values on a server. The caller holds the transaction.
inline void updateEveryRow(Database& db, const QString& table, const QString& key,
                           const QString& keyType, const QString& column,
                           const QList<QPair<Value, Value>>& rows)
{
    if (db.dialect().isSqlite()) {
        for (const auto& [rowKey, value] : rows)
            db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, key),
                    {value, rowKey});
        return;
    }
    for (qsizetype first = 0; first < rows.size(); first += 100) {
        QStringList marks;
        QList<Value> values;
        for (qsizetype i = first; i < std::min(rows.size(), first + 100); ++i) {
            marks << QStringLiteral("(CAST(? AS %1), CAST(? AS double precision))").arg(keyType);
            values << rows.at(i).first << rows.at(i).second;
        }
        db.exec(QStringLiteral("UPDATE %1 SET %2 = v.b FROM (VALUES %3) AS v(k, b) WHERE %1.%4 "
                               "= v.k")
                    .arg(table, column, marks.join(QStringLiteral(", ")), key),
                values);
    }
}

} // namespace vz::bench
