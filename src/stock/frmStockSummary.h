#pragma once

#include "forms/FormWindow.h"
#include "stock/StockSummaryReports.h"

namespace vz::stock {

// "Sock Summary": a fixed-size dialog that shows its StockSummaryReports.
class frmStockSummary : public forms::FormWindow {
    Q_OBJECT
public:
    frmStockSummary(AppSession& session, StockSummaryHooks hooks, QWidget* parent = nullptr);

    StockSummaryReports& summary() { return m_summary; }
    void open() { m_summary.open(); }

private:
    StockSummaryHooks withWindow(StockSummaryHooks hooks);

    StockSummaryReports& m_summary;
};

} // namespace vz::stock
