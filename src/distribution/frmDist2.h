#pragma once

#include "distribution/CompanyReports.h"
#include "forms/FormWindow.h"

namespace vz::distribution {

// "Company Reports" (`frmDist2`): the selection frame and the buttons of the principal
// companies' data files and of the distributor code lists; the window of a CompanyReports.
class frmDist2 : public forms::FormWindow {
    Q_OBJECT
public:
    frmDist2(AppSession& session, CompanyReportsHooks hooks, QWidget* parent = nullptr);

    CompanyReports& reports() { return m_reports; }
    void open() { m_reports.open(); }

private:
    CompanyReports& m_reports;
};

} // namespace vz::distribution
