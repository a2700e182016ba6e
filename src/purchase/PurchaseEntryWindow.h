#pragma once

#include "data/ColourSettings.h"
#include "forms/WindowProgressBar.h"
#include "purchase/PurchaseEntry.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <memory>

class QTimer;

namespace vz {
struct AppSession;
class OptionTicks;
} // namespace vz

namespace vz::purchase {

// A purchase entry window, `Stock`, `StockEx` or `shStock` by its profile. It shows the screen
// state of its PurchaseEntry and forwards keys, typing, clicks and focus moves to it.
class PurchaseEntryWindow : public QWidget, public forms::ScreenObserver, public ColourTarget {
    Q_OBJECT
public:
    PurchaseEntryWindow(AppSession& session, OptionTicks& ticks, const VariantProfile& profile,
                        PurchaseHooks hooks = {}, QWidget* parent = nullptr);
    ~PurchaseEntryWindow() override;

    PurchaseEntry& entry() { return m_entry; }
    // Runs the load and puts the focus where it leaves it.
    void open();
    QWidget* control(const QString& name) const { return m_controls.value(name); }
    QStringList controlNames() const { return m_controls.keys(); }

    void controlChanged(const QString& control, ControlAspect aspect) override;
    void recolour(int nbr, int colour) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* addControl(QWidget* widget, const QString& name, QWidget* parent, int left, int top,
                        int width, int height);
    void watch(QWidget* widget);
    void buildControls();
    void buildHeader(QWidget* main);
    void buildGrid(QWidget* main);
    void buildFooter(QWidget* main);
    void buildSearchPanel(QWidget* main);
    void seedScreenState();
    bool forwardKey(QWidget* widget, QKeyEvent* key);
    void placeOverCursorRow(const QString& name);
    bool isRowCell(const QString& name) const;

    // The autosave timer `Timer1` runs as the logic says.
    static PurchaseHooks withAutosave(PurchaseHooks hooks, PurchaseEntryWindow* window,
                                      ProgressDisplay* bar);
    void syncAutosaveTimer();

    const VariantProfile& m_profile;
    std::unique_ptr<forms::WindowProgressBar> m_autosaveBar; // before m_entry, which keeps it
    PurchaseEntry m_entry;
    QHash<QString, QWidget*> m_controls;
    QSet<QString> m_clickable;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
    bool m_syncing = false;
};

} // namespace vz::purchase
