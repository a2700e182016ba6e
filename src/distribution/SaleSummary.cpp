#include "distribution/SaleSummary.h"

#include "data/AppSession.h"
#include "data/Database.h"
#include "data/InvoiceLedger.h"
#include "data/Money.h"
#include "data/Transaction.h"
#include "data/WorkerRun.h"
#include "distribution/DistributionPanel.h"
#include "forms/ReportRun.h"
#include "platform/UiPrompt.h"
#include "report/Formatter.h"

#include <cmath>

namespace vz::distribution {

namespace {

// The credit sale invoices of the period: counter-sale accounts and return invoices are left out.
const QString kSaleSummaryInvoices = QStringLiteral(
    "SELECT InvNo FROM InvPar WHERE dat >= ? AND dat <= ? AND AccNo > 3 AND InvNo > 0");
const QString kSaleSummaryAccounts =
    QStringLiteral("SELECT AccNo FROM InvPar WHERE dat >= ? AND dat <= ? AND AccNo > 3 AND "
                   "InvNo > 0 AND AccNo IS NOT NULL");

// One row per invoice of the period with its first ledger row (by the account's row order): the
// bill (without a ledger row, what the invoice charged), what was received against it, what is
// open, its overpayment and its profit.
QString saleSummaryInvoiceRows(const Dialect& d)
{
    return QStringLiteral(
               "SELECT p.InvNo AS InvNo, COALESCE(l.Accno, p.AccNo) AS AccNo, p.Name AS Name, "
               "CASE WHEN l.Invno IS NULL THEN COALESCE(n.Net, 0) ELSE l.CurrAmt END AS TotB, "
               "CASE WHEN l.Invno IS NULL THEN 0 WHEN l.Debit > l.CurrAmt THEN l.CurrAmt "
               "ELSE l.Debit END AS Rec, "
               "CASE WHEN l.Invno IS NULL THEN COALESCE(n.Net, 0) WHEN l.Debit > l.CurrAmt "
               "THEN 0 ELSE l.Credit END AS Bal, "
               "CASE WHEN l.Debit > l.CurrAmt THEN l.Debit - l.CurrAmt ELSE 0 END AS Excess, "
               "0 AS Paid, COALESCE(n.Profit, 0) AS Profit, 0 AS Payment, "
               "ROW_NUMBER() OVER (ORDER BY p.InvNo) AS SNO "
               "FROM InvPar p "
               "LEFT JOIN (SELECT a.Invno, a.Accno, COALESCE(a.CurrAmt, 0) AS CurrAmt, "
               "COALESCE(a.Debit, 0) AS Debit, COALESCE(a.Credit, 0) AS Credit, "
               "ROW_NUMBER() OVER (PARTITION BY a.Invno ORDER BY a.NBR, a.Entry, a.%3) AS k "
               "FROM AccDet a WHERE %1) l ON l.Invno = p.InvNo AND l.k = 1 "
               "LEFT JOIN (SELECT i.InvNo, %4 AS Net, SUM(i.profit) AS Profit "
               "FROM Invoice i WHERE %2 GROUP BY i.InvNo) n ON n.InvNo = p.InvNo "
               "WHERE p.dat >= ? AND p.dat <= ? AND p.AccNo > 3 AND p.InvNo > 0")
        .arg(d.amongNumbers(QStringLiteral("a.Invno"), kSaleSummaryInvoices),
             d.amongNumbers(QStringLiteral("i.InvNo"), kSaleSummaryInvoices), d.rowIdentity(),
             wholeInvoiceTotalSql(d, QStringLiteral("SUM(i.Net)")));
}

// One row per ledger row with a received amount of a credit customer not invoiced in the period,
// in posting order, numbered on from the invoice rows.
QString saleSummaryPaymentRows(const Dialect& d)
{
    const QString order =
        QStringLiteral("ROW_NUMBER() OVER (ORDER BY a.Entry, a.NBR, a.%1)").arg(d.rowIdentity());
    return QStringLiteral(
               "SELECT ? + %1 AS InvNo, a.Accno AS AccNo, "
               "(SELECT c.Name FROM customer c WHERE c.AccNo = a.Accno LIMIT 1) AS Name, "
               "0 AS TotB, 0 AS Rec, 0 AS Bal, 0 AS Excess, a.Debit AS Paid, 0 AS Profit, "
               "1 AS Payment, ? + %1 AS SNO "
               "FROM AccDet a WHERE a.Dat >= ? AND a.Dat <= ? AND a.Accno > 3 AND "
               "a.Debit > 0 AND a.Accno NOT IN (%2)")
        .arg(order, kSaleSummaryAccounts);
}

// A column's sum as the database returns it, brought back to the paisa: a sum of many amounts in
// double precision ends a hair away from its paisa, and its seventeen digits would run into the
// next column.
QString saleSummaryTotalText(const Value& sum)
{
    return sum.readsAsNumber() && !sum.isEmpty() ? shortCentsText(sum.toDouble()) : QString();
}

} // namespace

bool buildSaleSummary(Database& db, const QString& workstationKey, const QDate& start,
                      const QDate& end, const std::function<void()>& beforeCommit)
{
    const Value key(workstationKey);
    const Value first(start);
    const Value last(end);
    Transaction transaction(db);
    transaction.planForTheValues();
    db.exec(QStringLiteral("DELETE FROM SaleSummary WHERE CompN = ?"), {key});

    qint64 invoiceCount = 0;
    qint64 lastInvoice = 0; // payment rows number on from it (+ 9901)
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT COUNT(*), MAX(InvNo) FROM InvPar WHERE "
                                             "dat >= ? AND dat <= ? AND AccNo > 3 AND InvNo > 0"),
                              {first, last});
        if (q.next()) {
            invoiceCount = qint64(db.read(q, 0).numberOr(0));
            lastInvoice = qint64(db.read(q, 1).numberOr(0));
        }
    }
    const bool otherLedgerRows =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccDet WHERE Dat >= ? AND Dat <= ? AND "
                                 "Accno > 3 AND Accno NOT IN (%1)")
                      .arg(kSaleSummaryAccounts),
                  {first, last, first, last})
            .numberOr(0) > 0;
    if (invoiceCount == 0 && !otherLedgerRows) {
        if (beforeCommit)
            beforeCommit();
        transaction.commit();
        return false;
    }

    // A customer's first row (by SNO) carries his balance and, on an invoice row, his payments of
    // the period with the overpayments of all his invoices; his other invoice rows carry neither.
    const Dialect& d = db.dialect();
    // The period's payments are summed per account in one pass over the ledger.
    const QString insert =
        QStringLiteral(
            "INSERT INTO SaleSummary (CompN, SNO, InvNo, AccNo, Name, TotB, Rec, Bal, PrevRec, "
            "CurrBalt, Profit, Disc) "
            "SELECT ?, r.SNO, r.InvNo, r.AccNo, r.Name, r.TotB, r.Rec, r.Bal, "
            "CASE WHEN r.Payment = 1 THEN r.Paid WHEN r.Nth = 1 THEN r.AllOver + "
            "COALESCE(pay.Received, 0) ELSE 0 END, "
            "CASE WHEN r.Nth = 1 THEN COALESCE((SELECT c.BALANCE FROM customer c WHERE "
            "c.AccNo = r.AccNo LIMIT 1), 0) ELSE 0 END, r.Profit, 0 "
            "FROM (SELECT u.*, ROW_NUMBER() OVER (PARTITION BY u.AccNo ORDER BY u.SNO) AS Nth, "
            "SUM(u.Excess) OVER (PARTITION BY u.AccNo) AS AllOver "
            "FROM (%1 UNION ALL %2) u) r "
            "LEFT JOIN (SELECT x.Accno, SUM(x.Debit) AS Received FROM AccDet x WHERE "
            "x.CurrAmt = 0 AND x.Dat >= ? AND x.Dat <= ? GROUP BY x.Accno) pay "
            "ON pay.Accno = r.AccNo")
            .arg(saleSummaryInvoiceRows(d), saleSummaryPaymentRows(d));
    const QList<Value> params = {key,
                                 // the invoice rows
                                 first, last, first, last, first, last,
                                 // the payment rows
                                 Value(lastInvoice + 9900), Value(invoiceCount), first, last, first,
                                 last,
                                 // the payments of the period
                                 first, last};
    db.exec(insert, params);
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    return true;
}

SaleSummaryFooter readSaleSummaryFooter(Database& db, const QString& workstationKey,
                                        const QDate& start, const QDate& end)
{
    SaleSummaryFooter f;
    QSqlQuery sums =
        db.exec(QStringLiteral("SELECT SUM(TotB), SUM(Rec), SUM(Bal), SUM(Disc), SUM(PrevRec), "
                               "SUM(Profit), SUM(CurrBalt) FROM SaleSummary WHERE CompN = ?"),
                {Value(workstationKey)});
    Value totals[7];
    if (sums.next()) {
        for (int i = 0; i < 7; ++i)
            totals[i] = db.read(sums, i);
    }
    f.totalBill = saleSummaryTotalText(totals[0]);
    f.recovery = saleSummaryTotalText(totals[1]);
    f.balance = saleSummaryTotalText(totals[2]);
    f.discount = saleSummaryTotalText(totals[3]);
    f.previousRecovery = saleSummaryTotalText(totals[4]);
    f.profit = saleSummaryTotalText(totals[5]);
    f.balanceTotal = saleSummaryTotalText(totals[6]);

    // Without rows the sums are empty, and so are the figures made of them alone.
    const auto shown = [](const Value& v) {
        return v.isNull() || v.isEmpty() ? QString() : Formatter::money(v.toDouble());
    };
    f.totalSale = shown(totals[0]);
    f.billsBalance = shown(totals[2]);
    f.billsRecovery = shown(totals[1]);
    f.previousRecoveryText = shown(totals[4]);
    const bool income =
        !(totals[1].isNull() || totals[1].isEmpty() || totals[4].isNull() || totals[4].isEmpty());
    f.amountIncome =
        income ? Formatter::money(totals[1].toDouble() + totals[4].toDouble()) : QString();

    const Value first(start);
    const Value last(end);
    const double expenses =
        db.scalar(QStringLiteral(
                      "SELECT COALESCE(SUM(Amount), 0) FROM Exp WHERE dat >= ? AND dat <= ?"),
                  {first, last})
            .toDouble();
    // The returned quantities of the period's sale and return invoices at the discounted trade
    // price, less what the period's ledger received against invoices without an amount of its own.
    const double returned =
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(Invoice.Tradeprice * Invoice.Ret * "
                                 "(1 - Invoice.Disc / 100)), 0) FROM Invoice, InvPar WHERE "
                                 "InvPar.dat >= ? AND InvPar.dat <= ? AND "
                                 "InvPar.InvNo = Invoice.InvNo"),
                  {first, last})
            .toDouble();
    const double receipts =
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(Debit), 0) FROM AccDet WHERE Dat >= ? AND "
                                 "Dat <= ? AND Invno > 0 AND CurrAmt = 0"),
                  {first, last})
            .toDouble();
    f.expenses = Formatter::money(expenses);
    f.returnSale = Formatter::money(returned - receipts);
    // From the texts as shown.
    const double net = f.amountIncome.toDouble() - f.expenses.toDouble() - f.returnSale.toDouble();
    f.netAmount = Formatter::money(net);
    return f;
}

BoundQuery saleSummaryRows(const QString& workstationKey)
{
    return {QStringLiteral("SELECT InvNo, Name, TotB, Rec, Bal, Disc, PrevRec, Profit, CurrBalt "
                           "FROM SaleSummary WHERE CompN = ? ORDER BY InvNo"),
            {Value(workstationKey)}};
}

void refreshSaleSummary(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    UiPrompt& prompt = session.services.prompt;
    const QString key = session.globals.workstationKey;
    const QDate start = panel.startDate();
    const QDate end = panel.endDate();
    const std::function<void()> beforeCommit = panel.hooks().beforeCommit;
    bool found = false;
    try {
        // The period's invoices and ledger rows are read and written beside the window.
        runOnWorker(session, QStringLiteral("Sale Summary"),
                    QStringLiteral("The sale summary is being made."),
                    [&](Database& db, WorkerProgress&) {
                        found = buildSaleSummary(db, key, start, end, beforeCommit);
                    });
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                       QString::fromLocal8Bit(error.what()));
        return;
    }
    if (!found)
        prompt.message(PromptIcon::Critical, QStringLiteral("No record"),
                       QStringLiteral("No record exists"));
}

void reportSaleSummary(DistributionPanel& panel)
{
    AppSession& session = panel.session();
    const QString key = session.globals.workstationKey;
    const QDate start = panel.startDate();
    const QDate end = panel.endDate();
    forms::runReport(session, panel.hooks().reports, [&]() -> std::optional<forms::ReportRequest> {
        // The period's expenses, returns and receipts are added up beside the window.
        SaleSummaryFooter f;
        runOnWorker(session, QStringLiteral("Sale Summary"),
                    QStringLiteral("The sale summary's totals are being added up."),
                    [&](Database& db, WorkerProgress&) {
                        f = readSaleSummaryFooter(db, key, start, end);
                    });
        const QString range = QStringLiteral("From Date : %1   To : %2")
                                  .arg(start.toString(QStringLiteral("dd/MM/yyyy")),
                                       end.toString(QStringLiteral("dd/MM/yyyy")));
        const QString today = session.services.clock.today().toString(QStringLiteral("dd-MM-yyyy"));
        return forms::ReportRequest(
            QStringLiteral("rptSalSum"), saleSummaryRows(key),
            {{QStringLiteral("Label1"), range},
             {QStringLiteral("Label14"), QStringLiteral("Reporting Date: ") + today},
             {QStringLiteral("lblTotB"), f.totalBill},
             {QStringLiteral("lblRec"), f.recovery},
             {QStringLiteral("lblBal"), f.balance},
             {QStringLiteral("lblDisc"), f.discount},
             {QStringLiteral("lblPrevRec"), f.previousRecovery},
             {QStringLiteral("lblProfit"), f.profit},
             {QStringLiteral("lblCurrBalt"), f.balanceTotal},
             {QStringLiteral("lblTotalSale"), f.totalSale},
             {QStringLiteral("lblBillsBalance"), f.billsBalance},
             {QStringLiteral("lblBillsRecovery"), f.billsRecovery},
             {QStringLiteral("lblPreviousRecovery"), f.previousRecoveryText},
             {QStringLiteral("lblAmountIncome"), f.amountIncome},
             {QStringLiteral("lblExpences"), f.expenses},
             {QStringLiteral("lblReturnSale"), f.returnSale},
             {QStringLiteral("lblNetAmount"), f.netAmount}});
    });
}

} // namespace vz::distribution
