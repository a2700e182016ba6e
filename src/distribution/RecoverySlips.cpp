/*
 * Lists the invoices of a number range and the ticked areas whose customers had a balance after
 * them, as a slip for collecting money. A request first reads the whole slip on a worker, and a
 * refusal or failure ends it there with a message. The slip then goes one of two ways: as text
 * lines to the port, or as rows in `SaleSummary` under the workstation's key, from which a report
 * command fills the form. The full and the short slip share the data, the head and the first
 * columns and differ in their amounts. On the report path they differ in whether earlier rows of a
 * customer keep their balances.
 */
#include "distribution/RecoverySlips.h"

#include "data/AppSession.h"
#include "data/Database.h"
#include "data/Money.h"
#include "data/ReportCommands.h"
#include "data/ReportFilling.h"
#include "data/RowInserts.h"
#include "data/Transaction.h"
#include "data/WorkerRun.h"
#include "distribution/DistributionPanel.h"
#include "distribution/PanelPrintouts.h"
#include "forms/ReportRun.h"
#include "platform/UiPrompt.h"
#include "printing/TextWriter.h"
#include "report/Formatter.h"

#include <memory>

namespace vz::distribution {

namespace {

const QString kSlipFirstInvoice = QStringLiteral("Text1");
const QString kSlipLastInvoice = QStringLiteral("Text3");
const QString kSlipTitle = QStringLiteral("Recovery Slip");

// The slip's head: the business, the title, the range, the day and the areas.
void writeRecoverySlipHead(TextWriter& w, const RecoverySlip& slip)
{
    PanelPrintout::writeHeader(w, slip.business);
    PanelPrintout::writeTitle(w, QStringLiteral("R E C O V E R Y   S L I P"));
    w.line(QStringLiteral("From Inv No: %1      To Inv No : %2").arg(slip.first).arg(slip.last));
    w.line(QStringLiteral("Dated : ") + slip.today.toString(QStringLiteral("dd/MM/yyyy")));
    w.line(QStringLiteral("AREAS SELECTED : ") + slip.areaNames);
    PanelPrintout::writeRule(w);
}

// The columns both slips start a line with: place, area, account, name and invoice.
void writeSlipInvoiceColumns(TextWriter& w, const SlipLine& line)
{
    // The empty text sets the column at which the number starts, so these figures line up on the
    // left, unlike the amounts, which end at a fixed column.
    w.at(1, {}).number(double(line.position));
    w.at(5, {}).number(line.area);
    w.at(10, {}).number(line.accNo);
    // The bars at 16 and 51 enclose the name, leaving it the 33 columns from 18 to 50.
    w.at(16, QStringLiteral("|")).at(18, line.name.toUpper()).at(51, QStringLiteral("|"));
    w.at(52, {}).number(line.invNo);
}

// The head, the headings at their columns and one line per invoice, each followed by a rule: the
// invoice's own columns, then the amounts `amounts` writes.
void writeRecoverySlipBody(TextWriter& w, const RecoverySlip& slip,
                           const QList<std::pair<int, QString>>& headings,
                           const std::function<void(const SlipLine&)>& amounts)
{
    writeRecoverySlipHead(w, slip);
    // The headings come from the caller because the slips differ after column 60; their positions
    // have to fit what `amounts` writes.
    for (const auto& [column, heading] : headings)
        w.at(column, heading);
    w.endLine();
    PanelPrintout::writeRule(w);
    for (const SlipLine& line : slip.lines) {
        writeSlipInvoiceColumns(w, line);
        // Called once per invoice, after the shared columns and before the line ends. The callers
        // rely on this to add up their totals in the same callback.
        amounts(line);
        w.endLine();
        PanelPrintout::writeRule(w);
    }
}

// Asks for the slip of the panel's range and areas; none when it was refused (no area ticked, no
// invoice) or could not be read, having said so.
std::optional<RecoverySlip> askRecoverySlip(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    UiPrompt& prompt = session.services.prompt;
    // The areas, the range and the day are all taken before the worker starts, so the work itself
    // reads nothing from the screen.
    const AreaChoice areas = readAreaChoice(panel.screen());
    if (areas.isEmpty()) {
        prompt.message(PromptIcon::Information, QStringLiteral("Area"),
                       QStringLiteral("No Area is selected"));
        return std::nullopt;
    }
    RecoverySlip slip;
    // A box without a number counts as 0, so two blank boxes ask for the range 0 to 0.
    const qint32 first = panel.number(kSlipFirstInvoice).value_or(0);
    const qint32 last = panel.number(kSlipLastInvoice).value_or(0);
    const QDate today = session.services.clock.today();
    try {
        // The range's invoices are read beside the window.
        runOnWorker(session, kSlipTitle,
                    QStringLiteral("The invoices of the range are being read."),
                    [&](Database& db, WorkerProgress&) {
                        slip = readRecoverySlip(db, first, last, areas, today);
                    });
    } catch (const std::exception& error) {
        // A failed read ends the request here, so the caller never gets a partly filled slip.
        prompt.message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                       QString::fromLocal8Bit(error.what()));
        return std::nullopt;
    }
    // This asks whether the range held an invoice, not whether the slip has lines. If invoices
    // exist but none has an open balance, the slip still comes out, with its head and no lines.
    if (!slip.anyInvoice) {
        prompt.message(PromptIcon::None, {}, QStringLiteral("No record Found"));
        return std::nullopt;
    }
    return slip;
}

// Both kinds read the same data; `shortSlip` matters for the text writer and for how the report
// rows are stored.
void printRecoverySlipAs(DistributionPanel& panel, bool shortSlip)
{
    std::optional<RecoverySlip> slip = askRecoverySlip(panel);
    if (!slip)
        return;
    AppSession& session = panel.session();
    if (panel.printsDirect()) {
        const int feedLines = session.globals.feedLinesAfterBill;
        panel.printOnPort(kSlipTitle, [&](TextWriter& w) {
            if (shortSlip)
                writeShortSlip(w, *slip, feedLines);
            else
                writeRecoverySlip(w, *slip, feedLines);
        });
        return;
    }
    // The key marks the rows of this workstation in the shared table, both when they are written
    // and when the report command picks them up.
    const QString key = session.globals.workstationKey;
    forms::ReportRequest request(
        QStringLiteral("rptRecovery"), {},
        {{QStringLiteral("Label2"),
          QStringLiteral("From Inv No: %1      To Inv No : %2").arg(slip->first).arg(slip->last)},
         {QStringLiteral("Label3"), QStringLiteral("Reporting Date : ") +
                                        slip->today.toString(QStringLiteral("dd-MMM-yyyy"))}});
    // The slip's rows are written and read beside the window.
    request.preparing = kSlipTitle;
    // The slip is moved out here, so nothing below may use it, and the captions above had to be
    // built first. Holding it through a shared pointer lets copies of the request share one slip
    // instead of copying its lines.
    request.prepare =
        [key, slip = std::make_shared<const RecoverySlip>(std::move(*slip)), full = !shortSlip,
         beforeCommit = panel.hooks().beforeCommit](Database& db, forms::ReportRequest& asked) {
            // The rows must be committed before the command reads them back under the same key.
            // The full slip passes true and keeps balances on a customer's last row alone; the
            // short slip leaves them on each row.
            writeSlipRows(db, key, *slip, full, beforeCommit);
            asked.data = toReportData(runReportCommand(db, QStringLiteral("RecoverySlip"),
                                                       {{QStringLiteral("compn"), Value(key)}}),
                                      true);
        };
    forms::runReport(session, panel.hooks().reports, request);
}

} // namespace

RecoverySlip readRecoverySlip(Database& db, qint32 first, qint32 last, const AreaChoice& areas,
                              const QDate& today)
{
    RecoverySlip slip;
    slip.business = InfoStore(db).businessLines();
    slip.first = first;
    slip.last = last;
    slip.today = today;
    slip.areaNames = areas.namesLine();

    // The bare column name is enough because the condition stands inside the subquery that reads
    // InvPar alone.
    const BoundQuery area = areas.condition(QStringLiteral("Terr"));
    // The row identity is the last sort key, so ledger rows equal in NBR and Entry still have a
    // fixed order and the same one is picked each time.
    const QString rowId = db.dialect().rowIdentity();
    // Each invoice's place counts every invoice of the range and areas; its ledger row is the
    // first of its account and number with a balance above 0.
    const QString sql =
        QStringLiteral(
            "SELECT p.Pos, p.Terr, p.AccNo, p.Name, p.InvNo, l.CurrAmt, l.Credit, l.Bal "
            "FROM (SELECT InvNo, AccNo, Name, Terr, ROW_NUMBER() OVER (ORDER BY InvNo) AS Pos "
            "FROM InvPar WHERE InvNo >= ? AND InvNo <= ? AND %1) p "
            "LEFT JOIN (SELECT a.Accno, a.Invno, COALESCE(a.CurrAmt, 0) AS CurrAmt, "
            "COALESCE(a.Credit, 0) AS Credit, a.Bal, ROW_NUMBER() OVER (PARTITION BY a.Accno, "
            "a.Invno ORDER BY a.NBR, a.Entry, a.%2) AS k FROM AccDet a WHERE a.Bal > 0 AND "
            "a.Invno >= ? AND a.Invno <= ?) l ON l.Accno = p.AccNo AND l.Invno = p.InvNo AND "
            "l.k = 1 ORDER BY p.InvNo")
            .arg(area.sql, rowId);
    // The order follows the question marks in the text: the range for InvPar, the area values,
    // then the range again for the ledger. A change to the statement must be made here as well.
    QList<Value> params = {Value(first), Value(last)};
    params += area.params;
    params << Value(first) << Value(last);
    QSqlQuery q = db.exec(sql, params);
    while (q.next()) {
        // The left join also returns invoices without an open ledger row, so they count as found.
        // With 101, 102 and 103 in the range and nothing open for 102, the slip shows places 1 and
        // 3.
        slip.anyInvoice = true;
        // The joined rows all have a balance above 0, so a null in this column can only mean that
        // no ledger row matched.
        if (db.read(q, 7).isNull())
            continue; // the customer owed nothing after it: its place is used up all the same
        SlipLine line;
        line.position = db.read(q, 0).toLong();
        line.area = qint32(db.read(q, 1).numberOr(0));
        line.accNo = qint32(db.read(q, 2).numberOr(0));
        line.name = db.read(q, 3).textOr({});
        line.invNo = qint32(db.read(q, 4).toLong());
        line.amount = db.read(q, 5).numberOr(0);
        line.unpaid = db.read(q, 6).numberOr(0);
        line.balance = db.read(q, 7).numberOr(0);
        slip.lines.push_back(line);
    }
    return slip;
}

// The total line reuses the right edges 78 and 99 of the lines, so the sums stand under the
// columns they add up.
void writeRecoverySlip(TextWriter& w, const RecoverySlip& slip, int feedLines)
{
    double unpaid = 0;
    double balance = 0;
    writeRecoverySlipBody(w, slip,
                          {{1, QStringLiteral("S#")},
                           {5, QStringLiteral("AREA")},
                           {11, QStringLiteral("CODE")},
                           {18, QStringLiteral("CUSTOMER NAME")},
                           {53, QStringLiteral("INV")},
                           {60, QStringLiteral("CURR.AMT")},
                           {70, QStringLiteral("BALANCE")},
                           {80, QStringLiteral("RECOVERY")},
                           {92, QStringLiteral("TOT.BAL")},
                           {105, QStringLiteral("RECOVERY & RETURN")}},
                          [&](const SlipLine& line) {
                              // Recovery is what is already gone from the invoice's amount: with
                              // an amount of 500 and 200 unpaid, the line shows 500, 200 and 300,
                              // then the total balance.
                              w.rightTo(68, Formatter::money(line.amount))
                                  .rightTo(78, Formatter::money(line.unpaid))
                                  .rightTo(87, Formatter::money(line.amount - line.unpaid))
                                  .rightTo(99, Formatter::money(line.balance))
                                  .at(100, QStringLiteral("|"));
                              unpaid += line.unpaid;
                              balance += line.balance;
                          });
    w.text(QStringLiteral("Total:"))
        .rightTo(78, Formatter::money(unpaid))
        .rightTo(99, Formatter::money(balance))
        .endLine();
    // The feed comes from the setting for lines after a bill, passed in by the caller.
    PanelPrintout::writeEnd(w, feedLines);
}

// The columns for recovery, return and net balance get bars but no figures, which leaves them free
// to be filled in by hand.
void writeShortSlip(TextWriter& w, const RecoverySlip& slip, int feedLines)
{
    double balance = 0;
    writeRecoverySlipBody(w, slip,
                          {{1, QStringLiteral("S#")},
                           {5, QStringLiteral("AREA")},
                           {11, QStringLiteral("CODE")},
                           {18, QStringLiteral("CUSTOMER NAME")},
                           {53, QStringLiteral("INV")},
                           {60, QStringLiteral("CURR.AMT")},
                           {70, QStringLiteral("PREVBAL")},
                           {83, QStringLiteral("TOT.BAL")},
                           {96, QStringLiteral("RECOVERY | RETURN      |")},
                           {121, QStringLiteral("NET BALANCE")}},
                          [&](const SlipLine& line) {
                              // The previous balance is the ledger balance less this invoice: a
                              // balance of 900 with an amount of 500 shows 400 before it.
                              w.rightTo(68, Formatter::money(line.amount))
                                  .rightTo(78, Formatter::money(line.balance - line.amount))
                                  .rightTo(90, Formatter::money(line.balance))
                                  .at(92, QStringLiteral("|"))
                                  .at(105, QStringLiteral("|"))
                                  .at(119, QStringLiteral("|"));
                              balance += line.balance;
                          });
    w.text(QStringLiteral("Total:")).rightTo(91, Formatter::money(balance)).endLine();
    PanelPrintout::writeEnd(w, feedLines);
}

// Replaces the workstation's rows with those of this slip and touches no rows under other keys.
void writeSlipRows(Database& db, const QString& workstationKey, const RecoverySlip& slip,
                   bool balancesOnLastOnly, const std::function<void()>& beforeCommit)
{
    const Value key(workstationKey);
    // Delete, insert and update belong together: the commit at the end is what makes the new slip
    // take the old one's place.
    Transaction transaction(db);
    // Without this, rows of the previous slip would be mixed into the report, which selects by the
    // key alone.
    db.exec(QStringLiteral("DELETE FROM SaleSummary WHERE CompN = ?"), {key});
    insertRows(db, QStringLiteral("SaleSummary"),
               {QStringLiteral("CompN"), QStringLiteral("SNO"), QStringLiteral("Profit"),
                QStringLiteral("AccNo"), QStringLiteral("Name"), QStringLiteral("InvNo"),
                QStringLiteral("Rec"), QStringLiteral("PrevB"), QStringLiteral("TotB")},
               slip.lines.size(), [&](size_t i) -> QList<Value> {
                   // The values must follow the column list above. The column names are no guide
                   // to the content: `Profit` carries the area code, `Rec` the invoice's amount
                   // and `SNO` the place.
                   const SlipLine& line = slip.lines[i];
                   return {key,
                           Value(line.position),
                           Value(line.area),
                           Value(line.accNo),
                           Value(line.name),
                           Value(line.invNo),
                           Value(line.amount),
                           amountValue(line.balance - line.amount),
                           Value(line.balance)};
               });
    // If account 7 has places 1 and 3, the row at 1 gets zero balances and the row at 3 keeps its
    // own, so a sum over the rows counts the customer once. The highest place is the last invoice
    // because places follow the invoice number. The key is passed twice, for the outer and the
    // inner WHERE.
    if (balancesOnLastOnly) {
        // A customer's balances stand on his last invoice of the range only. The last rows are
        // found once for all customers: a subquery per row read the slip again for each row.
        db.exec(QStringLiteral("UPDATE SaleSummary SET TotB = 0, PrevB = 0 WHERE CompN = ? AND "
                               "AccNo IS NOT NULL AND SNO NOT IN (SELECT MAX(s.SNO) FROM "
                               "SaleSummary s WHERE s.CompN = ? AND s.AccNo IS NOT NULL GROUP BY "
                               "s.AccNo)"),
                {key, key});
    }
    // The hook runs with all rows written but not yet committed, so an exception from it prevents
    // the commit. It may be unset, and calling an empty std::function would throw.
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
}

// The full slip, with the unpaid part and the recovery of each invoice.
void printRecoverySlip(DistributionPanel& panel)
{
    printRecoverySlipAs(panel, false);
}

// The short slip, with the previous balance in place of the unpaid part.
void printShortSlip(DistributionPanel& panel)
{
    printRecoverySlipAs(panel, true);
}

} // namespace vz::distribution
