// The received amount `Text11` of a saved credit invoice and its posting: the invoice's `Rec`, its
// ledger row, the customer's balance, the cash-book row of an edited invoice, the printout and
// the SMS notice under "On Permission".

#include "forms/KeyCodes.h"
#include "sales/InvoiceEntry.h"

#include "data/AppSession.h"
#include "data/CounterAccounts.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/InvoiceLedger.h"
#include "data/KeyFilters.h"
#include "data/OptionTicks.h"
#include "data/TextNumber.h"
#include "sales/SaleInvoiceStore.h"
#include "sales/SalesText.h"

namespace vz::sales {

namespace {

const QString kReceived = QStringLiteral("Text11");
const QString kNewBalance = QStringLiteral("Label24");
const QString kBalance = QStringLiteral("Label27");

constexpr int kLightYellow = 12648447;
using forms::kEnter;

} // namespace

void InvoiceEntry::setReceivedText(const QString& text)
{
    m_screen.setText(kReceived, text);
    receivedChanged();
}

// `Label27` shows the customer's balance before the invoice until the first posting, and the new
// balance after it; a later posting of the same invoice starts from the balance before it again.
double InvoiceEntry::balanceBeforeInvoice() const
{
    return m_receivedPosted ? m_state.PrevBalance : Val(m_screen.text(kBalance));
}

// Panel 16: the customer's balance before this invoice with the invoice on it, in whole units,
// the total as the save will keep it; a return takes its total off. Every road that moves the
// total or the balance shows it here.
// Once a return is stored, its amount is in the stored balance (set against it) or never will
// be (paid out): the panel shows the balance as stored, which `Label27` holds.
void InvoiceEntry::showBalanceWithInvoice()
{
    if (m_returnStored) {
        m_screen.setText(sbg1(16), wholeText(Val(m_screen.text(kBalance))));
        return;
    }
    m_screen.setText(sbg1(16),
                     wholeText(documentBalanceToPost(balanceBeforeInvoice(), m_state.TotalNet, 0,
                                                     returnInvoiceTicked())
                                   .withDocument()));
}

DocumentBalance InvoiceEntry::balanceAroundInvoice(double before, double received) const
{
    const bool isReturn = returnInvoiceTicked();
    const bool stored =
        m_state.InvSaved && (isReturn ? m_returnStored && m_state.ReturnInvNo != 0
                                      : m_state.InvoiceStored && m_state.CurInvNo != 0);
    if (stored) {
        Database& db = m_session.db();
        const qint32 number = isReturn ? m_state.ReturnInvNo : m_state.CurInvNo;
        const std::optional<DocumentBalance> ledger = ignoringErrors(
            db, std::optional<DocumentBalance>(), [&] { return documentBalance(db, number); });
        if (ledger)
            return *ledger;
    }
    return documentBalanceToPost(before, m_state.TotalNet, received, isReturn);
}

// To the paisa, as the save or the posting will store it: the total the ledger keeps (a sale's
// whole total, a return's paisa taken off), on the balance before the invoice, less the amount
// typed. A stored return's amount is in the stored balance already, or never will be.
void InvoiceEntry::showNewBalance()
{
    if (m_returnStored) {
        m_screen.setText(kNewBalance, m_screen.text(kBalance));
        return;
    }
    const bool isReturn = returnInvoiceTicked();
    // A return pays nothing out through the box: its save settles the whole amount. A counter
    // sale is paid in full as it is saved.
    double received = isReturn ? 0 : Val(m_screen.text(kReceived));
    if (!isReturn && accountNo() <= kLastCounterAccount)
        received = keptInvoiceTotal(false, m_state.TotalNet);
    m_screen.setText(kNewBalance,
                     balanceText(documentBalanceToPost(balanceBeforeInvoice(), m_state.TotalNet,
                                                       received, isReturn)
                                     .after));
}

void InvoiceEntry::receivedChanged()
{
    showNewBalance();
}

void InvoiceEntry::receivedGotFocus()
{
    if (!m_state.InvSaved) {
        setFocus(cellName(Cell::Code, m_state.CurVisRow));
        return;
    }
    m_screen.setColours(kReceived, kLightYellow, VbColour::Blue);
    if (!parseNumber(m_screen.text(kReceived)))
        setReceivedText(QString());
    // What the clerk types is the amount received now: it replaces what the box showed, on
    // every way into the box.
    m_screen.selectAll(kReceived);
}

void InvoiceEntry::receivedLostFocus()
{
    m_screen.setColours(kReceived, m_session.colours.of(InfoRow::InvoiceBackColor), VbColour::Cyan);
    m_screen.setText(kNewBalance, m_screen.text(kBalance));
}

int InvoiceEntry::receivedKeyPress(int ascii)
{
    const int key = DecimalKey(ascii);
    if (key != kEnter)
        return key;
    postReceived();
    return 0;
}

void InvoiceEntry::GoToRecovery()
{
    const int account = accountNo();
    if (account <= 3) {
        m_session.services.prompt.message(
            PromptIcon::Critical, QStringLiteral("Sorry !"),
            QStringLiteral("The Customer is a counter Sale. Can not Credit Section"));
        return;
    }
    if (returnInvoiceTicked() || m_state.LastLine < 0)
        return;
    m_screen.selectAll(kReceived);
    setFocus(kReceived);
    m_screen.setText(kNewBalance, QString());
}

void InvoiceEntry::postReceived()
{
    // Only an invoice stored in the database has a ledger row to post to; after a new invoice
    // the number shown belongs to no invoice yet.
    if (accountNo() <= 3 || m_state.LastLine < 0 || !m_state.InvSaved || !m_state.InvoiceStored)
        return;
    runPosting(true);
}

bool InvoiceEntry::runPosting(bool writeLedger)
{
    Database& db = m_session.db();
    const int account = accountNo();
    const std::optional<double> typed =
        readAmountCell(kReceived, QStringLiteral("The amount received"));
    if (!typed)
        return false;
    const double received = *typed;
    const double total = Val(m_screen.text(QStringLiteral("Label12")));
    const double previous = balanceBeforeInvoice();

    // The header's amount, the ledger row, the cash-book row of an edited invoice and the
    // balances go in together or not at all. A failure is told, and the window goes on showing
    // what is stored, with the amount still in the box for the clerk to post again.
    if (writeLedger) {
        try {
            postReceivedAmount(db, m_state.CurInvNo, account, m_state.OldAccNo, total, received,
                               m_state.EditingOldInv);
        } catch (const std::exception& error) {
            m_session.services.prompt.message(PromptIcon::Critical,
                                              QStringLiteral("Error Informartion"),
                                              QString::fromUtf8(error.what()));
            m_screen.selectAll(kReceived);
            setFocus(kReceived);
            return false;
        }
    }
    m_state.PrevBalance = previous;
    m_state.RecAmount = received;
    m_receivedPosted = true;
    // The printout and the notice carry the balances the ledger holds before and after the
    // invoice, to the paisa.
    const DocumentBalance ledger = balanceAroundInvoice(previous, received);
    m_state.PrevBalance = ledger.before;
    m_state.RecAmount = ledger.received;

    // The balance labels show what the ledger now holds: the balance computed on the screen
    // starts from the balance stored with the invoice, which later returns and receipts of a
    // reopened invoice have moved on. Without a customer row the labels stay as they are.
    const Value stored = GetFieldValue(db, QStringLiteral("customer"), QStringLiteral("BALANCE"),
                                       QStringLiteral("AccNo = ?"), {Value(account)});
    if (stored.isNumber()) {
        m_screen.setText(QStringLiteral("Label26"), QStringLiteral("New Balance ="));
        m_screen.setText(kBalance, balanceText(stored.toDouble()));
        m_screen.setText(kNewBalance, m_screen.text(kBalance));
    }

    setFocus(cellName(Cell::Code, m_state.CurVisRow));
    if (m_state.PrintAfterSave)
        prt();
    setFocus(QStringLiteral("Text8"));

    // Under "Always on Credit" and "Always on Debit" the save sends the notice itself.
    if (!m_ticks.isTicked(QStringLiteral("mnuAlCr")) &&
        !m_ticks.isTicked(QStringLiteral("mnuAlDeb")))
        sendSaleSms(ledger);
    return true;
}

} // namespace vz::sales
