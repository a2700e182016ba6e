#pragma once

#include "data/Database.h"

#include <memory>

namespace vz::test {

// A database as an older version of the program left it, at schema level 0: the tables the
// upgrade steps change in their level-0 shape (settings in the column Vallu, customers without
// CNIC and CellNo, supplier ledger rows without Loc), the tables Assets and Liab that were dropped
// since, and no label sizes table. Every other table is as it is now. It holds the settings rows
// 1 ("AL-NOOR TRADERS"), 13 (the level `storedLevel` in Vallu2) and 14 to 22 (14 "OWNER"),
// customers 4 "Bilal" (phone "042-111") and 5 "Umar", and one supplier ledger row.
// `keepCnic` keeps the customers' CNIC column, 4's holding "35202-1234567-1".
std::unique_ptr<Database> openOldDatabase(const DatabaseTarget& emptyTarget,
                                          const Value& storedLevel, bool keepCnic = false);

// True for the columns that the upgrade steps add to a level-0 database.
bool addedSinceLevelZero(const QString& table, const QString& column, bool keepCnic);

// An SQLite file that does not exist yet, whatever backend the tests run on.
DatabaseTarget sqliteFileTarget(const QString& file);

} // namespace vz::test
