#include "data/StockRecount.h"

#include "data/Database.h"
#include "data/IgnoringErrors.h"

namespace vz {

void recountStockOrThrow(Database& db, const StockFilter& filter)
{
    QString selected;
    QList<Value> params;
    switch (filter.kind) {
    case StockFilter::Kind::AllItems:
        break;
    case StockFilter::Kind::InvoiceItems:
        selected =
            QStringLiteral(" WHERE Itemcode IN (SELECT ItemCode FROM Invoice WHERE InvNo = ?)");
        params << Value(filter.number);
        break;
    case StockFilter::Kind::CardItems:
        selected = QStringLiteral(" WHERE Itemcode IN (SELECT ItemCode FROM stcard WHERE nbr = ?)");
        params << Value(filter.number);
        break;
    case StockFilter::Kind::ItemList: {
        if (filter.items.isEmpty())
            return;
        QStringList marks;
        for (const QString& code : filter.items) {
            marks << QStringLiteral("?");
            params << Value(code);
        }
        selected = QStringLiteral(" WHERE Itemcode IN (%1)").arg(marks.join(','));
        break;
    }
    }
    // One set statement; the filter narrows the view before the join so that a recount of a few
    // items reads only their movements. Only the rows whose figures change are written: a full
    // recount usually finds nearly every item right.
    const QString sql =
        QStringLiteral("UPDATE stock SET Stock = q.NQTy, Bonus = q.NBon FROM "
                       "(SELECT Itemcode, NQTy, NBon FROM QNetStock%1) q "
                       "WHERE q.Itemcode = stock.ItemCode AND (stock.Stock IS NULL OR "
                       "stock.Bonus IS NULL OR stock.Stock <> q.NQTy OR stock.Bonus <> q.NBon)")
            .arg(selected);
    db.exec(sql, params);
}

void RecountStock(Database& db, const StockFilter& filter)
{
    // A recount that fails leaves the stored quantities; the next one puts them right.
    ignoringErrors(db, [&] { recountStockOrThrow(db, filter); });
}

void RecountItemStock(Database& db, const QString& itemCode)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT NQTy, NBon FROM QNetStock WHERE Itemcode = ?"),
                          {Value(itemCode)});
    if (!q.next())
        return;
    const Value qty = db.read(q, 0);
    const Value bonus = db.read(q, 1);
    q.finish();
    // Written only when it differs: a lookup that changes nothing takes no write lock.
    const Value units(qty.toLong());
    const Value bonusUnits(bonus.toLong());
    db.exec(QStringLiteral("UPDATE stock SET Stock = ?, Bonus = ? WHERE ItemCode = ? AND "
                           "(Stock IS NULL OR Bonus IS NULL OR Stock <> ? OR Bonus <> ?)"),
            {units, bonusUnits, Value(itemCode), units, bonusUnits});
}

} // namespace vz
