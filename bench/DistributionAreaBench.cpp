#include "DistributionAreaBench.h"

#include "BenchOutput.h"
#include "BenchSession.h"
#include "Timing.h"

#include "data/DbHelpers.h"
#include "distribution/AreaCompanySale.h"
#include "distribution/YearlySale.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace vz::bench {

namespace {

constexpr double kYearSaleTargetMs = 3000.0;
constexpr double kAreaSaleTargetMs = 1000.0;

qint64 readEveryRow(Database& db, const BoundQuery& statement)
{
    QSqlQuery q = db.exec(statement.sql, statement.params);
    const int columns = q.record().count();
    qint64 rows = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            (void)db.read(q, c);
        ++rows;
    }
    return rows;
}

// The last calendar year whose every day lies within the data: the year before the newest
// invoice's, unless that invoice is of 31 December.
int lastFullYear(Database& db)
{
    const QDate newest = db.scalar(QStringLiteral("SELECT MAX(dat) FROM InvPar")).toDate();
    return newest.month() == 12 && newest.day() == 31 ? newest.year() : newest.year() - 1;
}

QString areaTimingLine(const std::vector<double>& times, double targetMs)
{
    const double middle = median(times);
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
    const auto once = [&] {
        distribution::buildYearSale(db, key, choice);
        rows = readEveryRow(db, distribution::yearSaleRows(key));
    };
    once(); // warms the cache
    std::vector<double> times;
    std::vector<double> floors;
    qint64 lines = 0;
    for (int r = 0; r < runs; ++r) {
        times.push_back(millisecondsOf(once));
        floors.push_back(millisecondsOf(
            [&] { lines = readEveryRow(db, distribution::yearSaleLines(db.dialect(), choice)); }));
    }
    print(QStringLiteral(" yearly sale by month, all companies, %1: %2 item rows")
              .arg(choice.year)
              .arg(rows));
    print(QStringLiteral("  %1 runs: ").arg(runs) + areaTimingLine(times, kYearSaleTargetMs));
    print(QStringLiteral("  floor (the grouped read of the year's lines alone, %1 rows): median "
                         "%2 ms")
              .arg(lines)
              .arg(median(floors), 0, 'f', 1));
}

void measureAreaSaleLargestCompany(BenchSession& run, int runs)
{
    Database& db = run.session.db();
    const QString key = run.session.globals.workstationKey;
    const int year = lastFullYear(db);
    const qint32 company = qint32(
        db.scalar(QStringLiteral("SELECT Cmp FROM stock GROUP BY Cmp ORDER BY COUNT(*) DESC, Cmp "
                                 "LIMIT 1"))
            .toLong());
    const distribution::AreaSaleChoice choice{company, QStringLiteral("A"), QStringLiteral("Z"),
                                              QDate(year, 1, 1), QDate(year, 12, 31)};
    qint64 rows = 0;
    const auto once = [&] {
        distribution::buildAreaSale(db, key, choice);
        (void)distribution::areaSaleLegend(db, key);
        (void)SumColumnText(db,
                            QStringLiteral("SELECT COALESCE(TP, 0) * Total FROM ArSale WHERE "
                                           "CompN = ?"),
                            {Value(key)});
        rows = readEveryRow(db, distribution::areaSaleRows(key));
    };
    once();
    std::vector<double> times;
    for (int r = 0; r < runs; ++r)
        times.push_back(millisecondsOf(once));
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
