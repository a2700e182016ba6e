#include "stock/PeriodSummaryQueries.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Dialect.h"
#include "stock/SaleLineFigures.h"

namespace vz::stock {

namespace {

// The lines of the period's invoices (those of ordinary invoices alone when `ordinaryOnly`):
// the headers' numbers are read from the date index first and only their lines are read. As a
// plain join an engine may walk every line of the history. SQLite takes the numbers as a
// sub-select; PostgreSQL reads the lines' index once for all of them when they come as one array.
QString summaryPeriodLines(const Dialect& dialect, bool ordinaryOnly)
{
    const QString numbers = QStringLiteral("SELECT h.InvNo FROM InvPar h WHERE h.dat >= ? AND "
                                           "h.dat < ?") +
                            (ordinaryOnly ? QStringLiteral(" AND h.InvNo > 0") : QString());
    const QString linesOf = dialect.amongNumbers(QStringLiteral("i.InvNo"), numbers);
    return QStringLiteral("FROM InvPar p INNER JOIN Invoice i ON i.InvNo = p.InvNo WHERE ") +
           linesOf + QStringLiteral(" AND p.dat >= ? AND p.dat < ?");
}

Params summaryDaysTwice(const PeriodDays& days)
{
    return {Value(days.first), Value(days.next), Value(days.first), Value(days.next)};
}

bool summaryIsDayList(SummaryPeriod period)
{
    return period == SummaryPeriod::Today;
}

QString summaryPurchaseTable(PurchaseSide side)
{
    return side == PurchaseSide::Purchases ? QStringLiteral("stcard")
                                           : QStringLiteral("StockReturn");
}

} // namespace

PeriodDays periodDays(SummaryPeriod period, const QDate& today, const QDate& from, const QDate& to)
{
    switch (period) {
    case SummaryPeriod::Today:
        return {today, today.addDays(1)};
    case SummaryPeriod::ThisMonth: {
        const QDate first(today.year(), today.month(), 1);
        return {first, first.addMonths(1)};
    }
    case SummaryPeriod::DateWise:
        break;
    }
    return {from, to.addDays(1)};
}

BoundQuery salesGridQuery(const Dialect& dialect, SummaryPeriod period, SummaryView view,
                          const PeriodDays& days)
{
    const QString lines = summaryPeriodLines(dialect, true);
    // The line grids head their first column "invno". PostgreSQL hands a lower-case name back
    // and the grid shows it as the statement first spells it, so the column is spelled so too.
    if (view == SummaryView::Detail)
        return {QStringLiteral("SELECT p.invno AS \"invno\", p.Name AS \"Name\", p.dat AS "
                               "\"Dated\", i.ItemCode AS \"Code\", i.ItemName AS \"I-Name\", "
                               "i.Qty AS \"Qty\", i.Bonus AS \"Bon\", i.Tradeprice AS \"TP\", "
                               "i.Disc AS \"Disc\", i.Stax AS \"Stax\", i.Net AS \"Net\" ") +
                    lines + QStringLiteral(" ORDER BY p.InvNo, i.nbr"),
                summaryDaysTwice(days)};
    // Each invoice at what it charged, its figures as the totals add them up.
    const SaleInvoiceFigures invoice = saleInvoiceFigures(dialect);
    if (summaryIsDayList(period))
        return {QStringLiteral("SELECT p.Name AS \"Name\", p.InvNo AS \"Invoice No\", %1 AS "
                               "\"Gross Prof\", SUM(i.profit) AS \"Net Profit\", %2 AS "
                               "\"Invoice Total\" ")
                        .arg(invoice.grossProfit, invoice.sale) +
                    lines + QStringLiteral(" GROUP BY p.InvNo, p.Name, p.dat ORDER BY p.InvNo"),
                summaryDaysTwice(days)};
    return {QStringLiteral("SELECT p.dat AS \"Date:\", p.Name AS \"Name\", p.InvNo AS \"Inv No\", "
                           "%1 AS \"Gross Prof\", SUM(i.profit) AS \"Profit\", %2 AS "
                           "\"Total\" ")
                    .arg(invoice.grossProfit, invoice.sale) +
                lines + QStringLiteral(" GROUP BY p.Name, p.InvNo, p.dat ORDER BY p.InvNo"),
            summaryDaysTwice(days)};
}

BoundQuery returnsGridQuery(const Dialect& dialect, SummaryPeriod period, SummaryView view,
                            const PeriodDays& days)
{
    const QString lines = summaryPeriodLines(dialect, false);
    if (view == SummaryView::Detail)
        return {QStringLiteral("SELECT p.invno AS \"invno\", p.Name AS \"Name\", p.dat AS "
                               "\"Dated\", i.ItemCode AS \"Code\", i.ItemName AS \"ItemName\", "
                               "i.Ret AS \"Ret\", i.BonRet AS \"BR\", i.Tradeprice AS \"TP\", "
                               "i.Disc AS \"Disc\", i.Stax AS \"Stax\", i.Net AS \"Net\" ") +
                    lines + QStringLiteral(" AND i.Ret + i.BonRet > 0 ORDER BY p.InvNo, i.nbr"),
                summaryDaysTwice(days)};
    const SaleInvoiceFigures invoice = saleInvoiceFigures(dialect);
    if (summaryIsDayList(period))
        return {QStringLiteral("SELECT p.Name AS \"Name\", p.InvNo AS \"Invoice No\", %1 AS "
                               "\"Return Profit\", %2 AS \"Total Return\" ")
                        .arg(invoice.returnProfit, invoice.returnSale) +
                    lines +
                    QStringLiteral(" AND i.Ret > 0 GROUP BY p.InvNo, p.Name, p.dat ORDER BY "
                                   "p.InvNo"),
                summaryDaysTwice(days)};
    return {QStringLiteral("SELECT p.dat AS \"Date:\", p.Name AS \"Name\", p.InvNo AS \"Inv No\", "
                           "%1 AS \"Return Prof\", %2 AS \"Total\" ")
                    .arg(invoice.returnProfit, invoice.returnSale) +
                lines +
                QStringLiteral(" AND i.Ret > 0 GROUP BY p.dat, p.Name, p.InvNo ORDER BY p.InvNo"),
            summaryDaysTwice(days)};
}

BoundQuery purchasesGridQuery(PurchaseSide side, SummaryPeriod period, SummaryView view,
                              const PeriodDays& days)
{
    const bool withName = view == SummaryView::Detail && period != SummaryPeriod::Today;
    return {QStringLiteral("SELECT s.nbr AS \"Nbr\", %1s.dat AS \"Dated\", s.ItemCode AS "
                           "\"Itemcode\", s.ItemName AS \"ItemName\", s.STP AS \"STP\", s.Stock "
                           "AS \"Stock\", s.Bonus AS \"Bonus\", s.Total AS \"Total\" FROM %2 s "
                           "WHERE s.dat >= ? AND s.dat < ? ORDER BY s.nbr, s.SNO")
                .arg(withName ? QStringLiteral("s.Name AS \"Name\", ") : QString(),
                     summaryPurchaseTable(side)),
            {Value(days.first), Value(days.next)}};
}

BoundQuery purchaseTotalQuery(PurchaseSide side, const PeriodDays& days)
{
    return {QStringLiteral("SELECT SUM(Total) FROM %1 WHERE dat >= ? AND dat < ?")
                .arg(summaryPurchaseTable(side)),
            {Value(days.first), Value(days.next)}};
}

BoundQuery salesReportQuery(const Dialect& dialect, const PeriodDays& days)
{
    // The date keeps its column's name, so that SQLite's text comes back as a date.
    return {QStringLiteral("SELECT p.dat, p.AccNo, p.Name, p.InvNo, %1 AS Total ")
                    .arg(saleInvoiceFigures(dialect).sale) +
                summaryPeriodLines(dialect, true) +
                QStringLiteral(" GROUP BY p.Name, p.InvNo, p.AccNo, p.dat ORDER BY p.InvNo"),
            summaryDaysTwice(days)};
}

SaleTotals periodSaleTotals(Database& db, const PeriodDays& days)
{
    // The totals add up the summary lists' rows.
    const Params daysTwice = summaryDaysTwice(days);
    return sumSaleInvoices(
        db,
        {summaryPeriodLines(db.dialect(), true), daysTwice,
         summaryPeriodLines(db.dialect(), false) + QStringLiteral(" AND i.Ret > 0"), daysTwice});
}

} // namespace vz::stock
