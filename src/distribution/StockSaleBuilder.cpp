/*
 * Works out a stock statement backwards from the quantity each item has now. The items of a
 * company and their movements are first read into memory, one grouped query per kind of movement,
 * and matched by item code. One of two row functions then turns each item into the cells of a GRP
 * row, in the order of the shared column list, and the workstation key is appended as the last
 * cell. Only after that does a transaction open to replace the workstation's earlier rows, so a
 * failed read never touches them.
 */
#include "distribution/StockSaleBuilder.h"

#include "data/Database.h"
#include "data/RowInserts.h"
#include "data/Transaction.h"
#include "data/Value.h"

#include <QHash>
#include <QSqlQuery>

#include <cmath>
#include <vector>

namespace vz::distribution {

namespace {

// An item's movements of one kind: everything dated from the start, and what of it is dated
// after the end.
struct StockSaleSpan {
    qint64 fromStart = 0;
    qint64 afterEnd = 0;
    // With 30 pieces from the start date on and 12 of them after the end, 18 belong to the period.
    qint64 inPeriod() const { return fromStart - afterEnd; }
};

// The zero defaults matter: an item with no invoice lines gets a default object and so counts as
// unmoved.
struct StockSaleLines {
    StockSaleSpan qty;
    StockSaleSpan bonus;
    StockSaleSpan ret;
    StockSaleSpan bonusRet;
};

// Each span counts stock and bonus pieces together, unlike the invoice lines, which keep them
// apart.
struct StockSaleCards {
    StockSaleSpan received;
    StockSaleSpan returned; // to the supplier
};

struct StockSaleItem {
    Value code;
    Value name;
    double tradePrice = 0;
    qint64 current = 0; // stock plus bonus
    QString group;
    qint64 pack = 0;
};

qint64 stockSaleWholeOf(const Value& value)
{
    // Null and empty both count as 0. llround takes halves away from zero, so 2.5 becomes 3 and
    // -2.5 becomes -3.
    return value.isNull() || value.isEmpty() ? 0 : qint64(std::llround(value.toDouble()));
}

// Halves go to the even number, as the statement's values are rounded.
double stockSaleRoundHalfEven(double value)
{
    // nearbyint follows the rounding mode in force, which is half-to-even unless something changes
    // it: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

// Subquery shared by the movement reads. It brings one placeholder of its own, so the company must
// be bound at the place where the text is inserted, which is last in both.
QString stockSaleItemsOfCompany()
{
    return QStringLiteral("SELECT ItemCode FROM stock WHERE Cmp = ?");
}

std::vector<StockSaleItem> readStockSaleItems(Database& db, const StockSaleOptions& options)
{
    QString sql = QStringLiteral(
        "SELECT ItemCode, ItemName, Tradeprice, COALESCE(Stock, 0) + COALESCE(Bonus, 0), Grop, "
        "Pack FROM stock WHERE Cmp = ?");
    QList<Value> params = {Value(options.company)};
    // Group letters compare without regard to case.
    if (!options.fromGroup.trimmed().isEmpty()) {
        // The bound is compared with the stored group, before a blank one is replaced below. A
        // NULL group satisfies no comparison, so such items are listed only when both bounds are
        // blank.
        sql += QStringLiteral(" AND UPPER(Grop) >= ?");
        params << Value(options.fromGroup.trimmed().toUpper());
    }
    if (!options.toGroup.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND UPPER(Grop) <= ?");
        params << Value(options.toGroup.trimmed().toUpper());
    }
    sql += QStringLiteral(" ORDER BY Grop, ItemCode");
    std::vector<StockSaleItem> items;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        StockSaleItem item;
        item.code = db.read(q, 0);
        item.name = db.read(q, 1);
        item.tradePrice = db.read(q, 2).numberOr(0);
        item.current = stockSaleWholeOf(db.read(q, 3));
        const QString group = db.read(q, 4).textOr(QString());
        // A blank group becomes A, so every row carries a group to sort and total by; others keep
        // their stored text and case.
        item.group = group.trimmed().isEmpty() ? QStringLiteral("A") : group;
        item.pack = stockSaleWholeOf(db.read(q, 5));
        items.push_back(item);
    }
    return items;
}

// The company's invoice lines from the start date, summed per item.
QHash<QString, StockSaleLines> readStockSaleInvoiceLines(Database& db,
                                                         const StockSaleOptions& options)
{
    // Columns 1 to 4 sum everything from the start date, and columns 5 to 8 repeat them for lines
    // dated after the end. The comparison with the end is strict, so a line of the last day stays
    // in the period, while a later one is in both sums and cancels out in inPeriod().
    const QString sql =
        QStringLiteral(
            "SELECT Invoice.ItemCode, SUM(COALESCE(Invoice.Qty, 0)), SUM(COALESCE(Invoice.Bonus, "
            "0)), "
            "SUM(COALESCE(Invoice.Ret, 0)), SUM(COALESCE(Invoice.BonRet, 0)), "
            "SUM(CASE WHEN InvPar.dat > ? THEN COALESCE(Invoice.Qty, 0) ELSE 0 END), "
            "SUM(CASE WHEN InvPar.dat > ? THEN COALESCE(Invoice.Bonus, 0) ELSE 0 END), "
            "SUM(CASE WHEN InvPar.dat > ? THEN COALESCE(Invoice.Ret, 0) ELSE 0 END), "
            "SUM(CASE WHEN InvPar.dat > ? THEN COALESCE(Invoice.BonRet, 0) ELSE 0 END) "
            "FROM InvPar INNER JOIN Invoice ON InvPar.InvNo = Invoice.InvNo "
            "WHERE InvPar.dat >= ? AND Invoice.ItemCode IN (%1) GROUP BY Invoice.ItemCode")
            .arg(stockSaleItemsOfCompany());
    const Value end(options.end);
    // Bound in the order of the text: the four CASE dates stand before the start date of the
    // WHERE, and the company belongs to the subquery at the end.
    QSqlQuery q = db.exec(sql, {end, end, end, end, Value(options.start), Value(options.company)});
    QHash<QString, StockSaleLines> lines;
    while (q.next()) {
        StockSaleLines& l = lines[db.read(q, 0).textOr(QString())];
        // Each pair is the sum from the start and its counterpart four columns on; swapping them
        // would turn the period's figure negative.
        l.qty = {stockSaleWholeOf(db.read(q, 1)), stockSaleWholeOf(db.read(q, 5))};
        l.bonus = {stockSaleWholeOf(db.read(q, 2)), stockSaleWholeOf(db.read(q, 6))};
        l.ret = {stockSaleWholeOf(db.read(q, 3)), stockSaleWholeOf(db.read(q, 7))};
        l.bonusRet = {stockSaleWholeOf(db.read(q, 4)), stockSaleWholeOf(db.read(q, 8))};
    }
    return lines;
}

// Units and bonus of a card table (purchases or returns to suppliers) from the start date.
QHash<QString, StockSaleSpan> readStockSaleCardLines(Database& db, const QString& table,
                                                     const StockSaleOptions& options)
{
    // A table name cannot be a bound parameter, so it is put into the text; the callers pass fixed
    // names.
    const QString sql =
        QStringLiteral("SELECT ItemCode, SUM(COALESCE(Stock, 0) + COALESCE(Bonus, 0)), "
                       "SUM(CASE WHEN dat > ? THEN COALESCE(Stock, 0) + COALESCE(Bonus, 0) "
                       "ELSE 0 END) FROM %1 WHERE dat >= ? AND ItemCode IN (%2) GROUP BY ItemCode")
            .arg(table, stockSaleItemsOfCompany());
    QSqlQuery q = db.exec(sql, {Value(options.end), Value(options.start), Value(options.company)});
    QHash<QString, StockSaleSpan> spans;
    while (q.next())
        spans.insert(db.read(q, 0).textOr(QString()),
                     {stockSaleWholeOf(db.read(q, 1)), stockSaleWholeOf(db.read(q, 2))});
    return spans;
}

const QStringList& stockSaleColumns()
{
    // The order is a contract with both row functions: they return seventeen cells for the first
    // seventeen columns, and buildStockSaleTable adds the key for CompN.
    static const QStringList columns = {
        "Itemcode", "ItemName", "Grop",  "OpBal",  "TP",      "RecS",   "SaleU", "Ret",    "NetS",
        "CBal",     "TotVal",   "OpVal", "RecVal", "NSalVal", "BalVal", "PrRet", "BonRet", "CompN"};
    return columns;
}

// The row of the statement without the bonus split.
QList<Value> stockSalePlainRow(const StockSaleItem& item, const StockSaleLines& l,
                               const StockSaleCards& c, bool packing)
{
    const qint64 sold = l.qty.inPeriod() + l.bonus.inPeriod();
    const qint64 returned = l.ret.inPeriod() + l.bonusRet.inPeriod();
    const qint64 received = c.received.inPeriod();
    const qint64 toSupplier = c.returned.inPeriod();
    // The current quantity already lacks every unit sent back to a supplier: those from the
    // start on are added back to reach the opening, and the period's leave the closing.
    const qint64 opening = item.current + l.qty.fromStart + l.bonus.fromStart - l.ret.fromStart -
                           l.bonusRet.fromStart - c.received.fromStart + c.returned.fromStart;
    // With 100 now, 50 received in the period and 30 sold from the start, 12 of them after the
    // end, the opening is 100 + 30 - 50 = 80 and the closing 80 + 50 - 18 = 112. That is today's
    // 100 plus the 12 sold later.
    const qint64 closing = opening + received - toSupplier - sold + returned;
    const double tp = item.tradePrice;
    // Quantities are stored as text either way, because 75 in packs of ten reads 7/5. The values
    // below are worked from the pieces, so packing does not alter them.
    const auto quantity = [&](qint64 q) {
        return Value(packing ? packedQuantity(q, item.pack) : QString::number(q));
    };
    return {item.code,
            item.name,
            Value(item.group),
            quantity(opening),
            Value(tp),
            quantity(received),
            quantity(sold),
            quantity(returned),
            quantity(sold - returned),
            quantity(closing),
            Value(tp * double(sold)),
            Value(tp * double(opening)),
            Value(tp * double(received - toSupplier)),
            Value(tp * double(sold - returned)),
            Value(tp * double(closing)),
            Value(toSupplier),
            Value::null()};
}

// The row of the statement with the bonus split. Its sold and returned quantities run from the
// start date with no upper bound; `OpVal` holds the sold bonus and `RecVal` a working figure.
QList<Value> stockSaleBonusRow(const StockSaleItem& item, const StockSaleLines& l,
                               const StockSaleCards& c)
{
    const qint64 q = l.qty.fromStart;
    const qint64 b = l.bonus.fromStart;
    const qint64 soldAfter = l.qty.afterEnd + l.bonus.afterEnd;
    const qint64 r = l.ret.fromStart;
    const qint64 br = l.bonusRet.fromStart;
    const qint64 opening = item.current + q + b - r - c.received.fromStart + c.returned.fromStart;
    const qint64 sale = q - soldAfter;
    const qint64 closing =
        item.current + soldAfter - br - c.received.afterEnd + c.returned.afterEnd;
    const double tp = item.tradePrice;
    return {item.code,
            item.name,
            Value(item.group),
            Value(QString::number(opening)),
            Value(tp),
            Value(QString::number(c.received.inPeriod())),
            Value(QString::number(sale)),
            Value(QString::number(r)),
            Value(QString::number(sale - r)),
            Value(QString::number(closing)),
            Value(tp * double(sale)),
            Value(double(b)),
            Value(stockSaleRoundHalfEven(1.5 * double(closing) - double(q + b) - double(closing))),
            Value(stockSaleRoundHalfEven(tp * double(q + b + br - soldAfter - r))),
            Value(stockSaleRoundHalfEven(tp * double(closing))),
            Value(c.returned.inPeriod()),
            Value(br)};
}

bool stockSaleTransacted(const StockSaleLines& l, const StockSaleCards& c, bool bonusSplit)
{
    // Anything received or sent back to the supplier within the period is enough for either kind
    // of statement.
    if (c.received.inPeriod() > 0 || c.returned.inPeriod() > 0)
        return true;
    // The split row shows sold and returned figures from the start date without an upper bound, so
    // the test uses the same span.
    if (bonusSplit)
        return l.qty.fromStart + l.bonus.fromStart > 0 ||
               l.ret.fromStart + l.bonusRet.fromStart > 0;
    return l.qty.inPeriod() + l.bonus.inPeriod() > 0 ||
           l.ret.inPeriod() + l.bonusRet.inPeriod() > 0;
}

} // namespace

QString packedQuantity(qint64 quantity, qint64 pack)
{
    // Guards the division below. Integer division cuts towards zero and the remainder takes the
    // sign of the quantity, which is why both parts agree in sign.
    if (pack <= 0)
        return QString::number(quantity);
    return QString::number(quantity / pack) + QLatin1Char('/') + QString::number(quantity % pack);
}

int buildStockSaleTable(Database& db, const QString& workstationKey,
                        const StockSaleOptions& options, const std::function<void()>& beforeCommit)
{
    const std::vector<StockSaleItem> items = readStockSaleItems(db, options);
    const QHash<QString, StockSaleLines> lines = readStockSaleInvoiceLines(db, options);
    const QHash<QString, StockSaleSpan> received = readStockSaleCardLines(db, "stcard", options);
    const QHash<QString, StockSaleSpan> toSuppliers =
        readStockSaleCardLines(db, "StockReturn", options);

    std::vector<QList<Value>> rows;
    rows.reserve(items.size());
    for (const StockSaleItem& item : items) {
        const QString code = item.code.textOr(QString());
        // value() yields all-zero spans for a code without movements, so an unmoved item has equal
        // opening and closing quantities in the plain statement.
        const StockSaleLines l = lines.value(code);
        const StockSaleCards c = {received.value(code), toSuppliers.value(code)};
        if (options.transactedOnly && !stockSaleTransacted(l, c, options.bonusSplit))
            continue;
        QList<Value> row = options.bonusSplit ? stockSaleBonusRow(item, l, c)
                                              : stockSalePlainRow(item, l, c, options.packing);
        row << Value(workstationKey);
        rows.push_back(std::move(row));
    }

    Transaction transaction(db);
    // Runs even when no row was kept, so an earlier statement does not linger under this key and
    // the count returned is 0.
    db.exec(QStringLiteral("DELETE FROM GRP WHERE CompN = ?"), {Value(workstationKey)});
    insertRows(db, QStringLiteral("GRP"), stockSaleColumns(), rows.size(),
               [&rows](size_t i) { return rows[i]; });
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    return int(rows.size());
}

} // namespace vz::distribution
