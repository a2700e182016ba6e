#pragma once

#include "accounts/CashBankHooks.h"
#include "accounts/MasterListGrid.h"
#include "forms/WindowLogic.h"

#include <memory>
#include <optional>
#include <vector>

namespace vz {
struct AppSession;
class FlexGrid;
} // namespace vz

namespace vz::accounts {

struct BankListRow;
using BankHooks = CashBankHooks;

// The tabs of the bank statement, numbered as its tab bar `SST` shows them.
struct BankTabs {
    enum Tab { Deposits = 0, Withdrawals = 1, Summary = 2 };
};

// What the window `BankSt` does: keeps the banks (edited in their grid `DGB`), takes each bank's
// deposits and withdrawals with the running balance, shows the balances of all banks, and prints
// the statement of one bank.
class BankStatement : public forms::WindowLogic, public BankTabs {
public:
    BankStatement(AppSession& session, BankHooks hooks);
    ~BankStatement() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    EditableGrid& bankGrid() { return m_banks.grid(); } // `DGB`
    FlexGrid& entryGrid() { return *m_entries; }        // `DGDep`
    int currentBank() const { return m_bank; }

    // The window's load: the dates, then the banks.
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

    // Handlers, named after the events; keyPress returns the character to type, 0 when taken.
    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void textTyped(const QString& control, const QString& text) override;
    void focusArrived(const QString& control) override;
    void clicked(const QString& control) override;
    void doubleClicked(const QString& control) override;

private:
    int currentTab() const;
    // The bank the pick list's current line names.
    void bankPicked();
    // Moves into a box of the entry row; the detail and the amount arrive selected.
    void enterBox(const QString& control);
    // The pick list from the banks; with `keepChosen` the chosen bank stays chosen while it is in
    // the list.
    void fillPick(const std::vector<BankListRow>& banks, bool keepChosen);
    void showBanks(bool keepChosen);
    void showStatement();
    void showSummary();
    void afterEntryWrite();
    bool checkEntry();
    std::optional<qint32> typedEntryNumber();

    AppSession& m_session;
    BankHooks m_hooks;
    forms::ScreenState m_screen;
    MasterListGrid m_banks;
    std::unique_ptr<FlexGrid> m_entries;
    int m_bank = 0;
};

} // namespace vz::accounts
