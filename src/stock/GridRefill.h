#pragma once

#include "data/BoundQuery.h"
#include "data/Database.h"
#include "forms/QueryGrid.h"

namespace vz::stock {

// Loads the grid with the statement's rows only when they can be read: the statement is tried
// first without its rows, so that a failure (DbError) leaves the grid showing what it showed.
inline void refillGrid(QueryGrid& grid, Database& db, const BoundQuery& rows)
{
    db.exec(rows.sql + QStringLiteral(" LIMIT 0"), rows.params);
    grid.load(db, rows.sql, rows.params);
}

} // namespace vz::stock
