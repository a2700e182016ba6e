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
}

} // namespace vz
