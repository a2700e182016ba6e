#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace vz {

struct AppSession;
class FlexGrid;

// Invoice Posting: lists the credit invoices (account above 3, with lines) that have no ledger
// row in AccDet and posts the chosen one with the amount received, after which the customer's
// balance is recomputed. Boxes `Text1`..`Text6` hold the chosen invoice; only `Text6` (the amount
// received) is typed into.
class frmPostInv : public QWidget {
    Q_OBJECT
public:
    explicit frmPostInv(AppSession& session, QWidget* parent = nullptr);

    // Fills `MSR` with the invoices without a ledger row, newest first. Columns: S.NO, InvNo,
    // CustAccNo, Name, Dated (dd-MMM-yyyy), AccNo (always 0), Amount (the lines' Net, each
    // rounded to a whole number, halves away from zero), Rec. Errors are raised (DbError).
    void FillUnposted();
    // Empties every box and gives the received box its white background back.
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

    FlexGrid& grid() { return *m_grid; }
    QLineEdit& box(int index) { return *m_boxes[index - 1]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void post();
    void closeWindow();

    AppSession& m_session;
    FlexGrid* m_grid = nullptr;
    QLineEdit* m_boxes[6] = {};
};

} // namespace vz
