/*
 * Drives the posting of credit invoices to the customer ledger, mostly through frmPostInv and once
 * on InvoicePosting alone, and reads the results back from the database. The tests put rows into
 * InvPar, Invoice, AccDet and customer before the window is created, because the list is filled as
 * it opens. The usual path is a click on a grid row, which copies the invoice into Text1 to Text6,
 * an amount entered in Text6, and a save through Command1. Saving writes the AccDet row, changes
 * the customer's balance and takes the invoice off the list. Messages are announced to the test
 * environment before the step that raises them.
 */
#include "data/DbHelpers.h"
#include "forms/WindowRegistry.h"
#include "platform/FlexGrid.h"
#include "sales/SalesWindows.h"
#include "sales/frmPostInv.h"
#include "support/FakeMainWindow.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"
#include "support/WindowStatements.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

using namespace vz;
using test::insertRow;
using test::queryRows;

namespace {

void addCustomer(Database& db, int accNo, const QString& name, double balance)
{
    insertRow(db, "customer",
              {{"AccNo", Value(accNo)}, {"Name", Value(name)}, {"BALANCE", Value(balance)}});
}

// Writes one InvPar header and one Invoice line for each net, so an empty list gives an invoice
// without lines. The fixed date is what the grid shows as 02-Mar-2026.
void addInvoice(Database& db, int invNo, int accNo, const QString& name, double received,
                const QList<double>& nets)
{
    insertRow(db, "InvPar",
              {{"InvNo", Value(invNo)},
               {"AccNo", Value(accNo)},
               {"Name", Value(name)},
               {"dat", Value(QDate(2026, 3, 2))},
               {"Rec", Value(received)}});
    for (double net : nets)
        insertRow(db, "Invoice", {{"InvNo", Value(invNo)}, {"Net", Value(net)}});
}

// The account is a Value rather than an int so that a test can pass null. The date is one day
// before that of the invoices, which lets a test tell a ledger row taken over from one newly
// written. Bal is left unset, so a figure found there later comes from the save.
void addLedgerRow(Database& db, int nbr, const Value& accNo, int invNo, double amount)
{
    insertRow(db, "AccDet",
              {{"NBR", Value(nbr)},
               {"Dat", Value(QDate(2026, 3, 1))},
               {"Accno", accNo},
               {"Invno", Value(invNo)},
               {"Entry", Value(nbr)},
               {"CurrAmt", Value(amount)},
               {"Debit", Value(0.0)},
               {"Credit", Value(amount)}});
}

// Customer 4 with one credit invoice of 30, not posted.
void addOneUnposted(Database& db)
{
    addCustomer(db, 4, "Ali", 0.0);
    addInvoice(db, 12, 4, "Ali", 0.0, {30.0});
}

// The grid's data rows, cells joined by '|'.
QStringList gridRows(FlexGrid& grid)
{
    QStringList rows;
    // Row 0 holds the headers, so an empty list still has rows() == 1 and gives no strings here.
    for (int r = 1; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells << grid.text(r, c);
        rows << cells.join('|');
    }
    return rows;
}

// The result of the cast is dereferenced at once, so the index must belong to a TextN control that
// is a QLineEdit.
QLineEdit& box(frmPostInv& window, int index)
{
    return *qobject_cast<QLineEdit*>(window.control(QStringLiteral("Text%1").arg(index)));
}

// Order of the result: invoice number, account, name, date, amount due, amount received.
QStringList boxTexts(frmPostInv& window)
{
    QStringList texts;
    for (int i = 1; i <= 6; ++i)
        texts << box(window, i).text();
    return texts;
}

} // namespace

// Each test builds its own TestEnv and rows. A slot ending in _data supplies the rows for the slot
// of the same name, which runs once for each of them.
class PostingWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Seven invoices go in and three come out, highest number first. Numbers 10, 11, 13 and -1 are
    // each left out for a different reason, while 16 stays because a ledger row without an account
    // does not count as posted.
    void listsCreditInvoicesWithoutLedgerRow()
    {
        test::TestEnv env;
        Database& db = env.db();
        addCustomer(db, 4, "Ali", 0.0);
        addCustomer(db, 5, "Zia", 0.0);
        addInvoice(db, 10, 3, "counter", 0.0, {50.0}); // counter account
        addInvoice(db, 11, 4, "Ali", 0.0, {70.0});     // already in the ledger
        addLedgerRow(db, 1, Value(4), 11, 70.0);
        addInvoice(db, 13, 4, "Ali", 0.0, {}); // no lines
        // Each line is rounded before adding: 10.40 and 20.40 become 10 + 20 = 30, where rounding
        // the sum of 30.80 would give 31. The 5 already received must show in the last column.
        addInvoice(db, 12, 4, "Ali", 5.0, {10.40, 20.40});
        // 2.5 becomes 3 and 0.5 becomes 1, so the amount is 4. Rounding halves to even would give
        // 2, and rounding the sum would give 3.
        addInvoice(db, 15, 5, "Zia", 0.0, {2.5, 0.5}); // halves away from zero
        addInvoice(db, 16, 5, "Zia", 0.0, {8.0});      // ledger row without an account
        addLedgerRow(db, 2, Value::null(), 16, 8.0);
        addInvoice(db, -1, 5, "Zia", -9.0, {9.0}); // a return paid out in cash: no ledger row

        frmPostInv window(env.session());
        FlexGrid& grid = window.posting().grid();
        QCOMPARE(grid.text(0, 0), QStringLiteral("S.NO"));
        QStringList headers;
        // Starts at column 1 because the serial number column has been checked just above.
        for (int c = 1; c < grid.cols(); ++c)
            headers << grid.text(0, c);
        QCOMPARE(headers,
                 QStringList({"InvNo", "CustAccNo", "Name", "Dated", "AccNo", "Amount", "Rec"}));
        QCOMPARE(gridRows(grid),
                 QStringList({"1|16|5|Zia|02-Mar-2026|0|8|0", "2|15|5|Zia|02-Mar-2026|0|4|0",
                              "3|12|4|Ali|02-Mar-2026|0|30|5"}));
        VZ_VERIFY_PROMPT(env);
    }

    // The list reads every credit invoice and ledger row of the history: it is made on the
    // worker's connection while the window's thread keeps the windows alive, and the window's own
    // connection runs none of it.
    void listIsMadeBesideTheWindow()
    {
        test::TestEnv env;
        Database& db = env.db();
        addOneUnposted(db);
        // Must exist before the window does, since the list is made while the window is being
        // constructed and those statements are the ones to be counted.
        const test::WindowStatements windowStatements(env.session());
        frmPostInv window(env.session());
        QCOMPARE(windowStatements.run(), quint64(0));
        // Exactly one wait is shown to the user for making the list, under the window's own
        // caption.
        QCOMPARE(env.prompt.waits().size(), 1);
        QCOMPARE(env.prompt.waits().first().title, QString("Invoice Posting"));
        QCOMPARE(gridRows(window.posting().grid()), QStringList({"1|12|4|Ali|02-Mar-2026|0|30|0"}));
        VZ_VERIFY_PROMPT(env);
    }

    void saveWritesLedgerRowAndRaisesBalance_data()
    {
        QTest::addColumn<bool>("rowWithoutAccount");
        QTest::newRow("new ledger row") << false;
        QTest::newRow("ledger row without account taken over") << true;
    }
    // Posts invoice 12 of 30 with 12 received for a customer who owes 100. The ledger row gets
    // Debit 12 and Credit 30 - 12 = 18, and both the running balance and the customer's balance
    // end at 118. The second data row starts from a ledger row that has the invoice number but no
    // account.
    void saveWritesLedgerRowAndRaisesBalance()
    {
        QFETCH(bool, rowWithoutAccount);
        test::TestEnv env;
        Database& db = env.db();
        addCustomer(db, 4, "Ali", 100.0);
        addInvoice(db, 11, 4, "Ali", 0.0, {100.0});
        // Keeps invoice 11 off the list, so the grid has the header and invoice 12 only, and makes
        // 2 the next free number in this customer's ledger.
        addLedgerRow(db, 1, Value(4), 11, 100.0);
        addInvoice(db, 12, 4, "Ali", 0.0, {10.40, 20.40});
        // A row without an account carrying the number of the customer's first row.
        if (rowWithoutAccount)
            addLedgerRow(db, 1, Value::null(), 12, 0.0);

        frmPostInv window(env.session());
        QCOMPARE(window.posting().grid().rows(), 2);
        window.posting().rowClicked(1);
        QCOMPARE(boxTexts(window), QStringList({"12", "4", "Ali", "02-Mar-2026", "30", "0"}));
        window.posting().textTyped("Text6", "12");
        window.findChild<QPushButton*>("Command1")->click();

        // A row taken over goes to the end of the customer's ledger, as a new one does.
        const QString nbrAndDate = rowWithoutAccount ? "2|2026-03-01" : "2|2026-03-02";
        // A row taken over keeps its own date but has its number and entry changed from 1 to 2,
        // and its account, amounts and detail filled in. The list has one element, so a second row
        // for invoice 12 would fail the comparison.
        QCOMPARE(queryRows(db, "SELECT NBR, Dat, Accno, Entry, Loc, CurrAmt, Detail, Debit, Credit "
                               "FROM AccDet WHERE Invno = 12"),
                 QStringList({nbrAndDate + "|4|2|0|30|Invoice No : 12|12|18"}));
        // The first row was inserted without Bal, yet 100 is expected: the save works out the
        // running balance for the earlier row too, then adds 18 for the new one.
        QCOMPARE(queryRows(db, "SELECT NBR, Bal FROM AccDet WHERE Accno = 4 ORDER BY NBR"),
                 QStringList({"1|100", "2|118"}));
        QCOMPARE(db.scalar("SELECT BALANCE FROM customer WHERE AccNo = 4").toDouble(),
                 100.0 + 30.0 - 12.0);
        // Posted: gone from the list, and the boxes are empty.
        QCOMPARE(window.posting().grid().rows(), 1);
        QCOMPARE(boxTexts(window), QStringList({"", "", "", "", "", ""}));
        VZ_VERIFY_PROMPT(env);
    }

    // A received amount alone is not enough to post. Without a chosen row the save writes nothing,
    // announces no message and leaves the invoice listed.
    void saveWithoutChosenInvoiceDoesNothing()
    {
        test::TestEnv env;
        Database& db = env.db();
        addCustomer(db, 4, "Ali", 0.0);
        addInvoice(db, 12, 4, "Ali", 0.0, {30.0});

        frmPostInv window(env.session());
        window.posting().rowClicked(0); // the header row chooses nothing
        window.posting().textTyped("Text6", "5");
        window.posting().save();
        QCOMPARE(CountRecords(db, "AccDet", "1=1").toLong(), 0);
        QCOMPARE(window.posting().grid().rows(), 2);
        VZ_VERIFY_PROMPT(env);
    }

    void receivedAboveAmountIsWarned_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<bool>("warned");
        QTest::newRow("above") << "31" << true;
        QTest::newRow("equal") << "30" << false;
        QTest::newRow("below") << "2" << false;
    }
    // The warning is for amounts strictly above the 30 due, so 30 itself passes. It only warns:
    // the save that follows posts 31 as Debit 31 and Credit -1, just as it posts 2 as 2 and 28.
    void receivedAboveAmountIsWarned()
    {
        QFETCH(QString, received);
        QFETCH(bool, warned);
        test::TestEnv env;
        Database& db = env.db();
        addCustomer(db, 4, "Ali", 0.0);
        addInvoice(db, 12, 4, "Ali", 0.0, {30.0});

        frmPostInv window(env.session());
        window.posting().rowClicked(1);
        window.posting().textTyped("Text6", received);
        if (warned)
            env.prompt.expectMessage("Amount Access",
                                     "Received Amount is greater than due amount.");
        // Called directly, as no real focus moves in this test; the check and the colouring of the
        // box both happen here.
        window.posting().receivedLostFocus();
        QCOMPARE(box(window, 6).styleSheet().contains(warned ? "yellow" : "white"), true);
        VZ_VERIFY_PROMPT(env);

        // Saving stays possible.
        window.posting().save();
        QCOMPARE(queryRows(db, "SELECT Debit, Credit FROM AccDet WHERE Invno = 12"),
                 QStringList({received + "|" + QString::number(30 - received.toInt())}));
    }

    // An amount received beyond the limit money keeps to the paisa is refused by name and
    // limit; nothing is posted and the invoice stays in the list.
    void receivedBeyondTheMoneyLimitIsRefused_data()
    {
        // The smallest whole amount over the limit, one paisa above 999,999,999,999.99.
        QTest::addColumn<QString>("received");
        QTest::newRow("13 digits") << "1000000000000";
        // Too large for a 64-bit integer as well, so the limit has to hold for figures that an
        // integer conversion could not carry.
        QTest::newRow("23 nines") << QString(23, '9');
    }
    void receivedBeyondTheMoneyLimitIsRefused()
    {
        QFETCH(QString, received);
        test::TestEnv env;
        Database& db = env.db();
        addCustomer(db, 4, "Ali", 100.0);
        addInvoice(db, 12, 4, "Ali", 0.0, {30.0});
        frmPostInv window(env.session());
        window.posting().rowClicked(1);
        window.posting().textTyped("Text6", received);
        env.prompt.expectMessage("Amount ?", "The amount received can not be more than "
                                             "999,999,999,999.99.");
        window.findChild<QPushButton*>("Command1")->click();
        // Ledger, balance and list are checked separately because a successful save changes all
        // three.
        QCOMPARE(CountRecords(db, "AccDet", "1=1").toLong(), 0);
        QCOMPARE(db.scalar("SELECT BALANCE FROM customer WHERE AccNo = 4").toDouble(), 100.0);
        QCOMPARE(window.posting().grid().rows(), 2);
        VZ_VERIFY_PROMPT(env);
    }

    // The invoice names account 4, but no such customer exists, so the save fails when it comes to
    // the balance. No ledger row may be left behind, and the boxes and the list keep the invoice
    // so that the user still has it chosen.
    void failedSaveLeavesEverythingAsItWas()
    {
        test::TestEnv env;
        Database& db = env.db();
        addInvoice(db, 12, 4, "Ali", 0.0, {30.0}); // no customer row: the balance cannot be kept

        frmPostInv window(env.session());
        window.posting().rowClicked(1);
        env.prompt.expectMessage("ErrorInformation");
        window.posting().save();
        QCOMPARE(CountRecords(db, "AccDet", "1=1").toLong(), 0);
        QCOMPARE(box(window, 1).text(), QStringLiteral("12"));
        QCOMPARE(window.posting().grid().rows(), 2);
        VZ_VERIFY_PROMPT(env);
    }

    // Leaving the received box checks it, wherever the focus goes; only digits reach it.
    void leavingTheReceivedBoxChecksIt()
    {
        test::TestEnv env;
        Database& db = env.db();
        addOneUnposted(db);
        bool closed = false;
        // Runs the posting logic without its window. The callback is how it asks to be closed, and
        // open() has to be called by hand before there is a row to click.
        InvoicePosting posting(env.session(), [&closed] { closed = true; });
        posting.open();
        posting.rowClicked(1);
        QCOMPARE(posting.screen().text("Text5"), QStringLiteral("30"));
        // The logic is told only where the focus arrives. It remembers Text6 from this call and
        // runs the check when the next arrival is another control.
        posting.focusArrived("Text6");
        // A result of 0 swallows the key; otherwise the key's own code comes back.
        QCOMPARE(posting.keyPress("Text6", 'a'), 0);
        QCOMPARE(posting.keyPress("Text6", '3'), int('3'));
        posting.textTyped("Text6", "31");
        env.prompt.expectMessage("Amount Access", "Received Amount is greater than due amount.");
        posting.focusArrived("Command1");
        // The yellow of the warning, as a number. After the posting the box goes back to -1, which
        // the real window shows as an empty style sheet.
        QCOMPARE(posting.screen().control("Text6").back, 65535);
        posting.focusArrived("Command2"); // left once: no second box
        VZ_VERIFY_PROMPT(env);

        posting.clicked("Command1");
        QCOMPARE(queryRows(db, "SELECT Debit, Credit FROM AccDet WHERE Invno = 12"),
                 QStringList{"31|-1"});
        QCOMPARE(posting.screen().text("Text1"), QString());
        QCOMPARE(posting.screen().control("Text6").back, -1);
        posting.clicked("Command2");
        QVERIFY(closed);
        VZ_VERIFY_PROMPT(env);
    }

    // The window shown: a click on the invoice's row, the amount typed into the received box,
    // the warning answered as the focus leaves it for "Save", and the ledger row written.
    void postingRoad()
    {
        test::TestEnv env;
        // Messages now come up as real boxes, answered by a BoxAnswerer instead of being announced
        // to env.prompt.
        env.useRealBoxes();
        Database& db = env.db();
        addOneUnposted(db);
        frmPostInv window(env.session());
        window.resize(900, 600);
        window.show();
        // Typed keys go to the focus widget of the active window, so the window has to be active
        // and exposed before any input is sent.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FlexGrid& grid = window.posting().grid();
        // Cell 3 of the first data row is the name. The click goes to the viewport, since that is
        // the widget in which an item view receives its mouse events.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualItemRect(grid.item(1, 3)).center());
        QCOMPARE(box(window, 3).text(), QStringLiteral("Ali"));
        QTest::mouseClick(&box(window, 6), Qt::LeftButton);
        test::keys::press(Qt::Key_Backspace); // the invoice's own received amount, 0
        // The x is refused on its way in, which leaves 31.
        test::keys::type("3x1");
        QCOMPARE(box(window, 6).text(), QStringLiteral("31"));
        // The click on Command1 first takes the focus out of Text6, so the warning comes up during
        // that click and its answer must be waiting beforehand.
        test::BoxAnswerer boxes;
        boxes.expect("Amount Access", "OK", "Received Amount is greater than due amount.");
        QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        VZ_VERIFY_BOXES(boxes);
        QVERIFY(box(window, 6).styleSheet().isEmpty()); // emptied after the posting
        QCOMPARE(queryRows(db, "SELECT Debit, Credit FROM AccDet WHERE Invno = 12"),
                 QStringList{"31|-1"});
        QCOMPARE(window.posting().grid().rows(), 1);
    }

    // The received box takes paisa as the other money boxes do: the figure typed is the one
    // posted, 15.50 as 15.50 and never as 1550.
    void receivedAmountKeepsItsPaisa_data()
    {
        // The second column is Debit|Credit for an invoice of 30: 15.50 received leaves 14.5, and
        // .5 leaves 29.5.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("posted");
        QTest::newRow("15.50") << "15.50"
                               << "15.5|14.5";
        QTest::newRow("15.00") << "15.00"
                               << "15|15";
        QTest::newRow(".5") << ".5"
                            << "0.5|29.5";
    }
    void receivedAmountKeepsItsPaisa()
    {
        QFETCH(QString, typed);
        QFETCH(QString, posted);
        test::TestEnv env;
        env.useRealBoxes();
        Database& db = env.db();
        addOneUnposted(db);
        frmPostInv window(env.session());
        window.resize(900, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FlexGrid& grid = window.posting().grid();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualItemRect(grid.item(1, 3)).center());
        QTest::mouseClick(&box(window, 6), Qt::LeftButton);
        test::keys::press(Qt::Key_Backspace);
        test::keys::type(typed);
        QCOMPARE(box(window, 6).text(), typed);
        // No box is expected, as each amount typed is below the 30 due.
        test::BoxAnswerer boxes;
        QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(queryRows(db, "SELECT Debit, Credit FROM AccDet WHERE Invno = 12"),
                 QStringList{posted});
    }

    // The registry must know the window by name, both for its caption and for loading it. The cast
    // gives null for a window of another class, so the type is checked too.
    void registeredWithTheWindowRegistry()
    {
        test::TestEnv env;
        test::FakeMainWindow main(env.session());
        sales::registerWindows(main);
        WindowRegistry& windows = main.windows();
        QCOMPARE(windows.caption("frmPostInv"), QStringLiteral("Invoice Posting"));
        QVERIFY(qobject_cast<frmPostInv*>(windows.load("frmPostInv")));
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it.
VZ_TEST(PostingWindowTest)
#include "tst_posting_window.moc"
