// The entry row's cells: focus handling, key filters, the Enter chain from cell to cell and the
// company search.

#include "purchase/PurchaseEntry.h"

#include "data/AppSession.h"
#include "data/ColourSettings.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/KeyFilters.h"
#include "data/TextNumber.h"
#include "forms/ControlNames.h"
#include "purchase/PurchaseText.h"

#include <optional>

namespace vz::purchase {

namespace {

// The reverse of cellArray, found by trying each cell in turn. An empty result means the control
// array is not part of the entry grid.
std::optional<PCell> cellOf(const QString& array)
{
    for (PCell c :
         {PCell::Code, PCell::Name, PCell::TP, PCell::Qty, PCell::Disc, PCell::Total, PCell::Bonus,
          PCell::Price, PCell::CoDisc, PCell::Retail, PCell::Batch, PCell::Tax, PCell::Cmp}) {
        if (cellArray(c) == array)
            return c;
    }
    return std::nullopt;
}

// A grid cell as a control name gives it. The row is the place on screen, from 0 to kVisibleRows -
// 1; the card line shown there is FirstShown plus that row.
struct CellRef {
    PCell cell;
    int row;
};

// Splits a control name into cell and row. Focus and key handlers treat an empty result as "not a
// grid cell", so a foreign name or an index off the screen is passed over without an error.
std::optional<CellRef> parseCell(const QString& control)
{
    const forms::ControlName parsed = forms::ControlName::parse(control);
    if (parsed.index < 0 || parsed.index >= kVisibleRows)
        return std::nullopt;
    const std::optional<PCell> c = cellOf(parsed.array);
    if (!c)
        return std::nullopt;
    return CellRef{*c, parsed.index};
}

} // namespace

// ---- focus -----------------------------------------------------------------------------------

void PurchaseEntry::setFocus(const QString& control)
{
    // Numbers this move so that a nested one can be noticed. If this call is move 7 and lostFocus
    // sends the focus somewhere itself, that inner call makes it 8, and the outer call gives up
    // its own target.
    const int ticket = ++m_focusMoves;
    const QString old = m_screen.focus();
    // Moving to the control that already has the focus skips both handlers. That also ends the
    // recursion when lostFocus refuses a value by setting the focus back to the same cell.
    if (!old.isEmpty() && old != control) {
        lostFocus(old);
        // The lost-focus handling kept the focus (a refused value) or sent it elsewhere.
        if (m_focusMoves != ticket)
            return;
    }
    // The focus is placed before gotFocus runs, since gotFocus may redirect it, and that nested
    // call reads the focused control as the one being left.
    m_screen.placeFocus(control);
    if (old != control)
        gotFocus(control);
}

// Takes in a focus change that has already happened on screen. Without the comparison, a report of
// setFocus's own placement would start another move.
void PurchaseEntry::focusArrived(const QString& control)
{
    if (control != m_screen.focus())
        setFocus(control);
}

// Prepares the control that has just received the focus: colours, selection and, on the Code cell,
// the line mark. It may pass the focus on to another cell.
void PurchaseEntry::gotFocus(const QString& control)
{
    if (control == QLatin1String("Text1")) {
        if (m_profile.selectsSupplierText)
            m_screen.selectAll(control);
        return;
    }
    if (control == QLatin1String("Text3")) {
        // The clerk always types a card number into an empty box.
        m_screen.setText(control, QString());
        return;
    }
    const std::optional<CellRef> ref = parseCell(control);
    if (!ref)
        return;
    // A line is entered from its code, and just in the cursor's row. The Code cell of another row
    // hands the focus to the one in ScreenRow, whose own gotFocus then does the colouring.
    if (ref->cell == PCell::Code && ref->row != m_state.ScreenRow) {
        setFocus(cellName(PCell::Code, m_state.ScreenRow));
        return;
    }
    // A closed bonus cell keeps its colours; lostFocus makes the same exception, so the two have
    // to change together.
    if (ref->cell == PCell::Bonus && !bonusOpen())
        return;
    const bool white =
        ref->cell == PCell::CoDisc || ref->cell == PCell::Tax || ref->cell == PCell::Price;
    m_screen.setColours(control, white ? Colour::PriceFocus : Colour::Focus, Colour::FocusText);
    // The name and the bonus are left unselected, so the first key typed does not replace the text
    // already there.
    if (ref->cell != PCell::Name && ref->cell != PCell::Bonus)
        m_screen.selectAll(control);
    if (ref->cell == PCell::Code) {
        // CurLine below LineCount means the cursor is on a stored line. On the blank line after
        // the last there is nothing to mark.
        if (m_state.CurLine < m_state.LineCount)
            markCurrentLine(true);
        setScrollCase();
    }
}

// Undoes the focus colours, tidies the cell's text and checks it. A value is refused by moving the
// focus back from here, which setFocus recognises by its move number.
void PurchaseEntry::lostFocus(const QString& control)
{
    // The resting text of the card number box; gotFocus clears it again before a number is typed.
    if (control == QLatin1String("Text3"))
        m_screen.setText(control, QStringLiteral("End"));
    const std::optional<CellRef> ref = parseCell(control);
    if (!ref)
        return;
    const int row = ref->row;
    if (ref->cell != PCell::Bonus || bonusOpen())
        m_screen.setColours(control, m_session.colours.of(InfoRow::PurchaseGridBackColor),
                            m_session.colours.of(InfoRow::PurchaseGridTextColor));
    if (ref->cell == PCell::Code || ref->cell == PCell::Qty) {
        // The current line's mark goes with the focus.
        for (PCell c : {PCell::Name, PCell::Qty, PCell::Disc}) {
            // Not each profile has the three columns, and a missing one has no control to colour.
            if (m_profile.has(c))
                m_screen.setColours(cellName(c, row),
                                    m_session.colours.of(InfoRow::PurchaseGridBackColor),
                                    m_session.colours.of(InfoRow::PurchaseGridTextColor));
        }
    }
    switch (ref->cell) {
    case PCell::Disc:
        setCell(PCell::Disc, row, fixed2(cell(PCell::Disc, row)));
        break;
    case PCell::Tax:
        // An empty tax becomes 0 before it is formatted, so the cell is left holding a number.
        if (cell(PCell::Tax, row).isEmpty())
            setCell(PCell::Tax, row, QStringLiteral("0"));
        setCell(PCell::Tax, row, fixed2(cell(PCell::Tax, row)));
        break;
    case PCell::CoDisc: {
        // With a retail price the TP follows from it: retail 200 less 15 per cent gives 170.
        // Without one the TP stays as it was typed.
        if (!cell(PCell::Retail, row).isEmpty()) {
            if (cell(PCell::CoDisc, row).isEmpty())
                setCell(PCell::CoDisc, row, QStringLiteral("0"));
            const double retail = cellValue(PCell::Retail, row);
            setCell(PCell::TP, row, money(retail - retail * cellValue(PCell::CoDisc, row) / 100));
        }
        // Exactly 80 passes, anything above is refused. The TP has already been recalculated by
        // then, and is worked out again when the corrected cell is left.
        if (cellValue(PCell::CoDisc, row) > 80) {
            prompt().message(PromptIcon::Warning, QStringLiteral("Extra Large"),
                             QStringLiteral("Extra Large Discount !!!"));
            goTo(PCell::CoDisc, row, true);
        }
        break;
    }
    case PCell::Retail: {
        const QString code = cell(PCell::Code, row).trimmed();
        // A retail price is demanded just for an item the stock table does not have yet. A known
        // item may leave the cell empty, and so may a row without a code.
        const Value found = CountRecords(db(), QStringLiteral("stock"),
                                         QStringLiteral("ItemCode=?"), {Value(code)});
        if (found.numberOr(0) == 0 && cell(PCell::Retail, row).isEmpty() && !code.isEmpty()) {
            prompt().message(PromptIcon::Information, QStringLiteral("Retail ?"),
                             QStringLiteral("Enter the Retail please"));
            goTo(PCell::Retail, row);
        }
        break;
    }
    case PCell::Batch:
        // A row without an item (one undone by F10, or never begun) needs no batch.
        if (m_profile.variant == Variant::BatchExpiry &&
            !cell(PCell::Code, row).trimmed().isEmpty() &&
            cell(PCell::Batch, row).trimmed().isEmpty()) {
            prompt().message(PromptIcon::Information, QStringLiteral("Batch No ??"),
                             QStringLiteral("Enter Batch Number, Please"));
            goTo(PCell::Batch, row);
        }
        break;
    default:
        break;
    }
}

// ---- keys ------------------------------------------------------------------------------------

UiPrompt* PurchaseEntry::refusalPrompt()
{
    return &m_session.services.prompt;
}

// Returns the key the control should receive, or 0 when it was used up here or is refused. Enter
// starts the action that belongs to the control; in the three lists Esc goes to the same handler.
int PurchaseEntry::keyPress(const QString& control, int ascii)
{
    if (control == QLatin1String("Text1")) {
        if (ascii != 13)
            return ascii;
        supplierEnter();
        return 0;
    }
    if (control == QLatin1String("Text2")) {
        if (ascii == 13) {
            postPayment();
            return 0;
        }
        return DecimalKey(ascii);
    }
    if (control == QLatin1String("Text3")) {
        if (ascii == 13) {
            openSavedCard();
            return 0;
        }
        return DigitsOnly(ascii);
    }
    if (control == QLatin1String("List2")) {
        if (ascii == 13 || ascii == 27) {
            supplierListKey(ascii);
            return 0;
        }
        return ascii;
    }
    if (control == QLatin1String("List1")) {
        if (ascii == 13 || ascii == 27) {
            companyListKey(ascii);
            return 0;
        }
        return ascii;
    }
    if (control == QLatin1String("MSF")) {
        if (ascii == 13 || ascii == 27) {
            gridKey(ascii);
            return 0;
        }
        return ascii;
    }
    const std::optional<CellRef> ref = parseCell(control);
    if (!ref)
        return ascii;
    return cellKeyPress(ref->cell, ref->row, ascii);
}

void PurchaseEntry::textTyped(const QString& control, const QString& text)
{
    m_screen.textTyped(control, text);
}

// Describes what a box accepts as a whole, beyond the single keys that cellKeyPress filters.
// amountsFit takes its sign rule from here too, so allowing a minus in a cell also changes what
// the commit lets through.
forms::BoxForm PurchaseEntry::boxForm(const QString& control)
{
    using forms::BoxForm;
    if (control == QLatin1String("Text2"))
        return BoxForm::amount(QStringLiteral("The amount paid"));
    if (control == QLatin1String("Text3"))
        return BoxForm::whole(QStringLiteral("The card number"));
    const std::optional<CellRef> ref = parseCell(control);
    if (!ref)
        return {};
    QString heading;
    // A cell the profile does not show leaves the heading empty.
    for (const GridColumn& column : m_profile.columns)
        if (column.cell == ref->cell)
            heading = column.heading;
    // The priced cells take one decimal point; the discount, and the sale price of the short
    // style, take a minus too.
    switch (ref->cell) {
    case PCell::Retail:
    case PCell::CoDisc:
    case PCell::TP:
    case PCell::Tax:
        return BoxForm::onePointAmount(heading);
    case PCell::Disc:
        return BoxForm::onePointAmount(heading, AmountSign::MayBeNegative);
    case PCell::Price:
        // The batch-expiry style's expiry cell shows the month its picker writes; nothing is
        // typed, pasted or dropped into it.
        if (m_profile.variant == Variant::BatchExpiry)
            return BoxForm::none(heading);
        return BoxForm::onePointAmount(heading, m_profile.variant == Variant::Short
                                                    ? AmountSign::MayBeNegative
                                                    : AmountSign::Positive);
    case PCell::Qty:
    case PCell::Cmp:
        return BoxForm::whole(heading);
    case PCell::Bonus:
        // While the bonus is closed its cell takes no text at all, in step with cellKeyPress,
        // which refuses its keys.
        return bonusOpen() ? BoxForm::whole(heading) : BoxForm::none(heading);
    case PCell::Batch:
        return BoxForm::text(heading); // letters and digits
    default:
        return {};
    }
}

// Filters the key by the cell's kind first and looks for Enter afterwards. A filter therefore has
// to let 13 through, or the chain would stop at that cell.
int PurchaseEntry::cellKeyPress(PCell c, int row, int ascii)
{
    int key = ascii;
    switch (c) {
    case PCell::Code:
        key = SafeTextKey(key).toInt();
        if (m_profile.dropsBrackets && (key == '[' || key == ']'))
            key = 0;
        break;
    case PCell::Name:
    case PCell::Batch:
        key = SafeTextKey(key).toInt();
        break;
    // No filter here, because the company search accepts the beginning of a name as well as a
    // code.
    case PCell::Cmp:
        break;
    case PCell::Retail:
    case PCell::CoDisc:
    case PCell::TP:
    case PCell::Tax:
        key = DecimalKey(key);
        break;
    case PCell::Qty:
        key = DigitsOnly(key);
        break;
    case PCell::Bonus:
        // Returns before the test for Enter, so a closed bonus cell does not move the chain on
        // either.
        if (!bonusOpen())
            return 0;
        key = DigitsOnly(key);
        break;
    case PCell::Disc:
        key = SignedDecimalKey(key);
        break;
    case PCell::Price:
        if (m_profile.variant == Variant::Detailed) {
            key = DateKey(key);
            // On the detailed card a minus works as a command: with a retail of 200 and 15 typed,
            // it replaces the 15 by 170. The key itself does not enter the cell.
            if (key == '-') {
                // The retail price less the percentage typed so far.
                const double retail = cellValue(PCell::Retail, row);
                setCell(PCell::Price, row,
                        money(retail * (1 - cellValue(PCell::Price, row) / 100)));
                m_screen.selectAll(cellName(PCell::Price, row));
                return 0;
            }
        } else {
            key = SignedDecimalKey(key);
        }
        break;
    // The line total is calculated at the commit, so its cell refuses all keys, Enter included.
    case PCell::Total:
        return 0;
    }
    if (key == 13) {
        cellEnter(c, row);
        return 0;
    }
    return key;
}

// ---- the Enter chain -------------------------------------------------------------------------

void PurchaseEntry::cellEnter(PCell c, int row)
{
    // After the name the short card goes through company, TP, quantity, bonus and price. The
    // others go through batch, company, retail, percentage, TP, quantity, bonus, tax and discount
    // to the price or expiry. Enter on the price cell commits the row.
    const Variant v = m_profile.variant;
    switch (c) {
    case PCell::Code:
        codeEnter(row);
        break;
    case PCell::Name: {
        if (cell(PCell::Name, row).isEmpty()) {
            prompt().message(PromptIcon::Information, QStringLiteral("Name?"),
                             QStringLiteral("Fill the name box, please!"));
            return;
        }
        if (!m_profile.keepsTypedNameCase)
            setCell(PCell::Name, row, nameInStyle(cell(PCell::Name, row)));
        if (v == Variant::Short) {
            // A locked company cell cannot be changed, so the chain steps over it.
            const bool locked = m_screen.control(cellName(PCell::Cmp, row)).locked;
            goTo(locked ? PCell::TP : PCell::Cmp, row);
        } else {
            goTo(PCell::Batch, row);
        }
        break;
    }
    case PCell::Batch: {
        // Two spaces mark a batch left empty on purpose. The batch-expiry style trims them when
        // the focus leaves, so there the batch is still asked for.
        if (cell(PCell::Batch, row).isEmpty())
            setCell(PCell::Batch, row, QStringLiteral("  "));
        const bool locked = m_screen.control(cellName(PCell::Cmp, row)).locked;
        goTo(locked ? PCell::Retail : PCell::Cmp, row);
        if (v == Variant::BatchExpiry)
            expiryOfBatch(row);
        break;
    }
    case PCell::Cmp:
        companyEnter(row);
        break;
    case PCell::Retail:
        // A retail price leads to the percentage, from which the TP is derived. With a retail of 0
        // the chain passes over both and goes to the quantity.
        goTo(cellValue(PCell::Retail, row) != 0 ? PCell::CoDisc : PCell::Qty, row);
        break;
    case PCell::CoDisc:
        setCell(PCell::CoDisc, row, fixed2(cell(PCell::CoDisc, row)));
        // Leaving the percentage cell runs its lost-focus step, so the TP is already recalculated
        // when the focus reaches it.
        goTo(PCell::TP, row, true);
        break;
    case PCell::TP: {
        const QString tp = cell(PCell::TP, row);
        if (tp.isEmpty() || tp == QLatin1String("0")) {
            prompt().message(PromptIcon::Warning, QStringLiteral("TP?"),
                             QStringLiteral("Fill the TP Box, Please!. Zero is invalid"));
            return;
        }
        goTo(PCell::Qty, row);
        break;
    }
    case PCell::Qty: {
        if (cell(PCell::Code, row).isEmpty()) {
            goTo(PCell::Code, row);
            return;
        }
        const QString qty = cell(PCell::Qty, row);
        // Compares the text, so just an empty cell or a plain 0 stops here; a zero written as 00
        // is caught by value in commitChecks.
        if (qty.isEmpty() || qty == QLatin1String("0")) {
            prompt().message(PromptIcon::Information, QStringLiteral("Quantity ?"),
                             QStringLiteral("Enter the quantity, please!. Zero is invaid"));
            return;
        }
        if (bonusOpen())
            goTo(PCell::Bonus, row);
        else
            goTo(v == Variant::Short ? PCell::Price : PCell::Tax, row);
        break;
    }
    case PCell::Bonus:
        if (cell(PCell::Bonus, row).isEmpty())
            setCell(PCell::Bonus, row, QStringLiteral("0"));
        goTo(v == Variant::Short ? PCell::Price : PCell::Tax, row, true);
        break;
    case PCell::Tax:
        goTo(cell(PCell::Code, row).isEmpty() ? PCell::Code : PCell::Disc, row);
        break;
    case PCell::Disc:
        salePriceStep(row);
        break;
    case PCell::Price:
        commitRow(row);
        break;
    case PCell::Total:
        break;
    }
}

// The step after the discount: offers a sale price to confirm or, in the batch-expiry style, opens
// the date picker in its place.
void PurchaseEntry::salePriceStep(int row)
{
    if (m_state.LineCount >= kMaxLines - 1)
        return;
    if (cell(PCell::Code, row).isEmpty()) {
        goTo(PCell::Code, row);
        return;
    }
    const bool expiry = m_profile.variant == Variant::BatchExpiry;
    if (!expiry)
        m_screen.setText(QStringLiteral("Label7"), QStringLiteral("S.Price"));
    if (cell(PCell::Disc, row).isEmpty())
        setCell(PCell::Disc, row, QStringLiteral("0"));
    if (cell(PCell::Qty, row) == QLatin1String("0")) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Invalid"),
                         QStringLiteral("Enter Stock please. Zero is invalid"));
        goTo(PCell::Qty, row, true);
        return;
    }
    // In this style the price cell holds the expiry month, so the price lookup below must not
    // write to it.
    if (expiry) {
        openDatePicker(row);
        return;
    }
    // The TP is the fallback. The price in the stock table replaces it when exactly one record
    // matches; a Null there gives 0, and a database error leaves the TP.
    QString price = cell(PCell::TP, row);
    ignoringErrors(db(), [&] {
        QSqlQuery q = db().exec(QStringLiteral("SELECT STP FROM stock WHERE ItemCode = ?"),
                                {Value(cell(PCell::Code, row))});
        QList<Value> found;
        while (q.next())
            found << db().read(q, 0);
        if (found.size() == 1)
            price = money(found.first().isNull() ? 0 : found.first().toDouble());
    });
    setCell(PCell::Price, row, price);
    goTo(PCell::Price, row, true);
}

void PurchaseEntry::expiryOfBatch(int row)
{
    // A batch bought before brings its expiry month with it.
    ignoringErrors(db(), [&] {
        QSqlQuery q = db().exec(QStringLiteral("SELECT Exp_Date FROM Expiry WHERE Itemcode = ? "
                                               "AND Batch = ?"),
                                {Value(cell(PCell::Code, row)), Value(cell(PCell::Batch, row))});
        QList<QDate> found;
        while (q.next())
            found << db().read(q, 0).toDate();
        // Several matches are ambiguous and change nothing. The month cell and DTP are set
        // together because commitRow rewrites the cell from the date in DTP.
        if (found.size() == 1 && found.first().isValid()) {
            setCell(PCell::Price, row, found.first().toString(QStringLiteral("MMM-yyyy")));
            m_screen.setText(QStringLiteral("DTP"), found.first().toString(Qt::ISODate));
        }
    });
}

// ---- the company search ----------------------------------------------------------------------

void PurchaseEntry::companyEnter(int row)
{
    const QString text = cell(PCell::Cmp, row);
    const bool shortForm = m_profile.variant == Variant::Short;
    const PCell next = shortForm ? PCell::TP : PCell::Retail;
    // An empty company cell on the longer cards gets company 1 if the batch is empty as well;
    // otherwise the focus stays here until something is entered.
    if (text.isEmpty() && !shortForm) {
        if (cell(PCell::Batch, row).isEmpty()) {
            setCell(PCell::Cmp, row, QStringLiteral("1"));
            goTo(next, row);
        }
        return;
    }
    struct Company {
        int sno;
        QString name;
    };
    QList<Company> found;
    // A number beyond 32 bits is no company code: bound as Null, it equals nothing.
    const std::optional<qint32> code = whole32(num(text));
    const Value codeParam = code ? Value(*code) : Value::null();
    ignoringErrors(db(), [&] {
        // A prefix search: a typed % or _ stays a wildcard, as the clerk may use it.
        QString pattern = text.toUpper();
        // LIKE takes a backslash as its escape sign, so a typed one is doubled to be matched as
        // itself.
        pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        QSqlQuery q = db().exec(QStringLiteral("SELECT SNO, Name FROM company WHERE %1 OR SNO = ? "
                                               "ORDER BY Name")
                                    .arg(db().dialect().likeIgnoringCase(QStringLiteral("Name"))),
                                {Value(pattern + QLatin1Char('%')), codeParam});
        while (q.next())
            found.push_back({int(db().read(q, 0).toLong()), db().read(q, 1).textOr(QString())});
    });
    // A single match replaces the typed text by the company's number, so a name's beginning also
    // ends up as the code the commit requires. Several matches open the list, and none clears the
    // entry.
    if (found.size() == 1) {
        setCell(PCell::Cmp, row, QString::number(found.first().sno));
        m_screen.setText(sb1(4), found.first().name);
        goTo(next, row);
    } else if (found.isEmpty()) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Company not found"),
                         QStringLiteral("Company with code : ") + text +
                             QStringLiteral(" not found"));
        // The space does not count as a company: commitChecks trims the cell and asks for a code.
        setCell(PCell::Cmp, row, QStringLiteral(" "));
    } else {
        m_companyItems.clear();
        for (const Company& c : found)
            m_companyItems << QString::number(c.sno) + QStringLiteral("    \t") + c.name;
        // The first entry is current from the start, so Enter without moving picks it.
        m_companyRow = 0;
        m_screen.setText(QStringLiteral("List1"), m_companyItems.join(QLatin1Char('\n')));
        m_screen.setVisible(QStringLiteral("List1"), true);
        setFocus(QStringLiteral("List1"));
    }
}

void PurchaseEntry::companyListKey(int)
{
    // Enter counts as Esc, and Esc picks.
    if (m_companyRow >= 0 && m_companyRow < m_companyItems.size()) {
        const QString entry = m_companyItems.at(m_companyRow);
        // The focus is in the list and says nothing about a row, so the cursor's row is the one
        // that receives the company.
        const int row = m_state.ScreenRow;
        // The company is the whole code its entry begins with, however many digits it has.
        setCell(PCell::Cmp, row, QString::number(listEntryCode(entry).value_or(0)));
        QString name = entry.mid(6);
        while (name.startsWith(QLatin1Char(' ')))
            name.remove(0, 1);
        m_screen.setText(sb1(4), name);
    }
    m_companyItems.clear();
    m_companyRow = -1;
    m_screen.setText(QStringLiteral("List1"), QString());
    m_screen.setVisible(QStringLiteral("List1"), false);
    // Continues at the cell companyEnter would have gone to after a single match.
    goTo(m_profile.variant == Variant::Short ? PCell::TP : PCell::Retail, m_state.ScreenRow);
}

// Keeps the current entry of both lists up to date, as the key handler works from this number and
// does not ask the control.
void PurchaseEntry::listRowChanged(const QString& list, int row)
{
    if (list == QLatin1String("List1"))
        m_companyRow = row;
    else if (list == QLatin1String("List2"))
        m_supplierRow = row;
}

} // namespace vz::purchase
