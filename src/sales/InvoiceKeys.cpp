// The commands of the code cell beyond moving between rows: a further window, the quantity
// change, saving, the return box, a new invoice, the received amount, the window's size, the
// profit panels and the purchase order list.

#include "sales/InvoiceEntry.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"

namespace vz::sales {

namespace {

// Invoice windows one program run may open.
constexpr int kMaxInvoiceWindows = 10;
// The quantity a purchase order starts with.
constexpr int kOrderQty = 10;

} // namespace

// Returns true when the key was taken as a command, false when the caller should treat it as
// ordinary input. A command that ends up doing nothing still returns true: F1 with no newWindow
// hook, F2 when takeFocusRow refuses the row, or PageUp without its hook.
bool InvoiceEntry::commandKeyDown(int i, int key, Qt::KeyboardModifiers modifiers)
{
    // Tested ahead of the switch because it depends on modifiers: Ctrl and the keypad flag must
    // both be set. Any other plus reaches the default case and returns false.
    if (key == Qt::Key_Plus && modifiers.testFlag(Qt::KeypadModifier) &&
        modifiers.testFlag(Qt::ControlModifier)) {
        addToPurchaseOrder(i);
        return true;
    }
    switch (key) {
    case Qt::Key_F1:
        // The count is shared by the session's invoice windows. It is only read here; openingSteps
        // raises it, once per window object. With 9 counted, F1 still calls the hook; with 10 it
        // shows the message instead.
        if (m_session.globals.invoiceWindowCount >= kMaxInvoiceWindows) {
            m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Sorry!"),
                                              QStringLiteral("Sorry! You have 5 Customers open"));
        } else if (m_hooks.newWindow) {
            m_hooks.newWindow();
        }
        return true;
    case Qt::Key_F2:
        // openQuantityChange takes its row from m_state.CurVisRow, not from i, so it must wait
        // until takeFocusRow has accepted i.
        if (takeFocusRow(i))
            openQuantityChange();
        return true;
    case Qt::Key_F3:
        showAddItem();
        return true;
    case Qt::Key_F4:
        saveAndPrintCommand();
        return true;
    case Qt::Key_F5:
        saveCommand();
        return true;
    case Qt::Key_F7:
        toggleReturnBox();
        return true;
    case Qt::Key_F8:
        PrintOnly();
        return true;
    case Qt::Key_F12:
        newInvoiceCommand();
        return true;
    case Qt::Key_Home:
        if (m_state.InvSaved)
            GoToRecovery();
        else
            m_session.services.prompt.message(PromptIcon::Information,
                                              QStringLiteral("Invoice NOT saved"),
                                              QStringLiteral("Fisrt save the invoice, please"));
        return true;
    case Qt::Key_End:
        // Shift+End is left to the box: it selects to the end of the code.
        if (modifiers.testFlag(Qt::ShiftModifier))
            return false;
        setFocus(QStringLiteral("Text9"));
        return true;
    case Qt::Key_PageUp:
        if (m_hooks.maximise)
            m_hooks.maximise();
        return true;
    case Qt::Key_PageDown:
        if (m_hooks.minimise)
            m_hooks.minimise();
        return true;
    case Qt::Key_CapsLock:
        // Showing hidden panels may first ask the profitGate hook; a refusal leaves them as they
        // were, and the key still counts as handled.
        toggleProfitPanels();
        return true;
    default:
        return false;
    }
}

// Short-circuits to true without asking when there are no committed lines or the invoice is saved.
// Otherwise the prompt decides, and any answer but Yes keeps the invoice.
bool InvoiceEntry::refreshConfirmed()
{
    return m_state.LastLine <= 0 || m_state.InvSaved ||
           m_session.services.prompt.ask(PromptIcon::Question, QStringLiteral("NOT Saved!"),
                                         QStringLiteral("This List is NOT saved!. Do You want to "
                                                        "Refresh?"),
                                         PromptAnswer::No) == PromptAnswer::Yes;
}

void InvoiceEntry::newInvoiceCommand()
{
    if (!refreshConfirmed())
        return;
    // Runs before NewInv, while CurVisRow still names the row of the invoice being left, and puts
    // that code cell back to the grid colours.
    m_screen.setColours(cellName(Cell::Code, m_state.CurVisRow),
                        m_session.colours.of(InfoRow::InvoiceGridBackColor),
                        m_session.colours.of(InfoRow::InvoiceGridTextColor));
    NewInv();
    setFocus(QStringLiteral("Text8"));
}

// The quantity change of the committed line whose code is in the focused row.
void InvoiceEntry::openQuantityChange()
{
    if (m_state.LastLine <= 0)
        return;
    const QString code = m_screen.text(cellName(Cell::Code, m_state.CurVisRow));
    // LastLine is a count, so with LastLine 3 rows 0 to 2 are searched and entry row 3 is left
    // out; contains() keeps r inside the array. Case is ignored, and the lowest matching row wins
    // when a code occurs twice. Without a match the screen stays unchanged.
    for (int r = 0; r < m_state.LastLine && InvoiceLineArray::contains(r); ++r) {
        if (m_lines.at(r, ColCode).compare(code, Qt::CaseInsensitive) != 0)
            continue;
        m_screen.setVisible(QStringLiteral("Frame6"), true);
        m_screen.setText(QStringLiteral("Label36"), code);
        m_screen.setText(QStringLiteral("Label37"), m_lines.at(r, ColName));
        // Holds the zero-based index into m_lines, not the visible row: the third committed line
        // gives "2".
        m_screen.setText(QStringLiteral("Label38"), QString::number(r));
        m_screen.setText(QStringLiteral("TextQ"), m_lines.at(r, ColQty));
        m_screen.selectAll(QStringLiteral("TextQ"));
        setFocus(QStringLiteral("TextQ"));
        return;
    }
}

void InvoiceEntry::addToPurchaseOrder(int i)
{
    const QString code = m_screen.text(cellName(Cell::Code, i));
    const QString name = m_screen.text(cellName(Cell::Name, i));
    Database& db = m_session.db();
    // An item code is listed once: an existing row ends the command with a message and keeps its
    // quantity. A count that yields no number is taken as 0, so the insert goes ahead.
    if (CountRecords(db, QStringLiteral("PerOrder"), QStringLiteral("ItemCode = ?"), {Value(code)})
            .numberOr(0) > 0) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Entered"),
                                          QStringLiteral("Item is already entered"));
        return;
    }
    ignoringErrors(db, [&] {
        db.exec(QStringLiteral(
                    "INSERT INTO PerOrder (ItemCode, ItemName, Qty, Per) VALUES (?, ?, ?, 0)"),
                {Value(code), Value(name), Value(kOrderQty)});
    });
}

} // namespace vz::sales
