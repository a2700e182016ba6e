// Times the sale register's lists on the generated data of a large distributor. "Grouped" with
// profit over the last full year of invoices with its three totals, beside its floor: the same
// sums read bare straight from Invoice and InvPar. And "Detailed" without a filter: the time
// until the grid shows its first rows (with the totals over every line). Then "Show List" of
// every sale, detailed and grouped, three times each in a shown grid as a clerk meets it: the
// longest stall of the window's thread from the button until the program has idled a few
// seconds after (inside, and from outside the process where the windows are on an X display),
// and the program's own memory then. Always exits 0 once it has measured; a missed target prints
// MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "FloorReads.h"
#include "OutsideProbe.h"
#include "ProcessMemory.h"
#include "StallWatch.h"
#include "Timing.h"

#include "data/AppSession.h"
#include "distribution/SaleRegister.h"
#include "forms/QueryGrid.h"

#include <QApplication>
#include <QElapsedTimer>

using namespace vz;
using namespace vz::bench;
using namespace vz::distribution;

namespace {

constexpr double kGroupedTargetMs = 3000.0;
constexpr double kMaxGroupedRatio = 2.0;
constexpr double kDetailedTargetMs = 2000.0;
constexpr double kStallTargetMs = 200.0;
// How long the program idles after a list shows: the rest of it is read meanwhile, if at all.
constexpr int kIdleAfterListMs = 5000;

// The grouped list and its totals read bare from the tables, every value read.
void readGroupedFloor(Database& db, const QDate& from, const QDate& to)
{
    const QList<Value> days = {Value(from), Value(to)};
    readEveryValue(
        db,
        QStringLiteral(
            "SELECT i.ItemCode, i.ItemName, SUM(i.Qty + i.Bonus), SUM(i.Ret + i.BonRet), "
            "SUM(i.Qty + i.Bonus - i.Ret - i.BonRet), SUM(CASE WHEN i.Qty > i.Ret THEN "
            "i.profit WHEN i.Qty < i.Ret THEN -i.profit ELSE 0 END), SUM(CASE WHEN i.InvNo > 0 "
            "THEN i.Net ELSE -i.Net END) FROM Invoice i INNER JOIN InvPar p ON p.InvNo = "
            "i.InvNo WHERE p.dat >= ? AND p.dat <= ? AND i.Qty + i.Bonus - i.Ret - i.BonRet <> "
            "0 GROUP BY i.ItemCode, i.ItemName"),
        days);
    readEveryValue(db,
                   QStringLiteral("SELECT SUM(CASE WHEN i.InvNo > 0 THEN i.Net ELSE -i.Net END), "
                                  "SUM(CASE WHEN i.Qty > i.Ret THEN i.profit WHEN i.Qty < i.Ret "
                                  "THEN -i.profit ELSE 0 END), SUM(i.Qty) FROM Invoice i INNER "
                                  "JOIN InvPar p ON p.InvNo = i.InvNo WHERE p.dat >= ? AND p.dat "
                                  "<= ?"),
                   days);
}

void timeLine(const QString& caption, const std::vector<double>& times, double targetMs)
{
    print(QStringLiteral("  %1, %2 runs: %3")
              .arg(caption)
              .arg(times.size())
              .arg(timingLine(times, targetMs)));
}

// "Grouped" with profit over the last full year: the list shown whole with its totals.
void measureGroupedYear(BenchSession& run, int runs)
{
    Database& db = run.session.db();
    const QDate newest = db.scalar(QStringLiteral("SELECT MAX(dat) FROM InvPar")).toDate();
    const QDate from(newest.year() - 1, 1, 1);
    const QDate to(newest.year() - 1, 12, 31);
    print(QStringLiteral(" grouped with profit, %1 to %2")
              .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
    SaleRegister reg(run.session, {});
    reg.open();
    reg.clicked(QStringLiteral("Option2"));
    reg.textTyped(QStringLiteral("Check1"), QStringLiteral("1"));
    reg.clicked(QStringLiteral("Check1"));
    reg.textTyped(QStringLiteral("DTP1"), from.toString(Qt::ISODate));
    reg.textTyped(QStringLiteral("DTP2"), to.toString(Qt::ISODate));
    const auto showWhole = [&] {
        reg.showList();
        (void)reg.grid().rows().value(reg.grid().rows().totalRows() - 1, 0);
    };
    // On SQLite the floor reads on a connection of SQLite's own defaults (page cache, no memory
    // map), so that a setting of the program's connections shows in the ratio.
    std::unique_ptr<Database> plain;
    if (db.backend() == Backend::Sqlite) {
        DatabaseTarget defaults;
        defaults.sqliteFile = db.target().sqliteFile;
        defaults.readOnly = true;
        plain = Database::open(defaults);
    }
    Database& floorDb = plain ? *plain : db;
    showWhole(); // warms the cache
    readGroupedFloor(floorDb, from, to);
    std::vector<double> shown;
    std::vector<double> floors;
    for (int r = 0; r < runs; ++r) {
        shown.push_back(millisecondsOf(showWhole));
        floors.push_back(millisecondsOf([&] { readGroupedFloor(floorDb, from, to); }));
    }
    timeLine(QStringLiteral("list and totals"), shown, kGroupedTargetMs);
    const double ratio = median(floors) > 0 ? median(shown) / median(floors) : 0.0;
    print(QStringLiteral("  floor (the same sums from Invoice and InvPar%1): median %2 ms; list / "
                         "floor %3 x  <= %4 x: %5")
              .arg(plain ? QStringLiteral(", SQLite's defaults") : QString())
              .arg(median(floors), 0, 'f', 1)
              .arg(ratio, 0, 'f', 2)
              .arg(kMaxGroupedRatio, 0, 'f', 1)
              .arg(verdict(ratio <= kMaxGroupedRatio)));
    print(QStringLiteral("  items: %1, net %2, profit %3, %4")
              .arg(reg.grid().rows().totalRows())
              .arg(reg.screen().text(QStringLiteral("Label2")),
                   reg.screen().text(QStringLiteral("Label7")),
                   reg.screen().text(QStringLiteral("Label8"))));
}

// "Detailed" without a filter: until the grid holds its first rows and the totals stand.
void measureDetailedFirstRows(BenchSession& run, int runs)
{
    SaleRegister reg(run.session, {});
    reg.open();
    std::vector<double> shown;
    reg.showList(); // warms the cache
    for (int r = 0; r < runs; ++r)
        shown.push_back(millisecondsOf([&] { reg.showList(); }));
    timeLine(QStringLiteral(" detailed, no filter, first rows and totals"), shown,
             kDetailedTargetMs);
    print(QStringLiteral("  rows shown at once: %1; first: %2")
              .arg(reg.grid().shownRows())
              .arg(reg.grid().shownRows() > 0
                       ? reg.grid().text(0, 1) + QStringLiteral(" ") + reg.grid().text(0, 2)
                       : QString()));
}

// "Show List" without a filter from a shown grid, `runs` times in a row: the longest stall of
// the window's thread from the button until the program has idled kIdleAfterListMs, and the
// program's own memory (RssAnon) and its resident peak (VmHWM, set back before each run) then.
void measureListStalls(BenchSession& run, int runs, bool grouped)
{
    SaleRegister reg(run.session, {});
    reg.open();
    if (grouped)
        reg.clicked(QStringLiteral("Option2"));
    QueryGrid& grid = reg.grid();
    grid.resize(1300, 500);
    grid.show();
    print(QStringLiteral(" %1, no filter, in a shown grid, %2 s idle after each")
              .arg(grouped ? QStringLiteral("grouped") : QStringLiteral("detailed"))
              .arg(kIdleAfterListMs / 1000));
    std::vector<double> stalls;
    for (int r = 0; r < runs; ++r) {
        OutsideProbe outside;
        const StallWatch watch(QCoreApplication::instance());
        resetPeak();
        const double shownMs = millisecondsOf([&] { reg.showList(); });
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < kIdleAfterListMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const double inside = watch.longestMs();
        const double fromOutside = outside.stop();
        stalls.push_back(std::max(inside, fromOutside));
        print(QStringLiteral("  run %1: rows shown %2 after %3 ms; %4; own memory %5 MB, resident "
                             "peak %6 MB")
                  .arg(r + 1)
                  .arg(grid.shownRows())
                  .arg(shownMs, 0, 'f', 0)
                  .arg(stallLine(inside, fromOutside, kStallTargetMs))
                  .arg(statusMb("RssAnon"), 0, 'f', 0)
                  .arg(statusMb("VmHWM"), 0, 'f', 0));
    }
    print(QStringLiteral("  longest stall of the runs %1 ms  <= %2 ms: %3")
              .arg(*std::max_element(stalls.begin(), stalls.end()), 0, 'f', 0)
              .arg(kStallTargetMs, 0, 'f', 0)
              .arg(verdict(*std::max_element(stalls.begin(), stalls.end()) <= kStallTargetMs)));
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{QStringLiteral("Times the sale register's lists on generated data."),
                               QStringLiteral("Timed runs (default 5)."), 5};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        BenchSession run;
        run.open(options);
        print(QStringLiteral("Sale register on %1 (scale %2)")
                  .arg(targetText(options.target))
                  .arg(run.facts.size.scale));
        measureGroupedYear(run, options.runs);
        measureDetailedFirstRows(run, options.runs);
        measureListStalls(run, 3, false);
        measureListStalls(run, 3, true);
        if (run.prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(run.prompt.boxes));
    });
}
