#pragma once

#include "data/Database.h"

#include <optional>

namespace vz {

class AppPaths;

// Where this workstation's data lives: the embedded SQLite file DATA/Data/QData.db, or the
// shared PostgreSQL database named by a libpq service in STATE/database.conf:
//
//     [postgresql]
//     service=shop
//
// Throws DbError when the connection file is unreadable or names no valid service.
DatabaseTarget appDatabaseTarget(const AppPaths& paths);

// The PostgreSQL database that a connection file in the form above names; none when the file
// names no service. Throws DbError when the file is unreadable or names an invalid service.
std::optional<DatabaseTarget> connectionFileTarget(const QString& connectionFile);

// Opens the application connection; a database that does not exist yet is created complete.
// Throws DbError.
std::unique_ptr<Database> openAppDatabase(const AppPaths& paths);

// Opens the target and creates the schema when the database holds no tables yet.
std::unique_ptr<Database> openOrCreate(const DatabaseTarget& target);

} // namespace vz
