#pragma once

#include <QStringList>

namespace vz {

class Database;

// After a bulk rewrite has committed (item codes renumbered, a period closed, data imported or
// deleted), the rewritten tables are made ready for the next saves. PostgreSQL keeps every
// rewritten row's old version until a vacuum clears it, and plans by statistics of the old rows:
// each table is vacuumed and analysed at once on this connection. SQLite reuses the pages of
// deleted rows by itself and plans without statistics: nothing is run there (an ANALYZE would
// change the plans of every statement, and a VACUUM rewrites the whole file). Nothing is run
// inside a transaction either, where a vacuum cannot run. A failure is not reported: the rewrite
// itself is saved, and the server's own vacuum does the same work later.
void tidyRewrittenTables(Database& db, const QStringList& tables);

} // namespace vz
