// The receipts and payments windows driven as a clerk drives them: keys into the focused widget,
// the boxes answered by their buttons, the ledger read back.

#include "CashBankFixture.h"
#include "PartyFixture.h"
#include "data/Balances.h"
#include "platform/FlexGrid.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QComboBox>
#include <QPushButton>

using namespace vz;
using namespace vz::accounts;
using vz::test::PartyWindowRoad;
namespace keys = vz::test::keys;

// Drives the customer receipts window and the supplier payments window from the keyboard and
// checks what reaches the screen, the work table, the ledger and the printed statement. Each test
// builds its own PartyWindowRoad, puts any extra rows or flags in place before opening a window,
// and waits for the focus to reach Text3, since keys go to whichever widget holds it. A line then
// runs from the account through the details and two amounts, with a salesman in between for
// customers only, and the last Enter stages it. Saving is a click on Command1, whose question must
// have its answer lined up beforehand. Paired slots ending in _data run the same steps once for
// customers and once for suppliers.
class PartyEntryRoadTest : public QObject {
    Q_OBJECT
private slots:
    // Two receipts staged by keys and saved as entry 3; the SMS of the customer with a mobile.
    void receiptsOfTwoCustomers()
    {
        PartyWindowRoad f;
        f.smsGateway();
        f.openWindow(customerLedger());
        // The comparison is retried until the focus arrives, because a key sent earlier would go
        // to another widget.
        QTRY_COMPARE(keys::focusName(), QString("Text3"));
        // The number the coming save will use, found again as Entry = 3 in the ledger below.
        QCOMPARE(f.shown("Text2"), QString("3"));
        QCOMPARE(f.widget("Text9")->palette().color(QPalette::Base), QColor(0, 0, 0x80));
        QCOMPARE(f.widget("Text9")->palette().color(QPalette::Text), QColor(Qt::white));
        QWidget* tabs = f.widget("SST");
        // With 400 pixels more than the tabs need, centred tabs leave half of it, 200, on their
        // left.
        f.window->resize(tabs->width() + 400, f.window->height());
        QCOMPARE(tabs->x(), 200);

        keys::typeEnter("12");
        QCOMPARE(f.shown("Text4"), QString("Ali Traders"));
        QCOMPARE(f.shown("Text5"), QString("6200"));
        QCOMPARE(keys::focusName(), QString("Combo1"));
        QCOMPARE(f.shown("Combo1"), QString("0      General"));
        // Down changes the choice in the focused combo without leaving it; the Enter that follows
        // moves on to the details.
        keys::press(Qt::Key_Down);
        QCOMPARE(f.shown("Combo1"), QString("1      BILAL"));
        keys::enter();
        keys::typeEnter("Cash received");
        keys::typeEnter("0");
        // Typed without Enter, so that the next check sees the new balance follow the keys before
        // the line is staged: 6200 - 2000 = 4200.
        keys::type("2000");
        QCOMPARE(f.shown("Text9"), QString("4200"));
        keys::enter();
        // Staging a line brings the focus back to the account box and moves the line number on to
        // 2, ready for the next customer.
        QCOMPARE(keys::focusName(), QString("Text3"));
        QCOMPARE(f.shown("Text1"), QString("2"));

        keys::typeEnter("15");
        QCOMPARE(f.shown("Text5"), QString("800"));
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_Down);
        QCOMPARE(f.shown("Combo1"), QString("2      ZAHID"));
        keys::enter();
        keys::enter(); // no details: a general transaction
        keys::typeEnter("0");
        keys::typeEnter("500");
        // The total covers both staged lines: 2000 + 500 = 2500.
        QCOMPARE(f.shown("Label4"), QString("2500"));
        VZ_VERIFY_IN_STEP(f);

        // The answer is registered before the click because the box comes up while the click is
        // being handled.
        f.boxes.expect("Save", "Yes", "Do you want to save these records?");
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        keys::settle();
        VZ_VERIFY_BOXES(f.boxes);

        // NBR counts within an account while Entry is shared by the whole save: customer 12 gets
        // its third row and customer 15 its second, both under entry 3. A receipt stands in Debit
        // and lowers the balance, 6200 - 2000 = 4200 and 800 - 500 = 300, and the empty details
        // were stored as "General Transaction".
        QCOMPARE(f.rows("SELECT AccNo, NBR, Dat, Debit, Credit, Bal, Entry, Loc, SID, Detail FROM "
                        "AccDet WHERE Entry = 3 ORDER BY AccNo"),
                 QStringList({"12|3|2024-03-12|2000|0|4200|3|0|1|Cash received",
                              "15|2|2024-03-12|500|0|300|3|0|2|General Transaction"}));
        // The stored balance of each customer must agree with the Bal of the row just posted for
        // it.
        QCOMPARE(f.balanceOf(12), 4200.0);
        QCOMPARE(f.balanceOf(15), 300.0);
        // A receipt entered here lowers the customer's balance but leaves the balance of invoice
        // 101 as it was.
        QCOMPARE(f.rows("SELECT InvBal FROM AccDet WHERE InvNo = 101"), QStringList{"1200"});
        // The total is worked again after the save: 4200 + 300 = 4500.
        QCOMPARE(f.shown("Label9"), QString("Total Customer Balance : 4500.00"));
        // The saved lines stay in the grid, yet the button that posted them is disabled.
        QVERIFY(!f.widget("Command1")->isEnabled());
        auto& grid = f.window->entry().grid();
        // Row 0 holds the headings, so two lines make three rows. The line staged last stands
        // first.
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.text(1, 4), QString("O'Brien Store"));
        QCOMPARE(grid.text(2, 4), QString("Ali Traders"));
        // Two receipts were saved but only one message went out, as customer 15 has no mobile
        // number to send to.
        QCOMPARE(f.smsSent(),
                 QStringList{"Dear :Ali Traders\r\n Dated :12-Mar-2024\r\n Prev Balace: "
                             "6200,\r\n You Paid : 2000,\r\n Net Balance: 4200\r\n "
                             "\r\n Thanks"});
        VZ_VERIFY_IN_STEP(f);
    }

    // An account whose stored balance carries paisa: the previous and new balances show it to
    // the paisa, the new one worked from the stored balance and the amounts typed, and the staged
    // line, the line taken back from the grid and the saved ledger all hold those figures.
    void balancesKeepThePaisa_data()
    {
        // Qt Test pairs this slot with the one of the same name without _data and runs that once
        // for each row added here.
        QTest::addColumn<bool>("customers");
        QTest::newRow("Customer Acc") << true;
        QTest::newRow("Supplier Acc") << false;
    }
    void balancesKeepThePaisa()
    {
        QFETCH(bool, customers);
        PartyWindowRoad f;
        f.smsGateway();
        // 0.60 more owed on each account, posted by hand: 6,200.60 and 3,500.60.
        if (customers) {
            // The extra row is given entry 2, so the window's own save still becomes entry 3,
            // which the ledger query below relies on.
            f.ledgerRow(12, 3, QDate(2024, 3, 6), 0, 0, 0.6, 0, 0, 0, 2, 1);
            // Inserting a ledger row does not touch the stored balance the window starts from, so
            // it is recalculated before the window opens.
            RecalcCustomerBalance(f.db(), 12);
        } else {
            test::insertRow(f.db(), "PartyDet",
                            {{"SNO", 3},
                             {"AccNo", 7},
                             {"Dat", QDate(2024, 3, 6)},
                             {"Nbr", 0},
                             {"Detail", "Freight"},
                             {"CurrAmt", 0.0},
                             {"Debit", 0.6},
                             {"Credit", 0.0},
                             {"Loc", 0},
                             {"Entry", 2}});
            RecalcSupplierBalance(f.db(), 7);
        }
        // The figures are expected without trailing zeros. With 2000.15 typed, 6200.6 becomes
        // 4200.45 and 3500.6 becomes 1500.45; a tail left by binary subtraction would fail these
        // text comparisons.
        const QString prev = customers ? "6200.6" : "3500.6";
        const QString next = customers ? "4200.45" : "1500.45";
        // The two windows run the same steps but differ in their tables and in the name of the
        // amount column, so the queries are built from these names.
        const QString ledger = customers ? "AccDet" : "PartyDet";
        const QString work = customers ? "TempAcc" : "TempSupp";
        const QString paid = customers ? "Rec" : "Paid";
        f.openWindow(customers ? customerLedger() : supplierLedger());
        QTRY_COMPARE(keys::focusName(), QString("Text3"));
        keys::typeEnter(customers ? "12" : "7");
        // Only the customer window stops at the salesman. An Enter sent to the supplier window
        // here would be taken by the details box instead.
        if (customers)
            keys::enter(); // the salesman as offered
        QCOMPARE(f.shown("Text5"), prev);
        // Until an amount is typed, the new balance equals the previous one.
        QCOMPARE(f.shown("Text9"), prev);
        keys::typeEnter("Cash");
        keys::typeEnter("0");
        keys::type("2000.15");
        QCOMPARE(f.shown("Text9"), next);
        // A box can hold the right text and still cut it off, so the drawn width is checked as
        // well.
        for (const char* box : {"Text5", "Text9"})
            QVERIFY2(test::showsWhole(f.widget(box)), box);
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text3"));
        // The staged line keeps its own previous balance, amount and new balance, which the steps
        // below load back and replace.
        QCOMPARE(f.rows(QString("SELECT Prev, %1, Balance FROM %2").arg(paid, work)),
                 QStringList{prev + "|2000.15|" + next});

        // Taken back from the grid and changed: the figures stay those of the stored balance.
        doubleClickCell(f.window->entry().grid(), 1, 1);
        QCOMPARE(f.shown("Text5"), prev);
        QCOMPARE(f.shown("Text9"), next);
        // The focus is set straight on the amount, leaving the account and details as they came
        // back from the grid.
        f.widget("Text8")->setFocus();
        keys::settle();
        keys::type("1000.70");
        // The new amount replaces the 2000.15 and is taken from the stored balance, not from the
        // earlier result: 6200.6 - 1000.7 = 5199.9, and 3500.6 - 1000.7 = 2499.9.
        QCOMPARE(f.shown("Text9"), customers ? QString("5199.9") : QString("2499.9"));
        keys::enter();
        // A single row is expected: staging the line again replaces the one taken back and does
        // not add a second.
        QCOMPARE(f.rows(QString("SELECT Prev, %1, Balance FROM %2").arg(paid, work)),
                 QStringList{prev + "|1000.7|" + (customers ? "5199.9" : "2499.9")});
        VZ_VERIFY_IN_STEP(f);

        f.boxes.expect("Save", "Yes", "Do you want to save these records?");
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        keys::settle();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows(QString("SELECT Bal FROM %1 WHERE Entry = 3").arg(ledger)),
                 QStringList{customers ? "5199.9" : "2499.9"});
        // The party's own record must carry the same balance as its newest ledger row.
        QCOMPARE(f.rows(customers ? "SELECT BALANCE FROM customer WHERE AccNo = 12"
                                  : "SELECT AMT FROM Topay WHERE AccNo = 7"),
                 QStringList{customers ? "5199.9" : "2499.9"});
        // The customer's notice names the same figures.
        QCOMPARE(f.smsSent(),
                 customers
                     ? QStringList{"Dear :Ali Traders\r\n Dated :12-Mar-2024\r\n Prev Balace: "
                                   "6200.6,\r\n You Paid : 1000.7,\r\n Net Balance: "
                                   "5199.9\r\n \r\n Thanks"}
                     : QStringList{});
    }

    // The entry number 30616, the line number, the account and the salesman "0      General"
    // show whole in their boxes.
    void entryFiguresShowWhole()
    {
        PartyWindowRoad f;
        // A row with entry 30615 makes the next entry 30616, a five-digit number to fit in Text2.
        // It is posted to customer 15, so the account typed below is untouched.
        f.ledgerRow(15, 2, QDate(2024, 3, 6), 0, 0, 0, 100, 700, 0, 30615, 0);
        f.openWindow(customerLedger());
        QTRY_COMPARE(keys::focusName(), QString("Text3"));
        QCOMPARE(f.shown("Text2"), QString("30616"));
        keys::typeEnter("12");
        QCOMPARE(keys::focusName(), QString("Combo1"));
        QCOMPARE(f.shown("Combo1"), QString("0      General"));
        for (const char* box : {"Text1", "Text2", "Text3", "Combo1", "Text5"})
            QVERIFY2(test::showsWhole(f.widget(box)), qPrintable(box + (": " + f.shown(box))));
    }

    // An account owing 12,345,678: the line's details show whole in the grid, and the totals of
    // the amounts due and received end under their own columns.
    void totalsStandUnderTheirColumns_data()
    {
        QTest::addColumn<bool>("customers");
        QTest::newRow("Customer Acc") << true;
        QTest::newRow("Supplier Acc") << false;
    }
    void totalsStandUnderTheirColumns()
    {
        QFETCH(bool, customers);
        PartyWindowRoad f;
        // The stored balance is overwritten without a matching ledger row, which is enough here
        // because the test stages a line and never saves it.
        if (customers)
            f.db().exec("UPDATE customer SET BALANCE = 12345678 WHERE AccNo = 12");
        else
            f.db().exec("UPDATE Topay SET AMT = 12345678 WHERE AccNo = 7");
        f.openWindow(customers ? customerLedger() : supplierLedger());
        QTRY_COMPARE(keys::focusName(), QString("Text3"));
        keys::typeEnter(customers ? "12" : "7");
        if (customers)
            keys::enter(); // the salesman as offered
        QCOMPARE(keys::focusName(), QString("Text6"));
        keys::typeEnter("Cash Received");
        // The amount due is filled here, so that both totals have a figure to show: 300 in Label3
        // and 2000 in Label4.
        keys::typeEnter("300");
        keys::typeEnter("2000");
        QCOMPARE(keys::focusName(), QString("Text3"));
        keys::settle();

        const FlexGrid& grid = f.window->entry().grid();
        // The customer grid has two more columns ahead of the details than the supplier grid, so
        // the details are in column 8 or 6.
        const int details = customers ? 8 : 6;
        QCOMPARE(grid.text(1, details), QString("Cash Received"));
        // The size hint is the width the cell's text asks for, so a narrower column would cut the
        // details short.
        QVERIFY2(grid.columnWidth(details) >=
                     grid.sizeHintForIndex(grid.model()->index(1, details)).width(),
                 qPrintable(QString::number(grid.columnWidth(details))));
        // The amounts follow the details directly: columns 9 and 10 for customers, 7 and 8 for
        // suppliers.
        for (const auto& [total, column] :
             {std::pair{"Label3", details + 1}, std::pair{"Label4", details + 2}}) {
            QWidget* label = f.widget(total);
            // A column's position is relative to the grid's viewport, while the label sits
            // elsewhere in the window. Both are mapped to window coordinates so that they can be
            // compared.
            const int left = grid.viewport()
                                 ->mapTo(f.window, QPoint(grid.columnViewportPosition(column), 0))
                                 .x();
            const int right = left + grid.columnWidth(column) - 1;
            const int end = label->mapTo(f.window, QPoint(label->width() - 1, 0)).x();
            // Only the label's right end is tested, as its text may be wider than the column and
            // start further left. One pixel beyond the column's edge is allowed.
            QVERIFY2(end >= left && end <= right + 1,
                     qPrintable(QString("%1 ends at %2, its column %3 spans %4 to %5")
                                    .arg(total)
                                    .arg(end)
                                    .arg(grid.text(0, column))
                                    .arg(left)
                                    .arg(right)));
            QVERIFY2(test::showsWhole(label), total);
        }
        QCOMPARE(f.shown("Label3"), QString("300"));
        QCOMPARE(f.shown("Label4"), QString("2000"));
    }

    // A payment of 1800 to supplier 7 by keys, then its statement from the grid.
    void paymentToSupplier()
    {
        PartyWindowRoad f;
        f.openWindow(supplierLedger());
        QTRY_COMPARE(keys::focusName(), QString("Text3"));
        for (const char* heading : {"Label1", "Label2"}) {
            QCOMPARE(f.widget(heading)->palette().color(QPalette::Window), QColor(0xFF, 0x8C, 0));
            QCOMPARE(f.widget(heading)->palette().color(QPalette::WindowText), QColor(Qt::white));
        }
        keys::typeEnter("7");
        QCOMPARE(f.shown("Text4"), QString("Karim's Pharma"));
        // With no salesman to choose, the focus goes from the account straight to the details.
        QCOMPARE(keys::focusName(), QString("Text6"));
        keys::typeEnter("Cheque 1234");
        keys::typeEnter("0");
        keys::typeEnter("1800");
        QCOMPARE(f.window->entry().grid().text(1, 4), QString("Karim's Pharma"));
        f.boxes.expect("Save", "Yes");
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        keys::settle();
        VZ_VERIFY_BOXES(f.boxes);
        // Payments to a supplier stand in Credit, the opposite side from a customer's receipt, and
        // lower what is owed: 3500 - 1800 = 1700.
        QCOMPARE(f.rows("SELECT SNO, Credit, Debit, Bal, Entry, Loc FROM PartyDet WHERE SNO = 3"),
                 QStringList{"3|1800|0|1700|3|0"});
        QCOMPARE(f.shown("Label9"), QString("Total Suppliers Balance : 1700.00"));

        // The statement is printed for the supplier of the current grid row, so the saved line is
        // selected first.
        f.window->entry().grid().setCurrentCell(1, 1);
        QTest::mouseClick(f.widget("Command9"), Qt::LeftButton);
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        const RenderedReport& statement = f.presenter.last();
        QCOMPARE(statement.name, QString("PartyDetail"));
        // The payment just saved has SNO 3, and the statement prints it together with the rows
        // before it.
        QCOMPARE(statement.bandLines("Section1").size(), 3);
        QCOMPARE(statement.texts("Label7"), QStringList{"Net Balance : 1700.00"});
        QCOMPARE(statement.texts("Label11"), QStringList{"Supplier :7 : Karim's Pharma"});
    }

    // With a closed period's data open, a typed receipt line is refused with the closed-data box
    // before it is staged: nothing is left in the work table to be offered after the switch back.
    void closedDataRefusesStagingALine()
    {
        PartyWindowRoad f;
        // The flag is set before the window opens. The typing is still accepted, and the refusal
        // comes only at the Enter that would stage the line.
        f.env.session().globals.closingDataOpen = true;
        f.openWindow(customerLedger());
        QTRY_COMPARE(keys::focusName(), QString("Text3"));
        keys::typeEnter("12");
        QCOMPARE(keys::focusName(), QString("Combo1"));
        keys::enter();
        keys::typeEnter("Cash received");
        keys::typeEnter("0");
        // No Enter yet: the answer to the box has to be registered before the key that raises it.
        keys::type("2000");
        f.boxes.expect("Sorry", "OK", "Not valid for closed data");
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT COUNT(*) FROM " + customerLedger().work), QStringList{"0"});
        // Only the heading row is left, so the grid agrees with the empty work table.
        QCOMPARE(f.window->entry().grid().rows(), 1);
    }

    // A salesman whose code has five digits, beside one whose code is its first four: the
    // receipt is posted under the salesman chosen.
    void longSalesmanCodeIsPostedWhole()
    {
        PartyWindowRoad f;
        // Code 1234 is what remains of 12345 when cut to four digits, so a shortened code would
        // name a real salesman, AKRAM, and the receipt would be posted to him without an error.
        test::insertRow(f.db(), "Saleman", {{"SID", 1234}, {"Name", "AKRAM"}});
        test::insertRow(f.db(), "Saleman", {{"SID", 12345}, {"Name", "YOUSAF"}});
        f.openWindow(customerLedger());
        QTRY_COMPARE(keys::focusName(), QString("Text3"));
        keys::typeEnter("12");
        QCOMPARE(keys::focusName(), QString("Combo1"));
        // The list is stepped through until the wanted salesman shows, without relying on his
        // place in it. The limit of ten presses turns a missing name into a failed comparison
        // below and not an endless loop.
        for (int i = 0; i < 10 && f.shown("Combo1") != "12345      YOUSAF"; ++i)
            keys::press(Qt::Key_Down);
        QCOMPARE(f.shown("Combo1"), QString("12345      YOUSAF"));
        keys::enter();
        keys::typeEnter("Cash received");
        keys::typeEnter("0");
        keys::typeEnter("2000");
        f.boxes.expect("Save", "Yes", "Do you want to save these records?");
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        keys::settle();
        VZ_VERIFY_BOXES(f.boxes);
        // The code is read back from the ledger, since the combo could show it whole and the save
        // still shorten it.
        QCOMPARE(f.rows("SELECT AccNo, Debit, SID FROM AccDet WHERE Entry = 3"),
                 QStringList{"12|2000|12345"});
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its generated code in the same translation unit.
VZ_TEST(PartyEntryRoadTest)
#include "tst_party_entry_road.moc"
