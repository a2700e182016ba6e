/*
 * Builds six sale reports from the choices on the distribution panel and passes each to
 * forms::runReport with its captions. The data arrives in one of three ways: read here on a worker
 * before the report is requested, read by a prepare step that runs a stored report command, or
 * described by a statement and its bound values in the request itself. In all three the controls
 * are read first, and the reading works on copied values, not on the panel. Codes come from the
 * leading numbers of list items, and most captions repeat the text of the same controls, so
 * heading and rows describe one selection.
 */
#include "distribution/CustomerSaleReports.h"

#include "data/AppSession.h"
#include "data/Database.h"
#include "data/InvoiceLedger.h"
#include "data/ReportCommands.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/SaleSign.h"
#include "data/TextNumber.h"
#include "data/WorkerRun.h"
#include "distribution/DistributionPanel.h"
#include "forms/ReportRun.h"
#include "platform/UiPrompt.h"
#include "report/Formatter.h"
#include "report/ReportEngine.h"

#include <limits>

namespace vz::distribution {

namespace {

// The inputs these reports read.
constexpr const char* kCompanyOfCustomers = "Combo1";
constexpr const char* kCustomerCode = "Text2";
constexpr const char* kCustomerName = "Label18";
constexpr const char* kFromDay = "DT1";
constexpr const char* kToDay = "DT2";
// This list and Combo9 serve the two date-wise reports. The customer's company sale takes its
// company from DistControls::Company instead.
constexpr const char* kDateArea = "Combo7";
constexpr const char* kDateCompany = "Combo9";
constexpr const char* kSalesman = "Combo10";
constexpr const char* kArea = "Combo5";

// The company bounds of a customer's sale when no company is chosen: every company, whatever
// the number of digits of its code.
constexpr qint32 kLowestCompany = std::numeric_limits<qint32>::min();
constexpr qint32 kHighestCompany = std::numeric_limits<qint32>::max();

QString text(const DistributionPanel& panel, const char* control)
{
    return panel.screen().text(QLatin1String(control));
}

// A list item's code; an item without a number reads as 0, as a number typed in a box does.
qint64 codeOr0(const DistributionPanel& panel, const char* control)
{
    return panel.codeOf(QLatin1String(control)).value_or(0);
}

QString day(const QDate& date, const char* format)
{
    return Formatter::formatDate(date, QLatin1String(format));
}

QDate fromDay(const DistributionPanel& panel)
{
    return panel.date(QLatin1String(kFromDay));
}

QDate toDay(const DistributionPanel& panel)
{
    return panel.date(QLatin1String(kToDay));
}

// The date-wise reports' company and area: the whole leading numbers of their list items.
QList<Value> companyAndArea(const DistributionPanel& panel)
{
    // The company comes before the area, and both callers bind this list to positional
    // placeholders. Swapping the two would run without an error and select the wrong rows.
    return {Value(codeOr0(panel, kDateCompany)), Value(codeOr0(panel, kDateArea))};
}

} // namespace

// The rows are read before the report is requested, because the footer's caption needs their
// number and an empty result must end in a message instead of a report.
void showCompanyCustomers(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    UiPrompt& prompt = session.services.prompt;
    const Value company(codeOr0(panel, kCompanyOfCustomers));
    ReportData data;
    try {
        // Every invoice line of the company is read beside the window.
        runOnWorker(session, QStringLiteral("Customer of a compnay"),
                    QStringLiteral("The company's customers are being read."),
                    [&](Database& db, WorkerProgress&) {
                        // DISTINCT reduces the joined invoice lines to one row a customer: 40
                        // lines on 6 invoices of the same customer give a single row. The joins
                        // are inner ones, so an invoice whose account is missing from customer is
                        // left out, and a company code missing from company gives no rows.
                        data.parent = readReportRows(
                            db,
                            QStringLiteral("SELECT DISTINCT InvPar.AccNo, customer.Name, "
                                           "customer.Address, customer.City, customer.Balance "
                                           "FROM Invoice, InvPar, customer, company WHERE "
                                           "Invoice.InvNo = InvPar.InvNo AND Invoice.Cmp = ? AND "
                                           "InvPar.AccNo = customer.AccNo AND Invoice.Cmp = "
                                           "company.SNO ORDER BY InvPar.AccNo"),
                            {company});
                    });
    } catch (const std::exception& error) {
        showReportFailure(prompt, error);
        return;
    }
    if (data.parent.rows.isEmpty()) {
        prompt.message(PromptIcon::Critical, QStringLiteral("No Record"),
                       QStringLiteral("No record Found."));
        return;
    }
    // The column names and the row count are copied out here because data is moved into the
    // request below, and the layout step still needs both.
    const QStringList columns = data.parent.columns;
    const qsizetype customers = data.parent.rows.size();
    forms::ReportRequest request(
        QStringLiteral("CustRep"), {},
        {{QStringLiteral("Label9"),
          QStringLiteral("Company : ") + text(panel, kCompanyOfCustomers)}});
    request.data = std::move(data);
    request.adjust = [columns, customers](ReportLayout& layout) {
        bindByPosition(layout, columns);
        // The footer's label carries the count of customers itself: it takes the room of the
        // count beside it up to the balance total.
        ReportControl& total = layout.control(QStringLiteral("Section5"), QStringLiteral("Label2"));
        total.caption =
            QStringLiteral("Total Customers      :          ") + QString::number(customers);
        // The label is widened to reach the left edge of the balance total: with the label at 200
        // and the total at 6000, its width becomes 5800.
        const ReportControl& balance = layout.control(QStringLiteral("Function2"));
        total.rect.setWidth(balance.rect.left() - total.rect.left());
        // The caption now holds the count, so the separate count field is hidden; left visible, it
        // would lie under the widened label.
        layout.setVisible(QStringLiteral("Function1"), false);
    };
    forms::runReport(session, panel.hooks().reports, request);
}

// Checks run from the cheapest on: an empty code box only takes the focus, a code that gives no
// whole number ends the call, and an unknown customer ends it before any report is requested.
void showCustomerCompanySale(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    const QString code = panel.screen().trimmed(QLatin1String(kCustomerCode));
    if (code.isEmpty()) {
        panel.screen().placeFocus(QLatin1String(kCustomerCode));
        return;
    }
    const std::optional<qint32> account =
        boxWholeNumber(session.services.prompt, QStringLiteral("Customer Code"), code);
    if (!account)
        return;
    // The name printed is the one of the code in the box, however the box was left.
    panel.showCustomerName();
    // This test follows the refresh of the name, and the caption below reads that name from its
    // label. Reading the label before the refresh could print the name of a code typed earlier.
    if (!panel.knownCode(DistributionPanel::kCustomerCodeBox))
        return;
    const QDate start = panel.startDate();
    const QDate end = panel.endDate();
    // The command is given a company range, so one set of parameters serves both cases. A blank
    // list leaves the bounds at the whole qint32 range, while an item starting with 25 makes both
    // bounds 25. Text without a leading number gives 0 for both, which is not the same as every
    // company.
    qint64 lowest = kLowestCompany;
    qint64 highest = kHighestCompany;
    if (!panel.screen().trimmed(QLatin1String(DistControls::Company)).isEmpty())
        lowest = highest = codeOr0(panel, DistControls::Company);
    forms::ReportRequest request(
        QStringLiteral("rptComcust"), {},
        {{QStringLiteral("Label11"),
          QStringLiteral("Customer Name : ") + text(panel, kCustomerName)},
         {QStringLiteral("Label15"), QStringLiteral("From Date : ") + day(start, "DD-mm-yyyy") +
                                         QStringLiteral("   To date : ") + day(end, "DD-mm-yyyy")},
         {QStringLiteral("Label16"), QStringLiteral("Reporting Date : ") +
                                         day(session.services.clock.today(), "dd / mm / yyyy")}});
    // The period's invoices are read beside the window.
    request.preparing = QStringLiteral("Customer Company Sale");
    const QHash<QString, Value> params{{QStringLiteral("dt1"), Value(start)},
                                       {QStringLiteral("dt2"), Value(end)},
                                       {QStringLiteral("ac"), Value(*account)},
                                       {QStringLiteral("cmp1"), Value(lowest)},
                                       {QStringLiteral("cmp2"), Value(highest)}};
    // The step owns a copy of the parameters, so it does not depend on this function's locals or
    // on the panel when it runs.
    request.prepare = [params](Database& db, forms::ReportRequest& asked) {
        asked.data = toReportData(runReportCommand(db, QStringLiteral("ComCust"), params), false);
    };
    forms::runReport(session, panel.hooks().reports, request);
}

// The values must follow the placeholders of the statement: company, area, from, to. Both dates
// are included in the period. A row stands for an invoice line and shows net quantities, so Qty 10
// with Ret 2 appears as 8, while the amount takes its sign from signedSaleFigure.
void showDateWiseSale(DistributionPanel& panel)
{
    const QDate from = fromDay(panel);
    const QDate to = toDay(panel);
    QList<Value> params = companyAndArea(panel);
    params << Value(from) << Value(to);
    forms::runReport(
        panel.session(), panel.hooks().reports,
        {QStringLiteral("rptDateSale"),
         {QStringLiteral(
              "SELECT InvPar.dat, InvPar.InvNo, InvPar.Name, Invoice.ItemName, Invoice.Qty - "
              "Invoice.Ret AS Qty, Invoice.Bonus - Invoice.BonRet AS Bon, Invoice.Tradeprice, "
              "%1 AS Net FROM InvPar, Invoice WHERE InvPar.InvNo = Invoice.InvNo AND "
              "Invoice.Cmp = ? AND InvPar.Terr = ? AND InvPar.dat >= ? AND InvPar.dat <= ? "
              "ORDER BY InvPar.InvNo, Invoice.nbr")
              .arg(signedSaleFigure(QStringLiteral("Invoice.Net"))),
          params},
         {{QStringLiteral("Label9"),
           QStringLiteral("From : ") + day(from, "dd/MM/yyyy") + QStringLiteral("  To: ") +
               day(to, "dd/MM/yyyy") + QStringLiteral(",  Area : ") + text(panel, kDateArea) +
               QStringLiteral(",   Company : ") + text(panel, kDateCompany)}}});
}

void showDateWiseCustomerSummary(DistributionPanel& panel)
{
    const QDate from = fromDay(panel);
    const QDate to = toDay(panel);
    // Here the dates are bound first and company and area after them, the reverse of the date-wise
    // sale, because this statement tests the period first.
    QList<Value> params{Value(from), Value(to)};
    params << companyAndArea(panel);
    // Name and address are the ones stored on the invoices and are part of the grouping. A
    // customer whose invoices of the period carry two different addresses therefore gets two rows,
    // each with its own share of the sale. The account number alone does not make a row unique.
    forms::runReport(
        panel.session(), panel.hooks().reports,
        {QStringLiteral("rptCustSaleSumm"),
         {QStringLiteral(
              "SELECT InvPar.AccNo, InvPar.Name, InvPar.Address, Terr.Area AS Area, "
              "SUM(%1) AS Sale FROM InvPar, Invoice, Terr WHERE InvPar.InvNo = "
              "Invoice.InvNo AND InvPar.Terr = Terr.SNO AND InvPar.dat >= ? AND InvPar.dat <= ? "
              "AND Invoice.Cmp = ? AND Terr.SNO = ? GROUP BY InvPar.AccNo, InvPar.Name, "
              "Terr.Area, InvPar.Address ORDER BY InvPar.AccNo, InvPar.Name, InvPar.Address")
              .arg(signedSaleFigure(QStringLiteral("Invoice.Net"))),
          params},
         {{QStringLiteral("Label1"), QStringLiteral("From : ") + day(from, "dd/MM/yyyy") +
                                         QStringLiteral("  To: ") + day(to, "dd/MM/yyyy")},
          {QStringLiteral("Label2"), QStringLiteral("Company : ") + text(panel, kDateCompany)},
          {QStringLiteral("Label3"), QStringLiteral("Area : ") + text(panel, kDateArea)}}});
}

// The list item supplies both the code and the printed name. From "7  Ali Khan" the number 7
// selects the invoices, and what follows the first blank, trimmed again, leaves "Ali Khan" for the
// caption.
void showSalesmanInvoices(DistributionPanel& panel)
{
    const QString item = text(panel, kSalesman);
    const std::optional<qint32> salesman = DistributionPanel::leadingNumber(item);
    if (!salesman) {
        // No salesman to report on (the list is empty).
        panel.screen().placeFocus(QLatin1String(kSalesman));
        return;
    }
    // The name follows the code and its blanks.
    const QString name = item.trimmed().section(QLatin1Char(' '), 1).trimmed();
    // The period comes from the panel's own start and end dates, as in the customer's company
    // sale, and not from DT1 and DT2.
    const QDate start = panel.startDate();
    const QDate end = panel.endDate();
    // Grouping by invoice number turns the lines of an invoice into one row, whose amount is the
    // expression keptInvoiceTotalSql builds around the sum of the signed line figures. The inner
    // joins leave out an invoice without lines and one whose SID is not in Saleman.
    forms::runReport(
        panel.session(), panel.hooks().reports,
        {QStringLiteral("rptSalesmanInv"),
         {QStringLiteral(
              "SELECT InvPar.dat, InvPar.InvNo, InvPar.AccNo, InvPar.Name, %1 AS "
              "Net1 FROM Invoice INNER JOIN InvPar ON Invoice.InvNo = InvPar.InvNo INNER JOIN "
              "Saleman ON InvPar.SID = Saleman.SID WHERE InvPar.SID = ? AND InvPar.dat >= ? AND "
              "InvPar.dat <= ? GROUP BY InvPar.dat, InvPar.InvNo, InvPar.AccNo, InvPar.Name "
              "ORDER BY InvPar.dat, InvPar.InvNo")
              .arg(keptInvoiceTotalSql(
                  panel.db().dialect(), QStringLiteral("InvPar.InvNo"),
                  QStringLiteral("SUM(%1)").arg(signedSaleFigure(QStringLiteral("Invoice.Net"))))),
          {Value(*salesman), Value(start), Value(end)}},
         {{QStringLiteral("Label2"), QStringLiteral("From Date # : ") + day(start, "dd-MMM-yyyy") +
                                         QStringLiteral(" To : ") + day(end, "dd-MMM-yyyy") +
                                         QStringLiteral(", Salesman : ") + name}}});
}

void showAreaInvoices(DistributionPanel& panel)
{
    forms::ReportRequest request(
        QStringLiteral("TodayCust"), {},
        {{QStringLiteral("lblArea"), QStringLiteral("AREA NAME : ") + text(panel, kArea)}});
    // Every invoice of the area's customers is read beside the window.
    request.preparing = QStringLiteral("Area Wise Report");
    // The area's code is taken from the list when the step is made, so the worker never touches
    // the panel. An item without a number asks for area 0.
    request.prepare = [area = Value(codeOr0(panel, kArea))](Database& db,
                                                            forms::ReportRequest& asked) {
        const ReportResult result =
            runReportCommand(db, QStringLiteral("TodyCust"), {{QStringLiteral("area"), area}});
        // This caption can only be added here, since the count is known once the command has
        // returned its rows. It is the number of parent rows, so an area without any shows 0.
        asked.captions.append(
            {QStringLiteral("lblCustomers"), QString::number(result.parent.rows.size())});
        asked.data = toReportData(result, true);
    };
    forms::runReport(panel.session(), panel.hooks().reports, request);
}

} // namespace vz::distribution
