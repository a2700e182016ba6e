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
    if (db.backend() != Backend::Sqlite)
        return;
    m_handle = sqliteHandle(db.qt());
    if (!m_handle)
        return;
    m_since.start();
    sqlite3_progress_handler(m_handle, kStepsBetweenLooks, &serve, this);
}

WindowsServedDuringStatements::~WindowsServedDuringStatements()
{
    if (m_handle)
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
}

int WindowsServedDuringStatements::serve(void* self)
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

} // namespace vz
