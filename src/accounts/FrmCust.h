#pragma once

#include "accounts/CustomerReports.h"
#include "forms/FormWindow.h"

namespace vz::accounts {

// "Customer Report" (`FrmCust`): a fixed-size dialog that shows its CustomerReports.
class FrmCust : public forms::FormWindow {
    Q_OBJECT
public:
    FrmCust(AppSession& session, ReportPresenter* reports, QWidget* parent = nullptr);

    CustomerReports& reports() { return m_reports; }

private:
    CustomerReports& m_reports;
};

} // namespace vz::accounts
