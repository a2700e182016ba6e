/*
 * Runs the searches of the daily sale window and describes how its two grids show the results.
 * searchDailySale picks one function by mode; that function adds up the totals at once, but gives
 * the sales and returns statements back as SQL with bound values for the caller to run. The shape
 * functions key their formats, widths and alignments by the position of a column in those
 * statements, so a change to a SELECT's columns must be carried into the shapes of the same mode.
 * Nothing is kept between calls.
 */
#include "stock/DailySaleSearch.h"

#include "data/Database.h"
#include "data/Dialect.h"
#include "data/TextNumber.h"
#include "data/Value.h"
#include "stock/SaleLineFigures.h"

#include <QLocale>

#include <cmath>

namespace vz::stock {

namespace {

// The grids list each sale at what it charged (saleInvoiceFigures), and the totals add up the
// rows as listed.
// The lists of invoices of the lines `linesFrom` gives (a FROM clause naming the headers `p` and
// the lines `i`, with its conditions): the ordinary invoices' sales and the returned lines.
SaleInvoiceLists invoiceLists(const QString& linesFrom, const Params& params)
{
    // The conditions are appended with AND, so `linesFrom` must already hold a WHERE. Both lists
    // take the same parameters, so nothing added here may hold a placeholder. The second list has
    // no condition on the invoice's number: a returned line counts whatever the sign of its
    // number.
    return {linesFrom + QStringLiteral(" AND p.InvNo > 0"), params,
            linesFrom + QStringLiteral(" AND i.Ret > 0"), params};
}

// The condition on the lines of the month's invoices, with the headers' dates bound twice (the
// first day and the day after the last): the headers are found by their date index first and only
// their lines are read. On PostgreSQL the numbers go to the lines' index as one array, the form
// it plans well (see the month summary of the cash book).
QString saleMonthLinesCondition(const Dialect& dialect)
{
    // These two placeholders stand ahead of the caller's own date conditions in the finished
    // statement, so their values must lead the parameter list.
    const QString headers =
        QStringLiteral("SELECT h.InvNo FROM InvPar h WHERE h.dat >= ? AND h.dat < ?");
    return dialect.amongNumbers(QStringLiteral("i.InvNo"), headers);
}

// A whole number typed as a key of a number column; a number with a fraction or beyond 64 bits
// is no key, and finds nothing.
std::optional<qint64> saleWholeKey(double number)
{
    // The finite test comes first, as the others mean nothing for NaN or infinity. 9.0e15 lies
    // below 2^53, so a double within the limit holds its whole number exactly and the cast cannot
    // overflow: 12.0 gives 12, while 12.5 and 1e16 give nothing. Negative whole numbers pass.
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 9.0e15)
        return std::nullopt;
    return qint64(number);
}

// Finds the lines of one item code over all invoices with a header; the inner joins drop lines
// that have none. Unlike the customer, day and month searches, it lists single lines, not one row
// per invoice.
DailySaleResult searchItemSale(Database& db, const QString& typed)
{
    // The code is bound as text in its plain number form, so "007" looks for "7", while the status
    // line below still shows what was typed.
    const Params code{Value(leadingNumberText(typed))};
    DailySaleResult result;
    result.totals = sumSaleLines(db,
                                 QStringLiteral("FROM Invoice i INNER JOIN InvPar p ON p.InvNo = "
                                                "i.InvNo WHERE i.ItemCode = ?"),
                                 code);
    // The name comes from the item's earliest line, by invoice number and then line number, so an
    // item sold under several names shows the first. With no line the status stays unset and the
    // window keeps its caption.
    const Value name = db.scalar(QStringLiteral("SELECT i.ItemName FROM Invoice i INNER JOIN "
                                                "InvPar p ON p.InvNo = i.InvNo WHERE i.ItemCode = "
                                                "? ORDER BY i.InvNo, i.nbr"),
                                 code);
    if (!name.isEmpty())
        result.status = QStringLiteral("Item code : ") + typed +
                        QStringLiteral("    Item Name : ") + name.textOr(QString());
    // Quantity is what the customer kept: a line of 10 with 3 returned shows 7 here and 3 in the
    // returns grid. A line returned in full stays listed, with quantity 0.
    result.sales = {
        QStringLiteral("SELECT p.invno AS invno, p.Name, p.srl AS Dated, i.Tradeprice AS \"Trade "
                       "Price\", i.Qty - i.Ret AS Quantity, i.Disc AS Discount, i.Bonus, i.Net AS "
                       "Total FROM Invoice i INNER JOIN InvPar p ON p.InvNo = i.InvNo WHERE "
                       "i.ItemCode = ? AND p.InvNo > 0 ORDER BY p.srl, p.InvNo, i.nbr"),
        code};
    // The amount of a return is an SQL expression that depends on the database, so it is put into
    // the text; only the item code is bound.
    result.returns = {
        QStringLiteral("SELECT p.invno AS invno, p.Name, p.srl AS Dated, i.Tradeprice AS \"Trade "
                       "Price\", i.Ret AS Quantity, i.Disc AS Discount, i.BonRet, %1 AS Total "
                       "FROM Invoice i INNER JOIN InvPar p ON p.InvNo = i.InvNo WHERE i.ItemCode "
                       "= ? AND i.Ret > 0 ORDER BY p.srl, p.InvNo, i.nbr")
            .arg(saleLineFigures(db.dialect()).returnSale),
        code};
    return result;
}

// Lists one account's invoices. The name, address and city are those written on its invoice with
// the lowest number, so an account without invoices is reported as not found.
DailySaleResult searchCustomerTotals(Database& db, const QString& typed)
{
    DailySaleResult result;
    const std::optional<qint64> account = saleWholeKey(Val(typed));
    // A number that can be no account finds nothing, as any unknown account.
    const Params key{account ? Value(*account) : Value(qint64(0))};
    const QString where =
        account ? QStringLiteral("p.AccNo = ?") : QStringLiteral("p.AccNo = ? AND 1 = 0");
    // No LIMIT is needed, as only the first row is fetched and the query is then finished.
    QSqlQuery first = db.exec(
        QStringLiteral("SELECT p.Name, p.Address, p.City FROM InvPar p WHERE %1 ORDER BY p.InvNo")
            .arg(where),
        key);
    const QString head = QStringLiteral("Ac/No : ") + typed + QStringLiteral("   Customer Name : ");
    if (first.next()) {
        result.status = head + db.read(first, 0).textOr(QString()) + QStringLiteral("  (") +
                        db.read(first, 1).textOr(QString()) + QStringLiteral(" ") +
                        db.read(first, 2).textOr(QString()) + QStringLiteral(")");
    } else {
        result.status = head + QStringLiteral("( NOT Found )");
    }
    // Ends the half-read query before further statements run on the same database.
    first.finish();
    // One clause feeds the totals and both grids, so all three cover the same account's lines.
    const SaleInvoiceLists lists = invoiceLists(
        QStringLiteral("FROM InvPar p INNER JOIN Invoice i ON i.InvNo = p.InvNo WHERE %1")
            .arg(where),
        key);
    result.totals = sumSaleInvoices(db, lists);
    const SaleInvoiceFigures sums = saleInvoiceFigures(db.dialect());
    // One row per invoice. The date is grouped along with the number because it is selected
    // outside an aggregate, which PostgreSQL asks for. The figures stand ahead of the FROM clause
    // and `key` holds a single value, so these expressions must bring no placeholder of their own.
    result.sales = {QStringLiteral("SELECT p.dat AS Dated, p.InvNo AS \"Invoice No\", %1 AS "
                                   "\"Gross Prof\", SUM(i.profit) AS \"Net Profit\", %2 "
                                   "AS \"Invoice Total\" %3 GROUP BY p.InvNo, p.dat ORDER BY "
                                   "p.InvNo")
                        .arg(sums.grossProfit, sums.sale, lists.salesFrom),
                    key};
    // The condition on returned lines applies before the grouping, so an invoice appears only if
    // it has such a line, and its sums cover those lines alone.
    result.returns = {QStringLiteral("SELECT p.dat AS Dated, p.InvNo AS \"Invoice No\", %1 AS "
                                     "\"Return Profit\", %2 AS \"Invoice Total\" %3 GROUP BY "
                                     "p.InvNo, p.dat ORDER BY p.InvNo")
                          .arg(sums.returnProfit, sums.returnSale, lists.returnsFrom),
                      key};
    return result;
}

// Serves both the chosen date and today. Invoices are matched by their day text in `srl`, not by
// `dat`, so `day` must be spelled exactly as invoiceDayText writes it.
DailySaleResult searchDayTotals(Database& db, const QString& day)
{
    DailySaleResult result;
    const Params key{Value(day)};
    // Tells whether the day has invoices. When it has, the status shows the date of the one with
    // the lowest number, not the text that was searched for.
    const Value first = db.scalar(
        QStringLiteral("SELECT p.dat FROM InvPar p WHERE p.srl = ? ORDER BY p.InvNo"), key);
    if (first.isEmpty())
        result.status = QStringLiteral("Date : ") + day + QStringLiteral(" : (Records NOT Found )");
    else
        result.status = QStringLiteral("Date : ") + invoiceDayText(first.toDate());
    const SaleInvoiceLists lists = invoiceLists(
        QStringLiteral("FROM InvPar p INNER JOIN Invoice i ON i.InvNo = p.InvNo WHERE p.srl = ?"),
        key);
    result.totals = sumSaleInvoices(db, lists);
    const SaleInvoiceFigures sums = saleInvoiceFigures(db.dialect());
    // `srl` is grouped but not shown; the condition fixes it to one value, so it splits no invoice
    // into two rows.
    result.sales = {QStringLiteral("SELECT p.Name, p.InvNo AS \"Invoice No\", %1 AS \"Gross "
                                   "Prof\", SUM(i.profit) AS \"Net Profit\", %2 AS "
                                   "\"Invoice Total\" %3 GROUP BY p.InvNo, p.Name, p.srl ORDER BY "
                                   "p.InvNo")
                        .arg(sums.grossProfit, sums.sale, lists.salesFrom),
                    key};
    result.returns = {QStringLiteral("SELECT p.Name, p.InvNo AS \"Invoice No\", %1 AS \"Return "
                                     "Profit\", %2 AS \"Invoice Total\" %3 GROUP BY p.InvNo, "
                                     "p.Name, p.srl ORDER BY p.InvNo")
                          .arg(sums.returnProfit, sums.returnSale, lists.returnsFrom),
                      key};
    return result;
}

// Lists the invoices of the calendar month that holds `anyDay`; the status stays unset, so the
// caption does not change.
DailySaleResult searchMonthTotals(Database& db, const QDate& anyDay)
{
    DailySaleResult result;
    // The range takes the first day in and the next month's first day out, which spares working
    // out the month's length: 17 February 2024 gives 2024-02-01 up to, but not including,
    // 2024-03-01. In December addMonths moves on to January of the next year.
    const QDate first(anyDay.year(), anyDay.month(), 1);
    const QDate next = first.addMonths(1);
    const QString lines = saleMonthLinesCondition(db.dialect());
    // The order follows the placeholders in the text: the first pair goes to the header subquery
    // within `lines`, the second to the conditions on `p.dat`.
    const Params joined{Value(first), Value(next), Value(first), Value(next)};
    const SaleInvoiceLists lists =
        invoiceLists(QStringLiteral("FROM InvPar p INNER JOIN Invoice i ON i.InvNo = p.InvNo "
                                    "WHERE %1 AND p.dat >= ? AND p.dat < ?")
                         .arg(lines),
                     joined);
    result.totals = sumSaleInvoices(db, lists);
    const SaleInvoiceFigures sums = saleInvoiceFigures(db.dialect());
    // The name comes between date and number here, so the money columns are 3 to 5, where the
    // customer and day searches have them at 2 to 4.
    result.sales = {QStringLiteral("SELECT p.dat AS \"Date:\", p.Name, p.InvNo AS \"Inv No\", %1 "
                                   "AS \"Gross Prof\", SUM(i.profit) AS Profit, %2 AS "
                                   "Total %3 GROUP BY p.Name, p.InvNo, p.dat ORDER BY p.InvNo")
                        .arg(sums.grossProfit, sums.sale, lists.salesFrom),
                    joined};
    result.returns = {QStringLiteral("SELECT p.dat AS \"Date:\", p.Name, p.InvNo AS \"Inv No\", "
                                     "%1 AS \"Return Prof\", %2 AS Total %3 GROUP BY p.Name, "
                                     "p.InvNo, p.dat ORDER BY p.InvNo")
                          .arg(sums.returnProfit, sums.returnSale, lists.returnsFrom),
                      joined};
    return result;
}

// Shows the lines of one invoice from the line table alone. Without the join to the headers, the
// conditions may name only `i`, and an invoice is shown whatever the sign of its number. The
// status stays unset.
DailySaleResult searchInvoiceView(Database& db, const QString& typed)
{
    DailySaleResult result;
    const std::optional<qint64> number = saleWholeKey(Val(typed));
    const Params key{number ? Value(*number) : Value(qint64(0))};
    // As in the customer search, a number that can be no key still binds one value but matches no
    // line.
    const QString where =
        number ? QStringLiteral("i.InvNo = ?") : QStringLiteral("i.InvNo = ? AND 1 = 0");
    result.totals = sumSaleLines(db, QStringLiteral("FROM Invoice i WHERE %1").arg(where), key);
    result.sales = {QStringLiteral("SELECT i.ItemCode AS \"Item Code\", i.ItemName AS Name, "
                                   "i.Tradeprice AS \"Trade Price\", i.Qty - i.Ret AS Quantity, "
                                   "i.Disc AS Discount, i.Bonus, i.Net AS Total FROM Invoice i "
                                   "WHERE %1 ORDER BY i.nbr")
                        .arg(where),
                    key};
    // Both pieces go in with one arg call, so a percent sign within the first would not be taken
    // for a place marker when the second is put in.
    result.returns = {QStringLiteral("SELECT i.ItemCode AS \"Item Code\", i.ItemName AS Name, "
                                     "i.Tradeprice AS \"Trade Price\", i.Ret AS Quantity, i.Disc "
                                     "AS Discount, i.BonRet, %1 AS Total FROM Invoice i WHERE %2 "
                                     "AND i.Ret > 0 ORDER BY i.nbr")
                          .arg(saleLineFigures(db.dialect()).returnSale, where),
                      key};
    return result;
}

// Flex grid alignments by their codes.
constexpr Qt::Alignment kSaleLeftCentre = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kSaleLeftBottom = Qt::AlignLeft | Qt::AlignBottom;
constexpr Qt::Alignment kSaleCentreTop = Qt::AlignHCenter | Qt::AlignTop;
// Data grid alignments.
constexpr Qt::Alignment kSaleRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kSaleCentre = Qt::AlignHCenter | Qt::AlignVCenter;

const QString kSaleMoney = QStringLiteral("0.00");

} // namespace

QString leadingNumberText(const QString& value)
{
    // Reading the text as a number and writing it back drops leading zeros and whatever follows
    // the number.
    return plainNumberText(Val(value));
}

QString invoiceDayText(const QDate& day)
{
    // The C locale keeps the month names English on every machine. This text is compared with the
    // one stored in the invoices, so a different spelling or spacing would find no rows.
    return QLocale::c().toString(day, QStringLiteral("dd - MMMM - yyyy"));
}

DailySaleResult searchDailySale(Database& db, const DailySaleQuery& query)
{
    // Only the month search reads `query.month`; the others read `query.value`. There is no
    // default case, so the compiler can warn when a new mode is left out.
    switch (query.mode) {
    case DailySaleMode::ItemSale:
        return searchItemSale(db, query.value);
    case DailySaleMode::CustomerTotals:
        return searchCustomerTotals(db, query.value);
    case DailySaleMode::DateWise:
    case DailySaleMode::Today:
        return searchDayTotals(db, query.value);
    case DailySaleMode::Month:
        return searchMonthTotals(db, query.month);
    case DailySaleMode::InvoiceView:
        return searchInvoiceView(db, query.value);
    }
    // Reached only by a number outside the enumeration, such as one cast from another source; the
    // result then has no status and empty statements.
    return {};
}

// Columns are counted from 0 in the mode's sales statement. For the item search 3, 5 and 7 are
// trade price, discount and total. Widths are in twips, 1440 to the inch, so 700 is just under
// half an inch.
SaleGridShape salesGridShape(DailySaleMode mode)
{
    switch (mode) {
    case DailySaleMode::ItemSale:
        return {{{3, kSaleMoney}, {5, kSaleMoney}, {7, kSaleMoney}},
                {{0, 700}, {1, 2000}, {2, 2000}, {4, 700}, {5, 1000}, {6, 700}, {7, 1500}},
                {{0, kSaleCentreTop},
                 {3, kSaleLeftBottom},
                 {4, kSaleCentreTop},
                 {5, kSaleLeftBottom},
                 {6, kSaleCentreTop},
                 {7, kSaleLeftBottom}}};
    case DailySaleMode::CustomerTotals:
        return {{{0, QStringLiteral("dd - mm - yyyy")},
                 {2, kSaleMoney},
                 {3, kSaleMoney},
                 {4, kSaleMoney}},
                {{0, 2000}, {1, 1500}, {2, 2500}, {3, 2500}},
                {{1, kSaleLeftCentre}, {3, kSaleLeftBottom}}};
    case DailySaleMode::DateWise:
        return {{{2, kSaleMoney}, {3, kSaleMoney}, {4, kSaleMoney}},
                {{0, 2500}, {1, 1500}, {2, 2000}, {3, 2500}, {4, 2000}},
                {{1, kSaleLeftCentre}}};
    // Same statement and columns as the chosen date, but with no width for the last column.
    case DailySaleMode::Today:
        return {{{2, kSaleMoney}, {3, kSaleMoney}, {4, kSaleMoney}},
                {{0, 2500}, {1, 1500}, {2, 2000}, {3, 2500}},
                {{1, kSaleLeftCentre}}};
    case DailySaleMode::Month:
        return {{{0, QStringLiteral("dd-mmmm-yyyy")},
                 {3, kSaleMoney},
                 {4, kSaleMoney},
                 {5, kSaleMoney}},
                {{0, 2000}, {1, 2500}, {2, 1000}, {3, 1500}, {4, 1500}, {5, 1500}},
                {{1, kSaleLeftCentre}, {2, kSaleLeftCentre}}};
    case DailySaleMode::InvoiceView:
        return {{{2, kSaleMoney}, {4, kSaleMoney}},
                {{0, 1200}, {1, 3000}, {2, 1200}, {3, 1200}, {5, 1200}, {6, 1200}},
                {{0, kSaleLeftCentre},
                 {2, kSaleLeftBottom},
                 {3, kSaleCentreTop},
                 {4, kSaleLeftBottom},
                 {5, kSaleCentreTop},
                 {6, kSaleLeftBottom}}};
    }
    return {};
}

// Columns are counted in the returns statements. Those of the customer, day and month modes have
// no net profit, so the invoice total stands one place earlier than in the sales grid: column 3
// instead of 4 for a customer.
SaleGridShape returnsGridShape(DailySaleMode mode)
{
    switch (mode) {
    case DailySaleMode::ItemSale:
        return {{{3, kSaleMoney}, {5, kSaleMoney}, {7, kSaleMoney}},
                {{0, 700}, {3, 1000}, {5, 1000}, {6, 1200}},
                {{0, kSaleCentre},
                 {3, kSaleRight},
                 {4, kSaleCentre},
                 {5, kSaleRight},
                 {6, kSaleCentre},
                 {7, kSaleRight}}};
    case DailySaleMode::CustomerTotals:
        return {{{0, QStringLiteral("dd - mm - yyyy")}, {2, kSaleMoney}, {3, kSaleMoney}}, {}, {}};
    case DailySaleMode::DateWise:
    case DailySaleMode::Today:
        return {{{2, kSaleMoney}, {3, kSaleMoney}}, {}, {}};
    case DailySaleMode::Month:
        return {{{0, QStringLiteral("dd-mmmm-yyyy")}, {3, kSaleMoney}, {4, kSaleMoney}}, {}, {}};
    case DailySaleMode::InvoiceView:
        return {{{2, kSaleMoney}, {4, kSaleMoney}, {6, kSaleMoney}}, {}, {}};
    }
    return {};
}

} // namespace vz::stock
