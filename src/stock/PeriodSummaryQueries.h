#pragma once

#include "data/BoundQuery.h"
#include "stock/SaleLineFigures.h"

#include <QDate>

namespace vz {
class Database;
class Dialect;
} // namespace vz

namespace vz::stock {

// The periods the period summary `DSale` sums up, and its two views of them.
enum class SummaryPeriod { Today, ThisMonth, DateWise };
enum class SummaryView { Summary, Detail };

// The days of a period as a half-open range: `first` up to the day before `next`. A range whose
// start lies after its end holds no day.
struct PeriodDays {
    QDate first;
    QDate next;
};

// Today; the month of today; or `from` to `to`, both included.
PeriodDays periodDays(SummaryPeriod period, const QDate& today, const QDate& from, const QDate& to);

// The statements of the four grids and of the sales report. Every date is bound; the invoice
// statements find the period's invoices by their headers' dates first and read only their lines.
BoundQuery salesGridQuery(const Dialect& dialect, SummaryPeriod period, SummaryView view,
                          const PeriodDays& days);
BoundQuery returnsGridQuery(const Dialect& dialect, SummaryPeriod period, SummaryView view,
                            const PeriodDays& days);
// The purchase lines (`stcard`) or purchase return lines (`StockReturn`) of the period.
enum class PurchaseSide { Purchases, Returns };
BoundQuery purchasesGridQuery(PurchaseSide side, SummaryPeriod period, SummaryView view,
                              const PeriodDays& days);
// The one-row sum of the period's purchase or purchase return totals.
BoundQuery purchaseTotalQuery(PurchaseSide side, const PeriodDays& days);
// Per ordinary invoice of the period: date, account, name, number and what it charged.
BoundQuery salesReportQuery(const Dialect& dialect, const PeriodDays& days);

// The period's sale totals: the sums of the rows the summary grids list, each invoice as
// `saleInvoiceFigures` shows it. Throws DbError.
SaleTotals periodSaleTotals(Database& db, const PeriodDays& days);

} // namespace vz::stock
