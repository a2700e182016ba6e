#pragma once

struct sqlite3;
class QSqlDatabase;

namespace vz {

// The SQLite connection under a Qt connection, or null for a connection of another engine.
sqlite3* sqliteHandle(const QSqlDatabase& connection);

} // namespace vz
