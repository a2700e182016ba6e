#pragma once

#include "accounts/PartyEntryStore.h"
#include "accounts/PartyLedger.h"
#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

#include <QComboBox>

#include <functional>
#include <memory>
#include <optional>

namespace vz {
struct AppSession;
class FlexGrid;
class HttpClient;
class OptionTicks;
class ReportPresenter;
} // namespace vz

namespace vz::accounts {

// What the entry windows need from the program around them; `http` sends the receipt SMS.
using PartyEntryHooks = forms::WindowHooks;

// The logic of the receipts window `frmCRDN` and of the payments window `frmCRDNSup`, one class
// driven by the ledger it posts to. It keeps the screen state by control name; the window shows
// it and forwards keys and clicks.
class PartyEntry : public forms::WindowLogic {
public:
    PartyEntry(AppSession& session, OptionTicks& ticks, const PartyLedger& ledger,
               PartyEntryHooks hooks = {});
    ~PartyEntry() override;

    const PartyLedger& ledger() const { return m_ledger; }
    forms::ScreenState& screen() override { return m_screen; }
    FlexGrid& grid() { return *m_grid; }              // `MSCA`
    FlexGrid& picker() { return *m_picker; }          // `MsSrc`
    QComboBox& salesmen() { return *m_salesmen; }     // `Combo1`
    QComboBox& salesmanFilter() { return *m_filter; } // `Combo2`
    bool entryLoaded() const { return m_loaded.has_value(); }

    void open();
    void ClearAll();
    void ShowStagedLines();
    void StageLine();
    void LoadEntry(qint32 entry);

    // Events forwarded by the window.
    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void textTyped(const QString& control, const QString& text) override;
    void clicked(const QString& control) override;
    void doubleClicked(const QString& control) override;
    void gridDoubleClicked();
    // The boxes select their text whenever they take the focus, also when the logic moved it.
    void focusArrived(const QString& control) override;
    void dateChosen(const QString& control, const QDate& date) override;

private:
    // Moves the focus as the user's move would: the box it arrives in selects its text.
    void moveFocus(const QString& control);
    Database& db();
    QString key() const;
    void accountLookup();
    bool isDuplicate(qint32 accNo);
    void takeAccount(qint32 accNo, const QString& name, double balance);
    void pickListEnter();
    void hidePickList();
    void neighbourEntry(bool below);
    std::optional<qint32> typedLoadEntry();
    bool unsavedLinesMayGo(qint32 entry);
    void save();
    void sendReceiptSms(const SavedLine& line);
    void showTotal();
    // The new balance is worked from the stored previous balance and the amounts typed, never
    // from the previous balance's box.
    double newBalance() const;
    void showNewBalance();
    void showPrevBalance(double balance);
    void entryReport();
    void periodReport();
    void partyReport();
    void resetEntryBoxes();

    AppSession& m_session;
    OptionTicks& m_ticks;
    const PartyLedger& m_ledger;
    PartyEntryHooks m_hooks;
    forms::ScreenState m_screen;
    std::unique_ptr<FlexGrid> m_grid;
    std::unique_ptr<FlexGrid> m_picker;
    std::unique_ptr<QComboBox> m_salesmen;
    std::unique_ptr<QComboBox> m_filter;
    std::optional<LoadedEntry> m_loaded; // EntryLoaded
    bool m_lineEditing = false;          // LineEditing
    // Lines were staged since the list was cleared, loaded or saved: loading another entry
    // asks before it drops them.
    bool m_unsavedLines = false;
    qint32 m_editAccNo = 0; // EditAccNo
    // The stored balance of the account in the boxes, before the line (`Text5` shows it).
    double m_prevBalance = 0;
};

} // namespace vz::accounts
