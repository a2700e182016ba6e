/*
 * Shows stored invoices one at a time in an eleven-row grid and browses between them, sales under
 * positive numbers and returns under negative ones. The number box, the arrow keys and the return
 * tick settle ViewInvNo and ViewLimit; ShowInv then reads the lines into m_lines, steps past
 * numbers with nothing to show, and fills the cells and totals. ShowInv adds to ViewNet, so the
 * view has to be cleared before it runs. Within an invoice ViewRow is the focused line and
 * ViewVisRow the grid row showing it; they move together except when the grid scrolls under the
 * focus.
 */
#include "sales/InvoiceViewer.h"

#include "data/AppSession.h"
#include "data/Balances.h"
#include "data/ColourSettings.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/InvoiceLedger.h"
#include "data/KeyFilters.h"
#include "data/TextNumber.h"
#include "forms/ControlNames.h"
#include "report/Formatter.h"
#include "sales/SalesText.h"
#include "sales/StoredCells.h"

namespace vz::sales {

using forms::indexed;
using forms::ScreenState;
namespace VbColour = forms::VbColour;

namespace {

// Keys under which m_screen keeps the controls. Events arrive with the same names and are compared
// with these, so both ends must spell them alike.
const QString kNumberBox = QStringLiteral("Text10");
const QString kAccount = QStringLiteral("Text8");
const QString kInvoiceLabel = QStringLiteral("Label16");
const QString kLineCountLabel = QStringLiteral("Label13");
const QString kTotalLabel = QStringLiteral("Label12");
const QString kDateLabel = QStringLiteral("Label8");
const QString kTimeLabel = QStringLiteral("Label7");
const QString kSalesmanLabel = QStringLiteral("Label9");
const QString kReturnTick = QStringLiteral("Check1");
const QString kFromBox = QStringLiteral("Text9");
const QString kToBox = QStringLiteral("Text11");
const QString kStatusBar = QStringLiteral("SB1");

// The eight boxes of a row, in their tab order, with the array column each shows.
struct RowBox {
    const char* array;
    int column;
};
// A box's column cannot be read off its name: Text13 shows column 9. Columns 0, 8, 10 and 11 have
// no box; the profit in column 8 goes to the status bar instead.
constexpr RowBox kRowBoxes[] = {{"Text1", 1}, {"Text2", 2}, {"Text5", 5},  {"Text3", 3},
                                {"Text4", 4}, {"Text7", 7}, {"Text13", 9}, {"Text6", 6}};

// 65280 is 255 * 256: full green without red or blue, whichever end of the number holds red.
constexpr int kGreen = 65280;

QString moneyOfText(const QString& text)
{
    return Formatter::formatNumber(Val(text), QStringLiteral("0.00"));
}

// The pattern is Formatter's, with mmmm for the month; QDate::toString spells the month MMMM, so
// the two are not interchangeable.
QString longDate(const QDate& date)
{
    return Formatter::formatDate(date, QStringLiteral("dd - mmmm - yyyy"));
}

// Gives the visible row of a code cell and -1 for other controls, which is how the event handlers
// recognise the grid. The array name is compared whole, so Text10, Text11 and Text13 do not pass
// for Text1.
int rowOfCode(const QString& control)
{
    const forms::ControlName name = forms::ControlName::parse(control);
    return name.array == QLatin1String("Text1") ? name.index : -1;
}

} // namespace

QString InvoiceViewer::cell(const char* array, int row)
{
    return indexed(QString::fromLatin1(array), row);
}

QString InvoiceViewer::code(int row)
{
    return cell("Text1", row);
}

InvoiceViewer::InvoiceViewer(AppSession& session, ViewerHooks hooks)
    : m_session(session), m_hooks(std::move(hooks))
{
}

InvoiceViewer::InvoiceViewer(AppSession& session, Database& own) : m_session(session), m_own(&own)
{
}

// A Qt SQL connection belongs to one thread, so a viewer on a worker must read through its own and
// not through the session's.
Database& InvoiceViewer::db()
{
    return m_own ? *m_own : m_session.db();
}

// The tick's text is the mode itself; there is no second flag to keep in step with it.
bool InvoiceViewer::returnMode() const
{
    return m_screen.text(kReturnTick) == QLatin1String("1");
}

// ---- opening -------------------------------------------------------------------------------

void InvoiceViewer::open()
{
    // Colours come first, because layOutRows paints the cells with what is loaded here.
    readColours();
    const QDate today = m_session.services.clock.today();
    ignoringErrors(db(), [&] {
        // Returns carry negative numbers: without invno > 0, a day with sales 40 to 52 and return
        // -7 would begin its range at -7. A day without invoices shows 0.
        const Value first =
            GetFieldValue(db(), QStringLiteral("Invpar"), QStringLiteral("min(Invno)"),
                          QStringLiteral("dat = ? AND invno > 0"), {Value(today)});
        const Value last =
            GetFieldValue(db(), QStringLiteral("Invpar"), QStringLiteral("max(Invno)"),
                          QStringLiteral("dat = ?"), {Value(today)});
        m_screen.setText(kFromBox, QString::number(first.numberOr(0), 'f', 0));
        m_screen.setText(kToBox, QString::number(last.numberOr(0), 'f', 0));
    });
    m_shownDate = today;
    m_screen.setText(kDateLabel, longDate(today));
    m_screen.setText(kTimeLabel,
                     m_session.services.clock.now().time().toString(QStringLiteral("h:mm:ss AP")));
    // Stays -1 when there is no invoice at all; lineDown then compares row 0 with -2 and does not
    // move.
    ViewLineCount = -1;
    ViewNet = ViewProfit = 0;
    ViewRow = ViewVisRow = ViewShownCount = 0;
    layOutRows();
    // Only the newest number is read: the headers themselves are not walked.
    ViewInvNo = 0;
    ignoringErrors(db(), [&] {
        ViewInvNo =
            qint32(db().scalar(QStringLiteral("SELECT MAX(InvNo) FROM InvPar")).numberOr(0));
    });
    // With the limit equal to the shown number ShowInv does not step away from it, so a newest
    // invoice without open lines opens as an empty view.
    ViewLimit = ViewInvNo;
    ShowInv();
    setFocus(kNumberBox);
}

// Applies the backdrop and line colours at once. The grid's two colours are just loaded here;
// layOutRows and rowFocus fetch them from the session when they paint.
void InvoiceViewer::readColours()
{
    m_session.colours.load(db(),
                           {InfoRow::InvoiceViewBackColor, InfoRow::InvoiceViewGridBackColor,
                            InfoRow::InvoiceViewGridTextColor, InfoRow::InvoiceViewGridLineColor});
    recolour(InfoRow::InvoiceViewBackColor, m_session.colours.of(InfoRow::InvoiceViewBackColor));
    recolour(InfoRow::InvoiceViewGridLineColor,
             m_session.colours.of(InfoRow::InvoiceViewGridLineColor));
}

void InvoiceViewer::recolour(int nbr, int colour)
{
    switch (nbr) {
    case InfoRow::InvoiceViewBackColor:
        for (const char* name : {"frmInvVw1", "frmMn", "Frame1", "Check1"})
            m_screen.setBack(QString::fromLatin1(name), colour);
        break;
    case InfoRow::InvoiceViewGridBackColor:
    case InfoRow::InvoiceViewGridTextColor:
        for (int row = 0; row < kVisibleRows; ++row) {
            if (m_screen.focus() == code(row))
                continue; // it shows the focus colours until it loses the focus
            for (const RowBox& box : kRowBoxes) {
                const QString name = cell(box.array, row);
                // setColours takes both colours together, so the one that is not changing is read
                // back from the cell and passed through.
                const ScreenState::Control& now = m_screen.control(name);
                if (nbr == InfoRow::InvoiceViewGridBackColor)
                    m_screen.setColours(name, colour, now.fore);
                else
                    m_screen.setColours(name, now.back, colour);
            }
        }
        break;
    case InfoRow::InvoiceViewGridLineColor:
        m_screen.setBack(QStringLiteral("Frm"), colour);
        break;
    default:
        break;
    }
}

// Brings the grid to its empty state, with all cells locked, disabled, blank and out of the tab
// order. The first code cell is then opened again so that the focus has a place to go; ShowInv
// enables the rows that receive a line.
void InvoiceViewer::layOutRows()
{
    const int back = m_session.colours.of(InfoRow::InvoiceViewGridBackColor);
    const int fore = m_session.colours.of(InfoRow::InvoiceViewGridTextColor);
    for (int row = 0; row < kVisibleRows; ++row) {
        for (const RowBox& box : kRowBoxes) {
            const QString name = cell(box.array, row);
            m_screen.setColours(name, back, fore);
            m_screen.setLocked(name, true);
            m_screen.setTabStop(name, false);
            m_screen.setEnabled(name, false);
            m_screen.setText(name, QString());
        }
    }
    m_screen.setTabStop(code(0), true);
    m_screen.setEnabled(code(0), true);
}

// ---- showing ---------------------------------------------------------------------------------

bool InvoiceViewer::hasLines(qint32 invNo, bool openOnly)
{
    // The open test counts quantity and bonus together: 10 + 2 sold with 10 + 1 returned leaves 1,
    // so the line is open. COALESCE matters because a single Null would make the sum Null and drop
    // the line. ShowInv filters sales by the same test; if the two differed, browseDown would stop
    // at invoices ShowInv then skips.
    return ignoringErrors(db(), false, [&] {
        const QString open = openOnly
                                 ? QStringLiteral(" AND COALESCE(Qty, 0) + COALESCE(Bonus, 0) "
                                                  "- COALESCE(Ret, 0) - COALESCE(BonRet, 0) > 0")
                                 : QString();
        QSqlQuery q = db().exec(
            QStringLiteral("SELECT InvNo FROM Invoice WHERE InvNo = ?%1 LIMIT 1").arg(open),
            {Value(invNo)});
        return q.next();
    });
}

// Shows ViewInvNo or, when it has no lines to show, the next number towards zero that has some, so
// ViewInvNo may differ afterwards from what the caller set. With limit 20 and invoice 15 wholly
// returned, asking for 15 shows 14. Callers clear the view first: where nothing is found, old
// lines and cells are not emptied here.
void InvoiceViewer::ShowInv()
{
    struct Read {
        Value nbr, code, name, qty, bonus, ret, bonRet, price, net, disc, profit, stax, retail,
            batch;
    };
    std::vector<Read> read;
    for (;;) {
        ViewShownCount = 0;
        // Zero lies between sales and returns and is no invoice. A search that runs down to it
        // ends here, before any label is written.
        if (ViewInvNo == 0)
            return;
        read.clear();
        ignoringErrors(db(), [&] {
            const QString open =
                ViewInvNo > 0 ? QStringLiteral(" AND COALESCE(Qty, 0) + COALESCE(Bonus, 0) - "
                                               "COALESCE(Ret, 0) - COALESCE(BonRet, 0) > 0")
                              : QString();
            QSqlQuery q = db().exec(
                QStringLiteral("SELECT nbr, ItemCode, ItemName, Qty, Bonus, Ret, BonRet, "
                               "Tradeprice, Net, Disc, profit, Stax, retail, Batch FROM Invoice "
                               "WHERE InvNo = ?%1 ORDER BY nbr")
                    .arg(open),
                {Value(ViewInvNo)});
            while (q.next()) {
                Read r;
                // The pointers stand in the order of the SELECT list, because values are read by
                // position. A new column has to be added to both, and to the 14 below.
                Value* fields[] = {&r.nbr,    &r.code,   &r.name,   &r.qty,  &r.bonus,
                                   &r.ret,    &r.bonRet, &r.price,  &r.net,  &r.disc,
                                   &r.profit, &r.stax,   &r.retail, &r.batch};
                for (int k = 0; k < 14; ++k)
                    *fields[k] = db().read(q, k);
                read.push_back(r);
            }
        });
        ViewLineCount = int(read.size());
        if (ViewLineCount > 0)
            break;
        // The strict comparisons stop the search at the limit and beyond it: number 20 with limit
        // 20 does not step. A sale steps down and a return steps up, both towards zero.
        if (returnMode() ? (ViewLimit < ViewInvNo && ViewInvNo < 0)
                         : (0 < ViewInvNo && ViewInvNo < ViewLimit)) {
            ViewInvNo += returnMode() ? 1 : -1;
            continue;
        }
        showTotals();
        return;
    }

    ViewProfit = 0;
    readHeader(ViewInvNo);
    m_screen.setText(kInvoiceLabel, QString::number(ViewInvNo));
    m_screen.setText(kNumberBox, QString::number(ViewInvNo));
    // An invoice may have more lines than the grid has rows; the rest wait in m_lines until
    // ResetArr scrolls to them.
    const int bound = std::min(ViewLineCount, kVisibleRows);
    for (int row = 0; row < bound; ++row) {
        for (const RowBox& box : kRowBoxes)
            m_screen.setEnabled(cell(box.array, row), true);
    }

    const bool isReturn = ViewInvNo < 0;
    m_lines.assign(read.size(), ViewLine());
    for (int i = ViewLineCount - 1; i >= 0; --i) {
        const Read& r = read[size_t(i)];
        ViewLine& line = m_lines[size_t(i)];
        // A sale line shows what is left after returns, 10 sold less 3 returned as 7, while a
        // return line shows the returned pieces themselves.
        const qint64 qty = isReturn ? r.ret.toLong() : r.qty.toLong() - r.ret.toLong();
        const qint64 bonus = isReturn ? r.bonRet.toLong() : r.bonus.toLong() - r.bonRet.toLong();
        line.nbr = r.nbr.toLong();
        line.col[0] = storedText(r.profit);
        line.col[1] = storedText(r.code);
        line.col[2] = storedText(r.name);
        line.col[3] = QString::number(qty);
        line.col[4] = QString::number(bonus);
        line.col[5] = storedText(r.price);
        line.col[6] = storedNumber(r.net, QStringLiteral("0.00"));
        line.col[7] = storedNumber(r.disc, QStringLiteral("0.00"));
        // The same profit as column 0; showItemProfit reads this one.
        line.col[8] = storedText(r.profit);
        line.col[9] = storedNumber(r.stax, QStringLiteral("0.00"));
        line.col[10] = storedNumber(r.retail, QStringLiteral("0.00"));
        line.col[11] = r.batch.isNull() && isReturn ? QStringLiteral(" ") : storedText(r.batch);
        ViewNet += r.net.numberOr(0);
        // Each profit goes through money() and back before it is added, so the total is the sum of
        // the figures as written.
        ViewProfit += Val(money(r.profit.numberOr(0)));
        ++ViewShownCount;
    }
    for (int row = 0; row < bound; ++row)
        showRow(row, row);
    showTotals();
}

// LIMIT 2 is enough to tell a single header from several. None or more than one falls back to
// account 1 and Counter Sale.
void InvoiceViewer::readHeader(qint32 invNo)
{
    struct Header {
        Value accNo, name, address, dat, time, sid;
    };
    std::vector<Header> headers;
    ignoringErrors(db(), [&] {
        QSqlQuery q = db().exec(QStringLiteral("SELECT AccNo, Name, Address, dat, InvTime, SID "
                                               "FROM InvPar WHERE InvNo = ? LIMIT 2"),
                                {Value(invNo)});
        while (q.next())
            headers.push_back({db().read(q, 0), db().read(q, 1), db().read(q, 2), db().read(q, 3),
                               db().read(q, 4), db().read(q, 5)});
    });
    if (headers.size() != 1) {
        m_screen.setText(kAccount, QStringLiteral("1"));
        m_screen.setText(indexed(QStringLiteral("Label4"), 0), QStringLiteral("Counter Sale"));
        return;
    }
    const Header& h = headers.front();
    m_screen.setText(kAccount, storedText(h.accNo));
    if (h.name.isNull() || h.name.isEmpty()) {
        m_screen.setText(indexed(QStringLiteral("Label4"), 0), QStringLiteral("counter sale"));
        m_screen.setText(indexed(QStringLiteral("Label4"), 1), QStringLiteral("XXXXXXXXXXXXX"));
    } else {
        m_screen.setText(indexed(QStringLiteral("Label4"), 0), storedText(h.name));
        m_screen.setText(indexed(QStringLiteral("Label4"), 1), storedText(h.address).left(30));
    }
    const QDate date = h.dat.toDate();
    m_shownDate = date;
    // A stored date that does not convert is shown as its raw text, and the time below is treated
    // alike.
    m_screen.setText(kDateLabel, date.isValid() ? longDate(date) : storedText(h.dat));
    const QTime time = h.time.toTime();
    m_screen.setText(kTimeLabel, time.isValid() ? time.toString(QStringLiteral("h:mm:ss AP"))
                                                : storedText(h.time));
    const Value salesman = ignoringErrors(db(), Value(), [&] {
        return GetFieldValue(db(), QStringLiteral("Saleman"), QStringLiteral("Name"),
                             QStringLiteral("sid = ?"), {h.sid});
    });
    m_screen.setText(kSalesmanLabel,
                     storedText(h.sid) + QStringLiteral("  ") + storedText(salesman));
}

// Writes the counters as they stand, so ViewShownCount, ViewNet and ViewProfit must be settled
// before the call.
void InvoiceViewer::showTotals()
{
    m_screen.setText(kLineCountLabel, QString::number(ViewShownCount));
    // The total the ledger holds for the shown invoice: a sale's whole total, a return's paisa.
    m_screen.setText(kTotalLabel, keptInvoiceTotalText(ViewInvNo < 0, ViewNet));
    m_screen.setText(indexed(kStatusBar, 1), QStringLiteral("Inv P : ") + money(ViewProfit));
}

// An index outside m_lines blanks the row, so callers such as ResetArr need not check how many
// lines are left.
void InvoiceViewer::showRow(int visibleRow, int arrayRow)
{
    if (arrayRow < 0 || arrayRow >= int(m_lines.size())) {
        emptyRow(visibleRow);
        return;
    }
    const ViewLine& line = m_lines[size_t(arrayRow)];
    for (const RowBox& box : kRowBoxes) {
        const QString& text = line.col[size_t(box.column)];
        m_screen.setText(cell(box.array, visibleRow),
                         box.column == 5 || box.column == 6 ? moneyOfText(text) : text);
    }
}

void InvoiceViewer::emptyRow(int visibleRow)
{
    for (const RowBox& box : kRowBoxes)
        m_screen.setText(cell(box.array, visibleRow), QString());
}

// ViewNet goes to zero because ShowInv adds to it. ViewInvNo, ViewLimit and the number box stay,
// which lets the browsing loops call this while they count and keeps what the clerk typed.
void InvoiceViewer::ClearView()
{
    ViewNet = 0;
    ViewVisRow = 0;
    ViewRow = 0;
    for (const QString& name : {kInvoiceLabel, kAccount, indexed(QStringLiteral("Label4"), 0),
                                indexed(QStringLiteral("Label4"), 1), kLineCountLabel, kTotalLabel,
                                kDateLabel, kTimeLabel, kSalesmanLabel})
        m_screen.setText(name, QString());
    for (int row = 0; row < kVisibleRows; ++row)
        emptyRow(row);
    m_lines.clear();
}

void InvoiceViewer::ResetArr(bool z)
{
    const int first = z ? ViewRow - 9 : ViewRow - 1;
    for (int row = 0; row < kVisibleRows; ++row)
        showRow(row, first + row);
}

// ---- browsing --------------------------------------------------------------------------------

void InvoiceViewer::numberEntered()
{
    // The clerk asked for this very number, so a miss is reported; the return tick uses the same
    // path silently.
    showNumber(true);
}

void InvoiceViewer::showNumber(bool tellNotFound)
{
    const QString typed = m_screen.trimmed(kNumberBox);
    ViewInvNo = ValInt32(typed);
    ClearView();
    ShowInv();
    // ShowInv may have moved on to a neighbouring number, so empty lines are the sign of a miss,
    // not a changed ViewInvNo.
    if (m_lines.empty()) {
        // Nothing of the invoice shown before stays: its totals and profit go too.
        ViewProfit = 0;
        showTotals();
        m_screen.setText(indexed(kStatusBar, 2), QStringLiteral("This Item : "));
        if (tellNotFound)
            m_session.services.prompt.message(
                PromptIcon::Information, QStringLiteral("Invoice View"),
                QStringLiteral("Invoice No %1 not found.").arg(typed));
    }
    m_screen.selectAll(kNumberBox);
    setFocus(kNumberBox);
}

// Walks down to the nearest sale with lines of any kind. A wholly returned one will do, since
// ShowInv goes on downwards from it by itself. The view is cleared at each step, so a walk that
// finds nothing ends empty at number 1; starting at 1 or below changes nothing.
void InvoiceViewer::browseUp()
{
    if (returnMode()) {
        RetInv(false);
        return;
    }
    bool found = false;
    while (ViewInvNo > 1) {
        ClearView();
        --ViewInvNo;
        if (hasLines(ViewInvNo, false)) {
            found = true;
            break;
        }
    }
    if (found) {
        ShowInv();
        // Takes out the number ShowInv has just written there; the invoice label still shows it.
        m_screen.setText(kNumberBox, QString());
    }
}

// Looks for open lines, unlike browseUp. With 8 wholly returned and 7 and 9 open, stopping at 8
// would let ShowInv step back to 7, and Down would be stuck there; this way it reaches 9.
void InvoiceViewer::browseDown()
{
    if (returnMode()) {
        RetInv(true);
        return;
    }
    bool found = false;
    while (ViewInvNo < ViewLimit) {
        ClearView();
        ++ViewInvNo;
        if (hasLines(ViewInvNo, true)) {
            found = true;
            break;
        }
    }
    if (found) {
        ShowInv();
        m_screen.setText(kNumberBox, QString());
    }
}

// The same walk among returns, whose numbers run downwards: true goes from -3 to -4 and on to
// ViewLimit, false climbs towards -1. ShowInv does not filter returns, so any line is enough here.
void InvoiceViewer::RetInv(bool b)
{
    bool found = false;
    while (b ? ViewInvNo > ViewLimit : ViewInvNo < -1) {
        ClearView();
        ViewInvNo += b ? -1 : 1;
        if (hasLines(ViewInvNo, false)) {
            found = true;
            break;
        }
    }
    if (found)
        ShowInv();
}

void InvoiceViewer::showReturnInvoices(bool ticked)
{
    // Written before showNumber runs, because ShowInv asks returnMode() which way to step.
    m_screen.setText(kReturnTick, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    const Value limit = ignoringErrors(db(), Value(), [&] {
        return ticked ? GetFieldValue(db(), QStringLiteral("invpar"), QStringLiteral("min(invno)"),
                                      QStringLiteral("Invno < 0"))
                      : GetFieldValue(db(), QStringLiteral("invpar"), QStringLiteral("max(invno)"),
                                      QStringLiteral("Invno > 0"));
    });
    // The limit is the far end of the chosen kind, -12 for returns -1 to -12, and also the invoice
    // shown at once. Without invoices of that kind it is 0, for which ShowInv shows nothing.
    ViewLimit = qint32(limit.numberOr(0));
    m_screen.setText(kNumberBox, QString::number(ViewLimit));
    showNumber(false);
}

// ---- moving through the lines --------------------------------------------------------------

void InvoiceViewer::lineDown(int visibleRow)
{
    // Rows count from zero: 12 lines end at ViewRow 11.
    if (ViewRow >= ViewLineCount - 1)
        return;
    // On the bottom row the lines scroll while the focus stays, so ViewVisRow keeps its value.
    if (visibleRow == kVisibleRows - 1) {
        ResetArr(true);
        ++ViewRow;
        showItemProfit();
        return;
    }
    // Both variables change before setFocus, which sends a code cell back to the row in
    // ViewVisRow; in the other order the focus would not move.
    ++ViewVisRow;
    ++ViewRow;
    setFocus(code(visibleRow + 1));
    showItemProfit();
}

// Mirrors lineDown: from the top row the lines scroll under the focus, from the others the focus
// goes up one row.
void InvoiceViewer::lineUp(int visibleRow)
{
    if (ViewRow < 1)
        return;
    if (visibleRow == 0) {
        ResetArr(false);
        --ViewRow;
        showItemProfit();
        return;
    }
    --ViewVisRow;
    --ViewRow;
    setFocus(code(visibleRow - 1));
    showItemProfit();
}

// The figure stays empty when ViewRow points at no line, as after a look-up that found nothing.
void InvoiceViewer::showItemProfit()
{
    QString profit;
    if (ViewRow >= 0 && ViewRow < int(m_lines.size()))
        profit = moneyOfText(m_lines[size_t(ViewRow)].col[8]);
    m_screen.setText(indexed(kStatusBar, 2), QStringLiteral("This Item : ") + profit);
}

// Paints the whole row when its code cell gains or loses the focus. Leaving takes the session's
// current colours, so a row that recolour skipped while focused catches up here.
void InvoiceViewer::rowFocus(int visibleRow, bool arriving)
{
    for (const RowBox& box : kRowBoxes) {
        const QString name = cell(box.array, visibleRow);
        if (arriving)
            m_screen.setColours(name, kGreen, VbColour::Blue);
        else
            m_screen.setColours(name, m_session.colours.of(InfoRow::InvoiceViewGridBackColor),
                                m_session.colours.of(InfoRow::InvoiceViewGridTextColor));
    }
    if (!arriving)
        m_screen.setText(indexed(kStatusBar, 2), QStringLiteral("This Item : "));
}

// ---- focus and events ------------------------------------------------------------------------

void InvoiceViewer::setFocus(const QString& control)
{
    // A code cell takes the focus only in the row that shows the focused line.
    const int row = rowOfCode(control);
    // The repeated call names the row in ViewVisRow and so passes this test at once.
    if (row >= 0 && row != ViewVisRow) {
        setFocus(code(ViewVisRow));
        return;
    }
    const QString old = m_screen.focus();
    // The old row is painted back before the new one is entered: leaving blanks the profit panel,
    // and showItemProfit below has to write after that.
    if (old != control) {
        const int oldRow = rowOfCode(old);
        if (oldRow >= 0)
            rowFocus(oldRow, false);
    }
    m_screen.placeFocus(control);
    if (row < 0 || old == control)
        return;
    rowFocus(row, true);
    showItemProfit();
}

void InvoiceViewer::focusArrived(const QString& control)
{
    // A report of a focus that setFocus has already placed ends here, so its handlers do not run
    // twice.
    if (control == m_screen.focus())
        return;
    setFocus(control);
    if (control == kFromBox || control == kToBox)
        m_screen.selectAll(control);
}

// F4 and F1 act in the number box and the code cells alike, while the arrows browse invoices in
// the one and lines in the other. The result is true for a key that was dealt with, even where its
// hook is not set.
bool InvoiceViewer::keyDown(const QString& control, int key, Qt::KeyboardModifiers)
{
    const int row = rowOfCode(control);
    if (control == kNumberBox || row >= 0) {
        switch (key) {
        case Qt::Key_F4:
            printShown();
            return true;
        case Qt::Key_F1:
            if (m_hooks.closeRelated)
                m_hooks.closeRelated();
            return true;
        default:
            break;
        }
    }
    if (control == kNumberBox) {
        switch (key) {
        case Qt::Key_Up:
            browseUp();
            return true;
        case Qt::Key_Down:
            browseDown();
            return true;
        case Qt::Key_F9:
            returnWhole();
            return true;
        default:
            return false;
        }
    }
    if (row >= 0) {
        switch (key) {
        case Qt::Key_Up:
            lineUp(row);
            return true;
        case Qt::Key_Down:
            lineDown(row);
            return true;
        default:
            return false;
        }
    }
    return false;
}

UiPrompt* InvoiceViewer::refusalPrompt()
{
    return &m_session.services.prompt;
}

// The invoice numbers a range is printed between.
forms::BoxForm InvoiceViewer::boxForm(const QString& control)
{
    return control == kFromBox || control == kToBox
               ? forms::BoxForm::whole(QStringLiteral("The invoice number"))
               : forms::BoxForm();
}

// Returns the character to enter, or 0 to swallow it. The account box lets just Backspace (8)
// through, and Enter leads from the first range box to the second and on to the report button.
int InvoiceViewer::keyPress(const QString& control, int ascii)
{
    if (control == kNumberBox) {
        if (ascii == 13) {
            numberEntered();
            return 0;
        }
        if (ascii == 27) {
            if (m_hooks.hide)
                m_hooks.hide();
            return 0;
        }
        return DateKey(ascii);
    }
    if (control == kAccount)
        return ascii == 8 ? ascii : 0;
    if (control == kFromBox || control == kToBox) {
        if (ascii == 13) {
            setFocus(control == kFromBox ? kToBox : QStringLiteral("Command1"));
            return 0;
        }
        return DigitsOnly(ascii);
    }
    const int row = rowOfCode(control);
    if (row >= 0 && (ascii == 'r' || ascii == 'R')) {
        returnItem(row);
        return 0;
    }
    return ascii;
}

void InvoiceViewer::textTyped(const QString& control, const QString& text)
{
    // The return tick follows the logic, which reads it as a mode: its click only asks for the
    // switch.
    if (control == kReturnTick)
        return;
    m_screen.textTyped(control, text);
}

void InvoiceViewer::clicked(const QString& control)
{
    // A click does not choose a line: the focus returns to the row of the focused line, so it
    // stays matched with ViewRow.
    if (rowOfCode(control) >= 0) {
        setFocus(code(ViewVisRow));
        return;
    }
    if (control == kReturnTick) {
        // textTyped ignores the tick, so returnMode() still gives the state before the click.
        showReturnInvoices(!returnMode());
        return;
    }
    const forms::ControlName name = forms::ControlName::parse(control);
    if (name.array == kStatusBar || name.array == QLatin1String("Lb2") || control == kTimeLabel ||
        control == kDateLabel) {
        // A hidden bar cannot be clicked itself; the labels are the way to bring it back.
        m_screen.setVisible(kStatusBar, !m_screen.control(kStatusBar).visible);
        return;
    }
    if (control == QLatin1String("Command1"))
        continuousPrint();
    else if (control == QLatin1String("Command2") && m_hooks.close)
        m_hooks.close();
    else if (control == QLatin1String("Command3"))
        exportToExcel();
    else if (control == QLatin1String("Command4") && m_hooks.showPosting)
        m_hooks.showPosting();
    else if (control == QLatin1String("Command5"))
        printShown();
}

} // namespace vz::sales
