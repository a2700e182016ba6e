#include "stock/PurchaseOrderStore.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/RowStream.h"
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

// The figures a row shows and prints, worked as they are read and stored nowhere: its line
// number in the order of the item names, its unit cost (the item's current one) and its net
// (cost x quantity).
const QString kWorkedFigures =
    QStringLiteral("ROW_NUMBER() OVER (ORDER BY ItemName, ItemCode) AS SNO, %1 AS Perpr, "
                   "%1 * COALESCE(Qty, 0) AS Net")
        .arg(kCurrentCost);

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
    QStringList entries;
    RowStream::forEachRow(db, QStringLiteral("SELECT SNO, Name FROM company ORDER BY Name"), {},
                          [&](std::span<const Value> row) {
                              entries << row[0].textOr(QString()) + QString(8, QLatin1Char(' ')) +
                                             row[1].textOr(QString());
                          });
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
    return {QStringLiteral("SELECT %1, ItemCode, ItemName, Qty, Per, %2 FROM PerOrder")
                    .arg(db.dialect().rowIdentity(), kWorkedFigures) +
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

bool purchaseOrderListed(Database& db)
{
    return db.exec(QStringLiteral("SELECT 1 FROM PerOrder LIMIT 1")).next();
}

BoundQuery orderReportRows(bool roll)
{
    return {(roll ? QStringLiteral("SELECT ItemName, Perpr, Qty, Net FROM ")
                  : QStringLiteral("SELECT SNO, ItemName, Qty, Net, Perpr FROM ")) +
                QStringLiteral("(SELECT ItemName, ItemCode, Qty, ") + kWorkedFigures +
                QStringLiteral(" FROM PerOrder) o") + kOrderSequence,
            {}};
}

} // namespace vz::stock
