#pragma once

#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"
#include "printing/CardPrint.h"
#include "purchase/CardState.h"
#include "purchase/VariantProfile.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vz {
struct AppSession;
class Database;
class FlexGrid;
class OptionTicks;
class ProgressDisplay;
class ReportPresenter;
class UiPrompt;
} // namespace vz

namespace vz::purchase {

struct PurchaseCard;
using forms::ControlAspect;
using forms::ScreenState;

// What a purchase entry window asks of the program around it.
// `beforeCommit` runs just before the save, return or payment of a card commits; `reports`
// shows the supplier ledger.
struct PurchaseHooks : forms::WindowHooks {
    // Prints the card (`Command2_Click` hands it over).
    std::function<void(const printing::CardPrintSource&)> print;
    // The window's progress bar `PBar`, which shows the autosave's rewrite.
    ProgressDisplay* autosaveProgress = nullptr;
    // The autosave timer `Timer1` was started or stopped: autosaveRunning() says which.
    std::function<void()> autosaveTimerChanged;
    // Runs just before the autosave's rewrite commits (tests inject faults there).
    std::function<void()> autosaveBeforeCommit;
};

// The logic of one purchase entry window (`Stock`, `StockEx` or `shStock` by its profile),
// without widgets: the line array, the card state, the changing state of every control and the
// handlers of the window's events. The window shows the screen state and forwards events here.
class PurchaseEntry : public forms::WindowLogic {
public:
    PurchaseEntry(AppSession& session, OptionTicks& ticks, const VariantProfile& profile,
                  PurchaseHooks hooks = {});
    ~PurchaseEntry() override;
    PurchaseEntry(const PurchaseEntry&) = delete;
    PurchaseEntry& operator=(const PurchaseEntry&) = delete;

    const VariantProfile& profile() const { return m_profile; }
    ScreenState& screen() override { return m_screen; }
    const ScreenState& screen() const { return m_screen; }
    CardState& state() { return m_state; }
    const CardState& state() const { return m_state; }
    CardLines& lines() { return m_lines; }
    const CardLines& lines() const { return m_lines; }
    FlexGrid& searchGrid() { return *m_grid; } // `MSF`
    // The entries of the pick lists `List1` (companies) and `List2` (suppliers).
    const QStringList& listItems(const QString& list) const;
    int listRow(const QString& list) const;

    // ---- events from the window ----------------------------------------------------------
    void open();              // the window's load
    void activate() override; // the window became the active one
    // `Timer2` ticks the clock, `Timer1` the autosave.
    void timerTick(const QString& timer) override;
    void timer2Tick();
    void closeClicked(); // `Command1`
    // Moves the focus as the logic does: the old control's lost-focus handling runs, then the
    // new one's got-focus handling.
    void setFocus(const QString& control);
    void focusArrived(const QString& control) override;
    // A key went down; true when the handler used it.
    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    // A character key (Enter 13, Esc 27, Backspace 8 included): the character the control
    // receives, 0 when it is dropped.
    int keyPress(const QString& control, int ascii) override;
    // The amount and whole-number boxes and cells, by every road into them.
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void textTyped(const QString& control, const QString& text) override;
    // The month picker `DTP` reads as the ISO day it shows.
    void dateChosen(const QString& control, const QDate& day) override
    {
        textTyped(control, day.toString(Qt::ISODate));
    }
    // The text typed in figures in the month picker `DTP` so far; empty when it shows its date.
    void expiryTyped(const QString& text) { m_expiryTyped = text; }
    void clicked(const QString& control) override;
    void listRowChanged(const QString& list, int row);
    void gridRowChanged(int row);

    // ---- the card's operations -------------------------------------------------------------
    void ResetArr(int z);
    void PrepareRow(int arrayRow);
    void RefreshInv();
    void UndoLine();
    void ResetCas(int h);
    void DeleteLine();
    QString ProperCase(const QString& text) const;
    // `Timer1`: copies the unsaved lines to this workstation's `ChngStock` rows.
    void autosaveTick();
    // The autosave's tick now, when its timer runs: the program ends without unloading the
    // window.
    void keepUnsavedWork();
    bool autosaveRunning() const { return m_autosaveRunning; }
    // `CmdRestore`: a new card, then the lines of the last copy.
    void restoreClicked();
    void RestoreUnsaved();
    // The colour menu changed purchase colour row `nbr` (21 to 24): the controls it paints are
    // repainted; other rows change nothing.
    void recolour(int nbr, int colour) override;
    // The row commit on Enter in the last cell of visible row `row`.
    void commitRow(int row);
    // `CmdSave_Click`: saves the card (or, with the return tick, the return).
    void CmdSave_Click();
    void SaveStockReturn();
    // Enter in the payments box `Text2`.
    void postPayment();
    // Enter in the card number box `Text3`: opens a saved card.
    void openSavedCard();
    // `Command4` "Sale Inv".
    void handOverClicked();
    // `Command2_Click`: prints the card; a card not yet stored first has its copy written, so
    // that a layout reading the copy prints what the window shows.
    void Command2_Click();
    // The card as its print reads it.
    printing::CardPrintSource cardPrintSource() const;

private:
    Database& db();
    UiPrompt& prompt();
    bool bonusOpen() const;
    QString cell(PCell c, int row) const;
    void setCell(PCell c, int row, const QString& text);
    double cellValue(PCell c, int row) const;
    void goTo(PCell c, int row, bool selectText = false);
    void openRow(int row, bool open);
    void showLine(int row, int arrayRow);
    // A line a loader filled (an opened card, a restored copy) shows its figures in the "0.00"
    // form, where a scroll shows some of them as the line keeps them.
    void showLoadedLine(int row, int arrayRow);
    bool shownAsAmountWhenLoaded(PCell c) const;
    void clearRow(int row);
    void showTotals();
    void showSaved(bool saved);
    void readColours();
    void layOutRows();
    QString nameInStyle(const QString& name) const;

    // load and status
    void showHighestCode();
    void showNextCardNo();
    // supplier
    void supplierEnter();
    void takeSupplier(qint32 accNo);
    void showSupplierFigures(qint32 accNo, const QString& name, const QString& address, double amt);
    // Panel 7 and `Label8` from the supplier's balance `amt` as stored.
    void showSupplierBalances(qint32 accNo, double amt);
    // `Label8`: the supplier's balance `amt` as stored with the opening amount of its latest
    // day row.
    void showBalanceWithOpening(qint32 accNo, double amt);
    // The supplier's balance as stored (`Topay.AMT`), when the supplier has exactly one row.
    std::optional<double> storedSupplierBalance(qint32 accNo);
    void supplierListKey(int ascii);
    void recordSupplierFromBox();
    void showSupplierLedger();
    // item lookup
    void codeEnter(int row);
    void fillFromItem(int row, const QString& code, bool fromGrid);
    void gridKey(int ascii);
    // cells
    int cellKeyPress(PCell c, int row, int ascii);
    void cellEnter(PCell c, int row);
    void lostFocus(const QString& control);
    void gotFocus(const QString& control);
    void companyEnter(int row);
    void companyListKey(int ascii);
    void salePriceStep(int row);
    void openDatePicker(int row);
    void expiryOfBatch(int row);
    void datePickerEnter();
    // commit
    bool commitChecks(int row);
    bool amountsFit(int row);
    bool cellFits(PCell c, int row);
    // grid keys and row editing
    bool cellKeyDown(PCell c, int row, int key);
    bool codeCellKey(int row, int key);
    void moveLine(PCell c, int step);
    // Puts the focus in cell `c` of the card's line `line`, its text chosen, as the arrow keys
    // would, when the rows show that line; a line scrolled out of sight leaves the focus as it is.
    void goToLine(int line, PCell c);
    void MultiCase(int lineCount, int curLine);
    void setScrollCase();
    void lockRowsPastEntry();
    void deleteCursorLine();
    bool refuseEmptyingSavedCard();
    bool emptiedSavedCard() const;
    void saveAsked(bool thenPrint);
    void titleClicked();
    void cellClicked(PCell c);
    void markCurrentLine(bool marked);
    // saving
    bool returnTicked() const;
    bool checkSupplierBox();
    bool returnWithinStock(const PurchaseCard& card);
    PurchaseCard cardToStore() const;
    void saveFailed(const QString& error);
    void afterSave();
    void recountEmptyCard();
    void returnTickClicked();
    void tickReturnByKey();
    bool cardNoKeyDown(int key);
    bool paymentKeyDown(int key);
    void showOpenedCard(int count);

    AppSession& m_session;
    OptionTicks& m_ticks;
    const VariantProfile& m_profile;
    PurchaseHooks m_hooks;
    ScreenState m_screen;
    CardState m_state;
    CardLines m_lines;
    std::unique_ptr<FlexGrid> m_grid;
    QStringList m_supplierItems;
    QStringList m_companyItems;
    int m_supplierRow = -1;
    int m_companyRow = -1;
    // The decimal-point flags, one per cell array.
    QString m_expiryTyped; // see expiryTyped
    int m_focusMoves = 0;
    bool m_autosaveRunning = true;
    void setAutosaveRunning(bool running);
};

} // namespace vz::purchase
