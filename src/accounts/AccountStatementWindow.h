#pragma once

#include "accounts/AccountStatement.h"

#include <QHash>
#include <QWidget>

namespace vz::accounts {

// The window `AccStatment` or `frmPartyDet`, by its kind: a small window of its own that shows
// the screen state of its AccountStatement and forwards keys, typing, clicks and focus to it.
class AccountStatementWindow : public QWidget, public forms::ScreenObserver {
    Q_OBJECT
public:
    AccountStatementWindow(AppSession& session, const AccountStatementKind& kind,
                           AccountStatementHooks hooks, QWidget* parent = nullptr);
    ~AccountStatementWindow() override;

    AccountStatement& statement() { return m_statement; }
    void open();
    QWidget* control(const QString& name) const { return m_controls.value(name); }
    QStringList controlNames() const { return m_controls.keys(); }

    void controlChanged(const QString& control, forms::ControlAspect aspect) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* addControl(QWidget* widget, const QString& name, int left, int top, int width,
                        int height);

    AccountStatement m_statement;
    QHash<QString, QWidget*> m_controls;
};

} // namespace vz::accounts
