/*
 * Checks stored figures that are worked out from other rows: stock counts, customer and supplier
 * running balances, the cash book and the month's summary row. Each test builds a database of its
 * own through TestEnv, writes the source rows, calls the routine under test and reads the stored
 * figures back as plain lists. Expected values are either worked by hand or recomputed here with
 * simple statements and loops that take no shortcut. The random tests change a ledger step by step
 * and compare after each step, so a failure shows at the change that caused it. Their seeds are
 * constants, so a failing run can be repeated.
 */
#include "data/Balances.h"
#include "data/CashBook.h"
#include "data/Money.h"
#include "data/StockRecount.h"
#include "data/Transaction.h"
#include "support/InjectedFaults.h"
#include "support/SampleRows.h"
#include "support/SupplierLedgerWalk.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

#include <algorithm>
#include <random>

using namespace vz;
using test::expectedSupplierBalances;
using test::insertRow;

namespace {

// Figures drawn from a fixed seed, for the walks that set a shortcut against a whole recount.
class RandomFigures {
public:
    explicit RandomFigures(unsigned seed) : m_rng(seed) {}
    // 0 to n - 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    // A whole number of cents from 0.01 to `upTo`.
    double cents(int upTo)
    {
        // An integer number of cents is drawn and then divided, so the figure is the closest
        // double to a two-decimal amount. cents(900) draws 1 to 90000 and gives 0.01 to 900.00; 0
        // cannot come out, so a drawn amount counts as an amount wherever the code asks for more
        // than zero.
        return std::uniform_int_distribution<int>(1, upTo * 100)(m_rng) / 100.0;
    }

private:
    // Each draw moves the engine on, so the order of calls decides the figures: one more pick() in
    // a test changes everything drawn after it. The C++ standard lays down the engine's sequence
    // but not how the distributions use it, so another standard library may give other figures for
    // the same seed.
    std::mt19937 m_rng;
};

// Reads the first column of each row as a number, in the order the query returns them. Where a
// test compares with a list, the statement needs an ORDER BY, since the position in the list is
// what ties a figure to its row.
QList<double> column(Database& db, const QString& sql, const QList<Value>& params = {})
{
    QList<double> values;
    QSqlQuery q = db.exec(sql, params);
    while (q.next())
        values << db.read(q, 0).toDouble();
    return values;
}

// Stock and Bonus start at -1 instead of at the opening, so that a row the recount left alone can
// be told from one it wrote. The filter test below relies on this: -1 is its expected stock for
// each item outside the filter.
void addItem(Database& db, const QString& code, int opening)
{
    insertRow(db, "stock",
              {{"ItemCode", Value(code)},
               {"ItemName", Value("Item " + code)},
               {"OpStock", Value(opening)},
               {"OpBonus", Value(0)},
               {"Stock", Value(-1)},
               {"Bonus", Value(-1)}});
}

// One invoice line for an item. `ret` is the number of units that came back on the same line,
// which the recount adds again: a quantity of 5 with 2 returned lowers the stock by 3.
void addSale(Database& db, int invNo, const QString& code, int qty, int bonus, int ret = 0)
{
    insertRow(db, "Invoice",
              {{"InvNo", Value(invNo)},
               {"ItemCode", Value(code)},
               {"Qty", Value(qty)},
               {"Bonus", Value(bonus)},
               {"Ret", Value(ret)},
               {"BonRet", Value(0)}});
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table of cases for the
// slot of the same name, which then runs once per row. Static helpers under `private slots` would
// run as tests too if they could be called without arguments, which mixedHistory cannot.
class StockRecountTest : public QObject {
    Q_OBJECT
private slots:
    // Takes one item through a stock card, a sale with a return and a stock return, beside an item
    // whose code is the same number in other digits and an item with no movement at all.
    void recountNetsEveryMovement()
    {
        test::TestEnv env;
        Database& db = env.db();
        addItem(db, "010", 10);
        addItem(db, "10", 3);
        addItem(db, "B", 0);
        insertRow(db, "stcard",
                  {{"nbr", Value(1)},
                   {"ItemCode", Value("010")},
                   {"Stock", Value(20)},
                   {"Bonus", Value(2)}});
        addSale(db, 1, "010", 5, 1, 2);
        insertRow(db, "StockReturn",
                  {{"nbr", Value(1)},
                   {"ItemCode", Value("010")},
                   {"Stock", Value(4)},
                   {"Bonus", Value(1)}});
        // The codes "010" and "10" are equal as numbers but not as text. If they were matched as
        // numbers, this sale would also take a unit from "010", giving 22 instead of 23.
        addSale(db, 2, "10", 1, 0);

        RecountStock(db, StockFilter::all());
        // "010": 10 + 20 - 5 + 2 - 4 = 23 units, 2 - 1 - 1 = 0 bonus; "10" is another item.
        QCOMPARE(column(db, "select Stock from stock order by ItemCode"),
                 QList<double>({23, 2, 0}));
        QCOMPARE(column(db, "select Bonus from stock order by ItemCode"), QList<double>({0, 0, 0}));

        // The count has to start from the opening stock and not from the stored one. Adding the
        // movements (20 - 5 + 2 - 4 = 13) to the stored 23 would give 36 on this second run.
        RecountStock(db, StockFilter::all()); // a second run gives the same values
        QCOMPARE(column(db, "select Stock from stock order by ItemCode"),
                 QList<double>({23, 2, 0}));
    }

    // Sets up two rows that are already right (A and D) and two that are wrong in different ways
    // (B and C), then checks the figures and also which rows were written. The figures alone would
    // not show a recount that rewrites the whole table.
    void recountWritesOnlyChangedRows()
    {
        test::TestEnv env;
        Database& db = env.db();
        for (const char* code : {"A", "B", "C", "D"})
            addItem(db, code, 5);
        db.exec("UPDATE stock SET Stock = 5, Bonus = 0 WHERE ItemCode IN ('A', 'D')");
        // A Null stock has to count as wrong. In SQL a comparison such as Stock <> 5 gives Null
        // for a Null stock, so a recount that relied on it would pass this row over.
        db.exec("UPDATE stock SET Stock = NULL, Bonus = 0 WHERE ItemCode = 'B'");
        // The bonus keeps the -1 that addItem gave it, so this row is wrong in one of its two
        // figures and still has to be written.
        db.exec("UPDATE stock SET Stock = 5 WHERE ItemCode = 'C'"); // the bonus is wrong
        addSale(db, 1, "D", 0, 0); // a movement that changes nothing
        // Row versions show which rows a statement wrote on PostgreSQL.
        const bool sqlite = db.dialect().isSqlite();
        // xmin is the number of the transaction that wrote the present version of a row.
        // PostgreSQL makes a new version on each update, even one that sets the same values, so a
        // needless write shows here. The order by code lets the two readings be compared position
        // by position.
        const char* versions = "SELECT ItemCode, xmin::text FROM stock ORDER BY ItemCode";
        const QStringList before = sqlite ? QStringList() : test::queryRows(db, versions);

        RecountStock(db, StockFilter::all());
        QCOMPARE(column(db, "select Stock from stock order by ItemCode"),
                 QList<double>({5, 5, 5, 5}));
        QCOMPARE(column(db, "select Bonus from stock order by ItemCode"),
                 QList<double>({0, 0, 0, 0}));
        if (sqlite) {
            // SQLite's changes() gives the rows written by the latest INSERT, UPDATE or DELETE,
            // and the selects run since then do not alter it. The two are B and C; a rewrite of
            // all rows would give 4.
            QCOMPARE(db.scalar("SELECT changes()").toLong(), 2);
        } else {
            const QStringList after = test::queryRows(db, versions);
            QCOMPARE(after.size(), 4);
            QStringList written;
            // A row reads like "B|1234", the code and the version with a bar between them, so the
            // part before the first bar names the item that was written.
            for (int i = 0; i < after.size(); ++i)
                if (after[i] != before[i])
                    written << after[i].section('|', 0, 0);
            QCOMPARE(written, QStringList({"B", "C"}));
        }
    }

    // The expected stocks follow from the rows the test adds: "010" is 10 - 1 = 9 after invoice 7,
    // "B" is 0 + 5 = 5 after card 3, and "10" has no movement and stays at its opening of 3. An
    // item outside the filter keeps -1.
    void filtersRecountOnlyTheirItems_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<double>>("stock"); // items 010, 10, B
        QTest::newRow("invoice 7")
            << int(StockFilter::Kind::InvoiceItems) << QList<double>{9, -1, -1};
        QTest::newRow("card 3") << int(StockFilter::Kind::CardItems) << QList<double>{-1, -1, 5};
        QTest::newRow("list") << int(StockFilter::Kind::ItemList) << QList<double>{-1, 3, 5};
    }
    void filtersRecountOnlyTheirItems()
    {
        QFETCH(int, kind);
        QFETCH(QList<double>, stock);
        test::TestEnv env;
        Database& db = env.db();
        addItem(db, "010", 10);
        addItem(db, "10", 3);
        addItem(db, "B", 0);
        addSale(db, 7, "010", 1, 0);
        insertRow(db, "stcard",
                  {{"nbr", Value(3)},
                   {"ItemCode", Value("B")},
                   {"Stock", Value(5)},
                   {"Bonus", Value(0)}});
        StockFilter filter;
        filter.kind = StockFilter::Kind(kind);
        filter.number = kind == int(StockFilter::Kind::InvoiceItems) ? 7 : 3;
        // The list is filled in for the invoice and card filters as well, where item "10" staying
        // at -1 shows that it has no effect. "O'Brien" has no stock row, and its apostrophe would
        // end a quoted SQL text early if the code were put into a statement as it stands.
        filter.items = {"10", "B", "O'Brien"};
        RecountStock(db, filter);
        QCOMPARE(column(db, "select Stock from stock order by ItemCode"), stock);
    }

    // The recount of a single item, with an apostrophe in the code: 4 - 1 = 3.
    void oneItem()
    {
        test::TestEnv env;
        Database& db = env.db();
        addItem(db, "O'NEIL-1", 4);
        addSale(db, 1, "O'NEIL-1", 1, 0);
        RecountItemStock(db, "O'NEIL-1");
        QCOMPARE(column(db, "select Stock from stock"), QList<double>({3}));
        RecountItemStock(db, "NOT THERE"); // no row: nothing changes
        QCOMPARE(column(db, "select Stock from stock"), QList<double>({3}));
    }

    // Items of every kind of history: Nulls in the movement columns, no movements, only returns,
    // a code that another item's code contains, an apostrophe, and, when asked, two item rows
    // with one code whose openings differ.
    static QStringList mixedHistory(Database& db, bool duplicate)
    {
        addItem(db, "010", 10);
        addItem(db, "10", 3);
        addItem(db, "QUIET", 7);
        addItem(db, "O'NEIL", 0);
        addItem(db, "TWICE", 2);
        // With openings of 2 and 9 and one unit sold, the two rows stand for nets of 1 and 8, so
        // the code alone no longer decides one figure. Tests that compare exact figures have to
        // leave this row out.
        if (duplicate)
            addItem(db, "TWICE", 9);
        // Inserted without addItem, which would fill in the openings and the stored figures; this
        // row gives none of them.
        insertRow(db, "stock", {{"ItemCode", Value("NULLS")}, {"ItemName", Value("n")}});
        insertRow(db, "stcard",
                  {{"nbr", Value(1)},
                   {"ItemCode", Value("010")},
                   {"Stock", Value(20)},
                   {"Bonus", Value::null()}});
        insertRow(db, "stcard",
                  {{"nbr", Value(2)},
                   {"ItemCode", Value("NULLS")},
                   {"Stock", Value::null()},
                   {"Bonus", Value(4)}});
        addSale(db, 1, "010", 5, 1, 2);
        addSale(db, 2, "10", 1, 0);
        insertRow(db, "Invoice",
                  {{"InvNo", Value(3)},
                   {"ItemCode", Value("NULLS")},
                   {"Qty", Value(2)},
                   {"Bonus", Value::null()},
                   {"Ret", Value::null()},
                   {"BonRet", Value(1)}});
        // Nothing sold but six units returned: with the stock return of 1 further down, the item
        // comes to 0 + 6 - 1 = 5.
        addSale(db, 4, "O'NEIL", 0, 0, 6);
        addSale(db, 5, "TWICE", 1, 0);
        insertRow(db, "StockReturn",
                  {{"nbr", Value(1)},
                   {"ItemCode", Value("010")},
                   {"Stock", Value(4)},
                   {"Bonus", Value(1)}});
        insertRow(db, "StockReturn",
                  {{"nbr", Value(2)},
                   {"ItemCode", Value("O'NEIL")},
                   {"Stock", Value(1)},
                   {"Bonus", Value::null()}});
        // Each code appears once, also when "TWICE" has two rows, so a caller that loops over the
        // list works by code and not by row.
        return {"010", "10", "QUIET", "O'NEIL", "TWICE", "NULLS"};
    }

    // The one-item read gives what the saved query gives, on both engines.
    void oneItemReadMatchesTheSavedQuery()
    {
        test::TestEnv env;
        Database& db = env.db();
        // Asks for the duplicate rows, so one of the codes can have more than one right answer.
        const QStringList codes = mixedHistory(db, true);
        for (const QString& code : codes) {
            // The saved query may give several rows for "TWICE", which is why the one-item figures
            // are looked for among its rows below instead of being compared with a single one.
            const QStringList plain =
                test::queryRows(db, "SELECT NQTy, NBon FROM QNetStock WHERE Itemcode = ?", {code});
            qint64 units = 0;
            qint64 bonus = 0;
            // The figures come back through the two reference arguments, and the result says
            // whether the item was found; the last check of this test asks for a code without a
            // row and expects false.
            QVERIFY(readItemNetStock(db, code, units, bonus));
            QVERIFY2(plain.contains(QString("%1|%2").arg(units).arg(bonus)),
                     qPrintable(code + ": " + plain.join(", ")));
            RecountItemStock(db, code);
            // DISTINCT folds equal rows into one. For "TWICE" the comparison with a single row
            // therefore holds only if both item rows were given the same figures, those that the
            // one-item read returned.
            QCOMPARE(test::queryRows(db,
                                     "SELECT DISTINCT Stock, Bonus FROM stock WHERE "
                                     "ItemCode = ?",
                                     {code}),
                     QStringList({QString("%1|%2").arg(units).arg(bonus)}));
        }
        qint64 units = 0;
        qint64 bonus = 0;
        QVERIFY(!readItemNetStock(db, "NOT THERE", units, bonus));
    }

    // The start's check ends with the figures a full recount leaves, slice by slice, and writes
    // only the items whose figures were wrong. (Two rows with one code get figures that the
    // engine picks from either row, as the full recount gives them.)
    void checkLeavesWhatAFullRecountLeaves_data()
    {
        // The test has 18 items (6 of mixed history and 12 numbered ones), so the sizes give 18
        // slices, 6 slices and a single one that is not full.
        QTest::addColumn<int>("slice");
        QTest::newRow("one item a slice") << 1;
        QTest::newRow("three items a slice") << 3;
        QTest::newRow("all in one slice") << 500;
    }
    void checkLeavesWhatAFullRecountLeaves()
    {
        QFETCH(int, slice);
        test::TestEnv env;
        Database& db = env.db();
        // No duplicate code here, because the figures are compared exactly and two rows with one
        // code could rightly get either row's net.
        mixedHistory(db, false);
        // The number is padded to two digits, M00 to M11, so the codes sort as text in the order
        // of their openings, 0 to 11.
        for (int i = 0; i < 12; ++i)
            addItem(db, QString("M%1").arg(i, 2, 10, QChar('0')), i);
        // M00, M03, M06 and M09 sell as many units as they opened with and give one bonus unit, so
        // they end at a stock of 0 and a bonus of -1. A negative bonus is thus a right figure in
        // this test, not a mark for a row left alone.
        for (int i = 0; i < 12; i += 3)
            addSale(db, 100 + i, QString("M%1").arg(i, 2, 10, QChar('0')), i, 1);
        // Takes in the opening as well, so a check that altered it would show too.
        const char* figures = "SELECT ItemCode, OpStock, Stock, Bonus FROM stock "
                              "ORDER BY ItemCode, OpStock";
        RecountStock(db, StockFilter::all());
        const QStringList recounted = test::queryRows(db, figures);
        // The full recount writes the saved query's figures.
        QCOMPARE(test::queryRows(db, "SELECT s.ItemCode, s.OpStock, q.NQTy, q.NBon FROM stock s "
                                     "INNER JOIN QNetStock q ON q.Itemcode = s.ItemCode "
                                     "ORDER BY s.ItemCode, s.OpStock"),
                 recounted);
        // The result is the number of items written. Straight after a full recount it must be 0,
        // or the check would write rows that were right.
        QCOMPARE(recountWrongItems(db, {}, slice), 0); // nothing is wrong

        // Wrong figures: a Null, wrong bonuses, wrong unit counts.
        db.exec("UPDATE stock SET Stock = NULL WHERE ItemCode = 'M03'");
        db.exec("UPDATE stock SET Bonus = Bonus + 1 WHERE ItemCode IN ('M11', 'O''NEIL')");
        db.exec("UPDATE stock SET Stock = Stock - 5 WHERE ItemCode IN ('QUIET', 'TWICE')");
        // Five items were spoiled above: M03, M11, O'NEIL, QUIET and TWICE. A higher count would
        // mean that right rows were written, a lower one that a kind of error was missed.
        QCOMPARE(recountWrongItems(db, {}, slice), 5);
        QCOMPARE(test::queryRows(db, figures), recounted);
        QCOMPARE(recountWrongItems(db, {}, slice), 0);

        // Asked to stop, the check stops before its next slice.
        db.exec("UPDATE stock SET Stock = -7");
        // Counts how often the check asks whether to stop. The first question gets 1 > 1, false,
        // so one slice is done; the second gets 2 > 1, true, and the check ends there.
        int slices = 0;
        const int written = recountWrongItems(
            db, [&] { return ++slices > 1; }, slice);
        // A slice of 1 writes 1 item, a slice of 3 writes 3, and a slice of 500 takes in all 18,
        // since there are no more.
        QCOMPARE(written, qMin(slice, 18)); // the first slice's items
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM stock WHERE Stock = -7").toLong(), 18 - written);
        // A write refused (the file's pages not yet searched, or damaged) writes nothing.
        QCOMPARE(recountWrongItems(db, {}, slice, [] { return false; }), 0);
        // Slices of 1 and 3 leave 17 and 15 rows at -7, and the refused run must not have touched
        // them: the count is the same as before it.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM stock WHERE Stock = -7").toLong(), 18 - written);
    }

    // Inside one transaction: the stand-alone recount passes its failure over and the writes
    // around it are committed; the strict form raises it, so its caller's guard rolls back.
    void failingRecountIsPassedOverOrRaised()
    {
        test::TestEnv env;
        Database& db = env.db();
        addItem(db, "A", 4);
        addSale(db, 1, "A", 1, 0);
        // From here on a stock recount fails in this database, so both halves below meet the same
        // failure and differ only in how it is handled.
        test::breakStockRecount(db);
        {
            Transaction tx(db);
            db.exec("update stock set ItemName = 'kept'");
            RecountStock(db, StockFilter::all());
            // This update has to work after the failed recount. PostgreSQL refuses further
            // statements in a transaction after an error until it is rolled back, at least to a
            // savepoint, so passing the failure over takes more than catching it.
            db.exec("update stock set MinQty = 2");
            tx.commit();
        }
        // The stock still reads the -1 from addItem and not 4 - 1 = 3: the recount did nothing,
        // while the writes before and after it were kept.
        QCOMPARE(test::queryRows(db, "select ItemName, MinQty, Stock from stock"),
                 QStringList({"kept|2|-1"}));
        {
            Transaction tx(db);
            db.exec("update stock set ItemName = 'lost'");
            // The macro catches the error, so the block runs on to its closing brace. There the
            // guard goes out of scope without a commit and takes the 'lost' name back.
            QVERIFY_THROWS_EXCEPTION(DbError, recountStockOrThrow(db, StockFilter::invoice(1)));
        }
        QCOMPARE(test::queryRows(db, "select ItemName from stock"), QStringList({"kept"}));
    }
};

// Small ledgers with balances worked by hand. They fix the rules that the random tests further
// down then apply to many rows.
class BalancesTest : public QObject {
    Q_OBJECT
private slots:
    // A row with an invoice amount raises the balance by CurrAmt, any other row by Credit, and
    // Debit lowers it. That gives 1000, then 1000 - 400 = 600, then 600 + 500 - 500 = 600, then
    // 600 + 75.5 = 675.5.
    void customerWalkAndAllocation()
    {
        test::TestEnv env;
        Database& db = env.db();
        insertRow(db, "customer", {{"AccNo", Value(4)}, {"Name", Value("A")}});
        const auto ledger = [&](int nbr, int invNo, double curr, double credit, double debit) {
            insertRow(db, "AccDet",
                      {{"NBR", Value(nbr)},
                       {"Accno", Value(4)},
                       {"Invno", Value(invNo)},
                       {"CurrAmt", Value(curr)},
                       {"Credit", Value(credit)},
                       {"Debit", Value(debit)}});
        };
        ledger(1, 10, 1000, 0, 0);
        ledger(2, 0, 0, 0, 400);    // receipt
        // The 500 joins the 400 received before it, and the sum settles invoices by number, not
        // the invoice it was paid on. Invoice 10 of 1000 takes all 900 and invoice 11 gets 0.
        // InvBal holds the part that is settled, so 900 means that 100 is still open.
        ledger(3, 11, 500, 0, 500); // paid at the counter
        ledger(4, 0, 0, 75.5, 0);   // a charge without an invoice amount
        RecalcCustomerBalance(db, 4);
        QCOMPARE(column(db, "select Bal from AccDet order by NBR"),
                 QList<double>({1000, 600, 600, 675.5}));
        QCOMPARE(db.scalar("select BALANCE from customer where AccNo = 4").toDouble(), 675.5);
        // 900 received settles the oldest invoice first.
        QCOMPARE(column(db, "select InvBal from AccDet where CurrAmt > 0 order by Invno"),
                 QList<double>({900, 0}));
    }

    // The stored 99 has to be overwritten with 0. A walk that wrote the balance only on reaching a
    // last row would leave it, for instance after an account's last entry was deleted.
    void accountWithoutRowsEndsAtZero()
    {
        test::TestEnv env;
        Database& db = env.db();
        insertRow(db, "customer", {{"AccNo", Value(5)}, {"BALANCE", Value(99.0)}});
        RecalcCustomerBalance(db, 5);
        QCOMPARE(db.scalar("select BALANCE from customer where AccNo = 5").toDouble(), 0.0);
    }

    // The first row can be walked and the second cannot, so the error comes when a new balance is
    // already known for row 1. Either all the figures are written or none.
    void failedWalkChangesNothing()
    {
        test::TestEnv env;
        Database& db = env.db();
        insertRow(db, "customer", {{"AccNo", Value(4)}, {"BALANCE", Value(1.0)}});
        insertRow(db, "AccDet",
                  {{"NBR", Value(1)},
                   {"Accno", Value(4)},
                   {"CurrAmt", Value(10.0)},
                   {"Debit", Value(0.0)},
                   {"Bal", Value(-5.0)}});
        insertRow(db, "AccDet",
                  {{"NBR", Value(2)},
                   {"Accno", Value(4)},
                   {"CurrAmt", Value(0.0)},
                   {"Credit", Value(0.0)}}); // Debit is Null
        QVERIFY_THROWS_EXCEPTION(ValueError, RecalcCustomerBalance(db, 4));
        // Row 1 would come to 10 in a finished walk; the -5 set above shows that its new balance
        // was not kept.
        QCOMPARE(column(db, "select Bal from AccDet where NBR = 1"), QList<double>({-5}));
        QCOMPARE(db.scalar("select BALANCE from customer where AccNo = 4").toDouble(), 1.0);

        // A ledger whose customer row is missing is refused as a whole.
        db.exec("update AccDet set Debit = 0");
        // With Debit filled in, the rows themselves can be walked, so what stops the recomputation
        // now is the missing customer. The supplier side differs: there a missing master row is
        // added, as the next test shows.
        db.exec("delete from customer");
        QVERIFY_THROWS_EXCEPTION(DbError, RecalcCustomerBalance(db, 4));
        QCOMPARE(column(db, "select Bal from AccDet where NBR = 1"), QList<double>({-5}));
    }

    // The sides are the reverse of the customer's: CurrAmt and Debit raise what is owed to the
    // supplier and Credit lowers it. The walk gives 1000.4, then 1000.4 - 300.6 = 699.8, then
    // 699.8 + 0.5 = 700.3, with nothing rounded to whole units.
    void supplierWalkKeepsPaisa()
    {
        test::TestEnv env;
        Database& db = env.db();
        insertRow(db, "PartyDet",
                  {{"SNO", Value(1)},
                   {"AccNo", Value(9)},
                   {"CurrAmt", Value(1000.4)},
                   {"Debit", Value(0.0)},
                   {"Credit", Value(0.0)}});
        insertRow(db, "PartyDet",
                  {{"SNO", Value(2)},
                   {"AccNo", Value(9)},
                   {"CurrAmt", Value(0.0)},
                   {"Debit", Value(0.0)},
                   {"Credit", Value(300.6)}});
        insertRow(db, "PartyDet",
                  {{"SNO", Value(3)},
                   {"AccNo", Value(9)},
                   {"CurrAmt", Value(0.0)},
                   {"Debit", Value(0.5)},
                   {"Credit", Value(0.0)}});
        RecalcSupplierBalance(db, 9);
        QCOMPARE(column(db, "select Bal from PartyDet order by SNO"),
                 QList<double>({1000.4, 699.8, 700.3}));
        // The supplier had no master row: one is added with the balance and no name.
        QCOMPARE(db.scalar("select AMT from Topay where AccNo = 9").toDouble(), 700.3);
        QVERIFY(db.scalar("select Name from Topay where AccNo = 9").isNull());
    }
};

// The customer ledger recomputed from scratch with plain statements: every row's running balance
// (carried unrounded, stored to the cent), the account's balance and the spread of everything
// received over the invoices in invoice number order. The routine under test must leave exactly
// these figures.
struct CustomerFigures {
    // One entry per ledger row, in NBR order.
    QList<double> bal;
    // One entry per row with an invoice amount, in Invno order, so this list can be shorter than
    // `bal` and its positions do not match it.
    QList<double> invBal;
    double balance = 0.0;
    // Compares the doubles exactly, with no tolerance. The expected figures therefore have to be
    // rounded to the cent in the same places as the stored ones.
    bool operator==(const CustomerFigures&) const = default;
};

CustomerFigures expectedCustomerFigures(Database& db, int accNo)
{
    CustomerFigures f;
    // Kept unrounded from row to row. Two charges of 0.004 make 0.008 and are stored as 0.00 and
    // 0.01; rounding the carried sum each time would store 0.00 twice.
    double running = 0.0;
    double received = 0.0;
    QSqlQuery q = db.exec("select CurrAmt, Credit, Debit from AccDet where Accno = ? order by NBR",
                          {Value(accNo)});
    while (q.next()) {
        const Value curr = db.read(q, 0);
        const bool invoice = !curr.isNull() && curr.toDouble() > 0;
        // On an invoice row Credit is left out, even when it is filled in. Invoices posted with
        // both amounts would otherwise count twice.
        running +=
            (invoice ? curr.toDouble() : db.read(q, 1).toDouble()) - db.read(q, 2).toDouble();
        // Takes the money of each row, also what was paid on an invoice row, since it all goes
        // into one sum to be spread.
        received += db.read(q, 2).toDouble();
        f.bal << roundToCents(running);
        // Ends as the last row's balance, and stays 0 for an account without rows.
        f.balance = roundToCents(running);
    }
    // Rounded once after the adding, because sums of cents drift: 0.1 + 0.7 gives
    // 0.7999999999999999, which would fall just short of settling an invoice of 0.80.
    double left = roundToCents(received);
    QSqlQuery inv = db.exec("select CurrAmt from AccDet where Accno = ? and CurrAmt > 0 "
                            "order by Invno",
                            {Value(accNo)});
    while (inv.next()) {
        const double curr = db.read(inv, 0).toDouble();
        // With 1,100 received and invoices of 1000, 500 and 300, the parts are 1000, 100 and 0. A
        // sum below zero, after more was taken back than received, goes whole to the first invoice
        // and leaves 0 for the others.
        const double settled = left >= curr ? curr : left;
        // The rest is rounded again for the same reason as the sum: 0.3 - 0.1 gives
        // 0.19999999999999998, less than an invoice of 0.20.
        left = left >= curr ? roundToCents(left - curr) : 0.0;
        f.invBal << settled;
    }
    return f;
}

// Reads what the routine under test left, with the same conditions and orders as
// expectedCustomerFigures, so that the lists line up entry by entry.
CustomerFigures storedCustomerFigures(Database& db, int accNo)
{
    CustomerFigures f;
    f.bal = column(db, "select Bal from AccDet where Accno = ? order by NBR", {Value(accNo)});
    f.invBal =
        column(db, "select InvBal from AccDet where Accno = ? and CurrAmt > 0 order by Invno",
               {Value(accNo)});
    f.balance =
        db.scalar("select BALANCE from customer where AccNo = ?", {Value(accNo)}).toDouble();
    return f;
}

// A row added at the end of a customer's ledger.
struct AddedRow {
    int acc = 0;
    int invNo = 0;
    // Above zero makes the row an invoice. Otherwise `credit` is a charge and `debit` is money
    // received, or money taken back when negative.
    double curr = 0.0;
    double credit = 0.0;
    double debit = 0.0;
};

// Adds rows at the ends of their accounts as a receipt batch does: numbered and balanced before
// they are written, then completed, in one transaction. True when every account continued from
// its last row.
bool addAtTheEnds(Database& db, const QList<AddedRow>& rows)
{
    // The transaction opens before the last rows are read, so numbering, inserting and completing
    // stand or fall together.
    Transaction tx(db);
    // The invoice number stays empty here, also for a row that is an invoice. The posting tests
    // further down do give it, and there a new invoice can be continued from the last row.
    std::vector<CustomerRowsAdded::Row> added;
    for (const AddedRow& row : rows)
        added.push_back({row.acc, row.curr, row.credit, row.debit, std::nullopt});
    // Worked out before anything is inserted, from the rows already stored. The list is moved into
    // the object, so the loop below reads `rows`, whose positions are the same.
    CustomerRowsAdded ends(db, std::move(added));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const AddedRow& row = rows[i];
        // Number and balance are asked for by the row's position in the batch. InvBal goes in as
        // 0; how the money is spread over the invoices is left to complete().
        insertRow(db, "AccDet",
                  {{"NBR", Value(ends.rowNumber(size_t(i)))},
                   {"Accno", Value(row.acc)},
                   {"Invno", Value(row.invNo)},
                   {"CurrAmt", Value(row.curr)},
                   {"Credit", Value(row.credit)},
                   {"Debit", Value(row.debit)},
                   {"Bal", Value(ends.balance(size_t(i)))},
                   {"InvBal", Value(0.0)}});
    }
    // Has to come after the inserts, as it works on the finished ledger, and before the commit, so
    // that no half-completed figures are committed.
    ends.complete(db);
    tx.commit();
    return ends.balancesFinal();
}

// Sets the routines that keep a ledger up to date against a plain walk from the first row. Besides
// the figures, several tests check whether a batch was continued from the last row or walked
// whole, since the figures are the same either way.
class BalanceWalkTest : public QObject {
    Q_OBJECT
private slots:
    // Random postings, edits of rows anywhere, deletes and rows inserted with an earlier number;
    // after each change the recomputation leaves what a walk from scratch gives, and a second
    // run leaves it as it is.
    void customerLedgerMatchesAFullWalkAfterRandomChanges()
    {
        test::TestEnv env;
        Database& db = env.db();
        constexpr int acc = 4;
        insertRow(db, "customer", {{"AccNo", Value(acc)}, {"Name", Value("A")}});
        // About one row in five goes to this second account. Its rows lie between those of account
        // 4 and must not count in them.
        insertRow(db, "customer", {{"AccNo", Value(5)}, {"Name", Value("B")}});
        RandomFigures figures(20261214);
        const auto pick = [&](int n) {
            return figures.pick(n);
        };
        const auto cents = [&](int upTo) {
            return figures.cents(upTo);
        };
        int nextInvoice = 100;
        int nextNbr = 1;
        const auto addRow = [&](int nbr) {
            // 0 is an invoice, 1 an invoice with money on it, 2 a receipt and 3 a charge. The
            // money on an invoice is drawn by itself and may exceed the invoice.
            const int kind = pick(4);
            const double amount = cents(900);
            // Rows that are not invoices carry 0 or, one time in six, Null as their invoice
            // amount; both have to be read as no invoice.
            const Value none = pick(6) == 0 ? Value::null() : Value(0.0);
            insertRow(db, "AccDet",
                      {{"NBR", Value(nbr)},
                       {"Accno", Value(pick(5) == 0 ? 5 : acc)},
                       {"Invno", Value(kind < 2 ? nextInvoice++ : 0)},
                       {"CurrAmt", kind < 2 ? Value(amount) : none},
                       {"Credit", Value(kind == 3 ? amount : 0.0)},
                       {"Debit", Value(kind == 1   ? cents(900)
                                       : kind == 2 ? amount
                                                   : 0.0)}});
        };
        // Numbers leave gaps, so that a row can be slipped in before another without sharing its
        // number (rows of one number have no order of their own).
        for (int i = 0; i < 12; ++i, nextNbr += 10)
            addRow(nextNbr);
        RecalcCustomerBalance(db, acc);
        for (int step = 0; step < 120; ++step) {
            const QList<double> nbrs =
                column(db, "select NBR from AccDet where Accno = ? order by NBR", {Value(acc)});
            // With no rows left there is nothing to edit or delete, so a row is added. pick(0)
            // would also ask for a number from 0 to -1, a range the distribution does not accept.
            const int action = nbrs.isEmpty() ? 0 : pick(5);
            const Value at = nbrs.isEmpty() ? Value(0) : Value(nbrs[pick(int(nbrs.size()))]);
            switch (action) {
            case 0: // the common case: a new row at the end
                addRow(nextNbr);
                nextNbr += 10;
                break;
            case 1: // an amount edited anywhere
                // Changing the money on a row shifts the balance of that row and of those after
                // it, and also the sum spread over the invoices, which can alter invoices numbered
                // long before.
                db.exec("update AccDet set Debit = ? where Accno = ? and NBR = ?",
                        {Value(cents(500)), Value(acc), at});
                break;
            case 2:
                // The condition on CurrAmt keeps a receipt or charge from becoming an invoice.
                // When the picked row is not an invoice, nothing changes and the step checks a
                // recomputation without a change.
                db.exec("update AccDet set CurrAmt = ? where Accno = ? and NBR = ? and CurrAmt > 0",
                        {Value(cents(900)), Value(acc), at});
                break;
            case 3:
                db.exec("delete from AccDet where Accno = ? and NBR = ?", {Value(acc), at});
                break;
            case 4: // a row slipped in before another
                // A picked row 21 gets a new neighbour 20. If an earlier step has taken that
                // number, the step adds nothing, because two rows with one number would have no
                // set order for the running balance.
                if (!nbrs.contains(at.toDouble() - 1))
                    addRow(int(at.toDouble()) - 1);
                break;
            }
            RecalcCustomerBalance(db, acc);
            // Worked out from the source columns only, not from Bal or InvBal, so the same
            // expectation serves for both runs below.
            const CustomerFigures expected = expectedCustomerFigures(db, acc);
            QCOMPARE(storedCustomerFigures(db, acc), expected);
            RecalcCustomerBalance(db, acc); // nothing changed: the figures stay
            QCOMPARE(storedCustomerFigures(db, acc), expected);
        }
    }

    // Rows added at the end of accounts recomputed before (a receipt batch) leave what a walk
    // from the first row gives: continued from the last row where the stored figures allow it,
    // walked whole where they do not.
    void addedRowsMatchAWholeWalk_data()
    {
        QTest::addColumn<double>("firstCredit"); // a charge before everything else
        QTest::addColumn<bool>("staleLastRow");  // its balance changed since it was recomputed
        QTest::addColumn<double>("invoice");     // a new invoice numbered before the others
        QTest::addColumn<double>("credit");
        QTest::addColumn<double>("received");
        QTest::addColumn<bool>("continued");
        // The 600 joins the 1,100 received before. The 1,700 settle invoices 10 and 11 in full and
        // 200 of the 300 on invoice 12.
        QTest::newRow("receipt settles the open invoices")
            << 100.0 << false << 0.0 << 0.0 << 600.0 << true;
        // 1,100 + 2,500 is more than the 1,800 of all three invoices, so each is settled in full
        // and the rest shows only in the balance.
        QTest::newRow("receipt beyond every invoice")
            << 100.0 << false << 0.0 << 0.0 << 2500.0 << true;
        QTest::newRow("charge without money") << 100.0 << false << 0.0 << 250.0 << 0.0 << true;
        // The charge of 0.004 is in the running sum but not in the last row's balance, which is
        // stored to the cent. Continuing from that balance would lose it, so the account has to be
        // walked whole.
        QTest::newRow("parts of a cent before") << 0.004 << false << 0.0 << 0.0 << 0.0 << false;
        QTest::newRow("parts of a cent added") << 100.0 << false << 0.0 << 0.001 << 0.0 << false;
        // The stored balance of 12345 no longer follows from the rows, so new rows must not build
        // on it.
        QTest::newRow("last row changed since") << 100.0 << true << 0.0 << 0.0 << 600.0 << false;
        // Invoice 5 comes before 10 and takes the first 250 of the 1,100. Invoice 10 drops to 850
        // and invoice 11 to 0, so figures of rows already settled have to change.
        QTest::newRow("invoice among the new rows")
            << 100.0 << false << 250.0 << 0.0 << 0.0 << false;
        // Received falls from 1,100 to 600, so invoice 10 goes back from 1000 to 600 settled and
        // invoice 11 from 100 to 0.
        QTest::newRow("money taken back") << 100.0 << false << 0.0 << 0.0 << -500.0 << false;
    }
    void addedRowsMatchAWholeWalk()
    {
        QFETCH(double, firstCredit);
        QFETCH(bool, staleLastRow);
        QFETCH(double, invoice);
        QFETCH(double, credit);
        QFETCH(double, received);
        QFETCH(bool, continued);
        test::TestEnv env;
        Database& db = env.db();
        const auto ledger = [&](int acc, int nbr, int invNo, double curr, double credit,
                                double debit) {
            insertRow(db, "AccDet",
                      {{"NBR", Value(nbr)},
                       {"Accno", Value(acc)},
                       {"Invno", Value(invNo)},
                       {"CurrAmt", Value(curr)},
                       {"Credit", Value(credit)},
                       {"Debit", Value(debit)},
                       {"InvBal", Value(0.0)}});
        };
        for (int acc : {4, 5}) {
            insertRow(db, "customer", {{"AccNo", Value(acc)}, {"Name", Value("A")}});
            // With a first charge of 100 the stored balances run 100, 1100, 700, 1200, 1500 and
            // 800.
            ledger(acc, 1, 0, 0, firstCredit, 0);
            ledger(acc, 2, 10, 1000, 0, 0);
            ledger(acc, 3, 0, 0, 0, 400);
            ledger(acc, 4, 11, 500, 0, 0);
            ledger(acc, 5, 12, 300, 0, 0);
            ledger(acc, 6, 0, 0, 0, 700); // 1,100 received: invoice 11 is settled in part
            RecalcCustomerBalance(db, acc);
        }
        // Spoils account 4 only. Account 5 could still be continued, but the batch counts as
        // continued only when both accounts were.
        if (staleLastRow)
            db.exec("update AccDet set Bal = 12345 where Accno = 4 and NBR = 6");
        // Both accounts are in one batch, and the 150 for account 5 is the same in each case. A
        // new invoice gets number 5, below the 10 to 12 already there.
        QCOMPARE(addAtTheEnds(
                     db, {{4, invoice > 0 ? 5 : 0, invoice, credit, received}, {5, 0, 0, 0, 150}}),
                 continued);
        // The last stored row of each account is 6, so each new row has to be number 7: numbering
        // goes by account, not over the whole batch.
        for (int acc : {4, 5}) {
            QCOMPARE(column(db, "select NBR from AccDet where Accno = ? order by NBR", {Value(acc)})
                         .last(),
                     7.0);
            QCOMPARE(storedCustomerFigures(db, acc), expectedCustomerFigures(db, acc));
        }
    }

    // A file whose step that made the ledger's partial indexes failed still takes a receipt's
    // rows continued from the last, with the same figures.
    void addedRowsWithoutTheLedgerIndexes()
    {
        test::TestEnv env;
        Database& db = env.db();
        // Dropped without IF EXISTS, so the test also fails if a new database comes without these
        // indexes.
        db.exec("drop index ix_accdet_uneven");
        db.exec("drop index ix_accdet_open_invoices");
        insertRow(db, "customer", {{"AccNo", Value(4)}, {"Name", Value("A")}});
        const auto ledger = [&](int nbr, int invNo, double curr, double debit) {
            insertRow(db, "AccDet",
                      {{"NBR", Value(nbr)},
                       {"Accno", Value(4)},
                       {"Invno", Value(invNo)},
                       {"CurrAmt", Value(curr)},
                       {"Credit", Value(0.0)},
                       {"Debit", Value(debit)},
                       {"InvBal", Value(0.0)}});
        };
        ledger(1, 10, 1000, 0);
        ledger(2, 11, 500, 0);
        RecalcCustomerBalance(db, 4);
        // Nothing was received before, so the 1,200 settle invoice 10 of 1000 and 200 of the 500
        // on invoice 11.
        QVERIFY(addAtTheEnds(db, {{4, 0, 0, 0, 1200}}));
        QCOMPARE(storedCustomerFigures(db, 4), expectedCustomerFigures(db, 4));
        QCOMPARE(column(db, "select InvBal from AccDet where CurrAmt > 0 order by Invno"),
                 QList<double>({1000, 200}));
    }

    // Random rows added at the ends of two accounts as receipt batches add them, an account
    // given up to twice in a batch, between edits anywhere recomputed whole: the figures are
    // always a whole walk's.
    void addedRowsMatchAWholeWalkAfterRandomChanges()
    {
        test::TestEnv env;
        Database& db = env.db();
        const QList<int> accounts{4, 5};
        for (int acc : accounts)
            insertRow(db, "customer", {{"AccNo", Value(acc)}, {"Name", Value("A")}});
        RandomFigures figures(20261215);
        const auto pick = [&](int n) {
            return figures.pick(n);
        };
        const auto cents = [&](int upTo) {
            return figures.cents(upTo);
        };
        int nextInvoice = 100;
        const auto randomRow = [&](int acc) {
            // 0 to 2 are invoices, 3 is money taken back, 4 to 6 are receipts, 7 and 8 are rows
            // without any amount, and 9 is a charge, which one time in four ends in 0.004.
            const int kind = pick(10);
            const bool invoice = kind < 3;
            // Now and then money taken back, or an amount with parts of a cent.
            const double debit = kind == 3 ? -cents(300) : kind < 7 ? cents(900) : 0.0;
            const double credit = kind == 9 ? cents(90) + (pick(4) == 0 ? 0.004 : 0.0) : 0.0;
            return AddedRow{acc, invoice ? nextInvoice++ : 0, invoice ? cents(900) : 0.0, credit,
                            invoice ? 0.0 : debit};
        };
        // These batches start from empty ledgers, so an account's first row comes through the
        // batch path as well, with no recomputation before it.
        for (int i = 0; i < 8; ++i)
            addAtTheEnds(db, {randomRow(4), randomRow(5)});
        int continued = 0;
        for (int step = 0; step < 150; ++step) {
            if (pick(6) > 0) {
                QList<AddedRow> rows;
                for (int acc : accounts) {
                    // Each account gets none, one or two rows, so a batch can be empty. Two rows
                    // of one account stand next to each other, and the second one's balance has to
                    // build on the first one's.
                    for (int n = pick(3); n > 0; --n)
                        rows << randomRow(acc);
                }
                continued += addAtTheEnds(db, rows) ? 1 : 0;
            } else {
                const int acc = accounts[pick(2)];
                const QList<double> nbrs =
                    column(db, "select NBR from AccDet where Accno = ?", {Value(acc)});
                // Changes only rows that are not invoices. No row is deleted in this test and the
                // eight opening batches gave each account rows, so there is a number to pick.
                db.exec("update AccDet set Debit = ? where Accno = ? and NBR = ? and CurrAmt <= 0",
                        {Value(cents(500)), Value(acc), Value(nbrs[pick(int(nbrs.size()))])});
                RecalcCustomerBalance(db, acc);
            }
            for (int acc : accounts)
                QCOMPARE(storedCustomerFigures(db, acc), expectedCustomerFigures(db, acc));
        }
        // The comparisons above would also hold if each batch were walked whole. This makes sure
        // that the shorter way was taken at least once.
        QVERIFY2(continued > 0, "no batch continued from the accounts' last rows");
    }

    // Invoice rows added at the end of a ledger with their allocation, as an invoice's save
    // posts them: continued from the last row where the new invoices follow the open ones,
    // walked whole otherwise; the figures are a whole walk's either way.
    void postedInvoicesMatchAWholeWalk_data()
    {
        QTest::addColumn<QList<int>>("numbers"); // the new invoices, 250.00 each
        QTest::addColumn<double>("received");    // with the first of them
        QTest::addColumn<double>("paidBefore");  // a receipt before them
        QTest::addColumn<bool>("emptyLedger");
        QTest::addColumn<bool>("staleLastRow");
        QTest::addColumn<bool>("continued");
        // Invoice 20 follows the open ones, 11 and 12, so it comes last in the spread and needs no
        // change to what is already settled.
        QTest::newRow("after the open invoices")
            << QList<int>{20} << 0.0 << 0.0 << false << false << true;
        // 1,100 + 750 = 1,850 settle the 1,800 of the earlier invoices, and the last 50 go to the
        // new one.
        QTest::newRow("money with it settles the open ones")
            << QList<int>{20} << 750.0 << 0.0 << false << false << true;
        QTest::newRow("two, in order")
            << QList<int>{20, 21} << 300.0 << 0.0 << false << false << true;
        // The second row's invoice belongs before the first one's in the spread, against the order
        // in which the rows are added.
        QTest::newRow("two, the second numbered lower")
            << QList<int>{21, 20} << 0.0 << 0.0 << false << false << false;
        // Two invoices with the same number have no order between them, so the new one cannot be
        // said to follow the open ones.
        QTest::newRow("numbered as the last open one")
            << QList<int>{12} << 0.0 << 0.0 << false << false << false;
        // 1,200 received in all: invoice 5 takes 250 and leaves 950 for invoice 10, which had been
        // settled with 1000.
        QTest::newRow("numbered before the open ones")
            << QList<int>{5} << 100.0 << 0.0 << false << false << false;
        // 3,600 received against invoices of 1,800, so the new invoice is settled by money that
        // came in before it, not by money on the new row.
        QTest::newRow("every invoice settled, money left over")
            << QList<int>{20} << 0.0 << 2500.0 << false << false << false;
        // There is no last row to continue from.
        QTest::newRow("first row of the account")
            << QList<int>{20} << 50.0 << 0.0 << true << false << false;
        QTest::newRow("last row changed since")
            << QList<int>{20} << 0.0 << 0.0 << false << true << false;
    }
    void postedInvoicesMatchAWholeWalk()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(double, received);
        QFETCH(double, paidBefore);
        QFETCH(bool, emptyLedger);
        QFETCH(bool, staleLastRow);
        QFETCH(bool, continued);
        test::TestEnv env;
        Database& db = env.db();
        insertRow(db, "customer", {{"AccNo", Value(4)}, {"Name", Value("A")}});
        int nbr = 0;
        const auto ledger = [&](int invNo, double curr, double debit) {
            insertRow(db, "AccDet",
                      {{"NBR", Value(++nbr)},
                       {"Accno", Value(4)},
                       {"Invno", Value(invNo)},
                       {"CurrAmt", Value(curr)},
                       {"Credit", Value(0.0)},
                       {"Debit", Value(debit)},
                       {"InvBal", Value(0.0)}});
        };
        if (!emptyLedger) {
            ledger(10, 1000, 0);
            ledger(0, 0, 400);
            ledger(11, 500, 0);
            ledger(12, 300, 0);
            // Without an extra receipt the stored balances run 1000, 600, 1100, 1400 and 700, and
            // this is row 5, the one the stale case alters.
            ledger(0, 0, 700 + paidBefore); // 1,100 received: invoice 11 is settled in part
            RecalcCustomerBalance(db, 4);
        }
        if (staleLastRow)
            db.exec("update AccDet set Bal = 12345 where Accno = 4 and NBR = 5");
        Transaction tx(db);
        // The charged amount is what the invoice leaves after the money that came with it, -500
        // when 750 comes with 250. A whole walk does not add it, since for an invoice row it takes
        // CurrAmt less Debit.
        std::vector<CustomerRowsAdded::Row> rows;
        for (qsizetype i = 0; i < numbers.size(); ++i)
            rows.push_back(
                {4, 250.0, i == 0 ? 250.0 - received : 250.0, i == 0 ? received : 0.0, numbers[i]});
        // In this mode the caller writes the settled amounts along with the rows, through
        // settled(i), where addAtTheEnds writes 0 first. `rows` is passed without a move because
        // the inserts below still read it.
        const CustomerRowsAdded added(db, rows, {}, CustomerRowsAdded::NewInvoices::WrittenSettled);
        for (size_t i = 0; i < rows.size(); ++i)
            insertRow(db, "AccDet",
                      {{"NBR", Value(added.rowNumber(i))},
                       {"Accno", Value(4)},
                       {"Invno", Value(numbers[qsizetype(i)])},
                       {"CurrAmt", Value(rows[i].currAmt)},
                       {"Credit", Value(rows[i].charged)},
                       {"Debit", Value(rows[i].paid)},
                       {"Bal", Value(added.balance(i))},
                       {"InvBal", added.settled(i)}});
        added.complete(db);
        tx.commit();
        QCOMPARE(added.balancesFinal(), continued);
        QCOMPARE(storedCustomerFigures(db, 4), expectedCustomerFigures(db, 4));
    }

    // Rows posted one at a time at the end of a ledger as a sale invoice's save posts them
    // (invoices numbered upwards, now and then with money, and receipts), between corrections of
    // earlier rows, rows slipped in before the last and deletions, each recomputed whole: the
    // figures are always a whole walk's, also from the account's first row on.
    void postedRowsMatchAWholeWalkAfterRandomChanges()
    {
        test::TestEnv env;
        Database& db = env.db();
        constexpr int acc = 4;
        insertRow(db, "customer", {{"AccNo", Value(acc)}, {"Name", Value("A")}});
        RandomFigures figures(20261216);
        const auto pick = [&](int n) {
            return figures.pick(n);
        };
        const auto cents = [&](int upTo) {
            return figures.cents(upTo);
        };
        int nextInvoice = 100;
        const auto post = [&] {
            // Two rows in three are invoices, and one invoice in three carries money, which may
            // exceed its amount. The others are plain receipts.
            const bool invoice = pick(3) > 0;
            const double amount = cents(900);
            const double paid = invoice ? (pick(3) == 0 ? cents(900) : 0.0) : amount;
            CustomerRowsAdded::Row row{acc, invoice ? amount : 0.0,
                                       invoice ? roundToCents(amount - paid) : 0.0, paid,
                                       std::nullopt};
            // The number goes in twice for an invoice: in the row, where it places the invoice in
            // the spread, and as the value of the Invno column. A receipt has none in the row and
            // 0 in the column.
            if (invoice)
                row.invoiceNumber = nextInvoice++;
            AddCustomerLedgerRow(db, row, {QStringLiteral("Invno")},
                                 {Value(invoice ? int(*row.invoiceNumber) : 0)});
        };
        for (int step = 0; step < 150; ++step) {
            const QList<double> nbrs =
                column(db, "select NBR from AccDet where Accno = ? order by NBR", {Value(acc)});
            // Below three rows the step posts, so the ledger grows from empty and the corrections
            // have rows to work on. After that 1, 2 and 3 are corrections and the other five of
            // the eight draws post a row.
            const int action = nbrs.size() < 3 ? 0 : pick(8);
            const Value at = nbrs.isEmpty() ? Value(0) : Value(nbrs[pick(int(nbrs.size()))]);
            switch (action) {
            case 1: // an earlier row corrected
                db.exec("update AccDet set Debit = ? where Accno = ? and NBR = ?",
                        {Value(cents(500)), Value(acc), at});
                // Direct edits leave the stored figures out of date, and the next post may
                // continue from the last row, so each correction is followed by a recomputation.
                RecalcCustomerBalance(db, acc);
                break;
            case 2: // a row slipped in before the last, with the number before it
                // The last row moves up by one and the new row takes its old number: a last row 7
                // becomes 8 and the new one is 7. The charge then also has to reach the balance of
                // the row behind it.
                db.exec("update AccDet set NBR = NBR + 1 where Accno = ? and NBR = ?",
                        {Value(acc), Value(nbrs.last())});
                insertRow(db, "AccDet",
                          {{"NBR", Value(nbrs.last())},
                           {"Accno", Value(acc)},
                           {"Invno", Value(0)},
                           {"CurrAmt", Value(0.0)},
                           {"Credit", Value(cents(300))},
                           {"Debit", Value(0.0)}});
                RecalcCustomerBalance(db, acc);
                break;
            case 3:
                // The deleted row may be the last one, and then the next post has to continue from
                // the row before it.
                db.exec("delete from AccDet where Accno = ? and NBR = ?", {Value(acc), at});
                RecalcCustomerBalance(db, acc);
                break;
            default: // the common case: a new row at the end
                post();
                break;
            }
            QCOMPARE(storedCustomerFigures(db, acc), expectedCustomerFigures(db, acc));
        }
    }

    // The supplier's counterpart of the customer walk: rows are added, edited, deleted and slipped
    // in, and after each change the balances are compared with expectedSupplierBalances.
    void supplierLedgerMatchesAFullWalkAfterRandomChanges()
    {
        test::TestEnv env;
        Database& db = env.db();
        constexpr int acc = 9;
        std::mt19937 rng(1214);
        const auto amount = [&] {
            return std::uniform_int_distribution<int>(1, 90000)(rng) / 100.0;
        };
        const auto pick = [&](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(rng);
        };
        int nextSno = 1;
        const auto addRow = [&](int sno) {
            // Half of the rows carry a CurrAmt and half a Debit, and both raise the balance. One
            // row in three also has a Credit, which lowers it.
            const bool card = pick(2) == 0;
            insertRow(db, "PartyDet",
                      {{"SNO", Value(sno)},
                       {"AccNo", Value(acc)},
                       {"CurrAmt", card ? Value(amount()) : Value(0.0)},
                       {"Debit", Value(card ? 0.0 : amount())},
                       {"Credit", Value(pick(3) == 0 ? amount() : 0.0)}});
        };
        for (int i = 0; i < 10; ++i, nextSno += 10)
            addRow(nextSno);
        for (int step = 0; step < 80; ++step) {
            const QList<double> snos =
                column(db, "select SNO from PartyDet where AccNo = ? order by SNO", {Value(acc)});
            const int action = snos.isEmpty() ? 0 : pick(4);
            const Value at = snos.isEmpty() ? Value(0) : Value(snos[pick(int(snos.size()))]);
            if (action == 0) {
                addRow(nextSno);
                nextSno += 10;
            } else if (action == 1) {
                db.exec("update PartyDet set Credit = ? where SNO = ?", {Value(amount()), at});
            } else if (action == 2) {
                db.exec("delete from PartyDet where SNO = ?", {at});
            } else if (!snos.contains(at.toDouble() - 1)) { // a row slipped in before another
                addRow(int(at.toDouble()) - 1);
            }
            RecalcSupplierBalance(db, acc);
            const QList<double> expected = expectedSupplierBalances(db, acc);
            QCOMPARE(
                column(db, "select Bal from PartyDet where AccNo = ? order by SNO", {Value(acc)}),
                expected);
            // The supplier's master row has to carry the last balance, and 0 when deletions have
            // emptied the ledger.
            QCOMPARE(db.scalar("select AMT from Topay where AccNo = ?", {Value(acc)}).toDouble(),
                     expected.isEmpty() ? 0.0 : expected.last());
        }
    }
};

// The cash book is one running balance over all lines by serial number: Inc adds to it and Out
// takes from it.
class CashBookTest : public QObject {
    Q_OBJECT
private slots:
    // The lines are inserted as 2, 1, 3, so a walk in the order of insertion would start with the
    // 250 going out. By serial number it gives 1000, then 750, then 650.
    void walkInSerialOrder()
    {
        test::TestEnv env;
        Database& db = env.db();
        insertRow(db, "CashinHand",
                  {{"SNO", Value(2)}, {"Inc", Value(0.0)}, {"Out", Value(250.0)}});
        insertRow(db, "CashinHand",
                  {{"SNO", Value(1)}, {"Inc", Value(1000.0)}, {"Out", Value(0.0)}});
        // This line comes without an Inc. It adds nothing to the balance and reads as 0 after the
        // walk.
        insertRow(db, "CashinHand", {{"SNO", Value(3)}, {"Out", Value(100.0)}});
        RecalcCashBook(db);
        QCOMPARE(column(db, "select Bal from CashinHand order by SNO"),
                 QList<double>({1000, 750, 650}));
        QCOMPARE(db.scalar("select Inc from CashinHand where SNO = 3").toDouble(), 0.0);
    }

    void postingAddsOrRewrites()
    {
        test::TestEnv env;
        Database& db = env.db();
        const QDate day(2026, 3, 14);
        PostCashLine(db, 0, 0, "Correction of Op Bal", 100, 0, day, 0, 0);
        // The same posting again, with zeros for what it belongs to, has to give a second line:
        // two equal corrections are two events.
        PostCashLine(db, 0, 0, "Correction of Op Bal", 100, 0, day, 0, 0);
        QCOMPARE(column(db, "select SNO from CashinHand order by SNO"), QList<double>({1, 2}));

        insertRow(db, "CashinHand",
                  {{"SNO", Value(3)},
                   {"LOC", Value(3)},
                   {"Inv_Card", Value(8)},
                   {"RefNo", Value(0)},
                   {"AccNo", Value(2)},
                   {"Inc", Value(0.0)},
                   {"Out", Value(10.0)}});
        // Repeats the line above under the next serial number, so that the posting below finds two
        // lines that fit it.
        insertRow(db, "CashinHand",
                  {{"SNO", Value(4)},
                   {"LOC", Value(3)},
                   {"Inv_Card", Value(8)},
                   {"RefNo", Value(0)},
                   {"AccNo", Value(2)},
                   {"Inc", Value(0.0)},
                   {"Out", Value(10.0)}});
        PostCashLine(db, 3, 8, "Card 8", 0, 50, day, 0, 2);
        QCOMPARE(column(db, "select Out from CashinHand order by SNO"),
                 QList<double>({0, 0, 50, 10}));
        QCOMPARE(column(db, "select Bal from CashinHand order by SNO"),
                 QList<double>({100, 200, 150, 140}));
    }
};

class MonthSummaryTest : public QObject {
    Q_OBJECT
private slots:
    // Invoice 1 has two lines, 600 and 400, and the return numbered -1 takes 200 off: sales of 800
    // and a profit of 60 + 40 - 20 = 80. Invoice 2 is dated 28 February and stays out of March.
    void saleProfitAndTheMonthRow()
    {
        test::TestEnv env;
        Database& db = env.db();
        const QDate today(2026, 3, 14);
        insertRow(db, "InvPar", {{"InvNo", Value(1)}, {"dat", Value(QDate(2026, 3, 2))}});
        insertRow(db, "Invoice",
                  {{"InvNo", Value(1)}, {"Net", Value(600.0)}, {"profit", Value(60.0)}});
        insertRow(db, "Invoice",
                  {{"InvNo", Value(1)}, {"Net", Value(400.0)}, {"profit", Value(40.0)}});
        insertRow(db, "InvPar", {{"InvNo", Value(-1)}, {"dat", Value(QDate(2026, 3, 9))}});
        insertRow(db, "Invoice",
                  {{"InvNo", Value(-1)}, {"Net", Value(200.0)}, {"profit", Value(20.0)}});
        insertRow(db, "InvPar", {{"InvNo", Value(2)}, {"dat", Value(QDate(2026, 2, 28))}});
        insertRow(db, "Invoice",
                  {{"InvNo", Value(2)}, {"Net", Value(5000.0)}, {"profit", Value(1.0)}});
        insertRow(db, "Topay", {{"AccNo", Value(1)}, {"AMT", Value(300.0)}});
        // A supplier balance below zero does not reduce the liabilities, which stay at 300. It
        // counts as 50 in the assets: 120.4 + 120.4 + 50 = 290.8.
        insertRow(db, "Topay", {{"AccNo", Value(2)}, {"AMT", Value(-50.0)}});
        // Two customers with equal balances both count in the assets.
        insertRow(db, "customer", {{"AccNo", Value(4)}, {"BALANCE", Value(120.4)}});
        insertRow(db, "customer", {{"AccNo", Value(5)}, {"BALANCE", Value(120.4)}});
        // The 999 must not reach the assets, which come to 290.8 without it.
        db.exec("update customer set BALANCE = 999 where AccNo = 2"); // a counter account

        QCOMPARE(UpdateMonthSummary(db, today, false), 80.0);
        // Puts the figures of all rows for the month into one list. A second row would make it
        // twelve values long, so comparing with six also checks that there is only one.
        const auto row = [&] {
            QSqlQuery q = db.exec("select Sale, profit, Exp, Liab, Assets, csale from YearRep "
                                  "where Yr = 2026 and mont = 3");
            QList<double> v;
            while (q.next())
                for (int i = 0; i < 6; ++i)
                    v << db.read(q, i).toDouble();
            return v;
        };
        // A new month's row: the assets are the customers' balances as stored, paisa kept.
        QCOMPARE(row(), QList<double>({800, 80, 0, 300, 290.8, 0}));

        insertRow(db, "Expenses",
                  {{"SNO", Value(1)}, {"dat", Value(QDate(2026, 3, 5))}, {"Amount", Value(35.0)}});
        // The second run has to rewrite the month's row and not add another. The expense shows in
        // Exp alone; the profit stays at 80.
        UpdateMonthSummary(db, today, false);
        QCOMPARE(row(), QList<double>({800, 80, 35, 300, 290.8, 0}));

        // Two rows for the month: nothing is written.
        db.exec("insert into YearRep (Yr, mont, Sale) values (2026, 3, 1)");
        // With the expense gone, a run that wrote anything would set Exp to 0. The one row that
        // still has 35 shows that both were left alone.
        db.exec("delete from Expenses");
        UpdateMonthSummary(db, today, false);
        QCOMPARE(db.scalar("select count(*) from YearRep where Exp = 35").toLong(), qint64(1));
    }

    // Several months of invoices, returns, a header without lines, lines without a header and
    // an invoice numbered 0; each month's stored figures against their recomputation from the
    // rows read one by one.
    void storedMonthFiguresMatchTheirRecomputation_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<double>("sale");
        QTest::addColumn<double>("profit");
        // 1000.1 + 250.2 - 100 = 1150.3 in sales and 100.01 + 25.02 - 10 = 115.03 in profit. The
        // 7777 on invoice 0 does not count.
        QTest::newRow("invoices and a return") << QDate(2026, 1, 14) << 1150.3 << 115.03;
        // A month without invoices still gets its row, with zeros in it.
        QTest::newRow("no invoices") << QDate(2026, 2, 14) << 0.0 << 0.0;
        // The returns add up to -(200 + 60) = -260 in sales and -(20.5 + 5) = -25.5 in profit.
        QTest::newRow("returns only") << QDate(2026, 3, 14) << -260.0 << -25.5;
        // 0.1 + 0.2 gives 0.30000000000000004 as doubles, so the stored sum has to be rounded to
        // the cent.
        QTest::newRow("first day of the month") << QDate(2026, 4, 14) << 0.3 << 0.0;
    }

    void storedMonthFiguresMatchTheirRecomputation()
    {
        QFETCH(QDate, today);
        QFETCH(double, sale);
        QFETCH(double, profit);
        test::TestEnv env;
        Database& db = env.db();
        const auto header = [&](int invNo, const QDate& dat) {
            insertRow(db, "InvPar", {{"InvNo", Value(invNo)}, {"dat", Value(dat)}});
        };
        const auto line = [&](int invNo, const Value& net, const Value& lineProfit) {
            insertRow(db, "Invoice",
                      {{"InvNo", Value(invNo)}, {"Net", net}, {"profit", lineProfit}});
        };
        header(1, QDate(2026, 1, 1));
        line(1, Value(1000.1), Value(100.01));
        line(1, Value(250.2), Value(25.02));
        // Dated a day after the `today` of the January case. The whole calendar month counts, not
        // only the days up to that date.
        header(-1, QDate(2026, 1, 15));
        line(-1, Value(100.0), Value(10.0));
        header(3, QDate(2026, 1, 20)); // no lines
        header(0, QDate(2026, 1, 21));
        line(0, Value(7777.0), Value(777.0));
        header(-2, QDate(2026, 3, 1));
        line(-2, Value(200.0), Value(20.5));
        // The last day of March, with -2 above on the first: both edge days belong to the month.
        header(-3, QDate(2026, 3, 31));
        // Each of these two lines lacks one figure. The missing one adds nothing, while the other
        // still counts.
        line(-3, Value(60.0), Value());
        line(-3, Value(), Value(5.0));
        header(4, QDate(2026, 4, 1));
        line(4, Value(0.1), Value(0.0));
        line(4, Value(0.2), Value(0.0));
        // Without a header the line has no date, so it belongs to no month.
        line(99, Value(5000.0), Value(500.0)); // no header

        QCOMPARE(UpdateMonthSummary(db, today, false), profit);
        QSqlQuery stored = db.exec("select Sale, profit from YearRep where Yr = ? and mont = ?",
                                   {Value(today.year()), Value(today.month())});
        QVERIFY(stored.next());
        const double storedSale = db.read(stored, 0).toDouble();
        const double storedProfit = db.read(stored, 1).toDouble();
        // Together with the check above: exactly one row is stored for the month.
        QVERIFY(!stored.next());

        // The plain recomputation: every header of the month, every line of its number.
        const QDate first(today.year(), today.month(), 1);
        std::vector<qint64> numbers;
        {
            QSqlQuery q = db.exec("select InvNo, dat from InvPar");
            while (q.next()) {
                const QDate dat = db.read(q, 1).toDate();
                // The upper bound is the first of the next month and is itself left out, so 31
                // March falls in March and 1 April does not, whatever the length of the month.
                if (dat >= first && dat < first.addMonths(1))
                    numbers.push_back(db.read(q, 0).toLong());
            }
        }
        double saleSum = 0.0;
        double profitSum = 0.0;
        {
            QSqlQuery q = db.exec("select InvNo, Net, profit from Invoice");
            while (q.next()) {
                const qint64 invNo = db.read(q, 0).toLong();
                // Number 0 is neither an invoice nor a return, so its lines are passed over even
                // though its header is dated in January.
                if (invNo == 0 || std::find(numbers.begin(), numbers.end(), invNo) == numbers.end())
                    continue;
                // Returns are stored with positive amounts; the sign of the number is what makes
                // them count against the sales.
                const double sign = invNo > 0 ? 1.0 : -1.0;
                saleSum += sign * db.read(q, 1).numberOr(0.0);
                profitSum += sign * db.read(q, 2).numberOr(0.0);
            }
        }
        QCOMPARE(storedSale, roundToCents(saleSum));
        QCOMPARE(storedProfit, roundToCents(profitSum));
        // Also compared with the figures worked by hand, since a rule misread both in the routine
        // and in the loop above would agree with itself.
        QCOMPARE(storedSale, sale);
        QCOMPARE(storedProfit, profit);
    }

    // The month's lines are found from the headers' date index, never by walking every line
    // (SQLite shows the plan; without statistics it is the same on a few rows as on years).
    void monthSumsStartFromTheHeadersDateIndex()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (!db.dialect().isSqlite())
            QSKIP("the plan is judged on SQLite");
        // The statement takes the period twice, each time as the first day of the month and the
        // first day of the next.
        const QString plan = test::queryRows(db, "EXPLAIN QUERY PLAN " + MonthInvoiceSumsSql(),
                                             {Value(QDate(2026, 3, 1)), Value(QDate(2026, 4, 1)),
                                              Value(QDate(2026, 3, 1)), Value(QDate(2026, 4, 1))})
                                 .join(' ');
        QVERIFY2(plan.contains("ix_invpar_dat"), qPrintable(plan));
        // In SQLite's plan SCAN is a pass over a whole table or index and SEARCH a lookup by key,
        // so neither of the two names may stand after a SCAN.
        QVERIFY2(!plan.contains("SCAN i") && !plan.contains("SCAN p"), qPrintable(plan));
    }

    // With the last argument true the call returns 0 and stores nothing, although the invoice
    // would give March a profit of 1.
    void closedPeriodDataChangesNothing()
    {
        test::TestEnv env;
        Database& db = env.db();
        insertRow(db, "InvPar", {{"InvNo", Value(1)}, {"dat", Value(QDate(2026, 3, 2))}});
        insertRow(db, "Invoice",
                  {{"InvNo", Value(1)}, {"Net", Value(10.0)}, {"profit", Value(1.0)}});
        QCOMPARE(UpdateMonthSummary(db, QDate(2026, 3, 14), true), 0.0);
        QCOMPARE(db.scalar("select count(*) from YearRep").toLong(), qint64(0));
    }
};

// Q_OBJECT classes defined in a .cpp file need the moc output included at its end, as below;
// without it their meta-object code is missing and the program does not link.
VZ_TEST(StockRecountTest)
VZ_TEST(BalancesTest)
VZ_TEST(BalanceWalkTest)
VZ_TEST(CashBookTest)
VZ_TEST(MonthSummaryTest)
#include "tst_derived_values.moc"
