#include "StockRows.h"

#include "data/DbError.h"
#include "forms/BoxForm.h"
#include "forms/PastedText.h"
#include "forms/QueryGrid.h"
#include "stock/PurchaseOrderStore.h"
#include "stock/frmList.h"
#include "support/FakeTicks.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

QDate orderToday()
{
    return QDate(2024, 3, 12);
}

// Company 1 "Alpha" with two items, company 2 "Beta" with one; the database's own company 0
// "General" sorts after them.
void fillOrderItems(Database& db)
{
    addCompany(db, 1, "Alpha");
    addCompany(db, 2, "Beta");
    addItem(db, "A1", "Aspirin", 1, 40, 2, {{"Perpr", 8.25}});
    addItem(db, "C3", "Cotton", 1, 5, 0, {{"Perpr", 2.5}});
    db.exec("UPDATE stock SET Bonus = NULL WHERE ItemCode = 'C3'"); // counts as no bonus
    addItem(db, "B2", "Bandage", 2, 0, 0, {{"Perpr", 10.0}});
}

// A row as the sale invoice window lists an item.
void listFromInvoiceWindow(Database& db, const QString& code, const QString& name)
{
    db.exec("INSERT INTO PerOrder (ItemCode, ItemName, Qty, Per) VALUES (?, ?, ?, 0)",
            {code, name, 10});
}

// What a grid shows, row by row, cells joined by "|".
QStringList orderGridRows(const QueryGrid& grid)
{
    QStringList rows;
    for (int row = 0; row < grid.rows().totalRows(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid.rows().columnCount(); ++column)
            cells << grid.text(row, column);
        rows << cells.join('|');
    }
    return rows;
}

// A person's double click on a cell of a grid view.
void doubleClickOrderCell(QTableView& view, int row, int column)
{
    const QModelIndex index = view.model()->index(row, column);
    view.scrollTo(index);
    const QPoint at = view.visualRect(index).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    keys::settle();
}

struct OrderWindow {
    explicit OrderWindow(TestEnv& env)
    {
        stock::PurchaseOrderHooks hooks;
        hooks.reports = &reports;
        hooks.ticks = &ticks;
        hooks.close = [this] {
            closed = true;
        };
        window = std::make_unique<stock::frmList>(env.session(), std::move(hooks));
        window->open();
    }
    stock::PurchaseOrderList& logic() { return window->orderList(); }
    QString label(const char* name) { return logic().screen().text(QLatin1String(name)); }
    template <typename W> W* find(const char* name)
    {
        W* w = window->findChild<W*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    RecordingPresenter reports;
    FakeTicks ticks;
    bool closed = false;
    std::unique_ptr<stock::frmList> window;
};

} // namespace

class PurchaseOrderListTest : public QObject {
    Q_OBJECT
private slots:
    // The window shown, by the mouse and the keyboard: the first company's items at once, items
    // added by double clicks and refused the second time, another company chosen, a quantity
    // typed into the list, the figures refreshed, the list printed and cleared.
    void orderListRoad()
    {
        TestEnv env;
        env.useRealBoxes();
        env.clock.set(QDateTime(orderToday(), QTime(9, 0)));
        Database& db = env.db();
        fillOrderItems(db);
        OrderWindow list(env);
        list.window->resize(1300, 700);
        list.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.window.get()));
        auto* items = list.find<QueryGrid>("FXG");
        auto* order = list.find<QueryGrid>("MSO");
        QCOMPARE(list.find<QComboBox>("Combo1")->currentText(), QStringLiteral("1        Alpha"));
        QCOMPARE(orderGridRows(*items), QStringList({"A1|Aspirin|42", "C3|Cotton|5"}));
        QCOMPARE(list.find<QLabel>("Label3")->text(), QStringLiteral("Total : 0"));
        QCOMPARE(list.find<QLabel>("Label4")->text(), QStringLiteral("Amount : 0.00"));

        doubleClickOrderCell(*items, 0, 1);
        QCOMPARE(queryRows(db, "SELECT ItemCode, ItemName, Qty, Per FROM PerOrder"),
                 QStringList{"A1|Aspirin|10|0"});
        QCOMPARE(list.find<QLabel>("Label3")->text(), QStringLiteral("Total : 1"));
        QCOMPARE(list.find<QLabel>("Label4")->text(), QStringLiteral("Amount : 82.50"));
        BoxAnswerer boxes;
        boxes.expect("Added Already", "OK", "This Item is already added to the list");
        doubleClickOrderCell(*items, 0, 0);
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PerOrder").toLong(), 1);

        // The next company from the keyboard lists its items.
        list.find<QComboBox>("Combo1")->setFocus();
        keys::press(Qt::Key_Down);
        QCOMPARE(orderGridRows(*items), QStringList{"B2|Bandage|0"});
        doubleClickOrderCell(*items, 0, 0);
        // Each row's number, cost and net are worked as the grid reads them.
        QCOMPARE(orderGridRows(*order),
                 QStringList({"A1|Aspirin|10|0|1|8.25|82.5", "B2|Bandage|10|0|2|10|100"}));

        // A quantity typed into the list: a letter is dropped, the number stored at once.
        doubleClickOrderCell(*order, 1, 2);
        auto* editor = qobject_cast<QLineEdit*>(keys::focused());
        QVERIFY(editor);
        editor->selectAll();
        keys::type("x25");
        keys::enter();
        keys::settle();
        QCOMPARE(queryRows(db, "SELECT ItemCode, Qty FROM PerOrder ORDER BY ItemCode"),
                 QStringList({"A1|10", "B2|25"}));
        QCOMPARE(list.find<QLabel>("Label4")->text(), QStringLiteral("Amount : 182.50"));
        QTest::mouseClick(list.find<QPushButton>("Command2"), Qt::LeftButton);
        QCOMPARE(list.find<QLabel>("Label4")->text(), QStringLiteral("Amount : 332.50"));

        // The addressee, then the printout.
        auto* addressee = list.find<QLineEdit>("Text1");
        addressee->setFocus();
        addressee->selectAll();
        keys::type("Medico Traders");
        QTest::mouseClick(list.find<QPushButton>("Command7"), Qt::LeftButton);
        const RenderedReport& report = list.reports.last();
        QCOMPARE(report.name, QStringLiteral("rptList"));
        QCOMPARE(report.bandLines("Section1"), QStringList({"1 | Aspirin | 10 | 82.50 | 8.25",
                                                            "2 | Bandage | 25 | 250.00 | 10.00"}));
        QCOMPARE(report.texts("fnNet"), QStringList{"332.50"});
        QCOMPARE(report.texts("Label9"), QStringList{"Medico Traders"});
        QCOMPARE(report.texts("Label10"), QStringList{"Address of the company"});
        QCOMPARE(report.texts("Label12"), QStringList{"Reporting Date : 12 / 03 / 2024"});
        QCOMPARE(orderGridRows(*order),
                 QStringList({"A1|Aspirin|10|0|1|8.25|82.5", "B2|Bandage|25|0|2|10|250"}));
        // The printout stored nothing.
        QCOMPARE(queryRows(db, "SELECT SNO, Perpr, Net FROM PerOrder"),
                 QStringList({"NULL|NULL|NULL", "NULL|NULL|NULL"}));

        boxes.expect("Clear Order Table", "Yes", "Are you sure to delete the order list?");
        QTest::mouseClick(list.find<QPushButton>("Command1"), Qt::LeftButton);
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PerOrder").toLong(), 0);
        QCOMPARE(list.find<QLabel>("Label3")->text(), QStringLiteral("Total : 0"));
        QCOMPARE(list.find<QLabel>("Label4")->text(), QStringLiteral("Amount : 0.00"));
        QCOMPARE(order->rows().totalRows(), 0);

        QTest::mouseClick(list.find<QPushButton>("Command10"), Qt::LeftButton);
        QVERIFY(list.closed);
    }

    // The printout numbers the rows in name order and prices them at the items' current cost (an
    // item without a stock row at 0), whoever listed them and whatever an earlier version's
    // printing stored; it stores nothing. A thermal print style prints the roll layout.
    void printRenumbersAndPricesTheRows_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("lines");
        const QStringList page = {"1 | Aspirin | 10 | 82.50 | 8.25",
                                  "2 | Cotton | 10 | 25.00 | 2.50", "3 | Gauze | 4 | 0.00 | 0.00"};
        const QStringList roll = {"Aspirin | 8.25 | 10 | 82.50", "Cotton | 2.50 | 10 | 25.00",
                                  "Gauze | 0.00 | 4 | 0.00"};
        QTest::newRow("page") << ""
                              << "rptList" << page;
        QTest::newRow("thermal 1") << "mnuThermal"
                                   << "rptListTh" << roll;
        QTest::newRow("thermal 2") << "mnuTherm2"
                                   << "rptListTh" << roll;
        QTest::newRow("thermal short") << "mnuThShort"
                                       << "rptListTh" << roll;
    }
    void printRenumbersAndPricesTheRows()
    {
        QFETCH(QString, tick);
        QFETCH(QString, layout);
        QFETCH(QStringList, lines);
        TestEnv env;
        env.clock.set(QDateTime(orderToday(), QTime(9, 0)));
        Database& db = env.db();
        fillOrderItems(db);
        QVERIFY(stock::addToPurchaseOrder(db, "A1", "Aspirin"));
        listFromInvoiceWindow(db, "C3", "Cotton");
        db.exec("UPDATE PerOrder SET SNO = 7, Perpr = 99, Net = 990 WHERE ItemCode = 'C3'");
        insertRow(db, "PerOrder", {{"ItemCode", "GONE"}, {"ItemName", "Gauze"}, {"Qty", 4}});
        OrderWindow list(env);
        if (!tick.isEmpty())
            list.ticks.setTicked(tick);
        list.logic().clicked("Command7");
        QCOMPARE(int(list.reports.shown.size()), 1);
        const RenderedReport& report = list.reports.last();
        QCOMPARE(report.name, layout);
        QCOMPARE(report.bandLines("Section1"), lines);
        QCOMPARE(report.texts("fnNet"), QStringList{"107.50"});
        QCOMPARE(report.texts("Label1"),
                 QStringList{tick.isEmpty() ? "REQUEST FORM" : "PURCHASE ORDER"});
        QCOMPARE(
            queryRows(db, "SELECT SNO, ItemCode, Perpr, Net, Qty FROM PerOrder ORDER BY ItemCode"),
            QStringList({"NULL|A1|NULL|NULL|10", "7|C3|99|990|10", "NULL|GONE|NULL|NULL|4"}));
        VZ_VERIFY_PROMPT(env);
    }

    void emptyListPrintsNothing()
    {
        TestEnv env;
        fillOrderItems(env.db());
        OrderWindow list(env);
        list.logic().clicked("Command7");
        QVERIFY(list.reports.shown.empty());
        QCOMPARE(env.db().scalar("SELECT COUNT(*) FROM PerOrder").toLong(), 0);
        QCOMPARE(list.label("Label3"), QStringLiteral("Total : 0"));
        VZ_VERIFY_PROMPT(env);
    }

    // An item listed by the sale invoice window, or at another workstation, counts as listed.
    void itemListedElsewhereIsAddedAlready()
    {
        TestEnv env;
        Database& db = env.db();
        fillOrderItems(db);
        OrderWindow list(env);
        listFromInvoiceWindow(db, "C3", "Cotton");
        env.prompt.expectMessage("Added Already", "This Item is already added to the list");
        list.logic().itemDoubleClicked(1);
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(queryRows(db, "SELECT ItemCode, Qty FROM PerOrder"), QStringList{"C3|10"});
        QCOMPARE(list.label("Label3"), QStringLiteral("Total : 0")); // not refreshed
        list.logic().itemDoubleClicked(0);
        QCOMPARE(list.label("Label3"), QStringLiteral("Total : 2"));
        QCOMPARE(list.label("Label4"), QStringLiteral("Amount : 107.50"));
    }

    // "Refresh" prices the listed quantities at the items' cost as it is now.
    void refreshPricesAtTheCurrentCost_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("amount");
        QTest::newRow("cost raised") << "UPDATE stock SET Perpr = 9 WHERE ItemCode = 'A1'"
                                     << "Amount : 115.00";
        QTest::newRow("item's stock row gone") << "DELETE FROM stock WHERE ItemCode = 'A1'"
                                               << "Amount : 25.00";
        QTest::newRow("cost unknown") << "UPDATE stock SET Perpr = NULL WHERE ItemCode = 'A1'"
                                      << "Amount : 25.00";
        QTest::newRow("quantity unknown") << "UPDATE PerOrder SET Qty = NULL WHERE ItemCode = 'A1'"
                                          << "Amount : 25.00";
    }
    void refreshPricesAtTheCurrentCost()
    {
        QFETCH(QString, change);
        QFETCH(QString, amount);
        TestEnv env;
        Database& db = env.db();
        fillOrderItems(db);
        stock::addToPurchaseOrder(db, "A1", "Aspirin");
        stock::addToPurchaseOrder(db, "C3", "Cotton");
        OrderWindow list(env);
        QCOMPARE(list.label("Label4"), QStringLiteral("Amount : 107.50"));
        db.exec(change);
        list.logic().clicked("Command2");
        QCOMPARE(list.label("Label3"), QStringLiteral("Total : 2"));
        QCOMPARE(list.label("Label4"), amount);
    }

    // The quantity takes whole numbers by every road: a point typed is refused with a word (it
    // was dropped without one, and 12.50 typed stored as 1250), a point or a minus pasted by any
    // road is refused and the cell kept; what is stored is the whole number typed.
    void quantityCellTakesWholeNumbers_data()
    {
        QTest::addColumn<bool>("typed"); // typed by keys, else pasted by the road
        QTest::addColumn<keys::PasteRoad>("road");
        QTest::addColumn<QString>("text");
        QTest::newRow("typed 12.") << true << keys::PasteRoad::CtrlV << "12.";
        for (const keys::PasteRoad road : keys::pasteRoads())
            QTest::addRow("%s, 12.50", keys::roadName(road)) << false << road << "12.50";
        QTest::newRow("Ctrl+V, -5") << false << keys::PasteRoad::CtrlV << "-5";
    }
    void quantityCellTakesWholeNumbers()
    {
        QFETCH(bool, typed);
        QFETCH(keys::PasteRoad, road);
        QFETCH(QString, text);
        TestEnv env;
        env.useRealBoxes();
        env.clock.set(QDateTime(orderToday(), QTime(9, 0)));
        Database& db = env.db();
        fillOrderItems(db);
        stock::addToPurchaseOrder(db, "A1", "Aspirin");
        OrderWindow list(env);
        list.window->resize(1300, 700);
        list.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.window.get()));
        auto* order = list.find<QueryGrid>("MSO");
        doubleClickOrderCell(*order, 0, 2);
        auto* editor = qobject_cast<QLineEdit*>(keys::focused());
        QVERIFY(editor);
        editor->selectAll();
        BoxAnswerer boxes;
        if (typed) {
            boxes.expect("Number ?", "OK", forms::wholeNumberPointRefusal("Quantity"));
            keys::type(text);
            QCOMPARE(editor->text(), QString("12"));
        } else {
            boxes.expect("Paste ?", "OK", forms::pasteRefusal(text));
            keys::pasteBy(road, text);
            QCOMPARE(editor->text(), QString("10"));
            editor->selectAll();
            keys::type("12");
        }
        VZ_VERIFY_BOXES(boxes);
        keys::enter();
        keys::settle();
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(queryRows(db, "SELECT ItemCode, Qty FROM PerOrder"), QStringList{"A1|12"});
    }

    // A typed quantity is stored in its own row at once, again after the row was rewritten; a
    // number too large is refused; a row gone meanwhile is not written, nor another row that took
    // its identity, and the list is read again.
    void quantitiesAreStoredInTheirRows()
    {
        TestEnv env;
        Database& db = env.db();
        fillOrderItems(db);
        stock::addToPurchaseOrder(db, "A1", "Aspirin");
        stock::addToPurchaseOrder(db, "C3", "Cotton");
        OrderWindow list(env);
        stock::PurchaseOrderList& logic = list.logic();
        QVERIFY(logic.quantityEdited(1, "7"));
        QVERIFY(logic.quantityEdited(1, "8"));
        QCOMPARE(queryRows(db, "SELECT ItemCode, Qty FROM PerOrder ORDER BY ItemCode"),
                 QStringList({"A1|10", "C3|8"}));
        QCOMPARE(logic.order().text(1, 2), QStringLiteral("8"));

        env.prompt.expectMessage("Number ?");
        QVERIFY(!logic.quantityEdited(0, "99999999999"));
        VZ_VERIFY_PROMPT(env);

        db.exec("DELETE FROM PerOrder WHERE ItemCode = 'C3'");
        QVERIFY(!logic.quantityEdited(1, "5"));
        keys::settle();
        QCOMPARE(orderGridRows(logic.order()), QStringList{"A1|Aspirin|10|0|1|8.25|82.5"});
        QCOMPARE(queryRows(db, "SELECT ItemCode, Qty FROM PerOrder"), QStringList{"A1|10"});

        // Cleared and listed anew elsewhere: the new row may take the old one's identity.
        db.exec("DELETE FROM PerOrder");
        stock::addToPurchaseOrder(db, "B2", "Bandage");
        QVERIFY(!logic.quantityEdited(0, "3"));
        keys::settle();
        QCOMPARE(queryRows(db, "SELECT ItemCode, Qty FROM PerOrder"), QStringList{"B2|10"});
        QCOMPARE(orderGridRows(logic.order()), QStringList{"B2|Bandage|10|0|1|10|100"});
        VZ_VERIFY_PROMPT(env);
    }

    // A database failure shows its message and leaves what the window shows as it was.
    void failuresLeaveTheScreenAndTheRows()
    {
        TestEnv env;
        Database& db = env.db();
        fillOrderItems(db);
        stock::addToPurchaseOrder(db, "A1", "Aspirin");
        OrderWindow list(env);
        stock::PurchaseOrderList& logic = list.logic();

        db.exec("ALTER TABLE stock RENAME TO stock_away"); // views keep theirs
        env.prompt.expectMessage("Purchase Order");
        logic.textTyped("Combo1", "2        Beta");
        QCOMPARE(logic.screen().text("Combo1"), QStringLiteral("1        Alpha"));
        QCOMPARE(orderGridRows(logic.items()), QStringList({"A1|Aspirin|42", "C3|Cotton|5"}));
        env.prompt.expectMessage("Purchase Order");
        logic.clicked("Command2");
        QCOMPARE(list.label("Label3"), QStringLiteral("Total : 1"));
        QCOMPARE(list.label("Label4"), QStringLiteral("Amount : 82.50"));
        QCOMPARE(logic.order().rows().totalRows(), 1);
        env.prompt.expectMessage("Print Error");
        logic.clicked("Command7");
        QVERIFY(list.reports.shown.empty());
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(PurchaseOrderListTest)
#include "tst_purchase_order_list.moc"
