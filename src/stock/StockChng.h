#pragma once

#include "forms/FormWindow.h"
#include "stock/ItemMasterEditor.h"

namespace vz::stock {

// "Stock Change Form": the item master editor's window, one frame centred in it with the item
// form, the item grid and the code changes on three tabs.
class StockChng : public forms::FormWindow {
    Q_OBJECT
public:
    StockChng(AppSession& session, ItemMasterHooks hooks, QWidget* parent = nullptr);

    ItemMasterEditor& editor() { return m_editor; }
    void open() { m_editor.open(); }

protected:
    bool showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect) override;

private:
    void buildItemForm();
    void buildPicker();
    void buildItemGrid();
    void buildCodeChanges();

    ItemMasterEditor& m_editor;
};

} // namespace vz::stock
