/*
 * Prints a stock invoice summary of one company for a range of invoice numbers, and shows the
 * invoices of such a range as a report. The summary goes through three steps:
 * printInvoiceSummary() reads the panel and starts a worker, readInvoiceSummary() fills a plain
 * structure from the database, and writeInvoiceSummary() turns that structure into printer text
 * without touching the database. An empty company list in the structure is the sign that there is
 * nothing to print. The report takes a shorter way, with a request whose data is fetched in its
 * prepare callback.
 */
#include "distribution/InvoiceRangeReports.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/Money.h"
#include "data/ReportCommands.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/SaleSign.h"
#include "data/WorkerRun.h"
#include "distribution/DistributionPanel.h"
#include "forms/ReportRun.h"
#include "platform/RawPort.h"
#include "platform/UiPrompt.h"
#include "printing/TextPorts.h"
#include "printing/TextWriter.h"
#include "report/Formatter.h"

namespace vz::distribution {

namespace {

const QString kFirstInvoice = QStringLiteral("Text12");
const QString kLastInvoice = QStringLiteral("Text13");
const QString kAreaCode = QStringLiteral("Text14");
const QString kRangeLine = QStringLiteral("Label11");

// Width in characters of the double rules in condensed print. The last figure column ends at 130,
// so it stays within the rule.
constexpr int kRuleWidth = 132;

QString amount(double value)
{
    return Formatter::money(value);
}

QString quantity(double value)
{
    return TextWriter::numberText(value);
}

// A company's sums of gross, discount and net, as its total line and the grand total show them:
// each item's figures as its line prints them, to the paisa.
struct SummaryTotals {
    double gross = 0;
    double net = 0;
    void add(const InvoiceSummaryItem& item)
    {
        // Rounding comes before adding, so that the total equals the sum of the printed lines. Two
        // items of 10.004 print as 10.00 each and total 20.00, while adding first would give
        // 20.008 and print 20.01.
        gross += roundToCents(item.gross);
        net += roundToCents(item.net);
    }
    void add(const SummaryTotals& other)
    {
        gross += other.gross;
        net += other.net;
    }
};

// The discount is not kept as a sum but worked out as gross less net: 1000 and 950 give 50. The
// columns 107, 118 and 130 are those of the item lines, so totals stand under their figures.
void writeTotals(TextWriter& w, const SummaryTotals& totals)
{
    w.rightTo(107, amount(totals.gross))
        .rightTo(118, amount(totals.gross - totals.net))
        .rightTo(130, amount(totals.net));
}

} // namespace

// Runs on the worker's own database connection and returns everything the printout needs by value.
// With no sale of the company in the range it returns early, with just the range and the date
// filled in.
InvoiceSummary readInvoiceSummary(Database& db, qint32 first, qint32 last,
                                  std::optional<qint32> area, qint32 company, const QDate& today)
{
    InvoiceSummary summary;
    summary.first = first;
    summary.last = last;
    summary.today = today;
    {
        // The chosen company with its name when it sold in the range: the summary is of its items
        // alone, and another company's heading would stand over totals of nothing.
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT i.Cmp, MIN(c.Name) FROM Invoice i LEFT JOIN company c ON "
                           "c.SNO = i.Cmp WHERE i.InvNo >= ? AND i.InvNo <= ? AND i.Cmp = ? "
                           "GROUP BY i.Cmp"),
            {Value(first), Value(last), Value(company)});
        // Runs at most once, as the query is limited to one company and grouped by it. The left
        // join keeps a company that has sales but no row in company, and its name is then empty.
        // The empty third member is the item list, filled at the end.
        while (q.next())
            summary.companies.push_back(
                {db.read(q, 0).textOr({}), db.read(q, 1).textOr({}).toUpper(), {}});
    }
    // This return also protects the call to companies.front() further down, which needs at least
    // one entry.
    if (summary.companies.empty())
        return summary;

    const BusinessLines business = InfoStore(db).businessLines();
    summary.business = business.name;
    summary.address = business.address;
    summary.phone = business.phone;
    // Without an area the lookup asks for number 0, and the name is left empty when no such row is
    // found.
    summary.area = GetFieldValue(db, QStringLiteral("Terr"), QStringLiteral("Area"),
                                 QStringLiteral("SNO = ?"), {Value(area.value_or(0))})
                       .textOr({});

    // A missing price or sales tax counts 0. A return invoice in the range counts against the
    // sales.
    QString sql =
        QStringLiteral(
            "SELECT Invoice.ItemCode, Invoice.ItemName, Invoice.Tradeprice, SUM(Invoice.Bonus) AS "
            "BS, SUM((COALESCE(Invoice.Tradeprice, 0) + COALESCE(Invoice.Stax, 0)) * Invoice.Qty) "
            "AS Gross, SUM(%1) AS NetVal, SUM(Invoice.Qty) AS QS FROM InvPar, Invoice WHERE "
            "Invoice.InvNo = InvPar.InvNo AND Invoice.Cmp = ? AND Invoice.InvNo >= ? AND "
            "Invoice.InvNo <= ?")
            .arg(signedSaleFigure(QStringLiteral("Invoice.Net")));
    // The values stand in the order of the question marks: company, first, last. The area's
    // condition and value are added as a pair, and before the GROUP BY is appended, since a
    // condition may not follow it.
    QList<Value> params = {Value(company), Value(first), Value(last)};
    if (area) {
        sql += QStringLiteral(" AND InvPar.Terr = ?");
        params << Value(*area);
    }
    // The trade price is part of the grouping, so an item sold at two prices in the range gets two
    // lines, each with its own quantities and sums.
    sql += QStringLiteral(" GROUP BY Invoice.ItemCode, Invoice.ItemName, Invoice.Tradeprice "
                          "ORDER BY Invoice.ItemCode, Invoice.ItemName, Invoice.Tradeprice");
    std::vector<InvoiceSummaryItem> items;
    {
        QSqlQuery q = db.exec(sql, params);
        // An empty or non-numeric value counts as 0, so an item without a trade price still gets
        // its line.
        const auto number = [&](int column) {
            const Value v = db.read(q, column);
            return v.readsAsNumber() && !v.isEmpty() ? v.toDouble() : 0.0;
        };
        // The members of the item are not in the order of the SELECT list: after code, name and
        // price comes the quantity from column 6, and only then bonus, gross and net from 3, 4 and
        // 5.
        while (q.next()) {
            items.push_back({db.read(q, 0).textOr({}), db.read(q, 1).textOr({}), number(2),
                             number(6), number(3), number(4), number(5)});
        }
    }
    summary.companies.front().items = std::move(items);
    return summary;
}

// Headings are written in normal print and tables in condensed print, so the control codes switch
// back and forth, and the column numbers of the tables count condensed characters. Moving a switch
// changes how wide the lines after it come out on paper.
void writeInvoiceSummary(TextWriter& w, const InvoiceSummary& s)
{
    w.control(EscP::CondensedOff).control(EscP::DoubleWidth).text(s.business).endLine();
    w.control(EscP::CondensedOff).text(s.address).endLine();
    w.control(EscP::CondensedOff).text(s.phone).endLine();
    w.endLine();
    w.line(QStringLiteral("STOCK INVOICE SUMMARY"));
    w.control(EscP::Condensed).endLine();
    w.line(QStringLiteral("From Inv.# :%1   To Inv. # : %2        DATE : %3")
               .arg(s.first)
               .arg(s.last)
               .arg(Formatter::formatDate(s.today, QStringLiteral("dd - mm - yyyy"))));
    w.text(QStringLiteral("Territory Name : ") + s.area).control(EscP::Condensed).endLine();
    w.fill(kRuleWidth, '=').endLine();
    w.at(1, QStringLiteral("CODE"))
        .at(10, QStringLiteral("Product Name"))
        .at(58, QStringLiteral("Price"))
        .at(70, QStringLiteral("Qty"))
        .at(80, QStringLiteral("Bon"))
        .at(90, QStringLiteral("TQty"))
        .at(100, QStringLiteral("Net.Val"))
        .at(113, QStringLiteral("Dis %"))
        .at(123, QStringLiteral("Total Val"))
        .endLine();
    w.fill(kRuleWidth, '=').control(EscP::CondensedOff).endLine();

    SummaryTotals grand;
    // The loop can take several companies, each with a heading, its items and a total that is then
    // added to the grand total. With the single company that readInvoiceSummary() supplies, the
    // grand total repeats the company's total.
    for (const InvoiceSummaryCompany& company : s.companies) {
        w.fill(31, '-').endLine();
        w.at(2, company.code + QStringLiteral("/ ") + company.name).endLine();
        w.fill(31, '-').control(EscP::Condensed).endLine();
        SummaryTotals totals;
        for (const InvoiceSummaryItem& item : company.items) {
            // Numbers are placed by their right edge and the name by its left. The third quantity
            // is sold plus bonus: 10 sold with 2 as bonus shows 10, 2 and 12.
            w.rightTo(6, item.code)
                .at(10, item.name)
                .rightTo(62, amount(item.tradePrice))
                .rightTo(72, quantity(item.quantity))
                .rightTo(82, quantity(item.bonus))
                .rightTo(92, quantity(item.quantity + item.bonus))
                .rightTo(107, amount(item.gross))
                .rightTo(118, amount(item.gross - item.net))
                .rightTo(130, amount(item.net))
                .endLine();
            totals.add(item);
        }
        w.fill(130, '-').endLine();
        w.at(26, QStringLiteral("Company Wise Total :-"));
        writeTotals(w, totals);
        w.endLine();
        w.control(EscP::CondensedOff).endLine();
        grand.add(totals);
    }
    w.control(EscP::Condensed).fill(kRuleWidth, '=').endLine();
    w.text(QStringLiteral("Grand  Total :-")).control(EscP::Condensed);
    writeTotals(w, grand);
    w.endLine();
    // Eight rounds, each a line feed code and a line end, move the paper on past the grand total.
    for (int i = 0; i < 8; ++i)
        w.control(EscP::LineFeed).endLine();
}

void printInvoiceSummary(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    UiPrompt& prompt = session.services.prompt;
    // An area code that does not pass this check ends the call before any other box is read or the
    // worker is started.
    if (!panel.knownCode(DistributionPanel::kAreaCodeBox))
        return;
    // A box without a usable number counts as 0. With both boxes empty the range is 0 to 0.
    const qint32 first = panel.number(kFirstInvoice).value_or(0);
    const qint32 last = panel.number(kLastInvoice).value_or(0);
    // A typed area code is read as its leading number (0 when there is none).
    const std::optional<qint32> area =
        panel.screen().isEmpty(kAreaCode)
            ? std::nullopt
            : std::optional<qint32>(
                  DistributionPanel::leadingNumber(panel.screen().text(kAreaCode)).value_or(0));
    // Having no company is not refused here: the worker is skipped, the summary stays empty and
    // the "No record found" message below answers for it.
    const std::optional<qint32> company = panel.codeOf(QLatin1String(DistControls::Company));

    InvoiceSummary summary;
    try {
        // The date is read before the worker starts and passed in. The callback writes to the
        // local summary by reference, which relies on runOnWorker returning only after the work
        // has ended.
        const QDate today = session.services.clock.today();
        // The range's lines are read beside the window.
        if (company)
            runOnWorker(session, QStringLiteral("Stock Invoice Summary"),
                        QStringLiteral("The invoices of the range are being read."),
                        [&](Database& db, WorkerProgress&) {
                            summary = readInvoiceSummary(db, first, last, area, *company, today);
                        });
    } catch (const std::exception& error) {
        // A failure while reading is shown and ends the call, so a half-filled summary is never
        // printed.
        showReportFailure(prompt, error);
        return;
    }
    // Covers both a missing company and a range without its sales, and puts the cursor back in the
    // first invoice box for another try.
    if (summary.companies.empty()) {
        prompt.message(PromptIcon::Warning, QStringLiteral("No record"),
                       QStringLiteral("No record found"));
        panel.screen().placeFocus(kFirstInvoice);
        return;
    }

    panel.printOnPort(QStringLiteral("Stock Invoice Summary"),
                      [&](TextWriter& writer) { writeInvoiceSummary(writer, summary); });
}

// Shows the range without a company or area filter. Both limits are needed: an empty or unreadable
// box counts as 0, and a 0 in either ends the call without a message.
void showContinuousInvoices(DistributionPanel& panel)
{
    const qint32 first = panel.number(kFirstInvoice).value_or(0);
    const qint32 last = panel.number(kLastInvoice).value_or(0);
    if (first == 0 || last == 0)
        return;
    // The query is left empty because the rows do not come from a single SELECT here but from the
    // prepare callback, which fills in the data of the request.
    forms::ReportRequest request(
        QStringLiteral("rptInvDet"), {},
        {{kRangeLine, QStringLiteral("staritng Inv # %1   Ending Inv # %2").arg(first).arg(last)}});
    // The range's invoices and lines are read beside the window.
    request.preparing = QStringLiteral("Stock Invoice Summary");
    // The limits are captured by value, since the callback is stored in the request and may run
    // after this function's locals are out of reach. They go to the InvDetails command by name, as
    // inv1 and inv2.
    request.prepare = [first, last](Database& db, forms::ReportRequest& asked) {
        asked.data = toReportData(runReportCommand(db, QStringLiteral("InvDetails"),
                                                   {{QStringLiteral("inv1"), Value(first)},
                                                    {QStringLiteral("inv2"), Value(last)}}),
                                  true);
    };
    forms::runReport(panel.session(), panel.hooks().reports, request);
}

} // namespace vz::distribution
