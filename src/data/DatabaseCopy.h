#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace vz {

class AppPaths;
class Database;
class ProgressDisplay;

enum class DatabaseCopyResult { Copied, ServerBackup };

// How an SQLite database was copied: the file itself, whole, or page by page through SQLite's
// backup (where another workstation's reader or writer kept the write-ahead log from being folded
// into the file).
enum class CopyRoad { WholeFile, PageByPage };

// Told on the caller's thread after every part of a copy, which waits meanwhile (or, for a copy
// made ahead, every few milliseconds while the caller waits for it): the pages copied so far and
// the pages in all. The caller keeps its window painted and its bar moving from here.
using CopyProgress = std::function<void(int done, int total)>;

// The progress of a copy made while the windows wait: the bar (when given) shows the pages
// copied, and the windows are repainted between the parts (typing and the program's timers wait
// for the copy).
CopyProgress copyProgressShownOn(ProgressDisplay* bar);

// Copies the current data into a folder (created when missing) under the database file's name,
// replacing an earlier copy of that name. Every step of the copy runs on a thread of its own
// while the caller's thread waits with its windows alive (runPartsBesideTheWindows). With a closed
// period's archive open, the current data beside it is copied, never the archive. An SQLite
// database is copied from one read snapshot held on the program's own connection for the whole
// copy, which gives a consistent copy of a database that other workstations write to: where the
// write-ahead log can be folded into the file first, the file itself is copied whole by a child
// process while the snapshot keeps it still; otherwise SQLite's backup copies it page by page
// (`road` tells which). No descriptor of this process opens the live file a second time (closing it
// would drop the program's locks on it). A file whose pages are being searched for damage is waited
// for, and one found damaged is not copied (DbError). The copy is written to a new file of its own
// and takes the target's place only once it is whole and on the disk; nothing else is written,
// renamed or deleted. While the copy runs, the connection is held for it (Database::CopyHold): any
// other statement on it fails at once as busy. A copy kept busy for longer than the connection's
// lock wait is broken off with "database is locked"; the unfinished copy is removed and every lock
// let go. A PostgreSQL database is not copied: the server's own backup applies (ServerBackup).
// Throws std::runtime_error when the copy fails. A copy whose place is the open database's own file
// (the folder that holds it, however spelt) is refused before anything is written.
DatabaseCopyResult copyDatabaseInto(Database& db, const QString& folder,
                                    const CopyProgress& progress = {}, CopyRoad* road = nullptr);

// The same into the file `file` (its folder created when missing).
DatabaseCopyResult copyDatabaseAs(Database& db, const QString& file,
                                  const CopyProgress& progress = {}, CopyRoad* road = nullptr);

// A copy of the current data (SQLite) begun while the start's search of the file's pages still
// runs, so that the search and the copy go on side by side: from its start it copies on a thread
// of its own, never on the windows' thread, and it is finished only once the search has found the
// file sound. Where nothing waits in the write-ahead log at the start, the file is copied whole
// inside the kernel by a child process (the copy's work then takes little from the search beside
// it) while a reader of its own holds a snapshot that lies wholly in the file, so that no fold of
// the log writes into the file; at the finish the log, which then holds every commit since, is
// copied beside the copy before the reader lets go, and SQLite folds it into the copy (a commit
// being written meanwhile is left out whole). Otherwise it goes page by page through SQLite's
// backup, which follows the program's own connection: what this connection commits meanwhile
// reaches the pages already copied as it is committed, and a commit of another connection
// starts the copy over; until settle() the connection is held for that copy
// (Database::CopyHold; the writes the start keeps wait for the hold's end), and each statement
// on it meanwhile fails at once as busy. Either way the finished copy is the data as they stand
// at the finish, as copyDatabaseAs would make it then. The place is
// checked and its folder made at the start, as copyDatabaseAs does; a copy dropped unfinished
// leaves nothing behind.
class DatabaseCopyAhead {
public:
    // The copy into `folder` under the database file's name, as copyDatabaseInto makes it. Throws
    // std::runtime_error where copyDatabaseInto would refuse the place or could not begin.
    DatabaseCopyAhead(Database& db, const QString& folder);
    ~DatabaseCopyAhead();
    DatabaseCopyAhead(const DatabaseCopyAhead&) = delete;
    DatabaseCopyAhead& operator=(const DatabaseCopyAhead&) = delete;

    // Waits, with the windows alive (`progress`), until the copy has everything but its last page
    // and that is on the disk, then gives the connection back: the commits that follow, each of
    // which waits for the disk, then find it idle instead of waiting behind the copy's pages.
    void settle(const CopyProgress& progress);
    // Waits for the search's answer (DbError on a damaged file, the copy removed), copies the rest
    // from one read snapshot while the connection is held for it, and puts the copy on the disk
    // and in its place, on the copy's thread while the windows stay alive (`progress`). Throws
    // std::runtime_error when the copy fails. Once only.
    DatabaseCopyResult finish(const CopyProgress& progress = {});
    // The file whole (a reader of its own keeps it still, and the finish adds the log to it)
    // where nothing waited in the log at the start; otherwise page by page.
    CopyRoad road() const;

private:
    struct Parts;
    std::unique_ptr<Parts> m;
};

// Every road that writes a backup copy or removes old copies checks its folder first: a folder
// that is, or leads by a link, ".." or another mount into, the closed periods' archives
// (`Closing`) or the open database's own folder is refused (std::runtime_error saying why), and
// the caller writes and removes nothing under it. A PostgreSQL database passes: nothing is copied.
void checkBackupFolder(const Database& db, const AppPaths& paths, const QString& folder);

// True when the open SQLite database's file (or the current data's beside an archive) lies inside
// `folder`.
bool holdsLiveDatabase(const Database& db, const QString& folder);

} // namespace vz
