#pragma once

#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"
#include "stock/StockSummary.h"
#include "stock/StockSummaryPrintout.h"

#include <memory>
#include <vector>

namespace vz {
struct AppSession;
class FlexGrid;
class OptionTicks;
class ProgressDisplay;
class RawPort;
} // namespace vz

namespace vz::stock {

// What the stock summary dialog needs beyond every window's hooks.
struct StockSummaryHooks : forms::WindowHooks {
    // The main window's ticks: "1. Dot Matrix LPT1 only" (`Drpt`) prints the summary as text.
    const OptionTicks* ticks = nullptr;
    // The text printer ports.
    std::shared_ptr<RawPort> port;
    // The dialog's progress bar `PG`; none shows nothing.
    ProgressDisplay* progress = nullptr;
};

// What the dialog `frmStockSummary` does: every item with its quantity in three columns, of all
// companies or the one chosen in `Combo1` (found by the name typed in `Text1`), all items or
// those in stock, shown as the layout `StkSmry`, printed as text or copied into a workbook.
class StockSummaryReports : public forms::WindowLogic {
public:
    StockSummaryReports(AppSession& session, StockSummaryHooks hooks);
    ~StockSummaryReports() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    FlexGrid& grid() { return *m_grid; } // `FG1`

    // The companies into `Combo1`, a blank entry first and chosen: every company.
    void open();

    void textTyped(const QString& control, const QString& text) override;
    void clicked(const QString& control) override;

    // The items the dialog's choices select.
    SummaryChoice choice() const;
    // "Report": builds the summary, closes the dialog and prints it as text when `Drpt` is
    // ticked (a port that cannot be opened is told before anything is built), else shows it as
    // `StkSmry` and empties it again.
    void report();
    // "To Excel": builds the summary and copies it through `FG1` into StockSummary.xlsx.
    void toExcel();

private:
    // The companies whose name begins with the typed text into `Combo1`, the first chosen.
    void findCompanies(const QString& typed);
    void printSummary();
    void showSummary();
    // BuildSummary, which reads every item and writes a line for each three, on the worker beside
    // the window; with `lines`, the lines built are read back there too.
    SummaryShape buildBeside(std::vector<SummaryLine>* lines = nullptr);

    AppSession& m_session;
    StockSummaryHooks m_hooks;
    forms::ScreenState m_screen;
    std::unique_ptr<FlexGrid> m_grid;
};

} // namespace vz::stock
