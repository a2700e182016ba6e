/*
 * Checks that saving a sale invoice is all or nothing, and that two processes can save into one
 * database without colliding. One test throws from the callback given to saveSaleInvoice and
 * compares savedState from before and after. The other two start worker processes, release them
 * together with go(), and read the shared database once the workers have finished. Where both
 * stations save, the expected totals are rebuilt from workload::invoice by station and round, so
 * they do not depend on what the workers report beyond their invoice numbers.
 */
#include "data/InfoStore.h"
#include "data/Schema.h"
#include "data/SchemaTypes.h"
#include "data/Workstation.h"
#include "sales/SaleInvoiceStore.h"
#include "support/SampleRows.h"
#include "support/SaveWorkloadRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WorkerProcesses.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;
using namespace vz::sales;
using test::insertRow;
using test::queryRows;

namespace {

namespace workload = test::workload;

// With two stations this makes 400 invoices in all.
constexpr int kInvoicesPerWorkstation = 200;
using test::kWorkerTimeoutMs;
using Workers = test::WorkerProcesses;
// The expected total is written as 2 * kInvoicesPerWorkstation, so adding a station here means
// changing that factor too.
const QStringList kWorkstations = {"TILL-1", "TILL-2"};

// The number the worker reports for its last save; 0 when it failed or went silent.
qint64 savedNumber(QProcess& worker)
{
    // toLongLong gives 0 for text that is not a number, so an empty or broken report ends up as 0.
    // That works as a failure mark because invoice numbers start at 1.
    return test::savedReport(worker).toLongLong();
}

// Counts and money both come back as double because QCOMPARE wants the same type on each side;
// that is why the callers write double(n) and 0.0.
double scalar(Database& db, const QString& sql)
{
    return db.scalar(sql).toDouble();
}

// Customer 12 owes 500; item A1 has 10 in stock.
void seedCustomerAndItem(Database& db)
{
    insertRow(db, "customer", {{"AccNo", 12}, {"Name", "Bilal"}, {"BALANCE", 500.0}});
    // The opening ledger row carries the same 500 as the customer's BALANCE, so ledger and balance
    // agree before the save starts.
    insertRow(db, "AccDet",
              {{"NBR", 1},
               {"Accno", 12},
               {"Invno", 0},
               {"CurrAmt", 500.0},
               {"Debit", 0.0},
               {"credit", 500.0},
               {"Bal", 500.0},
               {"Entry", 1}});
    insertRow(db, "stock",
              {{"ItemCode", "A1"},
               {"Stock", 10},
               {"OpStock", 10},
               {"Bonus", 0},
               {"OpBonus", 0},
               {"perpr", 8.0},
               {"Track", 0}});
    // The one batch holds the same 10 as the stock row, so a sale of 3 from batch X can be taken
    // from both.
    insertRow(db, "Expiry", {{"Itemcode", "A1"}, {"Batch", "X"}, {"Qty", 10}, {"BSno", 1}});
    insertRow(db, "LastInv", {{"Code", "A1"}, {"CompN", makeWorkstationKey("TILL-1")}});
    InfoStore(db).write(InfoRow::DayProfit, Value("100"));
}

SaleInvoice creditInvoice()
{
    SaleInvoice inv;
    inv.accNo = inv.oldAccNo = 12;
    inv.invDate = inv.postingDate = inv.saveDate = QDate(2026, 3, 5);
    inv.name = "Bilal";
    inv.total = 33;
    inv.workstationKey = makeWorkstationKey("TILL-1");
    SaleLine line;
    // Net and total are set to 33 by hand and not worked out from 3 x 10. The ledger check after
    // the successful save expects this 33.
    line.code = "A1";
    line.qty = 3;
    line.price = 10;
    line.net = 33;
    line.profit = "3.00";
    line.batch = "X";
    inv.lines.push_back(line);
    return inv;
}

// Everything a save writes, to compare before and after a save that did not happen.
QStringList savedState(Database& db)
{
    // Tables that a save adds rows to are mostly counted, while figures it changes in place are
    // read by value. Putting them into one list lets a single comparison cover them, and the ORDER
    // BY keeps the ledger rows in a stable order.
    QStringList state;
    for (const char* sql :
         {"SELECT COUNT(*) FROM InvPar", "SELECT COUNT(*) FROM Invoice",
          "SELECT COUNT(*) FROM SaleTrack", "SELECT Accno, NBR, Bal FROM AccDet ORDER BY NBR",
          "SELECT BALANCE FROM customer", "SELECT Stock, Track FROM stock",
          "SELECT Qty FROM Expiry", "SELECT Vallu0 FROM info WHERE nbr = 3",
          "SELECT COUNT(*) FROM LastInv"})
        state += queryRows(db, sql);
    return state;
}

} // namespace

class InvoiceSaveReliabilityTest : public QObject {
    Q_OBJECT
private slots:
    // A save that breaks off at the last moment leaves nothing behind, and its number is taken
    // by the next save.
    void interruptedSaveLeavesNothing()
    {
        test::TestEnv env;
        Database& db = env.db();
        seedCustomerAndItem(db);
        const QStringList before = savedState(db);
        qint64 numberTaken = 0;
        // The callback reads on the same connection, so it sees the header that the save has
        // written but not yet committed. Its exception then has to travel out through
        // saveSaleInvoice, which must undo that header and everything written with it.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, saveSaleInvoice(db, creditInvoice(), [&] {
                                     numberTaken =
                                         db.scalar("SELECT MAX(InvNo) FROM InvPar").toLong();
                                     throw std::runtime_error("power cut");
                                 }));
        // This shows that the header was really there when the save broke off. If the callback ran
        // before anything was written, the comparison of states below would prove nothing.
        QCOMPARE(numberTaken, qint64(1));
        // Equal rows alone would not reveal a transaction left open on this connection, so the
        // depth is checked separately.
        QCOMPARE(db.transactionDepth(), 0);
        QCOMPARE(savedState(db), before);

        QCOMPARE(saveSaleInvoice(db, creditInvoice()).invNo, 1);
        QCOMPARE(queryRows(db, "SELECT Invno, CurrAmt, Debit FROM AccDet WHERE Invno = 1"),
                 QStringList({"1|33|33"}));
    }

    // Two workstations save at the same moment against one database, 200 times over: every
    // number is taken once, every line sits under its own header, and the stock, batches, ledger
    // and balances add up.
    void twoWorkstationsSavingAtOnce()
    {
        test::TestEnv env;
        Database& db = env.db();
        // OFFICE is passed to the seeding but gets no worker. At the end its key is the only one
        // expected in LastInv.
        workload::seedRows(db, kWorkstations + QStringList{"OFFICE"});
        // Read before the workers start, because the check at the end measures how much the figure
        // grew and not its absolute value.
        const double dayProfitBefore = InfoStore(db).read(InfoRow::DayProfit).numberOr(0);

        Workers workers;
        for (const QString& station : kWorkstations)
            QVERIFY(workers.start(
                QStringLiteral(VZ_SAVE_WORKER),
                test::workerArguments(db.target(), station, kInvoicesPerWorkstation)));
        // Both saves of a round start together; the next round starts when both are stored.
        QSet<qint64> reported;
        for (int k = 1; k <= kInvoicesPerWorkstation; ++k) {
            QVERIFY(workers.go());
            for (auto& worker : workers) {
                // Taking one report from each worker before the next go() is what keeps the
                // stations in step; without it one could run ahead and the saves would no longer
                // meet.
                const qint64 number = savedNumber(*worker);
                // QFAIL only returns from the function it stands in, so this check has to stay in
                // the test itself; inside a helper the loop would carry on.
                if (number == 0)
                    QFAIL(qPrintable(
                        QStringLiteral("invoice %1 failed: %2")
                            .arg(k)
                            .arg(QString::fromLocal8Bit(worker->readAllStandardError()))));
                reported.insert(number);
            }
        }
        for (auto& worker : workers) {
            // The input is closed before the wait so that a worker still reading sees the end of
            // its input and can exit, instead of running into the timeout.
            worker->closeWriteChannel();
            QVERIFY(worker->waitForFinished(kWorkerTimeoutMs));
            QCOMPARE(worker->exitCode(), 0);
        }

        const int invoices = 2 * kInvoicesPerWorkstation;
        // The set drops duplicates, so a number handed to both stations would leave fewer than 400
        // entries.
        QCOMPARE(reported.size(), invoices);
        QSet<qint64> stored;
        for (const QString& n : queryRows(db, "SELECT InvNo FROM InvPar"))
            stored.insert(n.toLongLong());
        QCOMPARE(stored, reported);
        // The set above would hide two headers with the same number, so the rows are counted as
        // well. With 400 different positive numbers, a maximum of 400 also means that none was
        // skipped.
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM InvPar"), double(invoices));
        QCOMPARE(scalar(db, "SELECT MAX(InvNo) FROM InvPar"), double(invoices));

        // What the invoices of both workstations put in.
        int lines = 0;
        QHash<QString, qint64> sold;
        QHash<QString, qint64> given;
        int creditInvoices = 0;
        for (const QString& station : kWorkstations) {
            for (int k = 1; k <= kInvoicesPerWorkstation; ++k) {
                // This relies on workload::invoice giving the same invoice each time for the same
                // station and round, with rounds counted from 1.
                const SaleInvoice inv = workload::invoice(station, k);
                lines += int(inv.lines.size());
                // Only accounts above kCounterAccount are expected to have a ledger row. The
                // queries below write the same limit as a literal 3, so the two have to change
                // together.
                creditInvoices += inv.accNo > workload::kCounterAccount ? 1 : 0;
                for (const SaleLine& line : inv.lines) {
                    sold[line.code] += line.qty;
                    given[line.code] += line.bonus;
                }
            }
        }
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM Invoice"), double(lines));
        // A line is matched to its header by number and by text: the header's Name must equal the
        // line's ItemName. A line stored under the other station's number would find no such
        // header and be counted.
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM Invoice i WHERE NOT EXISTS (SELECT 1 FROM "
                            "InvPar p WHERE p.InvNo = i.InvNo AND p.Name = i.ItemName)"),
                 0.0);
        // Lines numbered 1, 2, 3 give a maximum of 3 and a count of 3. If two saves mixed their
        // lines under one number, a sequence such as 1, 2, 2 would give 2 against 3 and be
        // counted.
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM InvPar p WHERE (SELECT MAX(nbr) FROM Invoice i "
                            "WHERE i.InvNo = p.InvNo) <> (SELECT COUNT(*) FROM Invoice i WHERE "
                            "i.InvNo = p.InvNo)"),
                 0.0);

        for (const QString& code : workload::items()) {
            // Sold pieces come off Stock, free pieces come off Bonus, which starts at 0 and so
            // goes negative, and the batch loses both. From an opening stock of S, 30 sold and 2
            // given leave S-30, -2 and S-32.
            const QString row =
                QStringLiteral("%1|%2|%3|%4")
                    .arg(code)
                    .arg(workload::kOpeningStock - sold.value(code))
                    .arg(-given.value(code))
                    .arg(workload::kOpeningStock - sold.value(code) - given.value(code));
            QCOMPARE(queryRows(db,
                               "SELECT s.ItemCode, s.Stock, s.Bonus, e.Qty FROM stock s JOIN "
                               "Expiry e ON e.Itemcode = s.ItemCode WHERE s.ItemCode = ?",
                               {Value(code)}),
                     QStringList({row}));
        }
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM stock s JOIN QNetStock q ON q.Itemcode = "
                            "s.ItemCode WHERE s.Stock <> q.NQTy OR s.Bonus <> q.NBon"),
                 0.0);
        // Today's profit grew by every stored line's profit, none lost between the two.
        QCOMPARE(InfoStore(db).read(InfoRow::DayProfit).toDouble(),
                 dayProfitBefore + scalar(db, "SELECT SUM(profit) FROM Invoice"));

        // One ledger row per credit invoice and none for a counter sale; numbers within each
        // account and entry numbers never repeat; balances are those of the rows.
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM AccDet"), double(creditInvoices));
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM InvPar p WHERE p.AccNo > 3 AND (SELECT "
                            "COUNT(*) FROM AccDet a WHERE a.Invno = p.InvNo AND a.Accno = "
                            "p.AccNo) <> 1"),
                 0.0);
        // DISTINCT leaves out repeats and Null, so equality with the number of ledger rows means
        // that each row has its own entry number.
        QCOMPARE(scalar(db, "SELECT COUNT(DISTINCT Entry) FROM AccDet"), double(creditInvoices));
        QCOMPARE(queryRows(db, "SELECT Accno, NBR FROM AccDet GROUP BY Accno, NBR HAVING "
                               "COUNT(*) > 1"),
                 QStringList());
        // The sums are floating point, so a difference of up to 0.01 is accepted.
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM customer c WHERE c.AccNo > 3 AND ABS(c.BALANCE "
                            "- (SELECT SUM(a.CurrAmt - a.Debit) FROM AccDet a WHERE a.Accno = "
                            "c.AccNo)) > 0.01"),
                 0.0);

        QCOMPARE(queryRows(db, "SELECT CompN FROM LastInv"),
                 QStringList({makeWorkstationKey("OFFICE")}));
    }

    // Two workstations starting on an empty database at the same moment: both open it, and it
    // holds one complete schema.
    void twoFirstStartsCreateOneSchema()
    {
        // Declared first so that it is destroyed last, after the workers and the connection that
        // use the database are gone.
        QTemporaryDir dir;
        const DatabaseTarget target = test::emptyDatabase(dir.filePath("QData.db"));
        Workers workers;
        // With "--open" the worker is expected to print "opened" in place of invoice numbers; the
        // invoice count is still passed because workerArguments takes it.
        for (const QString& station : kWorkstations)
            QVERIFY(workers.start(QStringLiteral(VZ_SAVE_WORKER),
                                  test::workerArguments(target, station, kInvoicesPerWorkstation)
                                      << "--open"));
        QVERIFY(workers.go());
        for (auto& worker : workers) {
            QVERIFY(worker->waitForFinished(kWorkerTimeoutMs));
            QVERIFY2(worker->exitCode() == 0,
                     qPrintable(QString::fromLocal8Bit(worker->readAllStandardError())));
            QCOMPARE(worker->readAllStandardOutput().trimmed(), QByteArray("opened"));
        }

        // Opened only after both workers have exited, so this connection looks at their result and
        // takes no part in creating the schema.
        std::unique_ptr<Database> db = Database::open(target);
        for (const TableDef& table : schemaTables())
            QVERIFY2(db->tableExists(table.name), qPrintable(table.name));
        // A database set up by a single process serves as the model. If both workers had filled
        // the info table, its numbers would appear twice here and the lists would differ.
        test::TestEnv fresh;
        QCOMPARE(queryRows(*db, "SELECT nbr FROM info ORDER BY nbr"),
                 queryRows(fresh.db(), "SELECT nbr FROM info ORDER BY nbr"));
    }
};

VZ_TEST(InvoiceSaveReliabilityTest)
#include "tst_invoice_save_reliability.moc"
