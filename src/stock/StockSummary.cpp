#include "stock/StockSummary.h"

#include "data/Database.h"
#include "data/RowInserts.h"
#include "data/Transaction.h"

#include <QSqlQuery>

namespace vz::stock {

namespace {

// `Summary` keeps no line number, so the lines are read back by their own cells. The items go
// in ordered by the very cells they give a line (the stored upper-case name, then the
// quantity), so line after line the first column's cells ascend; where two lines tie there,
// the next column's cells decide, and a column's empty cells come after its filled ones. Lines
// that tie on every cell are alike, and their order shows nowhere.
const char* const kSummaryLines =
    "select Part1,N1,Part2,N2,Part3,N3 from Summary where CompN = ? "
    "order by Part1, N1, Part2 is null, Part2, N2, Part3 is null, Part3, N3";

struct SummaryItem {
    Value name;
    Value quantity;
};

} // namespace

SummaryShape summaryShape(int items)
{
    return {items / 3, items % 3};
}

SummaryShape BuildSummary(Database& db, const QString& workstationKey, const SummaryChoice& choice)
{
    QString sql = QStringLiteral("SELECT COALESCE(UPPER(ItemName), ''), Stock + Bonus FROM stock "
                                 "WHERE ItemCode IS NOT NULL");
    QList<Value> params;
    if (choice.presentStock)
        sql += QStringLiteral(" AND Stock + Bonus <> 0");
    if (choice.company) {
        sql += QStringLiteral(" AND Cmp = ?");
        params << Value(*choice.company);
    }
    sql += QStringLiteral(" ORDER BY 1, 2");

    Transaction transaction(db);
    std::vector<SummaryItem> items;
    QSqlQuery query = db.exec(sql, params);
    while (query.next())
        items.push_back({db.read(query, 0), db.read(query, 1)});
    const SummaryShape shape = summaryShape(int(items.size()));

    db.exec(QStringLiteral("DELETE FROM Summary WHERE CompN = ?"), {Value(workstationKey)});
    const int a = shape.perColumn;
    const int firstColumnLines = shape.lines();
    insertRows(db, QStringLiteral("Summary"),
               {QStringLiteral("CompN"), QStringLiteral("Part1"), QStringLiteral("N1"),
                QStringLiteral("Part2"), QStringLiteral("N2"), QStringLiteral("Part3"),
                QStringLiteral("N3")},
               size_t(shape.lines()), [&](size_t i) {
                   const int line = int(i);
                   QList<Value> values{Value(workstationKey), items[i].name, items[i].quantity};
                   for (int column = 1; column <= 2; ++column) {
                       if (line < a) {
                           const SummaryItem& item =
                               items[size_t(firstColumnLines + (column - 1) * a + line)];
                           values << item.name << item.quantity;
                       } else {
                           values << Value::null() << Value::null();
                       }
                   }
                   return values;
               });
    transaction.commit();
    return shape;
}

BoundQuery summaryLines(const QString& workstationKey)
{
    return {QString::fromLatin1(kSummaryLines), {Value(workstationKey)}};
}

void clearSummary(Database& db, const QString& workstationKey)
{
    db.exec(QStringLiteral("DELETE FROM Summary WHERE CompN = ?"), {Value(workstationKey)});
}

} // namespace vz::stock
