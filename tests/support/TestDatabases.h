#pragma once

#include "data/Database.h"

namespace vz::test {

// The backend the data tests run on: SQLite, or PostgreSQL when VZ_TEST_BACKEND=postgres (the
// PG* variables of a throwaway cluster then say where the server is).
Backend testBackend();

// A fresh, complete database for one test. The schema is built once per process into a template
// (a file for SQLite, a template database for PostgreSQL) and copied for each call.
// `sqliteFile` is where the SQLite copy goes.
DatabaseTarget freshDatabase(const QString& sqliteFile);

// An empty database without any table (to test creation itself).
DatabaseTarget emptyDatabase(const QString& sqliteFile);

} // namespace vz::test
