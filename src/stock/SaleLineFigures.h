#pragma once

#include "data/DbHelpers.h"

#include <QString>

namespace vz {
class Database;
class Dialect;
} // namespace vz

namespace vz::stock {

// What one invoice line (`Invoice` as `i`) adds to the sale figures of the daily report and the
// period summary, as SQL over its stored columns (a Null reads as 0), so that the grids and the
// totals add up the same figures.
//
// An ordinary invoice's line holds the amount and profit of the units it kept (`Net`, `profit`);
// the units the viewer took back are added to its gross figures and make its return figures:
// their amount rounded to the cent as the line's amounts are, their profit the share of the
// stored profit they took away. A line taken back whole (its stored figures zeroed) has its
// profits worked out again from its cost. A return invoice's line (a negative number) counts
// by its stored amount and profit among the returns.
struct SaleLineFigures {
    QString grossSale;
    QString grossProfit;
    QString returnSale;
    QString returnProfit;
};
SaleLineFigures saleLineFigures(const Dialect& dialect);

// The totals of a showing.
struct SaleTotals {
    double grossSale = 0;
    double grossProfit = 0;
    double returnSale = 0;
    double returnProfit = 0;

    double netSale() const { return grossSale - returnSale; }
    double netProfit() const { return grossProfit - returnProfit; }
};

// The four figures summed over the lines that `linesFrom` (a FROM clause that names the lines
// `i`, with its conditions) gives. Throws DbError.
SaleTotals sumSaleLines(Database& db, const QString& linesFrom, const Params& params);

// One invoice's figures as a list of invoices shows them, as SQL over the lines of the invoice
// grouped together: its sale at what it charged (the whole total its lines' gross sale is kept
// at, wholeInvoiceTotal) and the other figures to the paisa, as the lists show them.
struct SaleInvoiceFigures {
    QString sale;
    QString grossProfit;
    QString returnSale;
    QString returnProfit;
};
SaleInvoiceFigures saleInvoiceFigures(const Dialect& dialect);

// Where a list of invoices takes its rows: FROM clauses that name the lines `i` (and the headers
// `p`) with their conditions, one for the sales and one for the returns, and their values.
struct SaleInvoiceLists {
    QString salesFrom;
    Params salesParams;
    QString returnsFrom;
    Params returnsParams;
};

// The totals of a list of invoices: the sum of its rows as they are listed (saleInvoiceFigures),
// the sales rows giving the gross figures and the returns rows the return figures. Throws
// DbError.
SaleTotals sumSaleInvoices(Database& db, const SaleInvoiceLists& lists);

} // namespace vz::stock
