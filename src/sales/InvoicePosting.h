#pragma once

#include "forms/WindowLogic.h"

#include <functional>
#include <memory>

namespace vz {

struct AppSession;
class FlexGrid;

// What the window `frmPostInv` does: lists the credit invoices (account above 3, with lines) that
// have no ledger row in AccDet in the grid `MSR` and posts the chosen one with the amount
// received, after which the customer's balance is recomputed. Boxes `Text1`..`Text6` hold the
// chosen invoice; only `Text6` (the amount received) is typed into.
class InvoicePosting : public forms::WindowLogic {
public:
    InvoicePosting(AppSession& session, std::function<void()> close);
    ~InvoicePosting() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    FlexGrid& grid() { return *m_grid; } // `MSR`

    // The window's load: the boxes emptied and the invoices listed; a failure to list is shown.
    void open();
    // Fills `MSR` with the invoices without a ledger row, newest first. Columns: S.NO, InvNo,
    // CustAccNo, Name, Dated (dd-MMM-yyyy), AccNo (always 0), Amount (the lines' Net, each
    // rounded to a whole number, halves away from zero), Rec. Errors are raised (DbError).
    void FillUnposted();
    // Empties every box and gives the received box its own background back.
    void ClearAll();

    // A click on a grid row: the row's invoice into the boxes. The header row is passed over.
    void rowClicked(int row);
    // `Text6` left: warns when the amount received is above the invoice amount and marks the
    // box yellow, otherwise white. Saving stays possible.
    void receivedLostFocus();
    // "Save": posts the invoice in the boxes as one transaction (nothing happens without an
    // account above 0), then empties the boxes and lists again. A database error rolls the
    // posting back, is shown, and leaves the window as it was.
    void save();

    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void focusArrived(const QString& control) override;
    void clicked(const QString& control) override;

private:
    void post();
    void showInvoices();
    void showError(const std::exception& error);

    AppSession& m_session;
    std::function<void()> m_close;
    forms::ScreenState m_screen;
    std::unique_ptr<FlexGrid> m_grid;
    // The received box has the focus: the focus arriving anywhere else leaves it.
    bool m_inReceived = false;
};

} // namespace vz
