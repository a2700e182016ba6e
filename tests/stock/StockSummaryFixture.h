#pragma once

#include "StockRows.h"
#include "data/Database.h"
#include "stock/StockSummaryPrintout.h"

#include <QSqlQuery>

#include <vector>

namespace vz::test {

// Items "Item01", "Item02", ... of company `company`, item i holding i units.
inline void addNumberedItems(Database& db, int count, int company = 1)
{
    for (int i = 1; i <= count; ++i)
        addItem(db, QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')),
                QStringLiteral("Item%1").arg(i, 2, 10, QLatin1Char('0')), company, i);
}

// The summary lines as "NAME qty|NAME qty|NAME qty", an empty cell as "".
inline QStringList shownLines(const std::vector<stock::SummaryLine>& lines)
{
    QStringList shown;
    for (const stock::SummaryLine& line : lines) {
        QStringList cells;
        for (size_t column = 0; column < 3; ++column)
            cells << (line.names[column] + QLatin1Char(' ') + line.quantities[column]).trimmed();
        shown << cells.join(QLatin1Char('|'));
    }
    return shown;
}

// How many `Summary` rows carry the workstation key.
inline int summaryRows(Database& db, const QString& key)
{
    return int(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM Summary WHERE CompN = ?"), {Value(key)})
            .numberOr(-1));
}

} // namespace vz::test
