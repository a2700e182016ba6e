// The row commit: the entry row checked, priced and stored as a line of the card.

#include "purchase/PurchaseEntry.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/Money.h"
#include "data/QuantityLimit.h"
#include "data/TextNumber.h"
#include "forms/BoxForm.h"
#include "purchase/PurchaseText.h"

#include <QRegularExpression>

#include <cmath>

namespace vz::purchase {

namespace {

bool isWholeNumber(const QString& text)
{
    static const QRegularExpression whole(QStringLiteral("^\\s*\\d+\\s*$"));
    return whole.match(text).hasMatch();
}

} // namespace

// The quantity, bonus and company cells feed whole-number columns: read as a whole box reads its
// text, a point, a minus or a number beyond 32 bits is refused in the column's name.
bool PurchaseEntry::cellFits(PCell c, int row)
{
    QString heading;
    // The refusal names the cell by the heading this profile gives its column.
    for (const GridColumn& column : m_profile.columns)
        if (column.cell == c)
            heading = column.heading;
    // On a refusal the text is selected and the focus returns to the cell, so the next number
    // typed replaces the wrong one.
    if (forms::readWholeBox(prompt(), heading, cell(c, row)))
        return true;
    m_screen.selectAll(cellName(c, row));
    setFocus(cellName(c, row));
    return false;
}

// The prices, discounts and tax, the line's amount and the item's stock with the line's units
// stay within the limits money and quantities are kept in; a cell beyond is refused by name.
bool PurchaseEntry::amountsFit(int row)
{
    // Goes through the columns this profile shows and stops at the first bad one, so the clerk
    // gets one message at a time. The batch-expiry price cell is left out because it holds a
    // month.
    for (const GridColumn& column : m_profile.columns) {
        const PCell c = column.cell;
        const bool amount = c == PCell::Retail || c == PCell::CoDisc || c == PCell::TP ||
                            c == PCell::Tax || c == PCell::Disc ||
                            (c == PCell::Price && m_profile.variant != Variant::BatchExpiry);
        if (amount && !readBoxAmount(prompt(), column.heading, cell(c, row),
                                     boxForm(cellName(c, row)).sign)) {
            m_screen.selectAll(cellName(c, row));
            setFocus(cellName(c, row));
            return false;
        }
    }
    // Bonus units count in both checks below, since they enter the stock like paid ones.
    const double units = cellValue(PCell::Qty, row) + cellValue(PCell::Bonus, row);
    // Signs are dropped and the discount is ignored, so a minus cannot hide a large figure. TP 100
    // and tax 5 on 10 paid and 2 bonus units are checked as 105 * 12 = 1260.
    const double amount =
        (std::fabs(cellValue(PCell::TP, row)) + std::fabs(cellValue(PCell::Tax, row))) * units;
    if (beyondAmountLimit(amount)) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Amount ?"),
                         amountLimitRefusal(QStringLiteral("The line's amount")));
        goTo(PCell::Qty, row, true);
        return false;
    }
    const QString code = cell(PCell::Code, row).trimmed();
    // If the stock cannot be read, the result is empty and the line passes this check.
    const std::optional<QString> beyond = ignoringErrors(db(), std::optional<QString>(), [&] {
        return itemBeyondQuantityLimit(db(), {{code, units}});
    });
    if (beyond) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Quantity ?"),
                         stockLimitRefusal(*beyond));
        goTo(PCell::Qty, row, true);
        return false;
    }
    return true;
}

// Runs the checks in order and stops at the first failure, after its message and, except for a
// full card, after moving the focus to a cell. It also fills an empty bonus, so it changes the row
// even when a later check fails.
bool PurchaseEntry::commitChecks(int row)
{
    const QString cmpCell = cellName(PCell::Cmp, row);
    if (cell(PCell::Cmp, row).trimmed().isEmpty()) {
        prompt().message(PromptIcon::Warning, QStringLiteral("Company??"),
                         QStringLiteral("Enter Company code please."));
        setFocus(cmpCell);
        return false;
    }
    // The bonus is optional, but cellFits and the price per unit need a number in it.
    if (cell(PCell::Bonus, row).trimmed().isEmpty())
        setCell(PCell::Bonus, row, QStringLiteral("0"));
    if (!cellFits(PCell::Cmp, row))
        return false;
    // A company cell that is no whole number would leave the line without a company code.
    const bool known = isWholeNumber(cell(PCell::Cmp, row)) &&
                       CountRecords(db(), QStringLiteral("company"), QStringLiteral("SNO=?"),
                                    {Value(ValInt32(cell(PCell::Cmp, row)))})
                               .numberOr(0) > 0;
    if (!known) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Company"),
                         QStringLiteral("Company with the given code dos not exist. Enter a "
                                        "valid Company, please."));
        setFocus(cmpCell);
        return false;
    }
    if (m_profile.variant == Variant::BatchExpiry) {
        if (cell(PCell::Price, row).isEmpty()) {
            prompt().message(PromptIcon::Critical, QStringLiteral("Expriy Date ?"),
                             QStringLiteral("Expiry date can not be empty"));
            setFocus(cellName(PCell::Price, row));
            return false;
        }
        if (cell(PCell::Batch, row).trimmed().isEmpty()) {
            prompt().message(PromptIcon::Critical, QStringLiteral("Batch ?"),
                             QStringLiteral("Batch Number can not be empty"));
            setFocus(cellName(PCell::Batch, row));
            return false;
        }
    } else {
        m_screen.setEnabled(QStringLiteral("CmdRestore"), false);
    }
    const QString tp = cell(PCell::TP, row);
    if (cell(PCell::Code, row).isEmpty() || cell(PCell::Qty, row).isEmpty() || tp.isEmpty() ||
        tp == QLatin1String("0")) {
        prompt().message(PromptIcon::Information, QStringLiteral("Empty Box"),
                         QStringLiteral("Fill the box with a valid entry, please"));
        setFocus(cellName(PCell::Code, row));
        return false;
    }
    if (!cellFits(PCell::Qty, row) || !cellFits(PCell::Bonus, row))
        return false;
    // A quantity that reads as zero ("00") would price the line by a division by zero.
    const double qty = cellValue(PCell::Qty, row);
    // commitRow divides by quantity plus bonus for the unit cost, and by the quantity alone for a
    // missing prior cost, so neither may be 0.
    if (qty == 0 || qty + cellValue(PCell::Bonus, row) == 0) {
        prompt().message(PromptIcon::Information, QStringLiteral("Quantity ?"),
                         QStringLiteral("Enter the quantity, please!. Zero is invaid"));
        goTo(PCell::Qty, row, true);
        return false;
    }
    if (!amountsFit(row))
        return false;
    // Just a new line is stopped by a full card; a stored line, where CurLine is below LineCount,
    // can still be rewritten.
    if (m_state.CurLine >= m_state.LineCount && m_state.LineCount >= kMaxLines) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Card Full"),
                         QStringLiteral("This card holds 500 lines, as many as a card can. Save "
                                        "it and enter the other items on a new card."));
        return false;
    }
    return true;
}

// Takes the entry row to a card line in three stages: checks and questions that may still return,
// then the calculated cells and the line itself, then the totals and the move to the next line.
// Returns belong in the first stage, or a half-stored line would remain.
void PurchaseEntry::commitRow(int row)
{
    // A saved card takes no more changes; the key is passed over without a message.
    if (m_state.CardSaved)
        return;
    if (cell(PCell::Code, row).isEmpty()) {
        setFocus(cellName(PCell::Code, row));
        return;
    }
    if (!commitChecks(row))
        return;

    const Variant v = m_profile.variant;
    const double disc = cellValue(PCell::Disc, row);
    const double tp = cellValue(PCell::TP, row);
    const double qty = cellValue(PCell::Qty, row);
    const double bonus = cellValue(PCell::Bonus, row);
    const double tax = cellValue(PCell::Tax, row);
    const double price = cellValue(PCell::Price, row);
    // The cost of one unit with the discount taken off and the bonus units sharing it. TP 100,
    // discount 10 and 10 paid plus 2 bonus units give 0.9 * 1000 / 12 = 75.
    const double discounted = (1 - disc / 100) * (tp * qty) / (qty + bonus);

    if (v != Variant::BatchExpiry) {
        // On the detailed card a sale price of 0 (the cell opens on it for an item without
        // one) is no price: it is asked for rather than offered as a price below cost that Yes
        // would store. The short card keeps its margin of 0.00 for a price of 0.
        if (v == Variant::Detailed && price <= 0) {
            prompt().message(PromptIcon::Information, QStringLiteral("Sale Price"),
                             QStringLiteral("Enter the sale price of the item, please."));
            goTo(PCell::Price, row, true);
            return;
        }
        // The short card compares the plain TP, the detailed one the cost per unit after discount
        // and bonus. A price equal to the cost also raises the question: at a cost of 75, a price
        // of 75 is asked about and 75.01 is not.
        const double cost = v == Variant::Short ? tp : discounted;
        if (cost >= price) {
            const QString first = v == Variant::Short
                                      ? QStringLiteral("Sale Sale Price should not be less than "
                                                       "Cost Price. Correct it Please")
                                      : QStringLiteral("Sale TP should not be less than Cost "
                                                       "Price. Correct it Please");
            // The cost is rounded to two decimals for the message alone; the comparison above used
            // the full value.
            const QString text = first + QStringLiteral("\r\nAverage Cost Price = ") +
                                 plainNumberText(std::nearbyint(cost * 100) / 100);
            // No is the default answer, and anything but Yes goes back to the price with nothing
            // stored.
            if (prompt().ask(PromptIcon::Information, QStringLiteral("Lesser STP"), text,
                             PromptAnswer::No) != PromptAnswer::Yes) {
                goTo(PCell::Price, row, true);
                return;
            }
        }
    }
    // No return follows from here on: the row is accepted and will be stored.
    m_state.RowPending = false;

    double total = 0;
    // With a unit cost of 75, 12 units and a tax of 2 per unit, both longer styles give 900 + 24 =
    // 924. The short card multiplies TP by the paid quantity and leaves discount, bonus and tax
    // out.
    if (v == Variant::Detailed)
        total = (qty + bonus) * discounted + tax * (qty + bonus);
    else if (v == Variant::BatchExpiry)
        total = (qty + bonus) * (discounted + tax);
    else
        total = tp * qty;
    setCell(PCell::Total, row, money(total));
    // The month is taken afresh from the date in DTP, so that date decides what is stored, not the
    // text in the cell.
    if (v == Variant::BatchExpiry)
        setCell(PCell::Price, row,
                QDate::fromString(m_screen.text(QStringLiteral("DTP")), Qt::ISODate)
                    .toString(QStringLiteral("MMM-yyyy")));
    else
        setCell(PCell::Price, row, money(price));

    // CurLine is either a stored line, which is overwritten, or equal to LineCount, which adds a
    // new one.
    const int line = m_state.CurLine;
    CardLine& l = m_lines[line];
    l[Col::Index] = QString::number(line);
    l[Col::Code] = cell(PCell::Code, row).trimmed();
    const QString name = cell(PCell::Name, row);
    // The longer cards keep one capital at the start of the whole name: "ASPIRIN Tab" is stored as
    // "Aspirin tab".
    l[Col::Name] =
        v == Variant::Short ? name.toUpper() : name.left(1).toUpper() + name.mid(1).toLower();
    l[Col::TP] = fixed2(cell(PCell::TP, row));
    l[Col::Qty] = cell(PCell::Qty, row);
    // Copied from the cell written above, so the line carries the same formatted amount the clerk
    // sees, and the card total adds up those amounts.
    l[Col::Total] = cell(PCell::Total, row);
    l[Col::Bonus] = cell(PCell::Bonus, row);
    l[Col::Price] = cell(PCell::Price, row);
    l[Col::Cmp] = cell(PCell::Cmp, row);
    if (v == Variant::Short) {
        // On the short card the discount is the margin between TP and sale price: TP 80 and price
        // 100 give 20. A price of 0 gets 0, which avoids the division.
        l[Col::Disc] = price == 0 ? money(0) : money(100 * (1 - tp / price));
        l[Col::CoDisc] = l[Col::Retail] = l[Col::Tax] = QStringLiteral("0");
        l[Col::Batch] = QStringLiteral(" ");
    } else {
        l[Col::Disc] = fixed2(cell(PCell::Disc, row));
        l[Col::CoDisc] = fixed2(cell(PCell::CoDisc, row));
        l[Col::Retail] = fixed2(cell(PCell::Retail, row));
        l[Col::Batch] = cell(PCell::Batch, row);
        l[Col::Tax] = fixed2(cell(PCell::Tax, row));
    }
    // Cost and units as they stand in stock are noted with the line. A loaded card's line that
    // already has a prior cost keeps both figures; otherwise they are read again at each commit.
    if (l[Col::PriorCost].trimmed().isEmpty() || !m_state.CardLoaded) {
        const Params code{Value(l[Col::Code])};
        const Value cost = GetFieldValue(db(), QStringLiteral("stock"), QStringLiteral("Perpr"),
                                         QStringLiteral("ItemCode=?"), code);
        if (cost.isEmpty() || cost.isNull()) {
            // Without a cost in stock, the line supplies one per paid unit. On the detailed card a
            // total of 924 for 10 units with a tax of 2 gives 92.4 - 2 = 90.4.
            double fallback = num(l[Col::Total]) / num(l[Col::Qty]);
            if (v == Variant::Detailed)
                fallback -= num(l[Col::Tax]);
            l[Col::PriorCost] = plainNumberText(fallback);
        } else {
            l[Col::PriorCost] = plainNumberText(cost.numberOr(0));
        }
        const Value units =
            GetFieldValue(db(), QStringLiteral("stock"), QStringLiteral("Stock + Bonus"),
                          QStringLiteral("ItemCode=?"), code);
        // With no stock figure to read, the line's own quantity and bonus are used.
        l[Col::PriorUnits] = units.isEmpty() || units.isNull()
                                 ? plainNumberText(num(l[Col::Qty]) + num(l[Col::Bonus]))
                                 : plainNumberText(units.numberOr(0));
    }

    // Decided before LineCount grows, since the comparison would fail afterwards; the opening of
    // the next row below depends on it too.
    const bool appended = line == m_state.LineCount;
    if (appended) {
        ++m_state.LineCount;
        ++m_state.ShownLines;
        m_state.CardTotal += num(l[Col::Total]);
    } else {
        // The old amount of a rewritten line is already overwritten and cannot be subtracted, so
        // the total is added up anew from all lines.
        double sum = 0;
        for (int r = 0; r < m_state.LineCount; ++r)
            sum += num(m_lines.at(r, Col::Total));
        m_state.CardTotal = sum;
    }
    showTotals();
    m_screen.setText(QStringLiteral("Label4"),
                     QStringLiteral("Items : ") + QString::number(m_state.LineCount));
    showSaved(false);

    // The cursor moves to the next line; past the bottom row the rows scroll by one line.
    m_state.CurLine = line + 1;
    // The new cursor line must stay visible. When it lies kVisibleRows below FirstShown,
    // FirstShown rises by one, each row is redrawn, and the cursor lands on the bottom row.
    if (m_state.CurLine - m_state.FirstShown > kVisibleRows - 1) {
        m_state.FirstShown = m_state.CurLine - (kVisibleRows - 1);
        for (int k = 0; k < kVisibleRows; ++k)
            showLine(k, m_state.FirstShown + k);
    }
    m_state.ScreenRow = m_state.CurLine - m_state.FirstShown;
    // A new line needs a fresh row opened after it. After a rewritten line the next row is already
    // there.
    if (appended)
        openRow(m_state.ScreenRow, true);
    // ScreenRow has to be set before this, because gotFocus turns away a Code cell in any other
    // row.
    setFocus(cellName(PCell::Code, m_state.ScreenRow));
    PrepareRow(m_state.CurLine);
    m_screen.setText(sb1(5), QString());
    m_screen.setText(sb1(4), QString());
}

} // namespace vz::purchase
