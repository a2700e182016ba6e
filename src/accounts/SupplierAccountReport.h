#pragma once

#include <QWidget>

namespace vz {
struct AppSession;
class ReportPresenter;
} // namespace vz

namespace vz::accounts {

// The balance filters of the supplier list, in the order of the option buttons `Option1`..
enum class BalanceStatus { All, AboveZero, BelowZero, Zero, NotNegative, NotPositive };

// The suppliers whose balance meets the filter, by name, on `rptPay`. A failure shows the report
// failure box.
void showSupplierBalances(AppSession& session, ReportPresenter& presenter, BalanceStatus status);

// The window `frmSuppAccRep`: the option buttons, "Report" and "Close".
class frmSuppAccRep : public QWidget {
    Q_OBJECT
public:
    frmSuppAccRep(AppSession& session, ReportPresenter& presenter, QWidget* parent = nullptr);

    BalanceStatus chosen() const;

private:
    AppSession& m_session;
    ReportPresenter& m_presenter;
};

} // namespace vz::accounts
