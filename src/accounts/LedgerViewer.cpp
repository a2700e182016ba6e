/*
 * Runs the ledger viewer's window logic without touching widgets: events come in by control name,
 * and `m_screen` holds the controls' texts, the chosen tab and page numbers included. A typed code
 * goes through `search()`, which takes a single hit at once or offers several on the pick panel;
 * both ways end in `takeChoice()`, which enables the Find button. `find()`, a page change or a tab
 * change then leads to `fillCurrentPage()`, which reads tab, page, code and period back from the
 * screen and fills one grid or the net position. The screen therefore has to be updated before a
 * fill is started.
 */
#include "accounts/LedgerViewer.h"

#include "accounts/CashShared.h"
#include "data/AppSession.h"
#include "data/KeyFilters.h"
#include "data/Statements.h"
#include "data/WorkerRun.h"
#include "forms/ControlNames.h"
#include "forms/KeyCodes.h"
#include "forms/ReportRun.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <algorithm>
#include <iterator>

namespace vz::accounts {

namespace {

using forms::indexed;

const QString kLedgerCode = QStringLiteral("Text1");
const QString kLedgerName = QStringLiteral("Label2");
const QString kLedgerFrom = QStringLiteral("DTP1");
const QString kLedgerTo = QStringLiteral("DTP2");
const QString kFind = QStringLiteral("Command1");
const QString kExit = QStringLiteral("Command2");
const QString kStatement = QStringLiteral("Command3");
const QString kItemReport = QStringLiteral("Command5");
const QString kTop = QStringLiteral("SST");
// Indexed by `LedgerTab`. The text of each control is the number of the page open on that tab,
// counted from 0.
const QString kPages[] = {QStringLiteral("SSTS"), QStringLiteral("SSTC"), QStringLiteral("SSTP")};
const QString kSaleTotal = QStringLiteral("Label6");
const QString kProfitTotal = QStringLiteral("Label16");
const QString kNetFrame = QStringLiteral("Frame3");
const QString kNetTitle = QStringLiteral("Label7");
// Opening stock, purchased, sold, returned by customers, returned to suppliers, net.
const QString kNetValues[] = {QStringLiteral("Label11"), QStringLiteral("Label12"),
                              QStringLiteral("Label13"), QStringLiteral("Label14"),
                              QStringLiteral("Label15"), QStringLiteral("Label10")};
const QString kPickHeading = QStringLiteral("Frm4");
const QString kPickCaption = QStringLiteral("Label9");
const QString kPickPanel = QStringLiteral("Pan");
// The arrays of the pick panel's rows: the code box and the three labels.
const QString kPickCode = QStringLiteral("T1");
// The order is that of the cells in `PickCells`: `showPickCells()` writes cell n into array n, and
// Enter reads the name from array 1.
const QString kPickCells[] = {kPickCode, QStringLiteral("L1"), QStringLiteral("L2"),
                              QStringLiteral("L3")};

// One grid for each `LedgerPage`, in the enum's order, because `grid()` uses the page's number as
// the index.
const char* const kGridNames[] = {"MSs",  "MSP",  "MSR",  "MScS", "MScR",
                                  "MSCL", "MSSP", "MSSR", "MSSL"};

using forms::kEnter;
constexpr int kCodeBox = 8421376;         // teal
constexpr int kCodeBoxFocused = 12632064; // light teal
constexpr int kRowPitch = 350;            // twips from one pick row to the next
constexpr int kFullPanel = 2815;          // twips of the panel with all its rows

// Indexed by `LedgerTab`. Each heading is a single text whose blanks put the titles over the
// panel's columns.
const QString kPickHeadings[] = {
    QStringLiteral(" Code         Item Name                                                       "
                   "  Trade Price                Stock"),
    QStringLiteral("AccNo              Name                                                       "
                   "  Address                Balance"),
    QStringLiteral("AccNo              Name                                                       "
                   "                                      To Pay"),
};

// Column widths in twips, the S.NO column first.
QList<int> columnWidths(LedgerPage page)
{
    // A list has one width more than its page's statement selects columns: the item sale selects
    // seven and has eight widths here. A column added to a statement needs its width at the same
    // place.
    switch (page) {
    case LedgerPage::ItemSale:
    case LedgerPage::ItemReturn:
        return {600, 1260, 690, 5370, 810, 630, 630, 660};
    case LedgerPage::ItemPurchase:
        return {600, 1260, 690, 5370, 810, 630, 630};
    case LedgerPage::CustomerSale:
        return {570, 1125, 615, 6000, 1095, 1230};
    case LedgerPage::CustomerReturn:
        return {570, 1230, 5505, 735, 735, 765, 1140};
    case LedgerPage::SupplierPurchase:
    case LedgerPage::SupplierReturn:
        return {585, 1200, 855, 975, 4365, 750, 750, 1215};
    default: // the two ledgers
        return {615, 1500, 4815, 945, 880, 880, 1020};
    }
}

QString isoDate(const QDate& day)
{
    // Dates stand in the screen state as ISO text, and `choice()` parses the same form, so the two
    // have to change together.
    return day.toString(Qt::ISODate);
}

// The pick row a control belongs to, -1 for any other control.
int pickRowOf(const QString& control)
{
    // Only the code box counts as its row: `T1(3)` gives 3, while the labels of that row give -1.
    const forms::ControlName name = forms::ControlName::parse(control);
    return name.array == kPickCode ? name.index : -1;
}

} // namespace

LedgerViewer::LedgerViewer(AppSession& session, LedgerViewerHooks hooks)
    : m_session(session), m_hooks(std::move(hooks))
{
    for (const char* name : kGridNames) {
        m_grids.push_back(std::make_unique<FlexGrid>());
        m_grids.back()->setObjectName(QLatin1String(name));
    }
}

// Defined here, where `FlexGrid` is a complete type; the header only declares it, and the
// `unique_ptr`s need the full type to delete the grids.
LedgerViewer::~LedgerViewer() = default;

int LedgerViewer::pickPanelHeight() const
{
    const int count = m_pick.count();
    // Three rows give 3 * 350 + 150 = 1200 twips. A list longer than the panel has the fixed
    // height, since the further rows are reached by scrolling.
    return count <= LedgerPickList::kPanelRows ? count * kRowPitch + 150 : kFullPanel;
}

void LedgerViewer::open()
{
    const QDate today = m_session.services.clock.today();
    m_screen.setText(kLedgerTo, isoDate(today));
    // The first of the month: on the 17th, 1 - 17 = -16 days are added.
    m_screen.setText(kLedgerFrom, isoDate(today.addDays(1 - today.day())));
    m_screen.setText(kPages[int(LedgerTab::Customer)], QStringLiteral("1"));
    m_screen.setText(kPages[int(LedgerTab::Supplier)], QStringLiteral("1"));
    // Find stays disabled until `takeChoice()` has put a found code in the box.
    m_screen.setEnabled(kFind, false);
    m_screen.setColours(kPickPanel, forms::VbColour::Blue, forms::VbColour::White);
    moveFocus(kLedgerCode);
}

LedgerTab LedgerViewer::currentTab() const
{
    // An empty text reads as 0. The number also indexes `kPages` and `kPickHeadings`, so it has to
    // stay within 0 to 2.
    return LedgerTab(m_screen.text(kTop).toInt());
}

LedgerChoice LedgerViewer::choice() const
{
    return {m_screen.text(kLedgerCode), QDate::fromString(m_screen.text(kLedgerFrom), Qt::ISODate),
            QDate::fromString(m_screen.text(kLedgerTo), Qt::ISODate)};
}

bool LedgerViewer::keyDown(const QString& control, int key, Qt::KeyboardModifiers)
{
    if (pickRowOf(control) < 0)
        return false;
    // The pick rows take every key.
    keyOnPickRow(key);
    return true;
}

UiPrompt* LedgerViewer::refusalPrompt()
{
    return &m_session.services.prompt;
}

int LedgerViewer::keyPress(const QString& control, int ascii)
{
    if (control == kLedgerCode) {
        // Characters that would break a statement never reach the box.
        const int kept = SafeTextKey(ascii).toInt();
        // A character other than Enter is handed back as filtered; Enter is used up here and
        // answered with 0.
        if (kept != kEnter)
            return kept;
        // Every name starts with an empty text, so an empty box is not searched for.
        if (!m_screen.text(kLedgerCode).isEmpty())
            search();
        return 0;
    }
    if (ascii != kEnter || (control != kLedgerFrom && control != kLedgerTo))
        return ascii;
    // Enter leads from the first date to the second and on to Find, or back to the code box while
    // Find is disabled.
    if (control == kLedgerFrom)
        moveFocus(kLedgerTo);
    else
        moveFocus(m_screen.control(kFind).enabled ? kFind : kLedgerCode);
    return 0;
}

void LedgerViewer::textTyped(const QString& control, const QString& text)
{
    // Stored first, because the handlers below read the new tab or page number from `m_screen`.
    m_screen.textTyped(control, text);
    if (control == kTop)
        topTabChanged();
    else if (std::find(std::begin(kPages), std::end(kPages), control) != std::end(kPages))
        fillCurrentPage();
}

void LedgerViewer::dateChosen(const QString& control, const QDate& day)
{
    m_screen.textTyped(control, isoDate(day));
    find();
}

void LedgerViewer::focusArrived(const QString& control)
{
    // The focus is already there, so only the colours follow; `moveFocus()` is for placing it as
    // well.
    showFocus(control);
}

void LedgerViewer::clicked(const QString& control)
{
    if (control == kFind)
        find();
    else if (control == kExit && m_hooks.close)
        m_hooks.close();
    else if (control == kItemReport)
        showItemReport();
    else if (control == kStatement)
        showStatement();
    else if (pickRowOf(control) >= 0) // a click keeps the choice
        moveFocus(indexed(kPickCode, m_pick.panelRow()));
}

void LedgerViewer::doubleClicked(const QString& control)
{
    // The focus goes back to the list's own row, whichever row was hit. The arrow keys count from
    // that row, so focus and list must agree.
    if (pickRowOf(control) >= 0)
        moveFocus(indexed(kPickCode, m_pick.panelRow()));
}

void LedgerViewer::moveFocus(const QString& control)
{
    m_screen.placeFocus(control);
    showFocus(control);
}

// The code box and the pick row with the focus are lit.
void LedgerViewer::showFocus(const QString& control)
{
    m_screen.setBack(kLedgerCode, control == kLedgerCode ? kCodeBoxFocused : kCodeBox);
    // For a control outside the pick rows this is -1, which equals no row, so all shown rows go
    // back to white on blue.
    const int lit = pickRowOf(control);
    for (int row = 0; row < m_pick.visibleRows(); ++row) {
        const bool on = row == lit;
        for (const QString& array : kPickCells)
            m_screen.setColours(indexed(array, row),
                                on ? forms::VbColour::White : forms::VbColour::Blue,
                                on ? forms::VbColour::Blue : forms::VbColour::White);
    }
}

void LedgerViewer::search()
{
    const LedgerTab tab = currentTab();
    QList<PickCells> rows = searchLedgerRows(m_session.db(), tab, m_screen.text(kLedgerCode));
    if (rows.size() == 1) {
        // `searchLedgerRows()` puts a blank before the name for the label; `mid(1)` takes it off,
        // so " Soap" becomes "Soap".
        takeChoice(rows[0][0], rows[0][1].mid(1));
        return;
    }
    // A failed query ends here too, as it returns no rows. The typed code stays in the box,
    // selected, so that the next key replaces it.
    if (rows.isEmpty()) {
        moveFocus(kLedgerCode);
        m_screen.selectAll(kLedgerCode);
        m_screen.setText(kLedgerName, QString());
        m_screen.setText(kNetTitle, QString());
        m_screen.setEnabled(kFind, false);
        return;
    }
    m_screen.setText(kPickCaption, kPickHeadings[int(tab)]);
    m_screen.setVisible(kPickHeading, true);
    showPickRows(std::move(rows));
}

void LedgerViewer::showPickRows(QList<PickCells> rows)
{
    // The panel shows afresh, as tall as its rows.
    m_screen.setVisible(kPickPanel, false);
    // Loaded before the loop, which asks the list how many rows are in use. The loop covers the
    // whole panel, so that rows left from a longer list are hidden.
    m_pick.load(std::move(rows));
    for (int row = 0; row < LedgerPickList::kPanelRows; ++row) {
        const bool used = row < m_pick.visibleRows();
        m_screen.setTabStop(indexed(kPickCode, row), used);
        for (const QString& array : kPickCells)
            m_screen.setVisible(indexed(array, row), used);
    }
    showPickCells();
    m_screen.setVisible(kPickPanel, true);
    moveFocus(indexed(kPickCode, 0));
}

void LedgerViewer::showPickCells()
{
    for (int row = 0; row < m_pick.visibleRows(); ++row) {
        // The row is counted on the panel, not in the found rows: after scrolling down by two,
        // panel row 0 shows the third found row.
        const PickCells& cells = m_pick.shownAt(row);
        for (int cell = 0; cell < 4; ++cell)
            m_screen.setText(indexed(kPickCells[cell], row), cells[size_t(cell)]);
    }
}

// `ClearPickList`: the rows emptied, out of the tab order and hidden, the panel and its heading
// hidden. The found rows are kept until Escape.
void LedgerViewer::clearPickList()
{
    // Runs over all panel rows and leaves `m_pick` alone; only Escape empties the list.
    for (int row = 0; row < LedgerPickList::kPanelRows; ++row) {
        m_screen.setTabStop(indexed(kPickCode, row), false);
        for (const QString& array : kPickCells) {
            m_screen.setText(indexed(array, row), QString());
            m_screen.setVisible(indexed(array, row), false);
        }
    }
    m_screen.setVisible(kPickPanel, false);
    m_screen.setVisible(kPickHeading, false);
}

void LedgerViewer::keyOnPickRow(int key)
{
    const int before = m_pick.panelRow();
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (!(key == Qt::Key_Down ? m_pick.down() : m_pick.up()))
            return;
        // Down from row 3 to row 4 moves the focus and leaves the texts. At the panel's edge the
        // row number stays the same while the list moves on, so the texts are rewritten instead.
        if (m_pick.panelRow() == before)
            showPickCells(); // scrolled under the highlight
        else
            moveFocus(indexed(kPickCode, m_pick.panelRow()));
        return;
    case Qt::Key_Escape:
        clearPickList();
        m_pick.clear();
        moveFocus(kLedgerCode);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The code and the `L1` caption (the name after one blank) of the highlighted row.
        takeChoice(m_screen.text(indexed(kPickCode, before)),
                   m_screen.text(indexed(kPickCells[1], before)));
        return;
    default:
        return;
    }
}

void LedgerViewer::takeChoice(const QString& code, const QString& name)
{
    clearPickList();
    m_screen.setText(kLedgerCode, code);
    m_screen.setText(kLedgerName, name);
    m_screen.setText(kNetTitle, name);
    // Enabled before the focus is sent there. Nothing is read yet: the grid is filled when Find is
    // pressed or a date is chosen.
    m_screen.setEnabled(kFind, true);
    moveFocus(kFind);
}

void LedgerViewer::find()
{
    if (m_screen.isEmpty(kLedgerCode))
        return;
    // A new search begins on the tab's first page, even if another page was open.
    m_screen.setText(kPages[int(currentTab())], QStringLiteral("0"));
    fillCurrentPage();
}

void LedgerViewer::topTabChanged()
{
    m_screen.setVisible(kNetFrame, false);
    clearPickList();
    m_screen.setText(kLedgerCode, QString());
    m_screen.setText(kLedgerName, QString());
    m_screen.setEnabled(kFind, false);
    moveFocus(kLedgerCode);
    if (currentTab() == LedgerTab::Item)
        m_screen.setText(kNetTitle, QStringLiteral("Item Name"));
    // The code box is empty by now, so the page is read for an empty item code, or for account 0
    // on the other two tabs.
    fillCurrentPage();
    // Comes after the fill, so these zeros replace what it wrote. Opening stock (0) and net (5)
    // are left out.
    for (int i = 1; i <= 4; ++i) // purchased .. returned to suppliers
        m_screen.setText(kNetValues[i], QStringLiteral("0"));
}

void LedgerViewer::fillCurrentPage()
{
    clearPickList();
    const LedgerTab tab = currentTab();
    const int page = m_screen.text(kPages[int(tab)]).toInt();
    switch (tab) {
    case LedgerTab::Item:
        fillItemPage(page);
        break;
    case LedgerTab::Customer:
        fillCustomerPage(page);
        break;
    case LedgerTab::Supplier:
        fillSupplierPage(page);
        break;
    }
}

// Errors of the item tab are passed over: a failing statement leaves its grid or label as the
// failure left it and the next step goes on.
void LedgerViewer::fillItemPage(int page)
{
    // Page 3 has no grid. The other pages are added to `ItemSale`, which needs the item pages to
    // follow one another in `LedgerPage`; the customer and supplier fills rely on the same.
    if (page == 3) {
        fillNetPosition();
        return;
    }
    Database& db = m_session.db();
    const LedgerChoice c = choice();
    const auto p = LedgerPage(int(LedgerPage::ItemSale) + page);
    try {
        fillLedgerPage(db, p, c, grid(p));
    } catch (const std::exception&) {
    }
    // The profit belongs to the sale page, so the label is emptied on the others; the sale total
    // below is shown on each page with a grid.
    try {
        m_screen.setText(kProfitTotal,
                         page == 0 ? QStringLiteral("Profit Total :    ") + itemProfitTotal(db, c)
                                   : QString());
    } catch (const std::exception&) {
    }
    try {
        m_screen.setText(kSaleTotal, QStringLiteral("Total :         ") + itemSaleTotal(db, c));
    } catch (const std::exception&) {
    }
    setColumnWidths(p);
}

// The position adds up the item's whole history: it is read beside the window. A worker that
// cannot be had leaves the figures as they were, as a failing figure does.
void LedgerViewer::fillNetPosition()
{
    m_screen.setVisible(kNetFrame, true);
    // Read before the worker starts, so the job uses only this text and its own database, and the
    // result is put on screen after it returns.
    const QString itemCode = m_screen.text(kLedgerCode);
    NetPosition n;
    try {
        runOnWorker(m_session, QStringLiteral("Net Position"),
                    QStringLiteral("The item's stock position is being added up."),
                    [&](Database& own, WorkerProgress&) { n = itemNetPosition(own, itemCode); });
    } catch (const std::exception&) {
        return;
    }
    // In the order of `kNetValues`. A figure that could not be read is empty and leaves its label
    // unchanged.
    const Value figures[] = {n.opening,      n.purchased,        n.sold,
                             n.saleReturned, n.purchaseReturned, n.net};
    for (int i = 0; i < 6; ++i) {
        if (!figures[i].isEmpty())
            m_screen.setText(kNetValues[i], figures[i].toText());
    }
}

// A failure on the customer tab ends the fill with a box.
void LedgerViewer::fillCustomerPage(int page)
{
    const auto p = LedgerPage(int(LedgerPage::CustomerSale) + page);
    try {
        fillLedgerPage(m_session.db(), p, choice(), grid(p));
    } catch (const std::exception&) {
        m_session.services.prompt.message(PromptIcon::Information, QStringLiteral("Wait"),
                                          QStringLiteral("Your Sale - Return gives 0"));
        // Leaves before the widths are set, unlike the supplier page, which passes over a failure
        // silently and still sets them.
        return;
    }
    setColumnWidths(p);
}

void LedgerViewer::fillSupplierPage(int page)
{
    const auto p = LedgerPage(int(LedgerPage::SupplierPurchase) + page);
    try {
        fillLedgerPage(m_session.db(), p, choice(), grid(p));
    } catch (const std::exception&) {
    }
    setColumnWidths(p);
}

void LedgerViewer::setColumnWidths(LedgerPage page)
{
    FlexGrid& g = grid(page);
    const QList<int> widths = columnWidths(page);
    // Bounded by both counts, as a failed fill may leave the grid with fewer columns than the page
    // has widths. It runs after the fill for the same reason.
    for (int col = 0; col < widths.size() && col < g.cols(); ++col)
        g.setColWidth(col, twipsToPixels(widths[col]));
}

void LedgerViewer::showItemReport()
{
    // Code, name and period are read from the screen when the request is built, so the heading and
    // the rows share one choice.
    forms::runReport(m_session, m_hooks.reports, [this] {
        const LedgerChoice c = choice();
        const LedgerStatement rows = itemSalesReportStatement(c);
        return forms::ReportRequest(
            QStringLiteral("rptSrchSummary"), {rows.sql, rows.params},
            {{QStringLiteral("Label1"),
              QStringLiteral("Item : ") + c.codeText + QStringLiteral(" - ") +
                  m_screen.text(kLedgerName) + QStringLiteral("   ( From : ") +
                  dateText(c.from, QStringLiteral("dd-MM-yyyy")) + QStringLiteral("  To : ") +
                  dateText(c.to, QStringLiteral("dd-MM-yyyy"))}});
    });
}

void LedgerViewer::showStatement()
{
    // Both hooks are dereferenced, so without either the button does nothing. The chosen period is
    // not passed on, only the account number and the name.
    if (m_hooks.reports && m_hooks.ticks)
        PrintCustomerStatement(m_session, *m_hooks.ticks, *m_hooks.reports,
                               qint32(choice().accountNo()), m_screen.text(kLedgerName));
}

} // namespace vz::accounts
