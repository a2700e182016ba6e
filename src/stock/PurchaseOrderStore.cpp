#include "stock/PurchaseOrderStore.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/Transaction.h"

#include <vector>

namespace vz::stock {

namespace {

// Rows of one item name keep the order of their codes, so the numbering and the printout agree.
const QString kOrderSequence = QStringLiteral(" ORDER BY ItemName, ItemCode");

// An item's current cost, as a column of a statement over PerOrder; 0 without a `stock` row.
const QString kCurrentCost = QStringLiteral(
    "COALESCE((SELECT stock.Perpr FROM stock WHERE stock.ItemCode = PerOrder.ItemCode LIMIT 1), "
    "0)");

} // namespace

BoundQuery companyItems(qint32 company)
{
    return {QStringLiteral("SELECT ItemCode AS Code, ItemName AS Name, "
                           "COALESCE(Stock, 0) + COALESCE(Bonus, 0) AS QTY FROM stock "
                           "WHERE Cmp = ? ORDER BY ItemName"),
            {Value(company)}};
}

QStringList companyEntries(Database& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT SNO, Name FROM company ORDER BY Name"));
    QStringList entries;
    while (q.next())
        entries << db.read(q, 0).textOr(QString()) + QString(8, QLatin1Char(' ')) +
                       db.read(q, 1).textOr(QString());
    return entries;
}

bool addToPurchaseOrder(Database& db, const QString& itemCode, const QString& itemName)
{
    // Tested inside the transaction, so two workstations never list one item twice.
    Transaction tx(db);
    if (RecordExists(db, QStringLiteral("PerOrder"), QStringLiteral("ItemCode"),
                     QStringLiteral("ItemCode = ?"), {Value(itemCode)}))
        return false;
    db.exec(
        QStringLiteral("INSERT INTO PerOrder (ItemCode, ItemName, Qty, Per) VALUES (?, ?, ?, 0)"),
        {Value(itemCode), Value(itemName), Value(kOrderedQuantity)});
    tx.commit();
    return true;
}

BoundQuery purchaseOrderRows(Database& db)
{
    return {QStringLiteral("SELECT %1, ItemCode, ItemName, Qty, Per, SNO, Perpr, Net FROM PerOrder")
                    .arg(db.dialect().rowIdentity()) +
                kOrderSequence,
            {}};
}

PurchaseOrderTotals purchaseOrderTotals(Database& db)
{
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT COUNT(*), SUM(%1 * COALESCE(Qty, 0)) FROM PerOrder")
                    .arg(kCurrentCost));
    PurchaseOrderTotals totals;
    if (q.next()) {
        totals.items = int(db.read(q, 0).numberOr(0));
        totals.amount = db.read(q, 1).numberOr(0);
    }
    return totals;
}

std::optional<Value> setOrderQuantity(Database& db, const Value& rowId, const QString& itemCode,
                                      qint32 quantity)
{
    QSqlQuery q = db.exec(
        QStringLiteral("UPDATE PerOrder SET Qty = ? WHERE %1 = ? AND ItemCode = ? RETURNING %1")
            .arg(db.dialect().rowIdentity()),
        {Value(quantity), rowId, Value(itemCode)});
    if (!q.next())
        return std::nullopt;
    return db.read(q, 0);
}

void clearPurchaseOrder(Database& db)
{
    db.exec(QStringLiteral("DELETE FROM PerOrder"));
}

bool priceOrderForPrinting(Database& db, const std::function<void()>& beforeCommit)
{
    struct Line {
        Value id;
        double quantity;
        double cost;
    };
    Transaction tx(db);
    std::vector<Line> lines;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1, Qty, %2 FROM PerOrder")
                                  .arg(db.dialect().rowIdentity(), kCurrentCost) +
                              kOrderSequence);
        while (q.next())
            lines.push_back({db.read(q, 0), db.read(q, 1).numberOr(0), db.read(q, 2).numberOr(0)});
    }
    if (lines.empty())
        return false;
    const QString update = QStringLiteral("UPDATE PerOrder SET SNO = ?, Perpr = ?, Net = ? "
                                          "WHERE %1 = ?")
                               .arg(db.dialect().rowIdentity());
    int number = 0;
    for (const Line& line : lines)
        db.exec(update, {Value(++number), Value(line.cost), amountValue(line.cost * line.quantity),
                         line.id});
    if (beforeCommit)
        beforeCommit();
    tx.commit();
    return true;
}

BoundQuery orderReportRows(bool roll)
{
    return {(roll ? QStringLiteral("SELECT ItemName, Perpr, Qty, Net FROM PerOrder")
                  : QStringLiteral("SELECT SNO, ItemName, Qty, Net, Perpr FROM PerOrder")) +
                kOrderSequence,
            {}};
}

} // namespace vz::stock
