#include "ItemMasterFixture.h"

#include "data/Money.h"
#include "forms/BoxForm.h"
#include "forms/PastedText.h"
#include "stock/ItemMasterStore.h"
#include "support/DocumentWindowRoad.h"
#include "support/Golden.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace vz;
using namespace vz::test;
using stock::ItemGridTab;

namespace {

// The codes the grid lists, in its order.
QStringList gridCodes(ItemMasterWindow& w)
{
    const QueryRowsModel& rows = w.logic().grid().rows();
    QStringList codes;
    for (int row = 0; row < rows.totalRows(); ++row)
        codes << rows.value(row, stock::GridCode).textOr(QString());
    return codes;
}

// The grid row of a code's item with the given name.
int gridRowOf(ItemMasterWindow& w, const QString& name)
{
    const QueryRowsModel& rows = w.logic().grid().rows();
    for (int row = 0; row < rows.totalRows(); ++row) {
        if (rows.value(row, stock::GridName).textOr(QString()) == name)
            return row;
    }
    return -1;
}

// Types a cell as the grid's editor hands it over.
bool typeCell(ItemMasterWindow& w, int row, int resultColumn, const QString& text)
{
    QueryRowsModel& rows = w.logic().grid().rows();
    return rows.setData(rows.index(row, rows.viewColumn(resultColumn)), text);
}

void addGridItems(Database& db)
{
    addCompany(db, 7, "Acme");
    addCompany(db, 8, "Bolt");
    addItem(db, "C1", "Cough syrup", 7, 10, 2, {{"Perpr", 5.0}, {"Stax", 1.0}, {"STP", 7.0}});
    addItem(db, "A1", "Aspirin", 7, 100, 0, {{"Perpr", 2.0}, {"Stax", 0.5}, {"STP", 3.0}});
    addItem(db, "B1", "Bolts", 8, 40, 0, {{"Perpr", 1.5}, {"Stax", 0.0}, {"STP", 2.0}});
    addItem(db, "H1", "Heavy stock", 7, 200000, 0, {{"Perpr", 1.0}, {"Stax", 0.0}});
}

// The item master editor shown in a main window's document area with real message boxes, as the
// main window opens it.
struct ItemGridRoad {
    TestEnv env;
    BoxAnswerer boxes;
    std::unique_ptr<QMainWindow> main;
    QPointer<stock::StockChng> window;

    ItemGridRoad() { env.useRealBoxes(); }
    Database& db() { return env.db(); }
    void open()
    {
        window = new stock::StockChng(env.session(), stock::ItemMasterHooks{});
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        main = showInDocumentArea(window);
    }
    QueryGrid& grid() { return window->editor().grid(); }
    QModelIndex cell(int row, int resultColumn)
    {
        return grid().rows().index(row, grid().rows().viewColumn(resultColumn));
    }
    QString shown(const QModelIndex& cell) { return grid().text(cell.row(), cell.column()); }
};

} // namespace

class ItemMasterGridTest : public QObject {
    Q_OBJECT
private slots:
    // Enter on the last column of the last row shown steps onto the next row of a long list,
    // which the grid is handed a page at a time.
    void enterStepsPastThePageShown()
    {
        TestEnv env;
        Database& db = env.db();
        for (int i = 0; i < QueryRowsModel::kPage + 10; ++i)
            addItem(db, QString::number(i), QStringLiteral("Item %1").arg(i, 4, 10, QChar('0')), 7);
        ItemMasterWindow w(env);
        w.open();
        QueryGrid& grid = w.logic().grid();
        const int last = grid.rows().rowCount() - 1;
        QCOMPARE(last, QueryRowsModel::kPage - 1);
        grid.setCurrentIndex(grid.rows().index(last, grid.rows().columnCount() - 1));
        w.logic().gridTab().stepCell();
        QCOMPARE(grid.currentIndex().row(), last + 1);
        QCOMPARE(grid.currentIndex().column(), 0);
    }

    void listsUnderTheCeilingByCompanyAndName()
    {
        TestEnv env;
        Database& db = env.db();
        addGridItems(db);
        ItemMasterWindow w(env);
        w.open();
        // At opening: every company, at most 100000 units, by name; the total is cost times units
        // over the listed rows.
        QCOMPARE(gridCodes(w), QStringList({"A1", "B1", "C1"}));
        QCOMPARE(w.text(ItemGridTab::kCompanyLine), QStringLiteral("Unknown"));
        QCOMPARE(w.text(ItemGridTab::kTotal), QStringLiteral("TOTAL AMOUNT :  320.00"));
        QCOMPARE(w.logic().grid().rows().headerText(0), QStringLiteral("Code"));

        // Company 7 by Enter: its name, and its amount over all its items whatever the ceiling.
        w.type(ItemGridTab::kCompany, "7");
        w.enter(ItemGridTab::kCompany);
        QCOMPARE(gridCodes(w), QStringList({"A1", "C1"}));
        QCOMPARE(w.text(ItemGridTab::kCompanyLine), QStringLiteral("Acme"));
        QCOMPARE(w.text(ItemGridTab::kTotal), QStringLiteral("TOTAL AMOUNT :  200322.00"));

        // A lower ceiling, then the name search on every change, whatever the case.
        w.type(ItemGridTab::kCeiling, "50");
        w.enter(ItemGridTab::kCeiling);
        QCOMPARE(gridCodes(w), QStringList({"C1"}));
        w.type(ItemGridTab::kCeiling, "100000");
        w.type(ItemGridTab::kCompany, "1000");
        w.type(ItemGridTab::kSearch, "b");
        QCOMPARE(gridCodes(w), QStringList({"B1"}));
        w.type(ItemGridTab::kSearch, "");
        QCOMPARE(gridCodes(w), QStringList({"A1", "B1", "C1"}));
        w.type(ItemGridTab::kSearch, "50%");
        QCOMPARE(gridCodes(w), QStringList());

        // A blank company box does nothing on Enter.
        w.type(ItemGridTab::kCompany, "");
        w.enter(ItemGridTab::kCompany);
        QCOMPARE(w.text(ItemGridTab::kCompanyLine), QStringLiteral("Acme"));
    }

    // The grid takes changes only after a double click; each is stored at once in the row's own
    // item, even when another item has the same code, and marks it changed.
    void acceptedCellIsStoredInItsRowOnly()
    {
        TestEnv env;
        Database& db = env.db();
        addCompany(db, 7, "Acme");
        addItem(db, "D1", "Dup one", 7, 1, 0, {{"Retail", 1.0}, {"Track", 0}});
        addItem(db, "D1", "Dup two", 7, 1, 0, {{"Retail", 1.0}, {"Track", 0}});
        ItemMasterWindow w(env);
        w.open();
        const int second = gridRowOf(w, "Dup two");
        QVERIFY(!typeCell(w, second, stock::GridRetail, "9"));
        QCOMPARE(w.screen().control(ItemGridTab::kGrid).back, -1);

        w.logic().gridTab().toggleEditable();
        QCOMPARE(w.screen().control(ItemGridTab::kGrid).back, 12640511);
        QVERIFY(typeCell(w, second, stock::GridRetail, "9.5"));
        QCOMPARE(queryRows(db, "SELECT ItemName, Retail, Track FROM stock ORDER BY ItemName"),
                 QStringList({"Dup one|1|0", "Dup two|9.5|-1"}));
        // The row is found again after its update (PostgreSQL moves it).
        QVERIFY(typeCell(w, second, stock::GridBatch, "LOT7"));
        QVERIFY(typeCell(w, second, stock::GridName, "Dup two b"));
        QCOMPARE(queryRows(db, "SELECT ItemName, Retail, Batch FROM stock ORDER BY ItemName"),
                 QStringList({"Dup one|1|NULL", "Dup two b|9.5|LOT7"}));
        QCOMPARE(
            w.logic().grid().text(second, w.logic().grid().rows().viewColumn(stock::GridRetail)),
            QStringLiteral("9.5"));

        w.logic().gridTab().toggleEditable();
        QCOMPARE(w.screen().control(ItemGridTab::kGrid).back, 16777215);
        QVERIFY(!typeCell(w, second, stock::GridRetail, "3"));
    }

    void refusedCellKeepsTheStoredValue_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown company") << int(stock::GridCmp) << "99"
                                         << "Company"
                                         << "Company code : 99 does not exist.";
        QTest::newRow("no number") << int(stock::GridRetail) << "12x"
                                   << "Stock Change Form"
                                   << "12x is not a valid value for Retail.";
        QTest::newRow("beyond a whole number") << int(stock::GridPack) << "3000000000"
                                               << "Stock Change Form"
                                               << "3000000000 is not a valid value for Pack.";
    }
    void refusedCellKeepsTheStoredValue()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, text);
        TestEnv env;
        Database& db = env.db();
        addCompany(db, 7, "Acme");
        addItem(db, "A1", "Aspirin", 7, 1, 0, {{"Retail", 4.0}, {"Pack", 6}, {"Track", 0}});
        ItemMasterWindow w(env);
        w.open();
        w.logic().gridTab().toggleEditable();
        const QStringList before = queryRows(db, "SELECT * FROM stock");
        const QString shown = w.logic().grid().text(0, w.logic().grid().rows().viewColumn(column));
        env.prompt.expectMessage(title, text);
        QVERIFY(!typeCell(w, 0, column, typed));
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(queryRows(db, "SELECT * FROM stock"), before);
        QCOMPARE(w.logic().grid().text(0, w.logic().grid().rows().viewColumn(column)), shown);

        // A company that exists is taken.
        if (column == stock::GridCmp) {
            addCompany(db, 99, "Nine");
            QVERIFY(typeCell(w, 0, column, typed));
            QCOMPARE(queryRows(db, "SELECT Cmp, Track FROM stock"), QStringList({"99|-1"}));
        }
    }

    // On the shown grid a refused cell confirmed by Enter is refused once; the cell keeps its
    // stored value and the cell cursor, and the program runs on: a value then accepted by Enter
    // is stored and the cursor steps on.
    void refusedCellConfirmedByEnter_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("stored"); // the column as stored after the accepted value
        QTest::newRow("unknown company") << int(stock::GridCmp) << "555"
                                         << "Company"
                                         << "Company code : 555 does not exist."
                                         << "8"
                                         << "SELECT Cmp FROM stock";
        // A letter never reaches a price cell: a point alone is the text that is no number.
        QTest::newRow("no number") << int(stock::GridRetail) << "."
                                   << "Stock Change Form"
                                   << ". is not a valid value for Retail."
                                   << "9.5"
                                   << "SELECT Retail FROM stock";
    }
    void refusedCellConfirmedByEnter()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, accepted);
        QFETCH(QString, stored);
        ItemGridRoad f;
        addCompany(f.db(), 7, "Acme");
        addCompany(f.db(), 8, "Bolt");
        addItem(f.db(), "A1", "Aspirin", 7, 1, 0, {{"Retail", 4.0}, {"Track", 0}});
        f.open();
        keys::press(Qt::Key_O, Qt::AltModifier); // "ST&OCK CHANGE"
        QueryGrid& grid = f.grid();
        QVERIFY(grid.isVisible());
        const QModelIndex cell = f.cell(0, column);
        // A double click makes the grid take changes.
        const QPoint at = grid.visualRect(cell).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
        keys::settle();
        QVERIFY(grid.rows().isEditable());
        QCOMPARE(grid.currentIndex(), cell);
        QCOMPARE(keys::focusName(), ItemGridTab::kGrid);
        const QStringList before = queryRows(f.db(), "SELECT * FROM stock");
        const QString shown = f.shown(cell);

        f.boxes.expect(title, "OK", text);
        keys::type(typed);
        keys::enter();
        keys::settle();
        VZ_VERIFY_BOXES(f.boxes);
        QVERIFY(f.window);
        QCOMPARE(queryRows(f.db(), "SELECT * FROM stock"), before);
        QCOMPARE(f.shown(cell), shown);
        QCOMPARE(grid.currentIndex(), cell);
        QCOMPARE(keys::focusName(), ItemGridTab::kGrid); // no editor open

        keys::type(accepted);
        keys::enter();
        keys::settle();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(queryRows(f.db(), stored), QStringList({accepted}));
        QCOMPARE(queryRows(f.db(), "SELECT Track FROM stock"), QStringList({"-1"}));
        QCOMPARE(f.shown(cell), accepted);
        QCOMPARE(grid.currentIndex(), f.cell(0, column + 1));
    }

    // Every road into a cell of the shown grid meets the form of its column. A minus, an
    // exponent, a point in a whole cell are refused with a word and the cell's editor keeps its
    // text; a price with a third decimal reaches the reader of amounts, which refuses it. The item
    // keeps its stored figures, and the figure typed next is stored as typed.
    void cellsTakeTheirColumnsForm_data()
    {
        QTest::addColumn<bool>("typed"); // typed by keys, else put in by the road
        QTest::addColumn<keys::PasteRoad>("road");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("left"); // the editor's text after the refusal
        const QString paste = QStringLiteral("Paste ?");
        for (const keys::PasteRoad road : keys::pasteRoads()) {
            QTest::addRow("%s, Pack 12.50", keys::roadName(road))
                << false << road << int(stock::GridPack) << "12.50" << paste
                << forms::pasteRefusal("12.50") << "";
            QTest::addRow("%s, Retail -5", keys::roadName(road))
                << false << road << int(stock::GridRetail) << "-5" << paste
                << forms::pasteRefusal("-5") << "";
        }
        const keys::PasteRoad ctrlV = keys::PasteRoad::CtrlV;
        for (const char* text : {"-5", "1e3"}) {
            QTest::addRow("Pack %s", text) << false << ctrlV << int(stock::GridPack) << text
                                           << paste << forms::pasteRefusal(text) << "";
            QTest::addRow("MinQty %s", text) << false << ctrlV << int(stock::GridMinQty) << text
                                             << paste << forms::pasteRefusal(text) << "";
        }
        QTest::newRow("TradePrice 1e3") << false << ctrlV << int(stock::GridTradePrice) << "1e3"
                                        << paste << forms::pasteRefusal("1e3") << "";
        QTest::newRow("Retail 0.005") << false << ctrlV << int(stock::GridRetail) << "0.005"
                                      << "Amount ?" << amountFormRefusal("Retail") << "";
        QTest::newRow("Pack 12. typed")
            << true << ctrlV << int(stock::GridPack) << "12."
            << "Number ?" << forms::wholeNumberPointRefusal("Pack") << "12";
        QTest::newRow("Cmp 7. typed") << true << ctrlV << int(stock::GridCmp) << "7."
                                      << "Number ?" << forms::wholeNumberPointRefusal("Cmp") << "7";
    }
    void cellsTakeTheirColumnsForm()
    {
        QFETCH(bool, typed);
        QFETCH(keys::PasteRoad, road);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, left);
        ItemGridRoad f;
        addCompany(f.db(), 7, "Acme");
        addItem(f.db(), "A1", "Aspirin", 7, 1, 0,
                {{"Retail", 4.0}, {"Tradeprice", 3.0}, {"Pack", 6}, {"MinQty", 2}, {"Track", 0}});
        f.open();
        keys::press(Qt::Key_O, Qt::AltModifier); // "ST&OCK CHANGE"
        QueryGrid& grid = f.grid();
        const QModelIndex cell = f.cell(0, column);
        const QPoint at = grid.visualRect(cell).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
        keys::settle();
        QVERIFY(grid.rows().isEditable());
        const QStringList before = queryRows(f.db(), "SELECT * FROM stock");
        const QString shown = f.shown(cell);

        keys::press(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(keys::focused());
        QVERIFY(editor);
        editor->selectAll();
        f.boxes.expect(title, "OK", message);
        if (typed) {
            keys::type(text);
            QCOMPARE(editor->text(), left);
        } else if (title == QLatin1String("Paste ?")) {
            keys::pasteBy(road, text);
            QCOMPARE(editor->text(), shown); // the editor's text as it was
        } else {
            keys::pasteBy(road, text);
            QCOMPARE(editor->text(), text);
        }
        if (title == QLatin1String("Paste ?"))
            VZ_VERIFY_BOXES(f.boxes);
        keys::enter();
        keys::settle();
        VZ_VERIFY_BOXES(f.boxes);
        QVERIFY(f.window);
        if (left.isEmpty()) {
            QCOMPARE(queryRows(f.db(), "SELECT * FROM stock"), before);
            QCOMPARE(f.shown(cell), shown);
        } else {
            QCOMPARE(queryRows(f.db(), QStringLiteral("SELECT %1 FROM stock")
                                           .arg(grid.rows().headerText(cell.column()))),
                     QStringList{left});
        }
        QCOMPARE(grid.currentIndex().row(), 0);

        // The figure then typed into the cell is stored as typed.
        if (!left.isEmpty())
            return;
        grid.setCurrentIndex(cell);
        const QString accepted = column == stock::GridRetail ? "2.25" : "9";
        keys::type(accepted);
        keys::enter();
        keys::settle();
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(queryRows(f.db(), QStringLiteral("SELECT %1 FROM stock")
                                       .arg(grid.rows().headerText(cell.column()))),
                 QStringList{accepted});
    }

    // Quantities cannot be typed: their keys are discarded and their cells take no edit; the
    // other cells' keys pass the safe-text filter.
    void quantitiesCannotBeTyped()
    {
        TestEnv env;
        addItem(env.db(), "A1", "Aspirin", 7, 1, 0);
        ItemMasterWindow w(env);
        w.open();
        w.logic().gridTab().toggleEditable();
        for (int column : {int(stock::GridQty), int(stock::GridBonus)}) {
            QCOMPARE(ItemGridTab::editorKey(column, '5'), 0);
            QVERIFY(!typeCell(w, 0, column, "5"));
        }
        QCOMPARE(ItemGridTab::editorKey(stock::GridName, 'x'), int('x'));
        QCOMPARE(ItemGridTab::editorKey(stock::GridName, '\''), 0);
        QCOMPARE(queryRows(env.db(), "SELECT Stock, Bonus FROM stock"), QStringList({"1|0"}));
    }

    // The delete refuses while any of these tables names the item, with its message.
    void deleteRefusedWhileTheItemIsUsed_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");
        const QString kept = QStringLiteral("Some records are attached to this item in %1. Cannot "
                                            "delete it.");
        QTest::newRow("Invoice") << "Invoice" << kept.arg("Invoice");
        QTest::newRow("stcard") << "stcard" << kept.arg("Purchase");
        QTest::newRow("Batch") << "Batch" << kept.arg("Batch");
        QTest::newRow("return") << "\"return\"" << kept.arg("Return");
        QTest::newRow("StockReturn") << "StockReturn" << kept.arg("Return");
        QTest::newRow("SaleTrack") << "SaleTrack" << kept.arg("Return");
    }
    void deleteRefusedWhileTheItemIsUsed()
    {
        QFETCH(QString, table);
        QFETCH(QString, where);
        TestEnv env;
        Database& db = env.db();
        addItem(db, "A1", "Aspirin", 7, 1, 0);
        insertRow(db, table, {{"ItemCode", "A1"}});
        ItemMasterWindow w(env);
        w.open();
        w.logic().gridTab().toggleEditable();
        env.prompt.expectMessage("Delete", where);
        w.logic().gridTab().deleteRequested(0);
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(queryRows(db, "SELECT ItemCode FROM stock"), QStringList({"A1"}));
        QCOMPARE(gridCodes(w), QStringList({"A1"}));
    }

    void deleteAsksThenRemovesTheOneRow()
    {
        TestEnv env;
        Database& db = env.db();
        addItem(db, "D1", "Dup one", 7, 1, 0);
        addItem(db, "D1", "Dup two", 7, 1, 0);
        ItemMasterWindow w(env);
        w.open();
        // A read-only grid deletes nothing.
        w.logic().gridTab().deleteRequested(1);
        w.logic().gridTab().toggleEditable();
        env.prompt.expectAsk("Delete", PromptAnswer::No, "Do you want to delete?");
        w.logic().gridTab().deleteRequested(1);
        QCOMPARE(queryRows(db, "SELECT ItemName FROM stock ORDER BY ItemName"),
                 QStringList({"Dup one", "Dup two"}));
        env.prompt.expectAsk("Delete", PromptAnswer::Yes, "Do you want to delete?");
        w.logic().gridTab().deleteRequested(1);
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(queryRows(db, "SELECT ItemName FROM stock"), QStringList({"Dup one"}));
        QCOMPARE(w.logic().grid().rows().totalRows(), 1);
    }

    // The name search runs the item name index, not a walk of every item.
    void nameSearchUsesTheNameIndex()
    {
        TestEnv env;
        Database& db = env.db();
        if (!db.dialect().isSqlite())
            QSKIP("the plan is SQLite's");
        stock::ItemGridFilter filter;
        filter.namePrefix = QStringLiteral("asp");
        const BoundQuery query = stock::itemGridRows(db, filter);
        QStringList plan;
        QSqlQuery q = db.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + query.sql, query.params);
        while (q.next())
            plan << q.value(3).toString();
        QVERIFY2(plan.join(' ').contains(QLatin1String("ix_stock_itemname_nocase")),
                 qPrintable(plan.join('\n')));
    }

    void stockDetailsPrintout()
    {
        TestEnv env;
        env.clock.set(QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
        Database& db = env.db();
        addCompany(db, 7, "Acme Pharma");
        addItem(db, "A1", "Aspirin", 7, 100, 5, {{"Perpr", 2.0}, {"Stax", 0.5}, {"STP", 3.0}});
        addItem(db, "C1234567", "cough syrup extra strong", 7, 10, 2,
                {{"Perpr", 55.25}, {"Stax", 1.75}, {"STP", 70.0}});
        addItem(db, "B1", "Bolts", 8, 40, 0, {{"Perpr", 1.5}, {"STP", 2.0}});
        ItemMasterWindow w(env);
        env.session().globals.dotMatrixPort = 3;
        env.session().globals.feedLinesAfterBill = 2;
        w.open();
        w.type(ItemGridTab::kCompany, "7");
        w.enter(ItemGridTab::kCompany);
        const qsizetype waitsBefore = env.prompt.waits().size();
        w.logic().clicked("Command4");
        QCOMPARE(w.port.opened, QStringList({"LPT3"}));
        VZ_COMPARE_GOLDEN(w.port.bytes("LPT3"), "stock_details.prn");
        // A line for every item listed is written beside the window.
        QCOMPARE(env.prompt.waits().size(), waitsBefore + 1);
        QCOMPARE(env.prompt.waits().last().title, QString("Stock Change Form"));
    }

    // The total adds the amounts as the lines print them: two lines of 10.125 print 10.13 each
    // and total 20.26, not 20.25.
    void stockDetailsTotalAddsItsLines()
    {
        TestEnv env;
        Database& db = env.db();
        addCompany(db, 7, "Acme Pharma");
        addItem(db, "A1", "Aspirin", 7, 1, 0, {{"Perpr", 10.125}, {"Stax", 0.0}, {"STP", 12.0}});
        addItem(db, "A2", "Arinac", 7, 1, 0, {{"Perpr", 10.125}, {"Stax", 0.0}, {"STP", 12.0}});
        ItemMasterWindow w(env);
        env.session().globals.dotMatrixPort = 3;
        w.open();
        w.type(ItemGridTab::kCompany, "7");
        w.enter(ItemGridTab::kCompany);
        w.logic().clicked("Command4");
        QByteArray total;
        for (const QByteArray& line : w.port.bytes("LPT3").split('\n'))
            if (line.startsWith("TOTAL :"))
                total = line.trimmed();
        QVERIFY2(total.endsWith(" 20.26"), total.constData());
    }

    void refusedPortPrintsNothing()
    {
        TestEnv env;
        addItem(env.db(), "A1", "Aspirin", 7, 1, 0);
        ItemMasterWindow w(env);
        env.session().globals.dotMatrixPort = 1;
        w.port.refused << "LPT1";
        w.open();
        env.prompt.expectMessage("Print Error", "The printer port LPT1 cannot be opened.");
        w.logic().clicked("Command4");
        VZ_VERIFY_PROMPT(env);
        QVERIFY(w.port.bytes("LPT1").isEmpty());
    }
};

VZ_TEST(ItemMasterGridTest)
#include "tst_item_master_grid.moc"
