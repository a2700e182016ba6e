#pragma once

#include "data/InvoiceLedger.h"
#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"
#include "printing/InvoicePrintRequest.h"
#include "sales/InvoiceControls.h"
#include "sales/InvoiceLineArray.h"
#include "sales/InvoiceState.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vz {
struct AppSession;
class Database;
class DatabaseCopyAhead;
class FlexGrid;
class HttpClient;
class OptionTicks;
class OthersWritingWait;
class ProgressDisplay;
class ReportPresenter;
class UiPrompt;
class Value;
} // namespace vz

namespace vz::sales {

struct SaleLine;

// What the invoice window asks of the program around it.
// `http` sends the SMS notices of credit sales; `reports` shows the account statement.
struct InvoiceHooks : forms::WindowHooks {
    // Starts the opening over (it found a table missing): the window clears its controls and
    // calls open() again on the same InvoiceEntry, which asks for this at most once.
    std::function<void()> reopen;
    // Progress of the data check on the first start of the day.
    ProgressDisplay* progress = nullptr;
    // Shows or hides the backup notice of the main-menu window.
    std::function<void(bool)> backupNotice;
    // The section gate before profit figures are shown: true when the administrator password
    // was given.
    std::function<bool()> profitGate;
    // Asks for the administrator password before an invoice with a loss is saved: true when it
    // was given correctly, false when a wrong (or empty) one was typed, nothing when the box was
    // cancelled.
    std::function<std::optional<bool>()> adminGate;
    // Prints the invoice on the window as the request describes it.
    std::function<void(const printing::InvoicePrintRequest&)> print;
    // Opens a further invoice window, shown maximised.
    std::function<void()> newWindow;
    // Maximises this window; minimises it and hides the main-menu window.
    std::function<void()> maximise;
    std::function<void()> minimise;
    // The autosave timer `Timer2` was started or stopped, or wants another interval from its
    // next tick: InvoiceEntry::autosaveRunning() and autosaveInterval() say how it should run.
    std::function<void()> autosaveTimerChanged;
    // The window's own progress bar `PBar`, which shows the autosave's rewrite.
    ProgressDisplay* autosaveProgress = nullptr;
    // Opens the section password gate modally with a target code and a caption.
    std::function<void(const QString& code, const QString& caption)> sectionGate;
};

// The logic of one sales invoice window `frmInv1`, without widgets: the line array, the state
// variables, the changing state of every control (texts, colours, flags, focus) and the handlers
// of the window's events. The window shows the screen state and forwards events here; tests call
// the handlers directly or drive the window.
class InvoiceEntry : public forms::WindowLogic {
public:
    InvoiceEntry(AppSession& session, OptionTicks& ticks, InvoiceHooks hooks = {});
    ~InvoiceEntry() override;
    InvoiceEntry(const InvoiceEntry&) = delete;
    InvoiceEntry& operator=(const InvoiceEntry&) = delete;

    ScreenState& screen() override { return m_screen; }
    const ScreenState& screen() const { return m_screen; }
    InvoiceState& state() { return m_state; }
    const InvoiceState& state() const { return m_state; }
    InvoiceLineArray& lines() { return m_lines; }
    const InvoiceLineArray& lines() const { return m_lines; }
    FlexGrid& picker() { return *m_picker; }       // `MSF2`
    FlexGrid& batchPicker() { return *m_batches; } // `MSF`

    // ---- events from the window ----------------------------------------------------------
    // Moves the focus as the logic does (SetFocus): the old control's lost-focus handler and
    // the new one's got-focus handler run.
    void setFocus(const QString& control);
    // The user moved the focus (Tab, a click): the same handlers run.
    void focusArrived(const QString& control) override;
    // A key went down; true when the handler used it (the control then does not see it).
    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    // A character key (also Enter 13, Esc 27, Backspace 8); returns the character the control
    // receives, 0 when it is swallowed.
    int keyPress(const QString& control, int ascii) override;
    // The amount and whole-number boxes and cells, by every road into them.
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    // The user changed a box's text.
    void textTyped(const QString& control, const QString& text) override;
    void clicked(const QString& control) override;
    // The date picker `DTP` is the only one of the window.
    void dateChosen(const QString& control, const QDate& day) override
    {
        Q_UNUSED(control);
        invoiceDateChosen(day);
    }
    // `Timer1` ticks the clock, `Timer2` the autosave.
    void timerTick(const QString& timer) override;
    // The current row of a picker grid changed.
    void pickerRowChanged(int row);

    // ---- Opening, activation, timers (sales invoice window opening) -------------------------
    void open();              // the opening sequence, with its error handling
    void activate() override; // the window became active
    void clockTick();         // Timer1
    void showProfitPanels();
    void hideProfitPanels();
    void toggleProfitPanels();
    // The Warranty option changed while this window is the active one: the batch cells, which
    // take the warranty serials, show for warranty 1 or 2 and hide for none, except in the
    // batch-expiry style, where they carry the batches.
    void warrantyChanged(int warranty);
    // The window's colours from the colour globals: the frames, the grid frame and the cells of
    // the 11 visible rows.
    void applyColours();
    // The Color menu changed one of the window's four colours (settings rows 11, 18, 19, 20):
    // repaints the controls that colour governs; other rows change nothing.
    void recolour(int nbr, int colour) override;
    // The items of the salesman box `Combo1` ("SID" + 6 blanks + "Name", by name), filled by
    // the opening; the box shows the first one (the screen text of "Combo1").
    QStringList salesmanItems;

    // ---- Line array and visible rows --------------------------------------------------------
    void ResetArr(bool z);
    void RestRec(int visibleRow, int arrayRow);
    void SetScrollState();
    void DeleteLine();
    void ResetCas(int h);
    void deleteFocusedLine(); // F9 in the code cell
    // Shows array row `arrayRow` in visible row `visibleRow` (code, name, quantity, bonus,
    // price, Net "0.00", discount, S.Tax, batch).
    void showLine(int visibleRow, int arrayRow);
    // Empties the text of every cell of a visible row.
    void emptyVisibleRow(int visibleRow);
    // The row highlight (name, quantity and discount cells) back to the grid colours.
    void restoreRowColours(int visibleRow);
    // Sums of columns 6, 8 and 3 over the committed lines, or over the first `lineCount` rows.
    void recomputeTotals() { recomputeTotals(m_state.LastLine); }
    void recomputeTotals(int lineCount);
    // Down, Up and F10 in a line cell of visible row `visibleRow`, shared by every cell that
    // moves between rows; the focus stays in the cell's own column. Down does nothing in the
    // entry row, Up nothing in array row 0. The code cell adds its own steps around them.
    void moveRowDown(Cell cell, int visibleRow);
    void moveRowUp(Cell cell, int visibleRow);
    void dropRowChange(int visibleRow);
    // Down, Up or F10 in a line cell; false for any other key.
    bool rowMoveKey(Cell cell, int visibleRow, int key);

    // ---- Customer and salesman --------------------------------------------------------------
    void customerLookup();
    void accountBoxLeft();
    void pickCustomer(int gridRow);

    // ---- Items and pickers ------------------------------------------------------------------
    void itemLookup(int visibleRow);
    void pickItem(int gridRow);
    void openBatchPicker(int visibleRow);
    void pickBatch(int gridRow);
    void closeBatchPicker();
    void closePicker();
    void ShowRowInfo(int row);
    void ShowBatches(const QString& code);

    // ---- Line commit ------------------------------------------------------------------------
    void priceCycle(int visibleRow);
    void quantityCheck(int visibleRow);
    void bonusCheck(int visibleRow);
    void commitLine(int visibleRow);
    void quantityChange();
    void discountSaveAndPrint(); // F4 in the discount cell
    void discountSave();         // F5
    void discountNewInvoice();   // F12

    // ---- Saving, received amount, new invoice ----------------------------------------------
    // Sums the committed lines (rows 0 to LastLine) into the totals, `Label12` and panel 16.
    void ComputeTotals();
    // Stores the invoice (LastLine already lowered past the entry row), posts a credit sale to
    // the customer's ledger and sends its SMS notice. A save that fails stores nothing and leaves
    // the invoice unsaved on the window with its entry row back.
    void SaveInvoice();
    // F4 and F5 of the code cell, also the buttons "Save and Print" (`Command6`) and
    // "&Save Invoice" (`Command11`).
    void saveAndPrintCommand();
    void saveCommand();
    // F12 of the code cell: a new invoice after the question for unsaved lines.
    void newInvoiceCommand();
    // Home in the line cells: to the received amount `Text11` of a credit invoice.
    void GoToRecovery();
    // Enter in `Text11`: posts the received amount of the saved invoice.
    void postReceived();
    // Clears the window and takes the next invoice number.
    void ClearInvoice();
    // Starts a new invoice.
    void NewInv();

    // ---- Printing ----
    // Prints the invoice on the window: its state turned into a print request for the print
    // hook. The text printing tick drops the print-after-save request first.
    void prt();
    printing::InvoicePrintRequest printRequest() const;
    // F8 in the line cells: prints the list on the window after a question, saved or not, and
    // asks for a print after its save.
    void PrintOnly();

    // ---- Sale returns ----------------------------------------------------------------------
    // Stores the lines as a sale return (LastLine already lowered past the entry row) after
    // asking whether to return them and how the amount is settled. Declined, or failing, it
    // stores nothing and the entry row is back.
    void SaveReturnInvoice();
    // The return box `Check2` was clicked or ticked by F7: once ticked, the user is told and the
    // focus goes to the code cell.
    void returnBoxClicked();
    // F7 in the code cell or the account box: ticks or unticks the return box.
    void toggleReturnBox();
    // Shows the sale return layout `RetRep` of the return last saved on this window; once its
    // window closes, the account box `Text8` has the focus. No command runs it. False when no
    // return was saved here or the report failed (its box was shown).
    bool showReturnReport();

    // Account number typed in `Text8`, as a whole number.
    int accountNo() const;

    // ---- autosave and recovery of unsaved lines ----
    // `Timer2`: copies the committed lines of an unsaved invoice to this workstation's rows of
    // `LastInv`, once after each line commit.
    void autosaveTick();
    // The autosave's tick now, when its timer runs: the program ends without unloading the
    // window.
    void keepUnsavedWork();
    // Copies the unsaved lines to this workstation's `LastInv` at once; false after a failure.
    bool writeUnsavedCopy();
    // How the autosave timer should run: running from the opening and from each new invoice
    // until a sale is saved, every 10 seconds, or every 20 above 50 lines.
    bool autosaveRunning() const { return m_autosaveRunning; }
    int autosaveInterval() const { return m_autosaveInterval; }
    // Brings this workstation's copy back as the committed lines of the invoice on the window.
    void LoadUnsavedInv();
    // "&Load Unsaved Inv" (`Command1`): the window cleared, then the copy loaded; without a
    // stored copy the window stays as it is.
    void loadUnsavedCommand();

    // ---- editing a saved invoice ----
    // Enter in the End box `Text9`: clears the window and loads the saved invoice whose number
    // the box holds, its lines that are still open after returns, for editing.
    void LoadSavedInvoice();

    // ---- window commands ----
    // A double click on a control of the window.
    void doubleClicked(const QString& control) override;
    // The date picker `DTP` changed to `date`.
    void invoiceDateChosen(const QDate& date);
    // "&Exit" (`Command2`): closes the window, after a question when the lines are not saved.
    void exitCommand();
    // "R" (`Command10`): the account statement of the account in `Text8`.
    void accountStatement();
    // ---- Add Item and Load Card ----
    // F3 in a code cell: the "Add Item" frame `FrmAdd` with the focus in its code box.
    void showAddItem();
    // Enter in `Text13`: a new code opens the other boxes, a known one is refused.
    void lookupNewCode();
    // "&Add" (`Command4`): writes the item, and its stock as a card line.
    void addItemCommand();
    // Empties the frame's boxes, hides it and gives the focus back to the code cell.
    void CloseAddItem();
    // "Clear" (`Command8`).
    void clearAddItem();
    // "Load Card" (`Command3`): lists the newest cards in `List1` (appended to what it holds).
    void loadCardCommand();
    // "OK" (`Command7`): the lines of the selected cards become the invoice's lines.
    void loadCardOk();
    void closeLoadCard(bool focusCodeCell);
    // The entries of `List1` ("nbr" + four blanks + supplier), their card numbers, and which
    // entries are selected (the window reports its selection here).
    QStringList cardEntries;
    QList<qint32> cardNumbers;
    QList<int> selectedCards;

    // Tidies the stored invoice headers and items: trims names, shortens over-long names and
    // batches, and fills empty prices and figures. One transaction; no command runs it.
    void CleanInvoiceData();

private:
    // Focus handlers, by control.
    void gotFocus(const QString& control);
    void lostFocus(const QString& control);

    // Key handlers per control kind, each in the source file of the part of the window it serves.
    bool codeKeyDown(int i, int key, Qt::KeyboardModifiers modifiers);
    // The code cell's commands: new window, quantity change, save, new invoice, received
    // amount, window size, profit panels, purchase order.
    bool commandKeyDown(int i, int key, Qt::KeyboardModifiers modifiers);
    int codeKeyPress(int i, int ascii);
    bool lineCellKeyDown(Cell cell, int i, int key, Qt::KeyboardModifiers modifiers);
    bool priceKeyDown(int i, int key, Qt::KeyboardModifiers modifiers);
    int priceKeyPress(int i, int ascii);
    bool quantityKeyDown(int i, int key, Qt::KeyboardModifiers modifiers);
    int quantityKeyPress(int i, int ascii);
    int bonusKeyPress(int i, int ascii);
    bool discountKeyDown(int i, int key, Qt::KeyboardModifiers modifiers);
    int discountKeyPress(int i, int ascii);
    int lockedCellKeyPress(Cell cell, int i, int ascii);
    bool accountKeyDown(int key, Qt::KeyboardModifiers modifiers);
    int accountKeyPress(int ascii);
    bool nameBoxKeyDown(int key);
    int nameBoxKeyPress(int ascii);
    bool pickerKeyDown(int key);
    bool batchPickerKeyDown(int key);
    int quantityChangeKeyPress(int ascii);

    // Focus and clicks of the code, name, batch, S.Tax and Net cells (line array file) and of
    // the price, quantity, bonus and discount cells (line commit file).
    void gridCellGotFocus(Cell cell, int i);
    void gridCellLostFocus(Cell cell, int i);
    void entryCellGotFocus(Cell cell, int i);
    void entryCellLostFocus(Cell cell, int i);
    void cellClicked(Cell cell, int i);
    // Focus of the account box `Text8` and the name box `Text10`.
    void headerGotFocus(const QString& control);
    void headerLostFocus(const QString& control);

    // The opening sequence's steps; throws on the first failing one.
    void openingSteps();

    // ---- private helpers of the opening ----
    void fillSalesmen();
    void readOpeningSettings(OthersWritingWait& othersWriting);
    void firstStartOfDay(const QDate& today, std::unique_ptr<DatabaseCopyAhead> backupAhead,
                         OthersWritingWait& othersWriting);
    void makeTheDaysBackup(const QDate& today, std::unique_ptr<DatabaseCopyAhead> backupAhead);
    void dayStepsLeftForLater();
    void layOutRows();

    // ---- private helpers of the line array ----
    bool takeFocusRow(int visibleRow);
    void updateScrollStateAfterMove();
    void jumpToFirstLine();
    void jumpToEntryRow();
    void highlightRow(int visibleRow);
    void redisplayAfterDeletion(int firstShown);
    bool refuseLoadedLineWithReturn();
    bool refuseEmptyingSavedInvoice();
    void forgetLoadedLine();
    void showTotalsAfterDeletion();

    // ---- private helpers of customer selection ----
    void openCustomerPicker(const QString& typed);

    // ---- private helpers of item lookup ----
    void openItemPicker(const QString& typed);
    // True when `code` is on a committed line while double entries are refused; the "Double
    // Entry" message has then been shown.
    bool refuseDoubleEntry(const QString& code, Qt::CaseSensitivity sensitivity);
    // `Label31`: the customer's last price of the item, with the given text around the discount.
    void showLastPrice(const QString& code, const QString& beforeDisc, const QString& afterDisc);
    // Focus once an item is in visible row i: the batch cell for a warranty serial, else the
    // price cell.
    void focusAfterItem(int i, bool batchOpensWithExpiryStyle);

    // ---- private helpers of the line commit ----
    bool bonusEntryOn() const;
    bool returnInvoiceTicked() const;
    void paintFocusedCell(Cell cell, int i);
    void highlightCommittedRow(int i);
    // Back to the grid colours: the cell, and for all but the bonus cell the row's name,
    // quantity and discount cells.
    void restoreEntryColours(Cell cell, int i);
    // The units the batch of row i can still give the line (see the definition).
    qint64 batchUnitsLeft(int i);
    // The batch box when quantity + bonus of row i exceed what is left in the batch; true when
    // refused.
    bool refuseOverBatch(int i, double wanted);
    // Asks whether to sell beyond the item's stock; true when the user answered No.
    bool refuseOverStock(double wanted, double stock, double bonus);
    // Quantity and bonus beyond what their columns hold: the box is shown and the focus goes back
    // to `cell` with its text selected; true when refused.
    bool refuseQuantityBeyondColumn(double qty, double bonus, const QString& cell);
    // An amount reckoned from `cell` beyond the limit of money is refused: the message names
    // `caption` and the limit, and the cell keeps the focus.
    bool refuseAmountCell(const QString& cell, const QString& caption, double amount);
    // The amount typed or pasted in `cell`, read whole; nothing when it is no amount or lies
    // beyond the limit: the message names `caption`, and the cell keeps the focus.
    std::optional<double> readAmountCell(const QString& cell, const QString& caption);
    double typedLineProfit(int i) const;
    bool navigateEntryCell(Cell cell, int i, int key);
    void enableVisibleRow(int i);
    // Whether a cell of a row that takes input is in the tab order.
    bool entryCellInTabOrder(Cell cell) const;
    void showCommitTotals();
    // "Items : " CurRow " / " LastLine in the status bar.
    void showItemsCount();
    void saveFromDiscountCell(bool print);

    // ---- private helpers of saving, received amount and new invoice ----
    // The save after its question: the entry row left out, the totals, the save, and the
    // printout of a saved counter sale when asked for.
    void runSave(bool print);
    // Saves the committed lines (the entry row left out) and prints them when `print` or a
    // remote print promised by print-only asks for it.
    void saveCommittedLines(bool print);
    // Before the End box loads an invoice: true when nothing unsaved is on the window, or the
    // clerk lets it go.
    bool lookUpConfirmed();
    // The question before a save; false (after the "Already Saved" box with this text) when
    // nothing unsaved is on the window.
    bool saveConfirmed(const QString& alreadySaved);
    // The question before a new invoice drops unsaved lines; true when nothing is unsaved.
    bool refreshConfirmed();
    bool refuseUnknownAccount();
    bool lossAccepted();
    // A save that stored nothing: the status says so and the entry row is back.
    void markNotSaved();
    void saveFailed(const QString& error);
    void showSavedInvoice(double roundedTotal);
    // `Label40` "Saved" in green.
    void showSavedStatus();
    // The committed lines of the line array, from row 0 to `LastLine`, as the stores take them.
    std::vector<SaleLine> committedLines() const;
    // The credit decision after the save of a credit sale; `receivedStored` when the save
    // stored the amount received already.
    void creditDecision(bool receivedStored);
    // Today's profit (sales less returns) and today's counter sales.
    void showTodaysFigures();
    void showTodaysProfit();
    // The notice of a saved credit sale: its balances as the ledger holds them.
    void sendSaleSms(const DocumentBalance& balance);
    // `Text11` and its handlers.
    void setReceivedText(const QString& text);
    double balanceBeforeInvoice() const;
    // The customer's balance around the invoice shown: a stored invoice's or return's as its
    // ledger holds it (documentBalance); otherwise as its save will post it
    // (documentBalanceToPost) from `before` and `received`.
    DocumentBalance balanceAroundInvoice(double before, double received) const;
    void showBalanceWithInvoice();
    // `Label24` "New Bal": the balance the invoice leaves, to the paisa.
    void showNewBalance();
    void receivedChanged();
    void receivedGotFocus();
    void receivedLostFocus();
    int receivedKeyPress(int ascii);
    // The posting of the received amount; `writeLedger` false when the save already stored it.
    // False when it failed: the error was shown and nothing was stored.
    bool runPosting(bool writeLedger);
    bool m_receivedPosted = false; // the invoice shown has had its received amount posted
    bool m_returnStored = false;   // the invoice shown is a return just stored

    // ---- private helpers of the key commands ----
    void openQuantityChange();
    void addToPurchaseOrder(int i);

    // ---- private helpers of autosave and recovery ----
    void startAutosave();
    void stopAutosave();
    void setAutosaveInterval(int milliseconds);
    void recoverCustomer(const Value& accNo);
    bool m_autosaveRunning = true; // `Timer2` is enabled from the window's design
    int m_autosaveInterval = 10000;

    // ---- private helpers of editing a saved invoice ----
    void endBoxGotFocus();
    void endBoxLostFocus();
    int endBoxKeyPress(int ascii);
    bool endBoxKeyDown(int key);
    void endBoxSave();
    void endBoxNewInvoice();
    // The load after the window was cleared; true when the invoice is on the window.
    bool loadSavedInvoiceSteps(Database& db, qint32 invNo);
    void showLoadedHeader(Database& db, qint32 invNo, const Value& accNo, const Value& dat,
                          const Value& name, const Value& address, const Value& sid);
    void showLoadedAmounts(Database& db, qint32 invNo);

    // Enables, unlocks and gives Tab stops to rows 0 to `shown` as a loaded invoice has them.
    void openLoadedRows(int shown);
    // Rows 0 to `shown` show the last lines of `count` loaded ones (row `shown` the entry row).
    void showLoadedLines(int count, int shown);

    // ---- private helpers of Add Item and Load Card ----
    bool addItemKeyDown(const QString& control, int key);
    int addItemKeyPress(const QString& control, int ascii);
    forms::BoxForm addItemBoxForm(const QString& control) const;
    // Shows "Code Exists" for a code another item has, and keeps the focus on the code.
    void refuseExistingCode(const QString& code, const QString& name);
    void emptyAddItemBoxes();

    // ---- private helpers of the window commands ----
    // Clicks on the labels, panels, buttons and boxes of the window commands.
    void windowCommandClicked(const QString& control);
    void statusPanelClicked();
    void trackingSaleClicked();

    AppSession& m_session;
    OptionTicks& m_ticks;
    InvoiceHooks m_hooks;
    ScreenState m_screen;
    InvoiceState m_state;
    InvoiceLineArray m_lines;
    std::unique_ptr<FlexGrid> m_picker;
    std::unique_ptr<FlexGrid> m_batches;
    bool m_profitPanelsShown = true;
    bool m_profitGatePassed = false; // the gate let this window show its profit panels
    bool m_reopened = false;         // the opening has been started over once
    bool m_countedAsOpen = false;    // counted among the invoice windows open now
    // Gone with the window: a report window closing later finds no focus to move.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace vz::sales
