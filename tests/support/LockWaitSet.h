#pragma once

#include "data/Database.h"

namespace vz::test {

// How long a statement of `db` outside a transaction waits in all for another connection's lock,
// in the engine's own words ("10000" from SQLite, "10s" from PostgreSQL). The window's connection
// on a server waits beside the window (Database::waitForLocksBeside) and lets the server wait a
// try at a time: its wait in all is then the one in force, once the server keeps the try.
inline QString lockWaitOf(Database& db)
{
    if (db.backend() == Backend::Sqlite)
        return db.scalar(QStringLiteral("PRAGMA busy_timeout")).toText();
    const QString server = db.scalar(QStringLiteral("SHOW lock_timeout")).toText();
    if (!db.waitsForLocksBeside() || db.lockWait() <= Database::kLockTryMs)
        return server;
    if (server != QStringLiteral("%1ms").arg(Database::kLockTryMs))
        return QStringLiteral("a try of ") + server;
    const int ms = db.lockWait();
    return ms % 1000 == 0 ? QStringLiteral("%1s").arg(ms / 1000) : QStringLiteral("%1ms").arg(ms);
}

} // namespace vz::test
