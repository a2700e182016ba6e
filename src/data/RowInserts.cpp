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

} // namespace vz
