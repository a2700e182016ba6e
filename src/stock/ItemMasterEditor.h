#pragma once

#include "forms/WindowLogic.h"
#include "stock/CodeChangesTab.h"
#include "stock/ItemGridTab.h"
#include "stock/ItemMasterHooks.h"
#include "stock/ItemPicker.h"

namespace vz {
struct AppSession;
class FlexGrid;
class QueryGrid;
} // namespace vz

namespace vz::stock {

struct ItemRecord;

// What the item master editor `StockChng` does: the item form (a search by code or name
// beginning with its picker, an edit mode that unlocks the boxes, the save of the item's prices
// and master data), the item grid with its printout, and the code changes.
class ItemMasterEditor : public forms::WindowLogic {
public:
    enum Tab { ItemChange = 0, StockChange = 1, CodeChanges = 2 };
    static const QString kTabs;

    ItemMasterEditor(AppSession& session, ItemMasterHooks hooks);
    ~ItemMasterEditor() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    QueryGrid& grid() { return m_grid.grid(); }           // `DG2`
    FlexGrid& companies() { return m_codes.companies(); } // `MSCS`
    ItemGridTab& gridTab() { return m_grid; }
    CodeChangesTab& codeChanges() { return m_codes; }
    const ItemPicker& picker() const { return m_picker; }

    void open();

    // The item form.
    void search();
    void loadItem(const ItemRecord& item);
    void lookUpCompany();
    void toggleEditMode();
    bool editMode() const { return m_editMode; }
    void save();
    void clearForm();
    // The picker's Enter: the item of the highlighted row into the form.
    void pickHighlighted();
    void closePicker(const QString& focus);

    // The grid tab's buttons.
    void editFromGrid();
    void printStockDetails();

    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    int keyPress(const QString& control, int ascii) override;
    // The price and whole-number boxes, by every road into them.
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void textTyped(const QString& control, const QString& text) override;
    void focusArrived(const QString& control) override;
    void clicked(const QString& control) override;

private:
    // Moves the focus to a box of the form and starts its visit.
    void focusBox(const QString& box);
    // The box after (or before) one in the form's Enter order.
    void focusNext(const QString& box);
    void focusPrevious(const QString& box);
    void clearFields();
    void unlockForEditing(bool withCompany);

    AppSession& m_session;
    ItemMasterHooks m_hooks;
    forms::ScreenState m_screen;
    ItemPicker m_picker;
    ItemGridTab m_grid;
    CodeChangesTab m_codes;
    bool m_editMode = false;
    // A decimal point was typed in this visit of the box that has the focus.
};

} // namespace vz::stock
