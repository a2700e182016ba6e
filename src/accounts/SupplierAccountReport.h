#pragma once

#include "data/BoundQuery.h"
#include "forms/WindowLogic.h"

#include <functional>

namespace vz {
struct AppSession;
class ReportPresenter;
} // namespace vz

namespace vz::accounts {

// The balance filters of the supplier list, in the order of the option buttons `Option1`..
enum class BalanceStatus { All, AboveZero, BelowZero, Zero, NotNegative, NotPositive };

// The suppliers whose balance meets the filter, by name.
BoundQuery supplierBalanceQuery(BalanceStatus status);

// The suppliers whose balance meets the filter, by name, on `rptPay`. A failure shows the report
// failure box.
void showSupplierBalances(AppSession& session, ReportPresenter& presenter, BalanceStatus status);

// What the window `frmSuppAccRep` does: one of the option buttons chosen ("Greater than zero" as
// it opens), "Report" shows the list, "Close" closes the window.
class SupplierAccountReport : public forms::WindowLogic {
public:
    SupplierAccountReport(AppSession& session, ReportPresenter& presenter,
                          std::function<void()> close);

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    BalanceStatus chosen() const;

    void clicked(const QString& control) override;

private:
    AppSession& m_session;
    ReportPresenter& m_presenter;
    std::function<void()> m_close;
    forms::ScreenState m_screen;
};

} // namespace vz::accounts
