#include "data/RowInserts.h"

#include "data/Database.h"

#include <algorithm>

namespace vz {

size_t rowsPerInsert(const Dialect& dialect)
{
    return dialect.isSqlite() ? 1 : 100;
}

void insertRows(Database& db, const QString& table, const QStringList& columns, size_t count,
                const std::function<QList<Value>(size_t)>& valuesOf,
                const std::function<void(size_t)>& afterStatement)
{
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    const QString row = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                               .arg(table, columns.join(QStringLiteral(", ")));
    const size_t perStatement = rowsPerInsert(db.dialect());
    for (size_t first = 0; first < count; first += perStatement) {
        const size_t last = std::min(count, first + perStatement);
        QStringList placeholders;
        QList<Value> values;
        for (size_t i = first; i < last; ++i) {
            placeholders << row;
            values << valuesOf(i);
        }
        db.exec(insert + placeholders.join(QStringLiteral(", ")), values);
        if (afterStatement)
            afterStatement(last);
    }
}

namespace {

// One row's update by itself: only the columns it changes.
void updateRow(Database& db, const QString& table, const QString& keyColumn,
               const QStringList& columns, const RowUpdate& update)
{
    QStringList sets;
    QList<Value> values;
    for (size_t c = 0; c < update.values.size() && c < size_t(columns.size()); ++c) {
        if (!update.values[c])
            continue;
        sets << columns.at(qsizetype(c)) + QStringLiteral(" = ?");
        values << *update.values[c];
    }
    if (sets.isEmpty())
        return;
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                .arg(table, sets.join(QStringLiteral(", ")), keyColumn),
            values << update.key);
}

} // namespace

void updateRows(Database& db, const QString& table, const QString& keyColumn,
                const QStringList& columns, const std::vector<RowUpdate>& updates)
{
    const size_t perStatement = rowsPerInsert(db.dialect());
    for (size_t first = 0; first < updates.size(); first += perStatement) {
        const size_t last = std::min(updates.size(), first + perStatement);
        if (last - first == 1) {
            updateRow(db, table, keyColumn, columns, updates[first]);
            continue;
        }
        // Each column takes its rows' values by their keys; a row that leaves the column out
        // keeps what it holds.
        QStringList sets;
        QList<Value> values;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            QString cases;
            for (size_t i = first; i < last; ++i) {
                const std::vector<std::optional<Value>>& row = updates[i].values;
                if (size_t(c) >= row.size() || !row[size_t(c)])
                    continue;
                cases += QStringLiteral(" WHEN ? THEN ?");
                values << updates[i].key << *row[size_t(c)];
            }
            if (!cases.isEmpty())
                sets << QStringLiteral("%1 = CASE %2%3 ELSE %1 END")
                            .arg(columns.at(c), keyColumn, cases);
        }
        if (sets.isEmpty())
            continue;
        QStringList keys;
        for (size_t i = first; i < last; ++i) {
            keys << QStringLiteral("?");
            values << updates[i].key;
        }
        db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (%4)")
                    .arg(table, sets.join(QStringLiteral(", ")), keyColumn,
                         keys.join(QStringLiteral(", "))),
                values);
    }
}

} // namespace vz
