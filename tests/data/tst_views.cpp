/*
 * Checks the views that sum stock, purchases, sales and cash against figures worked out from a few
 * inserted rows. Each test opens its own TestEnv, inserts the rows and then queries; all but the
 * cash movement test take them from addItemMovements, so a row changed there shifts the expected
 * figures of several tests. Those rows include item codes that are equal as numbers, quantities
 * left out, an invoice stamped with an area that does not exist and a line without a header.
 */
#include "data/Database.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using test::insertRow;

namespace {

const QDate kDay(2026, 3, 5);

// Items "010" and "10" are two items. "010" is bought, sold from two batches, returned by a
// customer and returned to its supplier; "020" has no movement; "030" has Null quantities.
void addItemMovements(Database& db)
{
    // Cmp is 2 here and 1 on this item's lines of existing invoices, which lets a test tell the
    // item's company from the line's. STP 12.5 is the factor behind the NetTot figures of
    // AreawiseSale, and Supp 7 reaches the sale lines through the item.
    insertRow(db, "stock",
              {{"ItemCode", "010"},
               {"OpStock", 10},
               {"OpBonus", 2},
               {"Cmp", 2},
               {"STP", 12.5},
               {"Supp", 7}});
    // One in stock and one sold on invoice 1, so the net is 0. Compared as numbers, "010" and "10"
    // would be one item and share their movements.
    insertRow(db, "stock", {{"ItemCode", "10"}, {"OpStock", 1}, {"OpBonus", 0}, {"STP", 4.0}});
    insertRow(db, "stock", {{"ItemCode", "020"}, {"OpStock", 7}, {"OpBonus", 1}});
    insertRow(db, "stock", {{"ItemCode", "030"}});

    insertRow(db, "stcard",
              {{"nbr", 1},
               {"dat", kDay},
               {"Party", 7},
               {"ItemCode", "010"},
               {"Stock", 20},
               {"Bonus", 3},
               {"Batch", "B1"},
               {"Total", 200.0}});
    // Bonus is left out, so a view has to take the missing figure as 0, or stock + bonus would be
    // Null.
    insertRow(db, "stcard",
              {{"nbr", 1},
               {"dat", kDay},
               {"Party", 7},
               {"ItemCode", "030"},
               {"Stock", 5},
               {"Batch", "0"}});
    insertRow(db, "StockReturn",
              {{"nbr", 1}, {"ItemCode", "010"}, {"Stock", 3}, {"Bonus", 1}, {"Batch", "B1"}});

    // Invoice 1 is stamped with area 9, which does not exist; its customer now lives in area 3.
    insertRow(db, "customer", {{"AccNo", 4}, {"Terr", 3}});
    insertRow(db, "customer", {{"AccNo", 5}, {"Terr", 1}});
    insertRow(db, "Terr", {{"SNO", 1}, {"Area", "NORTH"}});
    insertRow(db, "Terr", {{"SNO", 3}, {"Area", "EAST"}});
    insertRow(db, "InvPar",
              {{"InvNo", 1}, {"AccNo", 4}, {"SID", 2}, {"Terr", 9}, {"dat", kDay}, {"Rec", 100.0}});
    insertRow(db, "InvPar", {{"InvNo", 2}, {"AccNo", 5}, {"Terr", 1}, {"dat", kDay.addDays(1)}});
    // Invoice -1 holds returns only: its line has Qty 0 and Ret 3, and its Rec is -30, so its sale
    // and its cash both come out negative.
    insertRow(db, "InvPar",
              {{"InvNo", -1}, {"AccNo", 4}, {"Terr", 3}, {"dat", kDay.addDays(2)}, {"Rec", -30.0}});
    insertRow(db, "Invoice",
              {{"InvNo", 1},
               {"nbr", 1},
               {"ItemCode", "010"},
               {"Qty", 5},
               {"Bonus", 1},
               {"Ret", 0},
               {"BonRet", 0},
               {"Batch", "B1"},
               {"Net", 60.0},
               {"Cmp", 1}});
    insertRow(db, "Invoice", {{"InvNo", 1}, {"nbr", 2}, {"ItemCode", "10"}, {"Qty", 1}});
    // Batch B2 was never bought, so its row in QBNetStock can come from invoice lines alone.
    insertRow(db, "Invoice",
              {{"InvNo", 2},
               {"nbr", 1},
               {"ItemCode", "010"},
               {"Qty", 4},
               {"Bonus", 0},
               {"Ret", 2},
               {"BonRet", 1},
               {"Batch", "B2"},
               {"Cmp", 1}});
    insertRow(db, "Invoice",
              {{"InvNo", -1},
               {"nbr", 1},
               {"ItemCode", "010"},
               {"Qty", 0},
               {"Bonus", 0},
               {"Ret", 3},
               {"BonRet", 0},
               {"Batch", "B1"},
               {"Cmp", 1}});
    // A line whose header is missing is no sale.
    insertRow(db, "Invoice", {{"InvNo", 99}, {"nbr", 1}, {"ItemCode", "010"}, {"Qty", 50}});
}

} // namespace

class ViewsTest : public QObject {
    Q_OBJECT
private slots:
    // The units of the first row come to -27: the view reports a negative stock as it is instead
    // of stopping at 0.
    void netStockNetsEveryMovement_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<qint64>("bonus");
        // 10 + 20 bought - 5 - 4 - 50 sold (the orphan line counts: stock follows the lines)
        // + 2 + 3 returned - 3 returned to the supplier; bonus 2 + 3 - 1 + 1 - 1.
        QTest::newRow("all movements")
            << "010" << qint64(10 + 20 - 5 - 4 - 50 + 2 + 3 - 3) << qint64(4);
        QTest::newRow("same digits, other item") << "10" << qint64(0) << qint64(0);
        QTest::newRow("no movement") << "020" << qint64(7) << qint64(1);
        QTest::newRow("null quantities") << "030" << qint64(5) << qint64(0);
    }
    void netStockNetsEveryMovement()
    {
        QFETCH(QString, item);
        QFETCH(qint64, units);
        QFETCH(qint64, bonus);
        test::TestEnv env;
        Database& db = env.db();
        addItemMovements(db);
        // One row for each of the four stock rows, "020" without a movement included; an inner
        // join to the movements would lose it.
        QCOMPARE(db.scalar("select count(*) from QNetStock").toLong(), qint64(4));
        QSqlQuery q = db.exec("select NQTy, NBon from QNetStock where Itemcode = ?", {item});
        QVERIFY(q.next());
        // toLong rounds a fraction away, so only the kind shows that the view itself yields a
        // whole number.
        QCOMPARE(db.read(q, 0).kind(), Value::Kind::Integer);
        QCOMPARE(db.read(q, 0).toLong(), units);
        QCOMPARE(db.read(q, 1).toLong(), bonus);
        QVERIFY(!q.next());
    }

    // The view against each sum taken on its own, item by item.
    void netStockMatchesSeparateSums()
    {
        test::TestEnv env;
        Database& db = env.db();
        addItemMovements(db);
        // Each movement table gets its own subquery, so no table multiplies the rows of another,
        // as joining all of them before the sum would do. SUM over no rows is Null, and the outer
        // COALESCE makes it 0.
        const auto sum = [](const char* table, const char* expr) {
            return QString("COALESCE((SELECT SUM(%2) FROM %1 m WHERE m.ItemCode = s.ItemCode), 0)")
                .arg(table, expr);
        };
        // The placeholders are filled in this order: bought, returned less sold, sent back, first
        // for units and then for bonus. Qty and Ret are each made 0 when Null before they are
        // subtracted, or one Null would drop the whole line from the sum.
        const QString separate =
            QString("SELECT s.ItemCode, CAST(COALESCE(s.OpStock, 0) + %1 + %2 - %3 AS BIGINT), "
                    "CAST(COALESCE(s.OpBonus, 0) + %4 + %5 - %6 AS BIGINT) FROM stock s "
                    "ORDER BY s.ItemCode")
                .arg(sum("stcard", "m.Stock"),
                     sum("Invoice", "COALESCE(m.Ret, 0) - COALESCE(m.Qty, 0)"),
                     sum("StockReturn", "m.Stock"), sum("stcard", "m.Bonus"),
                     sum("Invoice", "COALESCE(m.BonRet, 0) - COALESCE(m.Bonus, 0)"),
                     sum("StockReturn", "m.Bonus"));
        QCOMPARE(
            test::queryRows(db, "SELECT Itemcode, NQTy, NBon FROM QNetStock ORDER BY Itemcode"),
            test::queryRows(db, separate));
    }

    void purchaseTotalsPerItem()
    {
        test::TestEnv env;
        Database& db = env.db();
        addItemMovements(db);
        // 20 + 3 for the one purchase; the return to the supplier, 3 + 1, shows in QPRet and is
        // not taken off here.
        QCOMPARE(db.scalar("select stock + bonus from QPurch where itemcode = '010'").toLong(),
                 qint64(23));
        QCOMPARE(db.scalar("select stock + bonus from QPurch where itemcode = '030'").toLong(),
                 qint64(5));
        QCOMPARE(db.scalar("select stock + bonus from QPRet where itemcode = '010'").toLong(),
                 qint64(4));
        // The supplier's account compares as text.
        QCOMPARE(db.scalar("select count(*) from QPurchDet where Accno = ?", {"7"}).toLong(),
                 qint64(2));
        QCOMPARE(db.scalar("select Dat from QPurchDet where ItemCode = '010'").toDate(), kDay);
    }

    void saleLinesCarryHeaderAndItemFields()
    {
        test::TestEnv env;
        Database& db = env.db();
        addItemMovements(db);
        // Five invoice lines are inserted; the one for invoice 99 has no header and drops out,
        // while QNetStock still counts its 50 units.
        QCOMPARE(db.scalar("select count(*) from QSaleInv").toLong(), qint64(4));
        QSqlQuery q = db.exec("select Dat, AID, AccNo, SID, Supp, Cmp, Net from QSaleInv "
                              "where InvNo = 1 and ItemCode = '010'");
        QVERIFY(q.next());
        QCOMPARE(db.read(q, "Dat").toDate(), kDay);
        QCOMPARE(db.read(q, "AID").toLong(), qint64(3)); // the customer's area, not the stamp
        QCOMPARE(db.read(q, "AccNo").toLong(), qint64(4));
        QCOMPARE(db.read(q, "SID").toLong(), qint64(2));
        // Supp comes from the stock row, as neither the invoice nor its line is given one.
        QCOMPARE(db.read(q, "Supp").toLong(), qint64(7));
        QCOMPARE(db.read(q, "Cmp").toLong(), qint64(1)); // the company stored on the line
        QCOMPARE(db.read(q, "Net").toDouble(), 60.0);
    }

    // N counts what comes into a batch and OT what goes out, bonus included; the opening stock has
    // no batch and is in neither. The orphan line has no batch either, so its 50 units appear in
    // none of these rows.
    void batchStockPerItemAndBatch_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<qint64>("in");
        QTest::addColumn<qint64>("out");
        // In: 20 + 3 bought, 3 returned by a customer; out: 5 + 1 sold, 3 + 1 sent back.
        QTest::newRow("bought, sold and returned") << "010"
                                                   << "B1" << qint64(26) << qint64(10);
        QTest::newRow("sold and partly returned") << "010"
                                                  << "B2" << qint64(3) << qint64(4);
        QTest::newRow("bought, null bonus") << "030"
                                            << "0" << qint64(5) << qint64(0);
    }
    void batchStockPerItemAndBatch()
    {
        QFETCH(QString, item);
        QFETCH(QString, batch);
        QFETCH(qint64, in);
        QFETCH(qint64, out);
        test::TestEnv env;
        Database& db = env.db();
        addItemMovements(db);
        QSqlQuery q =
            db.exec("select N, OT from QBNetStock where Itemcode = ? and Batch = ?", {item, batch});
        QVERIFY(q.next());
        QCOMPARE(db.read(q, 0).toLong(), in);
        QCOMPARE(db.read(q, 1).toLong(), out);
        QVERIFY(!q.next());
    }

    // QSaleInv gives invoice 1 the area of its customer; this view goes by the area stamped on the
    // invoice, so the two disagree for the same sale.
    void areaSaleTakesTheInvoiceArea()
    {
        test::TestEnv env;
        Database& db = env.db();
        addItemMovements(db);
        // Invoice 1's area 9 does not exist, so its lines have no area row.
        QSqlQuery q = db.exec("select Terr, Area, cmp, itemcode, Sal, Ret, Tot, NetTot "
                              "from AreawiseSale order by Terr");
        QVERIFY(q.next());
        QCOMPARE(db.read(q, "Area").toText(), QString("NORTH"));
        QCOMPARE(db.read(q, "cmp").toLong(), qint64(1));
        QCOMPARE(db.read(q, "Sal").toLong(), qint64(4));
        QCOMPARE(db.read(q, "Ret").toLong(), qint64(2));
        QCOMPARE(db.read(q, "Tot").toLong(), qint64(2));
        // (4 - 2) units at the item's STP of 12.5; this line was given no Net to go by.
        QCOMPARE(db.read(q, "NetTot").toDouble(), 25.0);
        QVERIFY(q.next());
        QCOMPARE(db.read(q, "Area").toText(), QString("EAST"));
        // Qty 0 less Ret 3; at 12.5 each this makes -37.5.
        QCOMPARE(db.read(q, "Tot").toLong(), qint64(-3));
        QCOMPARE(db.read(q, "NetTot").toDouble(), -37.5);
        QVERIFY(!q.next());
    }

    void cashPerInvoiceIsTheReceivedAmount()
    {
        test::TestEnv env;
        Database& db = env.db();
        addItemMovements(db);
        // The amount is the header's Rec, whatever the lines add up to, and a negative one is
        // kept. Sorting by number puts invoice -1 first.
        QSqlQuery q = db.exec("select invno, amount from Cash order by invno");
        QList<QPair<qint64, double>> rows;
        while (q.next())
            rows.append({db.read(q, 0).toLong(), db.read(q, 1).toDouble()});
        // Invoice 2 has no received amount and so no row.
        QCOMPARE(rows, (QList<QPair<qint64, double>>{{-1, -30.0}, {1, 100.0}}));
    }

    void cashMovementsIncludeExpenses()
    {
        test::TestEnv env;
        Database& db = env.db();
        // Out is left out here. A sum skips Null, so the totals would not show whether the view
        // turns it into 0; that is checked on its own at the end.
        insertRow(db, "CashinHand",
                  {{"SNO", 1}, {"LOC", 1}, {"Dat", kDay}, {"Inv_Card", 12}, {"Inc", 100.0}});
        insertRow(db, "CashinHand",
                  {{"SNO", 2}, {"LOC", 0}, {"Dat", kDay}, {"Inc", 0.0}, {"Out", 40.0}});
        insertRow(db, "Expenses",
                  {{"SNO", 1},
                   {"dat", kDay},
                   {"EHead", "001"},
                   {"HName", "Rent"},
                   {"Details", "March rent"},
                   {"Amount", 250.0}});
        QCOMPARE(db.scalar("select count(*) from QCashTran").toLong(), qint64(3));
        // 100 in, less the 40 and the expense of 250 out.
        QCOMPARE(db.scalar("select sum(AmtIn) - sum(AmtOut) from QCashTran").toDouble(), -190.0);
        // The expense is given no LOC when it is inserted; the view itself marks it with 6, which
        // is how this query finds it.
        QSqlQuery q = db.exec("select DAT, Code, Details0, AmtIn, AmtOut from QCashTran "
                              "where LOC = 6");
        QVERIFY(q.next());
        QCOMPARE(db.read(q, "DAT").toDate(), kDay);
        QCOMPARE(db.read(q, "Details0").toText(), QString("March rent"));
        QCOMPARE(db.read(q, "AmtIn").toDouble(), 0.0);
        QCOMPARE(db.read(q, "AmtOut").toDouble(), 250.0);
        QVERIFY(!q.next());
        // Money in without a figure for money out reads 0 there.
        QCOMPARE(db.scalar("select AmtOut from QCashTran where LOC = 1").toDouble(), 0.0);
        QCOMPARE(db.scalar("select Code from QCashTran where LOC = 1").toLong(), qint64(12));
    }
};

VZ_TEST(ViewsTest)
#include "tst_views.moc"
