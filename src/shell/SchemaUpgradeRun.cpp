#include "shell/SchemaUpgradeRun.h"

#include "data/AppSession.h"
#include "data/IgnoringErrors.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>

namespace vz {

namespace {

const QString kUpgradeTitle = QStringLiteral("Database Upgrade");

QString upgradeText(int step, int steps)
{
    return QStringLiteral("The database is being brought up to this version of the program: step "
                          "%1 of %2.")
        .arg(step)
        .arg(steps);
}

} // namespace

void upgradeWithTheWindowsAlive(AppSession& session, int schemaLevel)
{
    Database& db = session.db();
    const DatabaseTarget target = db.target();
    const std::shared_ptr<WriteGate> gate =
        session.pageCheck ? session.pageCheck->gate() : std::shared_ptr<WriteGate>();
    const int lockWaitMs = session.globals.startLockWaitMs;
    const QString computerName = session.services.systemInfo.computerName();
    std::exception_ptr failure;
    std::atomic<bool> done = false;
    // Qt's connections belong to the thread that opens them: the upgrade's is opened, used and
    // closed on its thread.
    std::unique_ptr<QThread> upgrade(QThread::create([&] {
        try {
            auto own = Database::open(target);
            if (gate)
                own->passWritesThrough(gate);
            const LockFailuresRaised lockFailures(*own, lockWaitMs);
            DataUpdateGen(*own, schemaLevel, computerName);
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    }));
    upgrade->setObjectName(QStringLiteral("SchemaUpgrade"));
    upgrade->start();

    // The step under way is the one after the level stored last; each step stores its level in
    // the transaction of its work.
    const int steps = std::max(kLatestSchemaLevel - std::max(schemaLevel, 0), 1);
    int stored = schemaLevel;
    session.services.prompt.waitWhile(kUpgradeTitle, [&]() -> std::optional<PromptProgress> {
        if (done)
            return std::nullopt;
        try {
            // Never held up by the upgrade's own locks: a reading that would wait is skipped.
            const Database::ShortLockWait atOnce(db, 0);
            stored = std::max(stored, readSchemaLevel(db));
        } catch (const DbError&) {
        }
        const int finished = std::clamp(stored - std::max(schemaLevel, 0), 0, steps);
        return PromptProgress{upgradeText(std::min(finished + 1, steps), steps), finished, steps};
    });
    upgrade->wait();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace vz
