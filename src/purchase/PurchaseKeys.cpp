// The grid's keys and mouse: moving through the lines, the function keys, deleting and putting
// back lines, the date picker of the batch-expiry style and the clicks.

#include "purchase/PurchaseEntry.h"

#include "data/AppSession.h"
#include "data/ColourSettings.h"
#include "data/InfoStore.h"
#include "data/Value.h"
#include "forms/ControlNames.h"
#include "purchase/PurchaseStore.h"
#include "purchase/PurchaseText.h"

namespace vz::purchase {

namespace {

// Turns a control name back into column and visible row, the reverse of cellName. Names with no
// index, an index outside the visible rows or an unknown array give nullopt, which callers take as
// "not a grid cell".
std::optional<std::pair<PCell, int>> cellAt(const QString& control)
{
    const forms::ControlName parsed = forms::ControlName::parse(control);
    if (parsed.index < 0 || parsed.index >= kVisibleRows)
        return std::nullopt;
    // The scan runs over the enum's values from Code to Cmp, so a column placed outside that span
    // would not be found.
    for (int c = int(PCell::Code); c <= int(PCell::Cmp); ++c) {
        if (cellArray(PCell(c)) == parsed.array)
            return std::make_pair(PCell(c), parsed.index);
    }
    return std::nullopt;
}

} // namespace

// True means the key has been dealt with, even if nothing moved. Supplier code, card number,
// payment and date picker are tried by name first; what is left must be a grid cell.
bool PurchaseEntry::keyDown(const QString& control, int key, Qt::KeyboardModifiers)
{
    if (control == QLatin1String("Text1")) {
        if (key == Qt::Key_Down) {
            setFocus(cellName(PCell::Code, m_state.ScreenRow));
            return true;
        }
        if (key == Qt::Key_End) {
            // Card numbers are reached from here only with no lines entered, so that going to
            // another card can not drop work in the grid.
            if (m_state.LineCount != 0)
                prompt().message(PromptIcon::Information, QStringLiteral("Not Saved"),
                                 QStringLiteral("Save or refresh the stock please"));
            else
                setFocus(QStringLiteral("Text3"));
            return true;
        }
        if (key == Qt::Key_F7 && m_profile.variant == Variant::BatchExpiry) {
            tickReturnByKey();
            return true;
        }
        return false;
    }
    if (control == QLatin1String("Text3"))
        return cardNoKeyDown(key);
    if (control == QLatin1String("Text2"))
        return paymentKeyDown(key);
    if (control == QLatin1String("DTP")) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            datePickerEnter();
            return true;
        }
        return false;
    }
    const auto at = cellAt(control);
    // The line's amount takes no keys here.
    if (!at || at->first == PCell::Total)
        return false;
    return cellKeyDown(at->first, at->second, key);
}

bool PurchaseEntry::cellKeyDown(PCell c, int row, int key)
{
    // While bonus is closed its cells swallow all keys, so neither moving nor the function keys
    // work from them.
    if (c == PCell::Bonus && !bonusOpen())
        return true;
    switch (key) {
    case Qt::Key_Down:
        if (m_state.CurLine < m_state.LineCount)
            moveLine(c, 1);
        return true;
    case Qt::Key_Up:
        if (m_state.CurLine > 0)
            moveLine(c, -1);
        else if (c == PCell::Code)
            setFocus(QStringLiteral("Text1"));
        return true;
    case Qt::Key_Left: {
        if (c == PCell::Code)
            return false;
        // The order depends on whether bonus is open, so a closed bonus column is passed over.
        // With an order of Code, Qty, Price, Left in Price finds it at i = 2 and goes to Qty.
        const std::vector<PCell> order = m_profile.tabCells(bonusOpen());
        for (size_t i = 1; i < order.size(); ++i) {
            if (order[i] == c) {
                setFocus(cellName(order[i - 1], row));
                break;
            }
        }
        return true;
    }
    case Qt::Key_F10:
        // Puts the stored line back on the screen, dropping what was typed but not committed.
        UndoLine();
        setFocus(cellName(PCell::Code, m_state.ScreenRow));
        return true;
    case Qt::Key_F12:
        RefreshInv();
        if (c == PCell::Code && m_profile.variant != Variant::BatchExpiry)
            setFocus(QStringLiteral("Text1"));
        return true;
    default:
        break;
    }
    // The remaining function keys, such as save and delete, work from the code column only.
    return c == PCell::Code && codeCellKey(row, key);
}

bool PurchaseEntry::codeCellKey(int row, int key)
{
    switch (key) {
    case Qt::Key_End:
        // The short style asks for a save or refresh whenever there are lines, saved or not; the
        // other styles let a saved card pass.
        if (m_profile.variant == Variant::Short && m_state.LineCount > 0)
            prompt().message(PromptIcon::Information, QStringLiteral("Not Saved"),
                             QStringLiteral("Save or refresh the stock please"));
        else if (!m_state.CardSaved && m_state.LineCount > 0)
            prompt().message(PromptIcon::Information, QStringLiteral("Refresh"),
                             QStringLiteral(" Save or Refresh the stock please"));
        else
            setFocus(QStringLiteral("Text3"));
        return true;
    case Qt::Key_Home:
        // A payment can be entered only once the card is saved. Text in the box that is no number
        // is cleared first, so the clerk starts with an empty box.
        if (m_state.CardSaved) {
            if (!parseNumber(m_screen.text(QStringLiteral("Text2"))))
                m_screen.setText(QStringLiteral("Text2"), QString());
            setFocus(QStringLiteral("Text2"));
        } else {
            prompt().message(PromptIcon::Information, QStringLiteral("Stock NOT saved!"),
                             QStringLiteral("Fisrt save the Stock Card, please"));
        }
        return true;
    case Qt::Key_F9:
        deleteCursorLine();
        return true;
    case Qt::Key_F4:
        saveAsked(true);
        return true;
    case Qt::Key_F5:
        saveAsked(false);
        return true;
    case Qt::Key_F7:
        if (m_profile.variant != Variant::BatchExpiry)
            return false;
        tickReturnByKey();
        // The tick is changed without leaving the line: the cursor returns to the code cell it
        // came from.
        setFocus(cellName(PCell::Code, row));
        return true;
    default:
        return false;
    }
}

void PurchaseEntry::saveAsked(bool thenPrint)
{
    const QString title = thenPrint ? QStringLiteral("Save,Print") : QStringLiteral("Save");
    const QString text = thenPrint ? QStringLiteral("Do you want to save and print these records?")
                                   : QStringLiteral("Do you want to save these records?");
    // Any answer but Yes leaves the card as it is, and nothing is printed.
    if (prompt().ask(PromptIcon::None, title, text, PromptAnswer::Yes) != PromptAnswer::Yes)
        return;
    CmdSave_Click();
    // The print follows whatever the save did.
    if (thenPrint)
        Command2_Click();
}

// ---- moving through the lines ----------------------------------------------------------------

void PurchaseEntry::moveLine(PCell c, int step)
{
    // An uncommitted row is dropped before the move. UndoLine writes to the current ScreenRow and
    // CurLine, so it has to run before either changes.
    if (m_state.RowPending)
        UndoLine();
    // Also needs the old ScreenRow, or the highlight would stay behind on the row being left.
    markCurrentLine(false);
    const int target = m_state.ScreenRow + step;
    // Inside the visible rows the cursor and the line move together. At the edge ScreenRow stays,
    // ResetArr is called with -1 for down or 0 for up, and only CurLine steps on.
    if (target >= 0 && target < kVisibleRows) {
        m_state.ScreenRow = target;
        m_state.CurLine += step;
        setFocus(cellName(c, target));
    } else {
        ResetArr(step > 0 ? -1 : 0);
        m_state.CurLine += step;
    }
    MultiCase(m_state.LineCount, m_state.CurLine);
    // The highlight goes with the quantity column, and the empty entry line is never marked here.
    if (c == PCell::Qty && m_state.CurLine < m_state.LineCount)
        markCurrentLine(true);
}

void PurchaseEntry::goToLine(int line, PCell c)
{
    const int row = line - m_state.FirstShown;
    if (line < 0 || line >= m_state.LineCount || row < 0 || row >= kVisibleRows)
        return;
    moveLine(c, row - m_state.ScreenRow);
    // The text is selected only if the focus really arrived in that cell.
    if (m_screen.focus() == cellName(c, row))
        m_screen.selectAll(cellName(c, row));
}

void PurchaseEntry::markCurrentLine(bool marked)
{
    const int back =
        marked ? Colour::CurrentLine : m_session.colours.of(InfoRow::PurchaseGridBackColor);
    const int fore =
        marked ? Colour::FocusText : m_session.colours.of(InfoRow::PurchaseGridTextColor);
    const int row = m_state.ScreenRow;
    // The cell with the focus keeps its own colours, and columns the profile lacks are skipped.
    for (PCell c : {PCell::Name, PCell::Qty, PCell::Disc}) {
        const QString name = cellName(c, row);
        if (m_profile.has(c) && m_screen.focus() != name)
            m_screen.setColours(name, back, fore);
    }
}

void PurchaseEntry::MultiCase(int lineCount, int curLine)
{
    if (lineCount >= 12 && lineCount - curLine >= 12)
        m_state.ScrollCase = 4;
    else if (lineCount >= 12 && lineCount == curLine)
        m_state.ScrollCase = 3;
    PrepareRow(curLine);
}

void PurchaseEntry::setScrollCase()
{
    const int n = m_state.LineCount;
    if (n == 0)
        m_state.ScrollCase = 0;
    else if (n == 1)
        m_state.ScrollCase = 1;
    else if (n <= 11)
        m_state.ScrollCase = 2;
    else if (m_state.CurLine == n)
        m_state.ScrollCase = 3;
    else if (n - m_state.CurLine >= 12)
        m_state.ScrollCase = 4;
}

void PurchaseEntry::UndoLine()
{
    m_state.RowPending = false;
    const int line = m_state.CurLine;
    for (const GridColumn& c : m_profile.columns) {
        // On a full card the entry line lies past the last slot, so its cells are emptied without
        // reading the table.
        const QString stored = line < kMaxLines ? m_lines.at(line, cellColumn(c.cell)) : QString();
        m_screen.setText(cellName(c.cell, m_state.ScreenRow), stored);
    }
}

// ---- deleting a line -------------------------------------------------------------------------

void PurchaseEntry::deleteCursorLine()
{
    if (m_state.CardSaved) {
        prompt().message(PromptIcon::Critical, QStringLiteral("No Changes"),
                         QStringLiteral("Cant not make changes to a saved Stock"));
        return;
    }
    // CurLine equal to LineCount is the entry line, which holds nothing stored.
    if (m_state.CurLine >= m_state.LineCount) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Empty Row"),
                         QStringLiteral("Sorry ! Can't delete an empty row !"));
        return;
    }
    // Checked before the question, so the clerk is not asked about a deletion that would be
    // refused.
    if (refuseEmptyingSavedCard())
        return;
    if (prompt().ask(PromptIcon::Question, QStringLiteral("Deletion"),
                     QStringLiteral("Do you want to delete this row?"),
                     PromptAnswer::No) != PromptAnswer::Yes)
        return;
    ResetCas(m_state.ScrollCase);
    // The total is summed anew from the lines left, not reduced by the deleted amount. Each amount
    // is rounded to two decimals first: 10.004 becomes 1000.4, then 1000, then 10.00.
    double sum = 0;
    for (int r = 0; r <= m_state.LineCount && r < kMaxLines; ++r)
        sum += std::nearbyint(num(m_lines.at(r, Col::Total)) * 100) / 100;
    m_state.CardTotal = sum;
    showTotals();
    // The card left differs from the one stored (an opened card) or is not stored at all.
    if (m_state.LineCount > 0)
        showSaved(false);
    setFocus(cellName(PCell::Code, m_state.ScreenRow));
}

// An opened saved card without lines: what its save would leave, which no save stores.
bool PurchaseEntry::emptiedSavedCard() const
{
    // One line counts as emptied, because this is asked before the deletion that would remove it.
    // Opened returns are exempt, and so are cards not loaded from the store.
    return m_state.CardLoaded && !m_state.OpenedReturn && m_state.LineCount <= 1;
}

// A saved card keeps at least one line: a purchase is taken back by a purchase return, which
// keeps the card and records what went back. True when the clerk was told so.
bool PurchaseEntry::refuseEmptyingSavedCard()
{
    if (!emptiedSavedCard())
        return false;
    prompt().message(PromptIcon::Warning, QStringLiteral("Can not Delete"), emptiedCardRefusal());
    return true;
}

void PurchaseEntry::ResetCas(int h)
{
    // Deleting the only line resets the whole grid: table, counts, cursor and scroll case return
    // to an empty card with the cursor in the first code cell.
    if (h == 1 || m_state.LineCount == 1) {
        clearRow(0);
        m_lines.clear();
        m_state.LineCount = m_state.ShownLines = 0;
        m_state.CurLine = m_state.ScreenRow = m_state.FirstShown = 0;
        m_state.ScrollCase = 0;
        lockRowsPastEntry();
        m_screen.setText(QStringLiteral("Label4"), QStringLiteral("Items: 0"));
        setFocus(cellName(PCell::Code, 0));
        return;
    }
    // Must run before the counts drop, as it takes LineCount to be the number of lines including
    // the one deleted.
    DeleteLine();
    --m_state.ShownLines;
    --m_state.LineCount;
    m_screen.setText(QStringLiteral("Label4"),
                     QStringLiteral("Items: ") + QString::number(m_state.LineCount));
    // The rows stay anchored where they are; only when they would run past the entry line does
    // the part above the cursor slide down by one line, the cursor keeping its visible row.
    if (m_state.FirstShown > 0 && m_state.FirstShown + kVisibleRows - 1 > m_state.LineCount) {
        --m_state.FirstShown;
        --m_state.CurLine;
    }
    // All rows are drawn again from the new FirstShown before the ones past the entry line are
    // cleared and closed.
    for (int k = 0; k < kVisibleRows; ++k)
        showLine(k, m_state.FirstShown + k);
    lockRowsPastEntry();
    setScrollCase();
}

void PurchaseEntry::DeleteLine()
{
    const int n = m_state.LineCount;
    for (int i = m_state.CurLine; i <= n - 2; ++i)
        m_lines[i] = m_lines[i + 1];
    m_lines[n - 1] = CardLine{};
    // The moved lines still carry their old numbers, so each gets the index of its new slot,
    // counted from 0.
    for (int i = m_state.CurLine; i <= n - 2; ++i)
        m_lines.at(i, Col::Index) = QString::number(i);
}

void PurchaseEntry::lockRowsPastEntry()
{
    for (int k = 0; k < kVisibleRows; ++k) {
        // The entry line itself stays open: with FirstShown 0 and 3 lines, row 3 is kept and rows
        // from 4 on are closed. The cursor's row is spared wherever it is.
        if (m_state.FirstShown + k > m_state.LineCount && k != m_state.ScreenRow) {
            clearRow(k);
            openRow(k, false);
        }
    }
}

// ---- the date picker -------------------------------------------------------------------------

void PurchaseEntry::openDatePicker(int row)
{
    // Starts from the month already in the cell; a blank or unreadable one gives the date six
    // months from today.
    QDate value = readExpiry(cell(PCell::Price, row));
    if (!value.isValid())
        value = m_session.services.clock.today().addMonths(6);
    // The picker's text is kept as an ISO date, the form datePickerEnter reads back.
    m_screen.setText(QStringLiteral("DTP"), value.toString(Qt::ISODate));
    m_screen.setVisible(QStringLiteral("DTP"), true);
    // Text typed at an earlier opening must not count for this cell.
    m_expiryTyped.clear();
    setFocus(QStringLiteral("DTP"));
}

void PurchaseEntry::datePickerEnter()
{
    const int row = m_state.ScreenRow;
    QDate value = QDate::fromString(m_screen.text(QStringLiteral("DTP")), Qt::ISODate);
    // A month typed in figures is the month; a text that names none is refused, never taken
    // for the month the picker showed.
    if (const QString typed = std::exchange(m_expiryTyped, QString()); !typed.isEmpty()) {
        // The typed text was taken out of m_expiryTyped in the same step, so it is judged once and
        // not again at the next Enter.
        const std::optional<QDate> month = typedExpiryMonth(typed);
        if (!month) {
            prompt().message(PromptIcon::Critical, QStringLiteral("Expiry ?"),
                             QStringLiteral("\"%1\" is no month. Type the expiry month and year, "
                                            "as 03-2028 or Mar-2028, please.")
                                 .arg(typed));
            // After a refusal the picker stays open and the cell keeps its old month.
            return;
        }
        value = *month;
        m_screen.setText(QStringLiteral("DTP"), value.toString(Qt::ISODate));
    }
    setCell(PCell::Price, row, value.toString(QStringLiteral("MMM-yyyy")));
    // The focus leaves the picker before it is hidden; Qt would otherwise pass it to another
    // widget on its own.
    setFocus(cellName(PCell::Price, row));
    m_screen.setVisible(QStringLiteral("DTP"), false);
    // Comes last, when the cell holds the new month.
    commitRow(row);
}

// ---- clicks ----------------------------------------------------------------------------------

void PurchaseEntry::clicked(const QString& control)
{
    if (control == QLatin1String("Label2")) {
        titleClicked();
        return;
    }
    if (control == QLatin1String("Command1")) {
        closeClicked();
        return;
    }
    if (control == QLatin1String("CmdSave")) {
        CmdSave_Click();
        return;
    }
    if (control == QLatin1String("Command3")) {
        showSupplierLedger();
        return;
    }
    if (control == QLatin1String("Check1")) {
        returnTickClicked();
        return;
    }
    if (control == QLatin1String("Command4")) {
        handOverClicked();
        return;
    }
    if (control == QLatin1String("CmdRestore")) {
        restoreClicked();
        return;
    }
    if (control == QLatin1String("Command2")) {
        Command2_Click();
        return;
    }
    // Only the column of the clicked cell is passed on. cellClicked works on the cursor's row, so
    // a click in another row lands in the same column of the current line.
    if (const auto at = cellAt(control))
        cellClicked(at->first);
}

void PurchaseEntry::cellClicked(PCell c)
{
    const int row = m_state.ScreenRow;
    // A closed bonus cell can not be entered, so the click goes to the row's code cell.
    if (c == PCell::Bonus && !bonusOpen()) {
        setFocus(cellName(PCell::Code, row));
        return;
    }
    if (c == PCell::Price && m_profile.hasDatePicker) {
        // Shown over the cursor's expiry cell, also when it was hidden.
        if (!m_screen.control(QStringLiteral("DTP")).visible)
            openDatePicker(row);
        else
            setFocus(QStringLiteral("DTP"));
        return;
    }
    setFocus(cellName(c, row));
}

void PurchaseEntry::titleClicked()
{
    if (!m_profile.titleClickHidesDiscount)
        return;
    const int gridBack = m_session.colours.of(InfoRow::PurchaseGridBackColor);
    // The discounts are hidden by painting them in the grid's background colour; the texts stay in
    // the cells. Row 10 speaks for the whole column: if its text colour already equals the
    // background, this click shows the discounts again.
    const bool hide = m_screen.control(cellName(PCell::Disc, 10)).fore != gridBack;
    const int fore = hide ? gridBack : m_session.colours.of(InfoRow::PurchaseGridTextColor);
    for (int k = 0; k < kVisibleRows; ++k) {
        const QString name = cellName(PCell::Disc, k);
        // Each cell keeps its own background, so only the text colour changes.
        m_screen.setColours(name, m_screen.control(name).back, fore);
    }
}

} // namespace vz::purchase
