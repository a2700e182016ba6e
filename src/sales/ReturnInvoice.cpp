// Sale returns: the return box and the save of a return invoice (through the sale return store).

#include "sales/InvoiceEntry.h"

#include "data/AppSession.h"
#include "data/TextNumber.h"
#include "data/Value.h"
#include "forms/ReportRun.h"
#include "sales/SaleReturnStore.h"
#include "sales/SalesText.h"

namespace vz::sales {

namespace {

const QString kReturnBox = QStringLiteral("Check2");

// True when the returned amount is set against the customer's balance, false when it is paid
// out directly.
bool settleAgainstBalance(UiPrompt& prompt)
{
    return prompt.ask(PromptIcon::Question, QStringLiteral("Direct Return OR Debit"),
                      QStringLiteral("Is the amount Returned directly OR Adjusted in the Debit?\n"
                                     "Yes For Direct Return\nNo  For Using Debiit"),
                      PromptAnswer::No) != PromptAnswer::Yes;
}

} // namespace

void InvoiceEntry::toggleReturnBox()
{
    const bool ticked = m_screen.text(kReturnBox) == QLatin1String("1");
    m_screen.setText(kReturnBox, ticked ? QStringLiteral("0") : QStringLiteral("1"));
    returnBoxClicked();
}

void InvoiceEntry::returnBoxClicked()
{
    if (!returnInvoiceTicked())
        return;
    m_session.services.prompt.message(PromptIcon::Information, QStringLiteral("Return Stock"),
                                      QStringLiteral("Invoice will be returned"));
    setFocus(cellName(Cell::Code, m_state.CurVisRow));
}

void InvoiceEntry::SaveReturnInvoice()
{
    UiPrompt& prompt = m_session.services.prompt;
    if (prompt.ask(PromptIcon::Question, QStringLiteral("Return Invoice"),
                   QStringLiteral("Do you want to return the  invoice?"),
                   PromptAnswer::Yes) != PromptAnswer::Yes) {
        ++m_state.LastLine;
        return;
    }
    // Asked before anything is written, so that no transaction waits on the user.
    const bool againstBalance = settleAgainstBalance(prompt);

    SaleReturn ret;
    ret.day = m_session.services.clock.today();
    ret.salesmanId = listEntryCode(m_screen.text(QStringLiteral("Combo1"))).value_or(0);
    ret.name = m_screen.text(QStringLiteral("Text10"));
    ret.accNo = accountNo();
    ret.address = m_screen.text(indexed(QStringLiteral("Label4"), 1));
    ret.previousBalance = Val(m_screen.text(QStringLiteral("Label27")));
    ret.amount = Val(m_screen.text(QStringLiteral("Label12")));
    ret.againstBalance = againstBalance;
    ret.workstationKey = m_session.globals.workstationKey;
    ret.lines = committedLines();

    SavedSaleReturn saved;
    try {
        saved = saveSaleReturn(m_session.db(), ret);
    } catch (const std::exception& error) {
        saveFailed(QString::fromUtf8(error.what()));
        return;
    }

    m_state.ReturnInvNo = saved.invNo;
    // From here `Label27` shows the balance after the return; the one before it is kept.
    m_state.PrevBalance = ret.previousBalance;
    m_receivedPosted = true;
    m_returnStored = true;
    // The window shows the return's own number and the balance the ledger now holds.
    m_screen.setText(QStringLiteral("Label16"),
                     QStringLiteral("Inv # :") + QString::number(saved.invNo));
    const QString balance = saved.newBalance ? balanceText(*saved.newBalance) : QString();
    if (saved.newBalance)
        m_screen.setText(QStringLiteral("Label27"), balance);
    m_screen.setText(QStringLiteral("Label24"), balance);
    showBalanceWithInvoice();
    showTodaysProfit();
    m_state.InvSaved = true;
    showSavedStatus();
}

bool InvoiceEntry::showReturnReport()
{
    if (m_state.ReturnInvNo == 0)
        return false;
    forms::ReportRequest request(QStringLiteral("RetRep"), returnReportRows(m_state.ReturnInvNo));
    request.closed = [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock())
            setFocus(QStringLiteral("Text8"));
    };
    return forms::runReport(m_session, m_hooks.reports, request);
}

} // namespace vz::sales
