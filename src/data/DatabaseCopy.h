#pragma once

#include <QString>

#include <functional>

namespace vz {

class Database;
class ProgressDisplay;

enum class DatabaseCopyResult { Copied, ServerBackup };

// Told after every part of a copy: the pages copied so far and the pages in all. The caller
// keeps its window painted and its bar moving from here.
using CopyProgress = std::function<void(int done, int total)>;

// The progress of a copy made while the windows wait: the bar (when given) shows the pages
// copied, and the windows are repainted between the parts (typing waits for the copy).
CopyProgress copyProgressShownOn(ProgressDisplay* bar);

// Copies the open database into a folder (created when missing), replacing an earlier copy of
// the same name. An SQLite database is copied from one read snapshot held for the whole copy,
// which gives a consistent copy of a database that other workstations write to: when every page
// of the snapshot lies in the database's file (its write-ahead log folded in first), the file
// itself is copied, which the snapshot keeps still; otherwise SQLite's backup copies the
// snapshot page by page. The old copy stays until the new one is complete and on the disk. A
// PostgreSQL database is not copied: the server's own backup applies (ServerBackup). Throws
// std::runtime_error when the copy fails.
// A copy whose place is the open database's own file (the folder that holds it, however spelt)
// is refused before anything is written.
DatabaseCopyResult copyDatabaseInto(Database& db, const QString& folder,
                                    const CopyProgress& progress = {});

// True when `path` names the open SQLite database's own file or one of its journal files,
// however spelt ("..", links). Backups never replace, move, rename or delete such a path.
bool isLiveDatabaseFile(const Database& db, const QString& path);

// True when the open SQLite database's file lies inside `folder`.
bool holdsLiveDatabase(const Database& db, const QString& folder);

} // namespace vz
