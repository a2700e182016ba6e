#include "shell/SchemaUpgradeRun.h"

#include "data/AppSession.h"
#include "data/IgnoringErrors.h"
#include "data/LogFold.h"
#include "data/PageCheck.h"
#include "data/ReadCountingVfs.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "data/SqliteHandle.h"
#include "data/Transaction.h"
#include "data/WriteGate.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

namespace vz {

namespace {

const QString kUpgradeTitle = QStringLiteral("Database Upgrade");

// The bar's parts of one step: a long step moves it within its own part.
constexpr qint64 kPartsOfAStep = 100;

QString upgradeText(int step, int steps)
{
    return QStringLiteral("The database is being brought up to this version of the program: step "
                          "%1 of %2.")
        .arg(step)
        .arg(steps);
}

// How far the upgrade's thread has come, for the window's thread to show: the level its last
// step stored, and on SQLite how much of the file its connection has read since that step.
class UpgradeProgress {
public:
    explicit UpgradeProgress(int level) : m_level(level) {}

    // Set while the upgrade's connection is open (null afterwards).
    void readBy(sqlite3* connection)
    {
        std::lock_guard lock(m_mutex);
        m_count = connection ? bytesReadCount(connection) : nullptr;
    }
    void stepDone(int level)
    {
        std::lock_guard lock(m_mutex);
        m_level = level;
        m_bytesAtStepStart = bytesRead();
    }

    struct Reached {
        int level;
        // The share of the running step done, in parts of kPartsOfAStep, taken as the share of
        // the file read since the step began: a step that builds an index reads its table
        // once. Never the whole step: the level says that.
        qint64 partsOfTheStep;
    };
    Reached reached(qint64 fileBytes) const
    {
        std::lock_guard lock(m_mutex);
        if (fileBytes <= 0)
            return {m_level, 0};
        const qint64 read = std::max<qint64>(bytesRead() - m_bytesAtStepStart, 0);
        return {m_level, std::min(read * kPartsOfAStep / fileBytes, kPartsOfAStep - 1)};
    }

private:
    // Under m_mutex.
    qint64 bytesRead() const { return m_count ? m_count->load(std::memory_order_relaxed) : 0; }

    mutable std::mutex m_mutex;
    int m_level;
    qint64 m_bytesAtStepStart = 0;
    const std::atomic<qint64>* m_count = nullptr;
};

} // namespace

void upgradeWithTheWindowsAlive(AppSession& session, int schemaLevel)
{
    Database& db = session.db();
    DatabaseTarget target = db.target();
    const bool sqlite = db.dialect().isSqlite();
    if (sqlite)
        target.sqliteVfs = readCountingVfsName();
    const qint64 fileBytes = sqlite ? QFileInfo(target.sqliteFile).size() : 0;
    const std::shared_ptr<WriteGate> gate =
        session.pageCheck ? session.pageCheck->gate() : std::shared_ptr<WriteGate>();
    const int lockWaitMs = session.globals.startLockWaitMs;
    const QString computerName = session.services.systemInfo.computerName();
    UpgradeProgress progress(schemaLevel);
    std::exception_ptr failure;
    std::atomic<bool> done = false;
    // Qt's connections belong to the thread that opens them: the upgrade's is opened, used and
    // closed on its thread.
    std::unique_ptr<QThread> upgrade(QThread::create([&] {
        try {
            auto own = Database::open(target);
            progress.readBy(sqliteHandle(own->qt()));
            const auto forget = qScopeGuard([&] { progress.readBy(nullptr); });
            const LockFailuresRaised lockFailures(*own, lockWaitMs);
            const auto stepDone = [&](int level) {
                progress.stepDone(level);
            };
            if (gate)
                own->passWritesThrough(gate);
            if (gate && gate->isSearching()) {
                // While the file's pages are still searched, the steps run beside the search in
                // one transaction, which commits only once the search has found the file sound:
                // on a damaged file the commit is refused and rolled back, and the file is left
                // as it was.
                Transaction whole(*own);
                upgradeSteps(*own, schemaLevel, computerName, {}, stepDone);
                whole.commit();
            } else {
                upgradeSteps(*own, schemaLevel, computerName, {}, stepDone);
            }
            upkeepAfterUpgrade(*own);
            // The steps wrote their rebuilt indexes to the log: it is folded and emptied here,
            // not by a later commit or the last close on the window's thread.
            foldAndEmptyLog(*own);
            // The steps read the whole file through the map: its pages go a slice at a time
            // before the close, which would otherwise hold the window's thread.
            releaseMappedPages(sqliteHandle(own->qt()));
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    }));
    upgrade->setObjectName(QStringLiteral("SchemaUpgrade"));
    upgrade->start();

    // The step under way is the one after the level its last step stored.
    const int steps = std::max(kLatestSchemaLevel - std::max(schemaLevel, 0), 1);
    session.services.prompt.waitWhile(kUpgradeTitle, [&]() -> std::optional<PromptProgress> {
        if (done)
            return std::nullopt;
        const UpgradeProgress::Reached reached = progress.reached(fileBytes);
        const int finished = std::clamp(reached.level - std::max(schemaLevel, 0), 0, steps);
        const qint64 parts =
            finished * kPartsOfAStep + (finished < steps ? reached.partsOfTheStep : 0);
        return PromptProgress{upgradeText(std::min(finished + 1, steps), steps), parts,
                              steps * kPartsOfAStep};
    });
    upgrade->wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vz
