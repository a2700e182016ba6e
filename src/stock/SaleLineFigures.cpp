/*
 * Writes the sale and return figures of an invoice line as SQL, then has the database add them up
 * in either of two ways. One path sums the line expressions straight over the lines; the other
 * sums them per invoice, rounds, and adds the rounded rows. The columns are read through the alias
 * `i`, so a caller's FROM clause has to supply it.
 */
#include "stock/SaleLineFigures.h"

#include "data/Database.h"
#include "data/Dialect.h"
#include "data/InvoiceLedger.h"
#include "data/Money.h"

namespace vz::stock {

SaleLineFigures saleLineFigures(const Dialect& dialect)
{
    const QString qty = QStringLiteral("COALESCE(i.Qty, 0)");
    const QString ret = QStringLiteral("COALESCE(i.Ret, 0)");
    const QString net = QStringLiteral("COALESCE(i.Net, 0)");
    const QString profit = QStringLiteral("COALESCE(i.profit, 0)");
    const QString per = QStringLiteral("COALESCE(i.Per, 0)");
    // Dividing by 100.0 keeps SQL from doing whole-number division: 10 percent off 100 gives 90.
    const QString discounted =
        QStringLiteral("(1 - COALESCE(i.Disc, 0) / 100.0) * COALESCE(i.Tradeprice, 0)");
    // The profit of `units` and `free` bonus units, worked out from price and cost.
    const auto workedProfit = [&](const QString& units, const QString& free) {
        return QStringLiteral("((%1 - %2) * %3 - %2 * %4)").arg(discounted, per, units, free);
    };
    // At a discounted price of 90, a tax of 5 and 2 units returned this is 190; a return larger
    // than the quantity counts as 0.
    const QString returnedAmount =
        QStringLiteral("(CASE WHEN %1 > 0 AND %2 >= %1 THEN %3 ELSE 0 END)")
            .arg(ret, qty,
                 dialect.roundToCents(
                     QStringLiteral("(%1 + COALESCE(i.Stax, 0)) * %2").arg(discounted, ret)));
    // The stored profit covers only the units kept, so it is scaled by returned over kept: 60 left
    // on 10 units with 4 returned gives 60 * 4 / 6 = 40. With everything returned the divisor
    // would be 0, hence the separate branch.
    const QString returnedProfit =
        QStringLiteral("(CASE WHEN %1 > 0 AND %2 > %1 THEN %3 * %1 / (%2 - %1) WHEN %1 > 0 AND "
                       "%2 = %1 THEN %4 ELSE 0 END)")
            .arg(ret, qty, profit, workedProfit(ret, QStringLiteral("COALESCE(i.BonRet, 0)")));
    // Adds the returned share back, 60 + 40 = 100 in the same case.
    const QString keptProfit =
        QStringLiteral("(CASE WHEN %1 = 0 OR %2 > %1 THEN %3 + %4 ELSE %5 END)")
            .arg(ret, qty, profit, returnedProfit,
                 workedProfit(qty, QStringLiteral("COALESCE(i.Bonus, 0)")));
    const auto bySign = [](const QString& sale, const QString& returned) {
        return QStringLiteral("(CASE WHEN i.InvNo > 0 THEN %1 WHEN i.InvNo < 0 THEN %2 ELSE 0 "
                              "END)")
            .arg(sale, returned);
    };
    // On a sale the returned amount sits in both sale figures, so gross less return comes back to
    // the stored net; a line numbered 0 adds nothing.
    return {bySign(QStringLiteral("%1 + %2").arg(net, returnedAmount), QStringLiteral("0")),
            bySign(keptProfit, QStringLiteral("0")), bySign(returnedAmount, net),
            bySign(returnedProfit, profit)};
}

SaleTotals sumSaleLines(Database& db, const QString& linesFrom, const Params& params)
{
    const SaleLineFigures f = saleLineFigures(db.dialect());
    // SUM over no lines still gives one row, of Nulls, which read as 0.
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT SUM(%1), SUM(%2), SUM(%3), SUM(%4) %5")
                    .arg(f.grossSale, f.grossProfit, f.returnSale, f.returnProfit, linesFrom),
                params);
    SaleTotals totals;
    if (q.next()) {
        totals.grossSale = db.read(q, 0).numberOr(0.0);
        totals.grossProfit = db.read(q, 1).numberOr(0.0);
        totals.returnSale = db.read(q, 2).numberOr(0.0);
        totals.returnProfit = db.read(q, 3).numberOr(0.0);
    }
    return totals;
}

SaleInvoiceFigures saleInvoiceFigures(const Dialect& dialect)
{
    const SaleLineFigures f = saleLineFigures(dialect);
    // Rounds after adding the lines: profits of 1.004 and 1.004 give 2.01, not 2.00.
    const auto cents = [&dialect](const QString& figure) {
        return dialect.roundToCents(QStringLiteral("SUM(%1)").arg(figure));
    };
    return {wholeInvoiceTotalSql(dialect, QStringLiteral("SUM(%1)").arg(f.grossSale)),
            cents(f.grossProfit), cents(f.returnSale), cents(f.returnProfit)};
}

SaleTotals sumSaleInvoices(Database& db, const SaleInvoiceLists& lists)
{
    const SaleInvoiceFigures f = saleInvoiceFigures(db.dialect());
    // Each invoice's figures as its row shows them, then their sums.
    const auto sums = [&db](const QString& first, const QString& second, const QString& from,
                            const Params& params) {
        // Here rounded rows are summed, so two invoices of 0.004 profit add to 0, not 0.01.
        QSqlQuery q = db.exec(QStringLiteral("SELECT SUM(a), SUM(b) FROM (SELECT %1 AS a, %2 AS b "
                                             "%3 GROUP BY i.InvNo) s")
                                  .arg(first, second, from),
                              params);
        std::pair<double, double> found{0, 0};
        if (q.next())
            found = {roundToCents(db.read(q, 0).numberOr(0.0)),
                     roundToCents(db.read(q, 1).numberOr(0.0))};
        return found;
    };
    SaleTotals totals;
    const auto [sale, profit] = sums(f.sale, f.grossProfit, lists.salesFrom, lists.salesParams);
    const auto [returned, returnedProfit] =
        sums(f.returnSale, f.returnProfit, lists.returnsFrom, lists.returnsParams);
    totals.grossSale = sale;
    totals.grossProfit = profit;
    totals.returnSale = returned;
    totals.returnProfit = returnedProfit;
    return totals;
}

} // namespace vz::stock
