#pragma once

#include "accounts/BankStatement.h"
#include "forms/FormWindow.h"

namespace vz::accounts {

// "Bank Statement": the banks (edited in their grid), each bank's deposits and withdrawals with
// the running balance, the balances of all banks, and the printed statement of one bank; the
// window of a BankStatement.
class BankSt : public forms::FormWindow, public BankTabs {
    Q_OBJECT
public:
    BankSt(AppSession& session, BankHooks hooks, QWidget* parent = nullptr);

    BankStatement& statement() { return m_statement; }
    void open() { m_statement.open(); }

private:
    BankStatement& m_statement;
};

} // namespace vz::accounts
