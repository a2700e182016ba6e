#pragma once

#include "data/BoundQuery.h"
#include "forms/QueryGrid.h"
#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"
#include "stock/DailySaleSearch.h"
#include "stock/YearProfitChart.h"

#include <memory>

namespace vz {
struct AppSession;
class TextPage;
} // namespace vz

namespace vz::stock {

// What the daily report needs from outside beyond every window's hooks: the system printer's
// text page its lists print on (none: the printer refuses).
struct DailyReportHooks : forms::WindowHooks {
    std::shared_ptr<TextPage> page;
};

// The tabs of the daily report, numbered as its tab control `SST` shows them.
struct DailyReportTabs {
    enum Tab { ProfitChart = 0, DailySale = 1, Company = 2 };
};

// What the window `DLREP` does. "Daily Sa&le": six searches (an item's sales, a customer's
// invoices, a day, today, a month, one invoice) with their sale, return and profit totals, the
// sales grid `DG` and the returns grid `DGRET`, and the printing of the last search (the month's
// invoice report, or the "GROUP INVOICE LIST" on the system printer). "&Profit Chart": a year's
// monthly profit, expenses and net profit as figures and a chart (drawn by the window from
// yearFigures()), and the year report. "Comp&any": the companies, the lowest free company code
// and a company's items. It only reads.
class DailyReport : public forms::WindowLogic, public DailyReportTabs {
public:
    DailyReport(AppSession& session, DailyReportHooks hooks);
    ~DailyReport() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    QueryGrid& salesGrid() { return *m_sales; }       // `DG`
    QueryGrid& returnsGrid() { return *m_returns; }   // `DGRET`
    QueryGrid& companyGrid() { return *m_companies; } // `DG2`
    QueryGrid& companyItems() { return *m_items; }    // `Fxg3`
    const YearFigures& yearFigures() const { return m_year; }
    const SaleTotals& totals() const { return m_totals; }
    DailySaleMode mode() const;
    qint32 highestInvoice() const { return m_highestInvoice; }

    // The first tick of `Timer1`: the month list, the chart of the latest year, the company tab,
    // the mode of today's total, and the highest invoice number. Runs once.
    void firstTick();
    // The handler of option button 1 to 6: the mode, its inputs and status line, the search, the
    // focus and the print button.
    void chooseOption(int option);
    // The search of the mode the window is in, into the totals and both grids.
    void search();
    // `Command5`: the month's report when the month option is chosen, else the text list.
    void printResult();
    void printMonthlyReport();
    void printGroupList();
    // A year chosen in `Combo2`: its figures and chart.
    void readYear();
    void showYearReport();
    // A company chosen in `Combo1`: its items into `Fxg3`.
    void showCompanyItems();
    // Enter in `Text4`: the name of the company of that code.
    void lookUpCompanyCode();

    void activate() override;
    void timerTick(const QString& timer) override;
    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    int keyPress(const QString& control, int ascii) override;
    UiPrompt* refusalPrompt() override;
    void dateChosen(const QString& control, const QDate& day) override;
    void focusArrived(const QString& control) override;
    void clicked(const QString& control) override;

private:
    void showTotals();
    // The month search, run beside the window.
    void searchMonth(const DailySaleQuery& query);
    void loadGrid(QueryGrid& grid, const BoundQuery& rows, const SaleGridShape& shape);
    void showGrid(QueryGrid& grid, QueryRowsModel::ReadRows rows, const SaleGridShape& shape);
    void shapeGrid(QueryGrid& grid, const SaleGridShape& shape);
    void fillMonthList();
    void fillYearList();
    void fillCompanyTab();
    void leaveCompanyName();

    AppSession& m_session;
    DailyReportHooks m_hooks;
    forms::ScreenState m_screen;
    std::unique_ptr<QueryGrid> m_sales;
    std::unique_ptr<QueryGrid> m_returns;
    std::unique_ptr<QueryGrid> m_companies;
    std::unique_ptr<QueryGrid> m_items;
    SaleTotals m_totals;
    // The last search's sales statement and the mode it was made for, for the text list.
    BoundQuery m_keptSales;
    DailySaleMode m_keptMode = DailySaleMode::Today;
    YearFigures m_year;
    int m_chartDrawings = 0;
    qint32 m_highestInvoice = 0;
    bool m_initialised = false;
    bool m_optionChosen = false; // an option button clicked since the window opened
};

} // namespace vz::stock
