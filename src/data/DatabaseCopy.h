#pragma once

#include <QString>

#include <functional>

namespace vz {

class AppPaths;
class Database;
class ProgressDisplay;
class UiPrompt;

enum class DatabaseCopyResult { Copied, ServerBackup };

// How an SQLite database was copied: the file itself, whole, or page by page through SQLite's
// backup (where another workstation's reader or writer kept the write-ahead log from being folded
// into the file).
enum class CopyRoad { WholeFile, PageByPage };

// Told after every part of a copy: the pages copied so far and the pages in all. The caller
// keeps its window painted and its bar moving from here.
using CopyProgress = std::function<void(int done, int total)>;

// The progress of a copy made while the windows wait: the bar (when given) shows the pages
// copied, and the windows are repainted between the parts (typing and the program's timers wait
// for the copy).
CopyProgress copyProgressShownOn(ProgressDisplay* bar);

// Copies the current data into a folder (created when missing) under the database file's name,
// replacing an earlier copy of that name. With a closed period's archive open, the current data
// beside it is copied, never the archive. An SQLite database is copied from one read snapshot
// held on the program's own connection for the whole copy, which gives a consistent copy of a
// database that other workstations write to: where the write-ahead log can be folded into the
// file first, the file itself is copied whole by a child process while the snapshot keeps it
// still; otherwise SQLite's backup copies it page by page (`road` tells which). No descriptor of
// this process opens the live file a second time (closing it would drop the program's locks on
// it). A file whose pages are being searched for damage is waited for, and one found damaged is
// not copied (DbError). The copy is written to a new file of its own and takes the target's
// place only once it is whole and on the disk; nothing else is written, renamed or deleted. While
// the copy runs, the connection is held for it (Database::CopyHold): any other statement on it
// fails at once as busy. A copy kept busy for longer than the connection's lock wait is broken
// off with "database is locked"; the unfinished copy is removed and every lock let go. A
// PostgreSQL database is not copied: the server's own backup applies (ServerBackup). Throws
// std::runtime_error when the copy fails. A copy whose place is the open database's own file (the
// folder that holds it, however spelt) is refused before anything is written.
DatabaseCopyResult copyDatabaseInto(Database& db, const QString& folder,
                                    const CopyProgress& progress = {}, CopyRoad* road = nullptr);

// The same into the file `file` (its folder created when missing).
DatabaseCopyResult copyDatabaseAs(Database& db, const QString& file,
                                  const CopyProgress& progress = {}, CopyRoad* road = nullptr);

// True when `path` names the open SQLite database's own file or one of its journal files (with a
// closed period open: the archive's or the current data's), however spelt ("..", links). Backups
// never replace, move, rename or delete such a path.
bool isLiveDatabaseFile(const Database& db, const QString& path);

// Every road that writes a backup copy or removes old copies checks its folder first: a folder
// that is, or leads by a link, ".." or another mount into, the closed periods' archives
// (`Closing`) or the open database's own folder is refused (std::runtime_error saying why), and
// the caller writes and removes nothing under it. A PostgreSQL database passes: nothing is copied.
void checkBackupFolder(const Database& db, const AppPaths& paths, const QString& folder);

// A file chosen in a dialog to be read as something else (a picture) that is the open database's
// own file or one of its journal files: says so and gives true. Such a file is never opened: a
// descriptor of this process closed on it would drop every lock the program holds on it.
bool refuseLiveDatabaseFile(const Database& db, UiPrompt& prompt, const QString& path);

// True when the open SQLite database's file (or the current data's beside an archive) lies inside
// `folder`.
bool holdsLiveDatabase(const Database& db, const QString& folder);

} // namespace vz
