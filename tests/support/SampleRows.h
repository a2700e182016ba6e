#pragma once

#include "data/Database.h"

#include <QPair>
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

} // namespace vz::test
