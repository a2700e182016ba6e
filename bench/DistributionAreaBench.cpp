/*
 * Times two distribution reports end to end, each as a rebuild of this workstation's work rows
 * followed by a full read of the result, and prints the timings with a verdict against a fixed
 * target. Both measurements take the last full year in the data, run once untimed and then collect
 * the timed runs that areaTimingLine sums up. The yearly one also times a bare read of its source
 * lines, so that the build can be judged against it.
 */
#include "DistributionAreaBench.h"

#include "BenchOutput.h"
#include "BenchSession.h"
#include "FloorReads.h"
#include "Timing.h"

#include "data/DbHelpers.h"
#include "distribution/AreaCompanySale.h"
#include "distribution/YearlySale.h"

#include <algorithm>

namespace vz::bench {

namespace {

constexpr double kYearSaleTargetMs = 3000.0;
constexpr double kAreaSaleTargetMs = 1000.0;

// The last calendar year whose every day lies within the data: the year before the newest
// invoice's, unless that invoice is of 31 December.
int lastFullYear(Database& db)
{
    // A newest invoice of 30 December 2023 gives 2022, one of 31 December 2023 gives 2023.
    const QDate newest = db.scalar(QStringLiteral("SELECT MAX(dat) FROM InvPar")).toDate();
    return newest.month() == 12 && newest.day() == 31 ? newest.year() : newest.year() - 1;
}

// Needs at least one time, since the smallest and largest are read from the list; the callers'
// runs must therefore be 1 or more.
QString areaTimingLine(const std::vector<double>& times, double targetMs)
{
    const double middle = median(times);
    // The verdict takes the unrounded median and wants it strictly below the target: 2999.96
    // prints as 3000.0 and still meets 3000.
    return QStringLiteral("median %1 ms, min %2 ms, max %3 ms  < %4 ms: %5")
        .arg(middle, 0, 'f', 1)
        .arg(*std::min_element(times.begin(), times.end()), 0, 'f', 1)
        .arg(*std::max_element(times.begin(), times.end()), 0, 'f', 1)
        .arg(targetMs, 0, 'f', 0)
        .arg(verdict(middle < targetMs));
}

} // namespace

void measureYearSaleAllCompanies(BenchSession& run, int runs)
{
    Database& db = run.session.db();
    const QString key = run.session.globals.workstationKey;
    const distribution::YearSaleChoice choice{lastFullYear(db), std::nullopt, std::nullopt};
    qint64 rows = 0;
    // Each run overwrites rows, so the count printed at the end is the last run's.
    const auto once = [&] {
        distribution::buildYearSale(db, key, choice);
        rows = readEveryValue(db, distribution::yearSaleRows(key));
    };
    once(); // warms the cache
    // The least a build must read: SQLite's build sums the year's lines itself (SQLite groups
    // only by sorting), PostgreSQL's reads them grouped by item and month.
    const bool sumsLines = db.dialect().isSqlite();
    const BoundQuery floorLines = sumsLines ? distribution::yearSaleEachLine(db.dialect(), choice)
                                            : distribution::yearSaleLines(db.dialect(), choice);
    std::vector<double> times;
    std::vector<double> floors;
    qint64 lines = 0;
    for (int r = 0; r < runs; ++r) {
        times.push_back(millisecondsOf(once));
        // Taken in turn with the builds, so that a drift in the machine's speed falls on both
        // medians alike.
        floors.push_back(millisecondsOf([&] { lines = readEveryValue(db, floorLines); }));
    }
    print(QStringLiteral(" yearly sale by month, all companies, %1: %2 item rows")
              .arg(choice.year)
              .arg(rows));
    print(QStringLiteral("  %1 runs: ").arg(runs) + areaTimingLine(times, kYearSaleTargetMs));
    print(QStringLiteral("  floor (the year's lines read alone, %1, %2 rows): median %3 ms; "
                         "built / floor %4 x")
              .arg(sumsLines ? QStringLiteral("one row a line") : QStringLiteral("grouped"))
              .arg(lines)
              .arg(median(floors), 0, 'f', 1)
              .arg(median(floors) > 0 ? median(times) / median(floors) : 0.0, 0, 'f', 2));
}

void measureAreaSaleLargestCompany(BenchSession& run, int runs)
{
    Database& db = run.session.db();
    const QString key = run.session.globals.workstationKey;
    const int year = lastFullYear(db);
    // Between companies with equally many items the lower Cmp wins, so the same data gives the
    // same company.
    const qint32 company = qint32(
        db.scalar(QStringLiteral("SELECT Cmp FROM stock GROUP BY Cmp ORDER BY COUNT(*) DESC, Cmp "
                                 "LIMIT 1"))
            .toLong());
    const distribution::AreaSaleChoice choice{company, QStringLiteral("A"), QStringLiteral("Z"),
                                              QDate(year, 1, 1), QDate(year, 12, 31)};
    qint64 rows = 0;
    const auto once = [&] {
        // The build comes first, as the reads after it take the rows filed under this key. The
        // legend and total are dropped, yet their time counts.
        distribution::buildAreaSale(db, key, choice);
        (void)distribution::areaSaleLegend(db, key);
        (void)SumColumnText(db,
                            QStringLiteral("SELECT COALESCE(TP, 0) * Total FROM ArSale WHERE "
                                           "CompN = ?"),
                            {Value(key)});
        rows = readEveryValue(db, distribution::areaSaleRows(key));
    };
    once();
    std::vector<double> times;
    for (int r = 0; r < runs; ++r)
        times.push_back(millisecondsOf(once));
    // Counts what the runs left under the key, so it has to follow them.
    const qint64 lines =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM TempArSale WHERE CompN = ?"), {Value(key)})
            .toLong();
    print(QStringLiteral(" area sale matrix, company %1 (the most items), %2: %3 invoice lines, "
                         "%4 item rows")
              .arg(company)
              .arg(year)
              .arg(lines)
              .arg(rows));
    print(QStringLiteral("  %1 runs: ").arg(runs) + areaTimingLine(times, kAreaSaleTargetMs));
}

} // namespace vz::bench
