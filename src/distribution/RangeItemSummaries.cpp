/*
 * Adds up the invoice lines of a number range per item and gives the result out as dot-matrix text
 * or as a report form. The two entry points at the end ask the panel whether it prints direct and
 * take one of two paths. The text path reads the rows itself into a RangeSummary on a worker and
 * then hands that to the writer, which needs no database. The report path lets the report command
 * `Posting` do the summing and attaches its rows and captions to a request. The paths differ in
 * their checks: the report needs both invoice boxes filled, the text does not.
 */
#include "distribution/RangeItemSummaries.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/ReportCommands.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/SaleSign.h"
#include "data/WorkerRun.h"
#include "distribution/DistributionPanel.h"
#include "distribution/PanelColumns.h"
#include "forms/ReportRun.h"
#include "platform/UiPrompt.h"
#include "report/Formatter.h"

namespace vz::distribution {

namespace {

const QString kRangeFirst = QStringLiteral("Text12");
const QString kRangeLast = QStringLiteral("Text13");
const QString kRangeArea = QStringLiteral("Text14");
const QString kRangeTitle = QStringLiteral("Invoices Summary");

// The columns here have to agree with the headings in writeRangeSummary: the sale pair ends near
// 42 and 45 under the heading at 38, the net amount near 110 under TOTAL at 105. Moving one means
// moving the other.
void writeItemLine(PanelColumns& p, RangeSummaryKind kind, const RangeItem& item)
{
    TextWriter& w = p.writer();
    w.rightTo(6, item.code).at(10, item.name.toUpper());
    if (kind == RangeSummaryKind::Posting) {
        p.numberBefore(42, item.sold)
            .numberBefore(45, item.bonus)
            .numberBefore(51, item.returned)
            .numberBefore(56, item.bonusReturned)
            .numberBefore(65, item.netQuantity)
            .numberBefore(69, item.netBonus)
            .moneyBefore(82, item.gross)
            .moneyBefore(94, item.average)
            .moneyBefore(110, item.net);
    } else {
        p.numberBefore(56, item.sold).moneyBefore(82, item.net);
    }
    w.endLine();
}

// The report form: the items of the invoices' own areas (one area, or 0 to 100) on the posting
// layout or the sale summary layout. An empty invoice box takes the focus.
void showRangeReport(DistributionPanel& panel, const QString& layout)
{
    // Stops before any number is read, since a blank box would otherwise pass as invoice 0.
    if (!RangeBoxes::typed(panel))
        return;
    AppSession& session = panel.session();
    const qint32 first = RangeBoxes::invoice(panel, kRangeFirst);
    const qint32 last = RangeBoxes::invoice(panel, kRangeLast);
    const std::optional<qint32> area = RangeBoxes::area(panel);
    const QDate today = session.services.clock.today();
    forms::ReportRequest request(layout, {});
    // The range's lines are read beside the window.
    request.preparing = kRangeTitle;
    // The lambda holds copies of the range, area and day, so it reads no box of the panel when it
    // runs. A typed area 7 asks the command for 7 to 7, a blank one for 0 to 100.
    request.prepare = [first, last, area, today](Database& db, forms::ReportRequest& asked) {
        const ReportResult result =
            runReportCommand(db, QStringLiteral("Posting"),
                             {{QStringLiteral("inv1"), Value(first)},
                              {QStringLiteral("inv2"), Value(last)},
                              {QStringLiteral("ar1"), Value(area.value_or(0))},
                              {QStringLiteral("ar2"), Value(area.value_or(100))}});
        // The captions are built here and not with the request because the area's name has to come
        // from the database.
        asked.captions = RangeBoxes::reportCaptions(db, first, last, area, today);
        asked.data = toReportData(result, false);
    };
    forms::runReport(session, panel.hooks().reports, request);
}

// The text form: the items of the customers' current area (or of every area) on the port.
void printRangeSummary(DistributionPanel& panel, RangeSummaryKind kind)
{
    // Only the area code is checked on this path. Blank invoice boxes count as 0, so a blank first
    // box with 500 in the last one reads the range 0 to 500.
    if (!panel.knownCode(DistributionPanel::kAreaCodeBox))
        return;
    AppSession& session = panel.session();
    UiPrompt& prompt = session.services.prompt;
    // The worker fills this through a reference while the code below reads it at once, so
    // runOnWorker has to have finished the work when it returns.
    RangeSummary summary;
    summary.first = RangeBoxes::invoice(panel, kRangeFirst);
    summary.last = RangeBoxes::invoice(panel, kRangeLast);
    const std::optional<qint32> area = RangeBoxes::area(panel);
    try {
        // The range's lines are read beside the window.
        runOnWorker(session, kRangeTitle,
                    QStringLiteral("The invoices of the range are being read."),
                    [&](Database& db, WorkerProgress&) {
                        summary.items = readRangeItems(db, summary.first, summary.last, area);
                        // The header texts are fetched just for a range that has items; an empty
                        // one ends in a message and prints nothing.
                        if (!summary.items.empty()) {
                            summary.business = InfoStore(db).businessLines();
                            summary.territory = RangeBoxes::areaName(db, area.value_or(0));
                        }
                    });
    } catch (const std::exception& error) {
        // Leaving here keeps a half-read summary from reaching the printer.
        showReportFailure(prompt, error);
        return;
    }
    if (summary.items.empty()) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Record ?"),
                       QStringLiteral("No Record Found"));
        return;
    }
    // All data is in memory by now, so no database error can interrupt the printout halfway down
    // the page.
    panel.printOnPort(kRangeTitle, [&](TextWriter& w) { writeRangeSummary(w, kind, summary); });
}

} // namespace

namespace RangeBoxes {

qint32 invoice(const DistributionPanel& panel, const QString& box)
{
    return DistributionPanel::leadingNumber(panel.screen().text(box)).value_or(0);
}

// The two empty-looking cases differ: a blank box gives no value and so no area filter, while text
// without a number gives 0 and filters on area 0.
std::optional<qint32> area(const DistributionPanel& panel)
{
    if (panel.screen().isEmpty(kRangeArea))
        return std::nullopt;
    return DistributionPanel::leadingNumber(panel.screen().text(kRangeArea)).value_or(0);
}

QString areaName(Database& db, qint32 area)
{
    return GetFieldValue(db, QStringLiteral("Terr"), QStringLiteral("Area"),
                         QStringLiteral("SNO = ?"), {Value(area)})
        .textOr({});
}

// The boxes are tested in order and the first empty one gets the focus, so the area is not looked
// at until both hold something. Text that is no number passes here and is read as 0 by invoice().
bool typed(DistributionPanel& panel)
{
    for (const QString& box : {kRangeFirst, kRangeLast}) {
        if (panel.screen().text(box).isEmpty()) {
            panel.screen().placeFocus(box);
            return false;
        }
    }
    return panel.knownCode(DistributionPanel::kAreaCodeBox);
}

QList<std::pair<QString, QString>> reportCaptions(Database& db, qint32 first, qint32 last,
                                                  std::optional<qint32> area, const QDate& today)
{
    // Each pair is a label's name and its text, so the names must match labels on the layouts. A
    // blank area looks up the name of area 0.
    return {{QStringLiteral("Label11"),
             QStringLiteral("Territory Name : ") + areaName(db, area.value_or(0))},
            {QStringLiteral("Label15"),
             QStringLiteral("Starting Inv.# : %1   Ending Inv. # : %2").arg(first).arg(last)},
            {QStringLiteral("Label16"),
             QStringLiteral("Date : ") +
                 Formatter::formatDate(today, QStringLiteral("dd / mm / yyyy"))}};
}

} // namespace RangeBoxes

// Discount is added back to the signed net to get the gross: 10 units at 10 with 10 percent off
// have a net of 90, plus 10 * 10 * 10 / 100 = 10, which gives 100. The average is the summed net
// over the summed net units, so 900 over 45 units is 20. The joins are inner ones, so an invoice
// whose account has no customer row does not count.
std::vector<RangeItem> readRangeItems(Database& db, qint32 first, qint32 last,
                                      std::optional<qint32> customerArea)
{
    // A return invoice in the range counts against the sales.
    QString sql =
        QStringLiteral(
            "SELECT Invoice.ItemCode, Invoice.ItemName, SUM(Invoice.Qty) AS QS, SUM(Invoice.Bonus) "
            "AS BS, SUM(Invoice.Ret) AS QR, SUM(Invoice.BonRet) AS BR, SUM(Invoice.Qty - "
            "Invoice.Ret) AS NS, SUM(Invoice.Bonus - Invoice.BonRet) AS BNS, SUM(%1 + "
            "Invoice.TradePrice * Invoice.Qty * Invoice.Disc / 100) AS Gross, SUM(%1) / "
            "SUM(Invoice.Qty - Invoice.Ret) AS AVR, SUM(%1) AS NetS FROM InvPar, Invoice, customer "
            "WHERE InvPar.InvNo = Invoice.InvNo AND InvPar.AccNo = customer.AccNo AND "
            "InvPar.InvNo >= ? AND InvPar.InvNo <= ?")
            .arg(signedSaleFigure(QStringLiteral("Invoice.Net")));
    QList<Value> params{Value(first), Value(last)};
    // The condition and its value are added together, after the two range values, to keep the
    // parameters in the order of the question marks.
    if (customerArea) {
        sql += QStringLiteral(" AND customer.Terr = ?");
        params << Value(*customerArea);
    }
    // Code and name both form the group, so one code billed under two names gives two rows. The
    // HAVING also means that the average in a returned row was divided by more than 0.
    sql += QStringLiteral(" GROUP BY Invoice.ItemCode, Invoice.ItemName HAVING "
                          "SUM(Invoice.Qty - Invoice.Ret) > 0 ORDER BY Invoice.ItemName");
    std::vector<RangeItem> items;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        // A null sum becomes 0.
        const auto number = [&](int column) {
            return db.read(q, column).numberOr(0);
        };
        // The values go in by position, so the fields of RangeItem and the columns of the SELECT
        // must stay in the same order.
        items.push_back({db.read(q, 0).textOr({}), db.read(q, 1).textOr({}), number(2), number(3),
                         number(4), number(5), number(6), number(7), number(8), number(9),
                         number(10)});
    }
    return items;
}

// Works from the summary alone and adds up the totals while it writes the lines.
void writeRangeSummary(TextWriter& w, RangeSummaryKind kind, const RangeSummary& s)
{
    const bool posting = kind == RangeSummaryKind::Posting;
    PanelColumns p(w);
    p.rangeHeader(s.business);
    p.title(posting ? QStringLiteral("POSTING OF INVOICE & RETURN")
                    : QStringLiteral("S A L E  S U M M A R Y"));
    w.line(QStringLiteral("From Inv.# :%1   To Inv. # : %2").arg(s.first).arg(s.last));
    w.text(QStringLiteral("Territory Name : ") + s.territory).at(100, QStringLiteral("Page No : "));
    // The page number is fixed at 1, as the items run on without a page break.
    w.number(1).endLine();
    p.rule(131, '=');
    w.at(2, QStringLiteral("CODE")).at(10, QStringLiteral("Product Name"));
    if (posting) {
        w.at(38, QStringLiteral("---SALE--"))
            .at(50, QStringLiteral("-RETURN-"))
            .at(62, QStringLiteral("-NET SALE-"))
            .at(77, QStringLiteral("GROSS"))
            .at(90, QStringLiteral("AVG"))
            .at(105, QStringLiteral("TOTAL"));
    } else {
        w.at(50, QStringLiteral("QUANTITY"))
            .at(77, QStringLiteral("TOTAL"))
            .at(105, QStringLiteral("R E M A R K S"));
    }
    w.endLine();
    p.rule(131, '=');
    // Gross is added up for both kinds but printed for the posting alone. The average gets no
    // total, since averages of different items cannot be added.
    double gross = 0;
    double net = 0;
    for (const RangeItem& item : s.items) {
        writeItemLine(p, kind, item);
        p.rule(132);
        gross += item.gross;
        net += item.net;
    }
    w.text(QStringLiteral("TOTAL ITEMS :  %1").arg(s.items.size()));
    if (posting)
        p.moneyBefore(82, gross).moneyBefore(110, net);
    else
        p.moneyBefore(82, net);
    w.endLine();
    // Blank lines move the paper on after the total, 11 for the posting and 9 for the sale
    // summary.
    for (int i = 0; i < (posting ? 11 : 9); ++i)
        w.endLine();
}

// The word `Posting` names the layout here; the report command of the same name is set in
// showRangeReport.
void showRangePosting(DistributionPanel& panel)
{
    if (panel.printsDirect())
        printRangeSummary(panel, RangeSummaryKind::Posting);
    else
        showRangeReport(panel, QStringLiteral("Posting"));
}

// On the report path this differs from the posting in the layout alone: both run the same command
// with the same parameters.
void showRangeSaleSummary(DistributionPanel& panel)
{
    if (panel.printsDirect())
        printRangeSummary(panel, RangeSummaryKind::SaleSummary);
    else
        showRangeReport(panel, QStringLiteral("rptSSum"));
}

} // namespace vz::distribution
