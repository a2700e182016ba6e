/*
 * Drives returns in the invoice viewer through key presses and scripted box answers, then compares
 * the tables and the screen with worked figures. The fixture stocks the batch, sets the day's
 * profit and leaves the viewer on the invoice's line, so a test can start with the key. Expected
 * boxes are queued before the key press, since the whole dialogue runs inside it. Tests of
 * refusals and failures take a snapshot of the affected tables first and expect the same rows
 * afterwards.
 */
#include "ViewerFixture.h"
#include "data/InfoStore.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using test::ViewerFixture;

namespace {

// Invoice 10 shown with the focus on its one line: B1, 10 + bonus 2 at 50, net 500.00, profit
// 100, batch X1 (an Expiry row of 5 and a Batch row of 5).
struct LineReturnFixture : ViewerFixture {
    LineReturnFixture()
    {
        test::insertRow(db(), "Expiry",
                        {{"Itemcode", "B1"}, {"Batch", "X1"}, {"Qty", 5}, {"BSno", 1}});
        test::insertRow(db(), "Batch",
                        {{"Itemcode", "B1"}, {"Batch", "X1"}, {"Qty", 5}, {"BSno", 1}});
        // The stored profit belongs to the day named by this key, so it is set to today's. The
        // returns below then lower the 1000: to 970 for 3 pieces, to 900 for the whole invoice.
        db().exec("UPDATE info SET Vallu0 = ? WHERE nbr = ?",
                  {Value(dayKey()), Value(InfoRow::ProfitDayKey)});
        db().exec("UPDATE info SET Vallu0 = '1000' WHERE nbr = ?", {Value(InfoRow::DayProfit)});
        open();
        // The invoice must be on screen before the focus reaches the line's code cell, where R is
        // pressed.
        showNumber("10");
        viewer->focusArrived("Text1(0)");
    }
    // Day, month and year are joined without padding, so 5 March 2027 gives 532027. The key has to
    // match the stored form exactly.
    QString dayKey() const
    {
        return QString::number(today().day()) + QString::number(today().month()) +
               QString::number(today().year());
    }
    // R in the code cell with the answers to its boxes.
    void returnThree(PromptAnswer account)
    {
        env.prompt.expectAsk("Return", PromptAnswer::Yes,
                             "Do you want to return the item BRUFEN ?");
        // The first number is the quantity returned, the second the bonus returned; both boxes
        // carry the same title, so their order tells them apart.
        env.prompt.expectInput("Return", QString("3"));
        env.prompt.expectInput("Return", QString("0"));
        // Yes means a direct return, which leaves the ledger alone; No sets the return against the
        // account as a debit row.
        env.prompt.expectAsk("Direct Return OR Debit", account);
        viewer->keyPress("Text1(0)", 'R');
    }
    // Snapshot of what a return may write, for comparison before and after. The literal at the
    // head of each row names its source, so a failed comparison shows which table moved. The
    // return and ledger tables are only counted, which is enough to notice an added row.
    QStringList untouched()
    {
        return rows("SELECT 'stock', Stock, Bonus FROM stock") +
               rows("SELECT 'line', Qty, Ret, BonRet, Net, profit FROM Invoice WHERE InvNo = 10") +
               rows("SELECT 'return', COUNT(*) FROM \"return\"") +
               rows("SELECT 'expiry', Qty FROM Expiry") + rows("SELECT 'batch', Qty FROM Batch") +
               rows("SELECT 'ledger', COUNT(*) FROM AccDet") +
               rows("SELECT 'balance', BALANCE FROM customer") +
               rows("SELECT 'profit', Vallu0 FROM info WHERE nbr = 3");
    }
};

} // namespace

// Returns from the viewer: part of a line (R) and the whole invoice (F9), each one transaction.
class ViewerReturnsTest : public QObject {
    Q_OBJECT
private slots:
    void itemReturnSetAgainstTheDebit()
    {
        LineReturnFixture f;
        f.returnThree(PromptAnswer::No);
        VZ_VERIFY_PROMPT(f.env);
        // The amount spreads the net over all pieces, bonus included: 500 / 12 * 3 = 125.
        QCOMPARE(f.rows("SELECT AccNo, Name, Qty, Bonus, ItemCode, Amount, Batch FROM \"return\""),
                 QStringList{"12|KHAN TRADERS|3|0|B1|125|NULL"});
        // The line keeps what is left of the sale: 7 of 10 pieces at 50 make 350, and 7 tenths of
        // the profit of 100 make 70.
        QCOMPARE(f.rows("SELECT Ret, BonRet, Net, profit FROM Invoice WHERE InvNo = 10"),
                 QStringList{"3|0|350|70"});
        // The 3 pieces go back to the stock of 20, and to the Expiry and Batch rows of 5 each,
        // which become 8.
        QCOMPARE(f.rows("SELECT Stock, Bonus FROM stock"), QStringList{"23|0"});
        QCOMPARE(f.rows("SELECT Qty FROM Expiry"), QStringList{"8"});
        QCOMPARE(f.rows("SELECT Qty, ItemName FROM Batch"), QStringList{"8|BRUFEN"});
        // The day loses the profit of the returned pieces: 1000 - 30.
        QCOMPARE(f.rows("SELECT Vallu0 FROM info WHERE nbr = 3"), QStringList{"970"});
        QCOMPARE(f.rows("SELECT Accno, Invno, Debit, Credit, CurrAmt, Loc, Detail FROM AccDet "
                        "WHERE NBR = 2"),
                 QStringList{"12|10|125|0|0|1|Stock Return in invnoice No : 10"});
        // The ledger's sum: 500 credit, 125 debit.
        QCOMPARE(f.rows("SELECT BALANCE FROM customer WHERE AccNo = 12"), QStringList{"375"});
        // The screen shows the quantity still sold, 10 - 3, while the bonus of 2 stays because
        // none was returned.
        QCOMPARE(f.text("Text3(0)"), QString("7"));
        QCOMPARE(f.text("Text4(0)"), QString("2"));
        QCOMPARE(f.text("Text6(0)"), QString("350.00"));
        QCOMPARE(f.text("Label12"), QString("350.00"));
        QCOMPARE(f.text("SB1(1)"), QString("Inv P : 70.00"));
        QCOMPARE(f.viewer->screen().focus(), QString("Text1(0)"));
    }

    void directReturnWritesNoLedgerRow()
    {
        LineReturnFixture f;
        // A deliberately wrong balance: if the return merely adjusted the field or left it alone,
        // the 500 expected below would not appear.
        f.db().exec("UPDATE customer SET BALANCE = 0");
        f.returnThree(PromptAnswer::Yes);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows("SELECT COUNT(*) FROM AccDet"), QStringList{"1"});
        // Recomputed from the ledger.
        QCOMPARE(f.rows("SELECT BALANCE FROM customer WHERE AccNo = 12"), QStringList{"500"});
    }

    void counterSaleAsksNoAccountQuestion()
    {
        LineReturnFixture f;
        f.showNumber("12");
        f.viewer->focusArrived("Text1(0)");
        // Invoice 12 is booked on account 1. Only the confirmation and the quantity are scripted,
        // so neither a bonus box nor the account question may follow. The lower-case r works like
        // R.
        f.env.prompt.expectAsk("Return", PromptAnswer::Yes);
        f.env.prompt.expectInput("Return", QString("1"));
        f.viewer->keyPress("Text1(0)", 'r');
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.rows("SELECT AccNo, Qty, Amount FROM \"return\""), QStringList{"1|1|1"});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM AccDet"), QStringList{"1"});
    }

    void batchWithoutExpiryRowGetsOne()
    {
        LineReturnFixture f;
        f.db().exec("DELETE FROM Expiry");
        f.db().exec("UPDATE Batch SET Expiry = ?", {Value(QDate(2027, 5, 31))});
        f.returnThree(PromptAnswer::Yes);
        // The new row starts at the 3 returned pieces, and takes its expiry date from the Batch
        // row set above.
        QCOMPARE(f.rows("SELECT Itemcode, Batch, Qty, Exp_Date, STP, Cst FROM Expiry"),
                 QStringList{"B1|X1|3|2027-05-31|60|40"});
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("answer"); // the quantity typed, "" when not asked
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        // 11 is refused although 12 pieces left the shop, because the limit is the 10 sold without
        // the bonus.
        QTest::newRow("above the sale") << ""
                                        << "11"
                                        << "Invalid"
                                        << "Return can not be greater then Sale";
        QTest::newRow("negative") << ""
                                  << "-2"
                                  << "Number ?"
                                  << "The quantity returned can not be less than 0.";
        // An empty answer marks a refusal that comes before the first question, so no confirmation
        // or quantity is scripted for it.
        QTest::newRow("return tick") << "tick"
                                     << ""
                                     << "Sorry! Return"
                                     << "Already return. Can not change";
        QTest::newRow("closing data") << "closing"
                                      << ""
                                      << "Sorry! Old Data"
                                      << "You can not return an item of old data closing";
    }
    void refusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, answer);
        QFETCH(QString, box);
        QFETCH(QString, text);
        LineReturnFixture f;
        // Taken before the setup, which is possible because neither the tick nor the closing flag
        // changes the compared tables.
        const QStringList before = f.untouched();
        if (setup == "tick")
            f.viewer->clicked("Check1");
        if (setup == "closing")
            f.env.session().globals.closingDataOpen = true;
        if (!answer.isEmpty()) {
            f.env.prompt.expectAsk("Return", PromptAnswer::Yes);
            // A bad quantity ends the dialogue here: neither the bonus nor the account is asked
            // for.
            f.env.prompt.expectInput("Return", answer);
        }
        f.env.prompt.expectMessage(box, text);
        f.viewer->keyPress("Text1(0)", 'R');
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.untouched(), before);
    }

    void zeroWritesNothing()
    {
        LineReturnFixture f;
        const QStringList before = f.untouched();
        // With both quantities at zero the dialogue ends without the account question.
        f.env.prompt.expectAsk("Return", PromptAnswer::Yes);
        f.env.prompt.expectInput("Return", QString("0"));
        // No number: refused by name and asked again.
        f.env.prompt.expectInput("Return", QString("x"));
        f.env.prompt.expectMessage("Number ?",
                                   "The bonus returned must be a whole number, such as 12.");
        f.env.prompt.expectInput("Return", QString("0"));
        f.viewer->keyPress("Text1(0)", 'R');
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.untouched(), before);
    }

    void faultBeforeCommitLeavesEveryTable()
    {
        LineReturnFixture f;
        const QStringList before = f.untouched();
        // The hook throws after the return's work and before the commit, so the comparison below
        // holds only if everything is rolled back. It stays set for the F9 part of the test.
        f.viewer->beforeReturnCommit = [] {
            throw DbError("injected");
        };
        f.env.prompt.expectAsk("Return", PromptAnswer::Yes);
        f.env.prompt.expectInput("Return", QString("3"));
        f.env.prompt.expectInput("Return", QString("1"));
        // Answering No brings the ledger row into the transaction that has to be undone.
        f.env.prompt.expectAsk("Direct Return OR Debit", PromptAnswer::No);
        f.env.prompt.expectMessage("Return");
        f.viewer->keyPress("Text1(0)", 'R');
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.untouched(), before);
        // The line on screen still shows the full quantity after the failure.
        QCOMPARE(f.text("Text3(0)"), QString("10"));

        f.env.prompt.expectAsk("Return Invoice", PromptAnswer::Yes);
        f.env.prompt.expectAsk("Direct Return OR Debit", PromptAnswer::No);
        f.env.prompt.expectMessage("Return Invoice");
        f.viewer->keyDown("Text10", Qt::Key_F9, Qt::NoModifier);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.untouched(), before);
    }

    void lineChangedMeanwhileIsRefused()
    {
        LineReturnFixture f;
        // Another workstation returned 8 of the 10 after the viewer showed the invoice.
        f.db().exec("UPDATE Invoice SET Ret = 8 WHERE InvNo = 10");
        // Taken after the other workstation's update, so its 8 returned pieces belong to the
        // expected state.
        const QStringList before = f.untouched();
        f.env.prompt.expectAsk("Return", PromptAnswer::Yes);
        f.env.prompt.expectInput("Return", QString("3"));
        f.env.prompt.expectInput("Return", QString("0"));
        // The 3 pass the check against the 10 on screen, so all questions are asked. The refusal
        // comes from the stored line, where only 10 - 8 = 2 are left.
        f.env.prompt.expectAsk("Direct Return OR Debit", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Invalid", "Return can not be greater then Sale");
        f.viewer->keyPress("Text1(0)", 'R');
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.untouched(), before);
        // A fresh view shows what is left.
        QCOMPARE(f.text("Text3(0)"), QString("2"));
    }

    void wholeReturn()
    {
        LineReturnFixture f;
        f.env.prompt.expectAsk("Return Invoice", PromptAnswer::Yes,
                               "Do you want to return the whole invoice?");
        f.env.prompt.expectAsk("Direct Return OR Debit", PromptAnswer::No);
        f.env.prompt.expectMessage("Return", "Invoice Returned");
        f.viewer->keyDown("Text10", Qt::Key_F9, Qt::NoModifier);
        VZ_VERIFY_PROMPT(f.env);
        // All 12 pieces come back, so the amount is the full net of 500; here the return row also
        // carries the batch.
        QCOMPARE(f.rows("SELECT Qty, Bonus, Amount, Batch FROM \"return\""),
                 QStringList{"10|2|500|X1"});
        QCOMPARE(f.rows("SELECT Ret, BonRet, Net, profit FROM Invoice WHERE InvNo = 10"),
                 QStringList{"10|2|0|0"});
        // Sold and bonus pieces return to separate columns, 20 + 10 and 0 + 2, while the Expiry
        // row takes both: 5 + 10 + 2 = 17.
        QCOMPARE(f.rows("SELECT Stock, Bonus FROM stock"), QStringList{"30|2"});
        QCOMPARE(f.rows("SELECT Qty FROM Expiry"), QStringList{"17"});
        QCOMPARE(f.rows("SELECT Vallu0 FROM info WHERE nbr = 3"), QStringList{"900"});
        QCOMPARE(f.rows("SELECT Debit FROM AccDet WHERE NBR = 2"), QStringList{"500"});
        // The debit of 500 cancels the sale's credit of 500.
        QCOMPARE(f.rows("SELECT BALANCE FROM customer WHERE AccNo = 12"), QStringList{"0"});
        // A fully returned invoice is cleared from the screen, which sets up the second F9 below.
        QCOMPARE(f.text("Label16"), QString());
        QCOMPARE(f.text("Text1(0)"), QString());
        // Nothing shown: F9 does nothing.
        f.viewer->keyDown("Text10", Qt::Key_F9, Qt::NoModifier);
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(ViewerReturnsTest)
#include "tst_viewer_returns.moc"
