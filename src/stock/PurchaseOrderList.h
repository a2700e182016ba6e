#pragma once

#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

#include <memory>

namespace vz {
struct AppSession;
class OptionTicks;
class QueryGrid;
} // namespace vz

namespace vz::stock {

// What the purchase order window needs beyond every window's hooks: the main window's print
// style ticks, which choose the roll layout.
struct PurchaseOrderHooks : forms::WindowHooks {
    const OptionTicks* ticks = nullptr;
};

// What the window `frmList` does: a company's items in `FXG`, added to the shared list
// `PerOrder` by a double click; the list in `MSO`, its quantities edited in place and stored at
// once; the count and amount at the items' current cost; the list emptied, or printed as
// `rptList` (or `rptListTh` for a thermal print style) under the addressee typed in `Text1` to
// `Text3`. A database failure shows its message and leaves the screen as it was.
class PurchaseOrderList : public forms::WindowLogic {
public:
    PurchaseOrderList(AppSession& session, PurchaseOrderHooks hooks);
    ~PurchaseOrderList() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    QueryGrid& items() { return *m_items; } // `FXG`
    QueryGrid& order() { return *m_order; } // `MSO`

    // The companies, the first one chosen and its items listed, and the order list.
    void open();
    // The items of the company whose code leads the entry.
    void companyChosen(const QString& entry);
    // A double click on a row of the items.
    void itemDoubleClicked(int row);
    // The order list again, with its count and amount ("Refresh").
    void RefreshOrder();
    // A quantity typed into row `row` of the order list; true when it was stored.
    bool quantityEdited(int row, const QString& text);
    // "Clear Table", "Print ".
    void clearTable();
    void print();

    void textTyped(const QString& control, const QString& text) override;
    void clicked(const QString& control) override;

private:
    void showFailure(const std::exception& error);
    void refreshShown();

    AppSession& m_session;
    PurchaseOrderHooks m_hooks;
    forms::ScreenState m_screen;
    std::unique_ptr<QueryGrid> m_items;
    std::unique_ptr<QueryGrid> m_order;
    QString m_shownCompany; // the entry of the company whose items `FXG` shows
};

} // namespace vz::stock
