#pragma once

#include "accounts/CashBankHooks.h"
#include "accounts/CashScratch.h"
#include "forms/WindowLogic.h"

#include <functional>
#include <memory>

namespace vz {
struct AppSession;
class FlexGrid;
} // namespace vz

namespace vz::accounts {

using CashHooks = CashBankHooks;

// What the window `CashnHand` does: lists the cash movements of today, this month or a date
// range, read from this connection's TempCash; shows today's opening and the closing cash
// balance; posts a correction of the balance; and runs the four cash reports on `Cashtran`.
class CashBook : public forms::WindowLogic, public CashChoices {
public:
    // `printForm` prints the window as it is shown.
    CashBook(AppSession& session, CashHooks hooks, std::function<void()> printForm = {});
    ~CashBook() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    FlexGrid& grid() { return *m_grid; } // `MSF`

    // Rebuilds TempCash, shows both balances, sets the dates and lists today. Throws DbError.
    void open();
    // A click on `Option1(index)`: the date pickers show only for the date range.
    void optionClicked(int index);
    // "Save": the correction typed into `Text1`.
    void saveCorrection();
    // `Command3`..`Command6`.
    void showCashReport(Report report);

    // Handlers, named after the events; keyPress returns the character to type, 0 when taken.
    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void clicked(const QString& control) override;

private:
    BoundQuery periodCondition() const;
    Period selectedPeriod() const;
    // Today's opening balance and the closing balance, from this connection's TempCash.
    void showBalances();
    void fillList();
    QString reportTitle() const;

    AppSession& m_session;
    CashHooks m_hooks;
    std::function<void()> m_printForm;
    forms::ScreenState m_screen;
    std::unique_ptr<FlexGrid> m_grid;
};

} // namespace vz::accounts
