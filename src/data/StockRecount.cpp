#include "data/StockRecount.h"

#include "data/Database.h"
#include "data/IgnoringErrors.h"
#include "data/Transaction.h"

namespace vz {

namespace {

// An item row whose stored figures are not its movements' q.NQTy and q.NBon: the rows a recount
// writes, and the ones the background check finds wrong.
QString figuresDiffer(const QString& item)
{
    return QStringLiteral("(%1.Stock IS NULL OR %1.Bonus IS NULL OR %1.Stock <> q.NQTy OR "
                          "%1.Bonus <> q.NBon)")
        .arg(item);
}

} // namespace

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
    const QString sql = QStringLiteral("UPDATE stock SET Stock = q.NQTy, Bonus = q.NBon FROM "
                                       "(SELECT Itemcode, NQTy, NBon FROM QNetStock%1) q "
                                       "WHERE q.Itemcode = stock.ItemCode AND %2")
                            .arg(selected, figuresDiffer(QStringLiteral("stock")));
    db.exec(sql, params);
}

void RecountStock(Database& db, const StockFilter& filter)
{
    // A recount that fails leaves the stored quantities; the next one puts them right.
    ignoringErrors(db, [&] { recountStockOrThrow(db, filter); });
}

bool readItemNetStock(Database& db, const QString& itemCode, qint64& units, qint64& bonus)
{
    // QNetStock's sums for one item, each movement table read once: its units and bonus come from
    // the same index entries.
    const auto sums = [](const QString& table, const QString& alias, const QString& unitsOf,
                         const QString& bonusOf) {
        return QStringLiteral(" CROSS JOIN (SELECT COALESCE(SUM(%3), 0) AS units, "
                              "COALESCE(SUM(%4), 0) AS bonus FROM %1 WHERE ItemCode = ?) %2")
            .arg(table, alias, unitsOf, bonusOf);
    };
    static const QString sql =
        QStringLiteral("SELECT CAST(COALESCE(s.OpStock, 0) + c.units + i.units - r.units AS "
                       "BIGINT), CAST(COALESCE(s.OpBonus, 0) + c.bonus + i.bonus - r.bonus AS "
                       "BIGINT) FROM stock s") +
        sums(QStringLiteral("stcard"), QStringLiteral("c"), QStringLiteral("Stock"),
             QStringLiteral("Bonus")) +
        sums(QStringLiteral("Invoice"), QStringLiteral("i"),
             QStringLiteral("COALESCE(Ret, 0) - COALESCE(Qty, 0)"),
             QStringLiteral("COALESCE(BonRet, 0) - COALESCE(Bonus, 0)")) +
        sums(QStringLiteral("StockReturn"), QStringLiteral("r"), QStringLiteral("Stock"),
             QStringLiteral("Bonus")) +
        QStringLiteral(" WHERE s.ItemCode = ? LIMIT 1");
    const Value code(itemCode);
    QSqlQuery q = db.exec(sql, {code, code, code, code});
    if (!q.next())
        return false;
    units = db.read(q, 0).toLong();
    bonus = db.read(q, 1).toLong();
    q.finish();
    return true;
}

void RecountItemStock(Database& db, const QString& itemCode)
{
    qint64 units = 0;
    qint64 bonus = 0;
    if (!readItemNetStock(db, itemCode, units, bonus))
        return;
    // Written only when it differs: a lookup that changes nothing takes no write lock.
    const Value unitsValue(units);
    const Value bonusValue(bonus);
    db.exec(QStringLiteral("UPDATE stock SET Stock = ?, Bonus = ? WHERE ItemCode = ? AND "
                           "(Stock IS NULL OR Bonus IS NULL OR Stock <> ? OR Bonus <> ?)"),
            {unitsValue, bonusValue, Value(itemCode), unitsValue, bonusValue});
}

QStringList itemsWithWrongStock(Database& db, const QString& first, const QString& last)
{
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT DISTINCT s.ItemCode FROM stock s INNER JOIN "
                       "(SELECT Itemcode, NQTy, NBon FROM QNetStock WHERE Itemcode >= ? AND "
                       "Itemcode <= ?) q ON q.Itemcode = s.ItemCode WHERE %1")
            .arg(figuresDiffer(QStringLiteral("s"))),
        {Value(first), Value(last)});
    QStringList codes;
    while (q.next())
        codes << db.read(q, 0).toText();
    return codes;
}

int recountWrongItems(Database& db, const std::function<bool()>& stop, int sliceItems,
                      const std::function<bool()>& mayWrite)
{
    QStringList codes;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT ItemCode FROM stock WHERE ItemCode "
                                             "IS NOT NULL ORDER BY ItemCode"));
        while (q.next())
            codes << db.read(q, 0).toText();
    }
    int recounted = 0;
    const qsizetype slice = qMax(1, sliceItems);
    for (qsizetype i = 0; i < codes.size(); i += slice) {
        if (stop && stop())
            break;
        const qsizetype last = qMin(i + slice, codes.size()) - 1;
        const QStringList wrong = itemsWithWrongStock(db, codes.at(i), codes.at(last));
        if (wrong.isEmpty())
            continue;
        if (mayWrite && !mayWrite())
            break;
        // Counted again under the lock: a save that changed one of them since the read has
        // committed by now, and the statement reads what it wrote.
        Transaction transaction(db);
        recountStockOrThrow(db, StockFilter::itemList(wrong));
        transaction.commit();
        recounted += int(wrong.size());
    }
    return recounted;
}

} // namespace vz
