// The entry cells of an invoice row (price, quantity, bonus, discount), the commit of a row into
// the line array, the quantity change of a committed line and the save keys of the discount cell.

#include "sales/InvoiceEntry.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/KeyFilters.h"
#include "data/Money.h"
#include "data/OptionTicks.h"
#include "data/TextNumber.h"
#include "forms/BoxForm.h"
#include "forms/KeyCodes.h"
#include "forms/StockShortage.h"
#include "report/Formatter.h"
#include "sales/SaleInvoiceStore.h"
#include "sales/SalesText.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vz::sales {

namespace {

using forms::kEnter;
using forms::kEscape;

// Shared by quantityCheck, bonusCheck and commitLine, which all refuse a row whose code cell is
// empty and send the focus back to that cell.
const QString kCodeTitle = QStringLiteral("Code ?");
const QString kEnterCode = QStringLiteral("Enter Code, Please!");
const QString kPriceCaption = QStringLiteral("The price");

// A line's quantity and bonus are stored in 32-bit columns and leave the stock together: a larger
// figure would wrap round to a negative one and raise the stock it should lower.
constexpr double kLargestQuantity = 2147483647.0;

// The columns of an item that the entry cells check against.
struct ItemRow {
    // readItem fills these by position, so their order must stay the order of the columns in its
    // SELECT. perpr is the cost of one piece in the profit, and stp is the third price that
    // priceCycle offers.
    Value name, stock, bonus, perpr, tradeprice, retail, stp;
};

// first is filled even when several rows share the code. The price key and the quantity and bonus
// checks are content with it, while commitLine insists on single.
struct ItemRead {
    std::optional<ItemRow> first;
    bool single = false; // exactly one row has the code
};

// The item with this code; a failing read counts as no row.
ItemRead readItem(Database& db, const QString& code)
{
    // When the read fails, the empty ItemRead given here is the result: no row and single false,
    // which callers handle just like an unknown code.
    return ignoringErrors(db, ItemRead{}, [&] {
        QSqlQuery q = db.exec(QStringLiteral("SELECT ItemName, Stock, Bonus, Perpr, Tradeprice, "
                                             "Retail, STP FROM stock WHERE ItemCode = ?"),
                              {Value(code)});
        ItemRead read;
        if (!q.next())
            return read;
        read.first = ItemRow{db.read(q, 0), db.read(q, 1), db.read(q, 2), db.read(q, 3),
                             db.read(q, 4), db.read(q, 5), db.read(q, 6)};
        // Asking for a second row is what tells a unique code from a duplicate one. The values of
        // the first row must be copied out before this, because next() moves the query off it.
        read.single = !q.next();
        return read;
    });
}

// A column without a number counts as 0, so sums and comparisons need no test of their own. A
// divisor still does, as in marginText.
double number(const Value& v)
{
    return v.numberOr(0);
}

// The two-decimal form shared by cells, panels and the line array. priceCycle compares prices as
// text, so both sides of its comparison must have this form.
QString money(const Value& v)
{
    return Formatter::format(v.toVariant(), QStringLiteral("0.00"));
}

// A stored number as the messages and panels show it: plain, "" for no value.
QString plainText(const Value& v)
{
    // Without this test a missing figure would go through the number formatting instead of staying
    // blank.
    if (v.isNull() || v.isEmpty())
        return {};
    return v.isNumber() ? plainNumberText(v.toDouble()) : v.textOr(QString());
}

// An amount as the program shows one in a message: up to fifteen digits, no trailing zeros.
QString amountText(double v)
{
    // Negative zero also equals 0.0 and ends here. commitLine passes the negated profit, so a line
    // with exactly no profit would otherwise be reported as a loss of "-0".
    if (v == 0.0)
        return QStringLiteral("0");
    return QString::number(v, 'g', 15);
}

// A line's amount: the discount off the price, the sales tax per unit added undiscounted.
double lineNet(double price, double qty, double disc, double stax)
{
    // Price 100, quantity 3, discount 10 and tax 2 give 0.9 * 300 + 2 * 3 = 276. The bonus pieces
    // have no part in it: they bring in neither price nor tax.
    return (1 - disc / 100) * (price * qty) + stax * qty;
}

QString marginText(const ItemRow& item)
{
    const double trade = number(item.tradeprice);
    // A trade price of 0, or none at all, would be a division by zero below, so the panel shows
    // the percent sign without a figure.
    if (trade == 0)
        return QStringLiteral("D:%");
    // The margin is a share of the trade price, not of the cost: trade 200 and cost 150 give (200
    // - 150) * 100 / 200, shown as "D:25%".
    return QStringLiteral("D:") + wholeText((trade - number(item.perpr)) * 100 / trade) +
           QStringLiteral("%");
}

} // namespace

// ---- colours and focus of the entry cells ------------------------------------------------------

bool InvoiceEntry::bonusEntryOn() const
{
    // Besides opening the bonus cell, this option decides the path of the focus: with it off,
    // quantityCheck goes straight to the discount, and Left in the discount cell goes straight
    // back to the quantity.
    return m_ticks.isTicked(QStringLiteral("mnuBonSt"));
}

// A return brings goods in, so the stock checks of quantityCheck, bonusCheck and quantityChange
// are skipped for it. commitLine still applies its batch check to a return when the batch option
// is on.
bool InvoiceEntry::returnInvoiceTicked() const
{
    return m_screen.text(QStringLiteral("Check2")) == QLatin1String("1");
}

void InvoiceEntry::paintFocusedCell(Cell cell, int i)
{
    const QString name = cellName(cell, i);
    m_screen.setColours(name, VbColour::White, VbColour::Blue);
    m_screen.selectAll(name);
}

void InvoiceEntry::highlightCommittedRow(int i)
{
    // CurRow counts lines from 0 and LastLine is their number, so CurRow equal to LastLine means
    // the entry row below the committed lines, which gets no highlight.
    if (m_state.CurRow >= m_state.LastLine)
        return;
    for (Cell c : {Cell::Name, Cell::Qty, Cell::Disc})
        m_screen.setColours(cellName(c, i), VbColour::LightGreen, VbColour::Blue);
}

// Undoes both paintFocusedCell and highlightCommittedRow with the colours set for the grid.
// Leaving the bonus cell resets that cell alone; leaving another cell resets name, quantity and
// discount with it.
void InvoiceEntry::restoreEntryColours(Cell cell, int i)
{
    const int back = m_session.colours.of(InfoRow::InvoiceGridBackColor);
    const int fore = m_session.colours.of(InfoRow::InvoiceGridTextColor);
    m_screen.setColours(cellName(cell, i), back, fore);
    if (cell == Cell::Bonus)
        return;
    for (Cell c : {Cell::Name, Cell::Qty, Cell::Disc})
        m_screen.setColours(cellName(c, i), back, fore);
}

void InvoiceEntry::entryCellGotFocus(Cell cell, int i)
{
    if (cell == Cell::Bonus && !bonusEntryOn())
        return;
    // The row is marked first because the focused cell may be one of the three marked cells. In
    // the other order the green would cover the white that shows where the focus is.
    highlightCommittedRow(i);
    paintFocusedCell(cell, i);
}

void InvoiceEntry::entryCellLostFocus(Cell cell, int i)
{
    if (cell == Cell::Bonus && !bonusEntryOn())
        return;
    // The same bonus test stands at the top of both focus handlers, so a bonus cell that was not
    // painted on entry is not repainted on leaving.
    restoreEntryColours(cell, i);
    const QString name = cellName(cell, i);
    if (cell == Cell::Price) {
        // A text that is no number stays as typed.
        m_screen.setText(name, Formatter::format(m_screen.text(name), QStringLiteral("0.00")));
    } else if (cell == Cell::Qty && m_screen.text(name).isEmpty()) {
        // An emptied quantity becomes a plain 0, which quantityCheck refuses on Enter with its own
        // message.
        m_screen.setText(name, QStringLiteral("0"));
    }
}

// ---- keys ---------------------------------------------------------------------------------------

bool InvoiceEntry::navigateEntryCell(Cell cell, int i, int key)
{
    // Row moves are tried before the keys below, and a true result means the key is used up. The
    // key handlers of the price, quantity and discount cells fall back on this method for keys
    // they don't treat themselves.
    if (rowMoveKey(cell, i, key))
        return true;
    switch (key) {
    case Qt::Key_Home:
        GoToRecovery();
        return true;
    case Qt::Key_End:
        setFocus(QStringLiteral("Text9"));
        return true;
    default:
        return false;
    }
}

bool InvoiceEntry::priceKeyDown(int i, int key, Qt::KeyboardModifiers modifiers)
{
    // Only the plus of the numeric keypad changes the price. The plus of the main keyboard lacks
    // the keypad modifier and goes on to the switch.
    if (key == Qt::Key_Plus && modifiers.testFlag(Qt::KeypadModifier)) {
        priceCycle(i);
        return true;
    }
    switch (key) {
    case Qt::Key_CapsLock:
        toggleProfitPanels();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On a refused price readAmountCell has already put the focus back on this cell, so Enter
        // counts as handled either way and only a good price moves on.
        if (readAmountCell(cellName(Cell::Price, i), kPriceCaption))
            setFocus(cellName(Cell::Qty, i));
        return true;
    case Qt::Key_Left: {
        // Either of the two options puts the batch cell between name and price, so Left stops
        // there first.
        const bool batchShown = m_ticks.isTicked(QStringLiteral("WarPrint")) ||
                                m_ticks.isTicked(QStringLiteral("mnuExp"));
        setFocus(cellName(batchShown ? Cell::Batch : Cell::Name, i));
        return true;
    }
    default:
        return navigateEntryCell(Cell::Price, i, key);
    }
}

// The cell's form takes one decimal point: a second one typed is refused there.
int InvoiceEntry::priceKeyPress(int, int ascii)
{
    return QtyKey(ascii);
}

bool InvoiceEntry::quantityKeyDown(int i, int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_CapsLock:
        toggleProfitPanels();
        return true;
    case Qt::Key_Left:
        setFocus(cellName(Cell::Price, i));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (key == Qt::Key_Up)
            moveRowUp(Cell::Qty, i);
        else
            moveRowDown(Cell::Qty, i);
        // A row reached by a scroll keeps the focus, so no got-focus handler marks it.
        const int row = m_state.CurVisRow;
        // The move may have changed CurVisRow, so row is read after it, while i is still the row
        // the key was pressed in. If the quantity cell of row i still has the focus, no focus
        // change took place and the colours must be set here.
        const bool focusStayed = m_screen.focus() == cellName(Cell::Qty, i);
        if (m_state.CurRow < m_state.LastLine) {
            for (Cell c : {Cell::Name, Cell::Qty, Cell::Disc}) {
                // If the focus did move, the got-focus handler has already painted the new
                // quantity cell as the focused one, and painting it green here would hide that.
                if (c != Cell::Qty || focusStayed)
                    m_screen.setColours(cellName(c, row), VbColour::LightGreen, VbColour::Blue);
            }
        }
        return true;
    }
    default:
        return navigateEntryCell(Cell::Qty, i, key);
    }
}

int InvoiceEntry::quantityKeyPress(int i, int ascii)
{
    // Enter comes through the digit filter unchanged and starts the check. The 0 returned
    // afterwards means that no character is left for the cell to take.
    const int key = DigitsOnly(ascii);
    if (key == kEnter) {
        quantityCheck(i);
        return 0;
    }
    return key;
}

int InvoiceEntry::bonusKeyPress(int i, int ascii)
{
    // With bonus entry off neither the filter nor the check applies, and the key is handed back as
    // it came.
    if (!bonusEntryOn())
        return ascii;
    const int key = DigitsOnly(ascii);
    if (key == kEnter) {
        bonusCheck(i);
        return 0;
    }
    return key;
}

bool InvoiceEntry::discountKeyDown(int i, int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Left:
        // The way back mirrors the way forward in quantityCheck, which skips the bonus cell under
        // the same condition.
        setFocus(cellName(bonusEntryOn() ? Cell::Bonus : Cell::Qty, i));
        return true;
    case Qt::Key_F8:
        PrintOnly();
        return true;
    case Qt::Key_F4:
        discountSaveAndPrint();
        return true;
    case Qt::Key_F5:
        discountSave();
        return true;
    case Qt::Key_F12:
        discountNewInvoice();
        return true;
    default:
        return navigateEntryCell(Cell::Disc, i, key);
    }
}

int InvoiceEntry::discountKeyPress(int i, int ascii)
{
    // Enter is tested before the decimal filter sees the key, so the commit does not depend on
    // what that filter lets through.
    if (ascii == kEnter) {
        commitLine(i);
        return 0;
    }
    return DecimalKey(ascii);
}

int InvoiceEntry::quantityChangeKeyPress(int ascii)
{
    if (ascii == kEnter) {
        quantityChange();
        return 0;
    }
    // Escape leaves the change unmade: the frame closes as the focus goes back to the row.
    if (ascii == kEscape) {
        setFocus(cellName(Cell::Code, m_state.CurVisRow));
        return 0;
    }
    return ascii;
}

// ---- checks of the price, quantity and bonus cells ---------------------------------------------

void InvoiceEntry::priceCycle(int i)
{
    // Each press moves one step from retail to trade price, then to STP and back to retail. With
    // 120, 100 and 110 the cell goes from "120.00" to "100.00", "110.00" and "120.00" again. A
    // price that matches neither of the first two starts over at retail, and an unknown code
    // leaves the cell alone.
    const QString code = m_screen.text(cellName(Cell::Code, i));
    const std::optional<ItemRow> item = readItem(m_session.db(), code).first;
    if (!item)
        return;
    const QString price = cellName(Cell::Price, i);
    const QString typed = m_screen.text(price);
    const QString retail = money(item->retail);
    const QString trade = money(item->tradeprice);
    if (typed == retail)
        m_screen.setText(price, trade);
    else if (typed == trade)
        m_screen.setText(price, money(item->stp));
    else
        m_screen.setText(price, retail);
}

// What the batch of the line in visible row i can still give that line: what the batch holds,
// plus what the stored lines of an invoice being edited took from it (their save gives it back
// first), less what the invoice's other lines take from it. A return takes nothing from a batch,
// so only the batch itself counts there.
qint64 InvoiceEntry::batchUnitsLeft(int i)
{
    Database& db = m_session.db();
    const QString code = m_screen.text(cellName(Cell::Code, i));
    const QString batch = m_screen.text(cellName(Cell::Batch, i));
    // A batch without a record counts as holding 0, so a sale from it is refused for any quantity
    // above that.
    qint64 left = qint32(GetFieldValue(db, QStringLiteral("Expiry"), QStringLiteral("Qty"),
                                       QStringLiteral("itemcode = ? AND Batch = ?"),
                                       {Value(code), Value(batch)})
                             .numberOr(0));
    if (returnInvoiceTicked())
        return left;
    if (m_state.EditingOldInv) {
        // The batch holds 10 and the stored invoice took 4 plus 1 bonus, of which 2 came back: 3
        // are added, making 13. If another line of the invoice takes 5, this line can have 8. A
        // failing read adds nothing.
        left += ignoringErrors(db, qint64(0), [&] {
            return qint64(SumColumn(db,
                                    QStringLiteral("SELECT COALESCE(Qty, 0) + COALESCE(Bonus, 0) - "
                                                   "COALESCE(Ret, 0) - COALESCE(BonRet, 0) FROM "
                                                   "Invoice WHERE InvNo = ? AND ItemCode = ? AND "
                                                   "Batch = ?"),
                                    {Value(m_state.CurInvNo), Value(code), Value(batch)})
                              .numberOr(0));
        });
    }
    // LastLine is held to the size of the array so that the loop can't read past its last row.
    const int lines = std::min(m_state.LastLine, kLineRows);
    for (int r = 0; r < lines; ++r) {
        // The current row is left out because its new figure is the one being tested. Counting the
        // committed figure as well would charge an edited line twice.
        if (r != m_state.CurRow && m_lines.at(r, ColCode) == code &&
            m_lines.at(r, ColBatch) == batch)
            left -= qRound64(Val(m_lines.at(r, ColQty))) + qRound64(Val(m_lines.at(r, ColBonus)));
    }
    return left;
}

// Taking exactly what is left is allowed. Unlike the stock check, this one gives no choice to go
// on: the message is shown and the focus returns to the quantity, even when the bonus caused the
// excess.
bool InvoiceEntry::refuseOverBatch(int i, double wanted)
{
    const qint64 left = batchUnitsLeft(i);
    if (wanted <= double(left))
        return false;
    forms::refuseBeyondBatch(m_session.services.prompt, left);
    const QString qty = cellName(Cell::Qty, i);
    m_screen.selectAll(qty);
    setFocus(qty);
    return true;
}

// Stock and bonus stock are judged as one sum, and the question comes up only when that sum is
// exceeded. True means the user declined; moving the focus is left to the caller, since the cell
// differs.
bool InvoiceEntry::refuseOverStock(double wanted, double stock, double bonus)
{
    return wanted > stock + bonus &&
           !forms::goOnBeyondStock(m_session.services.prompt, stock, bonus);
}

// The single limits are needed beside the sum, as a negative figure on one side could bring the
// sum back under the limit. The cell passed in is the one the user is sent back to, which may be
// the quantity, the bonus or the box of quantityChange.
bool InvoiceEntry::refuseQuantityBeyondColumn(double qty, double bonus, const QString& cell)
{
    if (qty <= kLargestQuantity && bonus <= kLargestQuantity && qty + bonus <= kLargestQuantity)
        return false;
    m_session.services.prompt.message(
        PromptIcon::Critical, QStringLiteral("Quantity ?"),
        QStringLiteral("The quantity and bonus of a line can not be more than 2147483647 "
                       "together."));
    m_screen.selectAll(cell);
    setFocus(cell);
    return true;
}

// For an amount worked out from several cells, where readAmountCell can't help because no single
// cell holds the text. The caller names the cell to correct.
bool InvoiceEntry::refuseAmountCell(const QString& cell, const QString& caption, double amount)
{
    if (!beyondAmountLimit(amount))
        return false;
    m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Amount ?"),
                                      amountLimitRefusal(caption));
    m_screen.selectAll(cell);
    setFocus(cell);
    return true;
}

// An empty result means that the text was refused and its cell is already selected and focused, so
// a caller has only to stop.
std::optional<double> InvoiceEntry::readAmountCell(const QString& cell, const QString& caption)
{
    const std::optional<double> amount =
        readBoxAmount(m_session.services.prompt, caption, m_screen.text(cell));
    if (!amount) {
        m_screen.selectAll(cell);
        setFocus(cell);
    }
    return amount;
}

// Runs on Enter in the quantity cell. Each failed check ends it, so the focus moves on only after
// the code, the column limit and the stock have passed. commitLine repeats the column limit and
// the batch check, because this method doesn't run when the cell is left by other means.
void InvoiceEntry::quantityCheck(int i)
{
    const QString codeCell = cellName(Cell::Code, i);
    const QString qtyCell = cellName(Cell::Qty, i);
    auto& prompt = m_session.services.prompt;
    if (m_screen.isEmpty(codeCell)) {
        prompt.message(PromptIcon::Information, kCodeTitle, kEnterCode);
        m_screen.setText(qtyCell, QString());
        setFocus(codeCell);
        return;
    }
    const double qty = Val(m_screen.text(qtyCell));
    if (qty == 0) {
        prompt.message(PromptIcon::Information, QStringLiteral("Stock ?"),
                       QStringLiteral("Enter the stock, Please!"));
        return;
    }
    if (refuseQuantityBeyondColumn(qty, Val(m_screen.text(cellName(Cell::Bonus, i))), qtyCell))
        return;
    const std::optional<ItemRow> item = readItem(m_session.db(), m_screen.text(codeCell)).first;
    // An unknown code also clears the quantity, so that the figure isn't carried over to the code
    // typed next.
    if (!item) {
        m_screen.setText(qtyCell, QString());
        setFocus(codeCell);
        return;
    }
    if (!m_ticks.isTicked(QStringLiteral("NegAllow")) && !returnInvoiceTicked()) {
        // With the batch option on, the batch decides and the stock question isn't asked. Only the
        // quantity is tested here; bonusCheck and commitLine test it together with the bonus.
        if (m_ticks.isTicked(QStringLiteral("mnuExp"))) {
            if (refuseOverBatch(i, qty))
                return;
        } else if (refuseOverStock(qty, number(item->stock), number(item->bonus))) {
            m_screen.selectAll(qtyCell);
            setFocus(qtyCell);
            return;
        }
    }
    m_screen.setColours(qtyCell, VbColour::Passed, VbColour::Black);
    setFocus(cellName(bonusEntryOn() ? Cell::Bonus : Cell::Disc, i));
}

// Follows quantityCheck but judges quantity and bonus together, since both leave the same stock.
// An empty or zero bonus is accepted.
void InvoiceEntry::bonusCheck(int i)
{
    const QString codeCell = cellName(Cell::Code, i);
    const QString bonusCell = cellName(Cell::Bonus, i);
    if (m_screen.isEmpty(codeCell)) {
        m_session.services.prompt.message(PromptIcon::Information, kCodeTitle, kEnterCode);
        m_screen.setText(bonusCell, QString());
        setFocus(codeCell);
        return;
    }
    if (refuseQuantityBeyondColumn(Val(m_screen.text(cellName(Cell::Qty, i))),
                                   Val(m_screen.text(bonusCell)), bonusCell))
        return;
    const std::optional<ItemRow> item = readItem(m_session.db(), m_screen.text(codeCell)).first;
    if (!item) {
        m_screen.setText(bonusCell, QString());
        setFocus(codeCell);
        return;
    }
    if (!m_ticks.isTicked(QStringLiteral("NegAllow")) && !returnInvoiceTicked()) {
        const double qty = Val(m_screen.text(cellName(Cell::Qty, i)));
        const double bonus = Val(m_screen.text(bonusCell));
        // The batch is tested even without a bonus. The stock question needs a bonus above 0,
        // because for the quantity alone quantityCheck has already put it.
        if (m_ticks.isTicked(QStringLiteral("mnuExp"))) {
            if (refuseOverBatch(i, qty + bonus))
                return;
        } else if (bonus > 0 &&
                   refuseOverStock(qty + bonus, number(item->stock), number(item->bonus))) {
            m_screen.selectAll(bonusCell);
            setFocus(bonusCell);
            return;
        }
    }
    setFocus(cellName(Cell::Disc, i));
}

// ---- the line commit ----------------------------------------------------------------------------

// The profit of the line the cells hold, as the save stores it: the amount the Net cell shows
// (to the paisa) less the sales tax and the cost of every piece that leaves.
double InvoiceEntry::typedLineProfit(int i) const
{
    // All figures come from the cells, so the row must still show the line when this runs.
    // commitLine calls it once for the loss question and once for the stored profit, both times
    // before any row is scrolled or emptied.
    const double qty = Val(m_screen.text(cellName(Cell::Qty, i)));
    const double stax = Val(m_screen.text(cellName(Cell::STax, i)));
    const double net = lineNet(Val(m_screen.text(cellName(Cell::Price, i))), qty,
                               Val(m_screen.text(cellName(Cell::Disc, i))), stax);
    // The cost the save stores with the line, not the cost panel's figure rounded to the paisa.
    const std::optional<ItemRow> item =
        readItem(m_session.db(), m_screen.text(cellName(Cell::Code, i))).first;
    // If the item can't be read, the cost shown in the panel stands in for it.
    const double cost = item ? number(item->perpr) : Val(m_screen.text(sbg1(4)));
    return storedLineProfit(net, stax, ValInt32(m_screen.text(cellName(Cell::Qty, i))),
                            ValInt32(m_screen.text(cellName(Cell::Bonus, i))), cost);
}

// The row takes input as the entry row of a new invoice does, the batch cell included; the bonus
// cell only while bonus entry is on.
void InvoiceEntry::enableVisibleRow(int i)
{
    for (Cell c : kRowTextCells) {
        // A bonus cell is left in the state it has, neither enabled nor put into the tab order,
        // while its option is off.
        if (c == Cell::Bonus && !bonusEntryOn())
            continue;
        m_screen.setEnabled(cellName(c, i), true);
        m_screen.setTabStop(cellName(c, i), entryCellInTabOrder(c));
    }
}

// After a commit or a load of lines: the row the focus goes to counts the lines before it, so
// the entry row below n lines shows "n / n".
void InvoiceEntry::showItemsCount()
{
    m_screen.setText(sbm1(1), QStringLiteral("Items : ") + QString::number(m_state.CurRow) +
                                  QStringLiteral(" / ") + QString::number(m_state.LastLine));
}

void InvoiceEntry::showCommitTotals()
{
    m_screen.setText(sbg1(12), wholeText(m_state.TotalProfit));
    m_screen.setText(QStringLiteral("Label12"), money(m_state.TotalNet));
    showBalanceWithInvoice();
    showItemsCount();
    showNewBalance();
    // These are the panels commitLine filled for the item just committed. They may be cleared only
    // after the line is stored, because its retail price is read back from panel 8.
    m_screen.setText(sbg1(2), QStringLiteral(" "));
    for (int panel : {4, 5, 8})
        m_screen.setText(sbg1(panel), QString());
}

// Works in a fixed order: check the cells, read the item, complete and format the cells, write the
// array row, move the counters and the focus, show the totals. Every early return comes before the
// first write to m_lines, so a refused line leaves the array as it was.
void InvoiceEntry::commitLine(int i)
{
    if (m_state.LinesLocked)
        return;
    auto& prompt = m_session.services.prompt;
    Database& db = m_session.db();
    const bool batchStyle = m_ticks.isTicked(QStringLiteral("mnuExp"));
    const QString codeCell = cellName(Cell::Code, i);
    const QString nameCell = cellName(Cell::Name, i);
    const QString priceCell = cellName(Cell::Price, i);
    const QString qtyCell = cellName(Cell::Qty, i);
    const QString bonusCell = cellName(Cell::Bonus, i);
    const QString discCell = cellName(Cell::Disc, i);
    const QString staxCell = cellName(Cell::STax, i);
    const QString batchCell = cellName(Cell::Batch, i);
    const QString netCell = cellName(Cell::Net, i);

    if (m_screen.isEmpty(codeCell)) {
        prompt.message(PromptIcon::Information, kCodeTitle, kEnterCode);
        m_screen.setText(discCell, QString());
        setFocus(codeCell);
        return;
    }
    // Exactly 80 percent still passes. A higher discount is cleared and must be typed again.
    if (Val(m_screen.text(discCell)) > 80) {
        prompt.message(PromptIcon::Information, QStringLiteral("Extra High !!"),
                       QStringLiteral("Extra high discount??????"));
        m_screen.setText(discCell, QString());
        setFocus(discCell);
        return;
    }
    // The quantity cell may have been left without its Enter.
    if (refuseQuantityBeyondColumn(Val(m_screen.text(qtyCell)), Val(m_screen.text(bonusCell)),
                                   qtyCell))
        return;
    // The price, and the line's amount before its discount, within the limit of money.
    const std::optional<double> typedPrice = readAmountCell(priceCell, kPriceCaption);
    // The price must be tested first, since the amount below uses its value. Absolute values keep
    // a negative tax from offsetting the price: price 100, tax 2 and quantity 3 are tested as 306.
    if (!typedPrice ||
        refuseAmountCell(priceCell, QStringLiteral("The line's amount"),
                         (std::fabs(*typedPrice) + std::fabs(Val(m_screen.text(staxCell)))) *
                             Val(m_screen.text(qtyCell))))
        return;
    // The batch in stock bounds every sale from it, whatever the negative-stock option says.
    if (batchStyle &&
        refuseOverBatch(i, Val(m_screen.text(qtyCell)) + Val(m_screen.text(bonusCell))))
        return;

    const double typedProfit = typedLineProfit(i);
    // A profit of exactly 0 is asked about too. The answer offered is No, which leads back to the
    // discount cell with its text selected.
    if (typedProfit <= 0) {
        const PromptAnswer answer =
            prompt.ask(PromptIcon::Question, QStringLiteral("LOSS In item Sale"),
                       QStringLiteral("You have LOSS = ") + amountText(-typedProfit) +
                           QStringLiteral(" in this item. Do you want to continue?"),
                       PromptAnswer::No);
        if (answer == PromptAnswer::No) {
            m_screen.selectAll(discCell);
            setFocus(discCell);
            return;
        }
    }
    // Used twice: on the cells as typed, and again once the name has been replaced by the stored
    // one and the optional cells have their defaults. An item stored without a name is stopped by
    // the second call.
    const auto anyEmpty = [&] {
        for (const QString& c : {codeCell, nameCell, qtyCell, priceCell}) {
            if (m_screen.isEmpty(c))
                return true;
        }
        return false;
    };
    if (anyEmpty()) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Empty Box Found"),
                       QStringLiteral("Fill the entries, please"));
        setFocus(codeCell);
        return;
    }
    m_screen.setEnabled(QStringLiteral("Command1"), false);

    const QString code = m_screen.text(codeCell);
    const ItemRead read = readItem(db, code);
    // No row and several rows are treated alike, since a line must belong to exactly one item. A
    // true single also guarantees that first has a value, which the reference below relies on.
    if (!read.single) {
        setFocus(codeCell);
        return;
    }
    const ItemRow& item = *read.first;
    m_screen.setText(nameCell, item.name.textOr(QString()));
    // An item without a sale price carries 1 until its first sale sets the price.
    if (number(item.stp) == 1) {
        // A failing update is ignored, so the line is committed even if the price could not be
        // stored with the item.
        ignoringErrors(db, [&] {
            db.exec(QStringLiteral("UPDATE stock SET STP = ? WHERE ItemCode = ?"),
                    {Value(Val(m_screen.text(priceCell))), Value(code)});
        });
    }
    // Stock 12 with bonus 3 is shown as "12(3)".
    m_screen.setText(sbg1(2), plainText(item.stock) + QLatin1Char('(') + plainText(item.bonus) +
                                  QLatin1Char(')'));
    m_screen.setText(sbg1(4), money(item.perpr));
    m_screen.setText(sbg1(5), marginText(item));
    // More than display: the commit below copies this panel's text into the line's retail column.
    m_screen.setText(sbg1(8), money(item.retail));

    m_screen.setText(QStringLiteral("Label40"), QStringLiteral("Not Saved"));
    m_screen.setColours(QStringLiteral("Label40"), m_screen.control(QStringLiteral("Label40")).back,
                        VbColour::Red);
    // From here on the invoice counts as changed, which lets the save keys run and makes
    // discountNewInvoice ask before it discards the lines.
    m_state.InvSaved = false;
    m_state.RowChanged = false;
    m_state.AutosaveDone = false;
    m_state.ShowsStoredInvoice = false;

    // Row kMaxCommittedLines is the last entry row the array has; a line appended there would
    // leave no entry row.
    const bool appending = m_state.CurRow >= m_state.LastLine;
    // A committed line may still be changed when no further one can be appended. Only an array
    // filled to its last row refuses both.
    if (m_state.LastLine >= kLineRows || (appending && m_state.LastLine >= kMaxCommittedLines)) {
        prompt.message(PromptIcon::Critical, QStringLiteral("UPPER LIMIT=500"),
                       QStringLiteral("YOU CAN  NOT ADD MORE THEN 500 ITEMS TO AN INVOICE"));
        return;
    }

    // Discount, tax and bonus are optional and get a zero here, so that the array holds a figure
    // for each. Quantity and price have no default and are caught by the check that follows.
    if (m_screen.text(discCell).isEmpty())
        m_screen.setText(discCell, QStringLiteral("0"));
    if (m_screen.text(staxCell).isEmpty())
        m_screen.setText(staxCell, QStringLiteral("0.00"));
    if (m_screen.text(bonusCell).isEmpty())
        m_screen.setText(bonusCell, QStringLiteral("0"));
    if (anyEmpty()) {
        prompt.message(PromptIcon::Information, QStringLiteral("Empty Box"),
                       QStringLiteral("Fill the empty box, please"));
        setFocus(codeCell);
        return;
    }
    if (m_screen.text(discCell) == QLatin1String("."))
        m_screen.setText(discCell, QStringLiteral("0"));
    m_state.SkipDoubleCheck = false;
    m_state.RowChanged = false;

    const double price = Val(m_screen.text(priceCell));
    const double qty = Val(m_screen.text(qtyCell));
    const double disc = Val(m_screen.text(discCell));
    // The sales tax is per unit, not discounted and no part of the profit.
    const double net = lineNet(price, qty, disc, Val(m_screen.text(staxCell)));
    // The amount is rounded to two decimals in the cell, and the array and the total both take it
    // from there. The total is thus the sum of the amounts shown, not of unrounded ones.
    m_screen.setText(netCell, money(net));
    m_screen.setText(discCell, money(disc));
    if (batchStyle) {
        for (int row = 0; row < kVisibleRows; ++row)
            m_screen.setLocked(cellName(Cell::Batch, row), true);
    }

    // r is the line's place in the array and i its place on the screen. They differ as soon as the
    // rows have scrolled.
    const int r = m_state.CurRow;
    const QString batch = m_screen.text(batchCell);
    const double profit = typedLineProfit(i);
    m_lines.set(r, ColIndex, QString::number(r));
    m_lines.set(r, ColCode, code);
    m_lines.set(r, ColName, m_screen.text(nameCell));
    m_lines.set(r, ColQty, m_screen.text(qtyCell));
    m_lines.set(r, ColBonus, m_screen.text(bonusCell));
    m_lines.set(r, ColPrice, m_screen.text(priceCell));
    m_lines.set(r, ColNet, m_screen.text(netCell));
    m_lines.set(r, ColDisc, m_screen.text(discCell));
    m_lines.set(r, ColProfit, money(profit));
    m_lines.set(r, ColSTax, m_screen.text(staxCell));
    m_lines.set(r, ColRetail, m_screen.text(sbg1(8)));
    m_lines.set(r, ColBatch, batch);
    const QDate expiry =
        batchStyle ? GetFieldValue(db, QStringLiteral("Expiry"), QStringLiteral("Exp_Date"),
                                   QStringLiteral("itemcode = ? AND Batch = ?"),
                                   {Value(code), Value(batch)})
                         .toDate()
                   : m_session.services.clock.today();
    // A batch without a valid date gives an empty text rather than a made-up date.
    m_lines.set(r, ColExpiry, expiry.isValid() ? expiry.toString(Qt::ISODate) : QString());

    if (appending) {
        ++m_state.LastLine;
        ++m_state.LineCount;
        // Capped because the number of rows on screen is fixed while the lines go on growing.
        m_state.UsedRows = std::min(m_state.UsedRows + 1, kLastVisibleRow);
        // LastLine has just been raised, so it is now the index of the new entry row. While that
        // row still fits on the screen it only has to be enabled.
        if (m_state.LastLine < kVisibleRows) {
            enableVisibleRow(m_state.LastLine);
        } else {
            // Once the screen is full, the last visible row stays the entry row and the lines move
            // up above it: row 0 shows line LastLine - kLastVisibleRow, and the row just above the
            // entry row shows line LastLine - 1.
            for (int row = 0; row < kLastVisibleRow; ++row)
                showLine(row, m_state.LastLine - kLastVisibleRow + row);
            emptyVisibleRow(kLastVisibleRow);
        }
        // A new line only adds to the totals, and its figures are taken from the array as they
        // were rounded there.
        m_state.TotalProfit = roundToCents(m_state.TotalProfit + Val(m_lines.at(r, ColProfit)));
        m_state.TotalNet += Val(m_lines.at(r, ColNet));
        m_state.TotalQty += ValInt32(m_lines.at(r, ColQty));
    } else {
        // The old figures of a changed line have been overwritten by now and can't be subtracted,
        // so the totals are built again from the array.
        recomputeTotals();
    }

    // The counters move before the focus so that the next row's got-focus handler sees them.
    if (i >= kLastVisibleRow) {
        // In the last visible row the focus has no row below to go to. CurRow moves on while the
        // focus stays in the same screen row, which is emptied if it has become the entry row.
        ResetArr(true);
        ++m_state.CurRow;
        if (m_state.CurRow == m_state.LastLine)
            emptyVisibleRow(kLastVisibleRow);
        setFocus(cellName(Cell::Code, kLastVisibleRow));
    } else {
        m_state.CurVisRow = i + 1;
        ++m_state.CurRow;
        setFocus(cellName(Cell::Code, i + 1));
    }
    // Comes after the counters have moved, so it is given the row that now has the focus and not
    // the one just committed.
    ShowRowInfo(m_state.CurRow);
    showCommitTotals();
}

void InvoiceEntry::quantityChange()
{
    // The label holds the array row of the line to change. A text that gives no valid row ends the
    // call before anything is read or written.
    const int r = ValInt32(m_screen.text(QStringLiteral("Label38")));
    if (!InvoiceLineArray::contains(r))
        return;
    const QString code = m_screen.text(QStringLiteral("Label36"));
    const QString box = QStringLiteral("TextQ");
    // Read as the quantity cell's text is taken: digits only, within the line's columns. The
    // line keeps the number read, as the row and the save show it.
    const std::optional<double> read =
        forms::readBoxFigure(m_session.services.prompt, boxForm(box), m_screen.text(box));
    if (!read) {
        m_screen.selectAll(box);
        setFocus(box);
        return;
    }
    const double newQty = *read;
    // The number is written back as plain digits, so "007" is stored and shown as "7".
    const QString typed = QString::number(qint64(newQty));
    // The line's bonus isn't changed here but still counts towards the common limit.
    if (refuseQuantityBeyondColumn(newQty, Val(m_lines.at(r, ColBonus)), box))
        return;
    if (!m_ticks.isTicked(QStringLiteral("NegAllow")) && !returnInvoiceTicked()) {
        const qint32 stock =
            qint32(GetFieldValue(m_session.db(), QStringLiteral("stock"), QStringLiteral("Stock"),
                                 QStringLiteral("ItemCode = ?"), {Value(code)})
                       .numberOr(0));
        // The full new quantity is compared, not just the increase. Going beyond the stock is the
        // user's choice, and a No leaves the line unchanged.
        if (newQty > stock && !forms::goOnBeyondStockQuantity(m_session.services.prompt, stock)) {
            m_screen.selectAll(box);
            setFocus(box);
            return;
        }
    }
    // The old figures are read before any column is written, because both ratios below and the
    // corrections of the totals depend on them.
    const double oldQty = Val(m_lines.at(r, ColQty));
    const double oldNet = Val(m_lines.at(r, ColNet));
    m_state.TotalNet -= oldNet;
    // Scaling the old amount keeps the discount and the tax in it: 4 pieces for 360 become 6 for
    // 540. An old quantity of 0 allows no ratio, so the amount is then the plain price times the
    // new quantity.
    const double newNet =
        oldQty != 0 ? newQty * oldNet / oldQty : newQty * Val(m_lines.at(r, ColPrice));
    m_lines.set(r, ColNet, money(newNet));

    const double oldProfit = Val(m_lines.at(r, ColProfit));
    // Profit is scaled in the same way. From an old quantity of 0 it can't be, and the stored
    // profit stays.
    if (oldQty != 0)
        m_lines.set(r, ColProfit, money(newQty * oldProfit / oldQty));
    // Takes the old profit out and puts in the one the array now holds. If the profit was left
    // alone, the two cancel out.
    m_state.TotalProfit =
        roundToCents(m_state.TotalProfit - oldProfit + Val(m_lines.at(r, ColProfit)));
    m_screen.setText(sbg1(12), wholeText(m_state.TotalProfit));

    m_lines.set(r, ColQty, typed);
    m_state.TotalQty += qint32(newQty) - qint32(oldQty);
    // Completes the exchange begun above: the old amount is already off the total, and the new one
    // is added as rounded in the array.
    m_state.TotalNet += Val(m_lines.at(r, ColNet));
    m_screen.setText(QStringLiteral("Label12"), money(m_state.TotalNet));
    showBalanceWithInvoice();

    // The array is already up to date, so this only refreshes the screen. If no visible row has
    // the code, nothing needs redrawing.
    for (int row = 0; row < kVisibleRows; ++row) {
        if (m_screen.text(cellName(Cell::Code, row)).toUpper() == code.toUpper()) {
            m_screen.setText(cellName(Cell::Net, row), m_lines.at(r, ColNet));
            m_screen.setText(cellName(Cell::Qty, row), typed);
            break;
        }
    }
    // Returning the focus to the row ends the change, just as Escape does in
    // quantityChangeKeyPress.
    setFocus(cellName(Cell::Code, m_state.CurVisRow));
}

// ---- save keys of the discount cell ------------------------------------------------------------

void InvoiceEntry::saveFromDiscountCell(bool print)
{
    auto& prompt = m_session.services.prompt;
    if (m_state.LastLine <= 0) {
        // Nothing committed: no empty invoice is saved.
        if (!print)
            prompt.message(PromptIcon::Critical, QStringLiteral("Already Saved"),
                           QStringLiteral("Invoice already Saved. Can not save again"));
        return;
    }
    // Any commit resets this flag, so an invoice can be saved again once a line has been added or
    // changed.
    if (m_state.InvSaved) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Already Saved"),
                       QStringLiteral("Already Saved. Can not save again"));
        return;
    }
    const QString question = print ? QStringLiteral("Do you want to save and print the List?")
                                   : QStringLiteral("Do you want to save the List?");
    if (prompt.ask(PromptIcon::Question, QStringLiteral("NOT Saved"), question,
                   PromptAnswer::Yes) == PromptAnswer::No)
        return;
    // Reached only with at least one committed line, unsaved changes and the user's consent.
    runSave(print);
}

void InvoiceEntry::discountSaveAndPrint()
{
    saveFromDiscountCell(true);
}

void InvoiceEntry::discountSave()
{
    saveFromDiscountCell(false);
}

void InvoiceEntry::discountNewInvoice()
{
    // An invoice without lines, or one already saved, has nothing to lose and is replaced without
    // a question. Otherwise No is the answer offered, and it keeps the invoice and the focus as
    // they are.
    if (m_state.LastLine > 0 && !m_state.InvSaved) {
        const PromptAnswer answer = m_session.services.prompt.ask(
            PromptIcon::Question, QStringLiteral("NOT Saved!"),
            QStringLiteral("This List is NOT saved!. Do You want to Refresh?"), PromptAnswer::No);
        if (answer == PromptAnswer::No)
            return;
    }
    NewInv();
    setFocus(QStringLiteral("Text8"));
}

} // namespace vz::sales
