// Times the whole start of the program, from the spawn of its process until the main window is
// shown and idle, on the generated data of a large distributor and on an empty database. Each
// start is a process of its own (this program run with --child, which starts as main() does), so
// every start pays what a user's start pays: loading the program and its libraries, the
// application object, the start window's timed wait, the windows, the connections and the
// database's first reads. Always exits 0 once it has measured; a missed target is printed as
// MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "OutsideProbe.h"
#include "PlainCopy.h"
#include "StallSampler.h"
#include "StallWatch.h"
#include "Timing.h"
#include "data/AppSession.h"
#include "data/DataCheck.h"
#include "data/DatabaseCopy.h"
#include "data/InfoStore.h"
#include "data/ProgressDisplay.h"
#include "data/RunGlobals.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "data/StockCheck.h"
#include "data/StockRecount.h"
#include "platform/FocusMarkStyle.h"
#include "platform/OwnerOnlyFiles.h"
#include "shell/ProgramStart.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>

using namespace vz;
using namespace vz::bench;

namespace {

// The later starts' wait must not grow with the history: judged at three times the generated size.
constexpr double kStartTargetMs = 1000.0;
// The first start of a day against a durable plain copy of the database file.
constexpr double kFirstStartRatioTarget = 1.5;
const char* const kChildFlag = "--child";
const char* const kSalesFlag = "--sales-window";
// The window's thread must never leave its events waiting longer, from the spawn through the
// first sales window.
constexpr double kStallTargetMs = 200.0;

using Moment = std::chrono::steady_clock::time_point;

// The monotonic clock is the system's: a moment read in the child and one read in the parent
// before the spawn are on the same line.
double millisecondsOfClock(Moment moment)
{
    return std::chrono::duration<double, std::milli>(moment.time_since_epoch()).count();
}

// The clerk's first act: the sales window asked for this long after the main window is idle.
constexpr int kSalesWindowAfterMs = 1000;
// The sales window closed this long after its first opening, and asked for again as long after.
constexpr int kLaterOpeningAfterMs = 500;
// The box the first sales window of a day shows before its backup: the start's own, not wrong.
const QString kBackupNotice = QStringLiteral("Copying data Base");

// The main window's item that opens the sales window, once the main window is up.
QAction* salesWindowItem()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frmMD"))
            return window->findChild<QAction*>(QStringLiteral("inv1"));
    }
    return nullptr;
}

// The main window's item "&Exit", once the main window is up.
QAction* exitItem()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frmMD"))
            return window->findChild<QAction*>(QStringLiteral("Ext"));
    }
    return nullptr;
}

// The program's end as the user asks for it: the main window's "&Exit" (the unsaved work kept, the
// running copies counted down, the event loop ended), with the longest stall of the window's
// thread and the time from the request until the event loop has ended.
struct ProgramClose {
    double askedAt = -1.0;
    std::unique_ptr<StallWatch> stalls;

    void ask(QApplication& app)
    {
        QAction* item = exitItem();
        if (!item) {
            QApplication::quit();
            return;
        }
        stalls = std::make_unique<StallWatch>(&app);
        askedAt = millisecondsOfClock(std::chrono::steady_clock::now());
        item->trigger();
    }
    double ms() const
    {
        return askedAt < 0 ? -1.0 : millisecondsOfClock(std::chrono::steady_clock::now()) - askedAt;
    }
    double stallMs() const { return stalls ? stalls->longestMs() : -1.0; }
};

// Closes the open sales window (its frame in the main window's document area), so that the next
// request opens it again.
void closeSalesWindow()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() != QLatin1String("frmInv1"))
            continue;
        for (QWidget* up = widget; up; up = up->parentWidget()) {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(up)) {
                frame->close();
                return;
            }
        }
        widget->close();
        return;
    }
}

// One opening of the sales window timed from its request until it is up and the event queue is
// empty again, with the longest time the window's thread left its events waiting meanwhile,
// inside (posted beats) and from outside (the probe asking the process's windows; -1 without).
struct WindowOpening {
    double waitMs = -1.0;
    double stallMs = -1.0;
    double outsideMs = -1.0;
};

// Asks for the sales window, measures its opening into `opening` and then runs `done`.
void openSalesWindow(QApplication& app, WindowOpening& opening, std::function<void()> done)
{
    QAction* item = salesWindowItem();
    auto probe = std::make_shared<OutsideProbe>(QCoreApplication::applicationPid());
    auto stalls = std::make_shared<StallWatch>(&app);
    const double askedAt = millisecondsOfClock(std::chrono::steady_clock::now());
    if (item)
        item->trigger();
    QTimer::singleShot(0, &app, [&opening, askedAt, item, probe, stalls, done] {
        if (item)
            opening.waitMs = millisecondsOfClock(std::chrono::steady_clock::now()) - askedAt;
        QCoreApplication::processEvents(); // the beats still waiting are counted
        opening.stallMs = stalls->longestMs();
        opening.outsideMs = probe->stop();
        done();
    });
}

// One start as main() runs it, with boxes counted instead of shown. Prints the clock's moments
// (milliseconds) when the event queue was empty after the main window was shown and when the
// background stock check had ended (-1 when none ran), the boxes seen, the clerk's wait for the
// sales window when `salesWindow` (from the request until the window is up and the event queue
// empty again, a day's steps included; -1 without), the longest time the window's thread
// left its events waiting, from the application's creation to the end, then the sales window's
// own longest stall inside and from outside, and the wait and stalls of a later opening of the
// same window (closed and asked for again).
int runOneStart(int argc, char* argv[], const QString& dataRoot, const QString& stateRoot,
                bool salesWindow)
{
    QApplication app(argc, argv);
    const StallWatch stalls(&app);
    // A diagnostic: the stacks of the stalls longer than VZ_STALL_SAMPLES milliseconds.
    std::unique_ptr<StallSampler> sampler;
    if (qEnvironmentVariableIsSet("VZ_STALL_SAMPLES"))
        sampler =
            std::make_unique<StallSampler>(&app, qEnvironmentVariableIntValue("VZ_STALL_SAMPLES"));
    QApplication::setApplicationName(QStringLiteral("VazaDaro"));
    useProgramStyle(app);
    CountingPrompt prompt;
    QtAppExit appExit;
    SystemClock clock;
    HostSystemInfo systemInfo;
    QtSystemShell shell;
    const AppPaths paths(dataRoot, stateRoot);
    keepFilesToOwner(paths);
    double idleAt = -1.0;
    double checkedAt = -1.0;
    WindowOpening first;
    WindowOpening later;
    ProgramClose close;
    double closeMs = -1.0;
    // The program's end after its event loop, as main() ends: the windows destroyed, then the
    // session with its connections (the last of them folds what the database's log still holds).
    Moment endedAt;
    {
        AppSession session(Services{prompt, appExit, clock, systemInfo, shell, paths});
        bool salesDone = !salesWindow;
        const auto endWhenDone = [&] {
            if (salesDone && checkedAt >= 0)
                close.ask(app);
        };
        ProgramStart program(session, [&] {
            // A zero timer fires once the events the shown window queued have been handled.
            QTimer::singleShot(0, &app, [&] {
                idleAt = millisecondsOfClock(std::chrono::steady_clock::now());
                if (salesWindow) {
                    QTimer::singleShot(kSalesWindowAfterMs, &app, [&] {
                        openSalesWindow(app, first, [&] {
                            // The same window opened again later in the day: the window's own
                            // build.
                            QTimer::singleShot(kLaterOpeningAfterMs, &app, [&] {
                                closeSalesWindow();
                                QTimer::singleShot(kLaterOpeningAfterMs, &app, [&] {
                                    openSalesWindow(app, later, [&] {
                                        salesDone = true;
                                        endWhenDone();
                                    });
                                });
                            });
                        });
                    });
                }
                StockCheck* check = session.stockCheck.get();
                if (!check || check->isFinished()) {
                    checkedAt = check ? idleAt : 0.0;
                    endWhenDone();
                    return;
                }
                QObject::connect(check, &StockCheck::finished, &app, [&] {
                    checkedAt = millisecondsOfClock(std::chrono::steady_clock::now());
                    endWhenDone();
                });
            });
        });
        if (program.begin())
            QApplication::exec();
        closeMs = close.ms();
        QCoreApplication::processEvents(); // the beats still waiting are counted
        endedAt = std::chrono::steady_clock::now();
    }
    const double endMs =
        millisecondsOfClock(std::chrono::steady_clock::now()) - millisecondsOfClock(endedAt);
    const int wrongBoxes = int(prompt.boxes - prompt.titles.count(kBackupNotice));
    std::printf("%.3f %d %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f\n", idleAt,
                wrongBoxes, checkedAt > 0 ? checkedAt : -1.0, first.waitMs, stalls.longestMs(),
                first.stallMs, first.outsideMs, later.waitMs, later.stallMs, later.outsideMs,
                closeMs, close.stallMs(), endMs);
    return idleAt < 0 ? 1 : 0;
}

struct StartRun {
    double ms = -1.0;
    int boxes = 0;
    double checkedMs = -1.0;
    double salesWaitMs = -1.0; // from the sales window's request until it is up
    double longestStallMs = 0.0;
    double outsideMs = -1.0; // the same asked from outside the process; -1 when not measured
    // The first sales window's opening alone, and a later opening of the same window.
    double salesStallMs = -1.0;
    double salesOutsideMs = -1.0;
    double laterWaitMs = -1.0;
    double laterStallMs = -1.0;
    double laterOutsideMs = -1.0;
    // The program's end through "&Exit": until its event loop ended, and its longest stall.
    double closeMs = -1.0;
    double closeStallMs = -1.0;
    // Then the windows destroyed and the connections closed, as main() ends.
    double endMs = -1.0;
};

StartRun startOnce(const QString& dataRoot, const QString& stateRoot, bool salesWindow = false)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const bool askedFromOutside = OutsideProbe::wanted();
    if (!askedFromOutside)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // The child's messages (the offscreen platform's among them) are shown only when it fails.
    child.setReadChannel(QProcess::StandardOutput);
    if (qEnvironmentVariableIsSet("VZ_STALL_SAMPLES"))
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel); // the stacks

    const double spawnedAt = millisecondsOfClock(std::chrono::steady_clock::now());
    QStringList arguments{QString::fromLatin1(kChildFlag), dataRoot, stateRoot};
    if (salesWindow)
        arguments << QString::fromLatin1(kSalesFlag);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    std::unique_ptr<OutsideProbe> outside;
    if (askedFromOutside && child.waitForStarted())
        outside = std::make_unique<OutsideProbe>(child.processId());
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s", child.readAllStandardError().constData());
        throw std::runtime_error("a start did not reach the main window");
    }
    const QStringList figures =
        QString::fromLatin1(child.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    StartRun run;
    run.ms = figures.value(0).toDouble() - spawnedAt;
    run.boxes = figures.value(1).toInt();
    const double checkedAt = figures.value(2).toDouble();
    run.checkedMs = checkedAt < 0 ? -1.0 : checkedAt - spawnedAt;
    run.salesWaitMs = figures.value(3).toDouble();
    run.longestStallMs = figures.value(4).toDouble();
    run.salesStallMs = figures.value(5).toDouble();
    run.salesOutsideMs = figures.value(6).toDouble();
    run.laterWaitMs = figures.value(7).toDouble();
    run.laterStallMs = figures.value(8).toDouble();
    run.laterOutsideMs = figures.value(9).toDouble();
    run.closeMs = figures.value(10).toDouble();
    run.closeStallMs = figures.value(11).toDouble();
    run.endMs = figures.value(12).toDouble();
    if (outside)
        run.outsideMs = outside->stop();
    return run;
}

QString line(const QString& label, double ms)
{
    return QStringLiteral("  %1 %2 ms").arg(label, -52).arg(ms, 9, 'f', 1);
}

// A DATA folder whose database is `databaseFile` (linked, not copied), or a new one when empty.
QString dataRootFor(const QTemporaryDir& dir, const QString& name, const QString& databaseFile)
{
    const QString root = dir.filePath(name);
    QDir().mkpath(root + QStringLiteral("/Data"));
    if (!databaseFile.isEmpty())
        QFile::link(QFileInfo(databaseFile).absoluteFilePath(),
                    root + QStringLiteral("/Data/QData.db"));
    return root;
}

struct StartTimes {
    double first = 0.0;        // median of the first starts of a day
    double later = 0.0;        // median of the later starts
    double floor = 0.0;        // median of the plain copies of the file; 0 when none was made
    double salesWait = 0.0;    // median of the clerk's waits for the day's first sales window
    double longestStall = 0.0; // of the first starts of a day, through the sales window
};

// The generated database's next start is the first of a day on every workstation: its first sales
// window checks the data and makes the day's backup, into a folder that no run has used.
void makeNextStartTheDaysFirst(const QString& databaseFile, const QString& dataRoot)
{
    DatabaseTarget target;
    target.sqliteFile = databaseFile;
    auto db = Database::open(target);
    InfoStore(*db).write(InfoRow::FirstStartDayKey, Value(QStringLiteral("0")));
    QDir(AppPaths(dataRoot, dataRoot).path(AppPaths::Path::BackupFolder)).removeRecursively();
}

QString stallText(double ms)
{
    return QStringLiteral("%1 ms").arg(ms, 0, 'f', 1);
}

QString stallText(double insideMs, double outsideMs)
{
    QString text = stallText(insideMs);
    if (outsideMs >= 0)
        text += QStringLiteral(", from outside %1 ms").arg(outsideMs, 0, 'f', 0);
    return text;
}

// The longest stall as the start's own watch saw it, and as the outside probe saw it where it ran.
QString stallText(const StartRun& run)
{
    return stallText(run.longestStallMs, run.outsideMs);
}

// The first sales window's own stalls and those of its later opening.
QString salesWindowText(const StartRun& run)
{
    return QStringLiteral("; the sales window alone: longest stall %1; opened again later: %2 ms, "
                          "longest stall %3")
        .arg(stallText(run.salesStallMs, run.salesOutsideMs))
        .arg(run.laterWaitMs, 0, 'f', 1)
        .arg(stallText(run.laterStallMs, run.laterOutsideMs));
}

// One untimed start first (on a database of an older level it upgrades it). Then `runs` first
// starts of a day, each with a STATE folder of its own that no start has used (a workstation's
// first start of the day), taking turns with the floor when `floorFile` is given: the database
// file copied plainly and synced; then each start's clerk asks for the sales window a second after
// the main window is idle, the day's first, which makes the day's backup. Then `runs` of the day's
// later starts.
StartTimes timeStarts(const QString& label, const QString& dataRoot, const QString& stateRoot,
                      int runs, const QString& floorFile = {})
{
    const StartRun untimed = startOnce(dataRoot, stateRoot);
    const bool salesWindow = !floorFile.isEmpty();
    std::vector<double> firsts;
    std::vector<double> floors;
    std::vector<double> salesWaits;
    StartRun firstStalls; // the longest of the first starts' stalls, inside and from outside
    int boxes = untimed.boxes;
    for (int i = 0; i < runs; ++i) {
        if (salesWindow) {
            makeNextStartTheDaysFirst(floorFile, dataRoot);
            // The start and its floor each begin on a quiet disk: neither waits for what the
            // other left in the cache (the floor's removed copy, the start's backup).
            ::sync();
        }
        const StartRun run =
            startOnce(dataRoot, stateRoot + QStringLiteral("-day%1").arg(i), salesWindow);
        firsts.push_back(run.ms);
        firstStalls.longestStallMs = std::max(firstStalls.longestStallMs, run.longestStallMs);
        firstStalls.outsideMs = std::max(firstStalls.outsideMs, run.outsideMs);
        boxes += run.boxes;
        if (!salesWindow)
            continue;
        salesWaits.push_back(run.salesWaitMs);
        // Beside the database, on its disk.
        const QString copy = floorFile + QStringLiteral("-plain");
        ::sync();
        floors.push_back(millisecondsOf([&] { copyFileDurably(floorFile, copy); }));
        QFile::remove(copy);
        print(QStringLiteral("  run %1: first start %2 ms, sales window %3 ms after its request, "
                             "plain copy %4 ms: %5 x; longest stall %6%7")
                  .arg(i + 1)
                  .arg(firsts.back(), 0, 'f', 1)
                  .arg(run.salesWaitMs, 0, 'f', 1)
                  .arg(floors.back(), 0, 'f', 1)
                  .arg(run.salesWaitMs / floors.back(), 0, 'f', 2)
                  .arg(stallText(run), salesWindowText(run)));
    }
    if (salesWindow)
        makeNextStartTheDaysFirst(floorFile, dataRoot);
    std::vector<double> times;
    std::vector<double> checked;
    StartRun laterStalls;
    for (int i = 0; i < runs; ++i) {
        const StartRun run = startOnce(dataRoot, stateRoot);
        times.push_back(run.ms);
        checked.push_back(run.checkedMs);
        laterStalls.longestStallMs = std::max(laterStalls.longestStallMs, run.longestStallMs);
        laterStalls.outsideMs = std::max(laterStalls.outsideMs, run.outsideMs);
        boxes += run.boxes;
    }
    print(QStringLiteral("  %1 %2 ms  (max %3; longest stall %4)")
              .arg(label + QStringLiteral(", first starts of a day until idle"), -52)
              .arg(median(firsts), 9, 'f', 1)
              .arg(*std::max_element(firsts.begin(), firsts.end()), 0, 'f', 1)
              .arg(stallText(firstStalls)));
    print(QStringLiteral("  %1 %2 ms  (max %3; longest stall %4)")
              .arg(label + QStringLiteral(", later starts until idle"), -52)
              .arg(median(times), 9, 'f', 1)
              .arg(*std::max_element(times.begin(), times.end()), 0, 'f', 1)
              .arg(stallText(laterStalls)));
    print(line(label + QStringLiteral(", stock check ended (background)"), median(checked)));
    if (boxes > 0)
        print(QStringLiteral("  WRONG: the starts showed %1 boxes").arg(boxes));
    return {median(firsts), median(times), floors.empty() ? 0.0 : median(floors),
            median(salesWaits), firstStalls.longestStallMs};
}

// The level a file of the version before last was left at: the first start of the new version
// runs the steps after it.
constexpr int kOldLevel = 18;

// `copy` made a copy of the generated database as the version before last left it: its stored
// schema level set back to kOldLevel, so that the next start runs every step since (each builds
// its indexes again).
void makeOldLevelCopy(const QString& databaseFile, const QString& copy)
{
    DatabaseTarget target;
    target.sqliteFile = databaseFile;
    {
        auto db = Database::open(target);
        copyDatabaseAs(*db, copy);
    }
    target.sqliteFile = copy;
    auto old = Database::open(target);
    InfoStore(*old).write(InfoRow::LoginPicturePath, InfoColumn::Vallu2,
                          Value(QString::number(kOldLevel)));
}

void removeDatabaseFile(const QString& file)
{
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

// The first start of a new version on the generated database at level kOldLevel, from the spawn
// until the main window is idle, beside its floor: the upgrade's statements run straight on a
// connection of an identical copy (DataUpdateGen from that level, no window, no start), made in
// turn. Each run's copy lies beside the database, on its disk; its making is not timed.
void timeUpgrades(const QString& databaseFile, const QTemporaryDir& dir, int runs)
{
    // A folder of its own beside the database: a copy never goes into the database's folder.
    const QString copyFolder = databaseFile + QStringLiteral("-upgrade");
    const QString copy = copyFolder + QStringLiteral("/QData.db");
    std::vector<double> starts;
    std::vector<double> floors;
    double longestStall = 0.0;
    double closeStall = 0.0;
    int wrong = 0;
    print(QStringLiteral("First start of a new version, the file at level %1").arg(kOldLevel));
    for (int i = 0; i < runs; ++i) {
        makeOldLevelCopy(databaseFile, copy);
        const QString dataRoot = dataRootFor(dir, QStringLiteral("upgrade-%1").arg(i), copy);
        const StartRun run =
            startOnce(dataRoot, dir.filePath(QStringLiteral("state-upgrade-%1").arg(i)));
        starts.push_back(run.ms);
        longestStall = std::max(longestStall, run.longestStallMs);
        wrong += run.boxes;
        DatabaseTarget target;
        target.sqliteFile = copy;
        if (readSchemaLevel(*Database::open(target)) != kLatestSchemaLevel)
            ++wrong;
        removeDatabaseFile(copy);
        makeOldLevelCopy(databaseFile, copy);
        {
            auto db = Database::open(target);
            floors.push_back(
                millisecondsOf([&] { DataUpdateGen(*db, kOldLevel, QStringLiteral("BENCH")); }));
        }
        removeDatabaseFile(copy);
        print(QStringLiteral("  run %1: start %2 ms, the upgrade's statements %3 ms: %4 x; "
                             "longest stall %5; closed through \"&Exit\" in %6 ms, its longest "
                             "stall %7 ms, and the windows and connections then in %8 ms")
                  .arg(i + 1)
                  .arg(starts.back(), 0, 'f', 1)
                  .arg(floors.back(), 0, 'f', 1)
                  .arg(starts.back() / floors.back(), 0, 'f', 2)
                  .arg(stallText(run))
                  .arg(run.closeMs, 0, 'f', 1)
                  .arg(run.closeStallMs, 0, 'f', 1)
                  .arg(run.endMs, 0, 'f', 1));
        closeStall = std::max(closeStall, run.closeStallMs);
    }
    QDir(copyFolder).removeRecursively();
    const double start = median(starts);
    const double floor = median(floors);
    print(line(QStringLiteral("first start of a new version until idle"), start));
    print(line(QStringLiteral("floor: the upgrade's statements on a connection"), floor));
    print(judgedRatio(QStringLiteral("first start of a new version / floor"), start / floor,
                      kFirstStartRatioTarget));
    print(judgedMilliseconds(QStringLiteral("longest stall of the upgrading starts"), longestStall,
                             kStallTargetMs));
    print(judgedMilliseconds(QStringLiteral("longest stall of their close through \"&Exit\""),
                             closeStall, kStallTargetMs));
    if (wrong > 0)
        print(QStringLiteral("  WRONG: %1 boxes or upgrades left undone").arg(wrong));
}

// The first sales window of a day on a PostgreSQL database: `runs` first starts of a day, each with
// a STATE folder of its own whose connection file names the database (through a service file of
// the benchmark's own), its clerk asking for the sales window a second after the main window is
// idle; the window's day steps run on the server (a server keeps its own backup: there is no
// copy). Each start takes turns with its floor: the day's data check run straight on a connection
// of the benchmark's own, no window.
void timePostgresSalesWindows(const DatabaseTarget& target, int runs)
{
    QTemporaryDir dir;
    const QString serviceFile = dir.filePath(QStringLiteral("pg_service.conf"));
    {
        QFile file(serviceFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            throw std::runtime_error("the service file cannot be written");
        QByteArray text = "[vzbench]\n";
        for (const QString& word :
             target.pgConnectOptions.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            text += word.toUtf8() + '\n';
        file.write(text);
    }
    qputenv("PGSERVICEFILE", QFile::encodeName(serviceFile));
    const QString dataRoot = dataRootFor(dir, QStringLiteral("pg"), {});
    const auto stateFolder = [&dir](const QString& name) {
        const QString state = dir.filePath(name);
        QDir().mkpath(state);
        QFile file(state + QStringLiteral("/database.conf"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            throw std::runtime_error("the connection file cannot be written");
        file.write("[postgresql]\nservice=vzbench\n");
        return state;
    };
    const auto makeNextStartTheDaysFirst = [&target] {
        auto db = Database::open(target);
        InfoStore(*db).write(InfoRow::FirstStartDayKey, Value(QStringLiteral("0")));
    };
    int boxes = startOnce(dataRoot, stateFolder(QStringLiteral("state"))).boxes;
    std::vector<double> waits;
    std::vector<double> floors;
    std::vector<double> laterWaits;
    StartRun worst;
    print(
        QStringLiteral("The first sales window of a day on PostgreSQL %1, %2 first starts of a day")
            .arg(target.pgConnectOptions)
            .arg(runs));
    for (int i = 0; i < runs; ++i) {
        makeNextStartTheDaysFirst();
        const StartRun run =
            startOnce(dataRoot, stateFolder(QStringLiteral("state-day%1").arg(i)), true);
        boxes += run.boxes;
        waits.push_back(run.salesWaitMs);
        laterWaits.push_back(run.laterWaitMs);
        worst.longestStallMs = std::max(worst.longestStallMs, run.longestStallMs);
        worst.outsideMs = std::max(worst.outsideMs, run.outsideMs);
        worst.salesStallMs = std::max(worst.salesStallMs, run.salesStallMs);
        worst.salesOutsideMs = std::max(worst.salesOutsideMs, run.salesOutsideMs);
        worst.laterStallMs = std::max(worst.laterStallMs, run.laterStallMs);
        worst.laterOutsideMs = std::max(worst.laterOutsideMs, run.laterOutsideMs);
        // The floor: the day's data check alone, as the window runs it but with no window.
        {
            auto db = Database::open(target);
            CountingPrompt prompt;
            NoProgress progress;
            RunGlobals globals;
            globals.workstationKey = QStringLiteral("[ BENCH ]");
            const QDate today = QDate::currentDate();
            floors.push_back(
                millisecondsOf([&] { DataCheck(*db, globals, today, prompt, progress); }));
            boxes += int(prompt.boxes);
        }
        print(QStringLiteral("  run %1: first start %2 ms, sales window %3 ms after its request, "
                             "the data check alone %4 ms; longest stall %5%6")
                  .arg(i + 1)
                  .arg(run.ms, 0, 'f', 1)
                  .arg(run.salesWaitMs, 0, 'f', 1)
                  .arg(floors.back(), 0, 'f', 1)
                  .arg(stallText(run), salesWindowText(run)));
    }
    print(line(QStringLiteral("first sales window of a day, from its request"), median(waits)));
    print(line(QStringLiteral("the same window opened again later"), median(laterWaits)));
    print(line(QStringLiteral("floor: the day's data check on a connection"), median(floors)));
    print(judgedMilliseconds(QStringLiteral("longest stall of the first sales windows"),
                             worst.salesStallMs, kStallTargetMs));
    if (worst.salesOutsideMs >= 0)
        print(judgedMilliseconds(QStringLiteral("the same from outside"), worst.salesOutsideMs,
                                 kStallTargetMs));
    print(judgedMilliseconds(QStringLiteral("longest stall of the later openings"),
                             worst.laterStallMs, kStallTargetMs));
    if (worst.laterOutsideMs >= 0)
        print(judgedMilliseconds(QStringLiteral("the same from outside"), worst.laterOutsideMs,
                                 kStallTargetMs));
    print(line(QStringLiteral("longest stall, spawn through the sales window"),
               worst.longestStallMs));
    if (boxes > 0)
        print(QStringLiteral("  WRONG: the starts showed %1 boxes").arg(boxes));
}

} // namespace

int main(int argc, char* argv[])
{
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], kChildFlag) == 0)
        return runOneStart(argc, argv, QString::fromLocal8Bit(argv[2]),
                           QString::fromLocal8Bit(argv[3]),
                           argc == 5 && std::strcmp(argv[4], kSalesFlag) == 0);

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the program's start from its spawn until the main window is idle."));
    addBenchOptions(parser);
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Timed starts of each database."),
                      QStringLiteral("n"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("upgrade-only"),
                      QStringLiteral("Times only the first start of a new version.")});
    parser.process(app);
    const BenchOptions options = benchOptions(parser);
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());
    try {
        GeneratedFacts facts;
        openGenerated(options.target, options.size, facts, logLine);
        if (options.target.backend != Backend::Sqlite) {
            // On a server: the first sales window of a day alone.
            timePostgresSalesWindows(options.target, runs);
            return 0;
        }
        if (parser.isSet(QStringLiteral("upgrade-only"))) {
            QTemporaryDir dir;
            timeUpgrades(options.target.sqliteFile, dir, runs);
            return 0;
        }
        // The background stock check reads what a full recount reads, on a connection of its own
        // whose page cache is still empty: shown beside it, for information.
        std::vector<double> recounts;
        for (int i = 0; i < runs; ++i) {
            auto db = Database::open(options.target);
            recounts.push_back(millisecondsOf([&] { RecountStock(*db, StockFilter::all()); }));
        }
        const double recount = median(recounts);
        print(QStringLiteral("On SQLite %1 (scale %2), %3 starts each after the day's first")
                  .arg(options.target.sqliteFile)
                  .arg(facts.size.scale)
                  .arg(runs));
        QTemporaryDir dir;
        const QString state = dir.filePath(QStringLiteral("state"));
        const double empty = timeStarts(QStringLiteral("empty database"),
                                        dataRootFor(dir, QStringLiteral("empty"), {}),
                                        dir.filePath(QStringLiteral("state-empty")), runs)
                                 .later;
        const StartTimes large =
            timeStarts(QStringLiteral("generated database"),
                       dataRootFor(dir, QStringLiteral("large"), options.target.sqliteFile), state,
                       runs, options.target.sqliteFile);
        print(line(QStringLiteral("full recount on a new connection (not waited for)"), recount));
        print(line(QStringLiteral("floor: empty database's start"), empty));
        print(QStringLiteral("  %1 %2 x")
                  .arg(QStringLiteral("start / floor"), -52)
                  .arg(empty > 0 ? large.later / empty : 0.0, 9, 'f', 2));
        print(judgedMilliseconds(QStringLiteral("start from spawn until the main window is idle"),
                                 large.later, kStartTargetMs));
        print(line(QStringLiteral("floor: plain copy of the file, synced"), large.floor));
        print(
            line(QStringLiteral("first sales window of a day, from its request"), large.salesWait));
        const double salesRatio = large.floor > 0 ? large.salesWait / large.floor : 0.0;
        print(judgedRatio(QStringLiteral("first sales window of a day / floor"), salesRatio,
                          kFirstStartRatioTarget));
        print(judgedMilliseconds(QStringLiteral("longest stall, spawn through the sales window"),
                                 large.longestStall, kStallTargetMs));
        const double firstRatio = large.floor > 0 ? large.first / large.floor : 0.0;
        print(judgedRatio(QStringLiteral("first start of a day / floor"), firstRatio,
                          kFirstStartRatioTarget));
        timeUpgrades(options.target.sqliteFile, dir, runs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
