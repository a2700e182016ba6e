#pragma once

#include "data/Database.h"

#include <QPair>
#include <QSqlRecord>
#include <QStringList>

namespace vz::test {

using Row = QList<QPair<QString, Value>>;

// Adds one row, naming only the columns a test cares about; the others stay Null.
inline void insertRow(Database& db, const QString& table, const Row& values)
{
    QStringList columns;
    QStringList marks;
    QList<Value> params;
    for (const auto& [column, value] : values) {
        columns << column;
        marks << QStringLiteral("?");
        params << value;
    }
    db.exec(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            params);
}

// Every row of the statement as "value|value|...", a Null shown as "NULL"; for comparing rows
// read on either backend.
inline QStringList queryRows(Database& db, const QString& sql, const QList<Value>& params = {})
{
    QStringList rows;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << db.read(q, i).textOr(QStringLiteral("NULL"));
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace vz::test
