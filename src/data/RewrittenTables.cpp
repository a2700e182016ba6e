#include "data/RewrittenTables.h"

#include "data/Database.h"
#include "data/DbError.h"

namespace vz {

void tidyRewrittenTables(Database& db, const QStringList& tables)
{
    if (db.transactionDepth() > 0)
        return;
    for (const QString& table : tables) {
        const QString statement = db.dialect().tidyAfterRewrite(table);
        if (statement.isEmpty())
            continue;
        try {
            db.exec(statement);
        } catch (const DbError&) {
            // Another vacuum of the table held it longer than a statement waits.
        }
    }
    if (db.dialect().isSqlite())
        return;
    try {
        db.exec(QStringLiteral("CHECKPOINT"));
    } catch (const DbError&) {
        // A user without the right to ask for a checkpoint: the server's own comes later.
    }
}

} // namespace vz
