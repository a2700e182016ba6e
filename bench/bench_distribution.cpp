// Times the distribution panel's report builders on the generated data of a large distributor,
// one function per figure. The stock-and-sale table of `GRP`: built for the company with the most
// items over the quarter that ends on the newest invoice's day, beside its floor: the same sums
// read bare, one grouped read per movement table. The runs write this workstation's `GRP` rows
// and remove them at the end; always exits 0 once it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "DistributionAreaBench.h"
#include "FloorReads.h"
#include "Timing.h"

#include "data/AppSession.h"
#include "data/Workstation.h"
#include "distribution/StockSaleBuilder.h"

#include <QApplication>
#include <QSqlRecord>

using namespace vz;
using namespace vz::bench;
using namespace vz::distribution;

namespace {

constexpr double kStockSaleTargetMs = 1000.0;
constexpr double kMaxStockSaleRatio = 2.0;

// The sums the builder needs, read bare: the company's items, and per item its invoice lines
// and card lines from the start date, with what of them lies after the end.
void readStockSaleFloor(Database& db, const StockSaleOptions& o)
{
    const Value company(o.company);
    const Value start(o.start);
    const Value end(o.end);
    const QString items = QStringLiteral("SELECT ItemCode FROM stock WHERE Cmp = ?");
    readEveryValue(db,
                   QStringLiteral("SELECT ItemCode, ItemName, Tradeprice, Stock + Bonus, Grop, "
                                  "Pack FROM stock WHERE Cmp = ?"),
                   {company});
    readEveryValue(db,
                   QStringLiteral("SELECT Invoice.ItemCode, SUM(Qty), SUM(Bonus), SUM(Ret), "
                                  "SUM(BonRet), SUM(CASE WHEN InvPar.dat > ? THEN Qty + Bonus "
                                  "ELSE 0 END), SUM(CASE WHEN InvPar.dat > ? THEN Ret + BonRet "
                                  "ELSE 0 END) FROM InvPar INNER JOIN Invoice ON InvPar.InvNo = "
                                  "Invoice.InvNo WHERE InvPar.dat >= ? AND Invoice.ItemCode IN "
                                  "(%1) GROUP BY Invoice.ItemCode")
                       .arg(items),
                   {end, end, start, company});
    for (const char* table : {"stcard", "StockReturn"})
        readEveryValue(db,
                       QStringLiteral("SELECT ItemCode, SUM(Stock + Bonus), SUM(CASE WHEN dat > "
                                      "? THEN Stock + Bonus ELSE 0 END) FROM %1 WHERE dat >= ? "
                                      "AND ItemCode IN (%2) GROUP BY ItemCode")
                           .arg(QLatin1String(table), items),
                       {end, start, company});
}

// The stock-and-sale table of the company with the most items, over a quarter. Targets: median
// under 1 s, and within 2 x the floor.
void measureStockSaleTable(BenchSession& run, int runs)
{
    Database& db = run.session.db();
    const QString key = run.session.globals.workstationKey;
    StockSaleOptions options;
    options.company = qint32(
        db.scalar(QStringLiteral("SELECT Cmp FROM stock GROUP BY Cmp ORDER BY COUNT(*) DESC, "
                                 "Cmp LIMIT 1"))
            .toLong());
    options.end = db.scalar(QStringLiteral("SELECT MAX(dat) FROM InvPar")).toDate();
    options.start = QDate(options.end.year(), options.end.month(), 1).addMonths(-2);
    const qint64 items = db.scalar(QStringLiteral("SELECT COUNT(*) FROM stock WHERE Cmp = ?"),
                                   {Value(options.company)})
                             .toLong();
    print(QStringLiteral(" stock-and-sale table: company %1 (%2 items), %3 to %4")
              .arg(options.company)
              .arg(items)
              .arg(options.start.toString(Qt::ISODate), options.end.toString(Qt::ISODate)));

    int written = buildStockSaleTable(db, key, options); // warms the cache
    std::vector<double> built;
    std::vector<double> floors;
    for (int r = 0; r < runs; ++r) {
        built.push_back(millisecondsOf([&] { written = buildStockSaleTable(db, key, options); }));
        floors.push_back(millisecondsOf([&] { readStockSaleFloor(db, options); }));
    }
    const qint64 stored =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRP WHERE CompN = ?"), {Value(key)})
            .toLong();
    db.exec(QStringLiteral("DELETE FROM GRP WHERE CompN = ?"), {Value(key)});

    const double builtMedian = median(built);
    const double floorMedian = median(floors);
    const double ratio = floorMedian > 0 ? builtMedian / floorMedian : 0.0;
    print(QStringLiteral("  built, %1 runs: median %2 ms, min %3 ms, max %4 ms  < %5 ms: %6")
              .arg(runs)
              .arg(builtMedian, 0, 'f', 1)
              .arg(*std::min_element(built.begin(), built.end()), 0, 'f', 1)
              .arg(*std::max_element(built.begin(), built.end()), 0, 'f', 1)
              .arg(kStockSaleTargetMs, 0, 'f', 0)
              .arg(verdict(builtMedian < kStockSaleTargetMs)));
    print(QStringLiteral("  floor (the same sums read bare): median %1 ms; built / floor %2 x  "
                         "<= %3 x: %4")
              .arg(floorMedian, 0, 'f', 1)
              .arg(ratio, 0, 'f', 2)
              .arg(kMaxStockSaleRatio, 0, 'f', 1)
              .arg(verdict(ratio <= kMaxStockSaleRatio)));
    print(QStringLiteral("  rows written: %1, stored: %2 (one per item: %3)")
              .arg(written)
              .arg(stored)
              .arg(verdict(written == items && stored == items)));
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the distribution panel's report builders on generated data."),
        QStringLiteral("Timed runs (default 5)."), 5};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        BenchSession run;
        run.open(options);
        run.session.globals.workstationKey = makeWorkstationKey(QStringLiteral("VZBENCH"));
        print(QStringLiteral("Distribution reports on %1 (scale %2)")
                  .arg(targetText(options.target))
                  .arg(run.facts.size.scale));
        measureStockSaleTable(run, options.runs);
        measureYearSaleAllCompanies(run, options.runs);
        measureAreaSaleLargestCompany(run, options.runs);
        if (run.prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(run.prompt.boxes));
    });
}
