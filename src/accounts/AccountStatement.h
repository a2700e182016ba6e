#pragma once

#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

namespace vz {
struct AppSession;
struct StatementPeriod;
class FlexGrid;
class ReportPresenter;
} // namespace vz

namespace vz::accounts {

// The customer statement window `AccStatment` and the supplier one `frmPartyDet`, told apart by
// this description. Table and column names come from code only.
struct AccountStatementKind {
    QString windowName; // AccStatment / frmPartyDet
    QString caption;
    bool fixedBorder;      // a fixed border without a maximise button, else sizable
    QString firstAccount;  // Text1 as the window opens
    QStringList labels;    // captions of the `Label1` array
    QString master;        // customer / Topay
    QString pickColumns;   // the columns the pick grid shows
    QList<int> pickWidths; // twips of the first pick columns
    // Prints the statement; false when it failed and the window stays open.
    std::function<bool(AppSession&, ReportPresenter&, const StatementPeriod&)> print;
};

const AccountStatementKind& customerStatement();
const AccountStatementKind& supplierStatement();

using AccountStatementHooks = forms::WindowHooks;

// What the statement windows do: find the account by number or name start, pick it from the
// grid `DG` when several match, and print its statement from the From date on.
class AccountStatement : public forms::WindowLogic {
public:
    AccountStatement(AppSession& session, const AccountStatementKind& kind,
                     AccountStatementHooks hooks);
    ~AccountStatement() override;

    const AccountStatementKind& kind() const { return m_kind; }
    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    FlexGrid& pickGrid() { return *m_grid; } // `DG`

    // The window's load.
    void open();

    // Handlers, named after the events; keyPress returns the character to type, 0 when taken.
    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    void textTyped(const QString& control, const QString& text) override;
    void focusArrived(const QString& control) override;
    void dateChosen(const QString& control, const QDate& date) override;
    void clicked(const QString& control) override;

private:
    void search();
    void pickEnter();
    void pickEscape();
    void resetPickGrid();
    void showReport();

    AppSession& m_session;
    const AccountStatementKind& m_kind;
    AccountStatementHooks m_hooks;
    forms::ScreenState m_screen;
    std::unique_ptr<FlexGrid> m_grid;
};

} // namespace vz::accounts
