/*
 * Turns what is typed in the invoice's account box into a customer. Enter in the box runs
 * customerLookup, and so does leaving the box, through headerLostFocus and accountBoxLeft. One
 * match fills the header fields; several open the picker, whose choice comes back through
 * pickCustomer. accountBoxLeft then supplies the counter sale for an empty box, or the stored name
 * and address where one stayed blank. Unless an old invoice is being edited, the account found or
 * picked is also kept in m_state.OldAccNo.
 */
#include "sales/InvoiceEntry.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/TextNumber.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "report/Formatter.h"
#include "sales/LookupParams.h"
#include "sales/SalesText.h"

namespace vz::sales {

namespace {

// Holds an account number or the beginning of a name until a lookup puts the found account in its
// place.
const QString kAccountBox = QStringLiteral("Text8");
const QString kCustomerNameBox = QStringLiteral("Text10");
const QString kAddress = QStringLiteral("Label4(1)");

// Column widths of the customer picker in twips: running number, account, name, address, city,
// balance.
constexpr int kCustomerColumnTwips[] = {0, 700, 3000, 4000, 1860, 1260};
// The picker shows each customer's balance as stored, to the paisa, as the sale window shows it.
constexpr int kBalanceColumn = 4; // in the statement
const QString kBalanceFormat = QStringLiteral("0.00");

// `Label26` shown, `Label27` the balance as stored. A Null balance leaves the figures as they
// were.
void showCustomerBalance(ScreenState& screen, const Value& balance)
{
    screen.setVisible(QStringLiteral("Label26"), true);
    if (!balance.readsAsNumber())
        return;
    screen.setText(QStringLiteral("Label27"), balanceText(balance.toDouble()));
}

} // namespace

void InvoiceEntry::customerLookup()
{
    const QString typed = m_screen.text(kAccountBox);
    // An empty box returns before the name and address are cleared; accountBoxLeft then fills in
    // the counter sale.
    if (m_screen.isEmpty(kAccountBox))
        return;
    m_screen.setText(kCustomerNameBox, {});
    m_screen.setText(kAddress, {});

    // The customers whose name begins with the text, and the account of its leading number.
    struct Found {
        int rows = 0;
        Value accNo, name, address, city, phone, balance;
    } found;
    Database& db = m_session.db();
    // The values are read into found, so the statement is finished before the focus moves and a
    // second lookup can start. A query that fails at once leaves rows at 0 and goes on like a text
    // that matched nobody: name and address stay blank.
    ignoringErrors(db, [&] {
        QSqlQuery q = db.exec(QStringLiteral("SELECT AccNo, Name, Address, City, PhNo, BALANCE "
                                             "FROM customer WHERE %1 OR AccNo = ?")
                                  .arg(db.dialect().likeIgnoringCase(QStringLiteral("Name"))),
                              {startsWithPattern(typed), accountParam(typed)});
        // Two rows are enough to tell one customer from several, so reading stops there; only the
        // first row's values are kept.
        while (found.rows < 2 && q.next()) {
            if (++found.rows == 1) {
                found.accNo = db.read(q, 0);
                found.name = db.read(q, 1);
                found.address = db.read(q, 2);
                found.city = db.read(q, 3);
                found.phone = db.read(q, 4);
                found.balance = db.read(q, 5);
            }
        }
    });

    if (found.rows == 1) {
        // The focus moves on first: leaving the box runs the lookup again, and that run must
        // search the text typed, not the account number put in its place, which may also begin
        // other customers' names and would open the picker over the customer just found.
        setFocus(cellName(Cell::Code, m_state.CurVisRow));
        m_screen.setText(QStringLiteral("Label5"), shownText(found.phone));
        showCustomerBalance(m_screen, found.balance);
        showBalanceWithInvoice();
        m_screen.setText(kAccountBox, shownText(found.accNo));
        m_screen.setText(kCustomerNameBox, shownText(found.name));
        // Accounts up to 3, and one without a number, leave the name open for typing; from 4 on
        // the stored name is locked. pickCustomer keeps the same limit.
        m_screen.setLocked(kCustomerNameBox, found.accNo.numberOr(0) > 3);
        m_screen.setText(kAddress,
                         shownText(found.address) + QStringLiteral("  ") + shownText(found.city));
    } else if (found.rows > 1) {
        ignoringErrors(db, [&] { openCustomerPicker(typed); });
    }

    // While a stored invoice is edited, OldAccNo must go on naming the account it was loaded with,
    // which showLoadedHeader has set. Otherwise it follows the box, whatever the search found.
    if (!m_state.EditingOldInv)
        m_state.OldAccNo = accountNo();
}

void InvoiceEntry::openCustomerPicker(const QString& typed)
{
    FlexGrid& grid = *m_picker;
    Database& db = m_session.db();
    // The balance format counts columns as the statement does, from 0, so Balance is 4 there. In
    // the grid the running number comes first: account is column 1, name 2, address 3, and
    // pickCustomer reads them by those numbers.
    FillGrid(db,
             QStringLiteral("SELECT AccNo, Name, Address, City, Balance FROM customer WHERE %1 "
                            "ORDER BY Name")
                 .arg(db.dialect().likeIgnoringCase(QStringLiteral("Name"))),
             {startsWithPattern(typed)}, grid, {{kBalanceColumn, kBalanceFormat}});
    m_screen.setVisible(QStringLiteral("Frame9"), true);
    // Both bounds are needed, since the grid and the width table may differ in length. The first
    // width, 0, hides the running number.
    for (int c = 0; c < grid.cols() && c < int(std::size(kCustomerColumnTwips)); ++c)
        grid.setColWidth(c, twipsToPixels(kCustomerColumnTwips[c]));
    // Account, name, address and city are left-aligned: the grid's own alignment.
    m_state.PickerMode = 1;
    // The picker opens on its first customer, never on the heading row.
    if (grid.rows() > 1)
        grid.setCurrentCell(1, 1);
    setFocus(QStringLiteral("MSF2"));
    pickerRowChanged(grid.currentRow());
}

void InvoiceEntry::pickCustomer(int gridRow)
{
    FlexGrid& grid = *m_picker;
    // Row 0 is the heading, and columns up to 3 are read below, so a smaller grid or a row outside
    // it picks nothing and leaves the picker open.
    if (gridRow < 1 || gridRow >= grid.rows() || grid.cols() < 4)
        return;
    const QString account = grid.text(gridRow, 1);
    m_screen.setText(kAccountBox, account);
    m_screen.setText(kCustomerNameBox, grid.text(gridRow, 2));
    m_screen.setLocked(kCustomerNameBox, Val(account) > 3);
    m_screen.setText(kAddress, grid.text(gridRow, 3));

    Database& db = m_session.db();
    // Account, name and address already come from the grid, so a failed read here still leaves the
    // customer chosen, with the balance and phone fields not refreshed.
    ignoringErrors(db, [&] {
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT BALANCE, CellNo FROM customer WHERE AccNo = ?"),
                    {accountParam(account)});
        if (!q.next())
            return;
        const Value balance = db.read(q, 0);
        const Value mobile = db.read(q, 1);
        // The balance is shown only when the account number belongs to exactly one row; with a
        // second row the earlier figure stays.
        if (!q.next())
            showCustomerBalance(m_screen, balance);
        showBalanceWithInvoice();
        m_screen.setText(QStringLiteral("Label5"), shownText(mobile));
    });

    if (!m_state.EditingOldInv)
        m_state.OldAccNo = ValInt32(account);
    closePicker();
    setFocus(cellName(Cell::Code, m_state.CurVisRow));
    m_state.PickerMode = 0;
}

void InvoiceEntry::accountBoxLeft()
{
    m_screen.setColours(kAccountBox, m_session.colours.of(InfoRow::InvoiceBackColor),
                        m_session.colours.of(InfoRow::InvoiceGridTextColor));
    customerLookup();
    // Checked after the lookup, which does nothing for an empty box: a sale without a customer
    // goes to account 1.
    if (m_screen.isEmpty(kAccountBox)) {
        m_screen.setText(kAccountBox, QStringLiteral("1"));
        m_screen.setText(kCustomerNameBox, QStringLiteral("Counter Sale"));
        m_screen.setText(kAddress, QStringLiteral("HQJ XYZ"));
        return;
    }
    // Either field can still be blank when nobody was found or the picker has just opened.
    if (!m_screen.isEmpty(kCustomerNameBox) && !m_screen.isEmpty(kAddress))
        return;
    // The stored name and address of the account typed; a text that is no plain number names no
    // account.
    const QString typed = m_screen.text(kAccountBox);
    // A text such as "12 Star" would otherwise be searched by its leading number, 12. Comparing
    // AccNo with Null matches no row, so such a text leaves both fields alone.
    const Value account = parseNumber(typed) ? accountParam(typed) : Value::null();
    const auto stored = [&](const QString& column) {
        return GetFieldValue(m_session.db(), QStringLiteral("customer"), column,
                             QStringLiteral("AccNo = ?"), {account});
    };
    const Value name = stored(QStringLiteral("Name"));
    if (!name.isNull())
        m_screen.setText(kCustomerNameBox, shownText(name));
    const Value address = stored(QStringLiteral("Address"));
    if (!address.isNull())
        m_screen.setText(kAddress, shownText(address));
}

// True means the key was dealt with here, also when the clerk declines the refresh; false leaves
// it to the caller.
bool InvoiceEntry::accountKeyDown(int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_End:
        setFocus(QStringLiteral("Text9"));
        return true;
    case Qt::Key_F12:
        // Committed lines not yet saved would be lost by NewInv, so any answer but Yes keeps them.
        if (m_state.LastLine > 0 && !m_state.InvSaved &&
            m_session.services.prompt.ask(PromptIcon::Question, QStringLiteral("NOT Saved!"),
                                          QStringLiteral("This List is NOT saved!. Do You want to "
                                                         "Refresh?"),
                                          PromptAnswer::No) != PromptAnswer::Yes)
            return true;
        m_screen.setColours(cellName(Cell::Code, m_state.CurVisRow),
                            m_session.colours.of(InfoRow::InvoiceGridBackColor),
                            m_session.colours.of(InfoRow::InvoiceGridTextColor));
        NewInv();
        setFocus(kAccountBox);
        return true;
    case Qt::Key_F7:
        toggleReturnBox();
        return true;
    case Qt::Key_F4:
        discountSaveAndPrint();
        return true;
    case Qt::Key_F5:
        discountSave();
        return true;
    case Qt::Key_Down:
        setFocus(cellName(Cell::Code, m_state.CurVisRow));
        return true;
    default:
        return false;
    }
}

int InvoiceEntry::accountKeyPress(int ascii)
{
    // Enter is used up by returning 0; other characters pass through unchanged.
    if (ascii != 13)
        return ascii;
    if (!m_screen.isEmpty(kAccountBox))
        customerLookup();
    return 0;
}

// Up and Down only move the focus; a name typed here starts no customer search.
bool InvoiceEntry::nameBoxKeyDown(int key)
{
    if (key == Qt::Key_Up) {
        setFocus(kAccountBox);
        return true;
    }
    if (key == Qt::Key_Down) {
        setFocus(cellName(Cell::Code, m_state.CurVisRow));
        return true;
    }
    return false;
}

int InvoiceEntry::nameBoxKeyPress(int ascii)
{
    if (ascii != 13)
        return ascii;
    setFocus(cellName(Cell::Code, m_state.CurVisRow));
    return 0;
}

void InvoiceEntry::headerGotFocus(const QString& control)
{
    if (control == kAccountBox) {
        m_screen.setColours(kAccountBox, VbColour::Cyan, VbColour::Blue);
        m_screen.setBack(QStringLiteral("frmInv1"),
                         m_session.colours.of(InfoRow::InvoiceBackColor));
    }
    m_screen.selectAll(control);
}

// Runs however the focus leaves, so an account typed without Enter is looked up too.
void InvoiceEntry::headerLostFocus(const QString& control)
{
    if (control == kAccountBox)
        accountBoxLeft();
}

} // namespace vz::sales
