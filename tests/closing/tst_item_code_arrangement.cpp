// The renumbering of the item codes: the codes 1, 2, 3 ... by item name, carried into every
// table that holds item codes in one transaction, the stock figures unchanged.

#include "closing/ItemCodeArrangement.h"
#include "data/DbError.h"
#include "data/ItemCodeColumns.h"
#include "stock/StockRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

QString arrangedTable(const TableColumn& target)
{
    return QString::fromLatin1(target.table);
}

// Zinc (old code A1), Aspirin (B7) and Brufen (1: the code Aspirin gets) with movements that make
// their stock 100 + 10 - 3 + 1 - 1 = 107, 50 + 5 = 55 and 20 - 4 = 16 units; every other table that
// holds item codes gets one row per item.
void addThreeItemsEverywhere(Database& db)
{
    addCompany(db, 5, "Acme");
    addItem(db, "A1", "Zinc", 5, 0, 0, {{"OpStock", 100}, {"OpBonus", 0}});
    addItem(db, "B7", "Aspirin", 5, 0, 0, {{"OpStock", 50}, {"OpBonus", 2}});
    addItem(db, "1", "Brufen", 5, 0, 0, {{"OpStock", 20}, {"OpBonus", 0}});
    insertRow(db, "stcard", {{"nbr", 1}, {"ItemCode", "A1"}, {"Stock", 10}, {"Bonus", 2}});
    insertRow(db, "stcard", {{"nbr", 1}, {"ItemCode", "B7"}, {"Stock", 5}, {"Bonus", 0}});
    // The zero rows add nothing to the stock. They are there because the test expects exactly
    // three codes in each table, one per item.
    insertRow(db, "stcard", {{"nbr", 1}, {"ItemCode", "1"}, {"Stock", 0}, {"Bonus", 0}});
    addInvoiceLine(db, 1, 1, "A1", "Zinc", {{"Qty", 3}, {"Bonus", 1}, {"Ret", 1}, {"BonRet", 0}});
    addInvoiceLine(db, 1, 2, "B7", "Aspirin",
                   {{"Qty", 0}, {"Bonus", 0}, {"Ret", 0}, {"BonRet", 0}});
    addInvoiceLine(db, 1, 3, "1", "Brufen", {{"Qty", 4}, {"Bonus", 0}, {"Ret", 0}, {"BonRet", 0}});
    insertRow(db, "StockReturn", {{"nbr", 1}, {"ItemCode", "A1"}, {"Stock", 1}, {"Bonus", 0}});
    insertRow(db, "StockReturn", {{"nbr", 1}, {"ItemCode", "B7"}, {"Stock", 0}, {"Bonus", 0}});
    insertRow(db, "StockReturn", {{"nbr", 1}, {"ItemCode", "1"}, {"Stock", 0}, {"Bonus", 0}});
    for (const TableColumn& target : kItemCodeColumns) {
        const QString table = arrangedTable(target);
        // These four tables got their rows above, with quantities. A second row per item would
        // make codesIn return six codes instead of three.
        if (QStringList{"stock", "stcard", "Invoice", "StockReturn"}.contains(table))
            continue;
        for (const char* code : {"A1", "B7", "1"})
            insertRow(db, table, {{QString::fromLatin1(target.column), code}});
    }
}

// The codes of a table, sorted.
QStringList codesIn(Database& db, const TableColumn& target)
{
    QStringList codes = queryRows(
        db, QString("SELECT %1 FROM %2").arg(QLatin1String(target.column), arrangedTable(target)));
    codes.sort();
    return codes;
}

// Each item's net stock by its name.
QStringList netStockByName(Database& db)
{
    // The join runs over the item code but the result shows the name, so lists read before and
    // after a renumbering can be compared directly.
    return queryRows(db, "SELECT s.ItemName, q.NQTy, q.NBon FROM stock s, QNetStock q "
                         "WHERE q.Itemcode = s.ItemCode ORDER BY s.ItemName");
}

// Every table's codes, for proving that nothing moved.
QStringList allCodes(Database& db)
{
    // Each entry is a table name with its sorted codes, repeats included. Sorting hides which row
    // holds which code, so the callers compare netStockByName as well.
    QStringList all;
    for (const TableColumn& target : kItemCodeColumns)
        all << arrangedTable(target) + ": " + codesIn(db, target).join(',');
    return all;
}

} // namespace

class ItemCodeArrangementTest : public QObject {
    Q_OBJECT
private slots:
    // The new codes are Aspirin B7 to 1, Brufen 1 to 2 and Zinc A1 to 3. Aspirin's new code is
    // still Brufen's old one when the run starts, so rewriting one item after another in place
    // would mix the rows of the two.
    void codesFollowTheNamesInEveryTable()
    {
        TestEnv env;
        Database& db = env.db();
        addThreeItemsEverywhere(db);
        // The bonus follows the same signs as the quantity: Zinc has 0 + 2 - 1 + 0 - 0 = 1, and
        // Aspirin keeps its opening 2.
        const QStringList stockBefore = netStockByName(db);
        QCOMPARE(stockBefore, QStringList({"Aspirin|55|2", "Brufen|16|0", "Zinc|107|1"}));

        // The result counts the items numbered, not the codes changed: the second run below
        // returns 3 as well, although no code moves.
        QCOMPARE(closing::arrangeItemCodes(db), qint64(3));

        QCOMPARE(queryRows(db, "SELECT ItemName, ItemCode FROM stock ORDER BY ItemName"),
                 QStringList({"Aspirin|1", "Brufen|2", "Zinc|3"}));
        // Exactly 1, 2 and 3 means that no old code stayed behind and no row was lost or doubled.
        // The inner parentheses keep the macro from splitting its arguments at the commas in the
        // braces, and the table name is printed on failure.
        for (const TableColumn& target : kItemCodeColumns)
            QVERIFY2((codesIn(db, target) == QStringList{"1", "2", "3"}), target.table);
        // The lines went with their items: Zinc's sale line is under Zinc's new code.
        QCOMPARE(queryRows(db, "SELECT ItemName, ItemCode FROM Invoice ORDER BY nbr"),
                 QStringList({"Zinc|3", "Aspirin|1", "Brufen|2"}));
        QCOMPARE(netStockByName(db), stockBefore);

        // Once more: the codes stand in order already, and stay.
        QCOMPARE(closing::arrangeItemCodes(db), qint64(3));
        QCOMPARE(queryRows(db, "SELECT ItemName, ItemCode FROM stock ORDER BY ItemName"),
                 QStringList({"Aspirin|1", "Brufen|2", "Zinc|3"}));
    }

    void codesRunWithoutGapsOrRepeats_data()
    {
        QTest::addColumn<QStringList>("items"); // "code|name"
        QTest::addColumn<QStringList>("coded"); // "name|new code|old code" by new code
        QTest::newRow("empty master") << QStringList{} << QStringList{};
        // X9 is added before X10 and Avil last, so numbering in the order of insertion would fail
        // here. The name decides first, the old code only between the two Panadol rows.
        QTest::newRow("equal names by old code")
            << QStringList{"X9|Panadol", "X10|Panadol", "C|Avil"}
            << QStringList{"Avil|1|C", "Panadol|2|X10", "Panadol|3|X9"};
        QTest::newRow("codes already in order")
            << QStringList{"1|Avil", "2|Brufen"} << QStringList{"Avil|1|1", "Brufen|2|2"};
    }
    void codesRunWithoutGapsOrRepeats()
    {
        QFETCH(QStringList, items);
        QFETCH(QStringList, coded);
        TestEnv env;
        Database& db = env.db();
        for (const QString& item : items) {
            const QStringList parts = item.split('|');
            // The batch keeps a copy of the old code, because ItemCode itself is overwritten and
            // the expected rows must still tell two items of the same name apart.
            addItem(db, parts[0], parts[1], 0, 0, 0, {{"Batch", parts[0]}});
        }
        QCOMPARE(closing::arrangeItemCodes(db), qint64(coded.size()));
        // Sorted here by the code as a number; as text, a code 10 would come before 2.
        QStringList byCode = queryRows(db, "SELECT ItemName, ItemCode, Batch FROM stock");
        std::sort(byCode.begin(), byCode.end(), [](const QString& a, const QString& b) {
            return a.section('|', 1, 1).toInt() < b.section('|', 1, 1).toInt();
        });
        QCOMPARE(byCode, coded); // "X10" comes before "X9" as text
    }

    // Refusals and failures change nothing.
    void aRefusalOrAFailureChangesNothing_data()
    {
        // The problem selects what is prepared before the run. The title stays empty for the
        // fault, since a DbError is checked by its text alone.
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("two items share a code")
            << "shared"
            << "More than one items"
            << "2 Items with the code : B7 exist. Can not change";
        // No item has the code 2 yet, but Brufen is about to get it and would take over the
        // leftover Expiry row with its 5 units. The run has to refuse instead.
        QTest::newRow("a deleted item's batch under a new code")
            << "left"
            << "Item Code in Use"
            << "Rows of another item are still stored under the code : 2 (Expiry). Can not "
               "change";
        QTest::newRow("failure before the commit") << "fault" << QString() << "disk I/O error";
    }
    void aRefusalOrAFailureChangesNothing()
    {
        QFETCH(QString, problem);
        QFETCH(QString, title);
        QFETCH(QString, text);
        TestEnv env;
        Database& db = env.db();
        addThreeItemsEverywhere(db);
        if (problem == "shared")
            addItem(db, "B7", "Bandage", 5);
        if (problem == "left")
            insertRow(db, "Expiry", {{"Itemcode", "2"}, {"Qty", 5}});
        // Taken after the extra row was added, so the comparison at the end expects that row to be
        // still there.
        const QStringList before = allCodes(db);
        const QStringList stockBefore = netStockByName(db);
        std::function<void()> fault;
        // For the two refusals the function stays empty and is passed on like that.
        if (problem == "fault")
            fault = [] {
                throw DbError("disk I/O error");
            };
        try {
            closing::arrangeItemCodes(db, fault);
            QFAIL("arranged");
        } catch (const closing::ItemCodesRefused& refused) {
            QCOMPARE(refused.title, title);
            QCOMPARE(refused.text, text);
        } catch (const DbError& error) {
            // Only the fault row may end in a DbError; a database error in place of a refusal
            // fails the test here.
            QCOMPARE(problem, QString("fault"));
            QCOMPARE(QString::fromUtf8(error.what()), text);
        }
        QCOMPARE(allCodes(db), before);
        QCOMPARE(netStockByName(db), stockBefore);
    }
};

// Q_OBJECT stands in a source file here, so the moc output has to be included below the class.
VZ_TEST(ItemCodeArrangementTest)
#include "tst_item_code_arrangement.moc"
