/*
 * Hands each test a database to open, on SQLite or PostgreSQL as the environment selects. For
 * SQLite the schema is built once into a template file, and each fresh database is a copy of it.
 * For PostgreSQL the process keeps up to two reusable databases, one with the schema and one
 * empty, and resets the one asked for. The functions return only a target; opening it is left to
 * the caller.
 */
#include "support/TestDatabases.h"

#include "data/Schema.h"
#include "support/ReusedPgDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vz::test {

namespace {

// The process id keeps test programs running at the same time on one server out of each other's
// databases.
QString pgName(const char* role)
{
    return QStringLiteral("vz_%1_%2")
        .arg(QLatin1String(role))
        .arg(QCoreApplication::applicationPid());
}

QString environmentShown(const char* name)
{
    // A variable that is set but empty shows as empty, not as "unset".
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QStringLiteral("unset");
}

QString sqliteTemplate()
{
    static QTemporaryDir dir;
    static QString file;
    if (file.isEmpty()) {
        const QString path = dir.path() + QStringLiteral("/template.db");
        DatabaseTarget t;
        t.sqliteFile = path;
        {
            auto db = Database::open(t);
            createSchema(*db);
            // The checkpoint and the change of journal mode bring all content into the one file;
            // otherwise part of it could sit in a separate log that copying the file would miss.
            db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            db->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        // Set last, so that a build that throws leaves it empty and the next call builds again.
        file = path;
    }
    return file;
}

// The process's two PostgreSQL databases, made at their first use and reset for each later one.
// Their connections close with the application, while the database driver is still there.
std::unique_ptr<ReusedPgDatabase> pgComplete;
std::unique_ptr<ReusedPgDatabase> pgEmpty;

void closePgDatabases()
{
    pgComplete.reset();
    pgEmpty.reset();
}

ReusedPgDatabase& reused(std::unique_ptr<ReusedPgDatabase>& db, const char* role,
                         std::function<void(Database&)> build)
{
    // `build` is used only when the database object is first made; a later call's is dropped.
    if (!db) {
        if (!pgComplete && !pgEmpty)
            qAddPostRoutine(closePgDatabases);
        db = std::make_unique<ReusedPgDatabase>(pgName(role), std::move(build));
    }
    return *db;
}

} // namespace

QString postgresUnreachableLine(const QString& reason)
{
    return QStringLiteral("PostgreSQL tests: no server reachable (PGHOST=%1, PGPORT=%2: %3); run "
                          "scripts/test, which starts a throwaway cluster")
        .arg(environmentShown("PGHOST"), environmentShown("PGPORT"), reason);
}

Backend testBackend()
{
    // Any value other than "postgres", or none, selects SQLite.
    return qEnvironmentVariable("VZ_TEST_BACKEND") == QLatin1String("postgres") ? Backend::Postgres
                                                                                : Backend::Sqlite;
}

DatabaseTarget freshDatabase(const QString& sqliteFile)
{
    if (testBackend() == Backend::Postgres)
        return reused(pgComplete, "test", [](Database& db) { createSchema(db); }).fresh();
    QDir().mkpath(QFileInfo(sqliteFile).absolutePath());
    // QFile::copy does not overwrite, so a file from an earlier run has to go first.
    QFile::remove(sqliteFile);
    if (!QFile::copy(sqliteTemplate(), sqliteFile))
        throw DbError(QStringLiteral("cannot copy the template database to ") + sqliteFile);
    // The copy takes over the template's permissions; the test must be able to write to it.
    QFile(sqliteFile).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DatabaseTarget t;
    t.sqliteFile = sqliteFile;
    return t;
}

DatabaseTarget sqliteFileAsItIs(const QString& file)
{
    // Goes by the file alone, whichever backend the environment selects, and leaves its contents
    // untouched.
    DatabaseTarget t;
    t.sqliteFile = file;
    return t;
}

DatabaseTarget emptyDatabase(const QString& sqliteFile)
{
    if (testBackend() == Backend::Postgres)
        return reused(pgEmpty, "empty", [](Database&) {}).fresh();
    QDir().mkpath(QFileInfo(sqliteFile).absolutePath());
    // Removes the old file without putting a new one in its place.
    QFile::remove(sqliteFile);
    DatabaseTarget t;
    t.sqliteFile = sqliteFile;
    return t;
}

} // namespace vz::test
