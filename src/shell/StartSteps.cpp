#include "shell/StartSteps.h"

#include "data/AppSession.h"
#include "data/IgnoringErrors.h"
#include "data/SqliteHandle.h"
#include "shell/BusyDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <sqlite3.h>

namespace vz {

namespace {

// How often the windows are served while a kept write's statement runs.
constexpr qint64 kServeEveryMs = 8;
// SQLite's steps between two looks at the clock: a look costs next to nothing.
constexpr int kStepsBetweenLooks = 4000;

// While one lives, the statements of the connection (SQLite) serve the windows' repaints and
// posted events every few milliseconds from inside SQLite's progress handler, as a copy does
// between its parts: the kept writes run when the page search answers, on the windows' thread,
// and some of them read every invoice. Keys, clicks and timers wait for the end; a statement that
// an event would run on the connection meanwhile fails at once as busy (Database::CopyHold), as
// the handler must leave the connection alone.
class WindowsServedDuringStatements {
public:
    explicit WindowsServedDuringStatements(Database& db) : m_db(db)
    {
        if (db.backend() != Backend::Sqlite)
            return;
        m_handle = sqliteHandle(db.qt());
        if (!m_handle)
            return;
        m_since.start();
        sqlite3_progress_handler(m_handle, kStepsBetweenLooks, &serve, this);
    }
    ~WindowsServedDuringStatements()
    {
        if (m_handle)
            sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    }
    WindowsServedDuringStatements(const WindowsServedDuringStatements&) = delete;
    WindowsServedDuringStatements& operator=(const WindowsServedDuringStatements&) = delete;

private:
    static int serve(void* self)
    {
        auto* served = static_cast<WindowsServedDuringStatements*>(self);
        if (served->m_serving || served->m_since.elapsed() < kServeEveryMs)
            return 0;
        served->m_serving = true;
        {
            const Database::AheadOfKeptWrites notTheKeptWrites(served->m_db);
            const Database::CopyHold nothingElse(served->m_db);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                            QEventLoop::X11ExcludeTimers);
        }
        served->m_serving = false;
        served->m_since.restart();
        return 0;
    }

    Database& m_db;
    sqlite3* m_handle = nullptr;
    QElapsedTimer m_since;
    bool m_serving = false;
};

} // namespace

void runStartStep(AppSession& session, const std::function<void()>& work)
{
    Database& db = session.db();
    const LockFailuresRaised lockFailures(db, session.globals.startLockWaitMs);
    for (;;) {
        try {
            ignoringErrors(db, work);
            return;
        } catch (const DbError&) {
            // Only a busy database gets through ignoringErrors here.
            if (!askToWaitForDatabase(session.services.prompt, db.target()))
                throw StartAbandoned();
        }
    }
}

void runStartWrite(AppSession& session, std::function<void()> work)
{
    if (!session.heldWrites || !session.heldWrites->isHolding()) {
        work();
        return;
    }
    session.heldWrites->add([&session, work = std::move(work)] {
        try {
            const WindowsServedDuringStatements served(session.db());
            runStartStep(session, work);
        } catch (const StartAbandoned&) {
            // The start is given up: the rest of its kept writes neither run nor ask again.
            session.heldWrites->drop();
            session.services.exit.requestExit(0);
        }
    });
}

} // namespace vz
