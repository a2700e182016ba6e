/*
 * Checks that changing an item or company code carries the new code through the tables that must
 * follow, or else changes nothing. The helpers walk schemaTables() to find the code columns, so a
 * table added to the schema with such a column fails a test until it is put in a moving or a
 * refilled list. Tests seed the record to change beside a neighbour that must stay, call the
 * store, then compare rows. For refusals and faults they compare snapshots of all schema tables
 * taken before and after the call.
 */
#include "StockRows.h"

#include "data/Schema.h"
#include "data/StockRecount.h"
#include "stock/CodeChangeStore.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// The tables whose item codes move with the item, and those that reports and printouts refill.
// Every table of the schema with an item code column must be in one of the two lists.
const QStringList kMovingItemTables = {"stock",     "Invoice",     "return",    "SaleTrack",
                                       "stcard",    "StockReturn", "Expiry",    "Batch",
                                       "PerOrder",  "LastInv",     "Lastinv2",  "LastInv3",
                                       "ChngStock", "Chngstock2",  "Chngstock3"};
// These tables must keep the old code: the move test expects A1 in them and not A9. Both lists are
// searched case-sensitively, so names must be spelled as the schema spells them, "Lastinv2" beside
// "LastInv" included.
const QStringList kRefilledItemTables = {"PrintInv",   "printinv2", "PrintInv3", "TempQty",
                                         "TempArSale", "ArSale",    "GRP",       "YearSale"};

// RETURN is a reserved word in standard SQL, so this table's name is quoted before it is joined
// into a statement. Other names pass through unchanged.
QString codeChangeTableName(const QString& table)
{
    return table.compare("return", Qt::CaseInsensitive) == 0 ? QStringLiteral("\"return\"") : table;
}

// The item code column of a table, empty when it has none. Drafts call it `Code`; an integer
// `Code` is an account.
QString codeChangeItemColumn(const TableDef& table)
{
    // The first matching column wins. `ItemCode` matches in any case, since Expiry spells it
    // `Itemcode`, while `Code` must match exactly and hold text.
    for (const ColumnDef& column : table.columns) {
        if (column.name.compare("ItemCode", Qt::CaseInsensitive) == 0 ||
            (column.name == "Code" && column.type == ColumnType::Text))
            return column.name;
    }
    return {};
}

// Every row of every table, sorted, for proving that nothing changed.
QStringList codeChangeSnapshot(Database& db)
{
    // Rows are sorted within each table because a SELECT without ORDER BY promises no order.
    // Duplicates stay in, so losing one of two equal rows still shows, and the table name in front
    // tells equal rows of different tables apart.
    QStringList all;
    for (const TableDef& table : schemaTables()) {
        QStringList rows = queryRows(db, "SELECT * FROM " + codeChangeTableName(table.name));
        rows.sort();
        for (const QString& row : rows)
            all << table.name + ": " + row;
    }
    return all;
}

// Duplicates are kept, so comparing with {"A9", "B1"} proves that there is exactly one row for
// each code as well as which codes there are.
QStringList codeChangeCodesIn(Database& db, const QString& table, const QString& column)
{
    QStringList codes =
        queryRows(db, QString("SELECT %1 FROM %2").arg(column, codeChangeTableName(table)));
    codes.sort();
    return codes;
}

// Item A1 (company 5) with movements that make its stock 100 + 10 - 3 + 1 - 1 = 107 units and
// 2 - 1 = 1 bonus, its stored figures wrong; item B1 of company 6 beside it. Every other table
// with an item code gets one row under A1 and one under B1.
void addItemsEverywhere(Database& db)
{
    addCompany(db, 5, "Acme");
    addCompany(db, 6, "Bolt");
    // The stored Stock and Bonus are 0 on purpose: the right figures can only appear after a code
    // change if the change recounts the item.
    addItem(db, "A1", "Aspirin", 5, 0, 0, {{"OpStock", 100}, {"OpBonus", 0}});
    // The opening 40 and the movements of 0 agree with the stored 40, so B1 keeps its figure
    // whether or not it is recounted.
    addItem(db, "B1", "Bandage", 6, 40, 0, {{"OpStock", 40}, {"OpBonus", 0}});
    insertRow(db, "stcard", {{"nbr", 1}, {"ItemCode", "A1"}, {"Stock", 10}, {"Bonus", 2}});
    insertRow(db, "stcard", {{"nbr", 1}, {"ItemCode", "B1"}, {"Stock", 0}, {"Bonus", 0}});
    // Qty 3 and Ret 1 are the - 3 + 1 of the stock sum, and Bonus 1 brings the card's 2 bonus
    // units down to 1.
    addInvoiceLine(db, 1, 1, "A1", "Aspirin",
                   {{"Qty", 3}, {"Bonus", 1}, {"Ret", 1}, {"BonRet", 0}, {"Cmp", 5}});
    addInvoiceLine(db, 1, 2, "B1", "Bandage",
                   {{"Qty", 0}, {"Bonus", 0}, {"Ret", 0}, {"BonRet", 0}, {"Cmp", 6}});
    insertRow(db, "StockReturn", {{"nbr", 1}, {"ItemCode", "A1"}, {"Stock", 1}, {"Bonus", 0}});
    insertRow(db, "StockReturn", {{"nbr", 1}, {"ItemCode", "B1"}, {"Stock", 0}, {"Bonus", 0}});
    // These tables have their rows already. A second A1 row in `stock` would even get the change
    // refused, as two items with one code.
    const QStringList filled = {"stock", "stcard", "Invoice", "StockReturn"};
    for (const TableDef& table : schemaTables()) {
        const QString column = codeChangeItemColumn(table);
        if (column.isEmpty() || filled.contains(table.name))
            continue;
        for (const char* code : {"A1", "B1"})
            insertRow(db, codeChangeTableName(table.name), {{column, code}});
    }
}

// The column name is put in as text because a bound parameter can only supply a value; the item
// code is bound.
Value codeChangeStockOf(Database& db, const QString& code, const char* column = "Stock")
{
    return db.scalar(QString("SELECT %1 FROM stock WHERE ItemCode = ?").arg(column), {code});
}

// The tables whose company codes move with the company, and the one the area sale report refills.
// Every table of the schema with a company column must be in one of the two lists.
const QStringList kMovingCompanyTables = {"stock",     "stcard",     "Invoice",   "StockReturn",
                                          "ChngStock", "Chngstock2", "Chngstock3"};
const QStringList kRefilledCompanyTables = {"TempArSale"};

// Only a column named `Cmp` counts. The company table keeps its code in `SNO` and is not found
// here, so the company test checks it separately.
bool hasCompanyColumn(const TableDef& table)
{
    for (const ColumnDef& column : table.columns) {
        if (column.name.compare("Cmp", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Company 5 with an item, a purchase line, a sale line, a purchase return line and an unsaved
// card line on each of two workstations in each draft table; company 6 with the same, which stays.
void addCodeChangeCompanies(Database& db)
{
    addCompany(db, 5, "Acme");
    addCompany(db, 6, "Bolt");
    // The company code also serves as card and invoice number, so documents 5 belong to A1 and
    // documents 6 to B1.
    for (int cmp : {5, 6}) {
        const QString code = cmp == 5 ? "A1" : "B1";
        addItem(db, code, "Item " + code, cmp);
        insertRow(db, "stcard", {{"nbr", cmp}, {"ItemCode", code}, {"Cmp", cmp}});
        addInvoiceLine(db, cmp, 1, code, "Item " + code, {{"Cmp", cmp}});
        insertRow(db, "StockReturn", {{"nbr", cmp}, {"ItemCode", code}, {"Cmp", cmp}});
        // `CompN` holds the workstation here and `Cmp` the company. Each company gets two rows in
        // each of the three draft tables, so an update limited to one workstation would leave old
        // codes behind.
        for (const char* draft : {"ChngStock", "Chngstock2", "Chngstock3"}) {
            for (const char* workstation : {"DESK1", "DESK2"})
                insertRow(db, draft, {{"Code", code}, {"Cmp", cmp}, {"CompN", workstation}});
        }
    }
}

} // namespace

// Items and companies each have a test of a change that succeeds and a table of refusals; the
// fault test serves both through a flag.
class CodeChangeStoreTest : public QObject {
    Q_OBJECT
private slots:
    void itemCodeMovesEveryDocumentAndDraftButNotRefilledTables()
    {
        TestEnv env;
        Database& db = env.db();
        addItemsEverywhere(db);

        // The spaces around both codes must be trimmed: the row is found as "A1" and stored as
        // "A9".
        stock::changeItemCode(db, " A1 ", "A9 ");

        // Tables in neither list are collected and reported together after the loop, so one run
        // names them all.
        QStringList unlisted;
        for (const TableDef& table : schemaTables()) {
            const QString column = codeChangeItemColumn(table);
            if (column.isEmpty())
                continue;
            const QStringList codes = codeChangeCodesIn(db, table.name, column);
            // The extra parentheses keep the preprocessor from splitting the macro's arguments at
            // the comma inside the braces.
            if (kMovingItemTables.contains(table.name))
                QVERIFY2((codes == QStringList{"A9", "B1"}), qPrintable(table.name));
            else if (kRefilledItemTables.contains(table.name))
                QVERIFY2((codes == QStringList{"A1", "B1"}), qPrintable(table.name));
            else
                unlisted << table.name;
        }
        QVERIFY2(unlisted.isEmpty(),
                 qPrintable("item code tables with no decision: " + unlisted.join(", ")));

        // The stored figures were 0, so 107 and 1 show that the change recounted the item from its
        // moved documents.
        QCOMPARE(codeChangeStockOf(db, "A9").toLong(), 107);
        QCOMPARE(codeChangeStockOf(db, "A9", "Bonus").toLong(), 1);
        QCOMPARE(codeChangeStockOf(db, "A9", "ItemName").toText(), QString("Aspirin"));
        QCOMPARE(codeChangeStockOf(db, "B1").toLong(), 40);
        // The stored figures are what a full recount makes of them.
        const QStringList before = queryRows(db, "SELECT ItemCode, Stock, Bonus FROM stock");
        // `before` was read after the code change, so equal rows mean the recount found nothing
        // left to correct.
        RecountStock(db, StockFilter::all());
        QCOMPARE(queryRows(db, "SELECT ItemCode, Stock, Bonus FROM stock"), before);
    }

    void failedChangeLeavesEveryTableAndReachesTheCaller_data()
    {
        QTest::addColumn<bool>("company");
        QTest::newRow("item code") << false;
        QTest::newRow("company code") << true;
    }

    void failedChangeLeavesEveryTableAndReachesTheCaller()
    {
        QFETCH(bool, company);
        TestEnv env;
        Database& db = env.db();
        // One data set serves both cases, as it holds company 5 as well as item A1.
        addItemsEverywhere(db);
        const QStringList before = codeChangeSnapshot(db);

        // Passed as the store's last argument and thrown from inside the change, so the store has
        // to undo its work and let the error through.
        const auto fault = [] {
            throw DbError("disk full");
        };
        try {
            if (company)
                stock::changeCompanyCode(db, 5, 9, "Acme Ltd", fault);
            else
                stock::changeItemCode(db, "A1", "A9", fault);
            // Reached only if the call returns normally, which would mean that the store swallowed
            // the error.
            QFAIL("the fault did not reach the caller");
        } catch (const DbError& e) {
            QCOMPARE(e.message(), QString("disk full"));
        }
        // The snapshot covers tables the change would not touch too, so a stray write anywhere in
        // the schema shows.
        QCOMPARE(codeChangeSnapshot(db), before);
    }

    void itemCodeChangeRefusedWithNothingStored_data()
    {
        QTest::addColumn<QString>("oldCode");
        QTest::addColumn<QString>("newCode");
        QTest::addColumn<QString>("secondItem"); // another stock row's code, empty for none
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Blank, unknown and unchanged codes give a warning; a code held by more than one item, or
        // already in use, is critical.
        const int warning = int(PromptIcon::Warning);
        const int critical = int(PromptIcon::Critical);
        QTest::newRow("unknown old code") << "Z9"
                                          << "A9"
                                          << "" << warning << "Item Not Found"
                                          << "Item with code Z9 does not exist";
        // The twin joins the seeded A1, which gives the "2 Items" of the text.
        QTest::newRow("two items with the old code")
            << "A1"
            << "A9"
            << "A1" << critical << "More than one items"
            << "2 Items with the code : A1 exist. Can not change";
        // B1 is in the seeded data, and the name in the text comes from its stock row.
        QTest::newRow("new code in use") << "A1"
                                         << "B1"
                                         << "" << critical << "Item Code in Use"
                                         << "The Code is already in use for item with Name : "
                                            "Bandage";
        // With two holders of the new code the count is reported, not the "in use" text that a
        // single holder gets.
        QTest::newRow("two items with the new code")
            << "A1"
            << "B1"
            << "B1" << critical << "More than one items"
            << "2 Items with the code : B1 exist. Can not change";
        // Spaces alone count as blank and get a text of their own instead of "does not exist".
        QTest::newRow("blank old code") << "  "
                                        << "A9"
                                        << "" << warning << "Code Change"
                                        << "Enter the item code to change.";
        QTest::newRow("blank new code") << "A1"
                                        << " "
                                        << "" << warning << "Code Change"
                                        << "Enter the new item code.";
        // "A1 " equals "A1" once trimmed. A1 is itself in stock, so this text also shows that
        // sameness is tested before the new code is looked up as in use.
        QTest::newRow("unchanged code") << "A1"
                                        << "A1 "
                                        << "" << warning << "Code Change"
                                        << "The new item code is the same as the previous one.";
    }

    void itemCodeChangeRefusedWithNothingStored()
    {
        QFETCH(QString, oldCode);
        QFETCH(QString, newCode);
        QFETCH(QString, secondItem);
        QFETCH(int, icon);
        QFETCH(QString, title);
        QFETCH(QString, text);
        TestEnv env;
        Database& db = env.db();
        addItemsEverywhere(db);
        // The twin is added ahead of the snapshot, so it belongs to the state that must survive
        // the refusal.
        if (!secondItem.isEmpty())
            addItem(db, secondItem, "Twin", 6);
        const QStringList before = codeChangeSnapshot(db);

        try {
            stock::changeItemCode(db, oldCode, newCode);
            QFAIL("the change was not refused");
        } catch (const stock::CodeChangeRefused& refused) {
            QCOMPARE(int(refused.icon), icon);
            QCOMPARE(refused.title, title);
            QCOMPARE(refused.text, text);
        }
        QCOMPARE(codeChangeSnapshot(db), before);
    }

    // Rows a deleted item left under the new code would join the renamed item.
    void itemCodeChangeRefusedOverRowsLeftUnderTheNewCode()
    {
        TestEnv env;
        Database& db = env.db();
        addItemsEverywhere(db);
        // Z7 has no row in `stock`, so looking there alone would call the code free. This Expiry
        // row is the only reason to refuse, and the text must name its table.
        insertRow(db, "Expiry", {{"Itemcode", "Z7"}, {"Batch", "OLD"}, {"Qty", 40}});
        const QStringList before = codeChangeSnapshot(db);
        try {
            stock::changeItemCode(db, "A1", "Z7");
            QFAIL("the change was not refused");
        } catch (const stock::CodeChangeRefused& refused) {
            QCOMPARE(refused.title, QString("Item Code in Use"));
            QCOMPARE(refused.text, QString("Rows of another item are still stored under the code : "
                                           "Z7 (Expiry). Can not change"));
        }
        QCOMPARE(codeChangeSnapshot(db), before);
    }

    void companyCodeMovesItsRowItemsAndDocumentLines()
    {
        TestEnv env;
        Database& db = env.db();
        addCodeChangeCompanies(db);

        stock::changeCompanyCode(db, 5, 9, "Acme Ltd");

        // Asking for 5, 6 and 9 and getting two rows proves that 5 is gone, that 9 took its place
        // with the new name, and that 6 is untouched.
        QCOMPARE(queryRows(db, "SELECT SNO, Name FROM company WHERE SNO IN (5, 6, 9) ORDER BY SNO"),
                 (QStringList{"6|Bolt", "9|Acme Ltd"}));
        // The item codes stay as they were; only the company beside A1 turns from 5 to 9.
        for (const char* table : {"stock", "stcard", "Invoice", "StockReturn"}) {
            QCOMPARE(
                queryRows(db, QString("SELECT ItemCode, Cmp FROM %1 ORDER BY ItemCode").arg(table)),
                (QStringList{"A1|9", "B1|6"}));
        }
        // A card recovered on either workstation saves its lines under the new code.
        for (const char* draft : {"ChngStock", "Chngstock2", "Chngstock3"}) {
            QCOMPARE(
                queryRows(
                    db, QString("SELECT CompN, Code, Cmp FROM %1 ORDER BY CompN, Code").arg(draft)),
                (QStringList{"DESK1|A1|9", "DESK1|B1|6", "DESK2|A1|9", "DESK2|B1|6"}));
        }
        // The two loops above read the seven moving tables by name, so this pass only looks for
        // tables that are in neither list.
        QStringList unlisted;
        for (const TableDef& table : schemaTables()) {
            if (hasCompanyColumn(table) && !kMovingCompanyTables.contains(table.name) &&
                !kRefilledCompanyTables.contains(table.name))
                unlisted << table.name;
        }
        QVERIFY2(unlisted.isEmpty(),
                 qPrintable("company code tables with no decision: " + unlisted.join(", ")));
    }

    void companyCodeChangeRefusedWithNothingStored_data()
    {
        QTest::addColumn<int>("oldCode");
        QTest::addColumn<int>("newCode");
        QTest::addColumn<int>("secondCompany"); // another company row's code, 0 for none
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("unknown old code") << 7 << 9 << 0 << "Company not found"
                                          << "Company with code : 7 does not exist";
        // Code 9 is free here, so the refusal can only come from the old code being held twice.
        QTest::newRow("two companies with the old code")
            << 5 << 9 << 5 << "More than one company"
            << "2 Companies with the code : 5 exist. Can not change";
        QTest::newRow("new code in use") << 5 << 6 << 0 << "Company code exist"
                                         << "Company with code : 6 already exist. Can not change";
        QTest::newRow("two companies with the new code")
            << 5 << 6 << 6 << "More than one Company"
            << "2 Companies with the code : 6 exist. Can not change";
        // There is no separate text for an unchanged code as there is for items: company 5 itself
        // makes the new code 5 count as taken.
        QTest::newRow("unchanged code") << 5 << 5 << 0 << "Company code exist"
                                        << "Company with code : 5 already exist. Can not change";
    }

    void companyCodeChangeRefusedWithNothingStored()
    {
        QFETCH(int, oldCode);
        QFETCH(int, newCode);
        QFETCH(int, secondCompany);
        QFETCH(QString, title);
        QFETCH(QString, text);
        TestEnv env;
        Database& db = env.db();
        addCodeChangeCompanies(db);
        // The twin has the same SNO as a seeded company, which makes the count of 2 in the texts.
        if (secondCompany != 0)
            addCompany(db, secondCompany, "Twin");
        const QStringList before = codeChangeSnapshot(db);

        try {
            // The new name travels with the code, so the snapshot also proves that "Renamed" was
            // not stored on its own.
            stock::changeCompanyCode(db, oldCode, newCode, "Renamed");
            QFAIL("the change was not refused");
        } catch (const stock::CodeChangeRefused& refused) {
            // Company refusals are all critical, so the data table has no icon column.
            QCOMPARE(refused.icon, PromptIcon::Critical);
            QCOMPARE(refused.title, title);
            QCOMPARE(refused.text, text);
        }
        QCOMPARE(codeChangeSnapshot(db), before);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output is included below, after the
// class definition it needs.
VZ_TEST(CodeChangeStoreTest)
#include "tst_code_change_store.moc"
