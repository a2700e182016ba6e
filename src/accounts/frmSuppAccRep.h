#pragma once

#include "accounts/SupplierAccountReport.h"
#include "forms/FormWindow.h"

namespace vz::accounts {

// The window `frmSuppAccRep`: the balance filters as option buttons, "Report" and "Close".
class frmSuppAccRep : public forms::FormWindow {
    Q_OBJECT
public:
    frmSuppAccRep(AppSession& session, ReportPresenter& presenter, QWidget* parent = nullptr);

    SupplierAccountReport& report() { return m_report; }

private:
    SupplierAccountReport& m_report;
};

} // namespace vz::accounts
