// Two workstations posting receipt batches at the same moment against one database.

#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WorkerProcesses.h"

#include <QSet>
#include <QTest>

using namespace vz;
using test::queryRows;

class EntryTwoWorkstationsTest : public QObject {
    Q_OBJECT
private slots:
    // 100 batches each: every entry number is taken once, row numbers never repeat within an
    // account, and every stored balance is what a fresh walk of the ledger gives.
    void twoWorkstationsPostingAtOnce()
    {
        constexpr int kBatches = 100;
        test::TestEnv env;
        Database& db = env.db();
        test::insertRow(db, "Saleman", {{"SID", 1}, {"Name", "BILAL"}});
        for (int acc = 10; acc <= 15; ++acc)
            test::insertRow(db, "customer",
                            {{"AccNo", acc}, {"Name", QString("C%1").arg(acc)}, {"BALANCE", 0.0}});

        test::WorkerProcesses workers;
        for (const QString& station : {QString("TILL-1"), QString("TILL-2")})
            QVERIFY(workers.start(QStringLiteral(VZ_ENTRY_WORKER),
                                  test::workerArguments(db.target(), station, kBatches)));
        // Holds each reported number once, so its size reaches 2 * 100 = 200 only if no number was
        // reported twice.
        QSet<qint64> reported;
        for (int k = 1; k <= kBatches; ++k) {
            // A report is read from both workers before the next go(), so the two postings of a
            // round compete and neither station runs rounds ahead.
            QVERIFY(workers.go());
            for (auto& worker : workers) {
                const qint64 entry = test::savedReport(*worker).toLongLong();
                // toLongLong() gives 0 for text that is no number, so a failed save ends the test
                // with the worker's own error output.
                if (entry == 0)
                    QFAIL(qPrintable(QString::fromLocal8Bit(worker->readAllStandardError())));
                reported.insert(entry);
            }
        }
        for (auto& worker : workers) {
            worker->closeWriteChannel();
            QVERIFY(worker->waitForFinished(test::kWorkerTimeoutMs));
            QCOMPARE(worker->exitCode(), 0);
        }

        QCOMPARE(reported.size(), 2 * kBatches);
        // Three rows to an entry: 200 entries and 600 rows, read as "200|600".
        QCOMPARE(queryRows(db, "SELECT COUNT(DISTINCT Entry), COUNT(*) FROM AccDet"),
                 QStringList{QString("%1|%2").arg(2 * kBatches).arg(6 * kBatches)});
        // The totals would also fit one entry of two rows beside one of four; this query finds
        // such a pair.
        QCOMPARE(queryRows(db, "SELECT Entry FROM AccDet GROUP BY Entry HAVING COUNT(*) <> 3"),
                 QStringList());
        QCOMPARE(queryRows(db, "SELECT AccNo, NBR FROM AccDet GROUP BY AccNo, NBR HAVING "
                               "COUNT(*) > 1"),
                 QStringList());
        // A credit of 50 and then a debit of 20 must be stored as 50 and 30. The walk goes by NBR,
        // so it relies on the check above for unique numbers.
        QCOMPARE(queryRows(db, "SELECT a.AccNo, a.NBR FROM AccDet a WHERE ABS(a.Bal - (SELECT "
                               "SUM(b.Credit - b.Debit) FROM AccDet b WHERE b.AccNo = a.AccNo "
                               "AND b.NBR <= a.NBR)) > 0.001"),
                 QStringList());
        // COALESCE turns the sum of an account without rows into 0; a NULL would make the
        // comparison unknown and hide a wrong balance.
        QCOMPARE(queryRows(db, "SELECT c.AccNo FROM customer c WHERE ABS(c.BALANCE - (SELECT "
                               "COALESCE(SUM(a.Credit - a.Debit), 0) FROM AccDet a WHERE "
                               "a.AccNo = c.AccNo)) > 0.001"),
                 QStringList());
    }
};

VZ_TEST(EntryTwoWorkstationsTest)
#include "tst_entry_two_workstations.moc"
