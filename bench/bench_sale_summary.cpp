// Times the sale summary of the distribution panel on the generated data of a large distributor:
// "Refresh Sale Summary" pressed for the month with the most credit invoices, which rebuilds this
// workstation's `SaleSummary` rows beside the window, with the longest stall of the window's
// thread inside the process and from outside it. The runs remove their rows at the end; always
// exits 0 once it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "OutsideProbe.h"
#include "StallWatch.h"
#include "Timing.h"

#include "data/AppSession.h"
#include "data/Workstation.h"
#include "distribution/DistPanels.h"
#include "distribution/DistributionPanel.h"
#include "distribution/SaleSummary.h"

#include <QApplication>

using namespace vz;
using namespace vz::bench;

namespace {

constexpr double kBuildTargetMs = 1000.0;
constexpr double kStallTargetMs = 200.0;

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
    // The panel as its menu item shows it, the period typed into its dates.
    distribution::DistributionPanel panel(run.session, distribution::DistHooks());
    panel.open();
    panel.showPanel(*distribution::findDistPanel(QStringLiteral("salSum")));
    panel.screen().setText(QLatin1String(distribution::DistControls::StartDate),
                           start.toString(Qt::ISODate));
    panel.screen().setText(QLatin1String(distribution::DistControls::EndDate),
                           end.toString(Qt::ISODate));
    distribution::refreshSaleSummary(panel); // warms the cache
    std::vector<double> times;
    double longestStall = 0.0;
    double outsideMs = -1.0;
    {
        OutsideProbe outside;
        for (int r = 0; r < runs; ++r) {
            const StallWatch stalls(QCoreApplication::instance());
            times.push_back(millisecondsOf([&] { distribution::refreshSaleSummary(panel); }));
            // The beats posted during the refresh's last moments are handled.
            QCoreApplication::processEvents();
            longestStall = std::max(longestStall, stalls.longestMs());
            print(QStringLiteral("  run %1: %2 ms, longest stall %3 ms")
                      .arg(r + 1)
                      .arg(times.back(), 0, 'f', 1)
                      .arg(stalls.longestMs(), 0, 'f', 1));
        }
        outsideMs = outside.stop();
    }
    // The same build on the window's own connection, which held its thread throughout: what the
    // refresh beside the window adds to it.
    std::vector<double> inPlace;
    for (int r = 0; r < runs; ++r)
        inPlace.push_back(
            millisecondsOf([&] { distribution::buildSaleSummary(db, key, start, end); }));
    const qint64 rows =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM SaleSummary WHERE CompN = ?"), {Value(key)})
            .toLong();
    db.exec(QStringLiteral("DELETE FROM SaleSummary WHERE CompN = ?"), {Value(key)});
    print(
        QStringLiteral("  refresh, %1 runs: %2").arg(runs).arg(timingLine(times, kBuildTargetMs)));
    print(QStringLiteral("  ") + stallLine(longestStall, outsideMs, kStallTargetMs));
    print(QStringLiteral("  the build on the window's connection, %1 runs: median %2 ms; the "
                         "refresh beside the window %3 x")
              .arg(runs)
              .arg(median(inPlace), 0, 'f', 1)
              .arg(median(times) / median(inPlace), 0, 'f', 2));
    print(QStringLiteral("  rows written: %1").arg(rows));
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the sale summary refresh of the busiest month on generated data."),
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
