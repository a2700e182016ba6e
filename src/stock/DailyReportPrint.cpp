/*
 * Lays out the rows of a kept sales statement as a text page by print columns, and supplies the
 * month texts and the request for the monthly report. The list is made in two calls:
 * groupListRows() turns the statement's result into display texts and needs just the database and
 * the request, so it can run on a worker; printGroupInvoiceList() then places those texts by cell
 * number. monthBoxText() and monthOfText() are a pair, one writing the text the other must be able
 * to read.
 */
#include "stock/DailyReportPrint.h"

#include "data/Database.h"
#include "data/ReportCommands.h"
#include "data/ReportFilling.h"
#include "printing/TextPage.h"
#include "printing/TextWriter.h"
#include "report/Formatter.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlRecord>

#include <vector>

namespace vz::stock {

namespace {

const QString kGroupListRule = QString(81, QLatin1Char('='));

// Lines of the text page by print columns: the column after the last text written is kept, so
// that a column already passed goes to the next line.
class GroupListLines {
public:
    explicit GroupListLines(TextPage& page) : m_page(page) {}

    // m_column is the next free column. Five characters at column 10 leave it at 15, so a text for
    // column 15 joins the same line and one for column 14 goes to the next. Columns below 1 count
    // as 1.
    void at(int column, const QString& text)
    {
        column = std::max(column, 1);
        if (m_column > column)
            endLine();
        m_page.write(column, text);
        m_column = column + int(text.size());
    }
    // The text so that it ends at `lastColumn`: it starts at lastColumn + 1 - its length.
    void endingAt(int lastColumn, const QString& text)
    {
        // "1250.00" ending at 76 starts at 70. A text longer than its last column would start
        // below 1; at() moves it to column 1 and it runs past the end.
        at(lastColumn + 1 - int(text.size()), text);
    }
    // When something already stands on the current line, the text starts a new one, because at()
    // finds column 1 passed.
    void line(const QString& text = QString())
    {
        if (!text.isEmpty())
            at(1, text);
        endLine();
    }
    // Page and column must move together: a line ended directly on the page would leave m_column
    // stale.
    void endLine()
    {
        m_page.endLine();
        m_column = 1;
    }

private:
    TextPage& m_page;
    int m_column = 1;
};

// A cell's text in "0.00", as a number text reads; other texts stay as they are.
QString groupListMoney(const QString& cell)
{
    return Formatter::format(QVariant(cell), QStringLiteral("0.00"));
}

// The serial number as a printed number shows it: a blank for its sign, the digits, a blank.
QString groupListSerial(int k)
{
    return QLatin1Char(' ') + TextWriter::numberText(k) + QLatin1Char(' ');
}

QString groupListHeader(DailySaleMode mode)
{
    switch (mode) {
    case DailySaleMode::CustomerTotals:
        return QStringLiteral(" S.No       Inv No          Date                                  "
                              "                                            Profit              "
                              "      Invoice Total");
    case DailySaleMode::DateWise:
    case DailySaleMode::Today:
        return QStringLiteral(" S.No       Inv No          Name                                  "
                              "                                            Profit              "
                              "      Invoice Total");
    case DailySaleMode::InvoiceView:
        return QStringLiteral(" S.No     QTY        Bonus       Item Name                        "
                              "                            Sale.TP               Disc           "
                              "Net Amount");
    // Modes without a heading of their own give an empty text, and the heading line is then left
    // out of the print.
    default:
        return {};
    }
}

} // namespace

// Formats are looked up by column number for rowsMode, the mode the statement belongs to, and not
// for the mode the page is laid out for.
std::vector<QStringList> groupListRows(Database& db, const GroupListRequest& request)
{
    const ColumnFormats formats = salesGridShape(request.rowsMode).formats;
    std::vector<QStringList> rows;
    QSqlQuery q = db.exec(request.sales.sql, request.sales.params);
    const int columns = q.record().count();
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < columns; ++c) {
            const Value v = db.read(q, c);
            const auto format = formats.constFind(c);
            // A null becomes "0" before any format is applied, so in a money column of the
            // printout it ends up as "0.00".
            if (v.isNull())
                cells << QStringLiteral("0");
            else
                cells << (format == formats.cend() ? v.textOr(QString())
                                                   : FormattedCell(v, *format));
        }
        rows.push_back(cells);
    }
    return rows;
}

void printGroupInvoiceList(TextPage& page, const GroupListRequest& request,
                           const std::vector<QStringList>& rows)
{
    const int n = int(rows.size());
    // The height is needed before the first line. Title, blank line, status, two rules, heading,
    // closing rule and four blank lines make 11 lines besides the rows, so n + 21 leaves 10 over
    // for texts that drop to the next line. Ten rows at 200 twips ask for 31 * 200 = 6200.
    if (!page.begin(12000, (n + 21) * request.lineHeight, request.lineHeight))
        throw PrinterRefused(&page);
    page.setFont(QStringLiteral("Times New Roman"), 10);
    GroupListLines lines(page);
    lines.at(36, QStringLiteral("GROUP INVOICE LIST"));
    lines.endLine();
    lines.line();
    lines.line(request.status);
    lines.line(kGroupListRule);
    const QString heading = groupListHeader(request.mode);
    if (!heading.isEmpty())
        lines.line(heading);
    // value() gives an empty text for a column the row does not have, so a statement with fewer
    // columns prints blanks there.
    const auto cell = [](const QStringList& row, int column) {
        return row.value(column);
    };
    // The cells are printed in the order 3, 5, 1, 2, 4, 6, so a change to the statement's columns
    // must be carried over here. Cell 5 has columns 22 to 29: a ninth character would push cell 1
    // to the next line.
    if (request.mode == DailySaleMode::InvoiceView) {
        lines.line(kGroupListRule);
        for (int k = 1; k <= n; ++k) {
            const QStringList& row = rows[size_t(k - 1)];
            lines.at(1, groupListSerial(k));
            lines.endingAt(12, cell(row, 3));
            lines.at(22, cell(row, 5));
            lines.at(30, cell(row, 1));
            lines.endingAt(77, groupListMoney(cell(row, 2)));
            lines.endingAt(94, groupListMoney(cell(row, 4)));
            lines.endingAt(114, cell(row, 6));
            lines.endLine();
        }
    } else {
        lines.line(kGroupListRule);
        for (int k = 1; k <= n; ++k) {
            const QStringList& row = rows[size_t(k - 1)];
            lines.at(1, groupListSerial(k));
            // Cell 1 has 40 columns before cell 0 starts at 52; a longer text sends the rest of
            // the row to the next line.
            lines.at(12, cell(row, 1));
            lines.at(52, cell(row, 0));
            lines.endingAt(76, groupListMoney(cell(row, 2)));
            lines.endingAt(96, groupListMoney(cell(row, 4)));
            lines.endLine();
        }
    }
    lines.line(kGroupListRule);
    // The blank is really written at column 1, whereas line() without a text would just end the
    // line.
    for (int blank = 0; blank < 4; ++blank)
        lines.line(QStringLiteral(" "));
    page.end();
}

// Needs letters, optional separators and a year of four digits with nothing else around them.
// "mar-2024" gives 1 March 2024; "March 24" fails the pattern and "Sept 2024" matches no name, so
// both fall back to the month of today. Names are compared in the C locale, independent of the
// system's language.
QDate monthOfText(const QString& text, const QDate& today)
{
    static const QRegularExpression monthAndYear(
        QStringLiteral("^\\s*([A-Za-z]+)[\\s,.\\-/]*(\\d{4})\\s*$"));
    const QRegularExpressionMatch match = monthAndYear.match(text);
    if (match.hasMatch()) {
        const QString name = match.captured(1);
        for (int month = 1; month <= 12; ++month) {
            const QLocale c = QLocale::c();
            if (name.compare(c.monthName(month), Qt::CaseInsensitive) == 0 ||
                name.compare(c.monthName(month, QLocale::ShortFormat), Qt::CaseInsensitive) == 0)
                return QDate(match.captured(2).toInt(), month, 1);
        }
    }
    return QDate(today.year(), today.month(), 1);
}

// Expects a month from 1 to 12. The C locale's name is what monthOfText() compares with, so both
// must keep using the same one.
QString monthBoxText(int month, int year)
{
    return QLocale::c().monthName(month) + QStringLiteral(" ,  ") + QString::number(year);
}

forms::ReportRequest monthlyReportRequest(const QString& title, const QDate& month)
{
    forms::ReportRequest request(QStringLiteral("Monthly"), {});
    // Every invoice is looked at for its month: beside the window.
    request.preparing = title;
    // The month is captured by copy because the lambda runs after this function has returned, when
    // the caller's date may be gone. Its month and year are passed on; the day plays no part.
    request.prepare = [month](Database& db, forms::ReportRequest& asked) {
        asked.data = toReportData(runReportCommand(db, QStringLiteral("Monthly"),
                                                   {{QStringLiteral("month"), Value(month.month())},
                                                    {QStringLiteral("year"), Value(month.year())}}),
                                  false);
    };
    return request;
}

} // namespace vz::stock
