#pragma once

#include "data/BoundQuery.h"
#include "data/DbHelpers.h"
#include "stock/SaleLineFigures.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

namespace vz {
class Database;
class Dialect;
} // namespace vz

namespace vz::stock {

// The six searches of the daily report, numbered as the window keeps them in its hidden box.
enum class DailySaleMode {
    ItemSale = 1,
    CustomerTotals = 2,
    DateWise = 3,
    Today = 4,
    Month = 5,
    InvoiceView = 6,
};

// What a search is asked: the mode, the value box's text, and the month of the month mode (any
// day of it).
struct DailySaleQuery {
    DailySaleMode mode = DailySaleMode::Today;
    QString value;
    QDate month;
};

// How a grid shows a mode's statement: formats, widths in twips and alignments by result column.
struct SaleGridShape {
    ColumnFormats formats;
    QHash<int, int> widths;
    QHash<int, Qt::Alignment> alignments;
};

// What a search found: its totals, the status line's new caption (none: it stays), and the
// statements of the sales grid and the returns grid, not yet run.
struct DailySaleResult {
    SaleTotals totals;
    std::optional<QString> status;
    BoundQuery sales;
    BoundQuery returns;
};

// Runs a search: reads the lines of the mode, adds them up and gives the grids' statements. The
// month mode reads the month's invoice headers by their dates first and then only their lines.
// Throws DbError.
DailySaleResult searchDailySale(Database& db, const DailySaleQuery& query);

// The grids' column formats, widths and alignments of a mode.
SaleGridShape salesGridShape(DailySaleMode mode);
SaleGridShape returnsGridShape(DailySaleMode mode);

// The number the value box begins with as the item code text of the item search ("007" -> "7").
QString leadingNumberText(const QString& value);

// The day text invoices are found by, as the invoice window stores it: "05 - March - 2024".
QString invoiceDayText(const QDate& day);

} // namespace vz::stock
