#include "data/Dialect.h"
#include "data/Schema.h"

namespace vz {

namespace {

// PostgreSQL sums units and bonus of one movement table in one pass over the item's index
// entries (a lateral subquery per table), where separate subqueries would walk them twice.
QString netStockLateralSql()
{
    const auto sums = [](const QString& table, const QString& alias, const QString& units,
                         const QString& bonus) {
        return QStringLiteral(" CROSS JOIN LATERAL (SELECT SUM(%3) AS units, SUM(%4) AS bonus "
                              "FROM %1 m WHERE m.ItemCode = s.ItemCode) %2")
            .arg(table, alias, units, bonus);
    };
    return QStringLiteral(
               "SELECT s.ItemCode AS Itemcode, CAST(COALESCE(s.OpStock, 0) + "
               "COALESCE(c.units, 0) + COALESCE(i.units, 0) - COALESCE(r.units, 0) AS BIGINT) "
               "AS NQTy, CAST(COALESCE(s.OpBonus, 0) + COALESCE(c.bonus, 0) + "
               "COALESCE(i.bonus, 0) - COALESCE(r.bonus, 0) AS BIGINT) AS NBon FROM stock s") +
           sums("stcard", "c", "m.Stock", "m.Bonus") +
           sums("Invoice", "i", "COALESCE(m.Ret, 0) - COALESCE(m.Qty, 0)",
                "COALESCE(m.BonRet, 0) - COALESCE(m.Bonus, 0)") +
           sums("StockReturn", "r", "m.Stock", "m.Bonus");
}

// Net units and net bonus units of every item. Each movement is summed by a subquery for the one
// item, so the ItemCode indexes serve a question about one item as well as a recount of all
// items, and no whole document table is grouped first.
QString netStockSql(const Dialect& dialect)
{
    if (!dialect.isSqlite())
        return netStockLateralSql();
    const auto sumFor = [](const QString& table, const QString& expr) {
        return QStringLiteral(
                   "COALESCE((SELECT SUM(%2) FROM %1 m WHERE m.ItemCode = s.ItemCode), 0)")
            .arg(table, expr);
    };
    const auto net = [&](const QString& opening, const QString& bought, const QString& sold,
                         const QString& returned) {
        return QStringLiteral("CAST(COALESCE(s.%1, 0) + %2 + %3 - %4 AS BIGINT)")
            .arg(
                opening, sumFor("stcard", "m." + bought),
                sumFor("Invoice",
                       QStringLiteral("COALESCE(m.%1, 0) - COALESCE(m.%2, 0)").arg(returned, sold)),
                sumFor("StockReturn", "m." + bought));
    };
    return QStringLiteral("SELECT s.ItemCode AS Itemcode, %1 AS NQTy, %2 AS NBon FROM stock s")
        .arg(net("OpStock", "Stock", "Qty", "Ret"), net("OpBonus", "Bonus", "Bonus", "BonRet"));
}

// Units and bonus per item from one card table (purchases or purchase returns).
QString cardTotalsSql(const QString& table)
{
    return QStringLiteral("SELECT ItemCode AS itemcode, CAST(SUM(COALESCE(Stock, 0)) AS BIGINT) AS "
                          "stock, CAST(SUM(COALESCE(Bonus, 0)) AS BIGINT) AS bonus FROM %1 "
                          "GROUP BY ItemCode")
        .arg(table);
}

// Every sale line with its header. The customer's area and the item's supplier are looked up
// per line so that a duplicated customer or item row can never repeat a line. `Cmp` is the
// company stored on the line: the company the item belonged to when it was sold.
// `more` adds columns of its own before the view's.
QString saleLinesSql(
    const QString& from = QStringLiteral("Invoice i INNER JOIN InvPar p ON p.InvNo = i.InvNo"),
    const QString& more = QString())
{
    return QStringLiteral("SELECT ") + more +
           QStringLiteral(
               "i.InvNo AS InvNo, i.ItemCode AS ItemCode, i.ItemName AS ItemName, i.Qty AS "
               "Qty, "
               "i.Bonus AS Bonus, i.Ret AS Ret, i.BonRet AS BonRet, i.Batch AS Batch, i.Net AS "
               "Net, "
               "i.profit AS Profit, i.Tradeprice AS TradePrice, i.Disc AS Disc, p.dat AS Dat, "
               "i.Cmp AS Cmp, "
               "(SELECT MIN(c.Terr) FROM customer c WHERE c.AccNo = p.AccNo) AS AID, "
               "p.AccNo AS AccNo, p.SID AS SID, "
               "(SELECT MIN(s.Supp) FROM stock s WHERE s.ItemCode = i.ItemCode) AS Supp FROM ") +
           from;
}

// The supplier's account as text: the purchase register filters on it as text. `more` adds
// columns of its own before the view's.
QString purchaseLinesSql(const Dialect& dialect, const QString& more = QString())
{
    return QStringLiteral("SELECT ") + more +
           QStringLiteral("nbr AS NBR, dat AS Dat, ItemCode AS ItemCode, ItemName AS "
                          "ItemName, Stock AS Stock, Bonus AS Bonus, TP AS TP, Per AS Per, "
                          "Disc AS Disc, Total AS Total, Cmp AS Cmp, %1 AS Accno FROM stcard")
               .arg(dialect.asText("Party"));
}

// The cash book and the expenses, which are paid in cash but kept only in their own table.
// Code is the source document's number (invoice, card or expense entry) and RefNo the reference
// the row carries (an expense's is its entry number). Typ names the kind of movement.
QString cashMovementsSql()
{
    return QStringLiteral(
        "SELECT LOC AS LOC, CASE LOC WHEN 0 THEN 'Cash Adjustment' WHEN 1 THEN 'Sale Invoice' "
        "WHEN 3 THEN 'Purchase Card' WHEN 7 THEN 'Bank' ELSE 'Cash Book' END AS Typ, "
        "Inv_Card AS Code, Dat AS DAT, RefNo AS RefNo, Detail AS Details0, "
        "COALESCE(Inc, 0) AS AmtIn, COALESCE(Out, 0) AS AmtOut FROM CashinHand "
        "UNION ALL "
        "SELECT 6, 'Expense', SNO, dat, SNO, COALESCE(Details, HName), 0, COALESCE(Amount, 0) "
        "FROM Expenses");
}

// Units into (N) and out of (OT) each batch of each item: purchases and customer returns come
// in, sales and returns to suppliers go out, so N - OT is what the batch has left.
QString batchNetStockSql()
{
    return QStringLiteral(
        "SELECT Itemcode, Batch, CAST(SUM(N) AS BIGINT) AS N, CAST(SUM(OT) AS BIGINT) AS OT FROM ("
        "SELECT ItemCode AS Itemcode, Batch, COALESCE(Stock, 0) + COALESCE(Bonus, 0) AS N, "
        "0 AS OT FROM stcard "
        "UNION ALL SELECT ItemCode, Batch, COALESCE(Ret, 0) + COALESCE(BonRet, 0), "
        "COALESCE(Qty, 0) + COALESCE(Bonus, 0) FROM Invoice "
        "UNION ALL SELECT ItemCode, Batch, 0, COALESCE(Stock, 0) + COALESCE(Bonus, 0) "
        "FROM StockReturn) moves GROUP BY Itemcode, Batch");
}

// Sale lines by the area stamped on the invoice and the company stored on the line, valued at
// the item's present sale price: the same figures as the text print of the area sale list.
QString areaSaleSql()
{
    return QStringLiteral(
        "SELECT i.Cmp AS cmp, p.Terr AS Terr, t.Area AS Area, i.ItemCode AS itemcode, "
        "i.ItemName AS Itemname, s.STP AS STP, COALESCE(i.Qty, 0) AS Sal, "
        "COALESCE(i.Ret, 0) AS Ret, COALESCE(i.Qty, 0) - COALESCE(i.Ret, 0) AS Tot, "
        "s.STP * (COALESCE(i.Qty, 0) - COALESCE(i.Ret, 0)) AS NetTot "
        "FROM Invoice i INNER JOIN InvPar p ON p.InvNo = i.InvNo "
        "INNER JOIN stock s ON s.ItemCode = i.ItemCode INNER JOIN Terr t ON t.SNO = p.Terr");
}

// Cash received per invoice. The invoice header's Rec is the one place that always holds it:
// the save writes it and every later receipt overwrites it, while cash-book rows for invoices
// are only updated where an older database already has them.
QString cashPerInvoiceSql()
{
    return QStringLiteral("SELECT InvNo AS invno, Rec AS amount FROM InvPar WHERE Rec IS NOT NULL");
}

} // namespace

QString saleLinesByDate(const Dialect& dialect)
{
    // SQLite keeps the tables of a CROSS JOIN in the order written.
    const QString join = dialect.isSqlite() ? QStringLiteral("CROSS JOIN") : QStringLiteral("JOIN");
    return QStringLiteral("(") +
           saleLinesSql(QStringLiteral("InvPar p %1 Invoice i ON i.InvNo = p.InvNo").arg(join),
                        QStringLiteral("i.nbr AS nbr, ")) +
           QStringLiteral(") QSaleInv");
}

QString purchaseLinesNumbered(const Dialect& dialect)
{
    return QStringLiteral("(") + purchaseLinesSql(dialect, QStringLiteral("SNO AS SNO, ")) +
           QStringLiteral(") QPurchDet");
}

QString batchNetStockOfItems(const Dialect& dialect, const QString& items)
{
    const QString only =
        QStringLiteral(" WHERE ") + dialect.amongNumbers(QStringLiteral("ItemCode"), items);
    QString sql = batchNetStockSql();
    sql.replace(QLatin1String("FROM stcard "),
                QStringLiteral("FROM stcard") + only + QLatin1Char(' '));
    sql.replace(QLatin1String("FROM Invoice "),
                QStringLiteral("FROM Invoice") + only + QLatin1Char(' '));
    sql.replace(QLatin1String("FROM StockReturn)"),
                QStringLiteral("FROM StockReturn") + only + QLatin1Char(')'));
    return sql;
}

std::vector<ViewDef> schemaViews(const Dialect& dialect)
{
    return {
        {"QNetStock", netStockSql(dialect)},
        {"QPurch", cardTotalsSql("stcard")},
        {"QPRet", cardTotalsSql("StockReturn")},
        {"QSaleInv", saleLinesSql()},
        {"QPurchDet", purchaseLinesSql(dialect)},
        {"QCashTran", cashMovementsSql()},
        {"QBNetStock", batchNetStockSql()},
        {"AreawiseSale", areaSaleSql()},
        {"Cash", cashPerInvoiceSql()},
    };
}

} // namespace vz
