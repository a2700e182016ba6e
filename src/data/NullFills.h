#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vz {

// A column's fill for Null, as an expression over the row's values before the update.
struct ColumnFill {
    const char* column;
    const char* fill;
};

// Every fill of one table goes into one statement, so that each table is read once. All the
// fills of a row see the row as it was: stcard's retail takes STP before STP is filled from TP.
struct TableFill {
    const char* table;
    std::vector<ColumnFill> columns;
    const char* trimmed = nullptr; // a code column whose blanks around the code are cut
};

// The fills of the data check made before the item names are cleaned, and those made after.
const std::vector<TableFill>& fillsBeforeNames();
const std::vector<TableFill>& fillsAfterNames();

// The rows a fill changes: a Null among its columns, or a code with blanks around it.
QString unfilledCondition(const TableFill& fill);

// The update that fills one table's Null columns, limited to the rows that change.
QString fillSql(const TableFill& fill);

// One partial index per filled table that holds only the rows a fill would change. The fill's
// own condition is the index's, word for word, so both engines answer the fill from the index:
// on a checked database it is empty and the fill reads nothing, however long the history.
QStringList unfilledRowIndexesSql();

} // namespace vz
