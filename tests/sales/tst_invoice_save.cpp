/*
 * Drives the invoice entry against a test database and checks what a save leaves in the tables, on
 * the screen and in the entry state. A case sets its ticks first, opens the entry through the
 * fixture, types a sale or places a line directly, and then saves, through saveWithF5 or in one
 * case by calling SaveInvoice. The callback given to saveWithF5 registers the prompts that case
 * expects, and VZ_VERIFY_PROMPT checks them afterwards. The cases share the fixture's starting
 * point of customer 12 with a balance of 500, so the expected balances are 500 plus whatever part
 * of the invoice stays unpaid.
 */
#include "SaleFixture.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::sales;
using vz::test::SaleFixture;

namespace {

// One committed line of A1 put straight into the array, with the profit given, on a counter
// sale; the focus in the code cell of the entry row.
void putLine(SaleFixture& f, const QString& profit)
{
    // Writing the array and the state by hand lets a case choose the profit freely, without
    // finding a price and cost that produce it. The price of this shortcut is that the state
    // fields below must agree with the array.
    InvoiceEntry& e = *f.entry;
    // The list is in column order and is indexed by column in the loop, so it needs at least
    // kLineColumns entries; a new column needs a new cell here.
    const QStringList cells = {"0",    "A1",   "PANADOL", "1",     "0", "7.50", "7.50",
                               "0.00", profit, "0.00",    "12.00", "",  ""};
    for (int c = 0; c < kLineColumns; ++c)
        e.lines().set(0, c, cells[c]);
    // Row 0 of the array holds the line, so one line is committed and the entry row is row 1, in
    // the array and on the screen alike.
    e.state().LastLine = 1;
    e.state().LineCount = 1;
    e.state().CurRow = 1;
    e.state().CurVisRow = 1;
    // A newly opened entry counts as saved, and SaveInvoice refuses a saved invoice, so the flag
    // has to be cleared for the placed line to be saved.
    e.state().InvSaved = false;
    f.type("Text8", "1");
    e.setFocus("Text1(1)");
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending, which then runs once per row with a new fixture.
class InvoiceSaveTest : public QObject {
    Q_OBJECT
private slots:
    // Follows one credit sale from the save through two entries of the received amount. The second
    // half depends on the first: the payment is booked on the invoice that was just saved,
    // although its lines have already left the entry.
    void savesACreditSaleAndItsReceivedAmount()
    {
        SaleFixture f;
        f.ticks.ticked << "mnuAlCr";
        Database& db = f.db();
        // A row for this workstation is placed beforehand so that its removal by a successful save
        // can be seen; the failed save further down must keep the same row.
        test::insertRow(
            db, "LastInv",
            {{"SN", 1}, {"Code", "A1"}, {"CompN", f.env.session().globals.workstationKey}});
        auto& e = f.open();
        // Three at 10 make 30, less 10 percent is 27, and sales tax of 2 on each adds 6, which
        // gives the net of 33. The cost is 3 times 8, or 24, so the profit is 27 - 24 = 3; the tax
        // is not part of it.
        f.sell("12", "A1", "3", "10");
        QCOMPARE(e.state().LastLine, 1);
        f.saveWithF5();
        VZ_VERIFY_PROMPT(f.env);

        // The two spaces between road and city are part of the expected address.
        QCOMPARE(test::queryRows(db, "SELECT InvNo, AccNo, Name, Address FROM InvPar"),
                 QStringList{"1|12|KHAN TRADERS|MAIN ROAD  LAHORE"});
        QCOMPARE(test::queryRows(db, "SELECT nbr, ItemCode, Qty, Bonus, Ret, Per, Cmp, Batch "
                                     "FROM Invoice"),
                 QStringList{"1|A1|3|0|0|8|1| "});
        QCOMPARE(f.number("SELECT profit FROM Invoice"), 3.0);
        QCOMPARE(f.number("SELECT Net FROM Invoice"), 33.0);
        QCOMPARE(test::queryRows(db, "SELECT AccNo, ItemCode, TP, Disc FROM SaleTrack"),
                 QStringList{"12|A1|10|10"});
        QCOMPARE(InfoStore(db).read(InfoRow::DayProfit).textOr({}), QString("3"));
        QCOMPARE(f.count("LastInv"), 0);
        // CurrAmt is the whole invoice, Debit the part paid and Credit the part still owed.
        // Nothing is paid yet, so all 33 is credit and the balance below rises from 500 to 533.
        QCOMPARE(test::queryRows(db, "SELECT CurrAmt, Debit, Credit FROM AccDet WHERE Invno = 1"),
                 QStringList{"33|0|33"});
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), 533.0);
        QCOMPARE(f.number("SELECT Stock FROM stock WHERE ItemCode = 'A1'"), 7.0);

        QVERIFY(e.state().InvSaved);
        QVERIFY(e.state().LinesLocked);
        // The line count returns to 0 after the save, while the labels below still show the saved
        // invoice's number and total.
        QCOMPARE(e.state().LastLine, 0);
        QCOMPARE(f.text("Label40"), QString("Saved"));
        // 32768 is hexadecimal 8000, which as a Visual Basic colour is a green of 128 with no red
        // or blue.
        QCOMPARE(f.screen().control("Label40").fore, 32768);
        QCOMPARE(f.text("Label16"), QString("Inv # :1"));
        QCOMPARE(f.text("Label12"), QString("33.00"));
        QCOMPARE(f.text("Text11"), QString("0"));
        QCOMPARE(f.text("Label26"), QString("New Balance ="));
        QCOMPARE(f.text("Label27"), QString("533.00"));
        QCOMPARE(f.text("Text9"), QString("End"));
        QCOMPARE(f.text("SBG1(14)"), QString("3"));
        QCOMPARE(f.text("SBM1(2)"), QString("C.Sale : 0"));
        QCOMPARE(f.screen().focus(), QString("Text8"));

        // The customer pays 20 of it now; a second amount replaces the first.
        e.setFocus("Text1(1)");
        QVERIFY(f.key("Text1(1)", Qt::Key_Home));
        QCOMPARE(f.screen().focus(), QString("Text11"));
        f.type("Text11", "20");
        // The new balance, 533 - 20, is already shown while the amount is typed; the tables are
        // compared only after Enter.
        QCOMPARE(f.text("Label24"), QString("513.00"));
        f.enter("Text11");
        QCOMPARE(test::queryRows(db, "SELECT CurrAmt, Debit, Credit FROM AccDet WHERE Invno = 1"),
                 QStringList{"33|20|13"});
        QCOMPARE(f.number("SELECT Rec FROM InvPar WHERE InvNo = 1"), 20.0);
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), 513.0);
        QCOMPARE(f.text("Label27"), QString("513.00"));
        // PrevBalance stays at the balance from before the invoice. That is what allows a
        // corrected amount to be worked out afresh instead of on top of the earlier payment.
        QCOMPARE(e.state().PrevBalance, 500.0);
        QCOMPARE(e.state().RecAmount, 20.0);

        e.setFocus("Text11");
        f.type("Text11", "33");
        f.enter("Text11");
        // With 33 in place of 20 the balance is 500 + 33 - 33 = 500. Had the second amount been
        // added to the first, it would be 513 - 33 = 480.
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), 500.0);
        QCOMPARE(f.text("Label27"), QString("500.00"));
        QCOMPARE(e.state().PrevBalance, 500.0);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The rows pair a credit tick with an account and an answer. Ledger, balance and SMS must tell
    // the same story: 500 + 33 - paid is the balance, and 33 - paid is the credit.
    void creditDecision_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("answer");       // the "CREDIT" question's answer, -1 when not asked
        QTest::addColumn<QString>("received"); // typed afterwards, "" when not
        QTest::addColumn<QString>("ledger");   // CurrAmt|Debit|Credit of the invoice
        QTest::addColumn<double>("balance");   // of customer 12
        QTest::addColumn<double>("paid");      // in the SMS, -1: no SMS
        QTest::addColumn<QString>("focus");
        const int yes = int(PromptAnswer::Yes);
        const int no = int(PromptAnswer::No);
        QTest::newRow("Always on Credit") << "mnuAlCr"
                                          << "12" << -1 << ""
                                          << "33|0|33" << 533.0 << 0.0 << "Text8";
        QTest::newRow("Always on Debit") << "mnuAlDeb"
                                         << "12" << -1 << ""
                                         << "33|33|0" << 500.0 << 33.0 << "Text8";
        // Refusing credit books the sale as fully paid, with the same ledger as "Always on Debit",
        // but the focus ends in the code cell and not in the account box.
        QTest::newRow("On Permission, No") << "mnuPerm"
                                           << "12" << no << ""
                                           << "33|33|0" << 500.0 << 33.0 << "Text1(1)";
        QTest::newRow("On Permission, Yes, 20 received") << "mnuPerm"
                                                         << "12" << yes << "20"
                                                         << "33|20|13" << 513.0 << 20.0 << "Text8";
        // The notice names what was paid and the balance left to the paisa.
        QTest::newRow("On Permission, Yes, 20.40 received") << "mnuPerm"
                                                            << "12" << yes << "20.40"
                                                            << "33|20.4|12.6" << 512.6 << 20.4
                                                            << "Text8";
        // A counter sale has no customer to owe anything, so even with the credit tick set there
        // is no question, no ledger row and no SMS, and customer 12 keeps the 500.
        QTest::newRow("counter sale") << "mnuAlCr"
                                      << "1" << -1 << ""
                                      << "" << 500.0 << -1.0 << "Text1(1)";
    }
    void creditDecision()
    {
        QFETCH(QString, tick);
        QFETCH(QString, account);
        QFETCH(int, answer);
        QFETCH(QString, received);
        QFETCH(QString, ledger);
        QFETCH(double, balance);
        QFETCH(double, paid);
        QFETCH(QString, focus);
        SaleFixture f;
        f.ticks.ticked << tick;
        f.smsGateway();
        auto& e = f.open();
        f.sell(account, "A1", "3", "10");
        // The question is registered only for rows that expect it; an answer of -1 means the save
        // has to finish without asking.
        f.saveWithF5([&] {
            if (answer >= 0)
                f.env.prompt.expectAsk("CREDIT", PromptAnswer(answer),
                                       "Do you want to Use Credit section?");
        });
        // After Yes the focus waits in the received amount box and the SMS is held back, because
        // its text includes the amount paid. It goes out once Enter confirms that amount.
        if (!received.isEmpty()) {
            QCOMPARE(f.screen().focus(), QString("Text11"));
            QVERIFY(f.smsSent().isEmpty());
            f.type("Text11", received);
            f.enter("Text11");
        }
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(test::queryRows(f.db(), "SELECT CurrAmt, Debit, Credit FROM AccDet WHERE "
                                         "Invno = 1"),
                 ledger.isEmpty() ? QStringList() : QStringList{ledger});
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), balance);
        // The expected text is built from invoice 1, its total of 33, the old balance of 500 and
        // the amount paid. Comparing the whole list also catches a second SMS for the same sale.
        QCOMPARE(f.smsSent(), paid < 0
                                  ? QStringList()
                                  : QStringList{test::saleSms("KHAN TRADERS", f.env.clock.today(),
                                                              1, 33, 500, paid)});
        // Read only when an SMS is expected, since otherwise there is no first request to look at.
        if (paid >= 0)
            QCOMPARE(f.server.received().first().target.contains("phone=03001234567"), true);
        QCOMPARE(f.screen().focus(), focus);
        QCOMPARE(f.prints, 0);
        // The entry is opened for its effect and not used by name, so this keeps the compiler from
        // warning about it.
        Q_UNUSED(e);
    }

    // A profit of exactly 0.00 is not a loss and asks nothing. In the "loss, No" row the password
    // would be accepted, which shows that the answer alone stops the save.
    void lossNeedsTheAdministratorPassword_data()
    {
        QTest::addColumn<QString>("profit");
        QTest::addColumn<int>("answer"); // "Negative Profit", -1 when not asked
        QTest::addColumn<bool>("passwordGiven");
        QTest::addColumn<bool>("saved");
        const int yes = int(PromptAnswer::Yes);
        const int no = int(PromptAnswer::No);
        QTest::newRow("no loss") << "0.00" << -1 << false << true;
        QTest::newRow("loss, No") << "-0.50" << no << true << false;
        QTest::newRow("loss, Yes, password") << "-0.50" << yes << true << true;
        QTest::newRow("loss, Yes, wrong password") << "-0.50" << yes << false << false;
    }
    void lossNeedsTheAdministratorPassword()
    {
        QFETCH(QString, profit);
        QFETCH(int, answer);
        QFETCH(bool, passwordGiven);
        QFETCH(bool, saved);
        SaleFixture f;
        f.passwordGiven = passwordGiven;
        auto& e = f.open();
        putLine(f, profit);
        f.saveWithF5([&] {
            if (answer >= 0)
                f.env.prompt.expectAsk(
                    "Negative Profit", PromptAnswer(answer),
                    "You have loss in thie invoice. Do you want to Save this invoice in any "
                    "case?\n If Yes then you have to type your PASSWORD then you can print and "
                    "save this invoice.\nOtherwise Cancel it by pressing NO");
            // The message about the password belongs only to a Yes followed by a refused password;
            // after No the password is not asked for at all.
            if (answer == int(PromptAnswer::Yes) && !passwordGiven)
                f.env.prompt.expectMessage(
                    "Password", "The password is wrong. The invoice has not been saved.");
        });
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.passwordAsks, answer == int(PromptAnswer::Yes) ? 1 : 0);
        QCOMPARE(e.state().InvSaved, saved);
        QCOMPARE(f.count("InvPar"), saved ? 1 : 0);
        // A refused save leaves the line in the entry, so the count stays at 1; a successful one
        // clears it to 0. Permission to print follows the same outcome.
        QCOMPARE(e.state().LastLine, saved ? 0 : 1);
        QCOMPARE(e.state().PrintAllowed, saved);
    }

    // Opening alone leaves InvSaved set, so SaveInvoice is called directly on an empty new entry
    // and must stop at the message before it writes a header.
    void aSavedInvoiceIsNotSavedAgain()
    {
        SaleFixture f;
        auto& e = f.open();
        QVERIFY(e.state().InvSaved);
        f.env.prompt.expectMessage("Saved", "Invoice is already saved.");
        e.SaveInvoice();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.count("InvPar"), 0);
    }

    void aFailedSaveStoresNothingAndKeepsTheInvoice()
    {
        SaleFixture f;
        f.ticks.ticked << "mnuAlCr";
        Database& db = f.db();
        test::insertRow(
            db, "LastInv",
            {{"SN", 1}, {"Code", "A1"}, {"CompN", f.env.session().globals.workstationKey}});
        auto& e = f.open();
        f.sell("12", "A1", "3", "10");
        // The stock row disappears after the sale was typed, so the entry accepts the line and the
        // failure comes only during the save.
        db.exec("DELETE FROM stock WHERE ItemCode = 'A1'");
        f.saveWithF5([&] { f.env.prompt.expectMessage("ErrorInformation"); });
        VZ_VERIFY_PROMPT(f.env);
        // Only the fixed middle and end of the message are compared, which leaves the error detail
        // at its start free to differ.
        const QString shown = f.env.prompt.transcript().last().text;
        QVERIFY2(shown.contains("\nThe record may not be saved\n") &&
                     shown.endsWith("contact the designer\nDid you notice it?"),
                 qPrintable(shown));

        for (const char* table : {"InvPar", "Invoice", "SaleTrack"})
            QCOMPARE(f.count(table), 0);
        // The one remaining row is the ledger entry that existed before the sale; the tables in
        // the loop above start out empty.
        QCOMPARE(f.count("AccDet"), 1);
        QCOMPARE(f.count("LastInv"), 1);
        QCOMPARE(InfoStore(db).read(InfoRow::DayProfit).textOr({}), QString("0"));
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), 500.0);

        // The entry has to stay open for another attempt: unsaved, unlocked, with its line and its
        // invoice number 1 still in place.
        QVERIFY(!e.state().InvSaved);
        QVERIFY(!e.state().LinesLocked);
        QCOMPARE(e.state().LastLine, 1);
        QCOMPARE(e.lines().at(0, ColCode), QString("A1"));
        QCOMPARE(f.text("Label40"), QString("Not Saved"));
        QCOMPARE(f.screen().control("Label40").fore, VbColour::Red);
        QCOMPARE(f.text("Label16"), QString("Inv # :1"));

        // With the item back the same invoice is saved.
        f.item("A1", "PANADOL", 10, 8, 10, 1, 10, 12, 2);
        // The retry types nothing again. Getting number 1 and a balance of 533 shows that the
        // failed attempt used up no number and charged the customer nothing.
        f.saveWithF5();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(test::queryRows(db, "SELECT InvNo, ItemCode, Qty FROM Invoice"),
                 QStringList{"1|A1|3"});
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), 533.0);
    }

    // Account 3 has no customer row and is still accepted, while 99 is refused, so the check is
    // more than a lookup in the customer table.
    void theAccountMustNameACustomer_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("saved");
        QTest::newRow("unmatched name") << "XYZ" << false;
        QTest::newRow("no such customer") << "99" << false;
        QTest::newRow("counter account without a row") << "3" << true;
        QTest::newRow("customer") << "12" << true;
    }
    void theAccountMustNameACustomer()
    {
        QFETCH(QString, account);
        QFETCH(bool, saved);
        SaleFixture f;
        // With this tick customer 12 is saved without a credit question, which leaves the account
        // message as the only extra prompt to expect.
        f.ticks.ticked << "mnuAlDeb";
        auto& e = f.open();
        f.sell(account, "A1", "3", "10");
        // The typed text must still be in the box when the save starts, or the rows would not test
        // the account they name.
        QCOMPARE(f.text("Text8"), account);
        f.saveWithF5([&] {
            if (!saved)
                f.env.prompt.expectMessage("Account ?", "The account box holds no customer's "
                                                        "account number. Choose the customer, "
                                                        "please.");
        });
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.count("InvPar"), saved ? 1 : 0);
        QCOMPARE(e.state().LastLine, saved ? 0 : 1);
        if (!saved)
            QCOMPARE(f.screen().focus(), QString("Text8"));
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc file is included
// right after it to supply its meta-object code.
VZ_TEST(InvoiceSaveTest)
#include "tst_invoice_save.moc"
