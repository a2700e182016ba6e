#pragma once

#include "data/Value.h"

#include <QString>

#include <vector>

namespace vz {
class Database;
class ProgressDisplay;
} // namespace vz

namespace vz::sales {

// One committed line of an unsaved invoice as the autosave copies it.
struct AutosaveLine {
    QString code;
    QString name;
    qint32 qty = 0;   // `Stock`
    qint32 bonus = 0; // `Bon`
    double price = 0; // `STP`
    double net = 0;
    double disc = 0; // percent
    double profit = 0;
    double stax = 0; // per unit
    double retail = 0;
    QString batch; // stored as one blank when empty
};

// A row of a workstation's copy as it is read back. The values are as stored: a column left
// Null (rows added by other windows may leave some) reads as Null.
struct AutosaveRow {
    Value accNo;
    Value code;
    Value name;
    Value qty;
    Value bonus;
    Value price;
    Value net;
    Value disc;
    Value profit;
    Value stax;
    Value retail;
    Value batch;
    Value expiry;
};

// Replaces the workstation's copy in `LastInv` with `lines` (line numbers from 1, each row with
// the invoice's account, Null for none) in one transaction: a failure leaves the previous copy
// whole. Lines handed over from a purchase card and not yet loaded stay, numbered after these.
// The progress display runs from 0 to the number of lines + 1 while the rows are written and is
// hidden at the end. Throws DbError on failure.
void writeAutosaveCopy(Database& db, const QString& workstationKey, const Value& accNo,
                       const std::vector<AutosaveLine>& lines, ProgressDisplay& progress);

// What a window took up of its workstation's copy.
struct AutosaveTakeUp {
    std::vector<AutosaveRow> rows; // in line-number order
    int leftWaiting = 0;           // lines past the window's limit, kept for a later load
};

// The workstation's copy in line-number order, at most `limit` lines, for the window that loads
// it: the handed-over lines among them become lines of its own copy, in the same transaction.
// The lines past the limit stay in the table as lines waiting, as handed-over lines wait, so that
// the window's autosave and save keep them for the next load.
AutosaveTakeUp takeUpAutosaveCopy(Database& db, const QString& workstationKey, int limit);

} // namespace vz::sales
