#include "data/StartupCheck.h"

#include "data/AppDatabase.h"
#include "data/InfoStore.h"
#include "data/Transaction.h"
#include "platform/AppPaths.h"

#include <QFileInfo>
#include <optional>

namespace vz {

namespace {

// SQLite's primary result codes (the low byte of the extended ones) and the extended codes that
// get a sentence of their own.
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;
constexpr int kSqliteReadOnlyDirectory = 1544;
constexpr int kSqliteShmSize = 4874; // the shared-memory file could not grow: no space left

// At most this many lines of quick_check's report go into the box.
constexpr int kDamageLinesShown = 3;

std::optional<int> sqliteCode(const QString& code)
{
    bool numeric = false;
    const int value = code.toInt(&numeric);
    return numeric ? std::optional<int>(value) : std::nullopt;
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString explainSqlite(const StartupProblem& problem, const DatabaseTarget& target)
{
    const QString name = capitalised(databaseName(target));
    const int code = sqliteCode(problem.code).value_or(-1);
    const int primary = code & 0xff;
    const QString folder = QFileInfo(target.sqliteFile).absolutePath();
    const QString permissions =
        QStringLiteral(" Fix the permissions so that this user may write the folder \"%1\" and "
                       "the files in it whose names begin with \"%2\", then start the program "
                       "again.")
            .arg(folder, QFileInfo(target.sqliteFile).fileName());

    switch (problem.fault) {
    case StartupFault::None:
        return {};
    case StartupFault::Busy:
        return name + QStringLiteral(" is in use by another workstation, which is writing to it.");
    case StartupFault::Damaged:
        return name + QStringLiteral(" is damaged. Close the program on every workstation and put "
                                     "the last good backup copy of the file in its place.");
    case StartupFault::ReadOnly:
        if (code == kSqliteReadOnlyDirectory)
            return name + QStringLiteral(" cannot be written: its folder is read-only.") +
                   permissions;
        return name + QStringLiteral(" cannot be written: the file or its folder is read-only.") +
               permissions;
    case StartupFault::Failed:
        break;
    }
    if (primary == kSqliteFull || code == kSqliteShmSize)
        return name + QStringLiteral(" cannot be written: the disk is full. Free some space on "
                                     "the disk, then start the program again.");
    if (primary == kSqliteIoError)
        return name + QStringLiteral(" cannot be read or written: the disk may be full, removed "
                                     "or failing. Check the disk and free some space on it, then "
                                     "start the program again.");
    if (primary == kSqliteCantOpen)
        return name +
               QStringLiteral(" cannot be opened: its folder is read-only or missing, or "
                              "the file is out of reach.") +
               permissions;
    return name + QStringLiteral(" cannot be used.");
}

QString explainPostgres(const StartupProblem& problem, const DatabaseTarget& target)
{
    const QString name = capitalised(databaseName(target));
    const QString& code = problem.code;
    switch (problem.fault) {
    case StartupFault::None:
        return {};
    case StartupFault::Busy:
        return name + QStringLiteral(" is in use by another workstation, which is writing to it.");
    case StartupFault::Damaged:
        return name + QStringLiteral(" is damaged. Ask the database administrator to restore it "
                                     "from a backup.");
    case StartupFault::ReadOnly:
        if (code == QLatin1String("42501"))
            return name + QStringLiteral(" cannot be written: this user has no right to change "
                                         "it. Ask the database administrator to grant this user "
                                         "the right to write its tables.");
        return name + QStringLiteral(" is set to read-only. Ask the database administrator to "
                                     "make it writable again.");
    case StartupFault::Failed:
        break;
    }
    if (code == QLatin1String("53100"))
        return name + QStringLiteral(" cannot be written: the server's disk is full. Ask the "
                                     "database administrator to free some space on it.");
    if (code == QLatin1String("58030"))
        return name + QStringLiteral(" cannot be read or written: the server's disk failed. Ask "
                                     "the database administrator to check it.");
    if (code.startsWith(QLatin1String("08")))
        return name + QStringLiteral(" cannot be reached. Check that the database server is "
                                     "running and that this computer reaches it.");
    if (code.startsWith(QLatin1String("28")))
        return name + QStringLiteral(" refused this workstation's user name or password. Check "
                                     "the connection settings of this workstation.");
    if (code == QLatin1String("3D000"))
        return name + QStringLiteral(" does not exist on the server. Check the service named in "
                                     "the connection settings of this workstation.");
    return name + QStringLiteral(" cannot be used.");
}

} // namespace

StartupFault faultOf(const DbError& error, Backend backend)
{
    if (isBusy(error, backend))
        return StartupFault::Busy;
    const QString& code = error.code();
    if (backend == Backend::Postgres) {
        if (code == QLatin1String("25006") || code == QLatin1String("42501"))
            return StartupFault::ReadOnly;
        if (code == QLatin1String("XX001") || code == QLatin1String("XX002"))
            return StartupFault::Damaged;
        return StartupFault::Failed;
    }
    switch (sqliteCode(code).value_or(-1) & 0xff) {
    case kSqliteReadOnly:
        return StartupFault::ReadOnly;
    case kSqliteCorrupt:
    case kSqliteNotADatabase:
        return StartupFault::Damaged;
    default:
        return StartupFault::Failed;
    }
}

StartupProblem problemOf(const DbError& error, Backend backend)
{
    return {faultOf(error, backend), error.code(), error.message()};
}

QString databaseName(const DatabaseTarget& target)
{
    if (target.backend == Backend::Sqlite)
        return QStringLiteral("the database file \"%1\"")
            .arg(QFileInfo(target.sqliteFile).absoluteFilePath());
    const QString service = QStringLiteral("service=");
    if (target.pgConnectOptions.startsWith(service))
        return QStringLiteral("the PostgreSQL database of service \"%1\"")
            .arg(target.pgConnectOptions.mid(service.size()));
    return QStringLiteral("the PostgreSQL database \"%1\"").arg(target.pgConnectOptions);
}

QString explainProblem(const StartupProblem& problem, const DatabaseTarget& target)
{
    // No database named yet: the connection file itself could not be used, as the message says.
    if (target.backend == Backend::Sqlite && target.sqliteFile.isEmpty())
        return {};
    return target.backend == Backend::Sqlite ? explainSqlite(problem, target)
                                             : explainPostgres(problem, target);
}

StartupProblem findDamage(Database& db, DamageSearch how)
{
    if (db.backend() != Backend::Sqlite)
        return {};
    try {
        if (how == DamageSearch::Structure) {
            // Reading the schema reads the header and every schema page: a file that is no
            // database, or whose schema is broken, fails here.
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
            return {};
        }
        QSqlQuery q = db.exec(how == DamageSearch::WholeFileAndIndexes
                                  ? QStringLiteral("PRAGMA integrity_check")
                                  : QStringLiteral("PRAGMA quick_check"));
        QStringList report;
        while (q.next())
            report += q.value(0).toString().split(QLatin1Char('\n'));
        if (report == QStringList{QStringLiteral("ok")})
            return {};
        return {StartupFault::Damaged, QString::number(kSqliteCorrupt),
                report.mid(0, kDamageLinesShown).join(QLatin1Char('\n'))};
    } catch (const DbError& e) {
        return problemOf(e, db.backend());
    }
}

StartupProblem tryWriting(Database& db, int lockWaitMs)
{
    StartupProblem result;
    try {
        db.setLockWait(lockWaitMs);
        Transaction tx(db);
        db.exec(QStringLiteral("UPDATE info SET nbr = nbr WHERE nbr = ?"),
                {Value(InfoRow::DayProfit)});
        // Left without a commit: the guard rolls the write back.
    } catch (const DbError& e) {
        result = problemOf(e, db.backend());
    }
    try {
        db.restoreLockWait();
    } catch (const DbError& e) {
        if (result.fault == StartupFault::None)
            result = problemOf(e, db.backend());
    }
    return result;
}

StartupOpening::StartupOpening(const AppPaths& paths, int lockWaitMs)
    : m_paths(paths), m_lockWaitMs(lockWaitMs)
{
}

// Every page is read before the start goes on only where the application connection's opening
// writes to the file: one in the older rollback journal is switched to the write-ahead log. A
// file already in that log is written by commits alone, which the write gate holds until the
// background search has answered, so the start need not wait for the search (its time grows
// with the history).
DamageSearch StartupOpening::searchDue(Database& db) const
{
    try {
        const QString mode = db.scalar(QStringLiteral("PRAGMA journal_mode")).textOr(QString());
        return mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0
                   ? DamageSearch::Structure
                   : DamageSearch::WholeFile;
    } catch (const DbError&) {
        return DamageSearch::WholeFile;
    }
}

StartupProblem StartupOpening::searchForDamage(Database& db)
{
    const DamageSearch how = searchDue(db);
    m_searched = how;
    return findDamage(db, how);
}

// A page that a statement of the opening found damaged, when only the header and the schema were
// searched: the whole file is read for the report of every damaged page, as a search before the
// start would have given it. The engine's own words stand where that search finds nothing.
StartupProblem StartupOpening::reportDamage(const StartupProblem& met)
{
    if (met.fault != StartupFault::Damaged || m_searched != DamageSearch::Structure)
        return met;
    try {
        DatabaseTarget look = m_target;
        look.readOnly = true;
        auto reader = Database::open(look);
        const StartupProblem found = findDamage(*reader, DamageSearch::WholeFile);
        if (found.fault == StartupFault::Damaged)
            return found;
    } catch (const DbError&) {
    }
    return met;
}

StartupProblem StartupOpening::attempt()
{
    try {
        return tryOnce();
    } catch (const DbError& e) {
        return problemOf(e, m_target.backend);
    }
}

StartupProblem StartupOpening::tryOnce()
{
    if (!m_targetRead) {
        m_target = appDatabaseTarget(m_paths);
        m_targetRead = true;
    }
    if (m_target.backend == Backend::Sqlite && !m_db && !m_damageChecked &&
        QFileInfo(m_target.sqliteFile).size() > 0) {
        // Looked at before the application connection exists: opening that one switches a file
        // to WAL, which is a write.
        DatabaseTarget look = m_target;
        look.readOnly = true;
        StartupProblem found;
        try {
            auto reader = Database::open(look);
            found = searchForDamage(*reader);
        } catch (const DbError& e) {
            found = problemOf(e, Backend::Sqlite);
        }
        if (found.fault == StartupFault::Damaged)
            return found;
        // Whatever else kept the file from being read, the application connection meets it
        // again below and it is told from there.
        m_damageChecked = found.fault == StartupFault::None;
    }
    try {
        if (!m_db)
            m_db = openOrCreate(m_target);
    } catch (const DbError& e) {
        return reportDamage(problemOf(e, m_target.backend));
    }
    if (!m_damageChecked) {
        const StartupProblem found = searchForDamage(*m_db);
        if (found.fault != StartupFault::None)
            return found;
        m_damageChecked = true;
    }
    const StartupProblem written = reportDamage(tryWriting(*m_db, m_lockWaitMs));
    if (written.fault == StartupFault::Damaged)
        m_db.reset(); // no connection stays open on a damaged file
    return written;
}

} // namespace vz
