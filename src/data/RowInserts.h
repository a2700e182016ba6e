#pragma once

#include "data/Value.h"

#include <QList>
#include <QStringList>
#include <functional>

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

} // namespace vz
