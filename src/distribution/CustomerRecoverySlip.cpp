/*
 * Reports what the customers of an invoice range owe, either as the PRS report or as a text slip
 * for the printer port. Both routes start from the same typed range and optional area, copied out
 * of the panel before any reading begins. The slip is gathered whole into a BalanceSlip on a
 * worker and checked for emptiness before it is laid out, so the port is not used for a range with
 * nothing to print. The report instead hands its reading to forms::runReport as a prepare step.
 */
#include "distribution/CustomerRecoverySlip.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/ReportCommands.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/WorkerRun.h"
#include "distribution/DistributionPanel.h"
#include "distribution/PanelColumns.h"
#include "distribution/PanelPrintouts.h"
#include "distribution/RangeItemSummaries.h"
#include "forms/ReportRun.h"
#include "platform/UiPrompt.h"

#include <QSet>

namespace vz::distribution {

namespace {

const QString kSlipFirst = QStringLiteral("Text12");
const QString kSlipLast = QStringLiteral("Text13");
const QString kSlipTitle = QStringLiteral("Customer Recovery Slip");

} // namespace

BalanceSlip readBalanceSlip(Database& db, qint32 first, qint32 last, std::optional<qint32> area)
{
    BalanceSlip slip;
    slip.first = first;
    slip.last = last;
    // The balance test sits in the join and not in the WHERE, so an invoice whose customer owes
    // nothing still comes back, with null customer columns. That lets slip.invoices count it
    // though no line is made for it. In the WHERE the test would drop such rows, and the caller
    // could not tell a range without invoices from one where nobody owes.
    QString sql = QStringLiteral(
        "SELECT InvPar.InvNo, customer.AccNo, customer.Name, customer.BALANCE FROM InvPar "
        "LEFT JOIN customer ON customer.AccNo = InvPar.AccNo AND customer.BALANCE > 0 WHERE "
        "InvPar.InvNo >= ? AND InvPar.InvNo <= ?");
    QList<Value> params{Value(first), Value(last)};
    if (area) {
        sql += QStringLiteral(" AND InvPar.Terr = ?");
        params << Value(*area);
    }
    sql += QStringLiteral(" ORDER BY InvPar.InvNo");
    QSet<qint32> counted;
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        ++slip.invoices;
        const Value accNo = db.read(q, 1);
        if (accNo.isNull() || accNo.isEmpty())
            continue; // the customer owes nothing (or is no customer)
        BalanceSlipLine line{qint32(db.read(q, 0).numberOr(0)), qint32(accNo.numberOr(0)),
                             db.read(q, 2).textOr({}), db.read(q, 3).numberOr(0)};
        // A customer owing 500 with invoices 101 and 103 in the range gets two lines of 500 but
        // adds 500 to the total, not 1000.
        if (!counted.contains(line.accNo)) {
            counted.insert(line.accNo);
            slip.total += line.balance;
        }
        slip.lines.push_back(std::move(line));
    }
    if (area && slip.invoices > 0)
        slip.areaName = RangeBoxes::areaName(db, *area);
    return slip;
}

// The caller must fill s.business and s.today first: readBalanceSlip leaves both at their
// defaults.
void writeBalanceSlip(TextWriter& w, const BalanceSlip& s, int feedLines)
{
    PanelColumns p(w);
    p.rangeHeader(s.business);
    p.title(QStringLiteral("R E C O V E R Y   S L I P"), EscP::CondensedOff);
    w.line(QStringLiteral("From Inv No: %1      To Inv No : %2").arg(s.first).arg(s.last));
    p.dated(s.today);
    if (s.areaName)
        w.line(QStringLiteral("AREAS SELECTED : ") + *s.areaName);
    p.rule(80);
    w.at(1, QStringLiteral("INV"))
        .at(8, QStringLiteral("CODE"))
        .at(14, QStringLiteral("CUSTOMER NAME"))
        .at(40, QStringLiteral("BALANCE"))
        .at(51, QStringLiteral("RECOVERY"))
        .at(62, QStringLiteral("RETURN"))
        .at(71, QStringLiteral("REMARKS"))
        .endLine();
    p.rule(80);
    for (const BalanceSlipLine& line : s.lines) {
        p.numberAt(1, line.invNo).numberAt(8, line.accNo);
        w.at(13, QStringLiteral("|")).at(14, line.name);
        p.moneyBefore(47, line.balance);
        w.at(48, QStringLiteral("|")).at(60, QStringLiteral("|")).endLine();
        p.rule(80);
    }
    w.text(QStringLiteral("Total:"));
    p.moneyBefore(46, s.total);
    w.endLine();
    PanelPrintout::writeEnd(w, feedLines);
}

void keepCustomerArea(ReportResult& result, qint32 area)
{
    ReportTable& table = result.parent;
    const int terr = table.column(QStringLiteral("Terr"));
    QList<QList<Value>> kept;
    for (const QList<Value>& row : table.rows) {
        const Value v = terr >= 0 ? row.value(terr) : Value();
        // A null, blank or non-numeric Terr is dropped before the comparison, so it cannot pass as
        // area 0.
        if (!v.isNull() && v.readsAsNumber() && !v.isEmpty() && v.toDouble() == area)
            kept << row;
    }
    table.rows = kept;
}

void showRecoveryStatement(DistributionPanel& panel)
{
    if (!RangeBoxes::typed(panel))
        return;
    AppSession& session = panel.session();
    const qint32 first = RangeBoxes::invoice(panel, kSlipFirst);
    const qint32 last = RangeBoxes::invoice(panel, kSlipLast);
    const std::optional<qint32> area = RangeBoxes::area(panel);
    const QDate today = session.services.clock.today();
    forms::ReportRequest request(QStringLiteral("PRS"), {});
    // The range's invoices are read beside the window.
    request.preparing = kSlipTitle;
    request.prepare = [first, last, area, today](Database& db, forms::ReportRequest& asked) {
        ReportResult result = runReportCommand(
            db, QStringLiteral("PRS"),
            {{QStringLiteral("inv1"), Value(first)}, {QStringLiteral("inv2"), Value(last)}});
        // The command takes only the range, so the area is applied to its rows afterwards, before
        // they become report data. This goes by the Terr of the result's rows, while the balance
        // summary goes by the area stored on the invoice; the two can therefore select differently
        // for the same range.
        if (area)
            keepCustomerArea(result, *area);
        asked.captions = RangeBoxes::reportCaptions(db, first, last, area, today);
        asked.data = toReportData(result, false);
    };
    forms::runReport(session, panel.hooks().reports, request);
}

void printBalanceSummary(DistributionPanel& panel)
{
    if (!RangeBoxes::typed(panel))
        return;
    AppSession& session = panel.session();
    UiPrompt& prompt = session.services.prompt;
    const qint32 first = RangeBoxes::invoice(panel, kSlipFirst);
    const qint32 last = RangeBoxes::invoice(panel, kSlipLast);
    const std::optional<qint32> area = RangeBoxes::area(panel);
    BalanceSlip slip;
    try {
        // The range's invoices are read beside the window.
        runOnWorker(session, kSlipTitle,
                    QStringLiteral("The invoices of the range are being read."),
                    [&](Database& db, WorkerProgress&) {
                        // The worker fills slip by reference and the code below reads it straight
                        // away, which relies on runOnWorker returning only once the work has
                        // ended.
                        slip = readBalanceSlip(db, first, last, area);
                        if (!slip.lines.empty())
                            slip.business = InfoStore(db).businessLines();
                    });
    } catch (const std::exception& error) {
        showReportFailure(prompt, error);
        return;
    }
    // Two kinds of empty are told apart: no invoice at all in the range ends here, while, say, 12
    // invoices whose customers all owe nothing pass this test and stop at the next one.
    if (slip.invoices == 0) {
        prompt.message(PromptIcon::None, QString(), QStringLiteral("No record Found"));
        return;
    }
    // Printed when any customer of the range owes.
    if (slip.lines.empty()) {
        prompt.message(PromptIcon::Critical, QStringLiteral("No record"),
                       QStringLiteral("No record found"));
        return;
    }
    slip.today = session.services.clock.today();
    const int feedLines = session.globals.feedLinesAfterBill;
    panel.printOnPort(kSlipTitle, [&](TextWriter& w) { writeBalanceSlip(w, slip, feedLines); });
}

} // namespace vz::distribution
