// Times the company reports panel on the generated data of a large distributor: its opening when
// no invoice header needs its area stamped again, and each data file written for the company with
// the most sale lines over the last full year of the history. The code-folder batch file, the DSR
// sale lines file and the KEB invoice file are also set beside their floors, the bare read of
// their statements, each of their runs followed by one of the floor's (after an untimed one). The
// KEB-Lumo files are left out: they open a folder on the desktop, and their lines are those of the
// KEB-ZQ files. On an X display (QT_QPA_PLATFORM=xcb, for example under xvfb-run) each file's
// runs are also watched from outside the process: the longest time the window's thread left a
// window of the benchmark unanswered while the file was written. Always exits 0 once it has
// measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "FloorReads.h"
#include "OutsideProbe.h"
#include "Timing.h"

#include "data/AppSession.h"
#include "data/Workstation.h"
#include "distribution/CompanyFileExports.h"
#include "distribution/CompanyReports.h"
#include "distribution/KebLayouts.h"

#include <QApplication>
#include <QHash>
#include <QSqlRecord>

#include <algorithm>

using namespace vz;
using namespace vz::bench;
using namespace vz::distribution;

namespace {

constexpr double kOpeningTargetMs = 500.0;
constexpr double kExportTargetMs = 1000.0;
constexpr double kMaxBatchRatio = 1.5;
// The window's thread never leaves its events waiting longer.
constexpr double kStallTargetMs = 200.0;

void measureCompanyFiles(BenchSession& run, int runs)
{
    Database& db = run.session.db();
    const QDate newest = db.scalar(QStringLiteral("SELECT MAX(dat) FROM InvPar")).toDate();
    run.clock.pin(QDateTime(newest, QTime(18, 0)));
    const QDate from(newest.year() - 1, 1, 1);
    const QDate to(newest.year() - 1, 12, 31);
    const qint64 company =
        db.scalar(QStringLiteral("SELECT i.Cmp FROM Invoice i INNER JOIN InvPar p ON p.InvNo = "
                                 "i.InvNo WHERE p.dat >= ? AND p.dat <= ? GROUP BY i.Cmp "
                                 "ORDER BY COUNT(*) DESC LIMIT 1"),
                  {Value(from), Value(to)})
            .toLong();

    CompanyReports panel(run.session, CompanyReportsHooks());
    panel.open(); // the first opening may stamp areas
    std::vector<double> openings;
    for (int r = 0; r < runs; ++r)
        openings.push_back(millisecondsOf([&] { panel.open(); }));
    print(QStringLiteral(" opening, nothing to stamp again: ") +
          timingLine(openings, kOpeningTargetMs));

    for (const QString& item : panel.screen().control(QStringLiteral("Combo1")).entries.value()) {
        if (item.startsWith(QString::number(company) + QStringLiteral("      ")))
            panel.textTyped(QStringLiteral("Combo1"), item);
    }
    panel.textTyped(QStringLiteral("Dt1"), from.toString(Qt::ISODate));
    panel.textTyped(QStringLiteral("Dt2"), to.toString(Qt::ISODate));
    panel.textTyped(QStringLiteral("Text1"), QStringLiteral("115"));
    print(QStringLiteral(" exports of company %1, %2 to %3, %4 runs each")
              .arg(company)
              .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
              .arg(runs));

    const QList<std::pair<QString, QString>> buttons = {
        {QStringLiteral("Command6"), QStringLiteral("DSR/DSRCust.txt")},
        {QStringLiteral("Command7"), QStringLiteral("DSR/DSRProd.txt")},
        {QStringLiteral("Command8"), QStringLiteral("DSR/DSRTran.txt")},
        {QStringLiteral("Command9"), QStringLiteral("DSR/DSRStock.txt")},
        {QStringLiteral("Command4"), QStringLiteral("DSR115/DSRCust.txt")},
        {QStringLiteral("Command17"), QStringLiteral("DSR115/DSRProd.txt")},
        {QStringLiteral("Command22"), QStringLiteral("DSR115/DSRTran.txt")},
        {QStringLiteral("Command16"), QStringLiteral("DSR115/DSRStock.txt")},
        {QStringLiteral("Command18"), QStringLiteral("DSR115/DSRBatch.txt")},
        {QStringLiteral("Command12"), QStringLiteral("KEB/47CUST.txt")},
        {QStringLiteral("Command11"), QStringLiteral("KEB/47INV.txt")},
        {QStringLiteral("Command15"), QStringLiteral("KEB/Cust.txt")},
        {QStringLiteral("Command14"), QStringLiteral("KEB/Inv.txt")},
        {QStringLiteral("Command13"), QStringLiteral("KEB/Prod.txt")},
        {QStringLiteral("Command19"), QStringLiteral("KEBZQ/115CUST.txt")},
        {QStringLiteral("Command20"), QStringLiteral("KEBZQ/115INV.txt")},
        {QStringLiteral("Command21"), QStringLiteral("KEBZQ/115STOCK.txt")},
    };
    // A file with a floor (the bare read of its statement) has its runs alternate with the
    // floor's, so that both meet the same moment of a shared machine: the floor read in a later
    // minute set the ratio by the load of that minute. Each timed floor follows an untimed one,
    // as its runs followed each other before: the statement's sorter then finds the memory its
    // last run freed, which a file's run does not. The batch file is judged against its floor;
    // the invoice files' ratios are shown for information.
    const ExportFilters filters = panel.BuildExportFilters();
    const QHash<QString, BoundQuery> floorReads = {
        {QStringLiteral("Command8"), dsrSaleLines(filters)},
        {QStringLiteral("Command11"), kebInvoiceSections({4, 0}, filters).front().rows},
        {QStringLiteral("Command18"), codeFolderBatchLines(db.dialect(), filters)},
    };
    double largest = 0.0;
    QString largestFile;
    double longestOutside = -1.0;
    QString longestOutsideFile;
    int expectedBoxes = run.prompt.boxes;
    for (const auto& [button, file] : buttons) {
        const auto floorRead = floorReads.constFind(button);
        const bool hasFloor = floorRead != floorReads.constEnd();
        std::vector<double> times;
        std::vector<double> floors;
        qint64 rows = 0;
        double outside = -1.0;
        for (int r = 0; r < runs; ++r) {
            {
                // Asked during the file's run alone: the floor's bare read is the benchmark's.
                OutsideProbe probe;
                times.push_back(millisecondsOf([&] { panel.clicked(button); }));
                outside = std::max(outside, probe.stop());
            }
            ++expectedBoxes; // the completion box, or the "No Record" box of an empty file
            if (hasFloor) {
                readEveryValue(db, *floorRead);
                floors.push_back(millisecondsOf([&] { rows = readEveryValue(db, *floorRead); }));
            }
        }
        QFile written(run.session.services.paths.underData(QStringLiteral("Data\\") + file));
        print(QStringLiteral("  %1 (%2 bytes): ").arg(file, -22).arg(written.size()) +
              timingLine(times, kExportTargetMs) +
              (outside >= 0 ? QStringLiteral("; from outside %1 ms").arg(outside, 0, 'f', 0)
                            : QString()));
        if (outside > longestOutside) {
            longestOutside = outside;
            longestOutsideFile = file;
        }
        const double slowest = *std::max_element(times.begin(), times.end());
        if (slowest > largest) {
            largest = slowest;
            largestFile = file;
        }
        if (!hasFloor)
            continue;
        const double floor = median(floors);
        const double ratio = floor > 0 ? median(times) / floor : 0.0;
        QString line = QStringLiteral("    floor, its %1 rows read bare: median %2 ms; the file "
                                      "takes %3 x")
                           .arg(rows)
                           .arg(floor, 0, 'f', 1)
                           .arg(ratio, 0, 'f', 2);
        if (button == QLatin1String("Command18"))
            line += QStringLiteral("  < %1 x: %2")
                        .arg(kMaxBatchRatio, 0, 'f', 1)
                        .arg(verdict(ratio < kMaxBatchRatio));
        print(line);
    }
    print(QStringLiteral("  the largest of all files' runs: %1 ms (%2)  < %3 ms: %4")
              .arg(largest, 0, 'f', 1)
              .arg(largestFile)
              .arg(kExportTargetMs, 0, 'f', 0)
              .arg(verdict(largest < kExportTargetMs)));
    if (longestOutside >= 0)
        print(QStringLiteral("  the longest stall from outside: %1 ms (%2)  < %3 ms: %4")
                  .arg(longestOutside, 0, 'f', 0)
                  .arg(longestOutsideFile)
                  .arg(kStallTargetMs, 0, 'f', 0)
                  .arg(verdict(longestOutside < kStallTargetMs)));
    if (run.prompt.boxes != expectedBoxes)
        print(QStringLiteral("  WRONG: %1 message boxes were shown, %2 expected")
                  .arg(run.prompt.boxes)
                  .arg(expectedBoxes));
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the company reports panel and its data files on generated data."),
        QStringLiteral("Timed runs (default 3)."), 3};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        BenchSession run;
        run.open(options);
        run.session.globals.workstationKey = makeWorkstationKey(run.systemInfo.computerName());
        print(QStringLiteral("Company data files on %1 (scale %2)")
                  .arg(targetText(options.target))
                  .arg(run.facts.size.scale));
        measureCompanyFiles(run, options.runs);
    });
}
