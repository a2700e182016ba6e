#pragma once

#include "data/Database.h"

#include <memory>
#include <optional>

namespace vz {

class AppPaths;

enum class DamageSearch {
    WholeFile,           // every page of every table and index
    WholeFileAndIndexes, // as WholeFile, and every index compared with its table
    Structure,           // the header and the schema
};

// What keeps the database from being used, sorted by what the user can do about it.
enum class StartupFault {
    None,
    Busy,     // another workstation holds the write lock: waiting may help
    ReadOnly, // the file, its folder or the database refuses writes: the permissions
    Damaged,  // the file is corrupt or no database at all: a backup copy
    Failed,   // anything else: the engine's own words say what
};

struct StartupProblem {
    StartupFault fault = StartupFault::None;
    QString code;    // the engine's error code; empty when it gave none
    QString message; // the engine's own words
};

StartupFault faultOf(const DbError& error, Backend backend);
StartupProblem problemOf(const DbError& error, Backend backend);

// The database as a person knows it: the SQLite file with its path, or the PostgreSQL service.
QString databaseName(const DatabaseTarget& target);

// Plain sentences beside the engine's message: what is wrong with the database, named, and what
// to do about it.
QString explainProblem(const StartupProblem& problem, const DatabaseTarget& target);

// Opens the application's database at start and checks it before anything writes to it. An
// existing SQLite file is first searched for damage through a connection that cannot write, so a
// damaged file is left exactly as it was: a file in the write-ahead log only in its header and
// schema, its pages being left to the search in the background (PageCheck) behind the write gate
// that the start sets up before anything writes; a file in the older rollback journal, which the
// application connection's opening switches to the log (a write), page by page (PRAGMA
// quick_check, seconds on a large file). A page found damaged by a statement of the opening is
// reported as a whole search reports it. Then, on both engines, a write is tried in a transaction
// that is rolled back: it meets a lock that another workstation holds, a read-only file, folder or
// database, and missing rights. Statements of the check wait only `lockWaitMs` for a lock; the
// connection's normal wait is restored afterwards.
class StartupOpening {
public:
    StartupOpening(const AppPaths& paths, int lockWaitMs);

    // One try; fault None when the database is ready. A busy database may be tried again.
    StartupProblem attempt();

    // The target of the last try (meaningful once the connection file has been read).
    const DatabaseTarget& target() const { return m_target; }
    // The checked connection, after a try that found no fault.
    std::unique_ptr<Database> takeConnection() { return std::move(m_db); }
    // After a try that found no fault: true when only the header and the schema of an SQLite
    // file were searched, so that its pages are yet to be read.
    bool pagesLeftToSearch() const
    {
        return m_target.backend == Backend::Sqlite && m_searched == DamageSearch::Structure;
    }

private:
    StartupProblem tryOnce();
    DamageSearch searchDue(Database& db) const;
    StartupProblem searchForDamage(Database& db);
    StartupProblem reportDamage(const StartupProblem& met);

    const AppPaths& m_paths;
    int m_lockWaitMs;
    DatabaseTarget m_target;
    bool m_targetRead = false;
    bool m_damageChecked = false;
    std::optional<DamageSearch> m_searched;
    std::unique_ptr<Database> m_db;
};

// Searches an SQLite database for damage; fault None on PostgreSQL and for a sound file.
StartupProblem findDamage(Database& db, DamageSearch how = DamageSearch::WholeFile);

// Tries a write of the settings table in a transaction that is rolled back, waiting `lockWaitMs`
// for another connection's lock.
StartupProblem tryWriting(Database& db, int lockWaitMs);

} // namespace vz
