#pragma once

#include "accounts/CashBankHooks.h"
#include "forms/WindowLogic.h"

#include <memory>

namespace vz {
struct AppSession;
class FlexGrid;
} // namespace vz

namespace vz::accounts {

using BalanceSheetHooks = CashBankHooks;

// What the balance sheet `CRD` does: what is owed to the business and what it owes, in the grids
// `MSAss` and `MSLiab` with their totals and the net, printed as `rptBalSheet`. It reads the
// stored balances and writes nothing.
class BalanceSheet : public forms::WindowLogic {
public:
    BalanceSheet(AppSession& session, BalanceSheetHooks hooks);
    ~BalanceSheet() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    FlexGrid& assets() { return *m_assets; }
    FlexGrid& liabilities() { return *m_liabilities; }

    // The opening's refresh, whose failures are passed over.
    void open();
    // Both grids and the three total lines. Throws DbError.
    void RefreshBalanceSheet();
    // "Refresh": the same, its failure shown.
    void refreshClicked();
    // "Print": the rows read afresh with their own net.
    void print();

    void clicked(const QString& control) override;

    // The sides' totals of the last refresh, to the paisa.
    double AssetsTotal = 0;
    double LiabilitiesTotal = 0;

private:
    AppSession& m_session;
    BalanceSheetHooks m_hooks;
    forms::ScreenState m_screen;
    std::unique_ptr<FlexGrid> m_assets;
    std::unique_ptr<FlexGrid> m_liabilities;
};

} // namespace vz::accounts
