#pragma once

#include "data/BoundQuery.h"
#include "forms/ReportRun.h"
#include "printing/TextPage.h"
#include "stock/DailySaleSearch.h"

#include <QDate>
#include <QString>

namespace vz {
class Database;
} // namespace vz

namespace vz::stock {

// What the "GROUP INVOICE LIST" printout needs of the last search.
struct GroupListRequest {
    DailySaleMode mode = DailySaleMode::Today;     // the mode the list is laid out for
    DailySaleMode rowsMode = DailySaleMode::Today; // the mode whose statement gave the rows
    BoundQuery sales;                              // the sales grid's statement
    QString status;                                // the status line's caption
    int lineHeight = 200;                          // twips a text line takes
};

// A printout the printer refused: no page could be begun on `page`.
struct PrinterRefused : std::runtime_error {
    explicit PrinterRefused(const TextPage* page)
        : std::runtime_error(noPrinterText(page, QStringLiteral("the list")).toStdString())
    {
    }
};

// The rows of the list: the sales statement run again, each cell as the grid shows it. Throws
// DbError.
std::vector<QStringList> groupListRows(Database& db, const GroupListRequest& request);

// Prints the rows on the system printer's text page as "GROUP INVOICE LIST": the title, the
// status line, the mode's column header and one line per row, on a page as high as the rows
// need. A text that ends at a column starts that column plus one less its length; a column the
// line has already passed goes to the next line. Throws PrinterRefused.
void printGroupInvoiceList(TextPage& page, const GroupListRequest& request,
                           const std::vector<QStringList>& rows);

// The month a month box's text names ("March ,  2024"); a text that names none gives the month
// of `today`. The first day of the month is returned.
QDate monthOfText(const QString& text, const QDate& today);

// The month box's text for a month: its full name, " ,  " and the year.
QString monthBoxText(int month, int year);

// The month's invoice report `Monthly`: its rows from the report command of that name for the
// month, read beside the window under a box titled `title`, return invoices below zero, and its
// footer the count and the totals of the rows listed.
forms::ReportRequest monthlyReportRequest(const QString& title, const QDate& month);

} // namespace vz::stock
