#include "data/LogFold.h"

#include "data/Database.h"

namespace vz {

void foldAndEmptyLog(Database& db)
{
    if (!db.dialect().isSqlite())
        return;
    try {
        const Database::ShortLockWait noWait(db, 0);
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (const DbError&) {
        // Left to SQLite's own folding, as before.
    }
}

} // namespace vz
