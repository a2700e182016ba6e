#include "sales/InvoiceEntry.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/KeyFilters.h"
#include "data/Money.h"
#include "data/OptionTicks.h"
#include "data/TextNumber.h"
#include "report/Formatter.h"
#include "sales/SaleInvoiceStore.h"

#include <algorithm>

namespace vz::sales {

namespace {

bool isVisibleRow(int row)
{
    return row >= 0 && row <= kLastVisibleRow;
}

// A money cell as the rows show it: "0.00", an empty cell staying empty.
QString moneyOrBlank(const QString& text)
{
    return text.isEmpty() ? QString() : Formatter::formatNumber(Val(text), QStringLiteral("0.00"));
}

QString itemsText(int row, int lines)
{
    return QStringLiteral("Items : ") + QString::number(row + 1) + QStringLiteral(" / ") +
           QString::number(lines);
}

} // namespace

// ---- showing array rows in the visible rows ------------------------------------------------

void InvoiceEntry::showLine(int visibleRow, int arrayRow)
{
    if (!isVisibleRow(visibleRow) || !InvoiceLineArray::contains(arrayRow))
        return;
    const auto show = [&](Cell cell, const QString& text) {
        m_screen.setText(cellName(cell, visibleRow), text);
    };
    show(Cell::Code, m_lines.at(arrayRow, ColCode));
    show(Cell::Name, m_lines.at(arrayRow, ColName));
    show(Cell::Qty, m_lines.at(arrayRow, ColQty));
    show(Cell::Bonus, m_lines.at(arrayRow, ColBonus));
    show(Cell::Price, m_lines.at(arrayRow, ColPrice));
    show(Cell::Net, moneyOrBlank(m_lines.at(arrayRow, ColNet)));
    show(Cell::Disc, m_lines.at(arrayRow, ColDisc));
    show(Cell::STax, m_lines.at(arrayRow, ColSTax));
    show(Cell::Batch, m_lines.at(arrayRow, ColBatch));
}

void InvoiceEntry::emptyVisibleRow(int visibleRow)
{
    if (!isVisibleRow(visibleRow))
        return;
    for (Cell cell : kRowTextCells)
        m_screen.setText(cellName(cell, visibleRow), QString());
}

void InvoiceEntry::ResetArr(bool z)
{
    // The callers move CurRow by one afterwards, so the focus row ends at the bottom after a
    // downward scroll and at the top after an upward one.
    const int first = m_state.CurRow - (z ? 9 : 1);
    for (int k = 0; k < kVisibleRows; ++k)
        showLine(k, first + k);
}

void InvoiceEntry::RestRec(int visibleRow, int arrayRow)
{
    if (!isVisibleRow(visibleRow) || !InvoiceLineArray::contains(arrayRow))
        return;
    showLine(visibleRow, arrayRow);
    m_screen.setText(cellName(Cell::Disc, visibleRow), moneyOrBlank(m_lines.at(arrayRow, ColDisc)));
}

// ---- scroll state --------------------------------------------------------------------------

void InvoiceEntry::SetScrollState()
{
    const int last = m_state.LastLine;
    if (last == 0)
        m_state.ScrollState = 0;
    else if (last == 1)
        m_state.ScrollState = 1;
    else if (last <= 10)
        m_state.ScrollState = 2;
    else
        updateScrollStateAfterMove();
}

void InvoiceEntry::updateScrollStateAfterMove()
{
    const int last = m_state.LastLine;
    if (last <= 10)
        return;
    if (last - m_state.CurRow > 10)
        m_state.ScrollState = 4;
    else if (m_state.CurRow == last)
        m_state.ScrollState = 3;
}

// ---- moving between rows -------------------------------------------------------------------

// Tab can carry the focus into another visible row without the row counters following. The
// keys act on the row the user is in, so the counters are first set to it; a row past the
// entry row is refused.
bool InvoiceEntry::takeFocusRow(int visibleRow)
{
    if (!isVisibleRow(visibleRow))
        return false;
    const int row = m_state.CurRow - m_state.CurVisRow + visibleRow;
    if (row < 0 || row > m_state.LastLine)
        return false;
    m_state.CurRow = row;
    m_state.CurVisRow = visibleRow;
    return true;
}

void InvoiceEntry::dropRowChange(int visibleRow)
{
    if (!takeFocusRow(visibleRow))
        return;
    m_state.RowChanged = false;
    m_state.UndoRow = m_state.CurRow;
    RestRec(visibleRow, m_state.CurRow);
}

bool InvoiceEntry::rowMoveKey(Cell cell, int visibleRow, int key)
{
    switch (key) {
    case Qt::Key_Down:
        moveRowDown(cell, visibleRow);
        return true;
    case Qt::Key_Up:
        moveRowUp(cell, visibleRow);
        return true;
    case Qt::Key_F10:
        dropRowChange(visibleRow);
        // The entry row holds no line to show again: it is typed again from its code, as the
        // price or quantity cell would take the next code as a figure.
        if (takeFocusRow(visibleRow) && m_state.CurRow == m_state.LastLine)
            setFocus(cellName(Cell::Code, visibleRow));
        return true;
    default:
        return false;
    }
}

void InvoiceEntry::moveRowDown(Cell cell, int visibleRow)
{
    if (!takeFocusRow(visibleRow) || m_state.CurRow >= m_state.LastLine)
        return;
    if (m_state.RowChanged)
        dropRowChange(visibleRow);
    if (visibleRow < kLastVisibleRow) {
        // The counters move first so that the new cell's got-focus handler sees its own row.
        ++m_state.CurRow;
        ++m_state.CurVisRow;
        setFocus(cellName(cell, visibleRow + 1));
    } else {
        ResetArr(true);
        ++m_state.CurRow;
    }
}

void InvoiceEntry::moveRowUp(Cell cell, int visibleRow)
{
    if (!takeFocusRow(visibleRow) || m_state.CurRow <= 0)
        return;
    if (m_state.RowChanged)
        dropRowChange(visibleRow);
    if (visibleRow > 0) {
        --m_state.CurRow;
        --m_state.CurVisRow;
        setFocus(cellName(cell, visibleRow - 1));
    } else {
        ResetArr(false);
        --m_state.CurRow;
    }
}

void InvoiceEntry::jumpToFirstLine()
{
    m_state.CurVisRow = 0;
    m_state.CurRow = 0;
    for (int k = 0; k < kVisibleRows; ++k)
        showLine(k, k);
    setFocus(cellName(Cell::Code, 0));
    ShowRowInfo(m_state.CurRow);
}

void InvoiceEntry::jumpToEntryRow()
{
    const int last = m_state.LastLine;
    const bool scrolled = m_state.CurRow != m_state.CurVisRow;
    m_state.CurVisRow = std::min(last, kLastVisibleRow);
    if (m_state.CurVisRow == kLastVisibleRow) {
        for (int k = 0; k < kVisibleRows; ++k)
            showLine(k, last - kLastVisibleRow + k);
    } else if (scrolled) {
        // Deletions can leave a few lines in a window that starts below the first line; the
        // entry row is then shown where the window expects it.
        for (int k = 0; k < kVisibleRows; ++k)
            showLine(k, k);
    }
    m_state.CurRow = last;
    setFocus(cellName(Cell::Code, m_state.CurVisRow));
    ShowRowInfo(m_state.CurRow);
}

// ---- removing a line -----------------------------------------------------------------------

void InvoiceEntry::DeleteLine()
{
    const int last = std::min(m_state.LastLine, kLineRows);
    const int row = m_state.CurRow;
    if (row < 0 || row >= last)
        return;
    m_state.ShowsStoredInvoice = false;
    for (int r = row; r <= last - 2; ++r) {
        m_lines.copyRow(r + 1, r);
        m_lines.set(r, ColIndex, QString::number(r));
        m_lines.set(r, ColPrice, moneyOrBlank(m_lines.at(r, ColPrice)));
        m_lines.set(r, ColNet, moneyOrBlank(m_lines.at(r, ColNet)));
    }
    m_lines.clearRow(last - 1);
    redisplayAfterDeletion(row - m_state.CurVisRow);
}

// Shows the rows again after line CurRow left the array; `firstShown` is the array row that
// visible row 0 shows.
void InvoiceEntry::redisplayAfterDeletion(int firstShown)
{
    const int vis = m_state.CurVisRow;
    int state = m_state.ScrollState;
    // A window at the first line cannot move up by one; the lines from the focus row on are
    // shown again instead, as when the window does not reach the entry row.
    if (state == 3 && firstShown < 1)
        state = 4;
    switch (state) {
    case 4:
        for (int k = vis; k < kVisibleRows; ++k)
            showLine(k, firstShown + k);
        break;
    case 3:
        for (int k = 0; k <= std::min(vis + 1, kLastVisibleRow); ++k)
            showLine(k, firstShown - 1 + k);
        --m_state.CurRow;
        break;
    case 2: {
        const int lastShown = m_state.LineCount - 1 - firstShown;
        for (int k = vis; k <= std::min(lastShown, kLastVisibleRow); ++k)
            showLine(k, firstShown + k);
        emptyVisibleRow(lastShown);
        const int oldEntryRow = m_state.LastLine - firstShown;
        if (isVisibleRow(oldEntryRow)) {
            for (Cell cell : kRowTextCells)
                m_screen.setTabStop(cellName(cell, oldEntryRow), false);
        }
        break;
    }
    default:
        break;
    }
}

void InvoiceEntry::ResetCas(int h)
{
    if (h == 1) {
        emptyVisibleRow(0);
        m_lines.clear();
        // The counters are cleared before the focus moves so that the handlers see no line.
        m_state.LastLine = 0;
        m_state.LineCount = 0;
        m_state.CurRow = 0;
        m_state.CurVisRow = 0;
        setFocus(cellName(Cell::Code, 0));
        m_state.ScrollState = 0;
        return;
    }
    if (h < 2 || h > 4 || m_state.CurRow < 0 || m_state.CurRow >= m_state.LastLine)
        return;
    DeleteLine();
    m_state.LineCount = std::max(0, m_state.LineCount - 1);
    --m_state.LastLine;
    m_screen.setText(sbm1(1), itemsText(m_state.CurRow, m_state.LastLine));
    SetScrollState();
}

bool InvoiceEntry::refuseLoadedLineWithReturn()
{
    const auto& old = m_state.OldLines;
    const int row = m_state.CurRow;
    if (!m_state.EditingOldInv || row < 0 || row >= int(old.size()))
        return false;
    const QStringList& line = old[size_t(row)];
    if (Val(line.value(3)) + Val(line.value(4)) <= 0)
        return false;
    m_session.services.prompt.message(
        PromptIcon::Warning, QStringLiteral("Can not Delete"),
        QStringLiteral("The record contains a Return in invoice. You Can not Delete this record.\n"
                       "Use Invoice View for print not containing this record"));
    return true;
}

// A saved invoice keeps at least one line: a sale is taken back by a return, which keeps the
// invoice and records what came back. True when the clerk was told so.
bool InvoiceEntry::refuseEmptyingSavedInvoice()
{
    if (!m_state.EditingOldInv || m_state.LastLine > 1)
        return false;
    m_session.services.prompt.message(PromptIcon::Warning, QStringLiteral("Can not Delete"),
                                      emptiedInvoiceRefusal());
    return true;
}

// A deleted line of a loaded saved invoice leaves the list of loaded lines. Its stock and batch
// change with the save that stores the edit, which gives every loaded line's units back and
// recounts the items that were on the invoice; a deletion that is never saved changes nothing.
void InvoiceEntry::forgetLoadedLine()
{
    auto& old = m_state.OldLines;
    const int row = m_state.CurRow;
    if (!m_state.EditingOldInv || row < 0 || row >= int(old.size()))
        return;
    const qsizetype columns = old[size_t(row)].size();
    old.erase(old.begin() + row);
    old.push_back(QStringList(columns, QString()));
}

void InvoiceEntry::recomputeTotals(int lineCount)
{
    double net = 0;
    double profit = 0;
    qint32 qty = 0;
    const int last = std::min(lineCount, kLineRows);
    for (int r = 0; r < last; ++r) {
        net += Val(m_lines.at(r, ColNet));
        profit += Val(m_lines.at(r, ColProfit));
        qty += qint32(qRound(Val(m_lines.at(r, ColQty))));
    }
    m_state.TotalNet = net;
    // The profits are "0.00" texts: their sum is kept to the cent, so that a total of nothing
    // but cents never reads as a hair below zero.
    m_state.TotalProfit = roundToCents(profit);
    m_state.TotalQty = qty;
}

void InvoiceEntry::showTotalsAfterDeletion()
{
    m_screen.setText(sbg1(12), Formatter::formatNumber(m_state.TotalProfit, QStringLiteral("0")));
    m_screen.setText(QStringLiteral("Label12"),
                     Formatter::formatNumber(m_state.TotalNet, QStringLiteral("0.00")));
    showBalanceWithInvoice();
}

void InvoiceEntry::deleteFocusedLine()
{
    UiPrompt& prompt = m_session.services.prompt;
    if (m_state.InvSaved) {
        prompt.message(PromptIcon::Critical, QStringLiteral("No Changes"),
                       QStringLiteral("Cant not make changes to a saved invoice"));
        return;
    }
    if (m_state.CurRow >= m_state.LastLine) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Empty Row"),
                       QStringLiteral("Sorry ! Can't delete an empty row !"));
        return;
    }
    if (refuseLoadedLineWithReturn() || refuseEmptyingSavedInvoice())
        return;
    if (prompt.ask(PromptIcon::Question, QStringLiteral("Deletion"),
                   QStringLiteral("Do you want to delete this row?"),
                   PromptAnswer::No) != PromptAnswer::Yes)
        return;
    forgetLoadedLine();
    ResetCas(m_state.ScrollState);
    recomputeTotals();
    showTotalsAfterDeletion();
    ShowRowInfo(m_state.CurRow);
}

// ---- keys of the cells ---------------------------------------------------------------------

bool InvoiceEntry::codeKeyDown(int i, int key, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Up: {
        if (!takeFocusRow(i))
            return true;
        if (m_state.CurRow == 0) {
            setFocus(QStringLiteral("Text10"));
            return true;
        }
        if (ctrl) {
            jumpToFirstLine();
            return true;
        }
        const int before = m_state.CurRow;
        moveRowUp(Cell::Code, i);
        if (m_state.CurRow != before) {
            if (i > 0)
                updateScrollStateAfterMove();
            ShowRowInfo(m_state.CurRow);
        }
        return true;
    }
    case Qt::Key_Down: {
        if (ctrl) {
            jumpToEntryRow();
            return true;
        }
        const int before = m_state.CurRow;
        moveRowDown(Cell::Code, i);
        if (m_state.CurRow != before) {
            if (i == kLastVisibleRow)
                updateScrollStateAfterMove();
            ShowRowInfo(m_state.CurRow);
        }
        return true;
    }
    case Qt::Key_F9:
        if (takeFocusRow(i))
            deleteFocusedLine();
        return true;
    case Qt::Key_F10:
        dropRowChange(i);
        return true;
    case Qt::Key_Escape: {
        m_state.SkipDoubleCheck = true;
        const QString batch = cellName(Cell::Batch, i);
        if (m_screen.control(batch).visible)
            m_screen.setLocked(batch, false);
        return true;
    }
    default:
        return commandKeyDown(i, key, modifiers);
    }
}

bool InvoiceEntry::lineCellKeyDown(Cell cell, int i, int key, Qt::KeyboardModifiers)
{
    if (cell != Cell::Name && cell != Cell::Batch && cell != Cell::Bonus)
        return false;
    if (cell == Cell::Bonus && !m_ticks.isTicked(QStringLiteral("mnuBonSt")))
        return false;
    if (rowMoveKey(cell, i, key))
        return true;
    switch (key) {
    case Qt::Key_Left: {
        const Cell to = cell == Cell::Name    ? Cell::Code
                        : cell == Cell::Batch ? Cell::Name
                                              : Cell::Qty;
        setFocus(cellName(to, i));
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (cell == Cell::Bonus)
            return false;
        setFocus(cellName(Cell::Price, i));
        return true;
    case Qt::Key_Home:
        GoToRecovery();
        return true;
    case Qt::Key_End:
        if (cell == Cell::Batch)
            return false;
        setFocus(QStringLiteral("Text9"));
        return true;
    case Qt::Key_Escape:
        if (cell != Cell::Batch)
            return false;
        openBatchPicker(i);
        return true;
    default:
        return false;
    }
}

int InvoiceEntry::lockedCellKeyPress(Cell cell, int, int ascii)
{
    switch (cell) {
    case Cell::STax:
        return DecimalKey(ascii);
    case Cell::Net:
        return ascii == 8 ? ascii : 0;
    default:
        return ascii;
    }
}

// ---- focus, colours and clicks -------------------------------------------------------------

void InvoiceEntry::highlightRow(int visibleRow)
{
    for (Cell cell : {Cell::Name, Cell::Qty, Cell::Disc})
        m_screen.setColours(cellName(cell, visibleRow), VbColour::LightGreen, VbColour::Blue);
}

void InvoiceEntry::restoreRowColours(int visibleRow)
{
    for (Cell cell : {Cell::Name, Cell::Qty, Cell::Disc})
        m_screen.setColours(cellName(cell, visibleRow),
                            m_session.colours.of(InfoRow::InvoiceGridBackColor),
                            m_session.colours.of(InfoRow::InvoiceGridTextColor));
}

void InvoiceEntry::gridCellGotFocus(Cell cell, int i)
{
    switch (cell) {
    case Cell::Code:
        m_screen.setColours(cellName(Cell::Code, i), VbColour::White, VbColour::Blue);
        if (m_state.CurRow < m_state.LastLine)
            highlightRow(i);
        m_screen.selectAll(cellName(Cell::Code, m_state.CurVisRow));
        SetScrollState();
        break;
    case Cell::Name:
        m_screen.setColours(cellName(Cell::Name, i), VbColour::White, VbColour::Blue);
        break;
    case Cell::Batch: {
        const QString batch = cellName(Cell::Batch, i);
        m_screen.selectAll(batch);
        if (m_screen.text(batch).isEmpty())
            m_screen.setLocked(batch, false);
        break;
    }
    default:
        break;
    }
}

void InvoiceEntry::gridCellLostFocus(Cell cell, int i)
{
    switch (cell) {
    case Cell::Code: {
        restoreRowColours(i);
        const QString code = cellName(Cell::Code, i);
        m_screen.setColours(code, m_session.colours.of(InfoRow::InvoiceGridBackColor),
                            m_session.colours.of(InfoRow::InvoiceGridTextColor));
        if (m_screen.text(cellName(Cell::Name, i)).isEmpty())
            m_screen.setText(code, QString());
        break;
    }
    case Cell::Name:
        m_screen.setColours(cellName(Cell::Name, i),
                            m_session.colours.of(InfoRow::InvoiceGridBackColor),
                            m_session.colours.of(InfoRow::InvoiceGridTextColor));
        break;
    default:
        break;
    }
}

void InvoiceEntry::cellClicked(Cell cell, int)
{
    switch (cell) {
    case Cell::Code:
    case Cell::Name:
    case Cell::Qty:
    case Cell::Price:
    case Cell::Disc:
        setFocus(cellName(cell, m_state.CurVisRow));
        break;
    case Cell::Bonus:
        // Without bonus entry the bonus cell cannot be used: the click goes to the code cell.
        setFocus(cellName(m_ticks.isTicked(QStringLiteral("mnuBonSt")) ? Cell::Bonus : Cell::Code,
                          m_state.CurVisRow));
        break;
    default:
        break;
    }
}

} // namespace vz::sales
