#pragma once

#include "accounts/CashBook.h"
#include "forms/FormWindow.h"

namespace vz::accounts {

// "Cash Transactions": the cash movements of today, this month or a date range, today's opening
// and the closing cash balance, a correction of the balance, and the four cash reports; the
// window of a CashBook.
class CashnHand : public forms::FormWindow, public CashChoices {
    Q_OBJECT
public:
    CashnHand(AppSession& session, CashHooks hooks, QWidget* parent = nullptr);

    CashBook& book() { return m_book; }
    void open() { m_book.open(); }

private:
    CashBook& m_book;
};

} // namespace vz::accounts
