/*
 * Keeps the windows painted while database statements occupy their thread. The constructor hooks
 * serveNow into SQLite's progress handler, or between the statements on another backend, and the
 * destructor takes the hook out again. serveNow limits itself by a clock and a flag.
 */
#include "data/WindowsServedDuringStatements.h"

#include "data/Database.h"
#include "data/SqliteHandle.h"

#include <QCoreApplication>
#include <sqlite3.h>

namespace vz {

namespace {

// How often the windows are served while a statement runs.
constexpr qint64 kServeEveryMs = 8;
// SQLite's steps between two looks at the clock: a look costs next to nothing.
constexpr int kStepsBetweenLooks = 4000;

} // namespace

WindowsServedDuringStatements::WindowsServedDuringStatements(Database& db) : m_db(db)
{
    m_since.start();
    if (db.backend() != Backend::Sqlite) {
        m_betweenStatements = true;
        m_servedBefore = db.serveBetweenStatements([this] { serveNow(); });
        return;
    }
    m_handle = sqliteHandle(db.qt());
    // Without a handle nothing is installed, and the destructor has nothing to remove.
    if (!m_handle)
        return;
    sqlite3_progress_handler(m_handle, kStepsBetweenLooks, &serve, this);
}

WindowsServedDuringStatements::~WindowsServedDuringStatements()
{
    if (m_betweenStatements)
        m_db.serveBetweenStatements(std::move(m_servedBefore));
    if (m_handle)
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}

int WindowsServedDuringStatements::serve(void* self)
{
    static_cast<WindowsServedDuringStatements*>(self)->serveNow();
    // Zero lets the statement go on; any other value would make SQLite interrupt it.
    return 0;
}

void WindowsServedDuringStatements::serveNow()
{
    // The flag stops an event handled below from serving again inside this one.
    if (m_serving || m_since.elapsed() < kServeEveryMs)
        return;
    m_serving = true;
    {
        const Database::AheadOfKeptWrites notTheKeptWrites(m_db);
        const Database::CopyHold nothingElse(m_db);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::X11ExcludeTimers);
    }
    m_serving = false;
    // Restarted after the events, so their own duration does not count towards the next 8 ms.
    m_since.restart();
}

} // namespace vz
