// The save of a sales invoice: the totals, the checks before it, the stored records (through the
// sale invoice store), the window after it, the credit decision and the SMS notice of a credit
// sale.

#include "sales/InvoiceEntry.h"

#include "data/AppSession.h"
#include "data/Balances.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InvoiceLedger.h"
#include "data/OptionTicks.h"
#include "data/TextNumber.h"
#include "forms/StockShortage.h"
#include "report/Formatter.h"
#include "sales/SaleInvoiceStore.h"
#include "sales/SalesText.h"
#include "sms/SmsGateway.h"

#include <algorithm>

namespace vz::sales {

namespace {

constexpr int kSavedGreen = 32768;

const QString kStatus = QStringLiteral("Label40");

// How the main window's "Account Invoice Sale" option settles a credit sale. Without a tick the
// user is asked, as under "On Permission".
enum class CreditMode { AlwaysCredit, AlwaysDebit, OnPermission };

CreditMode creditMode(const OptionTicks& ticks)
{
    if (ticks.isTicked(QStringLiteral("mnuAlCr")))
        return CreditMode::AlwaysCredit;
    if (ticks.isTicked(QStringLiteral("mnuAlDeb")))
        return CreditMode::AlwaysDebit;
    return CreditMode::OnPermission;
}

// The box shown when a save fails; nothing of the invoice was stored.
QString saveErrorText(const QString& error)
{
    // The program goes on after a failed save (nothing of it was stored), so the box does not
    // announce that it closes.
    QStringList lines = {error,
                         QString(),
                         QStringLiteral("The record may not be saved"),
                         QStringLiteral("[] "),
                         QStringLiteral("{[]}"),
                         QStringLiteral("[]"),
                         error,
                         QStringLiteral("[]")};
    for (int k = 0; k < 6; ++k)
        lines << QStringLiteral(" ");
    lines << QStringLiteral("Check the invoice. If it not saved properly then save it again")
          << QStringLiteral("If this problem presests continuously then contact the designer")
          << QStringLiteral("Did you notice it?");
    return lines.join(QLatin1Char('\n'));
}

bool isPlainNumber(const QString& text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Item codes of the edited invoice as the window keeps them: each in single quotes, separated by
// commas.
QStringList quotedCodes(const QString& codes)
{
    QStringList out;
    for (QString code : codes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        code = code.trimmed();
        if (code.startsWith(QLatin1Char('\'')) && code.endsWith(QLatin1Char('\'')) &&
            code.size() >= 2)
            code = code.mid(1, code.size() - 2);
        out << code;
    }
    return out;
}

qint32 wholeNumber(const QString& text)
{
    return qint32(qRound(Val(text)));
}

} // namespace

// ---- totals ----------------------------------------------------------------------------------

void InvoiceEntry::ComputeTotals()
{
    if (m_state.InvSaved) {
        m_state.TotalProfit = 0;
        return;
    }
    // An edited invoice keeps the totals its lines were loaded and committed with, its profit
    // included.
    // The save commands have lowered LastLine to the last committed line.
    if (!m_state.EditingOldInv)
        recomputeTotals(m_state.LastLine + 1);
    m_screen.setText(QStringLiteral("Label12"),
                     Formatter::formatNumber(m_state.TotalNet, QStringLiteral("0.00")));
    showBalanceWithInvoice();
}

// ---- the save commands -------------------------------------------------------------------------

void InvoiceEntry::runSave(bool print)
{
    m_state.PrintAfterSave = print;
    saveCommittedLines(print);
}

void InvoiceEntry::saveCommittedLines(bool print)
{
    // The entry row is not saved.
    --m_state.LastLine;
    ComputeTotals();
    // A list that print-only promised to the remote printer is queued by whichever save stores
    // it.
    const bool promised = m_state.RemotePrintOnSave;
    if (promised) {
        print = true;
        m_state.PrintAfterSave = true;
    }
    SaveInvoice();
    if (!m_state.InvSaved)
        return;
    m_state.RemotePrintOnSave = false;
    // A credit sale is printed by its posting; a counter sale here, once it is saved, and so is
    // a return, as no posting follows it.
    if (print && (accountNo() < 4 || returnInvoiceTicked()))
        prt();
}

void InvoiceEntry::saveAndPrintCommand()
{
    auto& prompt = m_session.services.prompt;
    if (m_state.LastLine <= 0)
        return;
    if (m_state.InvSaved) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Already Saved"),
                       QStringLiteral("Invoice already Saved. Can not again"));
        return;
    }
    if (prompt.ask(PromptIcon::Question, QStringLiteral("NOT Saved"),
                   QStringLiteral("Do you want to save and print the List?"),
                   PromptAnswer::Yes) == PromptAnswer::No)
        return;
    runSave(true);
}

bool InvoiceEntry::saveConfirmed(const QString& alreadySaved)
{
    auto& prompt = m_session.services.prompt;
    if (m_state.EditingOldInv && !m_state.InvSaved && m_state.LastLine <= 0) {
        prompt.message(PromptIcon::Warning, QStringLiteral("Can not Save"),
                       emptiedInvoiceRefusal());
        return false;
    }
    if (m_state.LastLine <= 0 || m_state.InvSaved) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Already Saved"), alreadySaved);
        return false;
    }
    return prompt.ask(PromptIcon::Question, QStringLiteral("NOT Saved"),
                      QStringLiteral("Do you want to save the List?"),
                      PromptAnswer::Yes) == PromptAnswer::Yes;
}

void InvoiceEntry::saveCommand()
{
    if (saveConfirmed(QStringLiteral("Invoice already Saved. Can not save again")))
        runSave(false);
}

// ---- checks before the save ------------------------------------------------------------------

// The account box must name a customer: a counter account 1 to 3, or the number of a customer
// row. The lookup leaves an unmatched text in the box, which would store the sale under its
// leading number.
bool InvoiceEntry::refuseUnknownAccount()
{
    const QString typed = m_screen.trimmed(QStringLiteral("Text8"));
    if (isPlainNumber(typed)) {
        const double account = Val(typed);
        if (account >= 1 && account <= 3)
            return false;
        if (account <= 2147483647.0 &&
            CountRecords(m_session.db(), QStringLiteral("customer"), QStringLiteral("AccNo = ?"),
                         {Value(qint64(account))})
                    .numberOr(0) > 0)
            return false;
    }
    m_session.services.prompt.message(
        PromptIcon::Critical, QStringLiteral("Account ?"),
        QStringLiteral("The account box holds no customer's account number. Choose the customer, "
                       "please."));
    setFocus(QStringLiteral("Text8"));
    return true;
}

bool InvoiceEntry::lossAccepted()
{
    const PromptAnswer answer = m_session.services.prompt.ask(
        PromptIcon::Question, QStringLiteral("Negative Profit"),
        QStringLiteral("You have loss in thie invoice. Do you want to Save this invoice in any "
                       "case?\n If Yes then you have to type your PASSWORD then you can print and "
                       "save this invoice.\nOtherwise Cancel it by pressing NO"),
        PromptAnswer::No);
    if (answer != PromptAnswer::Yes)
        return false;
    // A wrong or cancelled password counts as No; a wrong one is said, as the clerk would
    // otherwise take the invoice for saved.
    const std::optional<bool> given = m_hooks.adminGate ? m_hooks.adminGate() : std::nullopt;
    if (given && !*given)
        m_session.services.prompt.message(
            PromptIcon::Critical, QStringLiteral("Password"),
            QStringLiteral("The password is wrong. The invoice has not been saved."));
    return given.value_or(false);
}

// ---- the save ----------------------------------------------------------------------------------

std::vector<SaleLine> InvoiceEntry::committedLines() const
{
    std::vector<SaleLine> lines;
    const int last = std::min(m_state.LastLine, kLineRows - 1);
    for (int r = 0; r <= last; ++r) {
        SaleLine line;
        line.code = m_lines.at(r, ColCode);
        line.name = m_lines.at(r, ColName);
        line.qty = wholeNumber(m_lines.at(r, ColQty));
        line.bonus = wholeNumber(m_lines.at(r, ColBonus));
        line.price = Val(m_lines.at(r, ColPrice));
        line.net = Val(m_lines.at(r, ColNet));
        line.disc = Val(m_lines.at(r, ColDisc));
        line.profit = m_lines.at(r, ColProfit);
        line.stax = Val(m_lines.at(r, ColSTax));
        line.retail = Val(m_lines.at(r, ColRetail));
        line.batch = m_lines.at(r, ColBatch);
        line.expiry = m_lines.at(r, ColExpiry);
        lines.push_back(line);
    }
    return lines;
}

void InvoiceEntry::SaveInvoice()
{
    if (m_state.InvSaved) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Saved"),
                                          QStringLiteral("Invoice is already saved."));
        return;
    }
    if (refuseUnknownAccount()) {
        ++m_state.LastLine;
        return;
    }
    if (m_state.TotalProfit < 0 && !lossAccepted()) {
        m_state.PrintAllowed = false;
        ++m_state.LastLine;
        return;
    }
    if (returnInvoiceTicked()) {
        SaveReturnInvoice();
        return;
    }
    m_state.PrintAllowed = true;

    Services& services = m_session.services;
    const QDate today = services.clock.today();
    const int account = accountNo();
    const bool editing = m_state.EditingOldInv;

    SaleInvoice invoice;
    invoice.editingInvNo = editing ? m_state.CurInvNo : 0;
    invoice.oldAccNo = m_state.OldAccNo;
    invoice.oldItemCodes = quotedCodes(m_state.OldItemCodes);
    invoice.invDate = m_state.InvDate.isValid() ? m_state.InvDate : today;
    invoice.postingDate = m_state.PostingDate.isValid() ? m_state.PostingDate : today;
    invoice.saveDate = today;
    invoice.time = services.clock.now().time();
    // The salesman is the whole code his entry begins with.
    invoice.salesmanId = listEntryCode(m_screen.text(QStringLiteral("Combo1"))).value_or(0);
    invoice.name = m_screen.trimmed(QStringLiteral("Text10"));
    invoice.accNo = account;
    invoice.address = m_screen.text(indexed(QStringLiteral("Label4"), 1));
    invoice.previousBalance = Val(m_screen.text(QStringLiteral("Label27")));
    invoice.total = m_state.TotalNet;
    invoice.workstationKey = m_session.globals.workstationKey;
    invoice.lines = committedLines();
    if (editing)
        invoice.returnedAtLoad = m_state.ReturnedAtLoad;
    // The options that settle the amount received without asking let the save store it with the
    // invoice.
    const CreditMode mode = creditMode(m_ticks);
    if (account > 3 && mode == CreditMode::AlwaysCredit)
        invoice.received = 0;
    else if (account > 3 && mode == CreditMode::AlwaysDebit)
        invoice.received = wholeInvoiceTotal(m_state.TotalNet);

    SavedSaleInvoice saved;
    try {
        saved = saveSaleInvoice(m_session.db(), invoice);
    } catch (const BatchBelowZero& refused) {
        // A refusal, told as one: nothing was stored, and the invoice waits to be corrected.
        markNotSaved();
        forms::refuseBatchBelowZero(m_session.services.prompt, refused);
        return;
    } catch (const std::exception& error) {
        saveFailed(QString::fromUtf8(error.what()));
        return;
    }

    m_state.CurInvNo = saved.invNo;
    m_state.InvoiceStored = true;
    // The autosave copy is gone with the save; the next new invoice starts the timer again.
    stopAutosave();
    showSavedInvoice(saved.roundedTotal);
    if (account <= 3) {
        // A counter sale is paid as it is saved: the cash taken is its whole total, on the
        // window and on its page, and nothing more is owed than before it.
        m_state.PrevBalance = invoice.previousBalance;
        m_state.RecAmount = saved.roundedTotal;
        m_screen.setText(QStringLiteral("Label24"), balanceText(invoice.previousBalance));
    }

    // A credit sale settled here is printed by its posting when a print was asked for, and only
    // there: the save does not print it a second time.
    if (account > 3)
        creditDecision(invoice.received.has_value());

    m_state.OldLines.clear();
    m_screen.setText(sbm1(1), QStringLiteral("Items : ") + QString::number(m_state.CurRow) +
                                  QStringLiteral(" / ") + QString::number(m_state.LastLine + 1));
    m_state.OldProfit = 0;
    showTodaysFigures();

    if (account > 3 && mode != CreditMode::OnPermission)
        sendSaleSms(balanceAroundInvoice(m_state.PrevBalance, m_state.RecAmount));
}

void InvoiceEntry::markNotSaved()
{
    m_state.InvSaved = false;
    m_screen.setText(kStatus, QStringLiteral("Not Saved"));
    m_screen.setColours(kStatus, m_screen.control(kStatus).back, VbColour::Red);
    // The entry row is back, so the invoice can be changed and saved again.
    ++m_state.LastLine;
}

void InvoiceEntry::saveFailed(const QString& error)
{
    markNotSaved();
    m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("ErrorInformation"),
                                      saveErrorText(error));
}

void InvoiceEntry::showSavedInvoice(double roundedTotal)
{
    m_screen.setText(QStringLiteral("Label16"),
                     QStringLiteral("Inv # :") + QString::number(m_state.CurInvNo));
    m_state.InvSaved = true;
    m_state.LinesLocked = true;
    m_receivedPosted = false;
    m_returnStored = false;
    showSavedStatus();
    m_screen.setText(QStringLiteral("Label12"), wholeText(roundedTotal) + QStringLiteral(".00"));
    m_screen.setText(QStringLiteral("Text9"), QStringLiteral("End"));
    m_screen.setText(sbg1(12), wholeText(m_state.TotalProfit));
}

// Today's profit (sales less returns) and today's counter sales. The invoice is stored: a figure
// that cannot be read leaves its panel as it was.
void InvoiceEntry::showSavedStatus()
{
    m_screen.setText(kStatus, QStringLiteral("Saved"));
    m_screen.setColours(kStatus, m_screen.control(kStatus).back, kSavedGreen);
}

void InvoiceEntry::showTodaysProfit()
{
    Database& db = m_session.db();
    ignoringErrors(db, [&] {
        const QString profit = SumColumnText(
            db,
            QStringLiteral("SELECT SUM(CASE WHEN p.InvNo < 0 THEN -i.profit ELSE i.profit END) "
                           "FROM InvPar p INNER JOIN Invoice i ON p.InvNo = i.InvNo "
                           "WHERE p.dat = ?"),
            {Value(m_session.services.clock.today())});
        m_screen.setText(sbg1(14), wholeText(Val(profit)));
    });
}

void InvoiceEntry::showTodaysFigures()
{
    showTodaysProfit();
    Database& db = m_session.db();
    const Value today(m_session.services.clock.today());
    ignoringErrors(db, [&] {
        const QString counterSale =
            SumColumnText(db,
                          QStringLiteral("SELECT i.Net FROM Invoice i, InvPar p WHERE p.InvNo = "
                                         "i.InvNo AND p.dat = ? AND p.AccNo < 4"),
                          {today});
        m_screen.setText(sbm1(2), QStringLiteral("C.Sale : ") + wholeText(Val(counterSale)));
    });
}

// ---- credit decision and SMS -------------------------------------------------------------------

// How much of a credit sale was received: nothing, everything, or what the user says. The
// posting keeps the previous balance and the amount received for the printout.
void InvoiceEntry::creditDecision(bool receivedStored)
{
    const QString total = wholeText(Val(m_screen.text(QStringLiteral("Label12"))));
    switch (creditMode(m_ticks)) {
    case CreditMode::AlwaysCredit:
        setReceivedText(QStringLiteral("0"));
        runPosting(!receivedStored);
        return;
    case CreditMode::AlwaysDebit:
        setReceivedText(total);
        runPosting(!receivedStored);
        return;
    case CreditMode::OnPermission:
        break;
    }
    const PromptAnswer answer = m_session.services.prompt.ask(
        PromptIcon::Question, QStringLiteral("CREDIT"),
        QStringLiteral("Do you want to Use Credit section?"), PromptAnswer::No);
    if (answer == PromptAnswer::Yes) {
        // The user enters the amount received and posts it.
        setFocus(QStringLiteral("Text11"));
        return;
    }
    setReceivedText(total);
    if (runPosting(true))
        setFocus(cellName(Cell::Code, m_state.CurVisRow));
}

void InvoiceEntry::sendSaleSms(const DocumentBalance& balance)
{
    const SmsSettings& sms = m_session.globals.sms;
    if (sms.mode == 0 || sms.address.trimmed().isEmpty() || accountNo() <= 3 || !m_hooks.http)
        return;
    const QStringList lines = {
        QStringLiteral("Dear :") + m_screen.trimmed(QStringLiteral("Text10")),
        QStringLiteral(" On Dated :") +
            Formatter::formatDate(m_state.PostingDate.isValid() ? m_state.PostingDate
                                                                : m_session.services.clock.today(),
                                  QStringLiteral("dd-MMM-yyyy")),
        QStringLiteral(" Your Inv:(") + QString::number(m_state.CurInvNo) +
            QStringLiteral(") Net Total : ") + wholeText(balance.amount) + QStringLiteral(","),
        QStringLiteral(" Prev Balace: ") + shortCentsText(balance.before) + QStringLiteral(","),
        QStringLiteral(" G.Total : ") + shortCentsText(balance.withDocument()) +
            QStringLiteral(","),
        QStringLiteral(" You Paid : ") + shortCentsText(balance.received) + QStringLiteral(","),
        QStringLiteral(" Net Balance: ") + shortCentsText(balance.after),
        QStringLiteral(" "),
        QStringLiteral(" Thank You for visiting us."),
    };
    SendSms(m_session, *m_hooks.http, accountNo(), m_screen.trimmed(QStringLiteral("Label5")),
            lines.join(QStringLiteral("\r\n")));
}

} // namespace vz::sales
