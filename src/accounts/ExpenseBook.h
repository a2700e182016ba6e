#pragma once

#include "accounts/CashBankHooks.h"
#include "accounts/MasterListGrid.h"
#include "data/BoundQuery.h"
#include "forms/WindowLogic.h"

#include <QDate>
#include <memory>

namespace vz {
struct AppSession;
class FlexGrid;
} // namespace vz

namespace vz::accounts {

using ExpenseHooks = CashBankHooks;

// The tabs of the expenses window, numbered as its tab widget `SST` shows them.
struct ExpenseTabs {
    enum Tab { AddExpenses = 0, SearchAndReport = 1, ExpenseHead = 2 };
};

// What the window `frmExpenses` does: expense entries under their heads, the list from a date
// with its total, a search by dates and head with its report `rptExp`, and the heads' own grid.
class ExpenseBook : public forms::WindowLogic, public ExpenseTabs {
public:
    ExpenseBook(AppSession& session, ExpenseHooks hooks);
    ~ExpenseBook() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    FlexGrid& list() { return *m_list; }                // `AsGrd`
    FlexGrid& found() { return *m_found; }              // `MSS`
    EditableGrid& headGrid() { return m_heads.grid(); } // `DGEx`

    void open();
    // The expenses dated on or after `DT` into `AsGrd`, their total into `Label3`.
    void GRD(const QDate& DT);
    // Empties the text boxes; `Text1` shows the next number and the entry is new again.
    void ClearAll();

    void save();
    // "&Edit" or a double-click: the current row of `AsGrd` into the entry.
    void editCurrent();
    void deleteEntry();
    void showList();
    void showExpenseReport();
    // Any tab click: both head lists again, each on its first head.
    void tabClicked(int tab);
    void headEdited(int row, int column, const QString& text);
    void headDeleteRequested(int row);

    // Handlers, named after the events; keyPress returns the character to type, 0 when taken.
    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void textTyped(const QString& control, const QString& text) override;
    void dateChosen(const QString& control, const QDate& day) override;
    void clicked(const QString& control) override;

private:
    void fillHeadLists();
    // The search's condition from its boxes.
    BoundQuery searchCondition();

    AppSession& m_session;
    ExpenseHooks m_hooks;
    forms::ScreenState m_screen;
    MasterListGrid m_heads;
    std::unique_ptr<FlexGrid> m_list;
    std::unique_ptr<FlexGrid> m_found;
    qint32 m_entry = 0; // the number of the entry in the boxes once saved or loaded
};

} // namespace vz::accounts
