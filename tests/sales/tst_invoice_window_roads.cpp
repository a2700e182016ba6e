// The invoice window's main roads as a clerk goes them: keys into the focused widget, the boxes
// answered by their buttons, the database read back at the end.

#include "InvoiceWindowRoad.h"
#include "data/Balances.h"
#include "platform/FlexGrid.h"
#include "support/HeldLock.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"
#include "support/WindowCheck.h"

#include <QComboBox>
#include <QTimer>

using namespace vz;
using namespace vz::sales;
using vz::test::InvoiceWindowRoad;
namespace keys = vz::test::keys;

class InvoiceWindowRoadsTest : public QObject {
    Q_OBJECT
private slots:
    // A credit sale of 33 to a customer owing 500, saved with F5 under each credit option, then
    // 20 typed into the received box: whatever the box showed before, 20 is what is posted.
    void creditSaleThenTwentyReceived_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("creditAnswer"); // "" when the option asks nothing
        QTest::newRow("Always on Credit") << "mnuAlCr"
                                          << "";
        QTest::newRow("Always on Debit") << "mnuAlDeb"
                                         << "";
        QTest::newRow("On Permission, Yes") << "mnuPerm"
                                            << "Yes";
        QTest::newRow("On Permission, No") << "mnuPerm"
                                           << "No";
    }
    void creditSaleThenTwentyReceived()
    {
        QFETCH(QString, tick);
        QFETCH(QString, creditAnswer);
        InvoiceWindowRoad f;
        f.ticks.ticked << tick;
        f.openWindow();
        f.typeSaleOfA1();
        VZ_VERIFY_IN_STEP(f);

        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        if (!creditAnswer.isEmpty())
            f.boxes.expect("CREDIT", creditAnswer, "Do you want to Use Credit section?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label40"), QString("Saved"));
        VZ_VERIFY_IN_STEP(f);

        // To the received box the way the window leaves it: already there, or Down to the rows
        // and Home.
        if (keys::focusName() == QLatin1String("Text8"))
            keys::press(Qt::Key_Down);
        if (keys::focusName() != QLatin1String("Text11")) {
            QCOMPARE(keys::focusName(), QString("Text1(1)"));
            keys::press(Qt::Key_Home);
        }
        QCOMPARE(keys::focusName(), QString("Text11"));
        keys::type("20");
        QCOMPARE(f.shown("Text11"), QString("20"));
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);

        QCOMPARE(f.rows("SELECT CurrAmt, Debit, credit FROM AccDet WHERE InvNo = 1"),
                 QStringList{"33|20|13"});
        QCOMPARE(f.rows("SELECT Rec FROM InvPar WHERE InvNo = 1"), QStringList{"20"});
        QCOMPARE(f.balanceOf(12), 513.0);
        QCOMPARE(f.shown("Label27"), QString("513.00"));
        QCOMPARE(f.shown("Label26"), QString("New Balance ="));
        // The customer's last price of the item, dated the day of the save.
        QCOMPARE(f.rows("SELECT AccNo, ItemCode, TP, Disc, dat FROM SaleTrack"),
                 QStringList{"12|A1|10|10|" +
                             f.env.clock.today().toString(QStringLiteral("dd-MMM-yy"))});
        VZ_VERIFY_IN_STEP(f);
    }

    // Ctrl+X in the code cell is the main window's Exit: the program ends at once, without a
    // question, but the line committed a moment before is in the autosave copy, and the next
    // start brings it back with "Load Unsaved Inv".
    void exitKeepsTheLineJustCommitted()
    {
        InvoiceWindowRoad f;
        f.openWindow(InvoiceWindowRoad::Host::ProgramMainWindow);
        f.typeSaleOfA1();
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        keys::press(Qt::Key_X, Qt::ControlModifier);
        QVERIFY(f.env.appExit.requested());
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT Code, Stock, Net FROM LastInv"), QStringList{"A1|3|33"});

        // The next start.
        f.main.reset();
        f.openWindow(InvoiceWindowRoad::Host::ProgramMainWindow);
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Text1(0)"), QString("A1"));
        QCOMPARE(f.shown("Text3(0)"), QString("3"));
        QCOMPARE(f.shown("Label12"), QString("33.00"));
        QCOMPARE(f.shown("Text8"), QString("12"));
    }

    // Another workstation holds the database while the received amount is posted: the clerk is
    // told, nothing is stored and the labels stay as stored; Enter once the lock is gone posts
    // the amount once.
    void receivedAmountUnderAHeldLock()
    {
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuPerm";
        f.openWindow();
        f.typeSaleOfA1();
        f.saveTakingTheAmountNow();
        QCOMPARE(keys::focusName(), QString("Text11"));

        // The other workstation's lock; this one gives up waiting at once.
        test::HeldLock lock(f.db(), "InvPar");
        keys::type("20");
        f.boxes.expect("Error Informartion", "OK");
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        lock.release();
        QCOMPARE(f.rows("SELECT Rec FROM InvPar WHERE InvNo = 1"), QStringList{"33"});
        QCOMPARE(f.rows("SELECT CurrAmt, Debit, credit FROM AccDet WHERE InvNo = 1"),
                 QStringList{"33|33|0"});
        QCOMPARE(f.balanceOf(12), 500.0);
        QCOMPARE(f.shown("Label27"), QString("500.00"));
        QCOMPARE(f.shown("Label26"), QString("Prev Balance :"));
        QCOMPARE(keys::focusName(), QString("Text11"));
        QCOMPARE(f.shown("Text11"), QString("20"));

        keys::enter();
        QCOMPARE(f.rows("SELECT CurrAmt, Debit, credit FROM AccDet WHERE InvNo = 1"),
                 QStringList{"33|20|13"});
        QCOMPARE(f.rows("SELECT Rec FROM InvPar WHERE InvNo = 1"), QStringList{"20"});
        QCOMPARE(f.balanceOf(12), 513.0);
        QCOMPARE(f.shown("Label27"), QString("513.00"));
        VZ_VERIFY_BOXES(f.boxes);
        VZ_VERIFY_IN_STEP(f);
    }

    // A saved credit sale reopened through the End box, changed and saved again: the received box
    // shows the 20 stored, and the 10 the clerk types replaces it. A receipt posted meanwhile has
    // moved the balance on; after the posting the labels show the ledger's balance, not the one
    // stored with the invoice.
    void reopenedInvoicePostsWhatIsTyped()
    {
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuPerm";
        f.openWindow();
        f.typeSaleOfA1();
        f.saveTakingTheAmountNow();
        QCOMPARE(keys::focusName(), QString("Text11"));
        keys::typeEnter("20");
        QCOMPARE(f.balanceOf(12), 513.0);
        // A receipt of 12 from another window.
        test::insertRow(f.db(), "AccDet",
                        {{"NBR", 3},
                         {"Entry", 3},
                         {"AccNo", 12},
                         {"CurrAmt", 0.0},
                         {"Debit", 12.0},
                         {"credit", 0.0}});
        RecalcCustomerBalance(f.db(), 12);
        QCOMPARE(f.balanceOf(12), 501.0);

        // F12 from the rows, then End and the invoice number.
        QCOMPARE(keys::focusName(), QString("Text8"));
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_F12);
        QCOMPARE(keys::focusName(), QString("Text8"));
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_End);
        QCOMPARE(keys::focusName(), QString("Text9"));
        keys::typeEnter("1");
        QCOMPARE(f.shown("Text11"), QString("20"));
        QCOMPARE(f.shown("Label27"), QString("500.00")); // the balance stored with the invoice
        VZ_VERIFY_IN_STEP(f);

        // Quantity 3 becomes 4: Esc to the rows, up to the line, F2 and the new quantity.
        keys::press(Qt::Key_Escape);
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        keys::press(Qt::Key_F2);
        QCOMPARE(keys::focusName(), QString("TextQ"));
        QVERIFY(f.widget("Frame6")->isVisible());
        keys::typeEnter("4");
        QCOMPARE(f.shown("Text3(0)"), QString("4"));
        QCOMPARE(f.shown("Label12"), QString("44.00"));

        f.saveTakingTheAmountNow();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text11"));
        keys::type("10");
        QCOMPARE(f.shown("Text11"), QString("10"));
        keys::enter();

        QCOMPARE(f.rows("SELECT Rec FROM InvPar WHERE InvNo = 1"), QStringList{"10"});
        QCOMPARE(f.rows("SELECT CurrAmt, Debit, credit FROM AccDet WHERE InvNo = 1"),
                 QStringList{"44|10|34"});
        QCOMPARE(f.balanceOf(12), 522.0);
        QCOMPARE(f.shown("Label27"), QString("522.00"));
        QCOMPARE(f.shown("Label24"), QString("522.00"));
        VZ_VERIFY_BOXES(f.boxes);
        VZ_VERIFY_IN_STEP(f);
    }

    // A customer owing 500.50 buys lines of 33.41 on credit and pays 20.40: the balance labels
    // show the balances as stored, to the paisa, and "New Bal" is worked from them as the save
    // and the posting store them (the ledger charges the whole 33): before the save, while the
    // amount is typed, after the posting and when the invoice is reopened.
    void balanceLabelsShowTheStoredBalances()
    {
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuPerm";
        f.db().exec("UPDATE AccDet SET CurrAmt = 500.5, credit = 500.5 WHERE AccNo = 12");
        RecalcCustomerBalance(f.db(), 12);
        f.openWindow();
        f.typePaisaSale("12");
        QCOMPARE(f.shown("Label27"), QString("500.50"));
        QCOMPARE(f.shown("Label24"), QString("533.50"));
        VZ_VERIFY_IN_STEP(f);

        f.saveTakingTheAmountNow();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text11"));
        QCOMPARE(f.shown("Label12"), QString("33.00"));
        keys::type("20.40");
        QCOMPARE(f.shown("Label24"), QString("513.10"));
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT CurrAmt, Debit, credit, Bal FROM AccDet WHERE InvNo = 1"),
                 QStringList{"33|20.4|12.6|513.1"});
        QCOMPARE(f.balanceOf(12), 513.1);
        QCOMPARE(f.shown("Label26"), QString("New Balance ="));
        QCOMPARE(f.shown("Label27"), QString("513.10"));
        QCOMPARE(f.shown("Label24"), QString("513.10"));
        VZ_VERIFY_IN_STEP(f);

        // F12, End and the invoice's number: the balance stored with the invoice.
        QCOMPARE(keys::focusName(), QString("Text8"));
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_F12);
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_End);
        QCOMPARE(keys::focusName(), QString("Text9"));
        keys::typeEnter("1");
        QCOMPARE(f.rows("SELECT BALANCE FROM InvPar WHERE InvNo = 1"), QStringList{"500.5"});
        QCOMPARE(f.shown("Label27"), QString("500.50"));
        VZ_VERIFY_BOXES(f.boxes);
        VZ_VERIFY_IN_STEP(f);
    }

    // A sale return set against the customer's balance: F7 ticks the return box, the line is
    // typed as a sale, F5 stores it under the next negative number.
    void returnSetAgainstTheBalance()
    {
        InvoiceWindowRoad f;
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        f.boxes.expect("Return Stock", "OK", "Invoice will be returned");
        keys::press(Qt::Key_F7);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        keys::typeEnter("A1");
        keys::enter();
        keys::typeEnter("2");
        keys::typeEnter("10");
        QCOMPARE(f.shown("Label12"), QString("22.00"));

        f.boxes.expect("NOT Saved", "Yes");
        f.boxes.expect("Return Invoice", "Yes");
        f.boxes.expect("Direct Return OR Debit", "No");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT InvNo, AccNo FROM InvPar"), QStringList{"-1|12"});
        QCOMPARE(f.rows("SELECT ItemCode, Qty, Ret FROM Invoice WHERE InvNo = -1"),
                 QStringList{"A1|0|2"});
        QCOMPARE(f.rows("SELECT Stock FROM stock WHERE ItemCode = 'A1'"), QStringList{"12"});
        QCOMPARE(f.balanceOf(12), 478.0);
        VZ_VERIFY_IN_STEP(f);
    }

    // A return from a customer whose stored balance carries paisa: once saved, the window shows
    // the balance the ledger holds ("New Bal" and the balance label) and the return's own
    // number, and the header keeps the stored balance before it.
    void returnShowsTheStoredBalanceAndItsNumber_data()
    {
        QTest::addColumn<QString>("settle"); // the answer to "Direct Return OR Debit"
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("panel"); // the status bar's balance, in whole units
        QTest::newRow("set against the balance") << "No"
                                                 << "477.10"
                                                 << "477";
        QTest::newRow("paid out") << "Yes"
                                  << "499.10"
                                  << "499";
    }
    void returnShowsTheStoredBalanceAndItsNumber()
    {
        QFETCH(QString, settle);
        QFETCH(QString, balance);
        QFETCH(QString, panel);
        InvoiceWindowRoad f;
        test::insertRow(f.db(), "AccDet",
                        {{"NBR", 2},
                         {"Entry", 2},
                         {"AccNo", 12},
                         {"CurrAmt", 0.0},
                         {"credit", 0.0},
                         {"Debit", 0.9}});
        RecalcCustomerBalance(f.db(), 12);
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        f.boxes.expect("Return Stock", "OK", "Invoice will be returned");
        keys::press(Qt::Key_F7);
        keys::typeEnter("A1");
        keys::enter();
        keys::typeEnter("2");
        keys::typeEnter("10");
        QCOMPARE(f.shown("Label12"), QString("22.00"));
        // The status bar's balance with the return takes the return off: 499.10 - 22.
        QCOMPARE(f.shown("SBG1(16)"), QString("477"));
        f.boxes.expect("NOT Saved", "Yes");
        f.boxes.expect("Return Invoice", "Yes");
        f.boxes.expect("Direct Return OR Debit", settle);
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT BALANCE FROM customer WHERE AccNo = 12"),
                 QStringList{QString::number(balance.toDouble())});
        QCOMPARE(f.rows("SELECT InvNo, BALANCE FROM InvPar"), QStringList{"-1|499.1"});
        QCOMPARE(f.shown("Label24"), balance);
        QCOMPARE(f.shown("Label27"), balance);
        QCOMPARE(f.shown("Label16"), QString("Inv # :-1"));
        // The status bar shows the stored balance: set against it, the return is in it once;
        // paid out, never. Saved, and with the customer looked up again.
        QCOMPARE(f.shown("SBG1(16)"), panel);
        f.window->entry().setFocus("Text8");
        keys::settle();
        keys::enter();
        QCOMPARE(f.shown("SBG1(16)"), panel);
        VZ_VERIFY_IN_STEP(f);
    }

    // The sale return layout of the return just saved with keys; when its window closes, the
    // account box has the keyboard.
    void returnReportClosesToTheAccountBox()
    {
        InvoiceWindowRoad f;
        test::RecordingPresenter presenter;
        f.hooks.reports = &presenter;
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        f.boxes.expect("Return Stock", "OK", "Invoice will be returned");
        keys::press(Qt::Key_F7);
        keys::typeEnter("A1");
        keys::enter();
        keys::typeEnter("2");
        keys::typeEnter("10");
        f.boxes.expect("NOT Saved", "Yes");
        f.boxes.expect("Return Invoice", "Yes");
        f.boxes.expect("Direct Return OR Debit", "Yes");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT ItemName, Ret, Tradeprice, Net FROM Invoice WHERE InvNo = -1"),
                 QStringList{"PANADOL|2|10|22"});
        const QString before = keys::focusName();
        QVERIFY(before != "Text8");

        QVERIFY(f.window->entry().showReturnReport());
        QCOMPARE(presenter.last().bandLines("Section1"),
                 QStringList{"PANADOL | 2 | 10.00 | 22.00"});
        QCOMPARE(keys::focusName(), before);
        presenter.closeLast();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        VZ_VERIFY_IN_STEP(f);
    }

    // Lines of 33.41 saved by F5: the invoice's total is the whole 33 from the save on, and
    // what a counter sale received, what a credit sale answered No received, the day's cash
    // and the window are that one figure, as the ledger charges it.
    void saleKeepsOneTotal_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QStringList>("ledger"); // CurrAmt|Debit|credit of its row
        QTest::newRow("counter sale") << "1" << QStringList();
        QTest::newRow("credit answered No") << "12" << QStringList{"33|33|0"};
    }
    void saleKeepsOneTotal()
    {
        QFETCH(QString, account);
        QFETCH(QStringList, ledger);
        InvoiceWindowRoad f;
        f.openWindow();
        f.typePaisaSale(account);
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        if (!ledger.isEmpty())
            f.boxes.expect("CREDIT", "No", "Do you want to Use Credit section?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label40"), QString("Saved"));
        QCOMPARE(f.shown("Label12"), QString("33.00"));
        QCOMPARE(f.rows("SELECT Rec FROM InvPar WHERE InvNo = 1"), QStringList{"33"});
        QCOMPARE(f.rows("SELECT amount FROM Cash WHERE invno = 1"), QStringList{"33"});
        QCOMPARE(f.rows("SELECT CurrAmt, Debit, credit FROM AccDet WHERE Invno = 1"), ledger);
        // The lines keep their own amounts to the paisa.
        QCOMPARE(f.rows("SELECT Net FROM Invoice WHERE InvNo = 1"), QStringList{"33.41"});
        if (ledger.isEmpty()) {
            // The counter sale is paid: its new balance is the one before it, and its page
            // prints the cash taken as received.
            QCOMPARE(f.shown("Label24"), QString("0.00"));
            const printing::InvoicePrintRequest request = f.window->entry().printRequest();
            QCOMPARE(request.balance.received, 33.0);
            QCOMPARE(request.balance.before, 0.0);
            QCOMPARE(request.balance.after, 0.0);
        }
        VZ_VERIFY_IN_STEP(f);
    }

    // A line's profit is its stored amount less its sales tax and the cost of its pieces, to the
    // paisa, whatever the discounted amount before rounding gives: 27.405 + 6 of tax is stored
    // as 33.41, 10.125 + 2 as 12.13.
    void lineProfitIsItsStoredAmountLessItsCost_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("disc");
        QTest::addColumn<double>("cost");
        QTest::addColumn<QString>("stored"); // Net, Stax, Qty, Bonus, Per, profit
        QTest::newRow("three at 10.15 less 10 %") << "10.15"
                                                  << "3"
                                                  << "10" << 8.0 << "33.41|2|3|0|8|3.41";
        QTest::newRow("one at 20.25 less 50 %") << "20.25"
                                                << "1"
                                                << "50" << 8.0 << "12.13|2|1|0|8|2.13";
        // The cost panel shows 8.13; the line's profit takes the stored cost.
        QTest::newRow("a cost past the paisa") << "10.15"
                                               << "3"
                                               << "10" << 8.125 << "33.41|2|3|0|8.125|3.04";
    }
    void lineProfitIsItsStoredAmountLessItsCost()
    {
        QFETCH(QString, price);
        QFETCH(QString, qty);
        QFETCH(QString, disc);
        QFETCH(double, cost);
        QFETCH(QString, stored);
        InvoiceWindowRoad f;
        f.db().exec("UPDATE stock SET perpr = ? WHERE ItemCode = 'A1'", {Value(cost)});
        f.ticks.ticked << "mnuAlCr";
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        QCOMPARE(keys::focusName(), QString("Text5(0)"));
        keys::typeEnter(price);
        keys::typeEnter(qty);
        keys::typeEnter(disc);
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        const QStringList figures = stored.split('|');
        QCOMPARE(f.shown("Label12"), figures.first());
        QCOMPARE(f.window->entry().lines().at(0, sales::ColProfit), figures.last());
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT Net, Stax, Qty, Bonus, Per, profit FROM Invoice WHERE InvNo = 1"),
                 QStringList{stored});
    }

    // The customer picker shows each balance as stored, to the paisa and whole, the widest a
    // balance takes included (it showed whole rupees).
    void customerPickerShowsTheStoredBalances()
    {
        InvoiceWindowRoad f;
        f.customer(40, "KHAN BROTHERS", 3098.5, "CANAL ROAD", "KASUR");
        f.customer(41, "KHAN STORES", -123456789012.99, "MALL ROAD", "LAHORE");
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("khan");
        QCOMPARE(keys::focusName(), QString("MSF2"));
        auto* picker = qobject_cast<FlexGrid*>(f.widget("MSF2"));
        QVERIFY(picker);
        QStringList balances;
        for (int row = 1; row < picker->rows(); ++row)
            balances << picker->text(row, 2) + "|" + picker->text(row, 5);
        QCOMPARE(balances, QStringList({"KHAN BROTHERS|3098.50", "KHAN STORES|-123456789012.99",
                                        "KHAN TRADERS|500.00"}));
        QCOMPARE(f.shown("txtQty"), QString("3098.50"));
        keys::settle();
        QStringList cut;
        for (const QString& finding : test::checkWindow(f.window, test::visiblePart(f.window)))
            if (finding.startsWith("MSF2"))
                cut << finding;
        QCOMPARE(cut, QStringList());
    }

    // Today's profit grows by the profits of the lines stored, to the paisa: two invoices whose
    // lines' profits are 3.41 and 3.70, then 2.99, add 10.10 (the whole figures the profit panel
    // shows once added 7 and 3).
    void dayProfitIsTheSumOfTheStoredLines()
    {
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr";
        f.openWindow();
        const auto dayProfit = [&f] {
            return f.db()
                .scalar("SELECT Vallu0 FROM info WHERE nbr = ?", {Value(InfoRow::DayProfit)})
                .numberOr(0);
        };
        const auto typeLine = [](const char* price, const char* qty, const char* disc) {
            keys::typeEnter("A1");
            QVERIFY(keys::focusName().startsWith("Text5("));
            keys::typeEnter(price);
            keys::typeEnter(qty);
            keys::typeEnter(disc);
        };
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        const double before = dayProfit();
        keys::typeEnter("12");
        typeLine("10.15", "3", "10"); // 33.41 less 6 of tax and 24 of cost
        typeLine("10.37", "2", "5");  // 23.70 less 4 and 16
        QCOMPARE(f.shown("Label12"), QString("57.11"));
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);

        keys::press(Qt::Key_F12);
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        typeLine("10.99", "1", "0"); // 12.99 less 2 and 8
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);

        QCOMPARE(f.rows("SELECT InvNo, profit FROM Invoice ORDER BY InvNo, nbr"),
                 QStringList({"1|3.41", "1|3.7", "2|2.99"}));
        QCOMPARE(dayProfit() - before, 10.10);
        QCOMPARE(dayProfit() - before, f.db().scalar("SELECT SUM(profit) FROM Invoice").toDouble());
    }

    // F12 from the code cell of the entry row, after the sale was saved (no question) and
    // before (Yes to the question): the window shows a new, empty invoice with the focus in the
    // account box, and no quantity cell of the cleared rows shows a stray "0".
    void newInvoiceLeavesEveryRowEmpty_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved sale") << true;
        QTest::newRow("unsaved sale") << false;
    }
    void newInvoiceLeavesEveryRowEmpty()
    {
        QFETCH(bool, saved);
        InvoiceWindowRoad f;
        f.openWindow();
        f.typeSaleOfA1();
        if (saved) {
            f.boxes.expect("NOT Saved", "Yes");
            f.boxes.expect("CREDIT", "No");
            keys::press(Qt::Key_F5);
            VZ_VERIFY_BOXES(f.boxes);
        } else {
            f.boxes.expect("NOT Saved!", "Yes", "This List is NOT saved!. Do You want to Refresh?");
        }
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        keys::press(Qt::Key_F12);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text8"));
        QCOMPARE(f.window->entry().screen().focus(), QString("Text8"));
        QStringList quantities;
        for (int row = 0; row < kVisibleRows; ++row)
            quantities << f.shown(cellName(Cell::Qty, row));
        QCOMPARE(quantities, QStringList(kVisibleRows, QString()));
        QCOMPARE(f.rows("SELECT InvNo FROM InvPar"), saved ? QStringList{"1"} : QStringList{});
        QCOMPARE(f.shown("Label16"), QString(saved ? "Inv # :2" : "Inv # :1"));
        VZ_VERIFY_IN_STEP(f);
    }

    // A line of 1000 x 1205.59 with a 13-digit code: its code, price, quantity and net show
    // whole in their cells.
    void sevenDigitLineShowsWholeInItsCells()
    {
        InvoiceWindowRoad f;
        f.item("8964000123457", "BRUFEN", 2000, 1000, 1205.59);
        f.db().exec("update stock set OpStock = Stock where ItemCode = '8964000123457'");
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        keys::typeEnter("8964000123457");
        QCOMPARE(keys::focusName(), QString("Text5(0)"));
        keys::enter();
        keys::typeEnter("1000");
        keys::typeEnter("0");
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        QCOMPARE(f.shown("Text6(0)"), QString("1205590.00"));
        for (const char* cell : {"Text1(0)", "Text5(0)", "Text3(0)", "Text6(0)"})
            QVERIFY2(test::showsWhole(f.widget(cell)),
                     qPrintable(QString(cell) + " cuts \"" + f.shown(cell) + "\""));
        VZ_VERIFY_BOXES(f.boxes);
    }

    // A customer owing 1,334,083 and an item with 5310 in stock and 270 free: the status bar
    // shows the balance and the stock whole.
    void statusBarShowsBalanceAndStockWhole()
    {
        InvoiceWindowRoad f;
        f.customer(14, "RAZA MEDICOS", 1334083);
        f.item("B2", "BRUFEN", 5310, 8, 10);
        f.db().exec(
            "update stock set Bonus = 270, OpStock = Stock, OpBonus = 270 where ItemCode = 'B2'");
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("14");
        QCOMPARE(f.shown("SBG1(16)"), QString("1334083"));
        keys::typeEnter("B2");
        QCOMPARE(f.shown("SBG1(2)"), QString("5310(270)"));
        for (const char* panel : {"SBG1(2)", "SBG1(16)"})
            QVERIFY2(test::showsWhole(f.widget(panel)), panel);
        VZ_VERIFY_BOXES(f.boxes);
    }

    // A credit sale in the millions to a customer owing 16,777,216.01, where a single-precision
    // figure has already lost its cents: the window shows the exact cents and the database keeps
    // them, line, ledger and balance.
    void creditSaleInTheMillionsKeepsTheCents()
    {
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuPerm";
        f.item("M1", "GENERATOR", 10, 1000000, 1234567.89);
        f.db().exec("update stock set OpStock = Stock, OpBonus = Bonus WHERE ItemCode = 'M1'");
        f.db().exec("UPDATE AccDet SET credit = 16777216.01, CurrAmt = 0 WHERE AccNo = 12");
        f.db().exec("UPDATE customer SET BALANCE = 16777216.01 WHERE AccNo = 12");
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        QCOMPARE(f.shown("Label27"), QString("16777216.01"));
        keys::typeEnter("M1");
        keys::enter();
        keys::typeEnter("3");
        QCOMPARE(keys::focusName(), QString("Text7(0)"));
        keys::typeEnter("0");
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        QCOMPARE(f.shown("Text6(0)"), QString("3703703.67"));
        QCOMPARE(f.shown("Label12"), QString("3703703.67"));
        VZ_VERIFY_IN_STEP(f);

        f.saveTakingTheAmountNow();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text11"));
        keys::typeEnter("1234567");
        VZ_VERIFY_BOXES(f.boxes);

        const auto stored = [&f](const char* sql) {
            return f.db().scalar(sql).toDouble();
        };
        QCOMPARE(stored("SELECT Tradeprice FROM Invoice WHERE InvNo = 1"), 1234567.89);
        QCOMPARE(stored("SELECT Net FROM Invoice WHERE InvNo = 1"), 3703703.67);
        QCOMPARE(stored("SELECT profit FROM Invoice WHERE InvNo = 1"), 703703.67);
        QCOMPARE(stored("SELECT TP FROM SaleTrack WHERE AccNo = 12"), 1234567.89);
        QCOMPARE(stored("SELECT Rec FROM InvPar WHERE InvNo = 1"), 1234567.0);
        // The ledger charges the total as a whole amount.
        QCOMPARE(stored("SELECT credit FROM AccDet WHERE InvNo = 1"), 2469137.0);
        QCOMPARE(stored("SELECT Bal FROM AccDet WHERE InvNo = 1"), 19246353.01);
        QCOMPARE(f.balanceOf(12), 19246353.01);
        QCOMPARE(f.shown("Label27"), QString("19246353.01"));
        // The status bar's balance with the invoice starts from the balance before it, once
        // the invoice is saved and posted too: 16,777,216.01 + 3,703,703.67.
        QCOMPARE(f.shown("SBG1(16)"), QString("20480920"));
        // Enter in the customer box looks the customer up again: the figure stays.
        QCOMPARE(keys::focusName(), QString("Text8"));
        keys::enter();
        QCOMPARE(f.shown("SBG1(16)"), QString("20480920"));
        VZ_VERIFY_IN_STEP(f);
    }

    // The first F2 of a fresh window shows its box, and the box takes the new quantity.
    void firstQuantityChangeShowsItsBox()
    {
        InvoiceWindowRoad f;
        f.openWindow();
        f.typeSaleOfA1();
        keys::press(Qt::Key_Up);
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        keys::press(Qt::Key_F2);
        QCOMPARE(keys::focusName(), QString("TextQ"));
        QVERIFY(f.widget("Frame6")->isVisible());
        QCOMPARE(f.shown("Label36"), QString("A1"));
        QVERIFY(f.selectionShown("TextQ"));
        keys::typeEnter("5");
        QVERIFY(!f.widget("Frame6")->isVisible());
        QCOMPARE(f.shown("Text3(0)"), QString("5"));
        QCOMPARE(f.shown("Label12"), QString("55.00"));
        VZ_VERIFY_BOXES(f.boxes);
        VZ_VERIFY_IN_STEP(f);
    }

    // Escape leaves the quantity change without a change, however often it is opened: the
    // line, the totals and the saved invoice keep the quantity typed before.
    void escapeLeavesTheQuantityChangeUnmade()
    {
        InvoiceWindowRoad f;
        f.openWindow();
        f.typeSaleOfA1();
        keys::press(Qt::Key_Up);
        for (int round = 0; round < 2; ++round) {
            keys::press(Qt::Key_F2);
            QCOMPARE(keys::focusName(), QString("TextQ"));
            QCOMPARE(f.shown("TextQ"), QString("3"));
            keys::type("9");
            keys::press(Qt::Key_Escape);
            QVERIFY(!f.widget("Frame6")->isVisible());
            QCOMPARE(keys::focusName(), QString("Text1(0)"));
            QCOMPARE(f.shown("Text3(0)"), QString("3"));
            QCOMPARE(f.shown("Label12"), QString("33.00"));
        }
        f.saveTakingTheAmountNow();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text11"));
        keys::typeEnter("33");
        QCOMPARE(f.rows("SELECT Qty, Net FROM Invoice WHERE InvNo = 1"), QStringList{"3|33"});
        VZ_VERIFY_IN_STEP(f);
    }

    // Quantities the 32-bit columns cannot hold are refused at the cell, also after the clerk
    // agreed to sell beyond the stock; nothing reaches the database.
    void hugeQuantityIsRefusedAtTheCell_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::newRow("ten digits") << "3000000000";
        QTest::newRow("twelve digits") << "999999999999";
    }
    void hugeQuantityIsRefusedAtTheCell()
    {
        QFETCH(QString, quantity);
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr";
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text3(0)"));
        f.boxes.expect("Quantity ?", "OK");
        keys::typeEnter(quantity);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text3(0)"));
        QVERIFY(f.selectionShown("Text3(0)"));
        QCOMPARE(f.window->entry().state().LastLine, 0);

        // Moving on to the discount without Enter does not get it past the commit either.
        f.widget("Text7(0)")->setFocus(Qt::TabFocusReason);
        QCOMPARE(keys::focusName(), QString("Text7(0)"));
        f.boxes.expect("Quantity ?", "OK");
        keys::typeEnter("0");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LastLine, 0);

        // A quantity that fits passes on.
        keys::typeEnter("3");
        QCOMPARE(keys::focusName(), QString("Text7(0)"));
        keys::typeEnter("10");
        QCOMPARE(f.window->entry().state().LastLine, 1);
        f.boxes.expect("NOT Saved", "Yes");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT Qty FROM Invoice"), QStringList{"3"});
        QCOMPARE(f.rows("SELECT Stock FROM stock WHERE ItemCode = 'A1'"), QStringList{"7"});
    }

    // After each commit only the cell with the focus shows a selection, also when the focus moved
    // on while a box had the keyboard.
    void onlyTheFocusedCellShowsASelection()
    {
        InvoiceWindowRoad f;
        f.item("B2", "BRUFEN", 10, 8, 10);
        f.db().exec("update stock set OpStock = Stock, OpBonus = Bonus");
        f.openWindow();
        f.typeSaleOfA1();
        keys::typeEnter("B2");
        keys::enter();
        f.boxes.expect("Insufficient Stock", "Yes");
        keys::typeEnter("11");
        QCOMPARE(keys::focusName(), QString("Text7(1)"));
        keys::typeEnter("0");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text1(2)"));
        QStringList selected;
        for (const QString& name : f.window->controlNames()) {
            if (name != keys::focusName() && f.selectionShown(name))
                selected << name;
        }
        QCOMPARE(selected, QStringList());
    }

    // "Load Unsaved Inv" brings the lines of an unsaved invoice back as they were committed: the
    // entry row below them counts them as after their commit; the header shows the customer's
    // phone number as the account box showed it.
    void loadUnsavedCountsItsLines()
    {
        InvoiceWindowRoad f;
        f.openWindow();
        f.typeSaleOfA1();
        QCOMPARE(f.shown("SBM1(1)"), QString("Items : 1 / 1"));
        QCOMPARE(f.shown("Label5"), QString("042-1"));
        f.window->entry().autosaveTick();
        f.boxes.expect("NOT Saved!", "Yes", "This List is NOT saved!. Do You want to Refresh?");
        keys::press(Qt::Key_F12);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text8"));
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        QCOMPARE(f.shown("Label12"), QString("33.00"));
        QCOMPARE(f.shown("SBM1(1)"), QString("Items : 1 / 1"));
        QCOMPARE(f.shown("Label5"), QString("042-1"));
        VZ_VERIFY_IN_STEP(f);
    }

    // A saved invoice with more lines than the window holds (brought in from elsewhere) is not
    // loaded by the End box: loaded in part, its next save would drop the lines left out. The
    // clerk is told, and the window stays as it was.
    void endBoxRefusesAnInvoiceLongerThanTheWindow()
    {
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr";
        f.openWindow();
        f.saveSaleOfA1();
        VZ_VERIFY_BOXES(f.boxes);
        for (int nbr = 2; nbr <= 500; ++nbr)
            test::insertRow(f.db(), "Invoice",
                            {{"InvNo", 1},
                             {"nbr", nbr},
                             {"ItemCode", "A1"},
                             {"ItemName", "A ONE"},
                             {"Qty", 1},
                             {"Bonus", 0},
                             {"Ret", 0},
                             {"BonRet", 0},
                             {"Tradeprice", 11.0},
                             {"Net", 11.0},
                             {"profit", 1.0}});
        QCOMPARE(keys::focusName(), QString("Text8"));
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_End);
        QCOMPARE(keys::focusName(), QString("Text9"));
        f.boxes.expect("Too Many Lines", "OK",
                       "Invoice 1 has 500 lines; this window holds 499. Open it in Invoice "
                       "View, please.");
        keys::typeEnter("1");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text9"));
        QCOMPARE(f.shown("Label12"), QString("0.00"));
        QCOMPARE(f.rows("SELECT COUNT(*) FROM Invoice WHERE InvNo = 1"), QStringList{"500"});
    }

    // End, a number and Enter inside a line cell with an unsaved list on the window: the
    // question of F12 comes first; No keeps the list, Yes drops it. A looked-up invoice never
    // replaces the autosave copy, so the dropped list comes back with "Load Unsaved Inv".
    void endBoxAsksBeforeDroppingTheUnsavedList_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("lookedUp"); // the total shown after the look-up
        QTest::newRow("no such invoice") << "999"
                                         << "0.00";
        QTest::newRow("a saved invoice") << "1"
                                         << "33.00";
    }
    void endBoxAsksBeforeDroppingTheUnsavedList()
    {
        QFETCH(QString, number);
        QFETCH(QString, lookedUp);
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr";
        f.openWindow();
        f.saveSaleOfA1();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text8"));
        keys::press(Qt::Key_Down);
        keys::press(Qt::Key_F12);
        QCOMPARE(keys::focusName(), QString("Text8"));

        // The unsaved list: A1, quantity 2, kept by the autosave.
        keys::typeEnter("12");
        keys::typeEnter("A1");
        keys::enter();
        keys::typeEnter("2");
        keys::typeEnter("10");
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        QCOMPARE(f.shown("Label12"), QString("22.00"));
        auto* autosave = f.window->findChild<QTimer*>("Timer2");
        QVERIFY(autosave);
        const auto tick = [autosave] {
            QVERIFY(QMetaObject::invokeMethod(autosave, "timeout", Qt::DirectConnection));
        };
        tick();
        const char* copy = "SELECT Code, Stock FROM LastInv ORDER BY SN";
        QCOMPARE(f.rows(copy), QStringList{"A1|2"});

        keys::press(Qt::Key_End);
        QCOMPARE(keys::focusName(), QString("Text9"));
        keys::type(number);
        const QString question = "This List is NOT saved!. Do You want to Refresh?";
        f.boxes.expect("NOT Saved!", "No", question);
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label12"), QString("22.00"));
        QCOMPARE(f.shown("Label40"), QString("Not Saved"));
        QCOMPARE(f.shown("Text1(0)"), QString("A1"));

        keys::press(Qt::Key_Escape);
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        keys::press(Qt::Key_End);
        QCOMPARE(keys::focusName(), QString("Text9"));
        keys::type(number);
        f.boxes.expect("NOT Saved!", "Yes", question);
        if (number == "999")
            f.boxes.expect("Search Fail", "OK", "Invoce not found.");
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Label12"), lookedUp);
        tick();
        QCOMPARE(f.rows(copy), QStringList{"A1|2"});

        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        QCOMPARE(f.shown("Label12"), QString("22.00"));
        QCOMPARE(f.shown("Text3(0)"), QString("2"));
        VZ_VERIFY_BOXES(f.boxes);
        VZ_VERIFY_IN_STEP(f);
    }

    // A salesman whose code has five digits, beside one whose code is its first four: the saved
    // invoice, or return, carries the salesman chosen, never the one his code's first four
    // characters name.
    void longSalesmanCodeIsSavedWhole_data()
    {
        QTest::addColumn<bool>("giveBack");
        QTest::newRow("sale") << false;
        QTest::newRow("return") << true;
    }
    void longSalesmanCodeIsSavedWhole()
    {
        QFETCH(bool, giveBack);
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr";
        test::insertRow(f.db(), "Saleman", {{"SID", 1234}, {"Name", "AKRAM"}});
        test::insertRow(f.db(), "Saleman", {{"SID", 12345}, {"Name", "ZAHID"}});
        f.openWindow();
        VZ_VERIFY_BOXES(f.boxes);
        auto* salesmen = qobject_cast<QComboBox*>(f.widget("Combo1"));
        QVERIFY(salesmen);
        QCOMPARE(salesmen->currentText(), QString("1234      AKRAM"));
        salesmen->setCurrentIndex(salesmen->findText("12345      ZAHID"));
        QCOMPARE(f.shown("Combo1"), QString("12345      ZAHID"));
        f.widget("Text8")->setFocus();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        if (giveBack) {
            f.boxes.expect("Return Stock", "OK", "Invoice will be returned");
            keys::press(Qt::Key_F7);
            VZ_VERIFY_BOXES(f.boxes);
        }
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        keys::typeEnter("A1");
        keys::enter();
        keys::typeEnter("3");
        if (keys::focusName() == QString("Text4(0)"))
            keys::enter();
        keys::typeEnter("0");
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        f.boxes.expect("NOT Saved", "Yes");
        if (giveBack) {
            f.boxes.expect("Return Invoice", "Yes");
            f.boxes.expect("Direct Return OR Debit", "No");
        }
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT SID FROM InvPar"), QStringList{"12345"});
    }
};

VZ_TEST(InvoiceWindowRoadsTest)
#include "tst_invoice_window_roads.moc"
