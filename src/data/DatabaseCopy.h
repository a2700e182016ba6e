#pragma once

#include <QString>

namespace vz {

class Database;

enum class DatabaseCopyResult { Copied, ServerBackup };

// Copies the open database into a folder (created when missing), replacing an earlier copy of
// the same name. An SQLite database is copied by SQLite itself (VACUUM INTO), which gives a
// consistent copy of a database that is in use; a file copy could catch it half-written. The
// old copy stays until the new one is complete. A PostgreSQL database is not copied: the
// server's own backup applies (ServerBackup). Throws std::runtime_error when the copy fails.
DatabaseCopyResult copyDatabaseInto(Database& db, const QString& folder);

} // namespace vz
