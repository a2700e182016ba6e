#pragma once

#include "forms/FormWindow.h"
#include "forms/UnsavedWork.h"
#include "sales/InvoiceEntry.h"
#include "sales/ProfitPanelControl.h"
#include "sales/WarrantyBoxControl.h"

namespace vz {
struct AppSession;
class OptionTicks;
class WindowsServedBetweenSteps;
} // namespace vz

namespace vz::sales {

// The sales invoice window. It shows its InvoiceEntry; all decisions are made there.
class frmInv1 : public forms::FormWindow,
                public ProfitPanelControl,
                public WarrantyBoxControl,
                public KeepsUnsavedWork {
    Q_OBJECT
public:
    frmInv1(AppSession& session, OptionTicks& ticks, InvoiceHooks hooks = {},
            QWidget* parent = nullptr);

    InvoiceEntry& entry() { return m_entry; }
    // Runs the opening sequence and puts the focus where it leaves it.
    void open();

    void showProfitPanels() override { m_entry.showProfitPanels(); }
    void hideProfitPanels() override { m_entry.hideProfitPanels(); }
    void warrantyChanged(int warranty) override { m_entry.warrantyChanged(warranty); }
    void keepUnsavedWork() override { m_entry.keepUnsavedWork(); }

protected:
    bool showOwnChange(const QString& name, QWidget* widget, ControlAspect aspect) override;

private:
    void buildControls();
    void buildHeader(QWidget* frame);
    void buildRows(QWidget* frame, WindowsServedBetweenSteps& served);
    void buildStatusBars();
    void buildSideFrames();
    // The "Add Item" frame `FrmAdd` and the Load Card frame `Frame8`.
    void buildAddItemFrames(QWidget* main);
    void styleDetailBox();
    // The window's own reopening, closing, autosave timer `Timer2` and progress bar `PBar`.
    InvoiceHooks withWindow(InvoiceHooks hooks);

    InvoiceEntry& m_entry;
};

} // namespace vz::sales
