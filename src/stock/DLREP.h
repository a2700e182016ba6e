#pragma once

#include "forms/FormWindow.h"
#include "stock/DailyReport.h"

class QChart;
class QChartView;

namespace vz::stock {

// "Daily Report" (`DLREP`): the window of a DailyReport, a maximised child of the main window.
// It draws the year chart `Chart1` from the logic's figures each time the logic reads a year.
class DLREP : public forms::FormWindow, public DailyReportTabs {
    Q_OBJECT
public:
    DLREP(AppSession& session, DailyReportHooks hooks, QWidget* parent = nullptr);

    DailyReport& report() { return m_report; }
    QChart* chart() const;
    // Starts `Timer1`, whose first tick finishes the opening.
    void open();

protected:
    bool showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect) override;

private:
    void buildDailySaleTab();
    void buildChartTab();
    void buildCompanyTab();
    void drawChart();

    DailyReport& m_report;
    QChartView* m_chartView = nullptr;
};

} // namespace vz::stock
