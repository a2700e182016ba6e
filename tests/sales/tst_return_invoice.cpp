/*
 * Checks how returned goods are booked, first by driving the sale window with keys and prompts,
 * then by calling saveSaleReturn directly. The window tests script the prompts they expect before
 * the key or click that raises them, and then compare labels, entry state and stored rows. The
 * store tests build a return with returnLine and aReturn, save it and read the tables back as text
 * with columns joined by a bar. Each test starts from its own SaleFixture, so the first return
 * saved there is numbered -1 unless the test stores a lower number beforehand.
 */
#include "SaleFixture.h"
#include "data/TextNumber.h"
#include "sales/SaleReturnStore.h"
#include "support/InjectedFaults.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::sales;
using vz::test::SaleFixture;

namespace {

// A line of A1 as the window commits it: price 10 less 10 %, sales tax 2 a unit, net 11 and
// profit 1 a unit.
SaleLine returnLine(qint32 qty, qint32 bonus = 0, const QString& batch = {},
                    const QString& code = "A1")
{
    // The figures agree with an item cost of 8: 10 less 1 plus 2 is 11 a unit, and 11 less tax 2
    // less cost 8 leaves 1. Three units give net 33 and profit "3.00". The bonus adds nothing to
    // the net.
    SaleLine l;
    l.code = code;
    l.name = "PANADOL";
    l.qty = qty;
    l.bonus = bonus;
    l.price = 10;
    l.disc = 10;
    l.stax = 2;
    l.net = 11.0 * qty;
    l.profit = QString::number(qty, 'f', 2);
    l.retail = 12;
    l.batch = batch;
    return l;
}

// Adds one batch row with serial 1. The quantity given is what the batch holds before the return,
// so a test can tell what was given back from the difference.
void batch(SaleFixture& f, const QString& code, const QString& batch, int qty)
{
    test::insertRow(f.db(), "Expiry",
                    {{"Itemcode", code}, {"Batch", batch}, {"Qty", qty}, {"BSno", 1}});
}

// The stored rows of the return's three tables.
int returnRows(SaleFixture& f)
{
    // A count can not be negative, so a sum of 0 proves that none of the three tables holds a row.
    return f.count("InvPar") + f.count("Invoice") + f.count("\"return\"");
}

// Builds the store's input without a window. The previous balance of 500 is the one customer 12
// has in the fixture, and by default the return is paid out and leaves the account alone.
SaleReturn aReturn(SaleFixture& f, int accNo, std::vector<SaleLine> lines,
                   bool againstBalance = false)
{
    SaleReturn ret;
    ret.day = f.env.clock.today();
    ret.salesmanId = 4;
    ret.name = " khan traders ";
    ret.accNo = accNo;
    ret.address = "MAIN ROAD  LAHORE";
    ret.previousBalance = 500;
    // The amount has to be summed before the lines are moved into the return below. A test that
    // changes a line's net before this call therefore changes the amount too.
    for (const SaleLine& l : lines)
        ret.amount += l.net;
    ret.againstBalance = againstBalance;
    // The store clears autosaved lines by this key, so it must be the key the test's LastInv rows
    // carry.
    ret.workstationKey = f.env.session().globals.workstationKey;
    ret.lines = std::move(lines);
    return ret;
}

// The window's return of three A1 to customer 12 (total 33, profit 3): the line sold, the return
// box ticked with F7 in the code cell, then F5.
void enterReturn(SaleFixture& f)
{
    // A failed check in here leaves only this helper, not the test that called it, so the test
    // goes on with a return that is not fully entered.
    f.open();
    f.sell("12", "A1", "3", "10");
    // The cell is named from the row the window stands at after the sale, so it is read only once
    // the line is in.
    const QString code = cellName(Cell::Code, f.entry->state().CurVisRow);
    f.env.prompt.expectMessage("Return Stock", "Invoice will be returned");
    QVERIFY(f.key(code, Qt::Key_F7));
    QCOMPARE(f.text("Check2"), QString("1"));
}

// Queues the two questions in the order they are asked. The answer passed in decides the
// settlement: Yes pays the customer and leaves the balance, No debits the account.
void expectReturnQuestions(SaleFixture& f, PromptAnswer settle)
{
    f.env.prompt.expectAsk("Return Invoice", PromptAnswer::Yes,
                           "Do you want to return the  invoice?");
    f.env.prompt.expectAsk("Direct Return OR Debit", settle,
                           "Is the amount Returned directly OR Adjusted in the Debit?\n"
                           "Yes For Direct Return\nNo  For Using Debiit");
}

} // namespace

// The first group covers what the window shows and keeps, the second what saveSaleReturn writes,
// including cases a user can not easily enter, such as an item with two stock rows.
class ReturnInvoiceTest : public QObject {
    Q_OBJECT
private slots:
    // ---- the window --------------------------------------------------------------------------

    void savesAReturnAgainstTheBalance()
    {
        SaleFixture f;
        // An autosaved line of this workstation, which the save has to remove along with storing
        // the return.
        test::insertRow(
            f.db(), "LastInv",
            {{"SN", 1}, {"Code", "A1"}, {"CompN", f.env.session().globals.workstationKey}});
        enterReturn(f);
        InvoiceEntry& e = *f.entry;
        // Kept from before the save, because a return takes its number from the negative range and
        // must not use up the next sale's number.
        const qint32 nextSale = e.state().CurInvNo;
        f.saveWithF5([&] { expectReturnQuestions(f, PromptAnswer::No); });
        VZ_VERIFY_PROMPT(f.env);

        Database& db = f.db();
        const QString today = f.env.clock.today().toString(Qt::ISODate);
        // BALANCE is what the customer owed before the return, and Rec is the returned amount with
        // its sign turned. The address is stored as typed, with its last word also filling City.
        QCOMPARE(test::queryRows(db, "SELECT InvNo, AccNo, Name, dat, Address, City, BALANCE, Rec "
                                     "FROM InvPar"),
                 QStringList{"-1|12|KHAN TRADERS|" + today + "|MAIN ROAD  LAHORE|LAHORE|500|-33"});
        // Returned units stand in Ret while Qty stays 0, so the line can not be read as a sale.
        // The profit is 33 less tax 6 less cost 24, which is 3. The missing batch is stored as one
        // blank.
        QCOMPARE(test::queryRows(db, "SELECT nbr, ItemCode, Qty, Bonus, Ret, BonRet, Net, profit, "
                                     "Per, Cmp, Batch FROM Invoice"),
                 QStringList{"1|A1|0|0|3|0|33|3|8|1| "});
        // This table keeps the quantity and the amount positive, unlike the header's -33.
        QCOMPARE(test::queryRows(db, "SELECT dat, AccNo, Name, Qty, Bonus, ItemCode, Amount "
                                     "FROM \"return\""),
                 QStringList{today + "|12|KHAN TRADERS|3|0|A1|33"});
        // The stock of 10 grows by the 3 units returned.
        QCOMPARE(f.number("SELECT Stock FROM stock WHERE ItemCode = 'A1'"), 13.0);
        QCOMPARE(InfoStore(db).read(InfoRow::DayProfit).textOr({}), QString("-3"));
        // The debit of 33 brings the balance from 500 down to 467. CurrAmt stays 0 because nothing
        // new is charged.
        QCOMPARE(test::queryRows(db, "SELECT CurrAmt, Debit, Credit FROM AccDet WHERE Invno = -1"),
                 QStringList{"0|33|0"});
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), 467.0);
        QCOMPARE(f.count("LastInv"), 0);

        // The return counts as saved, yet its lines are not locked, and the current number is
        // still that of the next sale.
        QVERIFY(e.state().InvSaved);
        QVERIFY(!e.state().LinesLocked);
        QCOMPARE(e.state().CurInvNo, nextSale);
        QCOMPARE(f.text("Label16"), QString("Inv # :-1"));
        QCOMPARE(f.text("Label40"), QString("Saved"));
        QCOMPARE(f.screen().control("Label40").fore, 32768);
        QCOMPARE(f.text("Label27"), QString("467.00"));
        QCOMPARE(f.text("SBG1(14)"), QString("-3"));
        // Saving prints nothing by itself.
        QCOMPARE(f.prints, 0);
        // A print now is of the return, under its own number.
        const printing::InvoicePrintRequest request = e.printRequest();
        QCOMPARE(request.invNo, -1);
        QVERIFY(request.isReturn);
        QVERIFY(request.saved);
    }

    // A No to the first question ends the save: the settlement question is not expected here,
    // nothing is stored, and the window still holds the unsaved line.
    void decliningTheReturnKeepsTheLines()
    {
        SaleFixture f;
        enterReturn(f);
        InvoiceEntry& e = *f.entry;
        f.saveWithF5([&] {
            f.env.prompt.expectAsk("Return Invoice", PromptAnswer::No,
                                   "Do you want to return the  invoice?");
        });
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(returnRows(f), 0);
        QVERIFY(!e.state().InvSaved);
        QVERIFY(!e.state().LinesLocked);
        QCOMPARE(e.state().LastLine, 1);
        QCOMPARE(e.lines().at(0, ColCode), QString("A1"));
        QCOMPARE(f.text("Label40"), QString("Not Saved"));

        // The lines stay open: one more is added and the return is saved with both.
        f.sell("12", "A1", "2", "10");
        QCOMPARE(e.state().LastLine, 2);
        f.saveWithF5([&] { expectReturnQuestions(f, PromptAnswer::Yes); });
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(test::queryRows(f.db(), "SELECT nbr, Ret FROM Invoice ORDER BY nbr"),
                 QStringList({"1|3", "2|2"}));
        // The second save is answered with Yes, a direct return, so the balance stays at 500
        // although five units came back.
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), 500.0);
    }

    // The last write of the return fails: everything before it is rolled back and the window
    // keeps the unsaved return.
    void aFailedReturnStoresNothing()
    {
        // The return names a batch and is set against the balance, so that batch, stock, day
        // profit and ledger all take part in what has to be undone.
        SaleFixture f;
        batch(f, "A1", "B7", 5);
        enterReturn(f);
        InvoiceEntry& e = *f.entry;
        // The batch is written straight into the grid. If the save were kept, B7 would rise from 5
        // to 8.
        e.lines().set(0, ColBatch, "B7");
        Database& db = f.db();
        // Without its table the ledger entry can not be written. The settlement must be answered
        // with No for this to matter, since a return paid out adds no ledger row.
        db.exec("DROP TABLE AccDet");
        f.saveWithF5([&] {
            expectReturnQuestions(f, PromptAnswer::No);
            f.env.prompt.expectMessage("ErrorInformation");
        });
        VZ_VERIFY_PROMPT(f.env);

        // The untouched values are 5 in the batch, 10 in stock, profit 0 and balance 500. A
        // partial save would show as 8, 13, -3 or 467.
        QCOMPARE(returnRows(f), 0);
        QCOMPARE(f.number("SELECT Qty FROM Expiry"), 5.0);
        QCOMPARE(f.number("SELECT Stock FROM stock WHERE ItemCode = 'A1'"), 10.0);
        QCOMPARE(InfoStore(db).read(InfoRow::DayProfit).textOr({}), QString("0"));
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), 500.0);

        QVERIFY(!e.state().InvSaved);
        QCOMPARE(e.state().LastLine, 1);
        QCOMPARE(f.text("Label40"), QString("Not Saved"));
        // The balance label must not run ahead of the database: it still shows 500 and not 467.
        QCOMPARE(f.text("Label27"), QString("500.00"));
    }

    // The box is set before its click is reported, because the handler acts on the value it finds.
    // Unticked, it leaves the focus alone; ticked, it tells the user and moves to the code cell of
    // the current row, here row 2.
    void returnBoxTellsWhenTicked()
    {
        SaleFixture f;
        InvoiceEntry& e = f.open();
        e.state().CurVisRow = 2;
        e.setFocus("Text8");
        f.type("Check2", "0");
        e.clicked("Check2");
        QCOMPARE(f.screen().focus(), QString("Text8"));

        f.type("Check2", "1");
        f.env.prompt.expectMessage("Return Stock", "Invoice will be returned");
        e.clicked("Check2");
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(f.env.prompt.transcript().last().icon == PromptIcon::Information);
        QCOMPARE(f.screen().focus(), QString("Text1(2)"));

        // F7 in the code cell unticks it without a word.
        QVERIFY(f.key("Text1(2)", Qt::Key_F7));
        QCOMPARE(f.text("Check2"), QString("0"));
        // Checked once more because no message was queued for the F7 above, so one raised by
        // unticking would show up here.
        VZ_VERIFY_PROMPT(f.env);
    }

    // The sale return layout lists the return saved on this window, not an earlier one of
    // another window; once it closes, the account box has the focus. Before a return is saved
    // there is nothing to show, and a window gone before the report closes is left alone.
    void returnReportListsTheWindowsReturn()
    {
        // The other window's return is saved first and takes number -1, so the return of this
        // window becomes -2 and a report that mixed up the two would list ASPIRIN.
        SaleFixture f;
        f.env.session().globals.businessName = "Vaza Traders";
        test::RecordingPresenter presenter;
        f.hooks.reports = &presenter;
        SaleLine other = returnLine(5);
        other.name = "ASPIRIN";
        saveSaleReturn(f.db(), aReturn(f, 12, {other}));
        enterReturn(f);
        InvoiceEntry& e = *f.entry;
        // The line is entered and the box is ticked, but without a saved return the report is
        // refused and the presenter gets nothing.
        QVERIFY(!e.showReturnReport());
        QVERIFY(presenter.shown.empty());

        // This line has no discount, so it comes to 2 x (10 + 2) = 24 beside the first line's 33,
        // and the report's total is 57.
        f.sell("12", "A1", "2", "0");
        f.saveWithF5([&] { expectReturnQuestions(f, PromptAnswer::Yes); });
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().ReturnInvNo, -2);
        QVERIFY(e.showReturnReport());
        VZ_VERIFY_PROMPT(f.env);
        const RenderedReport& shown = presenter.last();
        QCOMPARE(shown.name, QString("RetRep"));
        QCOMPARE(shown.texts("Lbcomp"), QStringList{"Vaza Traders"});
        QCOMPARE(shown.bandLines("Section1"),
                 QStringList({"PANADOL | 3 | 10.00 | 33.00", "PANADOL | 2 | 10.00 | 24.00"}));
        QCOMPARE(shown.texts("Function1"), QStringList{"57.00"});

        // Makes sure the focus is elsewhere first, otherwise finding it in Text8 after the close
        // would prove nothing.
        QVERIFY(f.screen().focus() != "Text8");
        presenter.closeLast();
        QCOMPARE(f.screen().focus(), QString("Text8"));

        QVERIFY(e.showReturnReport());
        // The window is destroyed while its report is still open, so closing the report must not
        // reach back into it. The reference e is dead from here on.
        f.entry.reset();
        presenter.closeLast();
    }

    // ---- the stored records ------------------------------------------------------------------

    void numbersGoBelowTheLowestReturn_data()
    {
        // The next number is one below the lowest stored, counted from 0 when there is no negative
        // one. With -1, -7 and 3 stored it is -8: the gap between -1 and -7 is not filled.
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("first return") << QList<int>{} << -1;
        QTest::newRow("only sales") << QList<int>{1, 2} << -1;
        QTest::newRow("-1 and -7") << QList<int>{-1, -7, 3} << -8;
    }
    // The headers are inserted without lines, so the one Invoice row read at the end belongs to
    // the new return and must carry the same number as its header.
    void numbersGoBelowTheLowestReturn()
    {
        QFETCH(QList<int>, stored);
        QFETCH(int, expected);
        SaleFixture f;
        for (int number : stored)
            test::insertRow(f.db(), "InvPar", {{"InvNo", number}, {"AccNo", 12}});
        const SavedSaleReturn saved = saveSaleReturn(f.db(), aReturn(f, 12, {returnLine(1)}));
        QCOMPARE(saved.invNo, expected);
        QCOMPARE(test::queryRows(f.db(), "SELECT InvNo FROM Invoice"),
                 QStringList{QString::number(expected)});
    }

    // Three units and one bonus of batch B7 go back to that batch alone and into stock; a line
    // without a batch keeps one blank.
    void returnedGoodsGoBackToStockAndBatch()
    {
        SaleFixture f;
        batch(f, "A1", "B7", 5);
        batch(f, "A1", "B8", 2);
        f.item("B2", "BRUFEN", 4, 6, 9, 1);
        // Opening quantities are set level with the current ones so that a recount starts from
        // them: A1 goes from 10 to 13 and B2 from 4 to 6.
        f.db().exec("UPDATE stock SET OpStock = Stock, OpBonus = Bonus");
        saveSaleReturn(f.db(),
                       aReturn(f, 12, {returnLine(3, 1, "B7"), returnLine(2, 0, "", "B2")}));

        // B7 gets 5 + 3 + 1 = 9, the bonus unit included, while stock keeps the bonus apart in its
        // own column.
        QCOMPARE(test::queryRows(f.db(), "SELECT Batch, Qty FROM Expiry ORDER BY Batch"),
                 QStringList({"B7|9", "B8|2"}));
        QCOMPARE(test::queryRows(f.db(), "SELECT nbr, ItemCode, Qty, Bonus, Ret, BonRet, Batch, "
                                         "Tradeprice, Disc, Stax, retail, Per FROM Invoice "
                                         "ORDER BY nbr"),
                 QStringList({"1|A1|0|0|3|1|B7|10|10|2|12|8", "2|B2|0|0|2|0| |10|10|2|12|6"}));
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemCode, Stock, Bonus FROM stock ORDER BY "
                                         "ItemCode"),
                 QStringList({"A1|13|1", "B2|6|0"}));
    }

    // The recount of the returned items runs inside the return's transaction: when it fails,
    // nothing of the return is stored and the settlement against the balance is undone.
    void failingRecountStoresNothing()
    {
        SaleFixture f;
        batch(f, "A1", "B7", 5);
        test::insertRow(f.db(), "LastInv",
                        {{"Code", "A1"}, {"CompN", f.env.session().globals.workstationKey}});
        // One row of single values is enough, because the test has just one batch row and one A1
        // row. Taken before and after, it shows any table that was left changed.
        const QString everything =
            "SELECT (SELECT Qty FROM Expiry), (SELECT Stock FROM stock WHERE ItemCode = 'A1'), "
            "(SELECT Vallu0 FROM info WHERE nbr = 3), (SELECT COUNT(*) FROM AccDet), "
            "(SELECT BALANCE FROM customer WHERE AccNo = 12), (SELECT COUNT(*) FROM LastInv)";
        const QStringList before = test::queryRows(f.db(), everything);

        // Broken only after the snapshot. The return is set against the balance, so a customer row
        // and a ledger row are at stake as well.
        test::breakStockRecount(f.db());
        QVERIFY_THROWS_EXCEPTION(
            DbError, saveSaleReturn(f.db(), aReturn(f, 12, {returnLine(3, 1, "B7")}, true)));
        QCOMPARE(returnRows(f), 0);
        QCOMPARE(test::queryRows(f.db(), everything), before);
    }

    void costNeedsExactlyOneItemRow_data()
    {
        QTest::addColumn<int>("itemRows");
        QTest::addColumn<QString>("perAndCmp");
        QTest::newRow("one row") << 1 << "8|1";
        QTest::newRow("two rows") << 2 << "0|1";
        QTest::newRow("no row") << 0 << "0|NULL";
    }
    // With two rows the costs are 8 and 9, so the stored 0 shows that neither was picked. Both
    // rows carry company 1, so the test does not tell which of them Cmp comes from. Without a row
    // Cmp is NULL.
    void costNeedsExactlyOneItemRow()
    {
        QFETCH(int, itemRows);
        QFETCH(QString, perAndCmp);
        SaleFixture f;
        f.db().exec("DELETE FROM stock");
        for (int k = 0; k < itemRows; ++k)
            f.item("A1", "PANADOL", 10, 8 + k, 10, 1);
        saveSaleReturn(f.db(), aReturn(f, 12, {returnLine(1)}));
        QCOMPARE(test::queryRows(f.db(), "SELECT Per, Cmp FROM Invoice"), QStringList{perAndCmp});
    }

    // In the ledger rows the third number from the end counts within the account, 2 for customer
    // 12 and 1 for account 3, while the next counts over all accounts and is 2 for both.
    void settlement_data()
    {
        QTest::addColumn<int>("account");
        QTest::addColumn<bool>("againstBalance");
        QTest::addColumn<QStringList>("balance"); // of the account afterwards
        QTest::addColumn<QStringList>("ledger");  // the return's AccDet rows
        QTest::addColumn<double>("shown");        // the balance stored, -1 when none
        const QStringList debit = {"0|250|0|Sale Return in invnoice No : -1|2|2|NULL"};
        QTest::newRow("credit, set against the balance")
            << 12 << true << QStringList{"250"} << debit << 250.0;
        QTest::newRow("credit, paid out")
            << 12 << false << QStringList{"500"} << QStringList() << 500.0;
        QTest::newRow("counter account without a row, set against the balance")
            << 3 << true << QStringList()
            << QStringList{"0|250|0|Sale Return in invnoice No : -1|1|2|NULL"} << -1.0;
        QTest::newRow("counter account without a row, paid out")
            << 3 << false << QStringList() << QStringList() << -1.0;
    }
    // Setting the return against account 3 writes a ledger row even though that account has no
    // customer row; there is then no balance to report, which is shown as -1.
    void settlement()
    {
        QFETCH(int, account);
        QFETCH(bool, againstBalance);
        QFETCH(QStringList, balance);
        QFETCH(QStringList, ledger);
        QFETCH(double, shown);
        SaleFixture f;
        // An older file that lacks its counter accounts.
        f.db().exec("DELETE FROM customer WHERE AccNo <= 3");
        SaleLine l = returnLine(1);
        // The net of 250 replaces the line's 11 and becomes the return's amount, so customer 12
        // ends at 500 less 250 when it is set against the balance.
        l.net = 250;
        const SavedSaleReturn saved =
            saveSaleReturn(f.db(), aReturn(f, account, {l}, againstBalance));
        QCOMPARE(saved.invNo, -1);
        QCOMPARE(saved.newBalance.value_or(-1), shown);
        QCOMPARE(test::queryRows(f.db(), "SELECT CurrAmt, Debit, Credit, Detail, NBR, Entry, Loc "
                                         "FROM AccDet WHERE Invno = -1"),
                 ledger);
        QCOMPARE(test::queryRows(f.db(), "SELECT BALANCE FROM customer WHERE AccNo = ?",
                                 {Value(account)}),
                 balance);
        // The header's Rec is the same however the return is settled.
        QCOMPARE(f.number("SELECT Rec FROM InvPar"), -250.0);
    }

    void dayProfitFallsByTheStoredLinesProfit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<double>("profit");
        QTest::addColumn<QString>("after");
        QTest::newRow("whole") << "100" << 3.0 << "97";
        QTest::newRow("not rounded") << "100" << 2.5 << "97.5";
        QTest::newRow("below zero") << "1" << 3.25 << "-2.25";
    }
    // The profit is taken off as it is, without rounding and without a floor at zero: 100 less 2.5
    // is 97.5, and 1 less 3.25 is -2.25.
    void dayProfitFallsByTheStoredLinesProfit()
    {
        QFETCH(QString, before);
        QFETCH(double, profit);
        QFETCH(QString, after);
        SaleFixture f;
        InfoStore(f.db()).write(InfoRow::DayProfit, Value(before));
        // The stored line's profit is its amount less its tax (3 x 2) and its cost (3 x 8).
        SaleLine line = returnLine(3);
        // Tax 6 and cost 24 make 30, so the net is set to leave exactly the profit wanted: 32.5
        // for a profit of 2.5.
        line.net = 30 + profit;
        line.profit = "0"; // what the window showed does not count
        saveSaleReturn(f.db(), aReturn(f, 12, {line}));
        QCOMPARE(f.number("SELECT profit FROM Invoice WHERE InvNo = -1"), profit);
        QCOMPARE(InfoStore(f.db()).read(InfoRow::DayProfit).textOr({}), after);
    }
};

// The test class is declared in this source, so the moc output has to be included after it for its
// slots to be known.
VZ_TEST(ReturnInvoiceTest)
#include "tst_return_invoice.moc"
