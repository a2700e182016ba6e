// The window's side of printing: its state as a plain print request.

#include "data/AppSession.h"
#include "data/OptionTicks.h"
#include "sales/InvoiceEntry.h"

namespace vz::sales {

// Copies the window's state and texts as they stand at the call, so totals and LastLine must be
// settled beforehand.
printing::InvoicePrintRequest InvoiceEntry::printRequest() const
{
    printing::InvoicePrintRequest request;
    request.saved = m_state.InvSaved;
    request.isReturn = returnInvoiceTicked();
    // The return's own number is used only once it is stored; an unsaved return, or one whose
    // number is still 0, goes out under CurInvNo.
    const bool savedReturn = request.isReturn && request.saved && m_state.ReturnInvNo != 0;
    request.invNo = savedReturn ? m_state.ReturnInvNo : m_state.CurInvNo;
    // A loaded saved invoice prints its own date.
    request.date = m_state.EditingOldInv ? m_state.PostingDate : m_state.InvDate;
    request.balance = balanceAroundInvoice(m_state.PrevBalance, m_state.RecAmount);
    request.totalText = m_screen.text(QStringLiteral("Label12"));
    request.accountText = m_screen.text(QStringLiteral("Text8"));
    request.customerName = m_screen.text(QStringLiteral("Text10"));
    request.customerAddress = m_screen.text(QStringLiteral("Label4(1)"));
    request.salesman = m_screen.text(QStringLiteral("Combo1"));
    request.lastLine = m_state.LastLine;
    request.printAllowed = m_state.PrintAllowed;
    // LastLine is an index and is included: 2 gives rows 0, 1 and 2, and -1 gives none. The second
    // test stops the loop at the end of the line array.
    for (int row = 0; row <= m_state.LastLine && InvoiceLineArray::contains(row); ++row) {
        // The values are matched to the print line's fields by position, so the order here must
        // follow that type.
        request.lines.push_back({m_lines.at(row, ColCode), m_lines.at(row, ColName),
                                 m_lines.at(row, ColQty), m_lines.at(row, ColBonus),
                                 m_lines.at(row, ColPrice), m_lines.at(row, ColNet),
                                 m_lines.at(row, ColDisc), m_lines.at(row, ColSTax),
                                 m_lines.at(row, ColRetail), m_lines.at(row, ColBatch)});
    }
    return request;
}

void InvoiceEntry::prt()
{
    if (m_ticks.isTicked(QStringLiteral("Drpt")))
        m_state.PrintAfterSave = false;
    // Without a print hook nothing is printed and nothing is reported.
    if (m_hooks.print)
        m_hooks.print(printRequest());
}

void InvoiceEntry::PrintOnly()
{
    if (m_state.LastLine <= 0)
        return;
    UiPrompt& prompt = m_session.services.prompt;
    if (prompt.ask(PromptIcon::Question, QStringLiteral("ONLY Print"),
                   QStringLiteral("Do you want to print the List?\r\nThis will only print the "
                                  "invoice"),
                   PromptAnswer::Yes) == PromptAnswer::No)
        return;
    if (m_state.InvSaved) {
        // On a saved invoice this only sets TotalProfit to 0; the total on the screen stays.
        ComputeTotals();
        prt();
        // Set after prt(), which clears the flag when `Drpt` is ticked.
        m_state.PrintAfterSave = true;
        return;
    }
    // The queue holds saved invoices only: an unsaved list goes there with its save.
    if (m_ticks.isTicked(QStringLiteral("Drpt")) &&
        m_ticks.isTicked(QStringLiteral("mnuRemotePrt"))) {
        prompt.message(PromptIcon::Information, QStringLiteral("ONLY Print"),
                       QStringLiteral("The list goes to the remote printer when it is saved."));
        m_state.PrintAfterSave = true;
        // Stays set through a failed save; saveCommittedLines() clears it only after a save that
        // stored the invoice.
        m_state.RemotePrintOnSave = true;
        return;
    }
    // The unsaved layouts print this workstation's copy: it is brought up to the screen first.
    if (!writeUnsavedCopy())
        return;
    // The entry row is not printed.
    --m_state.LastLine;
    // Totals and printout both depend on the lowered LastLine. With rows 0 to 2 committed and the
    // entry row at 3, it is now 2: a new invoice totals three rows, and printRequest() copies the
    // same three.
    ComputeTotals();
    prt();
    // Gives the entry row back so that typing can go on. The return above comes before the
    // lowering and so needs no such step.
    ++m_state.LastLine;
    m_state.PrintAfterSave = true;
}

} // namespace vz::sales
