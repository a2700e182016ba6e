#pragma once

#include "forms/FormWindow.h"
#include "forms/UnsavedWork.h"
#include "purchase/PurchaseEntry.h"

namespace vz {
struct AppSession;
class OptionTicks;
} // namespace vz

namespace vz::purchase {

// A purchase entry window, `Stock`, `StockEx` or `shStock` by its profile. It shows its
// PurchaseEntry; all decisions are made there.
class PurchaseEntryWindow : public forms::FormWindow, public KeepsUnsavedWork {
    Q_OBJECT
public:
    PurchaseEntryWindow(AppSession& session, OptionTicks& ticks, const VariantProfile& profile,
                        PurchaseHooks hooks = {}, QWidget* parent = nullptr);

    PurchaseEntry& entry() { return m_entry; }
    // Runs the load and puts the focus where it leaves it.
    void open();
    void keepUnsavedWork() override { m_entry.keepUnsavedWork(); }

protected:
    bool showOwnChange(const QString& name, QWidget* widget, ControlAspect aspect) override;

private:
    void buildHeader(QWidget* main);
    void buildGrid(QWidget* main);
    void buildFooter(QWidget* main);
    void buildSearchPanel(QWidget* main);
    void placeOverCursorRow(const QString& name);
    // The autosave timer `Timer1` runs as the logic says; its progress shows on `PBar`.
    PurchaseHooks withAutosave(PurchaseHooks hooks);

    const VariantProfile& m_profile;
    PurchaseEntry& m_entry;
};

} // namespace vz::purchase
