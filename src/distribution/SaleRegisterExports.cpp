/*
 * Takes the sale register's data out of the window in two ways: the current list into a workbook,
 * and one customer's invoices of a period to the dot-matrix port. Both read the database through a
 * worker and take their filters from the screen beforehand. The workbook path counts the rows
 * first and goes on only if they fit, then fills the sheet from the same query. The printing path
 * collects all the invoices before it touches the port, so a failed or empty read prints nothing.
 */
#include "distribution/SaleRegister.h"

#include "data/AppSession.h"
#include "data/InvoiceLedger.h"
#include "data/Money.h"
#include "data/OptionTicks.h"
#include "data/ProgressDisplay.h"
#include "data/SaleSign.h"
#include "data/WorkerRun.h"
#include "forms/SheetExport.h"
#include "platform/RawPort.h"
#include "platform/SheetWriter.h"
#include "printing/TextPorts.h"
#include "printing/TextWriter.h"
#include "report/Formatter.h"

namespace vz::distribution {

namespace reg = RegisterControls;
namespace sale = SaleRegisterControls;

namespace {

// Rows a worksheet holds.
constexpr int kSheetRows = 1048576;
// The headings' row: title, company and date take rows 1 to 3, row 4 stays blank, and the list
// starts in row 6.
constexpr int kSaleSheetHeadings = 5;
const QString kSaleSheetFile = QStringLiteral("Sale.xlsx");
const QString kSaleSheetTitle = QStringLiteral("To Excell");
constexpr int kInvoiceRecordWidth = 66;

// The list's rows as the sheet takes them: the date column as a date, amounts in whole cents as
// the grid shows them.
QList<QList<Value>> saleSheetRows(Database& db, const RegisterList& list, const BoundQuery& query)
{
    // Columns are sorted by their display format, so a column given another format in list() is
    // passed on unconverted. The positions hold for the result too, because the query is made from
    // the same list.
    QList<int> dates;
    QList<int> amounts;
    for (int column = 0; column < list.columns.size(); ++column) {
        const QString& format = list.columns.at(column).format;
        if (Formatter::isDateFormat(format))
            dates << column;
        else if (format == QLatin1String("0.00"))
            amounts << column;
    }
    QList<QList<Value>> rows;
    QSqlQuery q = db.exec(query.sql, query.params);
    while (q.next()) {
        QList<Value> row;
        for (int column = 0; column < list.columns.size(); ++column) {
            Value value = db.read(q, column);
            // A date can arrive as text, perhaps with a time behind it; the first ten characters
            // are the ISO date. A value that already is a date passes unchanged.
            if (dates.contains(column) && value.isText())
                value = Value(QDate::fromString(value.toText().left(10), Qt::ISODate));
            else if (amounts.contains(column) && value.isNumber())
                value = Value(roundToCents(value.toDouble()));
            row << value;
        }
        rows << row;
    }
    return rows;
}

} // namespace

void SaleRegister::exportToExcel()
{
    AppSession& s = session();
    // Stands in when no progress hook is set, and has to live as long as the reference bound to it
    // below.
    NoProgress none;
    ProgressDisplay& progress = hooks().progress ? *hooks().progress : none;
    // The conditions and the list are taken once, so the counted rows and the written rows come
    // from the same statement, even if the screen changes in between.
    const RegisterConditions c = conditions();
    const RegisterList shown = list();
    const BoundQuery query = shown.query(c);
    // A list the sheet cannot hold with its headings and total is refused before anything is
    // read or written. Its lines are counted beside the window.
    try {
        qint64 count = 0;
        runOnWorker(s, kSaleSheetTitle, QStringLiteral("Counting the lines"),
                    [&](Database& db, WorkerProgress&) {
                        // The list's own statement is wrapped as a subquery, so grouped lists
                        // count their items and not the lines behind them. The name listed is
                        // there because some engines insist on an alias for a subquery.
                        count = qint64(SumColumn(db,
                                                 QStringLiteral("SELECT COUNT(*) FROM (") +
                                                     query.sql + QStringLiteral(") listed"),
                                                 query.params)
                                           .toDouble());
                    });
        // The total stands 8 rows below the row count (5 + 3), so 1048568 rows just fit, with the
        // total in the last row, and one more is refused.
        if (count + kSaleSheetHeadings + 3 > kSheetRows) {
            s.services.prompt.message(PromptIcon::Critical, QStringLiteral("To Excell"),
                                      QStringLiteral("The list has %1 rows, more than a sheet "
                                                     "holds. Narrow it with the filters.")
                                          .arg(count));
            return;
        }
    } catch (const std::exception&) {
        forms::reportSheetFailure(s);
        return;
    }
    // Date, tick and company text are read here so that fill works from captured values and does
    // not go back to the screen.
    const QDate today = s.services.clock.today();
    const bool company = ticked(QLatin1String(sale::CompanyTick));
    const QString companyEntry = screen().text(QLatin1String(sale::Companies));
    const auto fill = [&](Database& db, ProgressDisplay& copying) {
        SheetWriter sheet;
        sheet.setText(1, 1, QStringLiteral("Sale Report"));
        if (company) {
            sheet.setText(2, 1, QStringLiteral("Company :"));
            sheet.setText(2, 2, companyEntry);
        }
        sheet.setText(3, 1, QStringLiteral("Reporting Date:"));
        sheet.setDate(3, 2, today);
        const QStringList names = shown.names();
        // List columns count from 0, sheet columns from 1.
        for (int column = 0; column < names.size(); ++column)
            sheet.setText(kSaleSheetHeadings, column + 1, names.at(column));
        const QList<QList<Value>> rows = saleSheetRows(db, shown, query);
        // NetAmt is the last column in both forms of the list, so the number of names is also its
        // column number in the sheet. A column added behind it would be totalled instead.
        const int amountColumn = int(names.size());
        const double total =
            forms::putRows(sheet, copying, kSaleSheetHeadings + 1, rows, amountColumn);
        const int n = int(rows.size());
        const QString letter = QString(QLatin1Char('A' + amountColumn - 1));
        // With 10 rows the data fill rows 6 to 15 and the total stands in row 18 as =SUM(I6:I17),
        // two blank rows being inside the range. The sum already worked out is handed over with
        // the formula.
        sheet.setFormula(
            n + 8, amountColumn,
            QStringLiteral("=SUM(%1%2:%1%3)").arg(letter).arg(kSaleSheetHeadings + 1).arg(n + 7),
            total);
        forms::saveInExcelFolder(s, sheet, kSaleSheetFile);
        return n;
    };
    forms::runSheetExport(s, progress, kSaleSheetTitle, fill);
}

void SaleRegister::printCustomerInvoices()
{
    if (!dotMatrixStyle())
        return;
    AppSession& s = session();
    // The period and customer are taken from the inputs whether or not their ticks are set.
    const QDate from = date(QLatin1String(reg::From));
    const QDate to = date(QLatin1String(reg::To));
    const std::optional<qint32> customer = codeOf(QLatin1String(sale::Customers));
    struct Invoice {
        qint64 number;
        QString day;
        double amount;
    };
    // The query yields one row per invoice however many lines it has, and the inner join leaves
    // out invoices without lines. If no customer is chosen a null is bound, which equals no
    // account, so the list stays empty and the message below appears.
    QList<Invoice> invoices;
    try {
        // The customer's invoices of the period are read beside the window.
        runOnWorker(
            s, QStringLiteral("Invoice Record"),
            QStringLiteral("The customer's invoices are being read."),
            [&](Database& db, WorkerProgress&) {
                // Each invoice at what it charged. A return invoice's lines hold positive
                // amounts: it counts against the customer.
                QSqlQuery q = db.exec(
                    QStringLiteral("SELECT p.InvNo, p.dat, %1 AS Amt FROM InvPar p INNER "
                                   "JOIN Invoice i ON i.InvNo = p.InvNo WHERE p.dat >= ? AND "
                                   "p.dat <= ? AND p.AccNo = ? GROUP BY p.InvNo, p.dat ORDER BY "
                                   "p.InvNo")
                        .arg(keptInvoiceTotalSql(
                            db.dialect(), QStringLiteral("p.InvNo"),
                            QStringLiteral("SUM(%1)").arg(signedSaleFigure(
                                QStringLiteral("i.Net"), QStringLiteral("p.InvNo"))))),
                    {Value(from), Value(to), customer ? Value(*customer) : Value::null()});
                while (q.next())
                    invoices.push_back({db.read(q, 0).toLong(),
                                        Formatter::formatDate(db.read(q, 1).toDate(),
                                                              QStringLiteral("dd-MM-yyyy")),
                                        db.read(q, 2).toDouble()});
            });
    } catch (const std::exception& error) {
        s.services.prompt.message(PromptIcon::Critical, QStringLiteral("Print Error"),
                                  QString::fromUtf8(error.what()));
        return;
    }
    if (invoices.isEmpty()) {
        s.services.prompt.message(PromptIcon::Information, QStringLiteral("Invoice"),
                                  QStringLiteral("No Invoice Recoreded for the customer"));
        return;
    }
    // A missing port ends the job quietly; the port is looked at only once there is something to
    // print.
    RawPort* port = hooks().port.get();
    if (!port)
        return;
    TextPortJob portJob(*port, dotMatrixPortName(s.globals), s.services.prompt);
    // The writer is used only after the port has opened, and finish() at the end closes the
    // sequence.
    if (!portJob.open())
        return;
    TextWriter& w = portJob.writer();
    const QString day = QStringLiteral("dd-MMM-yyyy");
    w.control(EscP::Condensed).endLine();
    w.text(QString(20, QLatin1Char(' ')))
        .control(EscP::Condensed)
        .control(EscP::DoubleWidth)
        .text(QStringLiteral("INVOICE RECORD"))
        .control(EscP::Condensed)
        .control(EscP::LineFeed)
        .endLine();
    w.line(QStringLiteral("CUSTOMER  : ") + screen().text(QLatin1String(sale::Customers)));
    w.line(QStringLiteral("From Date  : ") + Formatter::formatDate(from, day) +
           QStringLiteral("   To Date  : ") + Formatter::formatDate(to, day));
    w.text(QStringLiteral("Reporting Date  : ") +
           Formatter::formatDate(s.services.clock.today(), day))
        .control(EscP::Condensed)
        .endLine();
    w.fill(kInvoiceRecordWidth).endLine();
    w.text(QStringLiteral("S.No"))
        .at(7, QStringLiteral("Date"))
        .at(27, QStringLiteral("Inv #"))
        .at(44, QStringLiteral("Amount"))
        .endLine();
    w.fill(kInvoiceRecordWidth).endLine();
    // The counter goes up before it is printed, so numbering starts at 1 and after the loop it
    // holds the number of invoices for the totals line.
    double total = 0;
    int i = 0;
    for (const Invoice& invoice : invoices) {
        w.number(++i).at(7, invoice.day);
        // The empty text only moves to column 27, where the number is then written.
        w.at(27, QString()).number(double(invoice.number));
        // Amounts end at column 49 whatever their length, as does the total, so the decimals stand
        // under each other.
        w.rightTo(49, Formatter::money(invoice.amount)).endLine();
        // Return invoices come with a minus from the query: 500 and -120 make 380.
        total += invoice.amount;
    }
    w.fill(kInvoiceRecordWidth).endLine();
    w.text(QStringLiteral("Totals :")).number(i).rightTo(49, Formatter::money(total)).endLine();
    w.fill(kInvoiceRecordWidth).endLine();
    // A setting of 0 feeds no extra lines.
    for (int feed = 0; feed < s.globals.feedLinesAfterBill; ++feed)
        w.control(EscP::LineFeed).endLine();
    portJob.finish();
}

} // namespace vz::distribution
