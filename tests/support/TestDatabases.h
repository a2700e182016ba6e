#pragma once

#include "data/Database.h"

namespace vz::test {

// The backend the data tests run on: SQLite, or PostgreSQL when VZ_TEST_BACKEND=postgres (the
// PG* variables of a throwaway cluster then say where the server is).
Backend testBackend();

// The line the test programs print when the PostgreSQL tests cannot run, with what to do.
QString postgresUnreachableLine(const QString& reason);

// A fresh, complete database for one test. The schema is built once per process into a template
// (a file for SQLite, a template database for PostgreSQL) and copied for each call.
// `sqliteFile` is where the SQLite copy goes.
DatabaseTarget freshDatabase(const QString& sqliteFile);

// An empty database without any table (to test creation itself).
DatabaseTarget emptyDatabase(const QString& sqliteFile);

// The SQLite file as it is (a copy or a backup a test reads back).
DatabaseTarget sqliteFileAsItIs(const QString& file);

// Adds some 40 MB of pages (table Filler): a copy of the database then takes several parts.
inline void makeLongToCopy(Database& db)
{
    db.exec(QStringLiteral("CREATE TABLE Filler (b BLOB)"));
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 40) INSERT INTO Filler SELECT zeroblob(1000000) FROM n"));
}

} // namespace vz::test
