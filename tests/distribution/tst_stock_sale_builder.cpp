/*
 * Checks how buildStockSaleTable fills GRP with one row per chosen item for a period, and how
 * packedQuantity writes a quantity as packs and pieces. The table tests start from a fresh
 * TestEnv, store items with their current quantity and dated movements, and build for March 2026
 * through marchOf. They then read GRP back by workstation key, with compareRow for named columns
 * of one item and rowsOf for a short form of all the rows. The key is what separates workstations
 * sharing the table, so building and reading must use the same one.
 */
#include "StockSaleRows.h"
#include "data/DbHelpers.h"
#include "data/ReportCommands.h"
#include "distribution/StockSaleBuilder.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::distribution;

namespace {

// Options for the whole of March 2026, both end dates included; groups, packing and the other
// choices stay at their defaults until a test sets them.
StockSaleOptions marchOf(int company)
{
    StockSaleOptions options;
    options.company = company;
    options.start = QDate(2026, 3, 1);
    options.end = QDate(2026, 3, 31);
    return options;
}

// "Column=value" pairs of the workstation's row of an item; numbers compare as numbers.
void compareRow(Database& db, const QString& key, const QString& code, const QStringList& expected)
{
    // Each pair is read on its own and split at the first "=", so the expected value may itself
    // hold one. A failed check leaves this helper but not the calling test, which is why the
    // callers make it their last step.
    for (const QString& pair : expected) {
        const QString column = pair.section('=', 0, 0);
        const QString want = pair.section('=', 1);
        const Value got = GetFieldValue(db, "GRP", column, "CompN = ? AND Itemcode = ?",
                                        {Value(key), Value(code)});
        // qFuzzyCompare cannot compare against zero, so both sides are raised by 1: an expected
        // SaleU=0 is compared as 1 with 1. Quantities in packs, such as "7/5", are text and take
        // the other branch, as does a NULL.
        if (got.isNumber())
            QVERIFY2(qFuzzyCompare(got.toDouble() + 1, want.toDouble() + 1),
                     qPrintable(column + ": " + got.debugText() + " against " + want));
        else
            QCOMPARE(got.textOr("NULL") + " (" + column + ")", want + " (" + column + ")");
    }
}

// Gives each row as text like "101|A|89|12|96", in item order so that the result can be compared
// with a plain list.
QStringList rowsOf(Database& db, const QString& key)
{
    return test::queryRows(db,
                           "SELECT Itemcode, Grop, OpBal, SaleU, CBal FROM GRP WHERE CompN = ? "
                           "ORDER BY Itemcode",
                           {Value(key)});
}

} // namespace

// The stock-and-sale table: the figures of an item's period worked back from its current
// quantity, the items chosen, and the rows of each workstation.
class StockSaleBuilderTest : public QObject {
    Q_OBJECT
private slots:
    // The statement's columns add up: opening + received - returned to the supplier - net sale
    // = closing (89 + 20 - 4 - 9 = 96).
    void figuresOfAMonth_data()
    {
        QTest::addColumn<bool>("packing");
        QTest::addColumn<bool>("bonusSplit");
        QTest::addColumn<QStringList>("expected");
        // One item at a price of 10. Net sale is 12 - 3 = 9, and the values are quantity times
        // price: 89 gives 890, 96 gives 960, 12 gives 120. The received value is taken after the
        // supplier's return: (20 - 4) x 10 = 160.
        QTest::newRow("plain") << false << false
                               << QStringList{"OpBal=89",   "RecS=20",     "SaleU=12",
                                              "Ret=3",      "NetS=9",      "CBal=96",
                                              "PrRet=4",    "TP=10",       "OpVal=890",
                                              "RecVal=160", "NSalVal=90",  "BalVal=960",
                                              "TotVal=120", "BonRet=NULL", "Grop=A"};
        // The quantities become packs/pieces text: 89 = 7 x 12 + 5 is "7/5" and 96 is "8/0". The
        // values do not change, and PrRet stays a plain 4.
        QTest::newRow("in packs of 12")
            << true << false
            << QStringList{"OpBal=7/5", "RecS=1/8",  "SaleU=1/0",  "Ret=0/3",    "NetS=0/9",
                           "CBal=8/0",  "OpVal=890", "RecVal=160", "BalVal=960", "PrRet=4"};
        // SaleU falls from 12 to 10, so 2 units are split off; NetS is 10 - 3 = 7 and TotVal 10 x
        // 10 = 100. The closing stays 96, so the sum needs those 2 as well: 89 + 20 - 4 - 7 - 2 =
        // 96. OpVal and RecVal hold 2 and 30 instead of 890 and 160, so they cannot be read
        // without knowing this option.
        QTest::newRow("bonus split")
            << false << true
            << QStringList{"OpBal=89",   "RecS=20",  "SaleU=10",  "Ret=3",      "NetS=7",
                           "CBal=96",    "OpVal=2",  "RecVal=30", "NSalVal=90", "BalVal=960",
                           "TotVal=100", "BonRet=0", "PrRet=4"};
    }
    void figuresOfAMonth()
    {
        QFETCH(bool, packing);
        QFETCH(bool, bonusSplit);
        QFETCH(QStringList, expected);
        test::TestEnv env;
        test::addMarchOfOneItem(env.db());
        StockSaleOptions options = marchOf(1);
        options.packing = packing;
        options.bonusSplit = bonusSplit;
        const QString key = env.session().globals.workstationKey;
        // The builder returns the number of rows it wrote, here the one item.
        QCOMPARE(buildStockSaleTable(env.db(), key, options), 1);
        compareRow(env.db(), key, "101", expected);
    }

    // A movement of 5 on a day at the edge of March (current quantity 50). Units sent back to
    // a supplier left the current quantity too: the opening and the closing before they went
    // back still hold them.
    void movementsAtThePeriodsEdges_data()
    {
        // Both figures are worked back from the current 50. Movements after the end are undone to
        // get the closing, and those within the period are undone as well to get the opening. A
        // later sale of 5 therefore gives 55 for both, a later purchase 45 for both, and one
        // before the start changes neither.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("bonusSplit");
        QTest::addColumn<QStringList>("expected");
        // Sales on the first and the last day belong to March: the closing is the current 50 and
        // the opening 50 + 5 = 55.
        QTest::newRow("sale on the end date")
            << "Invoice" << QDate(2026, 3, 31) << false
            << QStringList{"OpBal=55", "SaleU=5", "CBal=50", "BalVal=250"};
        QTest::newRow("sale the day after") << "Invoice" << QDate(2026, 4, 1) << false
                                            << QStringList{"OpBal=55", "SaleU=0", "CBal=55"};
        QTest::newRow("sale on the start date") << "Invoice" << QDate(2026, 3, 1) << false
                                                << QStringList{"OpBal=55", "SaleU=5", "CBal=50"};
        QTest::newRow("sale the day before") << "Invoice" << QDate(2026, 2, 28) << false
                                             << QStringList{"OpBal=50", "SaleU=0", "CBal=50"};
        QTest::newRow("purchase after the end") << "stcard" << QDate(2026, 4, 1) << false
                                                << QStringList{"OpBal=45", "RecS=0", "CBal=45"};
        // Nothing was received and 5 went back, so the received value is negative: (0 - 5) x 5 =
        // -25. The opening value is 55 x 5 = 275.
        QTest::newRow("supplier return in the period")
            << "StockReturn" << QDate(2026, 3, 9) << false
            << QStringList{"OpBal=55", "OpVal=275",  "PrRet=5",
                           "CBal=50",  "BalVal=250", "RecVal=-25"};
        QTest::newRow("supplier return after the end")
            << "StockReturn" << QDate(2026, 4, 1) << false
            << QStringList{"OpBal=55", "PrRet=0", "CBal=55", "BalVal=275"};
        QTest::newRow("supplier return the day before")
            << "StockReturn" << QDate(2026, 2, 28) << false
            << QStringList{"OpBal=50", "PrRet=0", "CBal=50"};
        // The bonus split must not change how a supplier's return is undone, so the quantities
        // match the plain cases. RecVal is left out, as it holds another figure under this option.
        QTest::newRow("supplier return in the period, bonus split")
            << "StockReturn" << QDate(2026, 3, 9) << true
            << QStringList{"OpBal=55", "PrRet=5", "CBal=50", "BalVal=250"};
        QTest::newRow("supplier return after the end, bonus split")
            << "StockReturn" << QDate(2026, 4, 1) << true
            << QStringList{"OpBal=55", "PrRet=0", "CBal=55", "BalVal=275"};
    }
    void movementsAtThePeriodsEdges()
    {
        QFETCH(QString, table);
        QFETCH(QDate, day);
        QFETCH(bool, bonusSplit);
        QFETCH(QStringList, expected);
        test::TestEnv env;
        Database& db = env.db();
        // Price 5 and current quantity 50, which already reflects the movement added below.
        test::addStockItem(db, "7", "Brufen", 1, "B", 5, 50);
        // A sale line needs its quantity and bonus in separate columns, while both other tables
        // take the same kind of card line.
        if (table == "Invoice")
            test::addSaleLine(db, 70, day, "7", {{"Qty", 5}, {"Bonus", 0}});
        else
            test::addCardLine(db, table, day, "7", 5);
        const QString key = env.session().globals.workstationKey;
        StockSaleOptions options = marchOf(1);
        options.bonusSplit = bonusSplit;
        buildStockSaleTable(db, key, options);
        compareRow(db, key, "7", expected);
    }

    void itemsChosen_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("transactedOnly");
        QTest::addColumn<QStringList>("rows"); // Itemcode|Grop|OpBal|SaleU|CBal
        // Sold 1 in March with 8 left, so the opening is 8 + 1 = 9. The other three have no
        // movement and open as they close.
        const QString moved = "201|A|9|1|8";
        const QString still = "202|C|4|0|4";
        // An item without a group is written with group A, yet a range of groups does not find it:
        // "a to z" below leaves 203 out although its row would read A.
        const QString noGroup = "203|A|3|0|3";
        const QString lowerC = "204|c|2|0|2";
        // Empty group bounds mean no group condition at all, so the item without a group is listed
        // too.
        QTest::newRow("every group") << 1 << ""
                                     << "" << false << QStringList{moved, still, noGroup, lowerC};
        // The bounds are compared without case, so C to C also takes the item in group "c", whose
        // row keeps its lower-case letter.
        QTest::newRow("C to C") << 1 << "C"
                                << "C" << false << QStringList{still, lowerC};
        QTest::newRow("a to z, without case") << 1 << "a"
                                              << "z" << false << QStringList{moved, still, lowerC};
        // Only 201 has a movement in March, so the items that merely hold stock drop out.
        QTest::newRow("transacted only") << 1 << ""
                                         << "" << true << QStringList{moved};
        QTest::newRow("company without items") << 3 << ""
                                               << "" << false << QStringList();
    }
    void itemsChosen()
    {
        QFETCH(int, company);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, transactedOnly);
        QFETCH(QStringList, rows);
        test::TestEnv env;
        Database& db = env.db();
        test::addStockItem(db, "201", "Amoxil", 1, "A", 1, 8);
        test::addSaleLine(db, 2010, QDate(2026, 3, 3), "201", {{"Qty", 1}, {"Bonus", 0}});
        test::addStockItem(db, "202", "Calpol", 1, "C", 1, 4);
        test::addStockItem(db, "203", "Dettol", 1, QString(), 1, 3);
        test::addStockItem(db, "204", "Cac-1000", 1, "c", 1, 2);
        // An item of company 2, which no row asks for, so it must not turn up in a list.
        test::addStockItem(db, "301", "Other", 2, "A", 1, 7);
        const QString key = env.session().globals.workstationKey;
        StockSaleOptions options = marchOf(company);
        options.fromGroup = from;
        options.toGroup = to;
        options.transactedOnly = transactedOnly;
        buildStockSaleTable(db, key, options);
        QCOMPARE(rowsOf(db, key), rows);
    }

    // A failure just before the commit leaves the workstation's earlier rows as they were.
    void aFailedBuildKeepsTheEarlierRows()
    {
        test::TestEnv env;
        Database& db = env.db();
        test::addMarchOfOneItem(db);
        const QString key = env.session().globals.workstationKey;
        buildStockSaleTable(db, key, marchOf(1));
        const QStringList before = rowsOf(db, key);
        StockSaleOptions packed = marchOf(1);
        // Packing would turn the quantities into text like "7/5", so rows from the failed build
        // could not be mistaken for the earlier ones.
        packed.packing = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, buildStockSaleTable(db, key, packed, [] {
                                     throw std::runtime_error("disk full");
                                 }));
        QCOMPARE(rowsOf(db, key), before);
        // Confirms that there were earlier rows to lose; two empty lists would also have compared
        // equal.
        QCOMPARE(before, QStringList{"101|A|89|12|96"});
    }

    // Each workstation replaces and reads only its own rows.
    void workstationsKeepTheirOwnRows()
    {
        test::TestEnv env;
        Database& db = env.db();
        test::addMarchOfOneItem(db, 1, "101");
        // The same movements under another company, item and group, so the two workstations' rows
        // can be told apart while their figures agree.
        test::addMarchOfOneItem(db, 2, "102", "Brufen Syrup", "B");
        // Another machine name gives the second session its own workstation key. It is declared
        // before the session and so outlives it.
        test::FakeSystemInfo counter2("COUNTER2");
        std::unique_ptr<AppSession> other = env.workstationSession(counter2);
        const QString mine = env.session().globals.workstationKey;
        const QString theirs = other->globals.workstationKey;
        buildStockSaleTable(db, mine, marchOf(1));
        buildStockSaleTable(other->db(), theirs, marchOf(2));
        // The second build under the first key must replace that key's row without doubling it,
        // and must leave the row written in between by the other workstation.
        buildStockSaleTable(db, mine, marchOf(1));
        QCOMPARE(rowsOf(db, mine), QStringList{"101|A|89|12|96"});
        QCOMPARE(rowsOf(db, theirs), QStringList{"102|B|89|12|96"});

        // The report reads the table through its own connection, with the key as parameter, and
        // gets one parent and one child row although GRP holds two. The closing value is 96 x 10 =
        // 960.
        const ReportResult read =
            runReportCommand(*env.session().reportConnection, "GrpG", {{"compn", Value(mine)}});
        QCOMPARE(read.parent.rows.size(), 1);
        QCOMPARE(read.children.at(0).rows.size(), 1);
        QCOMPARE(read.children.at(0).value(0, "itemcode").toText(), QString("101"));
        QCOMPARE(read.children.at(0).value(0, "Clval").toDouble(), 960.0);
    }

    void packedQuantities_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("pack");
        QTest::addColumn<QString>("text");
        // The pack size divides the quantity: 25 = 2 x 10 + 5 gives "2/5".
        QTest::newRow("packs and pieces") << 25 << 10 << "2/5";
        QTest::newRow("thirty in twelves") << 30 << 12 << "2/6";
        // The division rounds towards zero and both parts carry the sign: -1 x 10 - 5 = -15.
        QTest::newRow("negative") << -15 << 10 << "-1/-5";
        // A pack size of 0 would mean dividing by zero, so the quantity is written as it stands,
        // without a slash.
        QTest::newRow("no pack size") << 30 << 0 << "30";
    }
    void packedQuantities()
    {
        QFETCH(int, quantity);
        QFETCH(int, pack);
        QFETCH(QString, text);
        QCOMPARE(packedQuantity(quantity, pack), text);
    }
};

VZ_TEST(StockSaleBuilderTest)
#include "tst_stock_sale_builder.moc"
