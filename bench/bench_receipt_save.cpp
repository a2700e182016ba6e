// Times the save of a 50-line receipt batch (saveEntry: entry number, one ledger row per line
// with its account's next row number, and the running balances of the 50 accounts, in one
// transaction) on the generated data of a large distributor, the busiest account among the 50,
// beside the floor: the save's own work done plainly in one transaction (the staged lines, each
// account's last row and open invoices read bare; the rows, the allocations the new money changes
// and the accounts' balances written once each). Everything the benchmark posts is removed again
// at the end. Always exits 0 once it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "FloorWrites.h"
#include "Timing.h"

#include "accounts/PartyEntryStore.h"
#include "accounts/PartyLedger.h"
#include "data/Balances.h"
#include "data/Transaction.h"

#include <QCoreApplication>
#include <QHash>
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

// What the floor reads of one account before it writes: its staged money, its last row and its
// open invoices (row, amount, what the allocation holds), oldest invoice first.
struct FloorAccount {
    qint32 accNo = 0;
    double paid = 0.0;
    qint64 lastNumber = 0;
    double lastBalance = 0.0;
    struct Open {
        Value rowId;
        qint64 number = 0; // the row's NBR, which names it again once the floor is undone
        double amount = 0.0;
        double held = 0.0;
    };
    std::vector<Open> open;
};

// One allocation the floor changed, kept so that it can be put back untimed.
struct FloorChange {
    qint32 accNo = 0;
    qint64 number = 0;
    double before = 0.0;
};

// What one floor run wrote, to be undone untimed.
struct FloorRun {
    qint32 entry = 0;
    std::vector<FloorChange> allocations;
    QHash<qint32, double> balancesBefore;
};

// The open invoice rows of the customer ledger, as its partial index names them.
const QString kOpenInvoices = QStringLiteral("CurrAmt > 0 AND InvBal <> CurrAmt");

// The staged lines, each account's last row and its open invoices, read bare: on SQLite one short
// statement an account (no round trips, and each answered by an index at once), on a server the
// accounts as one array in one statement of each kind.
std::vector<FloorAccount> readFloorAccounts(Database& db)
{
    std::vector<FloorAccount> accounts;
    QHash<qint32, size_t> at;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT AccNo, Rec FROM TempAcc WHERE CompN = ? "
                                             "ORDER BY SNO"),
                              {Value(kWorkstation)});
        while (q.next()) {
            const qint32 accNo = q.value(0).toInt();
            if (!at.contains(accNo)) {
                at.insert(accNo, accounts.size());
                accounts.push_back({});
                accounts.back().accNo = accNo;
            }
            accounts[at.value(accNo)].paid += q.value(1).toDouble();
        }
    }
    // The account, its last row's number and balance in the columns from `first` on, with one
    // column between the account and the number.
    const auto takeLast = [&](const QSqlQuery& q, int first) {
        FloorAccount& account = accounts[at.value(q.value(first).toInt())];
        account.lastNumber = q.value(first + 2).toLongLong();
        account.lastBalance = q.value(first + 3).toDouble();
    };
    const auto takeOpen = [&](const QSqlQuery& q, int first) {
        accounts[at.value(q.value(first).toInt())].open.push_back(
            {Value::fromVariant(q.value(first + 1)), q.value(first + 2).toLongLong(),
             q.value(first + 3).toDouble(), q.value(first + 4).toDouble()});
    };
    if (db.dialect().isSqlite()) {
        for (size_t i = 0; i < accounts.size(); ++i) {
            const Value accNo(accounts[i].accNo);
            QSqlQuery last = db.exec(QStringLiteral("SELECT Accno, 0, NBR, Bal FROM AccDet "
                                                    "WHERE Accno = ? ORDER BY NBR DESC LIMIT 1"),
                                     {accNo});
            if (last.next())
                takeLast(last, 0);
            QSqlQuery open = db.exec(QStringLiteral("SELECT Accno, rowid, NBR, CurrAmt, InvBal "
                                                    "FROM AccDet WHERE Accno = ? AND %1 ORDER "
                                                    "BY Invno, NBR")
                                         .arg(kOpenInvoices),
                                     {accNo});
            while (open.next())
                takeOpen(open, 0);
        }
        return accounts;
    }
    QList<qint32> numbers;
    for (const FloorAccount& account : accounts)
        numbers << account.accNo;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT 0, d.Accno, NULL, d.NBR, d.Bal, NULL, NULL FROM unnest(CAST(? AS "
                       "bigint[])) AS k(acc) CROSS JOIN LATERAL (SELECT Accno, NBR, Bal FROM "
                       "AccDet WHERE Accno = k.acc ORDER BY NBR DESC LIMIT 1) d UNION ALL SELECT "
                       "1, Accno, CAST(ctid AS text), NBR, CurrAmt, InvBal, Invno FROM AccDet "
                       "WHERE Accno = ANY(CAST(? AS bigint[])) AND %1 ORDER BY 1, 2, 7, 4")
            .arg(kOpenInvoices),
        {Dialect::numberArray(numbers), Dialect::numberArray(numbers)});
    while (q.next()) {
        if (q.value(0).toInt() == 0)
            takeLast(q, 1);
        else
            takeOpen(q, 1);
    }
    return accounts;
}

// The account's new money spread over its open invoices, oldest first: the allocations that
// change, each with its new figure.
std::vector<std::pair<const FloorAccount::Open*, double>>
spreadPayments(const FloorAccount& account)
{
    std::vector<std::pair<const FloorAccount::Open*, double>> changed;
    double left = account.paid;
    for (const FloorAccount::Open& invoice : account.open) {
        if (left <= 0.0)
            break;
        const double taken = std::min(left, invoice.amount - invoice.held);
        left -= taken;
        changed.push_back({&invoice, invoice.held + taken});
    }
    return changed;
}

// The save's work done plainly, in one transaction: the next entry number, the staged lines, each
// account's last row and its open invoices read bare; the 50 ledger rows, numbered after the
// last rows and stepped on from their balances, inserted as FloorWrites.h inserts rows; the open
// invoices' allocations that the new money changes, and the accounts' new balances. What it
// changed is kept in `run`, so that it can be undone untimed.
void saveFloor(Database& db, FloorRun& run)
{
    Transaction tx(db);
    run.entry = qint32(db.scalar(QStringLiteral("SELECT MAX(Entry) FROM AccDet")).numberOr(0)) + 1;
    const std::vector<FloorAccount> accounts = readFloorAccounts(db);
    QList<QList<Value>> rows;
    QList<QPair<Value, Value>> balances;
    for (const FloorAccount& account : accounts) {
        const double balance = account.lastBalance - account.paid;
        rows.append({Value(account.lastNumber + 1), Value(account.accNo),
                     Value(QDate::currentDate()), Value(0), Value(kMarker), Value(0), Value(0),
                     Value(account.paid), Value(balance), Value(0), Value(run.entry), Value(0),
                     Value(1)});
        balances.append({Value(account.accNo), Value(balance)});
    }
    insertEveryRow(db, QStringLiteral("AccDet"),
                   {QStringLiteral("NBR"), QStringLiteral("Accno"), QStringLiteral("Dat"),
                    QStringLiteral("Invno"), QStringLiteral("Detail"), QStringLiteral("CurrAmt"),
                    QStringLiteral("Credit"), QStringLiteral("Debit"), QStringLiteral("Bal"),
                    QStringLiteral("Loc"), QStringLiteral("Entry"), QStringLiteral("InvBal"),
                    QStringLiteral("SID")},
                   rows);
    QList<QPair<Value, Value>> allocations;
    for (const FloorAccount& account : accounts) {
        for (const auto& [invoice, settled] : spreadPayments(account)) {
            allocations.append({invoice->rowId, Value(settled)});
            run.allocations.push_back({account.accNo, invoice->number, invoice->held});
        }
    }
    updateEveryRow(db, QStringLiteral("AccDet"), db.dialect().rowIdentity(), QStringLiteral("tid"),
                   QStringLiteral("InvBal"), allocations);
    updateEveryRow(db, QStringLiteral("customer"), QStringLiteral("AccNo"),
                   QStringLiteral("bigint"), QStringLiteral("BALANCE"), balances);
    tx.commit();
}

// Puts back what one floor run changed: its rows removed, the allocations and balances as they
// were. Untimed.
void undoFloor(Database& db, const FloorRun& run)
{
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM AccDet WHERE Detail = ? AND Entry = ?"),
            {Value(kMarker), Value(run.entry)});
    for (const FloorChange& change : run.allocations)
        db.exec(QStringLiteral("UPDATE AccDet SET InvBal = ? WHERE Accno = ? AND NBR = ? AND "
                               "CurrAmt > 0"),
                {Value(change.before), Value(change.accNo), Value(change.number)});
    for (auto it = run.balancesBefore.cbegin(); it != run.balancesBefore.cend(); ++it)
        db.exec(QStringLiteral("UPDATE customer SET BALANCE = ? WHERE AccNo = ?"),
                {Value(it.value()), Value(it.key())});
    tx.commit();
}

// The accounts' balances as they stand, so that a floor run can be undone.
QHash<qint32, double> balancesOf(Database& db, const QList<qint32>& accounts)
{
    QHash<qint32, double> balances;
    for (qint32 acc : accounts)
        balances.insert(acc, db.scalar(QStringLiteral("SELECT BALANCE FROM customer WHERE "
                                                      "AccNo = ?"),
                                       {Value(acc)})
                                 .numberOr(0.0));
    return balances;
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
        QStringLiteral("Timed saves, and as many floor runs (default 30)."), 30};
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
            // The floor works on the staged lines the save left, and is undone at once: its
            // money would otherwise stay in the allocations and balances of the next saves.
            FloorRun floorRun;
            floorRun.balancesBefore = balancesOf(*db, accounts);
            const double plain = millisecondsOf([&] { saveFloor(*db, floorRun); });
            undoFloor(*db, floorRun);
            if (run > 0) {
                saveMs.push_back(ms);
                floorMs.push_back(plain);
            }
        }
        const double targetMs =
            options.target.backend == Backend::Sqlite ? kSqliteTargetMs : kPostgresTargetMs;
        printSaveAgainstFloor(saveMs, floorMs, targetMs,
                              QStringLiteral("the save's reads and writes done plainly"),
                              kMaxRatio);
        print(QStringLiteral("  statements sent by one save: %1").arg(statements));
        logLine(QStringLiteral("Removing the benchmark's rows..."));
        removeBenchRows(*db, accounts);
    });
}
