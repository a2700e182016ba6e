#pragma once

#include "accounts/AccountStatement.h"
#include "forms/FormWindow.h"

namespace vz::accounts {

// The window `AccStatment` or `frmPartyDet`, by its kind: a small window of its own over the
// main window that shows its AccountStatement.
class AccountStatementWindow : public forms::FormWindow {
    Q_OBJECT
public:
    AccountStatementWindow(AppSession& session, const AccountStatementKind& kind,
                           AccountStatementHooks hooks, QWidget* parent = nullptr);

    AccountStatement& statement() { return m_statement; }
    void open() { m_statement.open(); }

private:
    AccountStatement& m_statement;
};

} // namespace vz::accounts
