#pragma once

#include "data/Database.h"

#include <QString>

#include <optional>

namespace vz {
struct AppSession;
class AppPaths;
} // namespace vz

namespace vz::closing {

// The connection target of a closed period's archive, beside the current database that `current`
// (or the current database behind it, when it is an archive) reaches: an SQLite file under
// DATA/Closing, or a closing schema of the PostgreSQL database. None when `address` names no
// archive there (outside the folder, missing, no such schema).
std::optional<DatabaseTarget> archiveTarget(Database& db, const AppPaths& paths,
                                            const QString& address);

// The current database behind a target that may be an archive's.
DatabaseTarget currentDataTarget(const DatabaseTarget& target);

// Points both connections of the session (the application's and the report data's) at `target`,
// in place. The target is checked first on a worker, under a box (an archive file must be whole,
// and the tables readable), and both are opened: when that fails, DbError is thrown with the
// reason and nothing changes.
void switchConnections(AppSession& session, const DatabaseTarget& target);

} // namespace vz::closing
