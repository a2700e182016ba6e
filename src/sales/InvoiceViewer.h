#pragma once

#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"
#include "printing/ViewerPrint.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace vz {
struct AppSession;
class Database;
class ProgressDisplay;
class WindowSteps;
} // namespace vz

namespace vz::sales {

// One line of the viewer's line array: twelve columns of text, and the stored line number it
// came from, by which a return finds its line again.
struct ViewLine {
    // 0 profit, 1 ItemCode, 2 ItemName, 3 quantity, 4 bonus, 5 Tradeprice, 6 Net "0.00",
    // 7 Disc "0.00", 8 profit, 9 Stax "0.00", 10 retail "0.00", 11 Batch.
    std::array<QString, 12> col;
    qint64 nbr = 0;
};

// What the viewer asks of the program around it.
struct ViewerHooks : forms::WindowHooks {
    // Prints what the viewer shows; `continuousRun` for one invoice of a continuous run. False
    // when the print failed.
    std::function<bool(const printing::ViewedInvoice&, bool continuousRun)> print;
    // Prints one invoice of a continuous run on the worker beside the window, reading through
    // `own` and handing what reaches the window to `window`; false when the print failed.
    // Without it the run prints each invoice through `print` on the window's thread.
    std::function<bool(const printing::ViewedInvoice&, Database& own, WindowSteps& window)>
        printBeside;
    // Hides the window (Esc in the number box); it stays loaded.
    std::function<void()> hide;
    // F1: unloads the addition cards, the about box, this viewer and the item master editor.
    std::function<void()> closeRelated;
    // Shows the posting of missing invoices in front.
    std::function<void()> showPosting;
    // The window's progress bar `PG`.
    ProgressDisplay* progress = nullptr;
};

// The logic of the invoice viewer `frmInvVw1`, without widgets: the line array, the state
// variables, the screen state of every control and the handlers of its keys and clicks.
class InvoiceViewer : public forms::WindowLogic {
public:
    static constexpr int kVisibleRows = 11;

    InvoiceViewer(AppSession& session, ViewerHooks hooks = {});

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    const std::vector<ViewLine>& lines() const { return m_lines; }

    // ---- state variables ----
    qint32 ViewInvNo = 0;
    qint32 ViewLimit = 0;
    int ViewLineCount = -1;
    int ViewRow = 0;
    int ViewVisRow = 0;
    double ViewNet = 0;
    double ViewProfit = 0;
    int ViewShownCount = 0;

    // ---- events from the window ----
    void open();
    // Moves the focus as the logic does; the got-focus and lost-focus handlers run.
    void setFocus(const QString& control);
    void focusArrived(const QString& control) override;
    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void textTyped(const QString& control, const QString& text) override;
    void clicked(const QString& control) override;
    void recolour(int nbr, int colour) override;

    // ---- the viewer's procedures ----
    void ShowInv();
    void ClearView();
    void ResetArr(bool z);
    void RetInv(bool b);
    bool returnMode() const;
    void showReturnInvoices(bool ticked); // Check1 clicked into this state
    void browseUp();
    void browseDown();
    void lineDown(int visibleRow);
    void lineUp(int visibleRow);

    // ---- returns, export, prints ----
    void returnItem(int visibleRow); // R in a code cell
    void returnWhole();              // F9 in the number box
    void exportToExcel();            // "To Excell"
    void printShown();               // "&Print Invoice", F4
    void continuousPrint();          // "Report"
    printing::ViewedInvoice shown() const;

    // Runs just before a return's commit (tests inject faults there).
    std::function<void()> beforeReturnCommit;

    // Control names.
    static QString code(int row);
    static QString cell(const char* array, int row);

private:
    // A viewer of its own for a continuous run beside the window: it reads through `own` and
    // shows nothing.
    InvoiceViewer(AppSession& session, Database& own);

    Database& db();
    void readColours();
    void layOutRows();
    void showRow(int visibleRow, int arrayRow);
    void emptyRow(int visibleRow);
    void showTotals();
    void showItemProfit();
    void numberEntered();
    // Shows the invoice whose number the number box holds; where none is shown, an empty view,
    // and with `tellNotFound` a word that it was not found.
    void showNumber(bool tellNotFound);
    void readHeader(qint32 invNo);
    bool hasLines(qint32 invNo, bool openOnly);
    // One invoice of a continuous run printed by the hooks.
    bool printInRun(const printing::ViewedInvoice& invoice, Database& own, WindowSteps& window);
    void rowFocus(int visibleRow, bool arriving);
    void refreshAfterRefusal();

    AppSession& m_session;
    Database* m_own = nullptr; // the worker's connection of a run's viewer
    ViewerHooks m_hooks;
    forms::ScreenState m_screen;
    std::vector<ViewLine> m_lines;
    QDate m_shownDate; // the shown invoice's date, for its prints
    int m_frameTop = 0;
    int m_frameHeight = 2970;
};

} // namespace vz::sales
