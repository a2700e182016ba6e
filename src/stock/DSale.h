#pragma once

#include "forms/FormWindow.h"
#include "stock/PeriodSummary.h"

namespace vz::stock {

// The period sale and purchase summary `DSale`: the period and view choices in the frame
// `frmMn`, which stands in the middle of the screen, over the tabs `SSTab1` with the four grids
// and the summary; the window of a PeriodSummary.
class DSale : public forms::FormWindow {
    Q_OBJECT
public:
    DSale(AppSession& session, PeriodSummaryHooks hooks, QWidget* parent = nullptr);

    PeriodSummary& summary() { return m_summary; }
    void open() { m_summary.open(); }

private:
    PeriodSummary& m_summary;
};

} // namespace vz::stock
