#pragma once

namespace vz {

class Database;

// SQLite: folds what the database's log (its write-ahead log) still holds into the file and
// empties the log file, on the calling thread and connection, without waiting for any other
// connection: a reader or writer in the way leaves the log as it is. For work beside the window
// that wrote a great deal (an upgrade rebuilds whole indexes): otherwise the log keeps its size,
// and the connection that folds it next, or closes last, takes it on, the window's among them.
// Nothing on a server, which keeps its own log. Failures are passed over.
void foldAndEmptyLog(Database& db);

} // namespace vz
