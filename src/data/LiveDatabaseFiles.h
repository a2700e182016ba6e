#pragma once

#include <QString>

namespace vz {

class Database;
class UiPrompt;

// The one check before the program opens a file by a path that came from a setting, a box or a
// dialog (a picture, an import source, a port's file): the open SQLite database's own file and
// its log, shared-memory and journal files (with a closed period open: the archive's and the
// current data's) are never opened that way. A descriptor of this process closed on such a file
// drops every lock the program holds on it, so that another copy of the program takes the
// database for unused and removes its log.

// True when `path` names one of those files, however spelt: by device and inode where the path
// exists; where it does not, by its folder's device and inode and its name, so that a log or a
// journal the engine has not made yet is not made under it by another hand. Always false on
// PostgreSQL.
bool isLiveDatabaseFile(const Database& db, const QString& path);

// What is said of such a path.
QString liveDatabaseFileRefusal(const QString& path);

// A path that isLiveDatabaseFile names: says so (liveDatabaseFileRefusal) and gives true; the
// caller then opens nothing.
bool refuseLiveDatabaseFile(const Database& db, UiPrompt& prompt, const QString& path);

} // namespace vz
