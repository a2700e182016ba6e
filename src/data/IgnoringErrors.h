#pragma once

#include "data/Database.h"

namespace vz {

// Runs database work whose failure the caller only sees as the fallback value. On PostgreSQL a
// failed statement spoils the rest of an open transaction, so inside one the work runs under a
// savepoint of its own that is rolled back when it fails; the writes around it are kept.
template <typename Result, typename Work>
Result ignoringErrors(Database& db, Result fallback, Work work)
{
    const bool savepoint = !db.dialect().isSqlite() && db.transactionDepth() > 0;
    try {
        if (savepoint)
            db.exec(QStringLiteral("SAVEPOINT vz_tolerant"));
        Result result = work();
        if (savepoint)
            db.exec(QStringLiteral("RELEASE SAVEPOINT vz_tolerant"));
        return result;
    } catch (const std::exception&) {
        if (savepoint) {
            try {
                db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT vz_tolerant"));
                db.exec(QStringLiteral("RELEASE SAVEPOINT vz_tolerant"));
            } catch (const DbError&) {
                // The transaction was spoilt before; its owner will see that.
            }
        }
        return fallback;
    }
}

// The same for work without a result; true when it succeeded.
template <typename Work> bool ignoringErrors(Database& db, Work work)
{
    return ignoringErrors(db, false, [&] {
        work();
        return true;
    });
}

} // namespace vz
