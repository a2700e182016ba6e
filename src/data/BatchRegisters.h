#pragma once

#include "data/Value.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace vz {

class Database;

// The two batch registers that hold an item's units per batch: `Expiry`, with the expiry dates,
// which the sales take from, and `Batch`, which only the purchase cards and returns change.
enum class BatchRegister { Expiry, Batch };

// The register row a batch's units are taken from and given back to: the item's first row of the
// batch, rows without a serial first, then by serial and by row. Empty when the pair has none.
Value firstBatchRow(Database& db, BatchRegister reg, const QString& code, const QString& batch);

// The units that row holds (a Null quantity holds none); empty when the pair has no row.
std::optional<qint64> firstBatchRowUnits(Database& db, BatchRegister reg, const QString& code,
                                         const QString& batch);

// A save that would leave a batch's register row below zero. What it says: "Batch B1 of item A1
// holds only 10 units. Can not take 15 out of it."
class BatchBelowZero : public ValueError {
public:
    BatchBelowZero(const QString& code, const QString& batch, qint64 held, qint64 taken);
};

// What one save does to the batch registers, inside its transaction: units added to or taken off
// a batch's rows, counted per row with what the row holds after each change (the save's own lock
// on the row keeps that figure true to its commit). Before it commits, the save asks
// refuseBelowZero: no save leaves a row below zero that it lowered, while a row already below
// zero may rise or stay. Every change of a row the save makes goes through here: a row's identity
// on PostgreSQL changes with each update, and the count follows it.
class BatchRegisterChanges {
public:
    explicit BatchRegisterChanges(Database& db) : m_db(db) {}

    // Adds `units` (negative: takes them off) to the first row of the item's batch in `reg`; a
    // pair without a row is left alone.
    void add(BatchRegister reg, const QString& code, const QString& batch, qint64 units);
    // Adds `units` to `row` of the item's batch in `reg`, setting `alsoSet` ("Cst = ?, STP = ?",
    // its values `alsoValues`) in the same statement.
    void addToRow(BatchRegister reg, const Value& row, const QString& code, const QString& batch,
                  qint64 units, const QString& alsoSet = {}, const QList<Value>& alsoValues = {});

    // Throws BatchBelowZero for the first row, in the order the save first changed them, that the
    // save lowered and that now holds less than nothing.
    void refuseBelowZero() const;

private:
    struct RowChange {
        QString code;
        QString batch;
        qint64 units = 0; // what the save added, all its changes together
        qint64 now = 0;   // what the row holds after the last of them
    };
    Database& m_db;
    std::vector<RowChange> m_rows;
    QHash<QString, size_t> m_index; // register and the row's present identity -> m_rows
};

} // namespace vz
