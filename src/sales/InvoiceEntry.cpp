/*
 * Routes the focus, key, typing and click events of the sales invoice window to handlers chosen by
 * control name, and sets up and takes down the object those handlers share. A name is first split
 * into array and index: a grid cell goes to the handler of its kind together with its visible row,
 * and other names are compared one by one. Handlers work on the shared screen and invoice state
 * and may call setFocus themselves, so one event can run several focus handlers before it returns.
 */
#include "sales/InvoiceEntry.h"

#include "data/AppSession.h"
#include "data/OptionTicks.h"
#include "data/TextNumber.h"
#include "platform/FlexGrid.h"

namespace vz::sales {

// The session and the ticks are held by reference and the destructor still uses the session, so
// both must outlive this object.
InvoiceEntry::InvoiceEntry(AppSession& session, OptionTicks& ticks, InvoiceHooks hooks)
    : m_session(session), m_ticks(ticks), m_hooks(std::move(hooks)),
      m_picker(std::make_unique<FlexGrid>()), m_batches(std::make_unique<FlexGrid>())
{
    // The grids carry the same names that keyDown and lostFocus test for, so a renamed grid would
    // no longer reach its handlers.
    m_picker->setObjectName(QStringLiteral("MSF2"));
    m_batches->setObjectName(QStringLiteral("MSF"));
    // The End box's text from the window's design.
    m_screen.setText(QStringLiteral("Text9"), QStringLiteral("End"));
    // The Add Item frame opens its boxes as the user moves on through them.
    for (const char* box : {"Text14", "Text15", "Text17", "Text18", "Text19"})
        m_screen.setEnabled(QString::fromLatin1(box), false);
}

namespace {

bool isAddItemControl(const QString& control)
{
    // Text13 here is the code box of the Add Item frame; the batch cells of the grid are Txt13,
    // and the two must not be mixed up.
    static const QStringList controls = {"Text13", "Text14", "Text15",   "Text16",   "Text17",
                                         "Text18", "Text19", "Command4", "Command5", "Command8"};
    return controls.contains(control);
}

} // namespace

// Only a window that was counted gives its place back, and the count is not taken below 0. The
// destructor is defined here because the header only forward-declares FlexGrid, and the unique_ptr
// members need the complete type to delete it.
InvoiceEntry::~InvoiceEntry()
{
    // The count is of the invoice windows open now: a closed one makes room for another.
    if (m_countedAsOpen && m_session.globals.invoiceWindowCount > 0)
        --m_session.globals.invoiceWindowCount;
}

int InvoiceEntry::accountNo() const
{
    // Read from the box on each call, so the result follows whatever Text8 holds at that moment.
    return ValInt32(m_screen.text(QStringLiteral("Text8")));
}

void InvoiceEntry::setFocus(const QString& control)
{
    // Kept before placeFocus runs, since afterwards the screen no longer tells which control was
    // left.
    const QString old = m_screen.focus();
    m_screen.placeFocus(control);
    if (old == control)
        return;
    // The focus is already placed when this handler runs, so a setFocus made inside it starts from
    // the new control. Leaving TextQ for Text8, for example, the handler sends the focus to the
    // code cell: the inner call runs the lost-focus handler of Text8 and the got-focus handler of
    // the cell, and the outer call then skips its own.
    if (!old.isEmpty())
        lostFocus(old);
    // A lost-focus handler may have moved the focus on; the got-focus handler is then stale.
    if (m_screen.focus() == control)
        gotFocus(control);
}

void InvoiceEntry::focusArrived(const QString& control)
{
    // Focus that the logic placed itself may be reported back by the window; it is dropped here,
    // so nothing is placed or handled twice.
    if (m_screen.focus() != control)
        setFocus(control);
}

namespace {

// The cells a line is typed into after its item: price, quantity, bonus and discount.
bool isEntryCell(Cell cell)
{
    // Got focus and lost focus both split the cells by this test, so a cell's two handlers stay in
    // the same family.
    return cell == Cell::Price || cell == Cell::Qty || cell == Cell::Bonus || cell == Cell::Disc;
}

} // namespace

void InvoiceEntry::gotFocus(const QString& control)
{
    const ControlName name = ControlName::parse(control);
    // Both an array name of the grid and an index are needed: "Text1(3)" gives the code cell and
    // row 3. Any other name falls through to the comparisons below.
    if (const auto cell = cellOfArray(name.array); cell && name.index >= 0) {
        if (isEntryCell(*cell))
            entryCellGotFocus(*cell, name.index);
        else
            gridCellGotFocus(*cell, name.index);
        return;
    }
    if (control == QLatin1String("Text8") || control == QLatin1String("Text10"))
        headerGotFocus(control);
    else if (control == QLatin1String("Text11"))
        receivedGotFocus();
    else if (control == QLatin1String("Text9"))
        endBoxGotFocus();
    else if (isAddItemControl(control))
        m_screen.selectAll(control);
}

void InvoiceEntry::lostFocus(const QString& control)
{
    const ControlName name = ControlName::parse(control);
    if (const auto cell = cellOfArray(name.array); cell && name.index >= 0) {
        if (isEntryCell(*cell))
            entryCellLostFocus(*cell, name.index);
        else
            gridCellLostFocus(*cell, name.index);
        return;
    }
    if (control == QLatin1String("Text8") || control == QLatin1String("Text10")) {
        headerLostFocus(control);
    } else if (control == QLatin1String("MSF")) {
        // Leaving the batch grid by any road closes it. The item grid MSF2 has no such branch, so
        // losing the focus does not close it here.
        closeBatchPicker();
    } else if (control == QLatin1String("Text11")) {
        receivedLostFocus();
    } else if (control == QLatin1String("Text9")) {
        endBoxLostFocus();
    } else if (control == QLatin1String("TextQ")) {
        m_screen.setVisible(QStringLiteral("Frame6"), false);
        // The focus returns to the code cell of the current row whatever control the user was
        // heading for.
        setFocus(cellName(Cell::Code, m_state.CurVisRow));
    }
}

bool InvoiceEntry::keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers)
{
    const ControlName name = ControlName::parse(control);
    if (const auto cell = cellOfArray(name.array); cell && name.index >= 0) {
        const int i = name.index;
        switch (*cell) {
        case Cell::Code:
            return codeKeyDown(i, key, modifiers);
        case Cell::Price:
            return priceKeyDown(i, key, modifiers);
        case Cell::Qty:
            return quantityKeyDown(i, key, modifiers);
        case Cell::Disc:
            return discountKeyDown(i, key, modifiers);
        // The bonus cell comes here too: it has a handler of its own for characters but none for
        // key-down.
        default:
            return lineCellKeyDown(*cell, i, key, modifiers);
        }
    }
    if (control == QLatin1String("Text8"))
        return accountKeyDown(key, modifiers);
    if (control == QLatin1String("Text10"))
        return nameBoxKeyDown(key);
    if (control == QLatin1String("MSF2"))
        return pickerKeyDown(key);
    if (control == QLatin1String("MSF"))
        return batchPickerKeyDown(key);
    if (control == QLatin1String("Text9"))
        return endBoxKeyDown(key);
    if (isAddItemControl(control))
        return addItemKeyDown(control, key);
    // False lets the control see the key. Text11 and TextQ end here, as their handling is in
    // keyPress alone.
    return false;
}

UiPrompt* InvoiceEntry::refusalPrompt()
{
    // Points into the session, which keeps ownership; the caller must not delete it.
    return &m_session.services.prompt;
}

int InvoiceEntry::keyPress(const QString& control, int ascii)
{
    const ControlName name = ControlName::parse(control);
    if (const auto cell = cellOfArray(name.array); cell && name.index >= 0) {
        const int i = name.index;
        switch (*cell) {
        case Cell::Code:
            return codeKeyPress(i, ascii);
        case Cell::Price:
            return priceKeyPress(i, ascii);
        case Cell::Qty:
            return quantityKeyPress(i, ascii);
        case Cell::Bonus:
            return bonusKeyPress(i, ascii);
        case Cell::Disc:
            return discountKeyPress(i, ascii);
        // Name, batch, S.Tax, Net and the plus label share this handler.
        default:
            return lockedCellKeyPress(*cell, i, ascii);
        }
    }
    if (control == QLatin1String("Text8"))
        return accountKeyPress(ascii);
    if (control == QLatin1String("Text10"))
        return nameBoxKeyPress(ascii);
    if (control == QLatin1String("TextQ"))
        return quantityChangeKeyPress(ascii);
    if (control == QLatin1String("Text11"))
        return receivedKeyPress(ascii);
    if (control == QLatin1String("Text9"))
        return endBoxKeyPress(ascii);
    if (isAddItemControl(control))
        return addItemKeyPress(control, ascii);
    // Esc (27) closes the card list and asks for the focus in the code cell, while the Command9
    // button closes it without that. Other characters pass on to the list.
    if (control == QLatin1String("List1") && ascii == 27) {
        closeLoadCard(true);
        return 0;
    }
    // The salesman is chosen with the arrow keys or the mouse only.
    if (control == QLatin1String("Combo1"))
        return 0;
    return ascii;
}

forms::BoxForm InvoiceEntry::boxForm(const QString& control)
{
    using forms::BoxForm;
    const ControlName name = ControlName::parse(control);
    if (const auto cell = cellOfArray(name.array); cell && name.index >= 0) {
        switch (*cell) {
        case Cell::Price:
            return BoxForm::onePointAmount(QStringLiteral("The price"));
        case Cell::Disc:
            return BoxForm::onePointAmount(QStringLiteral("The discount"));
        case Cell::STax:
            return BoxForm::onePointAmount(QStringLiteral("The sales tax"));
        case Cell::Qty:
            return BoxForm::whole(QStringLiteral("Quantity"));
        // The form depends on whether bonus entry is on at the time of the call, so an answer kept
        // from earlier may no longer hold.
        case Cell::Bonus:
            // While bonus entry is off the cell takes nothing, by no road.
            return bonusEntryOn() ? BoxForm::whole(QStringLiteral("Bonus"))
                                  : BoxForm::none(QStringLiteral("Bonus"));
        case Cell::Net:
            // The line's net, as the commit reckons it: nothing is typed into it.
            return BoxForm::none(QStringLiteral("Net"));
        // Code, name, batch and the plus label get the default form, as do controls not named
        // below.
        default:
            return {};
        }
    }
    if (control == QLatin1String("Text11"))
        return BoxForm::amount(QStringLiteral("The amount received"));
    if (control == QLatin1String("Text9"))
        return BoxForm::whole(QStringLiteral("The invoice number"));
    // The quantity change takes what the quantity cell takes.
    if (control == QLatin1String("TextQ"))
        return BoxForm::whole(QStringLiteral("Quantity"));
    if (isAddItemControl(control))
        return addItemBoxForm(control);
    return {};
}

void InvoiceEntry::textTyped(const QString& control, const QString& text)
{
    // The screen state takes the text first, because receivedChanged is passed none.
    m_screen.textTyped(control, text);
    if (control == QLatin1String("Text11"))
        receivedChanged();
}

void InvoiceEntry::clicked(const QString& control)
{
    const ControlName name = ControlName::parse(control);
    if (const auto cell = cellOfArray(name.array); cell && name.index >= 0) {
        cellClicked(*cell, name.index);
    } else if (control == QLatin1String("frmInv1") || control == QLatin1String("frmMn")) {
        setFocus(cellName(Cell::Code, m_state.CurVisRow));
    } else if (control == QLatin1String("Command11")) {
        saveCommand();
        // The account is read after the save, from the box as the save left it. For 3 or less the
        // focus goes to the code cell; for 4 and above it stays where the save put it.
        if (accountNo() <= 3)
            setFocus(cellName(Cell::Code, m_state.CurVisRow));
    } else if (control == QLatin1String("Command6")) {
        saveAndPrintCommand();
    } else if (control == QLatin1String("Check2")) {
        returnBoxClicked();
    } else if (control == QLatin1String("Command1")) {
        loadUnsavedCommand();
    } else if (control == QLatin1String("Command4")) {
        addItemCommand();
    } else if (control == QLatin1String("Command5")) {
        CloseAddItem();
    } else if (control == QLatin1String("Command8")) {
        clearAddItem();
    } else if (control == QLatin1String("Command3")) {
        loadCardCommand();
    } else if (control == QLatin1String("Command7")) {
        loadCardOk();
    } else if (control == QLatin1String("Command9")) {
        closeLoadCard(false);
    } else {
        // Every name not matched above ends here, so a new button needs either a branch in this
        // chain or handling there.
        windowCommandClicked(control);
    }
}

} // namespace vz::sales
