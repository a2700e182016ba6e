#pragma once

#include "accounts/ExpenseBook.h"
#include "forms/FormWindow.h"

namespace vz::accounts {

// "Expenses Details": expense entries under their heads, the list from a date with its total,
// a search by dates and head with its report `rptExp`, and the heads' own grid; the window of an
// ExpenseBook.
class frmExpenses : public forms::FormWindow, public ExpenseTabs {
    Q_OBJECT
public:
    frmExpenses(AppSession& session, ExpenseHooks hooks, QWidget* parent = nullptr);

    ExpenseBook& expenses() { return m_expenses; }
    void open() { m_expenses.open(); }

private:
    ExpenseBook& m_expenses;
};

} // namespace vz::accounts
