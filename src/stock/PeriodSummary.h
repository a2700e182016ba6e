#pragma once

#include "forms/OptionGroup.h"
#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"
#include "stock/PeriodSummaryQueries.h"

#include <memory>

namespace vz {
struct AppSession;
class QueryGrid;
} // namespace vz

namespace vz::stock {

using PeriodSummaryHooks = forms::WindowHooks;

// What the period summary `DSale` does: the sales, sale returns, purchases and purchase returns
// of today, of this month or of a date range, each in its grid (`DG`, `DGRET`, `MSP`, `MSPR`),
// their totals on the tabs and in the summary tab, and the per-invoice sales report `rptDsale`.
// It reads the database only and keeps nothing between showings.
class PeriodSummary : public forms::WindowLogic {
public:
    PeriodSummary(AppSession& session, PeriodSummaryHooks hooks);
    ~PeriodSummary() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    QueryGrid& sales() { return *m_sales; }                     // `DG`
    QueryGrid& returns() { return *m_returns; }                 // `DGRET`
    QueryGrid& purchases() { return *m_purchases; }             // `MSP`
    QueryGrid& purchaseReturns() { return *m_purchaseReturns; } // `MSPR`

    // Load: the date range from the first of this month to today, today's summary, today's date.
    void open();
    // Sho&w: the totals, the four grids and the purchase totals of the chosen period and view,
    // read beside the window under a wait box. Throws DbError.
    void Show();
    // "Report": the ordinary invoices of the chosen period in `rptDsale`.
    void showSalesReport();

    SummaryPeriod period() const;
    SummaryView view() const;
    // The totals of the last showing.
    const SaleTotals& totals() const { return m_totals; }

    void clicked(const QString& control) override;
    void doubleClicked(const QString& control) override;

private:
    // Show with its failure reported.
    void showReporting();
    void showPurchaseTotals(const QString& purchases, const QString& returns);
    PeriodDays chosenDays(SummaryPeriod period) const;

    AppSession& m_session;
    PeriodSummaryHooks m_hooks;
    forms::ScreenState m_screen;
    forms::OptionGroup m_periods;
    forms::OptionGroup m_views;
    std::unique_ptr<QueryGrid> m_sales;
    std::unique_ptr<QueryGrid> m_returns;
    std::unique_ptr<QueryGrid> m_purchases;
    std::unique_ptr<QueryGrid> m_purchaseReturns;
    SaleTotals m_totals;
};

} // namespace vz::stock
