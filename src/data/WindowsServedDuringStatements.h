#pragma once

#include <QElapsedTimer>

struct sqlite3;

namespace vz {

class Database;

// While one lives, the statements of the connection (SQLite) serve the windows' repaints and
// posted events every few milliseconds from inside SQLite's progress handler, as a copy does
// between its parts: for work that must run on the window's thread and on the program's own
// connection (the start's kept writes, the first sales window's data check, which the day's
// backup follows commit by commit), and some of whose statements read every invoice of a month
// or more. Keys, clicks and timers wait for the end; a statement that an event would run on the
// connection meanwhile fails at once as busy (Database::CopyHold), as the handler must leave the
// connection alone. Nothing is served on PostgreSQL.
class WindowsServedDuringStatements {
public:
    explicit WindowsServedDuringStatements(Database& db);
    ~WindowsServedDuringStatements();
    WindowsServedDuringStatements(const WindowsServedDuringStatements&) = delete;
    WindowsServedDuringStatements& operator=(const WindowsServedDuringStatements&) = delete;

private:
    static int serve(void* self);

    Database& m_db;
    sqlite3* m_handle = nullptr;
    QElapsedTimer m_since;
    bool m_serving = false;
};

} // namespace vz
