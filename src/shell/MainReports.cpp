/*
 * Produces the main window's reports. Fixed lists pair a layout with an SQL statement, while
 * others carry a prepare step that fetches and shapes the rows from the database passed to it.
 * Both kinds end in the shared report runner, which shows them through the presenter. The year
 * report can be held back by the section gate, and the daily sale can leave as plain text on a
 * printer port instead of as a laid-out report.
 */
#include "shell/MainReports.h"

#include "data/AppSession.h"
#include "data/InfoStore.h"
#include "data/ReportFilling.h"
#include "data/WorkerRun.h"
#include "data/YearReportRows.h"
#include "forms/ReportRun.h"
#include "platform/RawPort.h"
#include "printing/TextPorts.h"
#include "printing/TextWriter.h"
#include "report/Formatter.h"
#include "report/LayoutLoader.h"
#include "report/ReportError.h"
#include "shell/OptionsModel.h"

namespace vz {

namespace {

const char* const kStockThermal =
    "select itemname, stock+bonus, perpr*Stock as Amount, tradeprice*Stock as SaleAmt from stock "
    "order by itemCode";
// Items whose stock and bonus add up to zero are left out. Amount includes stax and the bonus
// units: perpr 10, stax 2, stock 5 and bonus 1 give (2+10)*(5+1) = 72.
const char* const kStock =
    "select itemcode, itemname, tradeprice, perpr, stock, bonus, stax, "
    "(stax+perpr)*(stock+bonus) as Amount, (stax+STP)*(stock+bonus) as SaleAmt from stock "
    "where stock+bonus<>0 order by itemname";
const char* const kTotalStockThermal =
    "select itemname, tradeprice, stock+bonus, perpr from stock order by itemCode";
const char* const kTotalStock = "select itemcode, itemname, tradeprice, stock+bonus, perpr, stax, "
                                "perpr*stock as Amount from stock order by itemCode";
// The limit itself counts as short: stock 3 plus bonus 2 is listed when MinQty is 5. A row with a
// null MinQty is not listed, because the comparison is then not true.
const char* const kShortList = "select itemcode, itemname, tradeprice, stock+bonus as STK, perpr, "
                               "MinQty from stock where stock+bonus<=MinQty order by itemname";
// The join keeps only companies that have at least one stock row, so a company without items does
// not appear at all.
const char* const kCompanyList =
    "select company.Sno, company.Name, count(stock.itemname) as Items from company, stock "
    "where stock.cmp=company.sno group by company.Sno, company.Name order by company.Name";
const char* const kClosing = "select Assets, Liab, Stock, Customer, Company, Invoices, sno, "
                             "DatStart, DatEnd, Days, Profit, Sale from closing where invoices>0 "
                             "order by sno";
// Amounts are rounded to whole numbers when they are shown.
const char* const kDailySale =
    "SELECT InvPar.InvNo, InvPar.Dat, InvPar.Name, SUM(Invoice.Net) AS Net, "
    "SUM(Invoice.Profit) AS PRof FROM Invoice INNER JOIN InvPar ON Invoice.InvNo = InvPar.InvNo "
    "WHERE InvPar.Dat = ? AND InvPar.InvNo > 0 GROUP BY InvPar.InvNo, InvPar.Dat, InvPar.Name "
    "ORDER BY InvPar.InvNo";

} // namespace

MainReports::MainReports(AppSession& session, const OptionsModel& options,
                         ReportPresenter& presenter, RawPort& port, GateOpener gate)
    : m_session(session), m_options(options), m_presenter(presenter), m_port(port),
      m_gate(std::move(gate))
{
}

// One of the three ticks is enough. stockAmountDetails and totalStock then take their thermal
// layout and statement.
bool MainReports::thermalStyle() const
{
    return m_options.isTicked(QStringLiteral("mnuThermal")) ||
           m_options.isTicked(QStringLiteral("mnuTherm2")) ||
           m_options.isTicked(QStringLiteral("mnuThShort"));
}

// For statements without bound values: the parameter list is empty, so a '?' in the SQL would have
// nothing to fill it.
void MainReports::showStatement(const QString& layoutName, const char* sql)
{
    forms::runReport(m_session, &m_presenter, {layoutName, {QString::fromLatin1(sql), {}}});
}

forms::ReportRequest MainReports::commandRequest(const QString& layoutName,
                                                 const QString& command) const
{
    // The request starts without data; prepare fills it in later. The command name is captured by
    // value because the step can outlive this call.
    forms::ReportRequest request(layoutName, {});
    // The command's rows are read beside the window.
    request.prepare = [command](Database& db, forms::ReportRequest& asked) {
        const ReportCommand* definition = findReportCommand(db.backend(), command);
        // An unknown definition counts as a flat list; the null test must come before
        // isMasterDetail is asked.
        asked.data = toReportData(runReportCommand(db, command, {}),
                                  definition && definition->isMasterDetail());
    };
    return request;
}

// Layout and statement are switched together, because the two statements return different columns.
void MainReports::stockAmountDetails()
{
    if (thermalStyle())
        showStatement(QStringLiteral("StockRepTh"), kStockThermal);
    else
        showStatement(QStringLiteral("StockRep"), kStock);
}

void MainReports::totalStock()
{
    if (thermalStyle())
        showStatement(QStringLiteral("totSTkTherm"), kTotalStockThermal);
    else
        showStatement(QStringLiteral("TotStk"), kTotalStock);
}

void MainReports::shortListed()
{
    showStatement(QStringLiteral("SLTStock"), kShortList);
}

void MainReports::companyList()
{
    showStatement(QStringLiteral("ComR"), kCompanyList);
}

void MainReports::closingReport()
{
    showStatement(QStringLiteral("RptClose"), kClosing);
}

void MainReports::areaCustomers()
{
    forms::runReport(m_session, &m_presenter,
                     commandRequest(QStringLiteral("CustTerr"), QStringLiteral("CustArea")));
}

forms::ReportRequest MainReports::yearReportRequest() const
{
    // The running month is worked as the report is shown and stored nowhere: its stored row,
    // where one is, stays as the day's first steps and the data check left it. The month's
    // invoices are added up beside the window.
    forms::ReportRequest request(QStringLiteral("YearReport"), {});
    request.preparing = QStringLiteral("Year Report");
    // The date and the closing flag are copied when the request is made, so the step needs nothing
    // from the session and keeps to the values of that moment.
    request.prepare = [today = m_session.services.clock.today(),
                       closingDataOpen = m_session.globals.closingDataOpen](
                          Database& db, forms::ReportRequest& asked) {
        asked.data =
            toReportData(withRunningMonth(db, runReportCommand(db, QStringLiteral("YearRep"), {}),
                                          today, closingDataOpen),
                         true);
    };
    return request;
}

void MainReports::yearReport()
{
    // The tick is tested when the runner asks for the request. Returning nullopt means there is no
    // report to show this time, as the gate has been opened instead.
    forms::runReport(m_session, &m_presenter, [this]() -> std::optional<forms::ReportRequest> {
        if (m_options.isTicked(QStringLiteral("YrRp1"))) {
            m_gate(QStringLiteral("Year"), QStringLiteral("Year Report"));
            return std::nullopt;
        }
        return yearReportRequest();
    });
}

// Leaves out the tick test. Code that has already passed the gate must come here, since yearReport
// would open the gate again.
void MainReports::showYearReport()
{
    forms::runReport(m_session, &m_presenter,
                     [this] { return std::optional(yearReportRequest()); });
}

void MainReports::companyWise()
{
    const std::optional<QString> typed = m_session.services.prompt.input(
        QStringLiteral("Company Report"), QStringLiteral("Enter company code, please"),
        QStringLiteral("1"));
    bool ok = false;
    // toShort accepts -32768 to 32767: " 12 " gives 12, while "40000", letters or an empty answer
    // leave ok false. Without an answer ok is never set, so this ends quietly too, as does a code
    // of 0.
    const int code = typed ? typed->trimmed().toShort(&ok) : 0;
    if (!ok || code == 0)
        return;
    forms::ReportRequest request(QStringLiteral("CompStock"), {});
    // The company's items are read beside the window.
    request.preparing = QStringLiteral("Company Report");
    request.prepare = [code](Database& db, forms::ReportRequest& asked) {
        const ReportResult result = runReportCommand(db, QStringLiteral("CompStock"),
                                                     {{QStringLiteral("cmp"), Value(code)}});
        const QString name =
            db.scalar(QStringLiteral("select Name from company where sno=?"), {Value(code)})
                .textOr(QString());
        // The caption is added inside the step because the name is read there. If no name is
        // found, the text after "Comp Name :" stays empty.
        asked.captions.append({QStringLiteral("lblCompany"),
                               QStringLiteral("Code : %1     Comp Name : %2").arg(code).arg(name)});
        asked.data = toReportData(result, false);
    };
    // Errors of this report are passed over: what could be shown is shown.
    try {
        forms::showRequestedReport(m_session, m_presenter, std::move(request));
    } catch (const std::exception&) {
    }
}

void MainReports::dailySale()
{
    // Errors of the daily sale are passed over, as a printout cut short by the port would be.
    try {
        const Value style = InfoStore(m_session.db()).read(InfoRow::InvoicePrintStyle);
        // Only a stored number equal to 0 selects the text printout. A blank setting is ruled out
        // separately, so it leads to the laid-out report, like 1 or any text that is no number.
        const bool text = style.readsAsNumber() && !style.isEmpty() && style.toDouble() == 0;
        if (text) {
            printDailySaleText(dotMatrixPortName(m_session.globals));
            return;
        }
        forms::ReportRequest request(
            QStringLiteral("rptDailySale"),
            {QString::fromLatin1(kDailySale), {Value(m_session.services.clock.today())}});
        request.businessHeader = false;
        forms::showRequestedReport(m_session, m_presenter, std::move(request));
    } catch (const std::exception&) {
    }
}

void MainReports::printDailySaleText(const QString& port)
{
    // Read once, so the query and the printed date agree even if midnight passes in between.
    const QDate today = m_session.services.clock.today();
    struct DaySale {
        double invNo = 0;
        QString name;
        double net = 0;
        double profit = 0;
    };
    // The worker fills this list by reference and write reads it afterwards, so the reading must
    // be finished before printing starts.
    std::vector<DaySale> sales;
    // The day's invoices are read beside the window.
    runOnWorker(
        m_session, QStringLiteral("Daily Sale"),
        QStringLiteral("The day's invoices are being read."), [&](Database& db, WorkerProgress&) {
            // Fields are read by position in kDailySale: 0 number, 2 name, 3 net, 4 profit. Column
            // 1, the date, is not needed. A change to the select list must be followed here.
            QSqlQuery query = db.exec(QString::fromLatin1(kDailySale), {Value(today)});
            while (query.next())
                sales.push_back({db.read(query, 0).numberOr(0), db.read(query, 2).textOr(QString()),
                                 db.read(query, 3).numberOr(0), db.read(query, 4).numberOr(0)});
        });
    const auto write = [&](TextWriter& w) {
        const QString rule(66, QLatin1Char('-'));
        w.control(EscP::Condensed).endLine();
        w.fill(20, ' ').control(EscP::DoubleWidth).text(QStringLiteral("DAILY SALE"));
        w.control(EscP::Condensed).control(EscP::LineFeed).endLine();
        w.line(QStringLiteral("Date : ") +
               Formatter::formatDate(today, QStringLiteral("dd-MMM-yyyy")));
        w.line(rule);
        w.text(QStringLiteral("INV #")).at(10, QStringLiteral("CUSTOMER NAME"));
        w.at(50, QStringLiteral("NET")).at(60, QStringLiteral("PRF")).endLine();
        w.line(rule);
        // The totals add up the amounts as printed, whole numbers, so they are exact.
        double netTotal = 0;
        double profitTotal = 0;
        for (const DaySale& sale : sales) {
            const QString net = Formatter::formatNumber(sale.net, "0");
            const QString profit = Formatter::formatNumber(sale.profit, "0");
            w.number(sale.invNo).at(10, sale.name);
            // The amounts end at columns 52 and 62, under headings that start at 50 and 60 and
            // inside the 66-character rule.
            w.rightAt(52, net).rightAt(62, profit).endLine();
            netTotal += net.toDouble();
            profitTotal += profit.toDouble();
        }
        w.line(rule);
        // The number after the label is the count of invoices; with no sales the totals line is
        // still printed, with zeros.
        w.text(QStringLiteral("Totals :")).number(double(sales.size()));
        w.at(49, QString()).number(netTotal).at(59, QString()).number(profitTotal).endLine();
        w.line(rule);
        // Fifteen lines holding one dot each move the paper on past the totals.
        for (int i = 0; i < 15; ++i)
            w.line(QStringLiteral("."));
    };
    printOnTextPortBeside(m_session, QStringLiteral("Daily Sale"), m_port, port, write);
}

} // namespace vz
