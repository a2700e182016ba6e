#pragma once

#include <QStringList>

namespace vz {

class Database;

// After a bulk rewrite has committed (item codes renumbered, a period closed, data imported or
// deleted), the rewritten tables are made ready for the next saves. PostgreSQL keeps every
// rewritten row's old version until a vacuum clears it, and plans by statistics of the old rows:
// each table is vacuumed and analysed at once on this connection. A checkpoint then writes out
// the pages that the rewrite and the vacuums left changed in the server's memory: until the
// server's own checkpoint, spread over minutes, had written them, the next statements that read
// other pages wrote them out themselves to make room (right after Arrange Itemcodes, with fsync
// on, the first company data file's statement wrote 1,702 pages, a read of the year's sale lines
// before it 8,529). SQLite reuses the pages of deleted rows by itself and plans without statistics:
// nothing is run there (an ANALYZE would change the plans of every statement, and a VACUUM
// rewrites the whole file); its commit already puts the rewrite into the file. Nothing is run
// inside a transaction either, where a vacuum cannot run. A failure is not reported (a user
// without the right to ask for a checkpoint among them): the rewrite itself is saved, and the
// server's own vacuum and checkpoint do the same work later.
void tidyRewrittenTables(Database& db, const QStringList& tables);

} // namespace vz
