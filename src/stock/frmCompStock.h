#pragma once

#include "forms/FormWindow.h"
#include "stock/CompanyStockReport.h"

namespace vz::stock {

// "Company Wise Stock" (`frmCompStock`): the choice of all companies or one, and the button that
// shows the stock report of its CompanyStockReport.
class frmCompStock : public forms::FormWindow {
    Q_OBJECT
public:
    frmCompStock(AppSession& session, forms::WindowHooks hooks, QWidget* parent = nullptr);

    CompanyStockReport& report() { return m_report; }
    void open() { m_report.open(); }

private:
    CompanyStockReport& m_report;
};

} // namespace vz::stock
