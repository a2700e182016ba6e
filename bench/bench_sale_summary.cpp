// Times the sale summary build of the distribution panel on the generated data of a large
// distributor: the month with the most credit invoices, rebuilt as this workstation's
// `SaleSummary` rows. The runs remove their rows at the end; always exits 0 once it has measured;
// a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "Timing.h"

#include "data/AppSession.h"
#include "data/Workstation.h"
#include "distribution/SaleSummary.h"

#include <QApplication>

using namespace vz;
using namespace vz::bench;

namespace {

constexpr double kBuildTargetMs = 1000.0;

// The first day of the month with the most credit sale invoices.
QDate busiestMonth(Database& db)
{
    QDate busiest;
    qint64 most = -1;
    QSqlQuery q = db.exec(QStringLiteral("SELECT dat FROM InvPar WHERE AccNo > 3 AND InvNo > 0"));
    QHash<QDate, qint64> counts;
    while (q.next()) {
        const QDate day = db.read(q, 0).toDate();
        ++counts[QDate(day.year(), day.month(), 1)];
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most || (it.value() == most && it.key() < busiest)) {
            most = it.value();
            busiest = it.key();
        }
    }
    return busiest;
}

void measureSaleSummary(BenchSession& run, int runs)
{
    Database& db = run.session.db();
    const QString key = run.session.globals.workstationKey;
    const QDate start = busiestMonth(db);
    const QDate end = start.addMonths(1).addDays(-1);
    print(QStringLiteral(" sale summary: %1 to %2")
              .arg(start.toString(Qt::ISODate), end.toString(Qt::ISODate)));
    distribution::buildSaleSummary(db, key, start, end); // warms the cache
    std::vector<double> times;
    for (int r = 0; r < runs; ++r)
        times.push_back(
            millisecondsOf([&] { distribution::buildSaleSummary(db, key, start, end); }));
    const qint64 rows =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM SaleSummary WHERE CompN = ?"), {Value(key)})
            .toLong();
    db.exec(QStringLiteral("DELETE FROM SaleSummary WHERE CompN = ?"), {Value(key)});
    print(QStringLiteral("  build, %1 runs: %2").arg(runs).arg(timingLine(times, kBuildTargetMs)));
    print(QStringLiteral("  rows written: %1").arg(rows));
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the sale summary build of the busiest month on generated data."),
        QStringLiteral("Timed runs (default 5)."), 5};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        BenchSession run;
        run.open(options);
        run.session.globals.workstationKey = makeWorkstationKey(QStringLiteral("VZBENCH"));
        print(QStringLiteral("Sale summary on %1 (scale %2)")
                  .arg(targetText(options.target))
                  .arg(run.facts.size.scale));
        measureSaleSummary(run, options.runs);
        if (run.prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(run.prompt.boxes));
    });
}
