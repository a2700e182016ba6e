#pragma once

#include "accounts/CashBankHooks.h"

#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;

namespace vz {
struct AppSession;
class EditableGrid;
class FlexGrid;
} // namespace vz

namespace vz::accounts {

struct BankListRow;
using BankHooks = CashBankHooks;

// "Bank Statement": the banks (edited in their grid), each bank's deposits and withdrawals with
// the running balance, the balances of all banks, and the printed statement of one bank.
class BankSt : public QWidget {
    Q_OBJECT
public:
    enum Tab { Deposits = 0, Withdrawals = 1, Summary = 2 };

    BankSt(AppSession& session, BankHooks hooks, QWidget* parent = nullptr);

    // Loads the banks and sets the dates.
    void open();
    // "Refresh": the bank grid, the pick list, the next number and the statement again.
    void loadBanks();
    // A pick of `Combo1`'s line.
    void pickBank(int index);
    void tabClicked(int tab);
    // Enter in `Text1`: the entry with that number of this bank and tab.
    void entryNumberEntered();
    // Enter in `Text3`: on the withdrawal tab a withdrawal above the balance is refused here.
    void amountEntered();
    // A double-click on a statement row.
    void entryDoubleClicked(int row);
    void save();
    void deleteEntry();
    void printStatement();
    // The bank grid's changes.
    void bankEdited(int row, int column, const QString& text);
    void bankDeleteRequested(int row);

    int currentBank() const { return m_bank; }
    FlexGrid& statement() { return *m_statement; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bank grid and the pick list read again; with `keepChosen` the chosen bank stays chosen
    // while it is in the list.
    void showBanks(bool keepChosen);
    void fillPick(const std::vector<BankListRow>& banks, bool keepChosen);
    void showStatement();
    void showSummary();
    void afterEntryWrite();
    bool checkEntry();
    std::optional<qint32> typedEntryNumber();

    AppSession& m_session;
    BankHooks m_hooks;
    int m_bank = 0;
    QComboBox* m_pick = nullptr;
    QLabel* m_balance = nullptr;
    EditableGrid* m_banks = nullptr;
    QLabel* m_banner = nullptr;
    QTabBar* m_tabs = nullptr;
    QWidget* m_entryFrame = nullptr;
    QLineEdit* m_number = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_detail = nullptr;
    QLineEdit* m_amount = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_dated = nullptr;
    FlexGrid* m_statement = nullptr;
    QListWidget* m_summary = nullptr;
    QLabel* m_total = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
};

} // namespace vz::accounts
