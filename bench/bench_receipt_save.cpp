// Times the save of a 50-line receipt batch (saveEntry: entry number, one ledger row per line
// with its account's next row number, and the running balances of the 50 accounts, in one
// transaction) on the generated data of a large distributor, the busiest account among the 50,
// beside the floor: the rows the save writes, each written once with plain statements in one
// transaction (50 ledger rows with their balance, the 50 accounts' balances). Everything the
// benchmark posts is removed again at the end. Always exits 0 once it has measured; a missed target
// prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "FloorWrites.h"
#include "Timing.h"

#include "accounts/PartyEntryStore.h"
#include "accounts/PartyLedger.h"
#include "data/Balances.h"
#include "data/Transaction.h"

#include <QCoreApplication>
#include <cstdio>

using namespace vz;
using namespace vz::bench;
using namespace vz::accounts;

namespace {

// Targets: under 30 ms on SQLite and 50 ms on PostgreSQL, and within 3 x the floor.
constexpr double kSqliteTargetMs = 30.0;
constexpr double kPostgresTargetMs = 50.0;
constexpr double kMaxRatio = 3.0;
constexpr int kLines = 50;
const QString kWorkstation = QStringLiteral("[ VZBENCH ]");
const QString kMarker = QStringLiteral("Benchmark receipt");

// The busiest account and 49 others spread over the customer list.
QList<qint32> sampleAccounts(Database& db, qint32 heavy)
{
    QList<qint32> all;
    QSqlQuery q = db.exec(QStringLiteral("SELECT AccNo FROM customer WHERE AccNo > 3 AND AccNo "
                                         "<> ? ORDER BY AccNo"),
                          {Value(heavy)});
    while (q.next())
        all << q.value(0).toInt();
    QList<qint32> sample{heavy};
    for (int k = 0; k < kLines - 1 && !all.isEmpty(); ++k)
        sample << all.at(int(qint64(k) * all.size() / (kLines - 1)));
    return sample;
}

void stageBatch(Database& db, const QList<qint32>& accounts)
{
    const PartyLedger& ledger = customerLedger();
    clearStagedLines(db, ledger, kWorkstation);
    for (int k = 0; k < accounts.size(); ++k) {
        StagedLine line;
        line.sno = k + 1;
        line.accNo = accounts.at(k);
        line.sid = 1;
        line.details = kMarker;
        line.paid = 1000 + k;
        stageLine(db, ledger, kWorkstation, line, QDate::currentDate());
    }
}

// The bare cost: the rows a save writes, each once, with plain statements in one transaction: 50
// ledger rows with a balance inserted as FloorWrites.h inserts rows, and the accounts' balances
// (set to what they hold, so that the floor changes no figure), on a server in one statement.
void insertPlainly(Database& db, const QList<qint32>& accounts, qint32 entry)
{
    Transaction tx(db);
    QList<QList<Value>> rows;
    for (qint32 acc : accounts)
        rows.append({Value(-1), Value(acc), Value(QDate::currentDate()), Value(0), Value(kMarker),
                     Value(0), Value(1000), Value(0), Value(0), Value(0), Value(entry), Value(0),
                     Value(1)});
    insertEveryRow(db, QStringLiteral("AccDet"),
                   {QStringLiteral("NBR"), QStringLiteral("Accno"), QStringLiteral("Dat"),
                    QStringLiteral("Invno"), QStringLiteral("Detail"), QStringLiteral("CurrAmt"),
                    QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Bal"),
                    QStringLiteral("Loc"), QStringLiteral("Entry"), QStringLiteral("InvBal"),
                    QStringLiteral("SID")},
                   rows);
    if (db.dialect().isSqlite()) {
        for (qint32 acc : accounts)
            db.exec(QStringLiteral("UPDATE customer SET BALANCE = BALANCE WHERE AccNo = ?"),
                    {Value(acc)});
    } else {
        QStringList marks;
        QList<Value> values;
        for (qint32 acc : accounts) {
            marks << QStringLiteral("?");
            values << Value(acc);
        }
        db.exec(QStringLiteral("UPDATE customer SET BALANCE = BALANCE WHERE AccNo IN (%1)")
                    .arg(marks.join(QStringLiteral(", "))),
                values);
    }
    tx.commit();
}

void removePlainRows(Database& db)
{
    db.exec(QStringLiteral("DELETE FROM AccDet WHERE Detail = ? AND NBR = -1"), {Value(kMarker)});
}

void removeBenchRows(Database& db, const QList<qint32>& accounts)
{
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM AccDet WHERE Detail = ?"), {Value(kMarker)});
    clearStagedLines(db, customerLedger(), kWorkstation);
    for (qint32 acc : accounts)
        RecalcCustomerBalance(db, acc);
    tx.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the save of a 50-line receipt batch on generated data."),
        QStringLiteral("Timed saves, and as many plain inserts (default 30)."), 30};
    return benchMain<QCoreApplication>(argc, argv, command, [](const BenchOptions& options) {
        const int runs = options.runs;
        GeneratedFacts facts;
        std::unique_ptr<Database> db = openBenchData(options, facts);
        const QList<qint32> accounts = sampleAccounts(*db, facts.heavyAccount);
        removeBenchRows(*db, accounts); // a run that was broken off left its rows behind
        print(QStringLiteral("Saving a %1-line receipt batch; account %2 holds %3 ledger rows")
                  .arg(accounts.size())
                  .arg(facts.heavyAccount)
                  .arg(facts.size.heavyCustomerRows));
        std::vector<double> saveMs;
        std::vector<double> floorMs;
        quint64 statements = 0;
        for (int run = 0; run <= runs; ++run) {
            stageBatch(*db, accounts);
            const quint64 before = db->statementsRun();
            const double ms = millisecondsOf([&] {
                saveEntry(*db, customerLedger(), kWorkstation, std::nullopt, QDate::currentDate());
            });
            statements = db->statementsRun() - before;
            const double plain = millisecondsOf([&] { insertPlainly(*db, accounts, -1 - run); });
            // The plain rows go again at once: left in the ledger, they would sort before every
            // other row (NBR -1) and make each later save rewrite the 50 accounts' balances.
            removePlainRows(*db);
            if (run > 0) {
                saveMs.push_back(ms);
                floorMs.push_back(plain);
            }
        }
        const double targetMs =
            options.target.backend == Backend::Sqlite ? kSqliteTargetMs : kPostgresTargetMs;
        printSaveAgainstFloor(
            saveMs, floorMs, targetMs,
            QStringLiteral("%1 ledger rows and balances written plainly").arg(kLines), kMaxRatio);
        print(QStringLiteral("  statements sent by one save: %1").arg(statements));
        logLine(QStringLiteral("Removing the benchmark's rows..."));
        removeBenchRows(*db, accounts);
    });
}
