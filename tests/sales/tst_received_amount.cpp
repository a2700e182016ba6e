/*
 * Checks how the amount received on a credit invoice is entered in Text11 of the invoice entry and
 * what it changes. SaleFixture supplies the database, the entry and its screen. The tests follow
 * the amount from the Home key that leads to the box, through the keys it accepts and the new
 * balance shown while typing, to Enter, which stores it in the invoice header, the ledger and the
 * customer's balance. An invoice has to be saved before it can take an amount; some tests set the
 * saved or editing state directly to reach a case quickly.
 */
#include "SaleFixture.h"
#include "data/TextNumber.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::sales;
using vz::test::SaleFixture;

namespace {

// A saved credit invoice of 1000 to customer 12 (previous balance 500) under "On Permission",
// the user having chosen to enter the amount received: the focus is in `Text11`.
void saveCreditInvoiceOf1000(SaleFixture& f)
{
    // The option and the item are set up before open(), and the sale is entered after it.
    f.ticks.ticked << "mnuPerm";
    f.item("B1", "BIG PACK", 5, 900, 1000);
    f.db().exec("update stock set OpStock = Stock where ItemCode = 'B1'");
    f.open();
    f.sell("12", "B1", "1", "0");
    // The callback announces the question that the save will ask. Answering Yes is what sends the
    // focus on to the received amount.
    f.saveWithF5([&] {
        f.env.prompt.expectAsk("CREDIT", PromptAnswer::Yes, "Do you want to Use Credit section?");
    });
    // The tests that call this type into Text11 next, so a wrong starting point fails here and not
    // later in their own checks.
    QCOMPARE(f.screen().focus(), QString("Text11"));
}

} // namespace

// The tests work on the entry object and its screen model, so values are read by control name and
// not from widgets.
class ReceivedAmountTest : public QObject {
    Q_OBJECT
private slots:
    void homeGoesToTheReceivedAmount_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("returnTicked");
        QTest::addColumn<QString>("title"); // of the message shown, "" for none
        QTest::addColumn<QString>("focus");
        // The only row in which Home reaches the box. The others change one condition at a time:
        // not saved, a counter sale, a return, or a start from a price cell.
        QTest::newRow("saved credit invoice") << "Text1(0)"
                                              << "12" << true << false << ""
                                              << "Text11";
        QTest::newRow("unsaved") << "Text1(0)"
                                 << "12" << false << false << "Invoice NOT saved"
                                 << "Text1(0)";
        QTest::newRow("counter sale") << "Text1(0)"
                                      << "1" << true << false << "Sorry !"
                                      << "Text1(0)";
        // A return is turned away without a message; the focus simply stays where it was.
        QTest::newRow("return invoice") << "Text1(0)"
                                        << "12" << true << true << ""
                                        << "Text1(0)";
        // The line cells go to the box at once; an unsaved invoice sends the focus back.
        QTest::newRow("price cell, unsaved") << "Text5(0)"
                                             << "12" << false << false << ""
                                             << "Text1(0)";
    }
    // Presses Home in the given control and checks the message and where the focus ends. A refusal
    // still counts as a handled key, so key() must return true in every row.
    void homeGoesToTheReceivedAmount()
    {
        QFETCH(QString, control);
        QFETCH(QString, account);
        QFETCH(bool, saved);
        QFETCH(bool, returnTicked);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        SaleFixture f;
        auto& e = f.open();
        f.type("Text8", account);
        // Leftovers put in on purpose: when the focus reaches the box, both this text and the
        // balance in Label24 must have been cleared.
        f.type("Text11", "Recovery");
        f.type("Label24", "12");
        // Only the flag is set; no invoice is stored in this test.
        e.state().InvSaved = saved;
        if (returnTicked)
            f.type("Check2", "1");
        e.setFocus(control);
        if (title == "Invoice NOT saved")
            f.env.prompt.expectMessage(title, "Fisrt save the invoice, please");
        else if (!title.isEmpty())
            f.env.prompt.expectMessage(title,
                                       "The Customer is a counter Sale. Can not Credit Section");
        QVERIFY(f.key(control, Qt::Key_Home));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.screen().focus(), focus);
        if (focus == "Text11") {
            QCOMPARE(f.text("Text11"), QString()); // "Recovery" is no number
            QCOMPARE(f.text("Label24"), QString());
            QCOMPARE(f.screen().control("Text11").back, 12648447);
            QCOMPARE(f.screen().control("Text11").fore, VbColour::Blue);
        }
    }

    // Digits and the decimal point pass: the amount takes paisa.
    void digitsAndThePointPass()
    {
        SaleFixture f;
        auto& e = f.open();
        QCOMPARE(e.keyPress("Text11", '7'), int('7'));
        // Code 8 is Backspace, which has to pass so that typing can be corrected.
        QCOMPARE(e.keyPress("Text11", 8), 8);
        QCOMPARE(e.keyPress("Text11", 'a'), 0);
        QCOMPARE(e.keyPress("Text11", '.'), int('.'));
        // With the minus sign refused, a negative amount can not be typed.
        QCOMPARE(e.keyPress("Text11", '-'), 0);
    }

    // The previous balance is 500 and the invoice 1000, so the new balance is 1500 less the amount
    // received: 300 gives 1200.00. Credit is 1000 less the amount, and goes to -200 when 1200 is
    // received.
    void postsTheAmountReceived_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("ledger"); // CurrAmt|Debit|Credit
        QTest::addColumn<QString>("newBalance");
        QTest::newRow("part") << "300"
                              << "1000|300|700"
                              << "1200.00";
        QTest::newRow("nothing") << "0"
                                 << "1000|0|1000"
                                 << "1500.00";
        QTest::newRow("more than the total") << "1200"
                                             << "1000|1200|-200"
                                             << "300.00";
    }
    void postsTheAmountReceived()
    {
        QFETCH(QString, received);
        QFETCH(QString, ledger);
        QFETCH(QString, newBalance);
        SaleFixture f;
        saveCreditInvoiceOf1000(f);
        InvoiceEntry& e = *f.entry;
        QCOMPARE(f.text("Label12"), QString("1000.00"));
        f.type("Text11", received);
        // The new balance is shown while the amount is being typed, before Enter stores anything.
        QCOMPARE(f.text("Label24"), newBalance);
        f.enter("Text11");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.number("SELECT Rec FROM InvPar WHERE InvNo = 1"), Val(received));
        // Comparing with a single element also proves that the invoice has just one ledger row.
        QCOMPARE(test::queryRows(f.db(), "SELECT CurrAmt, Debit, Credit FROM AccDet WHERE "
                                         "Invno = 1"),
                 QStringList{ledger});
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), Val(newBalance));
        QCOMPARE(f.text("Label26"), QString("New Balance ="));
        QCOMPARE(f.text("Label27"), newBalance);
        QCOMPARE(f.text("Label24"), newBalance); // the box has lost the focus
        QCOMPARE(f.screen().focus(), QString("Text8"));
        // Stays at the balance from before this invoice, although the customer's stored balance
        // has moved on.
        QCOMPARE(e.state().PrevBalance, 500.0);
        QCOMPARE(e.state().RecAmount, Val(received));
    }

    void anInvoiceNotStoredTakesNoAmount_data()
    {
        QTest::addColumn<bool>("unsavedLine");
        QTest::newRow("new invoice") << false;
        QTest::newRow("unsaved line") << true;
    }
    // Neither a new invoice with only a customer nor one with an unsaved line may take an amount.
    // Ledger and balance must stay as they were.
    void anInvoiceNotStoredTakesNoAmount()
    {
        QFETCH(bool, unsavedLine);
        SaleFixture f;
        auto& e = f.open();
        e.NewInv();
        if (unsavedLine) {
            f.sell("12", "A1", "1", "0");
            e.setFocus("Text11");
            // The entry does not let the focus into Text11 and sends it to the next empty line
            // instead.
            QCOMPARE(f.screen().focus(), QString("Text1(1)"));
        } else {
            f.type("Text8", "12");
        }
        // Typed and entered regardless of the focus, so the refusal must also hold at Enter
        // itself.
        f.type("Text11", "100");
        f.enter("Text11");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.count("AccDet"), 1);
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), 500.0);
        // This caption appears once an amount has been posted, so its absence shows that nothing
        // was.
        QVERIFY(f.text("Label26") != "New Balance =");
    }

    // When an old invoice is edited, the amount received replaces the figure in its existing cash
    // row: Inc goes from 1000 to 300 and Bal, not set by the test, becomes 300. No second row is
    // added.
    void anEditedInvoiceMovesItsCashRow()
    {
        SaleFixture f;
        saveCreditInvoiceOf1000(f);
        f.entry->state().EditingOldInv = true;
        // Inserted after the save and before the amount is entered, so Enter finds a cash row for
        // invoice 1 to change.
        test::insertRow(f.db(), "CashinHand",
                        {{"SNO", 1}, {"LOC", 1}, {"Inv_Card", 1}, {"Inc", 1000.0}, {"Out", 0.0}});
        f.type("Text11", "300");
        f.enter("Text11");
        QCOMPARE(test::queryRows(f.db(), "SELECT Inc, Bal FROM CashinHand"),
                 QStringList{"300|300"});
    }
};

VZ_TEST(ReceivedAmountTest)
#include "tst_received_amount.moc"
