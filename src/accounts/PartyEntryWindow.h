#pragma once

#include "accounts/PartyEntry.h"

#include <QHash>
#include <QWidget>

namespace vz::accounts {

// The window `frmCRDN` or `frmCRDNSup`, by its ledger: it shows the screen state of its
// PartyEntry and forwards keys, typing, clicks and focus moves to it.
class PartyEntryWindow : public QWidget, public forms::ScreenObserver {
    Q_OBJECT
public:
    PartyEntryWindow(AppSession& session, OptionTicks& ticks, const PartyLedger& ledger,
                     PartyEntryHooks hooks = {}, QWidget* parent = nullptr);
    ~PartyEntryWindow() override;

    PartyEntry& entry() { return m_entry; }
    void open();
    QWidget* control(const QString& name) const { return m_controls.value(name); }
    QStringList controlNames() const { return m_controls.keys(); }

    void controlChanged(const QString& control, forms::ControlAspect aspect) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* addControl(QWidget* widget, const QString& name, QWidget* parent, int left, int top,
                        int width, int height);
    QWidget* addEdit(const QString& name, QWidget* parent, int left, int width, bool locked);
    void addButton(const QString& name, const QString& caption, QWidget* parent, int left, int top,
                   int width);
    void buildEntryTab(QWidget* tab);
    void buildReportsTab(QWidget* tab);
    void seedScreenState();

    PartyEntry m_entry;
    QHash<QString, QWidget*> m_controls;
};

} // namespace vz::accounts
