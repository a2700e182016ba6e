#pragma once

#include "data/Database.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QStringList>

namespace vz::test {

// A digest of the tables the connection sees and of every row in them: equal digests, the same
// tables holding the same rows. Rows changed and changed back may come in another order and give
// another digest; different contents never give the same one.
QByteArray tableContentsDigest(Database& db);

// A digest of each of the tables named, by its name as given, over its rows as they are read.
// A table named in `leftOut` is digested without those columns, and over its rows in their
// sorted order, so that rows whose other columns stay as they were give the same digest. A table
// that is missing has an empty digest.
QMap<QString, QByteArray> tableDigests(Database& db, const QStringList& tables,
                                       const QHash<QString, QStringList>& leftOut = {});

// The tables whose digests differ between two readings (a table in one reading only counts).
QStringList changedTables(const QMap<QString, QByteArray>& before,
                          const QMap<QString, QByteArray>& after);

// The business's tables: every table of the schema but the work and scratch tables that each
// workstation fills for its own prints and reports (the print buffer, the unsaved lines, the
// report tables).
QStringList businessTables();

} // namespace vz::test
