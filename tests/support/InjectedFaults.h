#pragma once

#include "data/Database.h"

namespace vz::test {

// Makes every stock recount fail: the net stock view loses its bonus column, so the recount's
// update names a column that is not there. Nothing else of the schema reads that view.
inline void breakStockRecount(Database& db)
{
    db.exec(QStringLiteral("DROP VIEW QNetStock"));
    db.exec(QStringLiteral("CREATE VIEW QNetStock AS SELECT ItemCode AS Itemcode, Stock AS NQTy "
                           "FROM stock"));
}

} // namespace vz::test
