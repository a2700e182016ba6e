// The "Add Item" frame `FrmAdd` and the Load Card frame `Frame8` of the invoice window.

#include "data/AppSession.h"
#include "data/IgnoringErrors.h"
#include "data/KeyFilters.h"
#include "data/Money.h"
#include "data/TextNumber.h"
#include "forms/BoxForm.h"
#include "report/Formatter.h"
#include "sales/AddItemStore.h"
#include "sales/InvoiceEntry.h"
#include "sales/SalesText.h"
#include "sales/StoredCells.h"

#include <cmath>

namespace vz::sales {

namespace {

const QString kAddFrame = QStringLiteral("FrmAdd");
const QString kCodeBox = QStringLiteral("Text13");
const QString kNameBox = QStringLiteral("Text14");
const QString kCostBox = QStringLiteral("Text15");
const QString kPriceBox = QStringLiteral("Text16");
const QString kTaxBox = QStringLiteral("Text17");
const QString kStockBox = QStringLiteral("Text18");
const QString kBonusBox = QStringLiteral("Text19");
const QString kAddButton = QStringLiteral("Command4");
const QString kClearButton = QStringLiteral("Command8");
const QString kCloseButton = QStringLiteral("Command5");
const QString kCardFrame = QStringLiteral("Frame8");
const QString kCardList = QStringLiteral("List1");

// The boxes in their order: Up moves to the one before, Down to the one after.
const QStringList& addBoxes()
{
    // The order also drives more than the arrow keys: lookupNewCode empties everything after the
    // first entry, and Enter in addItemKeyPress goes to the next entry. The code box has to stay
    // first and the bonus box last.
    static const QStringList boxes = {kCodeBox, kNameBox,  kCostBox, kPriceBox,
                                      kTaxBox,  kStockBox, kBonusBox};
    return boxes;
}

} // namespace

// Shows the boxes as they stand. CloseAddItem empties them on the way out, so the frame normally
// opens blank.
void InvoiceEntry::showAddItem()
{
    m_screen.setVisible(kAddFrame, true);
    setFocus(kCodeBox);
}

void InvoiceEntry::emptyAddItemBoxes()
{
    for (const QString& box : addBoxes())
        m_screen.setText(box, QString());
}

// Leaves the frame without adding anything and gives the focus back to the code cell of the
// invoice's current visible row.
void InvoiceEntry::CloseAddItem()
{
    emptyAddItemBoxes();
    m_screen.setVisible(kAddFrame, false);
    setFocus(cellName(Cell::Code, m_state.CurVisRow));
}

void InvoiceEntry::clearAddItem()
{
    emptyAddItemBoxes();
    setFocus(kCodeBox);
    // addItemCommand disables the button after writing a card line; clearing the frame makes it
    // usable for the next item.
    m_screen.setEnabled(kAddButton, true);
}

// Shared by the lookup on Enter, the check on Add and the CodeExists thrown inside the
// transaction, so all three end alike: the other boxes keep their text and the code stands
// selected, ready to be typed over.
void InvoiceEntry::refuseExistingCode(const QString& code, const QString& name)
{
    m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Code Exists"),
                                      QStringLiteral("Code : ") + code +
                                          QStringLiteral(" already exists for : ") +
                                          name.toUpper());
    m_screen.selectAll(kCodeBox);
    setFocus(kCodeBox);
}

// Runs on Enter in a filled code box. A code that is taken is refused at once, before the clerk
// fills the other boxes; a free one opens the name box.
void InvoiceEntry::lookupNewCode()
{
    const QString code = m_screen.text(kCodeBox);
    Database& db = m_session.db();
    const Value name = db.scalar(QStringLiteral("SELECT ItemName FROM stock WHERE ItemCode = ? "
                                                "LIMIT 1"),
                                 {Value(code)});
    if (!name.isEmpty()) {
        refuseExistingCode(code, name.textOr(QString()));
        return;
    }
    // mid(1) skips the code box: the code just checked stays, while values left from an earlier
    // item go, so they cannot be added under the new code.
    for (const QString& box : addBoxes().mid(1))
        m_screen.setText(box, QString());
    m_screen.setEnabled(kAddButton, true);
    m_screen.setEnabled(kNameBox, true);
    setFocus(kNameBox);
}

// Checks the boxes from the cheapest test to the dearest and stops at the first that fails, with
// the focus on a box to correct. Only when all pass is the item handed to addItemWithCard, which
// does the writing.
void InvoiceEntry::addItemCommand()
{
    const QString code = m_screen.text(kCodeBox);
    UiPrompt& prompt = m_session.services.prompt;
    if (code.isEmpty()) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Code ?"),
                       QStringLiteral("Fill the code box, please"));
        return;
    }
    // A failed query counts here as "not found". That does not let a duplicate through, because
    // addItemWithCard looks the code up again in its transaction and its errors are shown below.
    const Value existing = ignoringErrors(m_session.db(), Value(), [&] {
        return m_session.db().scalar(
            QStringLiteral("SELECT ItemName FROM stock WHERE ItemCode = ? LIMIT 1"), {Value(code)});
    });
    if (!existing.isEmpty()) {
        refuseExistingCode(code, existing.textOr(QString()));
        return;
    }
    // The first incomplete box takes the focus; nothing is said.
    const auto incomplete = [&](const QString& box, bool zeroCounts) {
        // With zeroCounts the box needs a number other than 0, so an empty cost and a cost of "0"
        // both stop the entry. Without it only an empty box does: a tax, stock or bonus of "0" is
        // accepted.
        return zeroCounts ? Val(m_screen.text(box)) == 0 : m_screen.text(box).isEmpty();
    };
    for (const auto& [box, zero] :
         {std::pair{kNameBox, false}, std::pair{kCostBox, true}, std::pair{kPriceBox, true},
          std::pair{kTaxBox, false}, std::pair{kStockBox, false}, std::pair{kBonusBox, false}}) {
        if (incomplete(box, zero)) {
            setFocus(box);
            return;
        }
    }

    // The opening stock and bonus become counts of the item master and the card line.
    const std::optional<qint32> stock =
        forms::readWholeBox(prompt, QStringLiteral("Stock"), m_screen.text(kStockBox));
    // Bonus is read only after stock was read, so when both are wrong the clerk is sent to the
    // stock box first.
    const std::optional<qint32> bonus =
        stock ? forms::readWholeBox(prompt, QStringLiteral("Bonus"), m_screen.text(kBonusBox))
              : std::nullopt;
    if (!stock || !bonus) {
        const QString box = stock ? kBonusBox : kStockBox;
        m_screen.selectAll(box);
        setFocus(box);
        return;
    }

    // The prices and the opening stock's amount within the limit money keeps to the paisa.
    for (const auto& [box, caption] :
         {std::pair{kCostBox, "The cost"}, std::pair{kPriceBox, "The sale price"},
          std::pair{kTaxBox, "The tax"}}) {
        if (!readAmountCell(box, QString::fromLatin1(caption)))
            return;
    }
    // For a cost of 85, a tax of 5, stock 10 and bonus 2 the amount tested is 90 * 12 = 1080.
    // Absolute values keep a negative tax from hiding a large cost, and the counts are added as
    // doubles because two 32-bit counts can overflow when summed. addItemWithCard applies the same
    // test, but throws.
    if (refuseAmountCell(
            kStockBox, QStringLiteral("The line's amount"),
            (std::fabs(Val(m_screen.text(kCostBox))) + std::fabs(Val(m_screen.text(kTaxBox)))) *
                (double(*stock) + double(*bonus))))
        return;

    NewItem item;
    item.code = code;
    item.name = m_screen.text(kNameBox);
    item.cost = Val(m_screen.text(kCostBox));
    item.salePrice = Val(m_screen.text(kPriceBox));
    item.tax = Val(m_screen.text(kTaxBox));
    item.stock = *stock;
    item.bonus = *bonus;
    item.day = m_session.services.clock.today();
    std::optional<qint32> card;
    try {
        // The code may have been taken since the check above; CodeExists then brings the existing
        // name along for the same refusal as before.
        card = addItemWithCard(m_session.db(), item);
    } catch (const CodeExists& exists) {
        refuseExistingCode(code, exists.name);
        return;
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Stock Added"),
                       QString::fromUtf8(error.what()));
        return;
    }
    // A card number comes back only when there was opening stock or bonus. The button then stays
    // disabled until clearAddItem or a successful lookupNewCode. Without a card it stays enabled,
    // and pressing it again meets the existing-code check.
    if (card) {
        setFocus(kAddButton);
        m_screen.setEnabled(kAddButton, false);
    }
    prompt.message(PromptIcon::Information, QStringLiteral("Stock Added"),
                   QStringLiteral("Item Added"));
}

// Returns true when the key is used up here, false when it is left to the caller.
bool InvoiceEntry::addItemKeyDown(const QString& control, int key)
{
    if (control == kAddButton && key == Qt::Key_Right) {
        setFocus(kClearButton);
        return true;
    }
    const int index = int(addBoxes().indexOf(control));
    if (index < 0 || (key != Qt::Key_Up && key != Qt::Key_Down))
        return false;
    // The focus stays in the name box while there is no code.
    if (control == kNameBox && key == Qt::Key_Down && m_screen.text(kCodeBox).isEmpty())
        return true;
    // Up in the code box moves nowhere but still counts as handled. Down in the bonus box leads on
    // to the Add button.
    if (key == Qt::Key_Up && index > 0)
        setFocus(addBoxes().at(index - 1));
    else if (key == Qt::Key_Down)
        setFocus(index + 1 < addBoxes().size() ? addBoxes().at(index + 1) : kAddButton);
    return true;
}

// Returns the character the control should receive: 0 swallows the key, any other value is passed
// on. Escape (27) closes the frame from whichever of its controls has the focus.
int InvoiceEntry::addItemKeyPress(const QString& control, int ascii)
{
    if (ascii == 27) {
        CloseAddItem();
        return 0;
    }
    if (control == kAddButton || control == kClearButton || control == kCloseButton) {
        if (ascii != 13)
            return ascii;
        clicked(control);
        return 0;
    }
    if (ascii == 13) {
        // Enter does not leave an empty box, so a zero tax, stock or bonus has to be typed as "0".
        if (m_screen.text(control).isEmpty())
            return 0;
        if (control == kCodeBox) {
            lookupNewCode();
        } else if (control == kNameBox) {
            if (!m_screen.text(kCodeBox).isEmpty()) {
                m_screen.setEnabled(kCostBox, true);
                setFocus(kCostBox);
            }
        } else if (control == kCostBox) {
            setFocus(kPriceBox);
        } else if (control == kBonusBox) {
            // Bonus needs stock beside it on this path: with stock "0" and bonus "5", Enter turns
            // the bonus into "0". Leaving the box with Down does not run this.
            if (Val(m_screen.text(kStockBox)) == 0)
                m_screen.setText(kBonusBox, QStringLiteral("0"));
            setFocus(kAddButton);
        } else {
            // Price, tax and stock come here. The bonus box, last in the list, has its own branch
            // above, so index + 1 stays within the list for them.
            const int index = int(addBoxes().indexOf(control));
            const QString next = addBoxes().at(index + 1);
            m_screen.setEnabled(next, true);
            setFocus(next);
        }
        return 0;
    }
    if (control == kCostBox || control == kPriceBox || control == kTaxBox)
        return DecimalKey(ascii);
    if (control == kStockBox || control == kBonusBox)
        return DigitsOnly(ascii);
    return ascii;
}

// The form of a box's content: amounts for the three prices, whole numbers for the two counts. The
// code and name boxes get the default form.
forms::BoxForm InvoiceEntry::addItemBoxForm(const QString& control) const
{
    if (control == kCostBox)
        return forms::BoxForm::amount(QStringLiteral("The cost"));
    if (control == kPriceBox)
        return forms::BoxForm::amount(QStringLiteral("The price"));
    if (control == kTaxBox)
        return forms::BoxForm::amount(QStringLiteral("The sales tax"));
    if (control == kStockBox)
        return forms::BoxForm::whole(QStringLiteral("Stock"));
    if (control == kBonusBox)
        return forms::BoxForm::whole(QStringLiteral("Bonus"));
    return {};
}

// ---- Load Card ------------------------------------------------------------------------------

void InvoiceEntry::loadCardCommand()
{
    m_screen.setVisible(kCardFrame, true);
    Database& db = m_session.db();
    // A second press lists the cards afresh: a card listed twice could be chosen twice and
    // its lines loaded twice.
    cardEntries.clear();
    // cardEntries and cardNumbers run in parallel: entry i of the list is card cardNumbers[i].
    // They must be filled and emptied together, since loadCardOk turns the selected positions into
    // card numbers.
    cardNumbers.clear();
    ignoringErrors(db, [&] {
        // A card has one row for each of its items; grouping gives one entry per card, the 50
        // highest numbers first.
        QSqlQuery q = db.exec(QStringLiteral("SELECT nbr, MIN(Name) FROM stcard GROUP BY nbr "
                                             "ORDER BY nbr DESC LIMIT 50"));
        while (q.next()) {
            const qint32 nbr = qint32(db.read(q, 0).toLong());
            cardEntries << QString::number(nbr) + QStringLiteral("    ") +
                               storedText(db.read(q, 1));
            cardNumbers << nbr;
        }
    });
    // The selection holds positions, which could mean other cards once the list is refilled.
    selectedCards.clear();
    m_screen.setText(kCardList, cardEntries.join(QLatin1Char('\n')));
    setFocus(kCardList);
}

// Pass false when the caller places the focus itself, as loadCardOk does.
void InvoiceEntry::closeLoadCard(bool focusCodeCell)
{
    cardEntries.clear();
    cardNumbers.clear();
    selectedCards.clear();
    m_screen.setText(kCardList, QString());
    if (focusCodeCell)
        setFocus(cellName(Cell::Code, m_state.CurVisRow));
    m_screen.setVisible(kCardFrame, false);
}

// Replaces the invoice's lines with those of the selected cards. The rows are first gathered in
// `lines`, so that an empty result or too many lines is refused before this method fills m_lines.
void InvoiceEntry::loadCardOk()
{
    UiPrompt& prompt = m_session.services.prompt;
    QList<int> chosen = selectedCards;
    std::sort(chosen.begin(), chosen.end());
    QStringList marks;
    QList<Value> params;
    for (int entry : chosen) {
        // Positions outside the list are dropped, which is why the test for "nothing selected"
        // looks at params and not at chosen.
        if (entry >= 0 && entry < cardNumbers.size()) {
            marks << QStringLiteral("?");
            params << Value(cardNumbers.at(entry));
        }
    }
    if (params.isEmpty()) {
        prompt.message(PromptIcon::Information, QStringLiteral("Card No."),
                       QStringLiteral("No Crad is selected"));
        return;
    }
    if (!refreshConfirmed())
        return;

    struct CardLine {
        Value code, name, stock, bonus, stp, stax, retail, batch, expiry, cost;
    };
    std::vector<CardLine> lines;
    Database& db = m_session.db();
    // Three chosen cards give "IN (?, ?, ?)" with the numbers bound in params. The cost is not
    // taken from the card but from Perpr in the item master; the columns must keep the order of
    // `cols` below.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT ItemCode, ItemName, Stock, Bonus, STP, Stax, retail, Batch, "
                       "Exp_Date, (SELECT Perpr FROM stock WHERE stock.ItemCode = stcard.ItemCode "
                       "LIMIT 1) FROM stcard WHERE nbr IN (%1) ORDER BY nbr, SNO")
            .arg(marks.join(QStringLiteral(", "))),
        params);
    while (q.next()) {
        CardLine l;
        Value* cols[] = {&l.code, &l.name,   &l.stock, &l.bonus,  &l.stp,
                         &l.stax, &l.retail, &l.batch, &l.expiry, &l.cost};
        for (int c = 0; c < 10; ++c)
            *cols[c] = db.read(q, c);
        lines.push_back(l);
    }
    if (lines.empty()) {
        prompt.message(PromptIcon::Critical, QStringLiteral("No Record"),
                       QStringLiteral("No Records to fitch"));
        return;
    }
    const int count = int(lines.size());
    // The load is refused as a whole, not cut off at the limit.
    if (count > kMaxCommittedLines) {
        prompt.message(PromptIcon::Critical, QStringLiteral("UPPER LIMIT=500"),
                       QStringLiteral("YOU CAN  NOT ADD MORE THEN 500 ITEMS TO AN INVOICE"));
        return;
    }

    // Visible row `shown` becomes the entry row: 3 lines fill rows 0 to 2 and the entry goes into
    // row 3. A longer load shows only as many lines as fit above the last visible row.
    const int shown = std::min(count, kLastVisibleRow);
    openLoadedRows(shown);
    m_state.CurVisRow = shown;
    m_state.OldLines.assign(size_t(count), QStringList());
    double net = 0;
    for (int i = 0; i < count; ++i) {
        const CardLine& l = lines[size_t(i)];
        const double stock = l.stock.numberOr(0);
        const double stp = l.stp.numberOr(0);
        const double stax = l.stax.numberOr(0);
        // Rounded through money() before it is summed, so the total agrees with the nets in the
        // lines. Stock 10 at 12.50 with a tax of 1.25 gives 125 + 12.50 = 137.50; bonus pieces add
        // nothing.
        const double lineNet = Val(money(stock * stp + stock * stax));
        // The profit per piece is rounded first, then multiplied: 12.50 less a cost of 10 is 2.50,
        // times 10 is 25. An item without a cost counts as cost 0, so its whole price is profit.
        const double profit = Val(money(Val(money(stp - l.cost.numberOr(0))) * stock));
        m_lines.set(i, ColIndex, QString::number(i));
        m_lines.set(i, ColCode, storedText(l.code));
        m_lines.set(i, ColName, storedText(l.name));
        m_lines.set(i, ColQty, storedText(l.stock));
        m_lines.set(i, ColBonus, storedText(l.bonus));
        m_lines.set(i, ColPrice, money(stp));
        m_lines.set(i, ColNet, money(lineNet));
        m_lines.set(i, ColDisc, QStringLiteral("0.00"));
        m_lines.set(i, ColProfit, money(profit));
        m_lines.set(i, ColSTax, money(stax));
        m_lines.set(i, ColRetail, storedNumber(l.retail, QStringLiteral("0.00")));
        m_lines.set(i, ColBatch, storedText(l.batch));
        m_lines.set(i, ColExpiry, storedDate(l.expiry));
        net += lineNet;
        m_state.OldProfit += profit;
        ++m_state.LineCount;
    }
    // The entry row below the card lines starts empty, whatever the invoice held there.
    m_lines.clearRow(count);
    showLoadedLines(count, shown);

    // Lines take rows 0 to count - 1, and row count is the entry row. This state is set before the
    // focus moves to the code cell below.
    m_state.LastLine = count;
    m_state.CurRow = count;
    m_state.TotalNet = net;
    m_state.TotalProfit = m_state.OldProfit;
    closeLoadCard(false);
    setFocus(cellName(Cell::Code, shown));
    // Both numbers include the entry row: after 3 loaded lines the text reads "Items : 4 / 4".
    m_screen.setText(sbm1(1), QStringLiteral("Items : ") + QString::number(m_state.CurRow + 1) +
                                  QStringLiteral(" / ") + QString::number(m_state.LastLine + 1));
    // The autosave copies only an invoice that is not saved and has lines, so this flag also
    // brings the loaded lines under its care.
    m_state.InvSaved = false;
    m_screen.setText(QStringLiteral("Label40"), QStringLiteral("Not Saved"));
    m_screen.setColours(QStringLiteral("Label40"), m_screen.control(QStringLiteral("Label40")).back,
                        VbColour::Red);
}

} // namespace vz::sales
