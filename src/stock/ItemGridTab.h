#pragma once

#include "forms/QueryGrid.h"
#include "forms/ScreenState.h"
#include "stock/ItemMasterStore.h"
#include "stock/StockDetailsPrintout.h"

#include <memory>

namespace vz {
struct AppSession;
}

namespace vz::stock {

// The item grid tab of the item master editor: the items under a quantity ceiling, of one
// company or all (1000), optionally by name prefix, with the company's name and stock amount.
// The grid `DG2` opens read-only; a double click toggles whether it accepts changes. An accepted
// cell is stored at once in its item (found by row identity, as codes may repeat), a company code
// only when the company exists; quantities cannot be typed. Delete removes an item that nothing
// else names, after a question.
class ItemGridTab {
public:
    static const QString kGrid;
    static const QString kCompany;
    static const QString kCeiling;
    static const QString kSearch;
    static const QString kCompanyLine;
    static const QString kTotal;

    ItemGridTab(AppSession& session, forms::ScreenState& screen);
    ~ItemGridTab();

    QueryGrid& grid() { return *m_grid; }

    // The opening listing: every company, ceiling 100000.
    void open();
    // Enter in the company or ceiling box.
    void filterEntered();
    // Every change of the name search box.
    void searchChanged();
    // A double click on the grid.
    void toggleEditable();
    bool isEditable() const { return m_grid->rows().isEditable(); }
    // A changed cell: true when it was stored.
    bool cellEdited(int row, int resultColumn, const QString& text);
    // The grid's delete of a row.
    void deleteRequested(int row);
    // Enter in the grid: the cell cursor one column on, then the next row's first.
    void stepCell();
    // The code of the grid's current row; empty when there is none.
    QString currentCode() const;
    // The listed rows, for the printout, read again from the listing's statement on `db` (a
    // worker's connection): the grid itself reads them a page at a time as they are shown.
    std::vector<StockDetailsLine> listedLines(Database& db) const;

    // Keys typed in the grid and in its cell editors.
    static int gridKey(int ascii);
    static int editorKey(int resultColumn, int ascii);

private:
    void bind(const ItemGridFilter& filter);

    AppSession& m_session;
    forms::ScreenState& m_screen;
    std::unique_ptr<QueryGrid> m_grid;
    ItemGridFilter m_listed; // what the grid lists
};

} // namespace vz::stock
