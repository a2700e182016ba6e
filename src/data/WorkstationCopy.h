#pragma once

#include "data/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vz {

class Database;
class ProgressDisplay;

// Replaces a workstation's rows of a work table (`LastInv`, `ChngStock`) with `rows`, each the
// values of `columns` in order, in one transaction: a failure leaves the previous copy whole and
// is raised (DbError). `CompN` is added to every row. The progress display runs from 0 to the
// number of rows + 1 while the rows are written and is hidden however the write ends.
// `beforeCommit` runs just before the commit (tests inject faults there).
void replaceWorkstationCopy(Database& db, const QString& table, const QString& workstationKey,
                            const QStringList& columns, const std::vector<QList<Value>>& rows,
                            ProgressDisplay& progress,
                            const std::function<void()>& beforeCommit = {});

} // namespace vz
