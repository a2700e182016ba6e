/*
 * Drives the invoice entry screen through typed cells and key presses, then checks what a row
 * leaves behind when it is committed, changed or refused. Each test builds its own InvoiceFixture,
 * sets up items and ticks where it needs them, and calls make() to get the entry under test. Data
 * then goes from the visible cells into the line array and on to the running totals, the labels
 * and the focus, which are the places checked. Prompts are queued before the key that should raise
 * them. Tests with a matching _data slot run once for each row of its table.
 */
#include "InvoiceFixture.h"
#include "data/InfoStore.h"
#include "data/TextNumber.h"
#include "report/Formatter.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::sales;
using vz::test::InvoiceFixture;

namespace {

// The cells of a row as the item lookup leaves them, with the item's cost in the status bar.
struct RowCells {
    // The defaults make a line that commits without a question: 3 at 10.00 is 30.00 against a cost
    // of 3 times 8.00, so there is a profit of 6.00. Tests override just the cells they care about
    // with designated initializers, which C++ requires in declaration order, so reordering these
    // fields breaks the callers.
    QString code = "A1";
    QString name = "ALPHA";
    QString price = "10.00";
    QString qty = "3";
    QString disc = {};
    QString stax = "0.00";
    QString bonus = {};
    QString cost = "8.00";
    QString batch = {};
};

// Here i is the visible row, not the row in the line array. The two differ once an invoice is
// longer than the screen, and upperLimit uses that by filling visible row 0 while CurRow is 499.
// The cost has no cell in the row; it goes into one status bar panel shared by the rows, so the
// row filled last decides it.
void fillRow(InvoiceFixture& f, int i, const RowCells& c)
{
    f.type(cellName(Cell::Code, i), c.code);
    f.type(cellName(Cell::Name, i), c.name);
    f.type(cellName(Cell::Price, i), c.price);
    f.type(cellName(Cell::Qty, i), c.qty);
    f.type(cellName(Cell::Disc, i), c.disc);
    f.type(cellName(Cell::STax, i), c.stax);
    f.type(cellName(Cell::Bonus, i), c.bonus);
    f.type(cellName(Cell::Batch, i), c.batch);
    f.screen().setText(sbg1(4), c.cost);
}

// Rows 1 to 10 as the opening leaves them: disabled and out of the tab order.
void disableLowerRows(ScreenState& screen)
{
    // Row 0 is skipped because it is the row being typed into. Closing the others first lets
    // committedLine show that a commit opens the next row and no further one.
    for (int i = 1; i < kVisibleRows; ++i) {
        for (Cell c : {Cell::Code, Cell::Name, Cell::Price, Cell::Qty, Cell::Bonus, Cell::Disc}) {
            screen.setEnabled(cellName(c, i), false);
            screen.setTabStop(cellName(c, i), false);
        }
    }
}

// Committed lines put straight into the array, as loading a saved invoice does.
void loadLines(InvoiceEntry& e, int count)
{
    for (int r = 0; r < count; ++r) {
        // The order must match the array's columns: row number, code, name, quantity, bonus,
        // price, net, discount, profit, sales tax, a second 10.00, batch and expiry. A line is
        // thus 1 at 10.00 with a profit of 2.00, the figures the expected totals are built on.
        const QStringList cells = {QString::number(r),
                                   "A1",
                                   "ALPHA",
                                   "1",
                                   "0",
                                   "10.00",
                                   "10.00",
                                   "0.00",
                                   "2.00",
                                   "0.00",
                                   "10.00",
                                   "",
                                   ""};
        // The list holds 13 cells and is indexed by column, so kLineColumns may not exceed 13. A
        // new column needs a new cell here at the same position.
        for (int c = 0; c < kLineColumns; ++c)
            e.lines().set(r, c, cells[c]);
    }
    // Rows count from 0, so LastLine is also the index of the next free row. The totals are set to
    // agree with the lines: 10 lines give a net of 100, a profit of 20 and a quantity of 10.
    // CurRow, CurVisRow and UsedRows are left alone, and a test that needs another position sets
    // them itself.
    e.state().LastLine = count;
    e.state().LineCount = count;
    e.state().TotalNet = 10.0 * count;
    e.state().TotalProfit = 2.0 * count;
    e.state().TotalQty = count;
}

// The expiry date is fixed because batchBoundsTheCommit expects to read it back from the committed
// line as 2030-01-31.
void addBatch(InvoiceFixture& f, const QString& code, const QString& batch, int qty)
{
    vz::test::insertRow(f.db(), "Expiry",
                        {{"Itemcode", code},
                         {"Batch", batch},
                         {"Qty", qty},
                         {"Exp_Date", QDate(2030, 1, 31)},
                         {"BSno", 1}});
}

} // namespace

class LineCommitTest : public QObject {
    Q_OBJECT
private slots:
    // Bonus entry changes only one expectation, the tab stop of the bonus cell in the next row.
    // The amounts must come out the same both ways.
    void committedLine_data()
    {
        QTest::addColumn<bool>("bonusEntry");
        QTest::newRow("bonus entry off") << false;
        QTest::newRow("bonus entry on") << true;
    }
    void committedLine()
    {
        QFETCH(bool, bonusEntry);
        InvoiceFixture f;
        // The arguments used throughout are code, name, quantity in stock, cost and sale price.
        // The cost of 8 agrees with the default cost cell of RowCells.
        f.item("A1", "ALPHA", 10, 8, 10);
        if (bonusEntry)
            f.ticks.ticked << "mnuBonSt";
        auto& e = f.make();
        disableLowerRows(f.screen());
        // The name is typed in lower case and expected back as ALPHA, both in the array and in the
        // cell. The sales tax is an amount per unit, so 2 on a quantity of 3 adds 6, whereas the
        // discount of 10 is a percentage of the 30.00.
        fillRow(f, 0, {.code = "A1", .name = "alpha", .disc = "10", .stax = "2"});
        // A credit customer: a counter sale would be paid in full as it is saved.
        f.screen().setText("Text8", "12");
        // These two figures enter the sums checked further down: 100 plus the net of 33 gives 133
        // in the status bar, and taking off the 30 in Text11 leaves 103.00 in Label24.
        f.screen().setText("Label27", "100");
        f.type("Text11", "30");
        f.enter("Text7(0)");
        VZ_VERIFY_PROMPT(f.env);

        // 27 after the discount plus 6 of sales tax; the tax is no part of the profit.
        QStringList line;
        // The whole row is compared as one string, so a value that lands in the wrong column fails
        // as well as a wrong value. The empty bonus cell is stored as 0. With no batch given, the
        // batch column stays empty and the expiry column takes today's date, read from the
        // fixture's clock so that it matches the entry's.
        for (int c = 0; c < kLineColumns; ++c)
            line << e.lines().at(0, c);
        QCOMPARE(line.join('|'), "0|A1|ALPHA|3|0|10.00|33.00|10.00|3.00|2|10.00||" +
                                     f.env.clock.today().toString(Qt::ISODate));
        QCOMPARE(f.text("Text6(0)"), QString("33.00"));
        QCOMPARE(f.text("Text2(0)"), QString("ALPHA"));

        // A first commit moves the array row and the visible row on together. The profit is 27
        // less the cost of 3 times 8, which is 3.
        QCOMPARE(e.state().LastLine, 1);
        QCOMPARE(e.state().CurRow, 1);
        QCOMPARE(e.state().CurVisRow, 1);
        QCOMPARE(e.state().TotalNet, 33.0);
        QCOMPARE(e.state().TotalProfit, 3.0);
        QCOMPARE(e.state().TotalQty, 3);
        QVERIFY(!e.state().InvSaved);
        QCOMPARE(f.screen().focus(), QString("Text1(1)"));

        QCOMPARE(f.text("Label12"), QString("33.00"));
        QCOMPARE(f.text(sbg1(12)), QString("3"));
        QCOMPARE(f.text(sbg1(16)), QString("133"));
        QCOMPARE(f.text("Label24"), QString("103.00"));
        QCOMPARE(f.text(sbm1(1)), QString("Items : 1 / 1"));
        QCOMPARE(f.text("Label40"), QString("Not Saved"));
        QVERIFY(!f.screen().control("Command1").enabled);

        // The commit must undo what disableLowerRows did to row 1, for both the enabled state and
        // the tab order. Row 2 must stay closed, so that entry cannot skip a row.
        for (Cell c : {Cell::Code, Cell::Price, Cell::Qty, Cell::Disc}) {
            QVERIFY(f.screen().control(cellName(c, 1)).enabled);
            QVERIFY(f.screen().control(cellName(c, 1)).tabStop);
        }
        QCOMPARE(f.screen().control("Text4(1)").tabStop, bonusEntry);
        QVERIFY(!f.screen().control("Text1(2)").enabled);
    }

    // The limit is inclusive: 80.00 passes and 80.01 is the first refused value.
    void discountLimit_data()
    {
        QTest::addColumn<QString>("disc");
        QTest::addColumn<bool>("commits");
        QTest::newRow("80 is allowed") << "80.00" << true;
        QTest::newRow("above 80") << "80.01" << false;
    }
    void discountLimit()
    {
        QFETCH(QString, disc);
        QFETCH(bool, commits);
        InvoiceFixture f;
        // The price is high on purpose. At 80 percent off, 100.00 still brings 20.00 against a
        // cost of 8.00, so the loss question cannot come up and hide the result of the discount
        // check.
        f.item("A1", "ALPHA", 10, 8, 100);
        auto& e = f.make();
        fillRow(f, 0, {.price = "100.00", .qty = "1", .disc = disc});
        if (!commits)
            f.env.prompt.expectMessage("Extra High !!", "Extra high discount??????");
        f.enter("Text7(0)");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().LastLine, commits ? 1 : 0);
        // A refused line must leave no trace in the array, so the discount column of row 0 is
        // still empty. The cell itself is cleared and keeps the focus, ready for another discount.
        QCOMPARE(e.lines().at(0, ColDisc), commits ? disc : QString());
        if (!commits) {
            QCOMPARE(f.text("Text7(0)"), QString());
            QCOMPARE(f.screen().focus(), QString("Text7(0)"));
        }
    }

    // The question comes up at a profit of zero too, not just below it: 8.00 against a cost of
    // 8.00 reports a loss of 0. Bonus units cost money but bring none, so 100.00 less 2 times
    // 90.00 is a loss of 80. The last row, 10000000 less 8765432.10, pins the text of a large
    // figure: 1234567.9, with no grouping, exponent or trailing zero.
    void lossQuestion_data()
    {
        QTest::addColumn<double>("cost");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("yes");
        QTest::newRow("sale at cost, No") << 8.0 << "8.00"
                                          << ""
                                          << "0" << false;
        QTest::newRow("the bonus costs, Yes") << 90.0 << "100.00"
                                              << "1"
                                              << "80" << true;
        QTest::newRow("a loss in the millions, No") << 10000000.0 << "8765432.10"
                                                    << ""
                                                    << "1234567.9" << false;
    }
    void lossQuestion()
    {
        QFETCH(double, cost);
        QFETCH(QString, price);
        QFETCH(QString, bonus);
        QFETCH(QString, text);
        QFETCH(bool, yes);
        InvoiceFixture f;
        f.item("A1", "ALPHA", 10, cost, 100);
        auto& e = f.make();
        // The cost cell is formatted from the same number as the stock record, so the two cannot
        // disagree about the loss.
        fillRow(f, 0,
                {.price = price,
                 .qty = "1",
                 .bonus = bonus,
                 .cost = Formatter::formatNumber(cost, "0.00")});
        f.env.prompt.expectAsk("LOSS In item Sale", yes ? PromptAnswer::Yes : PromptAnswer::No,
                               "You have LOSS = " + text +
                                   " in this item. Do you want to continue?");
        f.enter("Text7(0)");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().LastLine, yes ? 1 : 0);
        if (yes) {
            // The message shows the loss as a positive number without decimals, while the array
            // keeps it as a negative profit with two, so 80 becomes -80.00.
            QCOMPARE(e.lines().at(0, ColProfit), "-" + text + ".00");
            QCOMPARE(e.state().TotalProfit, -Val(text));
        } else {
            QCOMPARE(f.screen().focus(), QString("Text7(0)"));
            QCOMPARE(e.lines().at(0, ColCode), QString());
        }
    }

    // Stock is 10, so 10 is the last quantity that passes without a question and 11 the first that
    // asks. No keeps the focus in the quantity cell and Yes moves on to the discount. With the
    // NegAllow tick 11 passes unasked, and with mnuBonSt the next stop is the bonus cell instead
    // of the discount.
    void quantityCheck_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<int>("answer"); // -1: no question
        QTest::addColumn<QString>("focus");
        QTest::newRow("within stock") << ""
                                      << "10" << -1 << "Text7(0)";
        QTest::newRow("over stock, No") << ""
                                        << "11" << int(PromptAnswer::No) << "Text3(0)";
        QTest::newRow("over stock, Yes") << ""
                                         << "11" << int(PromptAnswer::Yes) << "Text7(0)";
        QTest::newRow("direct invoicing") << "NegAllow"
                                          << "11" << -1 << "Text7(0)";
        QTest::newRow("to the bonus cell") << "mnuBonSt"
                                           << "2" << -1 << "Text4(0)";
    }
    void quantityCheck()
    {
        QFETCH(QString, tick);
        QFETCH(QString, qty);
        QFETCH(int, answer);
        QFETCH(QString, focus);
        InvoiceFixture f;
        f.item("A1", "ALPHA", 10, 8, 10);
        f.ticks.ticked << tick;
        f.make();
        fillRow(f, 0, {.qty = qty});
        // The focus is placed in the quantity cell first, so that a No, which should leave it
        // there, can be told from a Yes, which moves it.
        f.entry->setFocus("Text3(0)");
        if (answer >= 0)
            f.env.prompt.expectAsk(
                "Insufficient Stock", PromptAnswer(answer),
                "The existing stock has only 10 items + 0 Bonus. Do yuou want to continue?");
        f.enter("Text3(0)");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.screen().focus(), focus);
    }

    // The focus lands on the cell that has to be corrected: the code cell for a blank or unknown
    // code, the quantity cell for a quantity of 0. An unknown code is turned back without a
    // message, so that row queues none.
    void quantityCheckRefusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no code") << " "
                                 << "3"
                                 << "Code ?"
                                 << "Text1(0)";
        QTest::newRow("quantity 0") << "A1"
                                    << "0"
                                    << "Stock ?"
                                    << "Text3(0)";
        QTest::newRow("unknown item") << "ZZ"
                                      << "3"
                                      << ""
                                      << "Text1(0)";
    }
    void quantityCheckRefusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, qty);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        InvoiceFixture f;
        f.item("A1", "ALPHA", 10, 8, 10);
        f.make();
        fillRow(f, 0, {.code = code, .qty = qty});
        f.entry->setFocus("Text3(0)");
        if (!title.isEmpty())
            f.env.prompt.expectMessage(title);
        f.enter("Text3(0)");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.screen().focus(), focus);
    }

    // Direct invoicing lets the quantity cell pass any quantity, but the batch in stock still
    // bounds the line when it is committed.
    void batchBoundsTheCommit_data()
    {
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<int>("inBatch"); // -1: commits
        QTest::newRow("within the batch") << "B7"
                                          << "4"
                                          << "1" << -1;
        QTest::newRow("bonus over the batch") << "B7"
                                              << "5"
                                              << "1" << 5;
        QTest::newRow("no such batch") << "B9"
                                       << "1"
                                       << "" << 0;
    }
    void batchBoundsTheCommit()
    {
        QFETCH(QString, batch);
        QFETCH(QString, qty);
        QFETCH(QString, bonus);
        QFETCH(int, inBatch);
        InvoiceFixture f;
        // Stock is 10 and the price is well above cost, so neither the stock question nor the loss
        // question can interfere; only the batch decides the outcome.
        f.item("A1", "ALPHA", 10, 8, 20);
        addBatch(f, "A1", "B7", 5);
        f.ticks.ticked << "NegAllow"
                       << "mnuExp";
        auto& e = f.make();
        fillRow(f, 0, {.price = "20.00", .qty = qty, .bonus = bonus, .batch = batch});
        f.entry->setFocus("Text3(0)");
        f.enter("Text3(0)");
        // This proves that the quantity cell let the value through, so the refusal that follows
        // comes from the commit in the discount cell.
        QCOMPARE(f.screen().focus(), QString("Text7(0)"));
        if (inBatch >= 0)
            f.env.prompt.expectMessage("Insufficient Stock",
                                       QString("The existing stock has only %1 Items in this "
                                               "Batch. Do you Can not continue?")
                                           .arg(inBatch));
        f.enter("Text7(0)");
        VZ_VERIFY_PROMPT(f.env);
        // A refusal sends the focus back to the quantity, the figure that has to change. A commit
        // copies the batch's expiry date into the line.
        if (inBatch >= 0) {
            QCOMPARE(e.state().LastLine, 0);
            QCOMPARE(f.screen().focus(), QString("Text3(0)"));
        } else {
            QCOMPARE(e.state().LastLine, 1);
            QCOMPARE(e.lines().at(0, ColBatch), batch);
            QCOMPARE(e.lines().at(0, ColExpiry), QString("2030-01-31"));
            QVERIFY(f.screen().control("Txt13(5)").locked);
        }
    }

    // A stored sale price of 1 stands for no price set, and the commit replaces it in the stock
    // table with the price typed, here 12.50. Any other stored price, such as 10, must survive a
    // sale at a different one.
    void placeholderSalePrice_data()
    {
        QTest::addColumn<double>("stp");
        QTest::addColumn<double>("stpAfter");
        QTest::newRow("placeholder 1 takes the price") << 1.0 << 12.5;
        QTest::newRow("a real price stays") << 10.0 << 10.0;
    }
    void placeholderSalePrice()
    {
        QFETCH(double, stp);
        QFETCH(double, stpAfter);
        InvoiceFixture f;
        f.item("A1", "ALPHA", 10, 8, stp);
        f.make();
        fillRow(f, 0, {.price = "12.50", .qty = "1"});
        f.enter("Text7(0)");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.db().scalar("SELECT STP FROM stock WHERE ItemCode = 'A1'").toDouble(), stpAfter);
    }

    // The item has the prices 10, 12 and 15. The key steps down through them and wraps round:
    // 15.00, 12.00, 10.00, 15.00. A price that is none of the three, such as 9.99, starts the
    // cycle at 15.00.
    void priceCycle_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("from the retail price") << "15.00" << QStringList{"12.00", "10.00", "15.00"};
        QTest::newRow("from a typed price") << "9.99" << QStringList{"15.00"};
    }
    void priceCycle()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, shown);
        InvoiceFixture f;
        f.item("A1", "ALPHA", 10, 8, 10, 1, 12, 15);
        f.make();
        fillRow(f, 0, {.price = start});
        for (const QString& expected : shown) {
            // The keypad modifier is passed along with the plus key, and key() must report the key
            // as handled. The starting price is not pressed for, so the list begins with the price
            // after it.
            QVERIFY(f.key("Text5(0)", Qt::Key_Plus, Qt::KeypadModifier));
            QCOMPARE(f.text("Text5(0)"), expected);
        }
    }

    // Net and profit are scaled by new quantity over old: 50.00 times 2 / 4 is 25.00, and 10.00
    // becomes 5.00. From 0 there is no ratio to scale by, so the net is price times quantity, 7.00
    // times 2, without the line's 10 percent discount, and the profit stays at 10.00.
    void quantityChange_data()
    {
        QTest::addColumn<QString>("oldQty");
        QTest::addColumn<QString>("oldNet");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("newNet");
        QTest::addColumn<QString>("newProfit");
        QTest::newRow("scaled") << "4"
                                << "50.00"
                                << "12.50"
                                << "25.00"
                                << "5.00";
        QTest::newRow("from quantity 0: price times quantity") << "0"
                                                               << "0.00"
                                                               << "7.00"
                                                               << "14.00"
                                                               << "10.00";
    }
    void quantityChange()
    {
        QFETCH(QString, oldQty);
        QFETCH(QString, oldNet);
        QFETCH(QString, price);
        QFETCH(QString, newNet);
        QFETCH(QString, newProfit);
        InvoiceFixture f;
        f.item("A1", "ALPHA", 10, 8, 10);
        auto& e = f.make();
        loadLines(e, 2);
        e.lines().set(0, ColQty, oldQty);
        e.lines().set(0, ColNet, oldNet);
        e.lines().set(0, ColPrice, price);
        e.lines().set(0, ColDisc, "10.00");
        e.lines().set(0, ColProfit, "10.00");
        e.state().TotalNet = Val(oldNet) + 10;
        e.state().TotalProfit = 12;
        e.state().TotalQty = int(Val(oldQty)) + 1;
        // The code is typed in lower case while Label36 holds it in upper case, and the change
        // must still reach the line and its visible row.
        f.type("Text1(0)", "a1");
        f.screen().setText("Label36", "A1");
        f.screen().setText("Label38", "0");
        f.entry->setFocus("TextQ");
        f.type("TextQ", "2");
        f.entry->keyPress("TextQ", 13);
        VZ_VERIFY_PROMPT(f.env);

        QCOMPARE(e.lines().at(0, ColNet), newNet);
        QCOMPARE(e.lines().at(0, ColProfit), newProfit);
        QCOMPARE(e.lines().at(0, ColQty), QString("2"));
        QCOMPARE(e.state().TotalNet, Val(newNet) + 10);
        QCOMPARE(e.state().TotalProfit, Val(newProfit) + 2);
        QCOMPARE(e.state().TotalQty, 3);
        QCOMPARE(f.text("Text6(0)"), newNet);
        QCOMPARE(f.text("Text3(0)"), QString("2"));
        QCOMPARE(f.screen().focus(), QString("Text1(0)"));
    }

    // The stock limit also holds for a change to a committed line: 11 against a stock of 10 raises
    // a question. No leaves the old quantity of 1 and keeps the focus in TextQ, while Yes stores
    // 11 and returns to the code cell.
    void quantityChangeOverStock_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps the line") << false;
        QTest::newRow("Yes changes it") << true;
    }
    void quantityChangeOverStock()
    {
        QFETCH(bool, yes);
        InvoiceFixture f;
        f.item("A1", "ALPHA", 10, 8, 10);
        auto& e = f.make();
        loadLines(e, 1);
        f.screen().setText("Label36", "A1");
        f.screen().setText("Label38", "0");
        f.entry->setFocus("TextQ");
        f.type("TextQ", "11");
        f.env.prompt.expectAsk("Insufficient Stock", yes ? PromptAnswer::Yes : PromptAnswer::No,
                               "The existing stock has only 10 Quantity. Do yuou want to "
                               "continue?");
        f.entry->keyPress("TextQ", 13);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.lines().at(0, ColQty), QString(yes ? "11" : "1"));
        QCOMPARE(f.screen().focus(), QString(yes ? "Text1(0)" : "TextQ"));
    }

    // Totals of an edited line come from all lines, so earlier drift does not survive.
    void recommitRecomputesTotals()
    {
        InvoiceFixture f;
        f.item("A1", "ALPHA", 10, 8, 10);
        f.item("B2", "BETA", 10, 8, 10);
        auto& e = f.make();
        fillRow(f, 0, {.qty = "2"});
        f.enter("Text7(0)");
        fillRow(f, 1, {.code = "B2", .name = "BETA", .price = "12.00", .qty = "1"});
        f.enter("Text7(1)");
        QCOMPARE(e.state().LastLine, 2);
        QCOMPARE(e.state().TotalNet, 32.0);

        // Wrong totals are planted before the edit. Adding just the difference of 30 to 999 would
        // give 1029, so the 62.0 expected below can only come from summing the lines again.
        e.state().TotalNet = 999;
        e.state().TotalQty = 99;
        // The array row and the visible row are moved back together, because the commit reads the
        // cells of one and writes to the other.
        e.state().CurRow = 0;
        e.state().CurVisRow = 0;
        f.entry->setFocus("Text7(0)");
        f.type("Text3(0)", "5");
        f.enter("Text7(0)");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().LastLine, 2);
        QCOMPARE(e.lines().at(0, ColNet), QString("50.00"));
        QCOMPARE(e.state().TotalNet, 62.0);
        QCOMPARE(e.state().TotalQty, 6);
        QCOMPARE(e.state().TotalProfit, 14.0);
        QCOMPARE(e.state().CurRow, 1);
        QCOMPARE(f.screen().focus(), QString("Text1(1)"));
    }

    // Rows 0 to 10 are visible, so after a commit in row 10 there is no lower row to move to. The
    // array row goes on to 11 while the visible row and the focus stay at 10.
    void commitInLastVisibleRowKeepsTheFocusThere()
    {
        InvoiceFixture f;
        f.item("A1", "ALPHA", 10, 8, 10);
        auto& e = f.make();
        loadLines(e, 10);
        // loadLines sets counts and totals but no position, so the position of an invoice with ten
        // lines is set by hand. The ten lines give 100, and the default row adds 3 times 10.00 for
        // the expected 130.
        e.state().UsedRows = 10;
        e.state().CurRow = 10;
        e.state().CurVisRow = 10;
        fillRow(f, 10, {});
        f.enter("Text7(10)");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().LastLine, 11);
        QCOMPARE(e.state().LineCount, 11);
        QCOMPARE(e.state().UsedRows, 10);
        QCOMPARE(e.state().CurRow, 11);
        QCOMPARE(e.state().CurVisRow, 10);
        QCOMPARE(f.screen().focus(), QString("Text1(10)"));
        QCOMPARE(e.state().TotalNet, 130.0);
        QCOMPARE(f.text(sbm1(1)), QString("Items : 11 / 11"));
    }

    // The array keeps an entry row below the last line: a line that would take row 500 or
    // leave none is refused.
    void upperLimit_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("refused");
        // At 499 lines the next free row is 499, and taking it would leave no entry row, so the
        // append is refused while an edit still goes through. At 500 lines even an edit is
        // refused.
        QTest::newRow("append at 499 lines") << 499 << 499 << true;
        QTest::newRow("edit at 499 lines") << 499 << 0 << false;
        QTest::newRow("edit at 500 lines") << 500 << 0 << true;
    }
    void upperLimit()
    {
        QFETCH(int, lines);
        QFETCH(int, row);
        QFETCH(bool, refused);
        InvoiceFixture f;
        f.item("A1", "ALPHA", 10, 8, 10);
        auto& e = f.make();
        loadLines(e, lines);
        // Only the array row is moved; the cells typed into are still those of visible row 0.
        e.state().CurRow = row;
        fillRow(f, 0, {.qty = "2"});
        if (refused)
            f.env.prompt.expectMessage("UPPER LIMIT=500",
                                       "YOU CAN  NOT ADD MORE THEN 500 ITEMS TO AN INVOICE");
        f.enter("Text7(0)");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().LastLine, lines);
        // A refused edit keeps the loaded quantity of 1, and a refused append leaves its row
        // empty. An accepted edit turns 1 at 10.00 into 2 at 10.00, which raises the total net by
        // 10.
        QCOMPARE(e.lines().at(row, ColQty), QString(refused ? (row < lines ? "1" : "") : "2"));
        QCOMPARE(e.state().TotalNet, refused ? 10.0 * lines : 10.0 * lines + 10);
        if (refused)
            QCOMPARE(e.state().CurRow, row);
    }

    // F4 saves and prints, F5 saves, F8 prints and F12 starts a new invoice. F4 and F5 refuse an
    // invoice already saved, F5 even when it has no lines, whereas F12 then refreshes without
    // asking. The two loaded lines hold the same item, and LastLine is 1 after a save; printing
    // alone leaves it at 2.
    void saveKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("lastLine");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("answer"); // -1: a message (or nothing), else the question's answer
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("outcome"); // what became of the invoice, and the prints
        QTest::addColumn<int>("lastLineAfter");
        const int none = -1;
        const int yes = int(PromptAnswer::Yes);
        const int no = int(PromptAnswer::No);
        const QString alreadySaved = "Already Saved";
        QTest::newRow("F4 without a line") << int(Qt::Key_F4) << 0 << false << none << ""
                                           << ""
                                           << "" << 0;
        QTest::newRow("F5 without a line") << int(Qt::Key_F5) << 0 << true << none << alreadySaved
                                           << "Invoice already Saved. Can not save again"
                                           << "" << 0;
        QTest::newRow("F4 saved") << int(Qt::Key_F4) << 2 << true << none << alreadySaved
                                  << "Already Saved. Can not save again"
                                  << "" << 2;
        QTest::newRow("F4 Yes") << int(Qt::Key_F4) << 2 << false << yes << "NOT Saved"
                                << "Do you want to save and print the List?"
                                << "saved,print" << 1;
        QTest::newRow("F5 Yes") << int(Qt::Key_F5) << 2 << false << yes << "NOT Saved"
                                << "Do you want to save the List?"
                                << "saved" << 1;
        QTest::newRow("F5 No") << int(Qt::Key_F5) << 2 << false << no << "NOT Saved"
                               << "Do you want to save the List?"
                               << "" << 2;
        QTest::newRow("F12 Yes") << int(Qt::Key_F12) << 2 << false << yes << "NOT Saved!"
                                 << "This List is NOT saved!. Do You want to Refresh?"
                                 << "new" << 0;
        QTest::newRow("F12 No") << int(Qt::Key_F12) << 2 << false << no << "NOT Saved!"
                                << "This List is NOT saved!. Do You want to Refresh?"
                                << "" << 2;
        QTest::newRow("F12 saved") << int(Qt::Key_F12) << 2 << true << none << ""
                                   << ""
                                   << "new" << 0;
        QTest::newRow("F8") << int(Qt::Key_F8) << 2 << false << yes << "ONLY Print"
                            << "Do you want to print the List?\r\nThis will only print the invoice"
                            << "print" << 2;
        QTest::newRow("F8 No") << int(Qt::Key_F8) << 2 << false << no << "ONLY Print"
                               << "Do you want to print the List?\r\nThis will only print the "
                                  "invoice"
                               << "" << 2;
    }
    void saveKeys()
    {
        QFETCH(int, key);
        QFETCH(int, lastLine);
        QFETCH(bool, saved);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, outcome);
        QFETCH(int, lastLineAfter);
        InvoiceFixture f;
        f.item("A1", "ALPHA", 10, 8, 10);
        QStringList called;
        // Printing is replaced by a hook that only records the call, so the outcome can show
        // whether a print was asked for.
        f.hooks.print = [&](const printing::InvoicePrintRequest&) {
            called << "print";
        };
        auto& e = f.make();
        loadLines(e, lastLine);
        e.state().InvSaved = saved;
        f.type("Text8", "1"); // a counter sale
        f.entry->setFocus("Text7(0)");
        if (answer >= 0)
            f.env.prompt.expectAsk(title, PromptAnswer(answer), text);
        else if (!title.isEmpty())
            f.env.prompt.expectMessage(title, text);
        QVERIFY(f.key("Text7(0)", key));
        VZ_VERIFY_PROMPT(f.env);
        // Saving and refreshing have no hook here, so they are read from the status label
        // afterwards. The word is put in front, so a save with a print always reads saved,print,
        // whichever of the two ran first.
        if (f.text("Label40") == "Saved")
            called.prepend("saved");
        else if (f.text("Label40") == "Status")
            called.prepend("new");
        QCOMPARE(called.join(","), outcome);
        QCOMPARE(e.state().LastLine, lastLineAfter);
        // Only a new invoice moves the focus, to Text8. After a save, a print or a No it stays
        // where the key was pressed.
        QCOMPARE(f.screen().focus(), QString(outcome == "new" ? "Text8" : "Text7(0)"));
    }

    // Left goes back to the cell before, and which one that is depends on the ticks. From the
    // price it is the name, or Txt13(0) with WarPrint; from the discount it is the quantity, or
    // the bonus cell with mnuBonSt. End leaves the row for Text9.
    void leftAndEndKeys_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::newRow("price Left") << ""
                                    << "Text5(0)" << int(Qt::Key_Left) << "Text2(0)";
        QTest::newRow("price Left, warranty") << "WarPrint"
                                              << "Text5(0)" << int(Qt::Key_Left) << "Txt13(0)";
        QTest::newRow("price Enter") << ""
                                     << "Text5(0)" << int(Qt::Key_Return) << "Text3(0)";
        QTest::newRow("quantity Left") << ""
                                       << "Text3(0)" << int(Qt::Key_Left) << "Text5(0)";
        QTest::newRow("discount Left") << ""
                                       << "Text7(0)" << int(Qt::Key_Left) << "Text3(0)";
        QTest::newRow("discount Left, bonus entry")
            << "mnuBonSt"
            << "Text7(0)" << int(Qt::Key_Left) << "Text4(0)";
        QTest::newRow("quantity End") << ""
                                      << "Text3(0)" << int(Qt::Key_End) << "Text9";
    }
    void leftAndEndKeys()
    {
        QFETCH(QString, tick);
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QString, focus);
        InvoiceFixture f;
        f.ticks.ticked << tick;
        f.make();
        f.entry->setFocus(control);
        QVERIFY(f.key(control, key));
        QCOMPARE(f.screen().focus(), focus);
    }

    // Follows one row through its focus changes. Entering a cell colours it, leaving it restores
    // the colour and tidies the text: a price of 12 becomes 12.00 and an empty quantity becomes 0,
    // but an empty price stays empty. keyPress returns the character when it is accepted and 0
    // when it is swallowed.
    void entryCellsOnFocus()
    {
        InvoiceFixture f;
        auto& e = f.make();
        loadLines(e, 1);
        f.type("Text5(0)", "12");
        f.entry->setFocus("Text5(0)");
        QCOMPARE(f.screen().control("Text5(0)").back, VbColour::White);
        QCOMPARE(f.screen().control("Text2(0)").back, VbColour::LightGreen);
        // One point: the cell's form refuses a second one, by keys or any other road.
        QCOMPARE(f.entry->keyPress("Text5(0)", '.'), int('.'));
        // The check goes through the form's own validation of a whole text, so it also covers text
        // that does not arrive as single keys.
        QCOMPARE(forms::boxTextState(f.entry->boxForm("Text5(0)"), "12.5."), QValidator::Invalid);
        QCOMPARE(f.entry->keyPress("Text5(0)", 'x'), 0);

        f.entry->setFocus("Text3(0)");
        QCOMPARE(f.text("Text5(0)"), QString("12.00"));
        QCOMPARE(f.screen().control("Text5(0)").back,
                 f.env.session().colours.of(InfoRow::InvoiceGridBackColor));
        f.type("Text3(0)", "");
        f.entry->setFocus("Text7(0)");
        QCOMPARE(f.text("Text3(0)"), QString("0"));
        QCOMPARE(f.entry->keyPress("Text7(0)", '.'), int('.'));
        QCOMPARE(forms::boxTextState(f.entry->boxForm("Text7(0)"), "2.5."), QValidator::Invalid);

        // An empty price is left empty.
        f.type("Text5(0)", "");
        f.entry->setFocus("Text5(0)");
        QCOMPARE(f.entry->keyPress("Text5(0)", '.'), int('.'));
        f.entry->setFocus("Text7(0)");
        QCOMPARE(f.text("Text5(0)"), QString());
        QCOMPARE(f.entry->keyPress("Text7(0)", '.'), int('.'));
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this .cpp file. It
// holds the meta-object through which QTest finds the private slots and their _data partners.
VZ_TEST(LineCommitTest)
#include "tst_line_commit.moc"
