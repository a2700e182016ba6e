#pragma once

#include "data/ColourSettings.h"
#include "forms/ScreenState.h"
#include "sales/InvoiceEntry.h"
#include "sales/ProfitPanelControl.h"

#include <QHash>
#include <QSet>
#include <QWidget>

#include <memory>

class QTimer;

namespace vz {
struct AppSession;
class OptionTicks;
} // namespace vz

namespace vz::sales {

// The sales invoice window. It shows the screen state of its InvoiceEntry and forwards the
// user's keys, typing, clicks and focus moves to it; all decisions are made there.
class frmInv1 : public QWidget,
                public ScreenObserver,
                public ProfitPanelControl,
                public ColourTarget {
    Q_OBJECT
public:
    frmInv1(AppSession& session, OptionTicks& ticks, InvoiceHooks hooks = {},
            QWidget* parent = nullptr);
    ~frmInv1() override;

    InvoiceEntry& entry() { return m_entry; }
    // Runs the opening sequence and puts the focus where it leaves it.
    void open();
    // The widget of a control name ("Text1(3)", "SBG1(12)"), or nullptr.
    QWidget* control(const QString& name) const { return m_controls.value(name); }
    QStringList controlNames() const { return m_controls.keys(); }

    void controlChanged(const QString& control, ControlAspect aspect) override;
    void showProfitPanels() override { m_entry.showProfitPanels(); }
    void recolour(int nbr, int colour) override { m_entry.recolour(nbr, colour); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildControls();
    void buildHeader(QWidget* frame);
    void buildRows(QWidget* frame);
    void buildStatusBars();
    void buildSideFrames();
    // The "Add Item" frame `FrmAdd` and the Load Card frame `Frame8`.
    void buildAddItemFrames(QWidget* main);
    QWidget* addControl(QWidget* widget, const QString& name, QWidget* parent, int left, int top,
                        int width, int height);
    void watch(QWidget* widget);
    // The screen state learns each control as designed (its text, hidden or shown, locked), and a
    // control the logic set before the window existed shows what it set: from here on, a change
    // of the state always differs from what is shown, so it always reaches the widget.
    void seedScreenState();
    void applyAll(const QString& name);
    bool forwardKey(QWidget* widget, QKeyEvent* key);
    void styleDetailBox();
    // Gives the logic the autosave timer `Timer2` and the progress bar `PBar` of the window.
    static InvoiceHooks withAutosave(InvoiceHooks hooks, frmInv1* window, ProgressDisplay* bar);
    // Starts, stops or re-times `Timer2` as the logic wants it.
    void syncAutosaveTimer();

    std::unique_ptr<ProgressDisplay> m_autosaveBar; // before m_entry, which keeps a pointer
    InvoiceEntry m_entry;
    QHash<QString, QWidget*> m_controls;
    QSet<QString> m_clickable; // labels and panels whose clicks go to the logic
    QTimer* m_clock = nullptr;
    QTimer* m_autosave = nullptr; // `Timer2`
    bool m_syncing = false;
    // The focus event the window is forwarding, while it runs.
    Qt::FocusReason m_arrivingReason = Qt::OtherFocusReason;
    // A box that took the focus by a click and whose text the logic selected: the click's own
    // cursor placement would drop that selection, so it is selected again when the button goes up.
    QString m_selectAfterClick;
    // The control that has the focus as the window shows it.
    QString m_focusShown;
    void focusShownAt(const QString& name);
};

} // namespace vz::sales
