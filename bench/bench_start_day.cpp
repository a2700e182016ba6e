// Times the data work a user waits for at start-up and at the first opening of the sales window
// on a new day, on the generated data of a large distributor, each beside its floor. Always
// exits 0 once it has measured; a missed target is printed as MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "OutsideProbe.h"
#include "PlainCopy.h"
#include "StallWatch.h"
#include "Timing.h"
#include "data/DataCheck.h"
#include "data/DatabaseCopy.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/LedgerRepair.h"
#include "data/PageCheck.h"
#include "data/ProgressDisplay.h"
#include "data/RunGlobals.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "data/StockRecount.h"
#include "data/WindowsServedDuringStatements.h"
#include "platform/AppPaths.h"
#include "platform/UiPrompt.h"
#include "sales/FirstStartOfDay.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <unistd.h>

using namespace vz;
using namespace vz::bench;

namespace {

constexpr double kStartRatioTarget = 1.5;
constexpr double kNewDayRatioTarget = 1.5;
constexpr double kDataCheckTargetMs = 200.0;
// The window's thread never leaves its events waiting longer.
constexpr double kStallTargetMs = 200.0;
// The clerk asks for the sales window this long after the main window shows.
constexpr int kSalesWindowAfterMs = 1000;

template <typename Work> double medianOf(int runs, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(millisecondsOf(work));
    return median(times);
}

QString line(const QString& label, double ms)
{
    return QStringLiteral("  %1 %2 ms").arg(label, -44).arg(ms, 9, 'f', 1);
}

QString judged(const QString& label, double ms, double floorMs, double target)
{
    const double ratio = ms / floorMs;
    return QStringLiteral("  %1 %2 x  <= %3 x: %4")
        .arg(label, -44)
        .arg(ratio, 9, 'f', 2)
        .arg(target, 0, 'f', 1)
        .arg(ratio <= target ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

QString judgedMs(const QString& label, double ms, double targetMs)
{
    return QStringLiteral("  %1 %2 ms  < %3 ms: %4")
        .arg(label, -44)
        .arg(ms, 9, 'f', 1)
        .arg(targetMs, 0, 'f', 0)
        .arg(ms < targetMs ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

// ", from outside N ms" where the outside probe asked, nothing where it did not.
QString outsideText(double ms)
{
    return ms < 0 ? QString() : QStringLiteral(", from outside %1 ms").arg(ms, 0, 'f', 0);
}

// The start's data work: the level check with its ledger repair, then the full recount.
double startDataWork(Database& db)
{
    return millisecondsOf([&] {
        DataUpdateGen(db, readSchemaLevel(db), QStringLiteral("BENCH"));
        RecountStock(db, StockFilter::all());
    });
}

void measureStart(Database& db, int runs)
{
    QTemporaryDir dir;
    DatabaseTarget emptyFile;
    emptyFile.sqliteFile = dir.filePath(QStringLiteral("empty.db"));
    auto empty = Database::open(emptyFile);
    createSchema(*empty);
    const double emptyStart =
        medianOf(runs, [&] { DataUpdateGen(*empty, kLatestSchemaLevel, QStringLiteral("BENCH")); });
    const double recount = medianOf(runs, [&] { RecountStock(db, StockFilter::all()); });
    const double listing = medianOf(runs, [&] { unpostedInvoices(db); });
    std::vector<double> starts;
    for (int i = 0; i < runs; ++i)
        starts.push_back(startDataWork(db));
    const double start = median(starts);
    print(QStringLiteral("Start-up data work, median of %1 runs").arg(runs));
    print(line(QStringLiteral("ledger repair listing (unpostedInvoices)"), listing));
    print(line(QStringLiteral("full recount"), recount));
    print(line(QStringLiteral("floor: empty database's level check + recount"),
               emptyStart + recount));
    print(line(QStringLiteral("level check + ledger repair + recount"), start));
    print(judged(QStringLiteral("start data work / floor"), start, emptyStart + recount,
                 kStartRatioTarget));
}

void measureNewDay(Database& db, int runs)
{
    CountingPrompt prompt;
    NoProgress progress;
    RunGlobals globals;
    globals.workstationKey = QStringLiteral("[ BENCH ]");
    const QDate today = QDate::currentDate();
    // The first check fills what the generator left Null; the later ones find nothing to fill.
    const double firstCheck =
        millisecondsOf([&] { DataCheck(db, globals, today, prompt, progress); });
    const double check = medianOf(runs, [&] { DataCheck(db, globals, today, prompt, progress); });
    print(QStringLiteral("First opening of the sales window on a new day, median of %1 runs")
              .arg(runs));
    print(line(QStringLiteral("DataCheck, first run"), firstCheck));
    print(judgedMs(QStringLiteral("DataCheck"), check, kDataCheckTargetMs));
    // Today's month of the generated data has no invoices; the month of the newest invoice has
    // as many as a busy month has (the check's month summary reads them).
    const QDate newest = db.scalar(QStringLiteral("SELECT MAX(dat) FROM InvPar")).toDate();
    if (newest.isValid()) {
        const double busyCheck =
            medianOf(runs, [&] { DataCheck(db, globals, newest, prompt, progress); });
        print(judgedMs(QStringLiteral("DataCheck on %1").arg(newest.toString(Qt::ISODate)),
                       busyCheck, kDataCheckTargetMs));
    }
    if (prompt.boxes > 0)
        print(QStringLiteral("  WRONG: the data check showed %1 boxes").arg(prompt.boxes));
    if (db.backend() != Backend::Sqlite)
        return; // a server database is kept by the server's backup
    // A day's backup goes to a new dated folder: each run copies into a fresh folder, removed
    // again (untimed) before the next run, so that no run shares the disk with the copy before it.
    // The backup and its floor take turns.
    QTemporaryDir dir(db.target().sqliteFile + QStringLiteral("-copyXXXXXX"));
    std::vector<double> backups;
    std::vector<double> plains;
    for (int i = 0; i < runs; ++i) {
        const QString backupFolder = dir.filePath(QStringLiteral("backup-%1").arg(i));
        CopyRoad road = CopyRoad::PageByPage;
        backups.push_back(millisecondsOf([&] { copyDatabaseInto(db, backupFolder, {}, &road); }));
        QDir(backupFolder).removeRecursively();
        const QString plainFile = dir.filePath(QStringLiteral("plain-%1.db").arg(i));
        plains.push_back(
            millisecondsOf([&] { copyFileDurably(db.target().sqliteFile, plainFile); }));
        QFile::remove(plainFile);
        print(QStringLiteral("  run %1: backup %2 ms (%3), floor %4 ms: %5 x")
                  .arg(i + 1)
                  .arg(backups.back(), 0, 'f', 1)
                  .arg(road == CopyRoad::WholeFile ? QStringLiteral("the file whole")
                                                   : QStringLiteral("page by page"))
                  .arg(plains.back(), 0, 'f', 1)
                  .arg(backups.back() / plains.back(), 0, 'f', 2));
    }
    const double backup = median(backups);
    const double plain = median(plains);
    print(line(QStringLiteral("dated backup (copyDatabaseInto)"), backup));
    print(line(QStringLiteral("floor: plain copy of the file, synced"), plain));
    print(QStringLiteral("  %1 %2 x")
              .arg(QStringLiteral("backup alone / floor"), -44)
              .arg(backup / plain, 9, 'f', 2));
    print(line(QStringLiteral("data check + backup"), check + backup));
    print(judged(QStringLiteral("data check + backup / floor"), check + backup, plain,
                 kNewDayRatioTarget));
}

// The clerk's first act on a new day: the sales window asked for a second after the main window
// shows, while the start's search of the file's pages (every start's, in the background) still
// runs. The window's day steps run as the sales window runs them: the day's backup is begun ahead
// and copied while the window waits for the search (the program's own wait), then the day is
// claimed, the data checked and the backup finished. Timed from the request until the backup is
// made, beside a plain copy made in turn, with the longest time the thread left its events
// waiting, inside and, on an X display, from outside the process (a small window of the
// benchmark's own is asked). The backups go to a folder beside the database's own, as the program
// refuses one inside it.
void measureClerksWait(const DatabaseTarget& target, int runs)
{
    CountingPrompt prompt;
    NoProgress progress;
    RunGlobals globals;
    globals.workstationKey = QStringLiteral("[ BENCH ]");
    const QDate today = QDate::currentDate();
    QTemporaryDir dir(QFileInfo(target.sqliteFile).absolutePath() + QStringLiteral("-clerkXXXXXX"));
    const AppPaths paths(dir.path(), dir.filePath(QStringLiteral("state")));
    std::vector<double> waits;
    std::vector<double> plains;
    double longestStall = 0.0;
    double longestOutside = -1.0;
    print(QStringLiteral("The clerk's wait for the first sales window of a day, asked %1 ms after "
                         "the start, median of %2 runs")
              .arg(kSalesWindowAfterMs)
              .arg(runs));
    for (int i = 0; i < runs; ++i) {
        bool ahead = false;
        CopyRoad road = CopyRoad::PageByPage;
        double stall = 0.0;
        double outside = -1.0;
        {
            // The run's connections and search end before its floor is taken.
            auto db = Database::open(target);
            // Another day's key: this is the day's first sales window.
            db->exec(QStringLiteral("UPDATE info SET Vallu0 = ? WHERE nbr = ?"),
                     {Value(dayKey(today.addDays(-1))), Value(InfoRow::FirstStartDayKey)});
            // As at a day's first start: the day before's log was folded into the file when its
            // last connection closed, and the start's own writes wait for the search.
            db->scalar(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            // Asked from the search's start on: its first second is the window's too.
            OutsideProbe probe;
            PageCheck search(target);
            db->passWritesThrough(search.gate(), search.windowWait(prompt));
            search.start();
            {
                QEventLoop idle;
                QTimer::singleShot(kSalesWindowAfterMs, &idle, &QEventLoop::quit);
                idle.exec();
            }
            const StallWatch stalls(QCoreApplication::instance());
            waits.push_back(millisecondsOf([&] {
                std::unique_ptr<DatabaseCopyAhead> backup =
                    sales::copyDailyBackupWhileSearching(*db, paths, today);
                ahead = backup != nullptr;
                if (ahead)
                    road = backup->road();
                if (!sales::claimFirstStartOfDay(*db, paths, today))
                    throw std::runtime_error("the day was started already");
                {
                    // As the sales window runs it: the windows served while it reads.
                    const WindowsServedDuringStatements served(*db);
                    DataCheck(*db, globals, today, prompt, progress);
                }
                sales::makeDailyBackup(*db, paths, today, copyProgressShownOn(nullptr),
                                       std::move(backup));
                sales::firstStartOfDayDone(*db, paths);
            }));
            QCoreApplication::processEvents(); // the beats still waiting are counted
            stall = stalls.longestMs();
            outside = probe.stop();
        }
        longestStall = std::max(longestStall, stall);
        longestOutside = std::max(longestOutside, outside);
        QDir(sales::dailyBackupFolder(paths, today)).removeRecursively();
        // Each copy starts on a quiet disk: the removal's own writes are not the next copy's.
        ::sync();
        const QString plainFile = dir.filePath(QStringLiteral("plain-%1.db").arg(i));
        plains.push_back(millisecondsOf([&] { copyFileDurably(target.sqliteFile, plainFile); }));
        QFile::remove(plainFile);
        ::sync();
        print(QStringLiteral("  run %1: data check + backup %2 ms after the request (%3), "
                             "floor %4 ms: %5 x; longest stall %6 ms%7")
                  .arg(i + 1)
                  .arg(waits.back(), 0, 'f', 1)
                  .arg(!ahead ? QStringLiteral("the search had answered")
                       : road == CopyRoad::WholeFile
                           ? QStringLiteral("copied while the search ran, the file whole")
                           : QStringLiteral("copied while the search ran, page by page"))
                  .arg(plains.back(), 0, 'f', 1)
                  .arg(waits.back() / plains.back(), 0, 'f', 2)
                  .arg(stall, 0, 'f', 1)
                  .arg(outsideText(outside)));
    }
    const double wait = median(waits);
    const double plain = median(plains);
    print(line(QStringLiteral("the clerk's wait: data check + backup"), wait));
    print(line(QStringLiteral("floor: plain copy of the file, synced"), plain));
    print(judged(QStringLiteral("the clerk's wait / floor"), wait, plain, kNewDayRatioTarget));
    print(judgedMs(QStringLiteral("longest stall of the thread"), longestStall, kStallTargetMs));
    if (longestOutside >= 0)
        print(judgedMs(QStringLiteral("longest stall, from outside"), longestOutside,
                       kStallTargetMs));
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the start-up's and the new day's data work on generated data."),
        QStringLiteral("Timed runs of each figure."), 5};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        const int runs = options.runs;
        GeneratedFacts facts;
        std::unique_ptr<Database> db = openBenchData(options, facts);
        print(QStringLiteral("On %1 (scale %2)")
                  .arg(targetText(options.target))
                  .arg(facts.size.scale));
        measureStart(*db, runs);
        measureNewDay(*db, runs);
        if (options.target.backend == Backend::Sqlite) {
            db.reset();
            measureClerksWait(options.target, runs);
        }
    });
}
