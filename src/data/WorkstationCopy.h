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

// A condition on a work table's rows, written in code with placeholders, and its values.
struct RowCondition {
    QString sql;
    QList<Value> values;
};

// Replaces a workstation's rows of a work table (`LastInv`, `ChngStock`) with `rows`, each the
// values of `columns` in order, in one transaction: a failure leaves the previous copy whole and
// is raised (DbError); the copy of work in hand that it is, its commit does not wait for the disk
// (Transaction::Durability::Scratch). `CompN` is added to every row. The progress display runs from
// 0 to the number of rows + 1 while the rows are written and is hidden however the write ends.
// `beforeCommit` runs just before the commit (tests inject faults there). Rows of the workstation
// that meet `kept` stay as they are.
void replaceWorkstationCopy(Database& db, const QString& table, const QString& workstationKey,
                            const QStringList& columns, const std::vector<QList<Value>>& rows,
                            ProgressDisplay& progress,
                            const std::function<void()>& beforeCommit = {},
                            const RowCondition& kept = {});

// Lines a saved purchase card handed over to a workstation's unsaved sales invoice (`LastInv`,
// marked in `Disc1`) wait there for the invoice window's "&Load Unsaved Inv". Until it has loaded
// them, the window's autosave, sale save and sale return rewrite or delete only the rest of the
// workstation's rows, its own copy.

// The `LastInv` rows that are handed-over lines still waiting.
RowCondition handedOverLines();
// The workstation's own invoice copy: its `LastInv` rows but the handed-over lines waiting.
RowCondition invoiceCopyOf(const QString& workstationKey);
// Deletes the workstation's own invoice copy (a sale or return saved), keeping the lines waiting.
void deleteInvoiceCopy(Database& db, const QString& workstationKey);
// After the own copy was written as lines 1 to `lastSn`: the lines waiting follow it, in their
// order, so that a load brings back the invoice's lines first and the card's after them.
void placeHandedOverLinesAfter(Database& db, const QString& workstationKey, qint64 lastSn);
// The invoice window has loaded the lines waiting: from now on they are lines of its own copy.
void takeUpHandedOverLines(Database& db, const QString& workstationKey);

} // namespace vz
