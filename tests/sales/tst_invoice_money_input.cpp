// The invoice window's figures as a clerk types or pastes them: the amount received keeps its
// paisa, a pasted text meets the rule of the cell's keys, and an invoice at the limit of money is
// stored with the figure the ledger keeps or not at all.

#include "InvoiceWindowRoad.h"
#include "data/Money.h"
#include "forms/BoxForm.h"
#include "forms/PastedText.h"
#include "support/TestMain.h"

using namespace vz;
using vz::test::InvoiceWindowRoad;
namespace keys = vz::test::keys;

class InvoiceMoneyInputTest : public QObject {
    Q_OBJECT
private slots:
    // The amount received after the save takes its decimal point: 100.50 received on the invoice
    // of 33 leaves the customer's 533 at 432.50, and the invoice keeps 100.50.
    void receivedAmountKeepsItsPaisa_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("amount");
        QTest::newRow("100.50") << "100.50" << 100.5;
        QTest::newRow("15.00") << "15.00" << 15.0;
        QTest::newRow(".5") << ".5" << 0.5;
    }
    void receivedAmountKeepsItsPaisa()
    {
        QFETCH(QString, typed);
        QFETCH(double, amount);
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuPerm";
        f.openWindow();
        f.typeSaleOfA1();
        f.saveTakingTheAmountNow();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text11"));
        keys::type(typed);
        QCOMPARE(f.shown("Text11"), typed);
        keys::enter();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.db().scalar("SELECT Rec FROM InvPar WHERE InvNo = 1").numberOr(-1), amount);
        QCOMPARE(f.balanceOf(12), 533 - amount);
    }

    // A text pasted into a cell of the invoice's row is typed whole when every key of it would be
    // typed there, or refused with a message and the cell left as it was: the price, quantity
    // and code cells alike.
    void pastedTextMeetsTheRuleOfTheCellsKeys_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("taken");
        QTest::newRow("price, figure") << "Text5(0)"
                                       << "1500.50" << true;
        for (const char* text : {"1,500.50", "12abc", "1e3", "Rs.15"})
            QTest::addRow("price, %s", text) << "Text5(0)" << text << false;
        QTest::newRow("quantity, whole") << "Text3(0)"
                                         << "25" << true;
        for (const char* text : {"2.5", "-5", "1,000", "12abc", "1e3"})
            QTest::addRow("quantity, %s", text) << "Text3(0)" << text << false;
        QTest::newRow("code") << "Text1(0)"
                              << "A1" << true;
        QTest::newRow("code, bracket") << "Text1(0)"
                                       << "[A1]" << false;
        QTest::newRow("code, quote") << "Text1(0)"
                                     << "A'1" << false;
    }
    void pastedTextMeetsTheRuleOfTheCellsKeys()
    {
        QFETCH(QString, cell);
        QFETCH(QString, pasted);
        QFETCH(bool, taken);
        InvoiceWindowRoad f;
        f.openWindow();
        VZ_VERIFY_BOXES(f.boxes);
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        if (cell != "Text1(0)") {
            keys::typeEnter("A1");
            if (cell == "Text3(0)")
                keys::enter();
        }
        QCOMPARE(keys::focusName(), cell);
        auto* box = qobject_cast<QLineEdit*>(f.widget(cell));
        QVERIFY(box);
        box->selectAll();
        const QString before = box->text();
        if (!taken)
            f.boxes.expect("Paste ?", "OK", forms::pasteRefusal(pasted));
        keys::paste(pasted);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(box->text(), taken ? pasted : before);
        QVERIFY(f.outOfStep().isEmpty());
        QCOMPARE(f.window->entry().screen().text(cell), box->text());
    }

    // Every road a copied text takes into the cells of a line meets the cell's form: a minus in
    // the price or the discount, a point in the quantity, are refused with the paste's message
    // and the cell kept as it was (Ctrl+V of -5 into the price once saved a line at -5 each).
    // The line then typed is stored as typed.
    void everyPasteRoadMeetsTheLineCellsForm_data()
    {
        QTest::addColumn<keys::PasteRoad>("road");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("pasted");
        for (const keys::PasteRoad road : keys::pasteRoads()) {
            QTest::addRow("%s, price -5", keys::roadName(road)) << road << "Text5(0)"
                                                                << "-5";
            QTest::addRow("%s, quantity 12.50", keys::roadName(road)) << road << "Text3(0)"
                                                                      << "12.50";
            QTest::addRow("%s, discount -5", keys::roadName(road)) << road << "Text7(0)"
                                                                   << "-5";
        }
    }
    void everyPasteRoadMeetsTheLineCellsForm()
    {
        QFETCH(keys::PasteRoad, road);
        QFETCH(QString, cell);
        QFETCH(QString, pasted);
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr";
        f.openWindow();
        VZ_VERIFY_BOXES(f.boxes);
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        // Price, quantity and discount in turn; the refused paste comes in its cell.
        const QList<QPair<QString, QString>> line = {
            {"Text5(0)", "12.50"}, {"Text3(0)", "4"}, {"Text7(0)", "2.5"}};
        for (const auto& [at, typed] : line) {
            QCOMPARE(keys::focusName(), at);
            auto* box = qobject_cast<QLineEdit*>(f.widget(at));
            QVERIFY(box);
            if (at == cell) {
                const QString before = box->text();
                f.boxes.expect("Paste ?", "OK", forms::pasteRefusal(pasted));
                keys::pasteBy(road, pasted);
                VZ_VERIFY_BOXES(f.boxes);
                QCOMPARE(box->text(), before);
                QCOMPARE(f.window->entry().screen().text(at), before);
            }
            box->selectAll();
            keys::typeEnter(typed);
        }
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LastLine, 1);
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT Qty FROM Invoice WHERE InvNo = 1"), QStringList{"4"});
        QCOMPARE(f.db().scalar("SELECT Tradeprice FROM Invoice WHERE InvNo = 1").numberOr(-1),
                 12.5);
        QCOMPARE(f.db().scalar("SELECT Disc FROM Invoice WHERE InvNo = 1").numberOr(-1), 2.5);
    }

    // A paste refused in the price or the discount cell leaves the cell as it was, and so the
    // point typed next is taken: 12.50 stays a price of 12.50 (never 1250), 2.5 a discount of 2.5 %
    // (never 25 %). The refused text holds a point of its own before what makes it refused.
    void refusedPasteLeavesTheNextPointTyped_data()
    {
        QTest::addColumn<keys::PasteRoad>("road");
        for (const keys::PasteRoad road : keys::pasteRoads())
            QTest::newRow(keys::roadName(road)) << road;
    }
    void refusedPasteLeavesTheNextPointTyped()
    {
        QFETCH(keys::PasteRoad, road);
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr";
        f.openWindow();
        VZ_VERIFY_BOXES(f.boxes);
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        const QList<QPair<QString, QString>> line = {
            {"Text5(0)", "12.50"}, {"Text3(0)", "4"}, {"Text7(0)", "2.5"}};
        for (const auto& [at, typed] : line) {
            QCOMPARE(keys::focusName(), at);
            auto* box = qobject_cast<QLineEdit*>(f.widget(at));
            QVERIFY(box);
            box->selectAll();
            if (at != "Text3(0)") {
                f.boxes.expect("Paste ?", "OK", forms::pasteRefusal("1.5x"));
                keys::pasteBy(road, "1.5x");
                VZ_VERIFY_BOXES(f.boxes);
                box->selectAll();
            }
            keys::type(typed);
            QCOMPARE(box->text(), typed);
            keys::enter();
        }
        VZ_VERIFY_BOXES(f.boxes);
        // 12.50 x 4 less 2.5 %, and the tax of 2 a unit.
        QCOMPARE(f.shown("Label12"), QString("56.75"));
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.db().scalar("SELECT Tradeprice FROM Invoice WHERE InvNo = 1").numberOr(-1),
                 12.5);
        QCOMPARE(f.db().scalar("SELECT Disc FROM Invoice WHERE InvNo = 1").numberOr(-1), 2.5);
        QCOMPARE(f.db().scalar("SELECT Net FROM Invoice WHERE InvNo = 1").numberOr(-1), 56.75);
    }

    // A point typed into the quantity cell is refused with a word, the cell keeping what was
    // typed before it; never dropped with the digits after it kept.
    void pointTypedIntoTheQuantityIsRefusedWithAWord()
    {
        InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr";
        f.openWindow();
        VZ_VERIFY_BOXES(f.boxes);
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text3(0)"));
        keys::type("2");
        f.boxes.expect("Number ?", "OK", forms::wholeNumberPointRefusal("Quantity"));
        keys::type(".");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.shown("Text3(0)"), QString("2"));
        keys::enter();
        keys::typeEnter("0");
        QCOMPARE(f.window->entry().state().LastLine, 1);
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT Qty FROM Invoice WHERE InvNo = 1"), QStringList{"2"});
    }

    // Typed keys that pass the price cell's filter one by one and make no figure are refused at
    // the cell's Enter; the cell keeps the focus and no line is written.
    void typedPriceThatIsNoFigureIsRefused()
    {
        InvoiceWindowRoad f;
        f.openWindow();
        VZ_VERIFY_BOXES(f.boxes);
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        keys::typeEnter("A1");
        QCOMPARE(keys::focusName(), QString("Text5(0)"));
        f.boxes.expect("Amount ?", "OK", amountFormRefusal("The price"));
        keys::typeEnter("100.505");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(keys::focusName(), QString("Text5(0)"));
        QCOMPARE(f.window->entry().state().LastLine, 0);
    }

    // One line at the limit: the ledger would keep the total in whole units, a figure beyond the
    // limit, so the save is refused and nothing is stored; the invoice and its ledger row never
    // hold two figures.
    void invoiceAtTheLimitIsRefusedForItsLedgerFigure()
    {
        InvoiceWindowRoad f;
        f.item("B1", "BIG ITEM", 10, 8, 10);
        f.db().exec("update stock set OpStock = Stock, OpBonus = Bonus");
        f.ticks.ticked << "mnuAlCr";
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        keys::typeEnter("B1");
        keys::typeEnter("999999999999.99");
        keys::typeEnter("1");
        keys::typeEnter("0");
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.window->entry().state().LastLine, 1);
        QCOMPARE(f.shown("Label12"), QString("999999999999.99"));
        const QStringList ledger = f.rows("SELECT * FROM AccDet ORDER BY NBR");
        f.boxes.expect("NOT Saved", "Yes");
        f.boxes.expect("ErrorInformation", "OK");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        const QString told = f.boxes.transcript().last().text;
        QVERIFY2(told.startsWith("The invoice's total can not be more than 999,999,999,999.99."),
                 qPrintable(told));
        QCOMPARE(f.rows("SELECT COUNT(*) FROM InvPar"), QStringList{"0"});
        QCOMPARE(f.rows("SELECT * FROM AccDet ORDER BY NBR"), ledger);
    }
};

VZ_TEST(InvoiceMoneyInputTest)
#include "tst_invoice_money_input.moc"
