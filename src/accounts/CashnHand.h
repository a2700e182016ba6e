#pragma once

#include "accounts/CashBankHooks.h"
#include "accounts/CashScratch.h"
#include "data/Value.h"

#include <QWidget>
#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vz {
struct AppSession;
class FlexGrid;
} // namespace vz

namespace vz::accounts {

using CashHooks = CashBankHooks;

// "Cash Transactions": the cash movements of today, this month or a date range, read from this
// connection's TempCash, today's opening and the closing cash balance, a correction of the
// balance, and the four cash reports on `Cashtran`.
class CashnHand : public QWidget, public CashChoices {
    Q_OBJECT
public:
    CashnHand(AppSession& session, CashHooks hooks, QWidget* parent = nullptr);

    // Rebuilds TempCash, shows both balances, sets the dates and lists today. Throws DbError.
    void open();
    // A click on `Option1(index)`: the date pickers show only for the date range.
    void optionClicked(int index);
    // "Save": the correction typed into `Text1`.
    void saveCorrection();
    // `Command3`..`Command6`.
    void showCashReport(Report report);
    // "Print Form".
    void printForm();

    FlexGrid& grid() { return *m_grid; }

private:
    BoundQuery periodCondition() const;
    Period selectedPeriod() const;
    void fillList();
    QString reportTitle() const;

    AppSession& m_session;
    CashHooks m_hooks;
    QTabWidget* m_tabs = nullptr;
    QRadioButton* m_options[3] = {};
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLabel* m_fromLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    FlexGrid* m_grid = nullptr;
    QLabel* m_opening = nullptr;
    QLabel* m_closing = nullptr;
    QLineEdit* m_correction = nullptr;
    QPushButton* m_save = nullptr;
};

} // namespace vz::accounts
