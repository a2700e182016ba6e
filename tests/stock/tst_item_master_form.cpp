#include "ItemMasterFixture.h"

#include "data/Money.h"
#include "forms/BoxForm.h"
#include "forms/PastedText.h"
#include "support/TestMain.h"

#include <QTabWidget>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

const QString kFormCode = QStringLiteral("Txt1");

// Opens the window, finds the item by its code and turns the edit mode on.
void loadFormForEditing(ItemMasterWindow& w, const QString& code)
{
    w.open();
    w.logic().toggleEditMode();
    w.type(kFormCode, code);
    w.enter(kFormCode);
}

// The shown window with A100 loaded in the edit mode and the focus moved on by Enter to `box`.
bool reachBoxForEditing(ItemMasterWindow& w, const QString& box)
{
    w.open();
    w.window->show();
    if (!QTest::qWaitForWindowExposed(w.window.get()))
        return false;
    w.widget<QPushButton>("Command5")->click();
    keys::typeEnter("A100");
    for (int k = 0; k < 20 && keys::focusName() != box; ++k)
        keys::enter();
    return keys::focusName() == box;
}

QString storedItemColumn(Database& db, const QString& column, const QString& code)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM stock WHERE ItemCode = ?").arg(column), {code})
        .textOr(QStringLiteral("NULL"));
}

} // namespace

class ItemMasterFormTest : public QObject {
    Q_OBJECT
private slots:
    // By keys into the shown window: the code, Enter, the edit mode, new trade and sale prices,
    // the save; the item and every batch of it carry the new prices, other items' batches not.
    void newPricesTypedReachTheItemAndEveryBatch()
    {
        TestEnv env;
        env.useRealBoxes();
        Database& db = env.db();
        addCompany(db, 7, "Acme");
        addPricedItem(db, "A100", "Aspirin", 7);
        addPricedItem(db, "B200", "Bandage", 7);
        addBatch(db, "A100", "X1");
        addBatch(db, "A100", "X2");
        addBatch(db, "B200", "Y1");
        ItemMasterWindow w(env);
        w.open();
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        QCOMPARE(keys::focusName(), kFormCode);

        keys::typeEnter("A100");
        QCOMPARE(keys::focusName(), QStringLiteral("Txt2"));
        QCOMPARE(shownText(w.widget<QLineEdit>("Txt8")), QStringLiteral("Acme"));
        QCOMPARE(shownText(w.widget<QLineEdit>("Txt11")), QStringLiteral("100.00"));
        QVERIFY(!w.widget<QPushButton>("Command1")->isEnabled());

        w.widget<QPushButton>("Command5")->click();
        QCOMPARE(shownText(w.widget<QPushButton>("Command5")), QStringLiteral("&Lock Edit"));
        QCOMPARE(keys::focusName(), kFormCode);
        keys::enter(); // the item again, now unlocked
        QCOMPARE(keys::focusName(), QStringLiteral("Txt2"));
        // Batch, expiry, stock, bonus, company (its look-up), retail, comp disc: on to the trade
        // price.
        for (int k = 0; k < 8; ++k)
            keys::enter();
        QCOMPARE(keys::focusName(), QStringLiteral("Txt11"));
        keys::typeEnter("105.5"); // the whole text was selected on arrival
        QCOMPARE(keys::focusName(), QStringLiteral("Txt16"));
        for (int k = 0; k < 4; ++k)
            keys::enter();
        QCOMPARE(keys::focusName(), QStringLiteral("Txt15"));
        keys::typeEnter("130");
        keys::enter(); // group
        QCOMPARE(keys::focusName(), QStringLiteral("Text2"));
        keys::enter();
        QCOMPARE(keys::focusName(), QStringLiteral("Command1"));
        BoxAnswerer boxes;
        boxes.expect("Saved..", "OK", "Changes Saved successfully !");
        keys::enter();
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(keys::focusName(), QStringLiteral("Command3"));

        QCOMPARE(queryRows(db, "SELECT ItemName, Tradeprice, STP, Perpr, Retail, Stock, Track "
                               "FROM stock WHERE ItemCode = 'A100'"),
                 QStringList({"Aspirin|105.5|130|80|120|12|-1"}));
        QCOMPARE(queryRows(db, "SELECT Itemcode, Batch, Cst, TP, STP FROM Expiry ORDER BY Batch"),
                 QStringList({"A100|X1|80|105.5|130", "A100|X2|80|105.5|130", "B200|Y1|1|1|1"}));
        QCOMPARE(storedItemColumn(db, "Track", "B200"), QStringLiteral("0"));
    }

    // The batch and the company's code are keys: typed by keys into the shown window, longer
    // than the boxes once took, each is stored whole, and the code finds its own company.
    void batchAndCompanyCodeAreStoredWhole()
    {
        TestEnv env;
        env.useRealBoxes();
        Database& db = env.db();
        addCompany(db, 7, "Acme");
        addCompany(db, 1234, "Near Traders");
        addCompany(db, 12345, "Far Traders");
        addPricedItem(db, "A100", "Aspirin", 7);
        ItemMasterWindow w(env);
        w.open();
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        keys::typeEnter("A100");
        w.widget<QPushButton>("Command5")->click();
        keys::enter(); // the item again, now unlocked
        keys::enter();
        QCOMPARE(keys::focusName(), QStringLiteral("Txt3"));
        keys::typeEnter("BN-2025-0731-LOT");
        for (int k = 0; k < 3; ++k) // expiry, stock, bonus
            keys::enter();
        QCOMPARE(keys::focusName(), QStringLiteral("Txt7"));
        keys::typeEnter("12345");
        QCOMPARE(shownText(w.widget<QLineEdit>("Txt3")), QStringLiteral("BN-2025-0731-LOT"));
        QCOMPARE(shownText(w.widget<QLineEdit>("Txt8")), QStringLiteral("Far Traders"));
        BoxAnswerer boxes;
        boxes.expect("Saved..", "OK", "Changes Saved successfully !");
        w.widget<QPushButton>("Command1")->click();
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(queryRows(db, "SELECT Batch, Cmp FROM stock WHERE ItemCode = 'A100'"),
                 QStringList{"BN-2025-0731-LOT|12345"});
    }

    // Empty boxes: trade price and retail keep what is stored, the other figures store 0, an
    // empty group "A" (shown too).
    void emptyBoxesStoreAsTheFormReadsThem_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trade price kept") << "Txt11"
                                          << "Tradeprice"
                                          << "100";
        QTest::newRow("retail kept") << "Txt9"
                                     << "Retail"
                                     << "120";
        QTest::newRow("cost") << "Txt13"
                              << "Perpr"
                              << "0";
        QTest::newRow("sale price") << "Txt15"
                                    << "STP"
                                    << "0";
        QTest::newRow("sale tax") << "Txt14"
                                  << "Stax"
                                  << "0";
        QTest::newRow("bonus price") << "Txt12"
                                     << "Bonp"
                                     << "0";
        QTest::newRow("comp disc") << "Txt10"
                                   << "cdisc"
                                   << "0";
        QTest::newRow("pack") << "Text2"
                              << "Pack"
                              << "0";
        QTest::newRow("company") << "Txt7"
                                 << "Cmp"
                                 << "0";
        QTest::newRow("group") << "Txt17"
                               << "Grop"
                               << "A";
        QTest::newRow("discount not stored") << "Txt16"
                                             << "Disc"
                                             << "4";
    }
    void emptyBoxesStoreAsTheFormReadsThem()
    {
        QFETCH(QString, box);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        TestEnv env;
        Database& db = env.db();
        addPricedItem(db, "A100", "Aspirin", 7);
        addBatch(db, "A100", "X1");
        ItemMasterWindow w(env);
        loadFormForEditing(w, "A100");
        w.type(box, QString());
        env.prompt.expectMessage("Saved..", "Changes Saved successfully !");
        w.logic().clicked("Command1");
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(storedItemColumn(db, column, "A100"), stored);
        if (box == QLatin1String("Txt17"))
            QCOMPARE(w.text(box), QStringLiteral("A"));
        // The batch takes the trade price the item kept.
        if (box == QLatin1String("Txt11"))
            QCOMPARE(queryRows(db, "SELECT TP FROM Expiry"), QStringList({"100"}));
    }

    // The boxes that show without storing: the discount (above), the expiry date, and stock and
    // bonus, which stay locked in the edit mode.
    void shownOnlyBoxesStoreNothing()
    {
        TestEnv env;
        Database& db = env.db();
        addPricedItem(db, "A100", "Aspirin", 7);
        ItemMasterWindow w(env);
        loadFormForEditing(w, "A100");
        for (const char* box : {"Txt5", "Txt6", "Txt8"})
            QVERIFY2(w.screen().control(box).locked, box);
        QVERIFY(!w.screen().control("Txt4").locked);
        QCOMPARE(w.text("Txt4"), QString());
        w.type("Txt4", "01-01-30");
        w.type("Txt5", "999");
        env.prompt.expectMessage("Saved..");
        w.logic().save();
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(queryRows(db, "SELECT Stock, Bonus, Exp_Date FROM stock"),
                 QStringList({"12|3|NULL"}));
    }

    // The prices are read as every money box reads them, at the save: twenty nines, a retail of
    // 0.005 and a figure beyond the limit are refused by name and the item keeps its prices
    // (they were once stored, 1.0e+20 among them, with "Changes Saved successfully !").
    void typedPricesMeetTheMoneyReader_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: saved
        QTest::addColumn<QString>("stored");
        QTest::newRow("trade price of twenty nines")
            << "Txt11" << QString(20, '9') << amountLimitRefusal("Trade Price") << "100|120|80|110";
        QTest::newRow("trade price beyond the limit")
            << "Txt11"
            << "1000000000000" << amountLimitRefusal("Trade Price") << "100|120|80|110";
        QTest::newRow("retail of 0.005")
            << "Txt9"
            << "0.005" << amountFormRefusal("Retail") << "100|120|80|110";
        QTest::newRow("cost of three decimals")
            << "Txt13"
            << "80.125" << amountFormRefusal("Cost Price") << "100|120|80|110";
        QTest::newRow("sale price at the limit")
            << "Txt15"
            << "999999999999.99" << QString() << "100|120|80|999999999999.99";
        QTest::newRow("retail with paisa") << "Txt9"
                                           << "120.05" << QString() << "100|120.05|80|110";
    }
    void typedPricesMeetTheMoneyReader()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        TestEnv env;
        env.useRealBoxes();
        Database& db = env.db();
        addPricedItem(db, "A100", "Aspirin", 7);
        ItemMasterWindow w(env);
        QVERIFY(reachBoxForEditing(w, box));
        keys::type(typed);
        QCOMPARE(shownText(w.widget<QLineEdit>(box)), typed);
        BoxAnswerer boxes;
        if (refusal.isEmpty())
            boxes.expect("Saved..", "OK", "Changes Saved successfully !");
        else
            boxes.expect("Amount ?", "OK", refusal);
        w.widget<QPushButton>("Command1")->click();
        keys::settle();
        VZ_VERIFY_BOXES(boxes);
        if (!refusal.isEmpty())
            QCOMPARE(keys::focusName(), box);
        const QStringList rows =
            queryRows(db, "SELECT Tradeprice, Retail, Perpr, STP FROM stock WHERE ItemCode = "
                          "'A100'");
        QCOMPARE(rows.size(), 1);
        // The figures compared to the paisa, as either engine gives them back.
        QStringList figures;
        for (const QString& figure : rows.first().split('|'))
            figures << shortCentsText(figure.toDouble());
        QCOMPARE(figures.join('|'), stored);
    }

    // A text pasted into a price box by any road meets the box's form: -5000, 1e3 and a text
    // with a point and a letter are refused with the paste's message and the box kept as it was
    // (the menu's Paste once put -5000 and 1e3 there), and the point typed next is taken; a
    // figure is taken and stored.
    void pastedPricesMeetTheBoxsFormByEveryRoad_data()
    {
        QTest::addColumn<keys::PasteRoad>("road");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("stored");
        for (const keys::PasteRoad road : keys::pasteRoads()) {
            for (const char* refused : {"-5000", "1e3", "1.5x"})
                QTest::addRow("%s, %s", keys::roadName(road), refused) << road << refused << "2.5";
            QTest::addRow("%s, figure", keys::roadName(road)) << road << "250.75"
                                                              << "250.75";
        }
    }
    void pastedPricesMeetTheBoxsFormByEveryRoad()
    {
        QFETCH(keys::PasteRoad, road);
        QFETCH(QString, pasted);
        QFETCH(QString, stored);
        TestEnv env;
        env.useRealBoxes();
        Database& db = env.db();
        addPricedItem(db, "A100", "Aspirin", 7);
        addBatch(db, "A100", "X1");
        ItemMasterWindow w(env);
        QVERIFY(reachBoxForEditing(w, "Txt11"));
        auto* box = w.widget<QLineEdit>("Txt11");
        // The box emptied first: a drop puts its text where it lets go.
        box->selectAll();
        keys::press(Qt::Key_Backspace);
        BoxAnswerer boxes;
        const bool refused = stored != pasted;
        if (refused)
            boxes.expect("Paste ?", "OK", forms::pasteRefusal(pasted));
        keys::pasteBy(road, pasted);
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(box->text(), refused ? QString() : pasted);
        if (refused) {
            box->selectAll();
            keys::type("2.50");
            QCOMPARE(box->text(), QString("2.50"));
        }
        boxes.expect("Saved..", "OK", "Changes Saved successfully !");
        w.widget<QPushButton>("Command1")->click();
        keys::settle();
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(
            shortCentsText(
                db.scalar("SELECT Tradeprice FROM stock WHERE ItemCode = 'A100'").numberOr(-1)),
            stored);
        QCOMPARE(shortCentsText(db.scalar("SELECT TP FROM Expiry").numberOr(-1)), stored);
    }

    // An item loaded with a pack its box's form refuses (a -3 stored before): a 7 typed or
    // pasted after it is no edit the box takes (the 7 typed once made -37, stored with "Changes
    // Saved successfully !"), and the save refuses what the box holds by the box's name, the
    // item kept as stored. A 7 typed over the whole text is taken and stored.
    void boxHoldingAFigureItsFormRefusesMeetsTheForm_data()
    {
        QTest::addColumn<int>("road");  // -1: typed keys, else a paste road
        QTest::addColumn<bool>("over"); // the box's text selected first
        QTest::addColumn<QString>("stored");
        QTest::newRow("7 typed after -3") << -1 << false << "-3";
        QTest::newRow("7 typed over -3") << -1 << true << "7";
        for (const keys::PasteRoad road : keys::pasteRoads()) {
            // The box selects its text again when its menu gives the focus back.
            const bool over = road == keys::PasteRoad::Menu;
            QTest::addRow("%s, 7 %s -3", keys::roadName(road), over ? "over" : "after")
                << int(road) << over << (over ? "7" : "-3");
        }
    }
    void boxHoldingAFigureItsFormRefusesMeetsTheForm()
    {
        QFETCH(int, road);
        QFETCH(bool, over);
        QFETCH(QString, stored);
        TestEnv env;
        env.useRealBoxes();
        Database& db = env.db();
        addPricedItem(db, "A100", "Aspirin", 7);
        db.exec("UPDATE stock SET Pack = -3");
        ItemMasterWindow w(env);
        QVERIFY(reachBoxForEditing(w, "Text2"));
        auto* box = w.widget<QLineEdit>("Text2");
        QCOMPARE(box->text(), QString("-3"));
        if (!over)
            keys::press(Qt::Key_End);
        BoxAnswerer boxes;
        if (road < 0) {
            keys::type("7");
        } else {
            if (!over)
                boxes.expect("Paste ?", "OK", forms::pasteRefusal("7"));
            keys::pasteBy(keys::PasteRoad(road), "7");
        }
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(box->text(), over ? QString("7") : QString("-3"));
        if (over)
            boxes.expect("Saved..", "OK", "Changes Saved successfully !");
        else
            boxes.expect("Number ?", "OK", amountSignRefusal("Pieces in Pack"));
        w.widget<QPushButton>("Command1")->click();
        keys::settle();
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(storedItemColumn(db, "Pack", "A100"), stored);
        if (!over)
            QCOMPARE(keys::focusName(), QString("Text2"));
    }

    // The item grid's price cells read their figures the same way: a minus or an exponent is
    // refused by name, and the stored price kept.
    void gridPriceCellsMeetTheMoneyReader_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::addColumn<double>("stored");
        QTest::newRow("minus") << "-5000" << amountSignRefusal("TradePrice") << 100.0;
        QTest::newRow("exponent") << "1e3" << amountFormRefusal("TradePrice") << 100.0;
        QTest::newRow("three decimals") << "0.005" << amountFormRefusal("TradePrice") << 100.0;
        QTest::newRow("twenty nines")
            << QString(20, '9') << amountLimitRefusal("TradePrice") << 100.0;
        QTest::newRow("paisa") << "105.25" << QString() << 105.25;
    }
    void gridPriceCellsMeetTheMoneyReader()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(double, stored);
        TestEnv env;
        Database& db = env.db();
        addPricedItem(db, "A100", "Aspirin", 7);
        ItemMasterWindow w(env);
        w.open();
        QueryRowsModel& rows = w.logic().grid().rows();
        QTRY_COMPARE(rows.totalRows(), 1);
        if (!refusal.isEmpty())
            env.prompt.expectMessage("Amount ?", refusal);
        const bool taken = rows.edited(0, stock::GridTradePrice, typed);
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(taken, refusal.isEmpty());
        QCOMPARE(db.scalar("SELECT Tradeprice FROM stock").numberOr(-1), stored);
    }

    void refusedSavesStoreNothing_data()
    {
        QTest::addColumn<QString>("typedCode");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<bool>("fault");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown code")
            << "Z9" << false << false << "Item with the code : Z9 does not exist.";
        QTest::newRow("code held twice")
            << "A100" << true << false << "Item with the code : A100 does not exist.";
        QTest::newRow("fault before commit") << "A100" << false << true << "disk full";
    }
    void refusedSavesStoreNothing()
    {
        QFETCH(QString, typedCode);
        QFETCH(bool, duplicate);
        QFETCH(bool, fault);
        QFETCH(QString, text);
        TestEnv env;
        Database& db = env.db();
        addPricedItem(db, "A100", "Aspirin", 7);
        if (duplicate)
            addPricedItem(db, "A100", "Aspirin Forte", 7);
        addBatch(db, "A100", "X1");
        ItemMasterWindow w(env);
        w.failBeforeCommit = fault;
        w.open();
        w.logic().toggleEditMode();
        w.logic().loadItem(*stock::readItem(db, "A100"));
        w.type(kFormCode, typedCode);
        w.type("Txt11", "1");
        w.type("Txt2", "Changed");
        const QStringList before = queryRows(db, "SELECT * FROM stock ORDER BY ItemName");
        env.prompt.expectMessage("Sorry !", text);
        w.logic().save();
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(queryRows(db, "SELECT * FROM stock ORDER BY ItemName"), before);
        QCOMPARE(queryRows(db, "SELECT TP FROM Expiry"), QStringList({"1"}));
    }

    void companyLookUp_data()
    {
        QTest::addColumn<int>("companies");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("focus");
        QTest::newRow("one") << 1 << "Acme"
                             << "Txt9";
        QTest::newRow("none") << 0 << "No company"
                              << "Txt9";
        QTest::newRow("two") << 2 << ""
                             << "Txt7";
    }
    void companyLookUp()
    {
        QFETCH(int, companies);
        QFETCH(QString, shown);
        QFETCH(QString, focus);
        TestEnv env;
        for (int k = 0; k < companies; ++k)
            addCompany(env.db(), 8, "Acme");
        ItemMasterWindow w(env);
        w.open();
        w.type("Txt7", "8");
        if (companies == 2)
            env.prompt.expectMessage("Duplicate Company",
                                     "There are 2 companies with the code : 8");
        w.enter("Txt7");
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(w.text("Txt8"), shown);
        QCOMPARE(w.screen().focus(), focus);
    }

    void unknownSearchSaysSo()
    {
        TestEnv env;
        ItemMasterWindow w(env);
        w.open();
        w.type(kFormCode, "  ");
        w.enter(kFormCode); // blank: nothing
        w.type(kFormCode, "Q'1");
        env.prompt.expectMessage("Item not found", "Item with code Q'1 does not exist");
        w.enter(kFormCode);
        VZ_VERIFY_PROMPT(env);
    }

    // After the edit mode goes on and off the code box is locked; the grid's "Edit" still loads
    // items into the form, on its tab.
    void lockedFormStillLoadsFromTheGrid()
    {
        TestEnv env;
        Database& db = env.db();
        addPricedItem(db, "A100", "Aspirin", 7);
        ItemMasterWindow w(env);
        w.open();
        QVERIFY(!w.screen().control(kFormCode).locked);
        w.logic().toggleEditMode();
        QVERIFY(w.screen().control("Command1").enabled);
        w.logic().toggleEditMode();
        QCOMPARE(w.text("Command5"), QStringLiteral("Edit Stock"));
        QVERIFY(!w.screen().control("Command1").enabled);
        QVERIFY(w.screen().control(kFormCode).locked);
        QVERIFY(w.screen().control("Txt11").locked);

        w.screen().setText(stock::ItemMasterEditor::kTabs, "1");
        auto& grid = w.logic().grid();
        grid.setCurrentIndex(grid.rows().index(0, 0));
        w.logic().clicked("Command6");
        QCOMPARE(w.text(stock::ItemMasterEditor::kTabs), QStringLiteral("0"));
        QCOMPARE(w.widget<QTabWidget>(stock::ItemMasterEditor::kTabs)->currentIndex(), 0);
        QCOMPARE(w.text(kFormCode), QStringLiteral("A100"));
        QCOMPARE(w.text("Txt2"), QStringLiteral("Aspirin"));
        QCOMPARE(w.screen().focus(), QStringLiteral("Txt2"));
    }

    // Decimal boxes take one point (their form refuses a second one by every road); the group
    // box takes letters, upper-cased.
    void boxesFilterTheirKeys()
    {
        TestEnv env;
        ItemMasterWindow w(env);
        w.open();
        stock::ItemMasterEditor& logic = w.logic();
        logic.focusArrived("Txt11");
        QCOMPARE(logic.keyPress("Txt11", '.'), int('.'));
        QCOMPARE(forms::boxTextState(logic.boxForm("Txt11"), "1.5"), QValidator::Acceptable);
        QCOMPARE(forms::boxTextState(logic.boxForm("Txt11"), "1.5."), QValidator::Invalid);
        QCOMPARE(logic.keyPress("Txt11", 'x'), 0);
        logic.focusArrived("Txt13");
        QCOMPARE(logic.keyPress("Txt13", '.'), int('.'));
        QCOMPARE(logic.keyPress("Txt17", 'b'), int('B'));
        QCOMPARE(logic.keyPress("Txt17", '1'), 0);
        QCOMPARE(logic.keyPress("Text2", '.'), 0);
        QCOMPARE(logic.keyPress("Txt2", '\''), int('\''));
    }
};

VZ_TEST(ItemMasterFormTest)
#include "tst_item_master_form.moc"
