#pragma once

#include "data/Value.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace vz {

class Database;
class Dialect;

// How many rows one INSERT carries: on a server a hundred keep a long document to a few round
// trips; the embedded engine has no round trips and parses one long statement more slowly than
// it runs a short one many times.
size_t rowsPerInsert(const Dialect& dialect);

// Inserts `count` rows into `table`, `valuesOf(i)` giving row i's values in the order of
// `columns`, as many rows to a statement as rowsPerInsert allows. `afterStatement(done)` is told
// how many rows are in after each statement. The caller holds the transaction.
void insertRows(Database& db, const QString& table, const QStringList& columns, size_t count,
                const std::function<QList<Value>(size_t)>& valuesOf,
                const std::function<void(size_t)>& afterStatement = {});

// Inserts the rows as insertRows does, on PostgreSQL a few thousand to a statement: the rows go
// as one bound JSON text that the server takes apart into the table's own row type, each value
// reaching its column through the column type's input from the text the driver gives a bound
// value, so that the rows stored are the same. A statement of a hundred rows of many values costs
// the server a parse and a plan of its own. Where the JSON text could store another value than a
// bound one (a date, bytes, a fraction for a whole-number column, a number for a text column, a
// column name that needs quoting) the rows go the way of insertRows. The caller holds the
// transaction.
void insertRowsAtOnce(Database& db, const QString& table, const QStringList& columns, size_t count,
                      const std::function<QList<Value>(size_t)>& valuesOf);

// One row's new values for updateRows: the row's key, and by column the value to write or
// nothing where the column keeps what it holds (so do the columns after a shorter list).
struct RowUpdate {
    Value key;
    std::vector<std::optional<Value>> values;
};

// Writes each update into the row of `table` whose `keyColumn` holds its key, `values[i]` into
// `columns[i]`, as many rows to a statement as rowsPerInsert allows. Each row is written once, by
// one statement: on PostgreSQL an update gives a row a new identity (ctid), so a key read before
// would not find it a second time. The caller holds the transaction.
void updateRows(Database& db, const QString& table, const QString& keyColumn,
                const QStringList& columns, const std::vector<RowUpdate>& updates);

} // namespace vz
