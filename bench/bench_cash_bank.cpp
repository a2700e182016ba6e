// Times the cash window's opening (its scratch table of every cash movement, the two balances
// and today's list) and a bank entry changed at the start of the books (the mirror row, the cash
// book and every bank recomputed) against its floor: one set-based update of the same balances.
// Always exits 0 once it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "Timing.h"

#include "accounts/BankStore.h"
#include "accounts/CashnHand.h"
#include "data/AppSession.h"
#include "data/Transaction.h"

#include <QApplication>
#include <cstdio>

using namespace vz;
using namespace vz::bench;

namespace {

constexpr double kOpenTargetMs = 1000.0;
constexpr double kEditTargetRatio = 3.0;

// Every running balance of the cash book and of the banks written in one statement each, rolled
// back afterwards.
double setBasedFloor(Database& db)
{
    const QString id = db.dialect().rowIdentity();
    return millisecondsOf([&] {
        Transaction tx(db);
        db.exec(QStringLiteral("UPDATE CashinHand SET Bal = r.run FROM (SELECT %1 AS rid, "
                               "SUM(Inc - Out) OVER (ORDER BY SNO, %1 ROWS UNBOUNDED PRECEDING) "
                               "AS run FROM CashinHand) r WHERE CashinHand.%1 = r.rid")
                    .arg(id));
        db.exec(QStringLiteral("UPDATE BStat SET Bal = r.run FROM (SELECT %1 AS rid, "
                               "SUM(CASE WHEN w_D = 'Deposite' THEN Amount ELSE -Amount END) "
                               "OVER (PARTITION BY BSNo ORDER BY nbr, %1 ROWS UNBOUNDED "
                               "PRECEDING) AS run FROM BStat) r WHERE BStat.%1 = r.rid")
                    .arg(id));
        // Left without commit: rolled back.
    });
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the cash window's opening and a bank edit on generated data."),
        QStringLiteral("Timed runs of each (default 5)."), 5};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        const int runs = options.runs;
        BenchSession run;
        AppSession& session = run.session;
        Database& db = run.open(options);
        const GeneratedFacts& facts = run.facts;
        print(QStringLiteral("Cash book and banks, %1 cash rows, %2 bank entries (scale %3)")
                  .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CashinHand")).toLong())
                  .arg(db.scalar(QStringLiteral("SELECT COUNT(*) FROM BStat")).toLong())
                  .arg(facts.size.scale));

        std::vector<double> opens;
        for (int r = 0; r <= runs; ++r) { // the first run warms the page cache
            accounts::CashnHand window(session, {});
            const double ms = millisecondsOf([&] { window.open(); });
            if (r > 0)
                opens.push_back(ms);
        }
        print(QStringLiteral("  cash window opening: median %1 ms  < %2 ms: %3")
                  .arg(median(opens), 0, 'f', 1)
                  .arg(kOpenTargetMs, 0, 'f', 0)
                  .arg(verdict(median(opens) < kOpenTargetMs)));

        // The first entry of the books, changed and changed back, each time recomputing all.
        QSqlQuery first = db.exec(QStringLiteral(
            "SELECT nbr, BSNo, w_D, Detail, Amount FROM BStat ORDER BY nbr LIMIT 1"));
        if (!first.next())
            throw DbError(QStringLiteral("no bank entry"));
        accounts::BankEntry entry;
        entry.number = qint32(db.read(first, 0).toLong());
        entry.bank = qint32(db.read(first, 1).toLong());
        entry.deposit = db.read(first, 2).textOr(QString()) == QLatin1String("Deposite");
        entry.detail = db.read(first, 3).textOr(QString());
        const double amount = db.read(first, 4).numberOr(0);
        std::vector<double> edits, floors;
        for (int r = 0; r < runs; ++r) {
            entry.amount = r % 2 ? amount : amount + 500;
            edits.push_back(millisecondsOf([&] { accounts::saveBankEntry(db, entry); }));
            floors.push_back(setBasedFloor(db));
        }
        entry.amount = amount;
        accounts::saveBankEntry(db, entry);
        const double ratio = median(edits) / std::max(median(floors), 0.001);
        print(
            QStringLiteral("  bank edit at the start: median %1 ms, floor %2 ms, %3 x  <= %4 x: %5")
                .arg(median(edits), 0, 'f', 1)
                .arg(median(floors), 0, 'f', 1)
                .arg(ratio, 0, 'f', 2)
                .arg(kEditTargetRatio, 0, 'f', 0)
                .arg(verdict(ratio <= kEditTargetRatio)));
        if (run.prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(run.prompt.boxes));
    });
}
