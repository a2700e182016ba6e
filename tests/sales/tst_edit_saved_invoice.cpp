#include "SaleFixture.h"
#include "data/StockRecount.h"
#include "sales/ViewerReturnStore.h"
#include "sales/frmInv1.h"
#include "support/TestDatabases.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace vz;
using namespace vz::sales;
using vz::test::SaleFixture;

namespace {

const QDate kSold(2026, 2, 14);

struct StoredLine {
    QString code;
    int qty = 1;
    int ret = 0;
    QString batch = " ";
    double net = 10;
    double profit = 2;
    int bonus = 0;
    int bonRet = 0;
};

// A sale invoice as the save stores it: the header and its lines in order.
void storeInvoice(SaleFixture& f, int invNo, int accNo, const QList<StoredLine>& lines,
                  double balance = 0)
{
    test::insertRow(f.db(), "InvPar",
                    {{"InvNo", invNo},
                     {"dat", kSold},
                     {"srl", "14 - February - 2026"},
                     {"SID", 3},
                     {"Name", accNo > 3 ? "KHAN TRADERS" : "COUNTER SALE"},
                     {"AccNo", accNo},
                     {"Address", "MAIN ROAD"},
                     {"BALANCE", balance},
                     {"Rec", 0.0}});
    int nbr = 0;
    for (const StoredLine& l : lines) {
        test::insertRow(f.db(), "Invoice",
                        {{"InvNo", invNo},
                         {"nbr", ++nbr},
                         {"ItemCode", l.code},
                         {"ItemName", "NAME " + l.code},
                         {"Qty", l.qty},
                         {"Bonus", l.bonus},
                         {"Ret", l.ret},
                         {"BonRet", l.bonRet},
                         {"Tradeprice", 10.0},
                         {"Disc", 0.0},
                         {"Disc1", 0.0},
                         {"Stax", 0.0},
                         {"Net", l.net},
                         {"profit", l.profit},
                         {"Per", 8.0},
                         {"Cmp", 1},
                         {"retail", 12.0},
                         {"Batch", l.batch.isNull() ? Value::null() : Value(l.batch)},
                         {"Expiry", Value::null()}});
    }
}

// Types the number into the End box and presses Enter there.
void load(SaleFixture& f, int invNo)
{
    f.entry->setFocus("Text9");
    f.type("Text9", QString::number(invNo));
    f.entry->keyPress("Text9", 13);
}

void expectNotFound(SaleFixture& f)
{
    f.env.prompt.expectMessage("Search Fail", "Invoce not found.");
}

} // namespace

class EditSavedInvoiceTest : public QObject {
    Q_OBJECT
private slots:
    // The header, the open lines and the customer's balance come onto the window, which is then
    // editing the invoice, unsaved.
    void loadShowsTheInvoice()
    {
        SaleFixture f;
        test::insertRow(f.db(), "Saleman", {{"SID", 3}, {"Name", "ALI"}});
        f.item("B2", "BRUFEN", 10, 5, 7);
        storeInvoice(f, 5, 12, {{"A1", 10, 4, " ", 100, 20, 2, 1}, {"B2", 3, 0, QString(), 21, 6}},
                     480.6);
        test::insertRow(f.db(), "AccDet",
                        {{"NBR", 2},
                         {"Entry", 2},
                         {"AccNo", 12},
                         {"Invno", 5},
                         {"CurrAmt", 121.0},
                         {"Debit", 50.0},
                         {"credit", 71.0},
                         {"Loc", 1}});
        auto& e = f.open();
        load(f, 5);
        VZ_VERIFY_PROMPT(f.env);

        const InvoiceState& s = e.state();
        QVERIFY(s.EditingOldInv);
        QVERIFY(s.InvoiceStored);
        QVERIFY(!s.InvSaved);
        QVERIFY(!s.LinesLocked);
        QCOMPARE(s.CurInvNo, 5);
        QCOMPARE(s.OldAccNo, 12);
        QCOMPARE(s.OldHeaderCount, 1);
        QCOMPARE(s.PostingDate, kSold);
        QCOMPARE(s.OldProfit, 26.0);
        QCOMPARE(s.TotalProfit, 26.0);
        QCOMPARE(s.TotalNet, 121.0);
        QCOMPARE(s.LastLine, 2);
        QCOMPARE(s.CurRow, 2);
        QCOMPARE(s.CurVisRow, 2);
        QCOMPARE(s.LineCount, 2);
        QCOMPARE(s.OldItemCodes, QString("'A1','B2'"));
        QCOMPARE(s.OldLines.size(), size_t(2));
        QCOMPARE(s.OldLines[0], QStringList({"A1", "6", "1", "4", "1"}));
        QCOMPARE(s.OldLines[1], QStringList({"B2", "3", "0", "0", "0"}));

        QStringList row0;
        for (int c = 0; c < kLineColumns; ++c)
            row0 << e.lines().at(0, c);
        QCOMPARE(row0, QStringList({"0", "A1", "NAME A1", "6", "1", "10.00", "100", "0.00", "20",
                                    "0.00", "12.00", " ", ""}));
        QCOMPARE(e.lines().at(1, ColBatch), QString());

        QCOMPARE(f.text("Text1(0)"), QString("A1"));
        QCOMPARE(f.text("Text3(0)"), QString("6"));
        QCOMPARE(f.text("Text6(1)"), QString("21.00"));
        QCOMPARE(f.text("Txt13(1)"), QString(" ")); // no batch stored
        QVERIFY(f.text("Text1(2)").isEmpty());
        QVERIFY(f.screen().control("Text1(2)").enabled);
        QVERIFY(!f.screen().control("Text1(3)").enabled);
        QVERIFY(f.screen().control("Text4(1)").locked); // bonus entry is off

        QCOMPARE(f.text("Label14"), QString("14 - 02 - 2026"));
        QCOMPARE(f.text("Text8"), QString("12"));
        QCOMPARE(f.text("Text10"), QString("KHAN TRADERS"));
        QCOMPARE(f.text("Label4(1)"), QString("MAIN ROAD"));
        QCOMPARE(f.text("Combo1"), QString("3     ALI"));
        QCOMPARE(f.text("Label27"), QString("480.60"));
        QCOMPARE(f.text("Text11"), QString("50"));
        QCOMPARE(f.text("Label26"), QString("Prev Balance:"));
        QVERIFY(f.screen().control("Label26").visible);
        QCOMPARE(f.text("Label12"), QString("121.00"));
        QCOMPARE(f.text("SBG1(16)"), QString("602"));
        QCOMPARE(f.text("SBG1(12)"), QString("26"));
        QCOMPARE(f.text("SBM1(1)"), QString("Items : 2 / 2"));
        QCOMPARE(f.text("Label16"), QString("Inv # :5"));
        QCOMPARE(f.text("Label40"), QString("Not Saved"));
        QCOMPARE(f.screen().focus(), QString("Text9"));
        QVERIFY(f.text("Text9").isEmpty());
    }

    // Lines typed but not saved go only after the question of F12; the autosave copy keeps
    // them rather than the loaded invoice's lines.
    void loadDropsUnsavedLinesOnlyWhenTold()
    {
        SaleFixture f;
        f.item("B2", "BRUFEN", 10, 5, 7);
        storeInvoice(f, 5, 1, {{"B2", 2}});
        auto& e = f.open();
        f.sell("1", "A1", "3", "0");
        QCOMPARE(e.state().LastLine, 1);
        e.autosaveTick();
        const QString question = "This List is NOT saved!. Do You want to Refresh?";
        f.env.prompt.expectAsk("NOT Saved!", PromptAnswer::No, question);
        load(f, 5);
        QCOMPARE(e.lines().at(0, ColCode), QString("A1"));
        f.env.prompt.expectAsk("NOT Saved!", PromptAnswer::Yes, question);
        load(f, 5);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().LastLine, 1);
        QCOMPARE(e.lines().at(0, ColCode), QString("B2"));
        QVERIFY(e.lines().at(1, ColCode).isEmpty());
        e.autosaveTick();
        QCOMPARE(test::queryRows(f.db(), "SELECT Code, Stock FROM LastInv WHERE CompN = ?",
                                 {Value(f.env.session().globals.workstationKey)}),
                 QStringList({"A1|3"}));
    }

    // A number without a header says so; a header whose lines were all returned loads nothing
    // and says nothing. Either way the window is left new and empty.
    void loadThatFindsNothing_data()
    {
        QTest::addColumn<bool>("header");
        QTest::newRow("no header") << false;
        QTest::newRow("all returned") << true;
    }
    void loadThatFindsNothing()
    {
        QFETCH(bool, header);
        SaleFixture f;
        if (header)
            storeInvoice(f, 5, 12, {{"A1", 3, 3}, {"A1", 0, 0, " ", 0, 0, 2, 2}});
        auto& e = f.open();
        f.sell("1", "A1", "3", "0");
        f.env.prompt.expectAsk("NOT Saved!", PromptAnswer::Yes,
                               "This List is NOT saved!. Do You want to Refresh?");
        if (!header)
            expectNotFound(f);
        load(f, 5);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().OldHeaderCount, header ? 1 : 0);
        QVERIFY(!e.state().EditingOldInv);
        QVERIFY(e.state().InvSaved);
        QCOMPARE(e.state().LastLine, 0);
        // The next invoice typed here is posted on today, not on the found header's date.
        QCOMPARE(e.state().PostingDate, f.env.clock.today());
        QVERIFY(e.lines().at(0, ColCode).isEmpty());
        QVERIFY(f.text("Text1(0)").isEmpty());
        QCOMPARE(f.text("Label16"), header ? QString("Inv # :6") : QString("Inv # :1"));
        // The typed number stays in the box, to be corrected.
        QCOMPARE(f.screen().focus(), QString("Text9"));
        QCOMPARE(f.text("Text9"), QString("5"));
    }

    // Twelve lines: the last ten above the entry row, which is row 10.
    void longInvoiceShowsItsLastTenLines()
    {
        SaleFixture f;
        QList<StoredLine> lines;
        for (int i = 1; i <= 12; ++i) {
            f.item(QString("C%1").arg(i), "ITEM", 10, 1, 2);
            lines << StoredLine{QString("C%1").arg(i)};
        }
        storeInvoice(f, 5, 1, lines);
        auto& e = f.open();
        load(f, 5);
        QCOMPARE(e.state().CurVisRow, 10);
        QCOMPARE(e.state().CurRow, 12);
        QCOMPARE(e.state().LastLine, 12);
        QCOMPARE(f.text("Text1(0)"), QString("C3"));
        QCOMPARE(f.text("Text1(9)"), QString("C12"));
        QVERIFY(f.text("Text1(10)").isEmpty());
        QVERIFY(f.screen().control("Text1(10)").enabled);
        QCOMPARE(e.lines().at(0, ColCode), QString("C1"));
    }

    void secondLoadReplacesTheOldLines()
    {
        SaleFixture f;
        f.item("B2", "BRUFEN", 10, 5, 7);
        storeInvoice(f, 5, 1, {{"A1", 2, 1}});
        storeInvoice(f, 6, 1, {{"B2", 2}});
        auto& e = f.open();
        load(f, 5);
        load(f, 6);
        QCOMPARE(e.state().OldItemCodes, QString("'B2'"));
        QCOMPARE(e.state().OldLines.size(), size_t(1));
        QCOMPARE(e.state().OldLines[0].value(0), QString("B2"));
        QCOMPARE(e.state().OldProfit, 2.0);
        QCOMPARE(e.state().CurInvNo, 6);
    }

    // Saved again unchanged, a partly returned line keeps what is left of it and no return;
    // stock, batch and today's profit stay as they were. A second F5 is refused.
    void unchangedEditSaveChangesNoQuantities()
    {
        SaleFixture f;
        f.ticks.ticked << "mnuAlDeb";
        test::insertRow(f.db(), "Expiry",
                        {{"Itemcode", "A1"}, {"Batch", "X"}, {"Qty", 14}, {"BSno", 1}});
        storeInvoice(f, 5, 12, {{"A1", 10, 4, "X", 60, 12}});
        RecountStock(f.db(), StockFilter::all());
        InfoStore(f.db()).write(InfoRow::DayProfit, Value("40"));
        const double stock = f.number("SELECT Stock FROM stock WHERE ItemCode = 'A1'");

        auto& e = f.open();
        load(f, 5);
        QCOMPARE(e.lines().at(0, ColQty), QString("6"));
        f.env.prompt.expectAsk("NOT Saved", PromptAnswer::Yes, "Do you want to save the List?");
        QVERIFY(f.key("Text9", Qt::Key_F5));
        VZ_VERIFY_PROMPT(f.env);

        QCOMPARE(test::queryRows(f.db(), "SELECT InvNo, nbr, ItemCode, Qty, Ret, Batch FROM "
                                         "Invoice"),
                 QStringList({"5|1|A1|6|0|X"}));
        QCOMPARE(test::queryRows(f.db(), "SELECT InvNo, dat FROM InvPar"),
                 QStringList({"5|2026-02-14"}));
        QCOMPARE(f.number("SELECT Stock FROM stock WHERE ItemCode = 'A1'"), stock);
        QCOMPARE(f.number("SELECT Qty FROM Expiry"), 14.0);
        QCOMPARE(InfoStore(f.db()).read(InfoRow::DayProfit).textOr({}), QString("40"));

        const InvoiceState& s = e.state();
        QVERIFY(s.EditingOldInv);
        QVERIFY(s.InvSaved);
        QVERIFY(s.LinesLocked);
        QVERIFY(s.OldLines.empty());
        QCOMPARE(s.OldProfit, 0.0);

        f.env.prompt.expectMessage("Already Saved", "Invoice already Saved. Can not again");
        QVERIFY(f.key("Text9", Qt::Key_F5));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.count("Invoice"), 1);
    }

    // A return from the viewer after the invoice was loaded here: the re-save would write the
    // lines back as they were loaded, so it is refused and stores nothing.
    void reSaveAfterAViewerReturnIsRefused()
    {
        SaleFixture f;
        storeInvoice(f, 5, 1, {{"A1", 10, 0, "X", 100, 20}});
        f.open();
        load(f, 5);
        sales::ViewerReturn ret;
        ret.invNo = 5;
        ret.day = f.env.clock.today();
        ret.lines = {{1, "A1", "NAME A1", "X", 3, 0, 30, 6}};
        sales::storeViewerReturn(f.db(), ret);
        const QStringList stored =
            test::queryRows(f.db(), "SELECT nbr, Qty, Ret, Net, profit FROM Invoice");
        QCOMPARE(stored, QStringList({"1|10|3|70|14"}));

        f.env.prompt.expectAsk("NOT Saved", PromptAnswer::Yes, "Do you want to save the List?");
        f.env.prompt.expectMessage("ErrorInformation");
        QVERIFY(f.key("Text9", Qt::Key_F5));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(test::queryRows(f.db(), "SELECT nbr, Qty, Ret, Net, profit FROM Invoice"), stored);
        QCOMPARE(f.count("InvPar"), 1);
    }

    // An edit saved before the viewer's return renumbers the lines: the viewer's stale line
    // number no longer names its item, and the return is refused.
    void viewerReturnAfterAnEditIsRefused()
    {
        SaleFixture f;
        storeInvoice(f, 5, 1, {{"A1", 10, 0, "X", 100, 20}, {"B2", 4, 0, "X", 40, 8}});
        f.db().exec("DELETE FROM Invoice WHERE nbr = 1");
        f.db().exec("UPDATE Invoice SET nbr = 1");
        sales::ViewerReturn ret;
        ret.invNo = 5;
        ret.day = f.env.clock.today();
        ret.lines = {{1, "A1", "NAME A1", "X", 3, 0, 30, 6}};
        QVERIFY_THROWS_EXCEPTION(sales::ReturnExceedsSale, sales::storeViewerReturn(f.db(), ret));
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemCode, Ret FROM Invoice"),
                 QStringList({"B2|0"}));
    }

    // A credit invoice moved to a counter account loses its ledger row, and the customer it left
    // gets the balance without it.
    void movingACreditInvoiceToTheCounter()
    {
        SaleFixture f;
        storeInvoice(f, 5, 12, {{"A1", 10, 0, " ", 100, 20}}, 500);
        test::insertRow(f.db(), "AccDet",
                        {{"NBR", 2},
                         {"Entry", 2},
                         {"AccNo", 12},
                         {"Invno", 5},
                         {"CurrAmt", 100.0},
                         {"Debit", 0.0},
                         {"credit", 100.0},
                         {"Loc", 1}});
        f.db().exec("UPDATE customer SET BALANCE = 600 WHERE AccNo = 12");
        auto& e = f.open();
        load(f, 5);
        QCOMPARE(e.state().OldAccNo, 12);
        f.type("Text8", "1");
        f.env.prompt.expectAsk("NOT Saved", PromptAnswer::Yes, "Do you want to save the List?");
        QVERIFY(f.key("Text9", Qt::Key_F5));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.number("SELECT COUNT(*) FROM AccDet WHERE Invno = 5"), 0.0);
        QCOMPARE(f.number("SELECT BALANCE FROM customer WHERE AccNo = 12"), 500.0);
        QCOMPARE(f.number("SELECT AccNo FROM InvPar WHERE InvNo = 5"), 1.0);
    }

    // Up and Down step through the numbers below the one the window opened with, also where
    // the numbers pass what a single-precision number holds exactly (16,777,216).
    void browsing_data()
    {
        QTest::addColumn<int>("first");
        QTest::newRow("small numbers") << 118;
        QTest::newRow("beyond 2^24") << 16777215;
    }
    void browsing()
    {
        QFETCH(int, first);
        SaleFixture f;
        storeInvoice(f, first, 1, {{"A1", 1}});
        storeInvoice(f, first + 1, 1, {{"A1", 2}});
        auto& e = f.open();
        QCOMPARE(e.state().BrowseInvNo, first + 2);
        f.entry->setFocus("Text9");

        const auto press = [&](int key, int shown) {
            QVERIFY(f.key("Text9", key));
            VZ_VERIFY_PROMPT(f.env);
            QCOMPARE(e.state().CurInvNo, shown);
            QVERIFY(e.state().EditingOldInv);
        };
        press(Qt::Key_Up, first + 1);
        press(Qt::Key_Up, first);
        press(Qt::Key_Down, first + 1);
        QCOMPARE(e.lines().at(0, ColQty), QString("2"));

        expectNotFound(f);
        QVERIFY(f.key("Text9", Qt::Key_Down));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.text("Text9"), QString::number(first + 2));
        QVERIFY(!e.state().EditingOldInv);
        QCOMPARE(e.state().LastLine, 0);

        // At the limit Down cannot move: the number left in the box is loaded again.
        expectNotFound(f);
        QVERIFY(f.key("Text9", Qt::Key_Down));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().BrowseInvNo, first + 2);

        // At 0 Up cannot move, and a successful load left the box empty.
        press(Qt::Key_Up, first + 1);
        e.state().BrowseInvNo = 0;
        expectNotFound(f);
        QVERIFY(f.key("Text9", Qt::Key_Up));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().BrowseInvNo, 0);
    }

    // The box's own handling: "End" while it has no focus, digits only, Esc back to the lines,
    // F12 for a new invoice after the question.
    void endBoxKeysAndFocus()
    {
        SaleFixture f;
        storeInvoice(f, 5, 1, {{"A1", 2}});
        auto& e = f.open();
        e.setFocus("Text9");
        QVERIFY(f.text("Text9").isEmpty());
        QCOMPARE(e.keyPress("Text9", 'a'), 0);
        QCOMPARE(e.keyPress("Text9", '-'), 0);
        QCOMPARE(e.keyPress("Text9", '7'), int('7'));
        QCOMPARE(e.keyPress("Text9", 8), 8);
        QVERIFY(!f.key("Text9", Qt::Key_Left));

        load(f, 5);
        QVERIFY(f.key("Text9", Qt::Key_Escape));
        QCOMPARE(f.screen().focus(), QString("Text1(1)"));
        QCOMPARE(f.text("Text9"), QString("End"));

        e.setFocus("Text9");
        f.env.prompt.expectAsk("NOT Saved!", PromptAnswer::No,
                               "This List is NOT saved!. Do You want to Refresh?");
        QVERIFY(f.key("Text9", Qt::Key_F12));
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(e.state().EditingOldInv);
        QCOMPARE(e.state().LastLine, 1);

        f.env.prompt.expectAsk("NOT Saved!", PromptAnswer::Yes,
                               "This List is NOT saved!. Do You want to Refresh?");
        QVERIFY(f.key("Text9", Qt::Key_F12));
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(!e.state().EditingOldInv);
        QCOMPARE(e.state().LastLine, 0);
        QCOMPARE(f.screen().focus(), QString("Text8"));

        // Nothing on the window to save.
        e.setFocus("Text9");
        f.env.prompt.expectMessage("Already Saved", "Invoice already Saved. Can not again");
        QVERIFY(f.key("Text9", Qt::Key_F5));
        VZ_VERIFY_PROMPT(f.env);
    }

    // On the window: the End box takes the number typed and Enter, and gives the focus back to
    // the lines with Esc.
    void endBoxOnTheWindow()
    {
        SaleFixture f;
        storeInvoice(f, 5, 1, {{"A1", 2}});
        // Today's first window has made its backup copy already.
        frmInv1 w(f.env.session(), f.ticks, f.hooks);
        w.resize(900, 700);
        w.show();
        w.open();
        QApplication::setActiveWindow(&w);
        auto* end = qobject_cast<QLineEdit*>(w.control("Text9"));
        QVERIFY(end);
        QCOMPARE(end->text(), QString("End"));
        end->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), end);
        QVERIFY(end->text().isEmpty());
        QTest::keyClicks(end, "5x");
        QCOMPARE(end->text(), QString("5"));
        QTest::keyClick(end, Qt::Key_Return);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(qobject_cast<QLineEdit*>(w.control("Text1(0)"))->text(), QString("A1"));
        QCOMPARE(w.entry().state().CurInvNo, 5);
        QVERIFY(end->text().isEmpty());
        QTest::keyClick(end, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text1(1)"));
        QCOMPARE(end->text(), QString("End"));
    }
};

VZ_TEST(EditSavedInvoiceTest)
#include "tst_edit_saved_invoice.moc"
