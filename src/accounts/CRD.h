#pragma once

#include "accounts/CashBankHooks.h"

class QLabel;

namespace vz {
struct AppSession;
class FlexGrid;
} // namespace vz

namespace vz::accounts {

using BalanceSheetHooks = CashBankHooks;

// "Balance Sheet" (`CRD`): what is owed to the business and what it owes, on two tabs with their
// totals and the net, printed as `rptBalSheet`. It reads the stored balances and writes nothing.
class CRD : public QWidget {
    Q_OBJECT
public:
    CRD(AppSession& session, BalanceSheetHooks hooks, QWidget* parent = nullptr);

    // The opening's refresh, whose failures are passed over.
    void open();
    // Both grids and the three total lines. Throws DbError.
    void RefreshBalanceSheet();
    // "Refresh": the same, its failure shown.
    void refreshClicked();
    // "Print": the rows read afresh, the net of the last refresh.
    void print();

    qint64 AssetsTotal = 0;
    qint64 LiabilitiesTotal = 0;

    FlexGrid& assets() { return *m_assets; }
    FlexGrid& liabilities() { return *m_liabilities; }

private:
    AppSession& m_session;
    BalanceSheetHooks m_hooks;
    FlexGrid* m_assets = nullptr;
    FlexGrid* m_liabilities = nullptr;
    QLabel* m_assetsLine = nullptr;
    QLabel* m_liabilitiesLine = nullptr;
    QLabel* m_netLine = nullptr;
};

} // namespace vz::accounts
