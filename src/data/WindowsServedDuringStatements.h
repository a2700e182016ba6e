#pragma once

#include <QElapsedTimer>
#include <functional>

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
// connection alone. On PostgreSQL, where a statement runs in the server, the windows are served
// so between the connection's statements: each is a round trip, which on a busy machine waits
// its turn for a processor, and a run of them held the windows for longer than a frame.
class WindowsServedDuringStatements {
public:
    explicit WindowsServedDuringStatements(Database& db);
    ~WindowsServedDuringStatements();
    WindowsServedDuringStatements(const WindowsServedDuringStatements&) = delete;
    WindowsServedDuringStatements& operator=(const WindowsServedDuringStatements&) = delete;

private:
    static int serve(void* self);
    void serveNow();

    Database& m_db;
    sqlite3* m_handle = nullptr;
    bool m_betweenStatements = false;
    std::function<void()> m_servedBefore;
    QElapsedTimer m_since;
    bool m_serving = false;
};

} // namespace vz
