#pragma once

#include "accounts/LedgerPickList.h"
#include "accounts/LedgerViewerQueries.h"
#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

#include <functional>
#include <memory>
#include <vector>

namespace vz {
struct AppSession;
class FlexGrid;
class OptionTicks;
class ReportPresenter;
} // namespace vz

namespace vz::accounts {

// What the ledger viewer needs from outside: where reports go, the print-style ticks of the
// statement, and how the window is closed.
struct LedgerViewerHooks : forms::WindowHooks {
    const OptionTicks* ticks = nullptr;
};

// What the ledger viewer `LGR` does: an item's, a customer's or a supplier's movements in a
// period, on the tabs `SST` (item, customer, supplier) and their pages, found by code or by the
// start of a name. Several found rows are offered on the pick panel `Pan`: eight rows, each a
// locked box `T1(i)` and the labels `L1(i)`, `L2(i)`, `L3(i)`; the row with the focus is the
// highlighted one, the arrow keys move through the found rows, Enter takes the row and Escape
// gives up. It only reads.
class LedgerViewer : public forms::WindowLogic {
public:
    LedgerViewer(AppSession& session, LedgerViewerHooks hooks);
    ~LedgerViewer() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    FlexGrid& grid(LedgerPage page) { return *m_grids.at(size_t(page)); }
    const LedgerPickList& pickList() const { return m_pick; }
    // The height of the pick panel in twips, for the rows it shows.
    int pickPanelHeight() const;

    // The period is this month up to today; the customer and supplier tabs start on their second
    // page.
    void open();

    // Enter in the code box.
    void search();
    // `Command1`, and every change of either date.
    void find();
    // `Command5`: the item's sales in the period on `rptSrchSummary`.
    void showItemReport();
    // `Command3`: the customer's statement.
    void showStatement();

    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    int keyPress(const QString& control, int ascii) override;
    UiPrompt* refusalPrompt() override;
    void textTyped(const QString& control, const QString& text) override;
    void dateChosen(const QString& control, const QDate& day) override;
    void focusArrived(const QString& control) override;
    void clicked(const QString& control) override;
    void doubleClicked(const QString& control) override;

private:
    LedgerTab currentTab() const;
    LedgerChoice choice() const;
    void topTabChanged();
    void fillCurrentPage();
    void fillItemPage(int page);
    void fillCustomerPage(int page);
    void fillSupplierPage(int page);
    void fillNetPosition();
    void setColumnWidths(LedgerPage page);
    void takeChoice(const QString& code, const QString& name);
    void showPickRows(QList<PickCells> rows);
    void showPickCells();
    void clearPickList();
    void keyOnPickRow(int key);
    void moveFocus(const QString& control);
    void showFocus(const QString& control);

    AppSession& m_session;
    LedgerViewerHooks m_hooks;
    forms::ScreenState m_screen;
    std::vector<std::unique_ptr<FlexGrid>> m_grids;
    LedgerPickList m_pick;
};

} // namespace vz::accounts
