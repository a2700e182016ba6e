// Clearing the window for the next invoice and starting a new one.

#include "sales/InvoiceEntry.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/LedgerRepairBeside.h"
#include "data/TextNumber.h"
#include "report/Formatter.h"

namespace vz::sales {

namespace {

// Panels are numbered from 1, so the clearing loop runs from 1 to 14 inclusive.
constexpr int kBatchPanels = 14;

} // namespace

// Empties the window, takes the next invoice number and resets the flags that tie the window to a
// stored invoice. The running totals, `InvSaved`, `PrevBalance` and the current row keep their
// values here; `NewInv` resets them after this call.
void InvoiceEntry::ClearInvoice()
{
    for (int row = 0; row < kVisibleRows; ++row) {
        for (Cell cell : kRowTextCells) {
            const QString name = cellName(cell, row);
            m_screen.setText(name, QString());
            // Row 0 keeps its tab stop and enabled state, so the entry can begin there. The rows
            // below are closed, except that their Net cell loses just its tab stop.
            if (row == 0)
                continue;
            m_screen.setTabStop(name, false);
            if (cell != Cell::Net)
                m_screen.setEnabled(name, false);
        }
        if (row > 0)
            restoreRowColours(row);
    }

    m_screen.setText(QStringLiteral("Text10"), QString());
    m_screen.setText(indexed(QStringLiteral("Label4"), 1), QString());
    for (int panel : {2, 4, 5, 8})
        m_screen.setText(sbg1(panel), QString());
    for (int panel : {10, 12, 16})
        m_screen.setText(sbg1(panel), QStringLiteral("0"));
    m_screen.setText(sbm1(1), QStringLiteral("Items : 0 / 0"));
    m_screen.setText(QStringLiteral("Label12"), QStringLiteral("0.00"));
    m_screen.setText(QStringLiteral("Label31"), QStringLiteral("Track : "));
    m_lines.clear();
    for (int panel = 1; panel <= kBatchPanels; ++panel)
        m_screen.setText(sbExp(panel), QString());
    m_state.LastLine = 0;
    m_state.RemotePrintOnSave = false;
    m_state.ShowsStoredInvoice = false;

    Database& db = m_session.db();
    // Counter-sale accounts keep no balance.
    ignoringErrors(
        db, [&] { db.exec(QStringLiteral("UPDATE customer SET BALANCE = 0 WHERE AccNo <= 3")); });
    // If taking the number fails, `CurInvNo` keeps its former value and `Label16` shows that one.
    ignoringErrors(db, [&] {
        m_state.CurInvNo = NextNumber(db, QStringLiteral("InvPar"), QStringLiteral("InvNo"));
    });
    m_state.EditingOldInv = false;
    // With this false, `postReceived` returns early, so no received amount is posted under a
    // number that has no invoice yet.
    m_state.InvoiceStored = false;
    // From here `balanceBeforeInvoice` reads `Label27` again instead of `PrevBalance`. Left true,
    // the last customer's balance would carry into the next invoice.
    m_receivedPosted = false;
    // Left true, the balance panels would go on showing `Label27` alone, without the new invoice's
    // total.
    m_returnStored = false;
    m_screen.setText(QStringLiteral("Label16"),
                     QStringLiteral("Inv # :") + QString::number(m_state.CurInvNo));

    m_screen.setText(QStringLiteral("Label26"), QStringLiteral("Prev Balance:"));
    m_screen.setVisible(QStringLiteral("Label26"), false);
    m_screen.setText(QStringLiteral("Label27"), QString());
    m_screen.setText(QStringLiteral("Label5"), QStringLiteral("0"));
    m_screen.setText(QStringLiteral("Check2"), QStringLiteral("0"));
    m_screen.setText(QStringLiteral("Label24"), QString());
    m_screen.setText(
        QStringLiteral("Label14"),
        Formatter::formatDate(m_session.services.clock.today(), QStringLiteral("dd - mm - yyyy")));
    // The word holds no number, so `receivedGotFocus` empties the box before the clerk types;
    // until then it counts as 0.
    m_screen.setText(QStringLiteral("Text11"), QStringLiteral("Recovery"));

    // A credit invoice left without its ledger row gets it before the next invoice; the search
    // for one reads the history's invoices, beside the window.
    ignoringErrors(db, [&] { FixMissingInvBeside(m_session); });
}

void InvoiceEntry::NewInv()
{
    ClearInvoice();
    m_lines.clear();
    startAutosave();

    const QDate today = m_session.services.clock.today();
    m_screen.setText(QStringLiteral("Text10"), QString());
    m_state.RowChanged = false;
    m_state.InvDate = today;
    m_state.PostingDate = today;
    m_state.LastLine = 0;
    m_state.CurRow = 0;
    m_state.CurVisRow = 0;
    m_state.LineCount = 0;
    m_state.OldProfit = 0;
    m_state.TotalProfit = 0;
    m_state.TotalNet = 0;
    m_state.PrevBalance = 0;
    m_state.RecAmount = 0;
    m_state.ScrollState = 0;
    m_state.PickerMode = 0;
    // Nothing is waiting to be saved, so `receivedGotFocus` lets the clerk into the amount box;
    // posting is still held back by `InvoiceStored`.
    m_state.InvSaved = true;
    m_state.LinesLocked = false;
    m_state.EditingOldInv = false;

    const QString status = QStringLiteral("Label40");
    m_screen.setText(status, QStringLiteral("Status"));
    // The present back colour is passed in again, so just the text colour changes.
    m_screen.setColours(status, m_screen.control(status).back, VbColour::Grey);

    // Today's profit of the sale invoices.
    Database& db = m_session.db();
    // Profit is summed over the invoice lines, the date comes from the header, and numbers of 0 or
    // below are left out. `ClearInvoice` doesn't touch panel 14, so after a failed query it keeps
    // its earlier figure.
    ignoringErrors(db, [&] {
        const QString profit =
            SumColumnText(db,
                          QStringLiteral("SELECT SUM(i.profit) FROM InvPar p INNER JOIN Invoice i "
                                         "ON p.InvNo = i.InvNo WHERE p.dat = ? AND p.InvNo > 0"),
                          {Value(today)});
        m_screen.setText(sbg1(14), Formatter::formatNumber(Val(profit), QStringLiteral("0")));
    });

    m_screen.setEnabled(QStringLiteral("Command1"), true);
    m_screen.setBack(QStringLiteral("frmInv1"), m_session.colours.of(InfoRow::InvoiceBackColor));
    m_screen.setText(QStringLiteral("Text8"), QString());
}

} // namespace vz::sales
