// Two workstations saving purchase cards, payments and returns at the same moment against one
// database; run on SQLite and PostgreSQL.

#include "data/StockRecount.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WorkerProcesses.h"
#include "tools/PurchaseWorkload.h"

#include <QSet>
#include <QTest>

using namespace vz;
using test::insertRow;
using test::queryRows;
namespace work = test::purchases;

namespace {

// Rounds per workstation: each round saves one card on both stations, so a run ends with 300
// cards, and the same number is passed to the workers.
constexpr int kCardsPerWorkstation = 150;
const QStringList kWorkstations = {"STORE-1", "STORE-2"};

// Reads a count or sum as double, so the comparisons below share one type. They expect an empty
// result to read as 0, as with MAX over no returns.
double scalar(Database& db, const QString& sql)
{
    return db.scalar(sql).toDouble();
}

} // namespace

// Runs the workers round by round, then judges the finished database with queries. The queries
// come only after both workers have exited, so the counts cannot move while they are compared.
class PurchaseSaveReliabilityTest : public QObject {
    Q_OBJECT
private slots:
    void twoWorkstationsSavingAtOnce()
    {
        test::TestEnv env;
        Database& db = env.db();
        // Balances and stock start at zero, so the later checks can rebuild both from the saved
        // rows alone.
        for (int accNo : work::suppliers())
            insertRow(db, "Topay", {{"AccNo", accNo}, {"Name", "Supplier"}, {"AMT", 0.0}});
        for (const QString& code : work::items())
            insertRow(db, "stock",
                      {{"ItemCode", code},
                       {"ItemName", code},
                       {"Stock", 0},
                       {"OpStock", 0},
                       {"Bonus", 0},
                       {"OpBonus", 0},
                       {"Perpr", 8.0},
                       {"Bonp", 0.0},
                       {"Cmp", 1}});

        test::WorkerProcesses workers;
        for (const QString& station : kWorkstations)
            QVERIFY(workers.start(QStringLiteral(VZ_SAVE_WORKER),
                                  test::workerArguments(db.target(), station, kCardsPerWorkstation)
                                      << "--purchase"));
        QSet<qint64> cards;
        QSet<qint64> returns;
        for (int k = 1; k <= kCardsPerWorkstation; ++k) {
            // Both reports of a round are read before the next go(), so the stations stay on the
            // same k and keep competing for the next number.
            QVERIFY(workers.go());
            for (auto& worker : workers) {
                // A report is the card number and the return number, split by one space: "17 4" is
                // card 17 with return 4, and "18 0" is card 18 with no return. Any other shape
                // fails with the worker's error output.
                const QList<QByteArray> report = test::savedReport(*worker).split(' ');
                if (report.size() != 2)
                    QFAIL(qPrintable(
                        QStringLiteral("card %1 failed: %2")
                            .arg(k)
                            .arg(QString::fromLocal8Bit(worker->readAllStandardError()))));
                // A set drops duplicates, so a number handed to both stations leaves fewer than
                // 300 entries.
                cards.insert(report[0].toLongLong());
                if (report[1] != "0")
                    returns.insert(report[1].toLongLong());
            }
        }
        for (auto& worker : workers) {
            // Closing the channel gives the worker end of input, so it must come before the wait
            // for its exit.
            worker->closeWriteChannel();
            QVERIFY(worker->waitForFinished(test::kWorkerTimeoutMs));
            QCOMPARE(worker->exitCode(), 0);
        }

        // Card and return numbers are each taken once, with no gap.
        const int cardCount = 2 * kCardsPerWorkstation;
        QCOMPARE(cards.size(), cardCount);
        QCOMPARE(scalar(db, "SELECT COUNT(DISTINCT nbr) FROM stcard"), double(cardCount));
        // 300 distinct whole numbers from 1 up with a maximum of 300 can only be 1 to 300.
        // DISTINCT is needed because a card has one row per line.
        QCOMPARE(scalar(db, "SELECT MAX(nbr) FROM stcard"), double(cardCount));
        QCOMPARE(scalar(db, "SELECT COUNT(DISTINCT nbr) FROM StockReturn"), double(returns.size()));
        QCOMPARE(scalar(db, "SELECT MAX(nbr) FROM StockReturn"), double(returns.size()));

        // Each card's lines sit under its own number, and its paid-amount row with them.
        QHash<QString, QString> stored; // tag -> lines|numbers
        // The row "tag|3|1" is stored as tag -> "3|1": three lines under one number. A card split
        // over two numbers would end in 2.
        for (const QString& row : queryRows(db, "SELECT Name, COUNT(*), COUNT(DISTINCT nbr) FROM "
                                                "stcard GROUP BY Name"))
            stored.insert(row.section('|', 0, 0), row.section('|', 1));
        int lines = 0;
        int paid = 0;
        for (const QString& station : kWorkstations) {
            for (int k = 1; k <= kCardsPerWorkstation; ++k) {
                // The expected card is built again here from station and k, so the workload must
                // give the same card for the same arguments. A card missing from the table yields
                // an empty string and fails.
                const int expected = int(work::card(station, k).lines.size());
                lines += expected;
                paid += work::paid(k) ? 1 : 0;
                QCOMPARE(stored.value(work::tag(station, k)), QStringLiteral("%1|1").arg(expected));
            }
        }
        // The total also catches rows stored under a name that no expected card has.
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM stcard"), double(lines));
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM CashPaid c WHERE c.Name <> (SELECT MIN(s.Name) "
                            "FROM stcard s WHERE s.nbr = c.cardno)"),
                 0.0);
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM CashPaid"), double(cardCount));

        // The batch registers hold what the batch-expiry cards bought less what their returns
        // sent back, and none holds less than nothing.
        const QString bought = "(SELECT SUM(s.Stock + s.Bonus) FROM stcard s WHERE s.ItemCode = "
                               "e.Itemcode AND s.Batch = e.Batch AND s.Exp_Date IS NOT NULL)";
        // Without COALESCE a batch with no returns would give NULL, and the comparison would skip
        // that batch. With 12 bought and 3 returned, Qty must be 9.
        const QString sentBack = "COALESCE((SELECT SUM(r.Stock + r.Bonus) FROM StockReturn r "
                                 "WHERE r.ItemCode = e.Itemcode AND r.Batch = e.Batch), 0)";
        QCOMPARE(queryRows(db, "SELECT e.Itemcode, e.Batch FROM Expiry e WHERE e.Qty <> " + bought +
                                   " - " + sentBack + " OR e.Qty < 0"),
                 QStringList());
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM Expiry WHERE Batch = 'B3'"), 0.0);
        QCOMPARE(queryRows(db, "SELECT b.Itemcode FROM Batch b JOIN Expiry e ON e.Itemcode = "
                               "b.Itemcode AND e.Batch = b.Batch WHERE b.Qty <> e.Qty"),
                 QStringList());
        // With no duplicate the query gives no row, which is read as 0.
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM Expiry GROUP BY Itemcode, Batch HAVING COUNT(*) "
                            "> 1"),
                 0.0);

        // The stock is the net stock of every item.
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM stock s JOIN QNetStock q ON q.Itemcode = "
                            "s.ItemCode WHERE s.Stock <> q.NQTy OR s.Bonus <> q.NBon"),
                 0.0);

        // One ledger row per card of a supplier, one per return; entry numbers never repeat; a
        // supplier's balance is the walk of its rows.
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM PartyDet WHERE Loc = 1"), double(cardCount));
        QCOMPARE(queryRows(db, "SELECT Nbr FROM PartyDet WHERE Loc = 1 GROUP BY Nbr HAVING "
                               "COUNT(*) > 1"),
                 QStringList());
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM PartyDet WHERE Loc IS NULL"),
                 double(returns.size()));
        QCOMPARE(scalar(db, "SELECT COUNT(DISTINCT Entry) FROM PartyDet"),
                 scalar(db, "SELECT COUNT(*) FROM PartyDet"));
        QCOMPARE(queryRows(db, "SELECT AccNo, SNO FROM PartyDet GROUP BY AccNo, SNO HAVING "
                               "COUNT(*) > 1"),
                 QStringList());
        // A row adds CurrAmt when positive, otherwise Debit, and subtracts Credit: CurrAmt 100
        // with Credit 40, then a row with only Credit 25, leaves 35. The tolerance absorbs
        // floating-point rounding.
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM Topay t WHERE t.AccNo > 0 AND ABS(t.AMT - "
                            "(SELECT SUM(CASE WHEN p.CurrAmt > 0 THEN p.CurrAmt ELSE p.Debit END "
                            "- p.Credit) FROM PartyDet p WHERE p.AccNo = t.AccNo)) > 0.001"),
                 0.0);
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM PartyDet WHERE Loc = 1 AND Credit < CurrAmt"),
                 double(paid));
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM PartyNet"), double(work::suppliers().size()));
    }
};

VZ_TEST(PurchaseSaveReliabilityTest)
#include "tst_purchase_save_reliability.moc"
