#include "data/Database.h"

#include "data/HeldWrites.h"
#include "data/KeptWorker.h"
#include "data/LockWait.h"
#include "data/RowStream.h"
#include "data/Schema.h"
#include "data/StatementCache.h"
#include "data/WriteGate.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <sqlite3.h>

namespace vz {

namespace {

// The name an archive's connection gives the attached current database (SQLite).
const QString kCurrentSchema = QStringLiteral("live");

// A schema name as PostgreSQL reads it, whatever its letters.
QString quotedIdentifier(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// PostgreSQL's lock_not_available, which a statement fails with once its lock wait is over.
const QString kPostgresBusyCode = QStringLiteral("55P03");

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("vz-connection-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

QString describe(const QSqlError& error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    if (!error.driverText().isEmpty() && !text.contains(error.driverText()))
        text += QStringLiteral(" (") + error.driverText() + QLatin1Char(')');
    return text.trimmed();
}

// A statement that creates, alters or drops something: prepared statements may read otherwise
// afterwards.
bool changesSchema(const QString& sql)
{
    qsizetype start = 0;
    while (start < sql.size() && sql.at(start).isSpace())
        ++start;
    const QStringView word = QStringView(sql).mid(start, 6);
    return word.startsWith(QLatin1String("create"), Qt::CaseInsensitive) ||
           word.startsWith(QLatin1String("alter"), Qt::CaseInsensitive) ||
           word.startsWith(QLatin1String("drop"), Qt::CaseInsensitive);
}

// A statement that may write or begin a transaction: anything but a read or a setting.
bool mayWrite(const QString& sql)
{
    static const QLatin1String reads[] = {QLatin1String("select"), QLatin1String("with"),
                                          QLatin1String("pragma"), QLatin1String("explain"),
                                          QLatin1String("values"), QLatin1String("rollback"),
                                          QLatin1String("release")};
    const QStringView text = QStringView(sql).trimmed();
    for (const QLatin1String& read : reads) {
        if (text.startsWith(read, Qt::CaseInsensitive) &&
            (text.size() == read.size() || !text.at(read.size()).isLetter()))
            return false;
    }
    return true;
}

// A statement that only reads: a SELECT, a VALUES, or a WITH that ends in either.
bool onlyReads(const QString& sql)
{
    const QStringView text = QStringView(sql).trimmed();
    const auto begins = [&text](QLatin1String word) {
        return text.startsWith(word, Qt::CaseInsensitive) &&
               (text.size() == word.size() || !text.at(word.size()).isLetter());
    };
    if (begins(QLatin1String("select")) || begins(QLatin1String("values")))
        return true;
    static const QRegularExpression writes(QStringLiteral("\\b(insert|update|delete|replace)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return begins(QLatin1String("with")) && !writes.match(sql).hasMatch();
}

// SQLite calls this before it commits; a non-zero answer turns the commit into a rollback.
int commitThroughGate(void* gate)
{
    return static_cast<WriteGate*>(gate)->admitWrite() ? 0 : 1;
}

} // namespace

bool isBusy(const DbError& error, Backend backend)
{
    if (backend == Backend::Postgres)
        return error.code() == kPostgresBusyCode;
    // SQLite's extended result codes keep the primary code in their low byte (261, 517, 773 are
    // SQLITE_BUSY too).
    bool numeric = false;
    const int code = error.code().toInt(&numeric);
    return (numeric && (code & 0xff) == 5) ||
           error.message().contains(QLatin1String("database is locked"));
}

Database::Database(DatabaseTarget target, QString connectionName)
    : m_target(std::move(target)), m_connectionName(std::move(connectionName)),
      m_dialect(m_target.backend), m_lockWaitMs(kLockWaitMs)
{
    m_dialect.setTemporalColumns(temporalColumnTypes());
}

std::unique_ptr<Database> Database::open(const DatabaseTarget& target)
{
    const QString name = nextConnectionName();
    std::unique_ptr<Database> db(new Database(target, name));
    {
        QSqlDatabase qdb;
        if (target.backend == Backend::Sqlite) {
            qdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kLockWaitMs);
            if (!target.currentFile.isEmpty() || !target.sqliteVfs.isEmpty()) {
                QUrlQuery query;
                // Only the archive is opened read-only: the current file attached to the same
                // connection stays writable.
                if (!target.currentFile.isEmpty())
                    query.addQueryItem(QStringLiteral("mode"), QStringLiteral("ro"));
                if (!target.sqliteVfs.isEmpty())
                    query.addQueryItem(QStringLiteral("vfs"),
                                       QString::fromLatin1(target.sqliteVfs));
                QUrl uri = QUrl::fromLocalFile(target.sqliteFile);
                uri.setQuery(query);
                qdb.setDatabaseName(uri.toString(QUrl::FullyEncoded));
                options += QStringLiteral(";QSQLITE_OPEN_URI");
            } else {
                qdb.setDatabaseName(target.sqliteFile);
            }
            if (target.readOnly)
                options += QStringLiteral(";QSQLITE_OPEN_READONLY");
            qdb.setConnectOptions(options);
        } else {
            qdb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            qdb.setConnectOptions(target.pgConnectOptions);
        }
        if (!qdb.isValid())
            throw DbError(QStringLiteral("The database driver is not installed."));
        if (!qdb.open())
            throw DbError(describe(qdb.lastError()), qdb.lastError().nativeErrorCode());
        db->m_statements = std::make_unique<StatementCache>(qdb, db->m_dialect);
    }
    if (target.backend == Backend::Sqlite && !target.currentFile.isEmpty()) {
        db->exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kLockWaitMs));
        db->exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(kCurrentSchema),
                 {Value(target.currentFile)});
    } else if (target.backend == Backend::Sqlite && target.readOnly) {
        db->exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kLockWaitMs));
    } else if (target.backend == Backend::Sqlite) {
        // WAL lets several program instances on this machine share the file. Two programs that
        // open a new file together both switch it; the switch needs the file to itself, and
        // SQLite answers "locked" at once rather than wait, so it is tried again for as long as a
        // statement waits for a lock.
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            try {
                db->exec(QStringLiteral("PRAGMA journal_mode=WAL"));
                break;
            } catch (const DbError& error) {
                if (!isBusy(error, Backend::Sqlite) || waited.elapsed() > kLockWaitMs)
                    throw;
                QThread::msleep(20);
            }
        }
        db->exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kLockWaitMs));
        // Pages are read straight from the operating system's cache instead of being copied
        // into each connection's: a start's full stock recount, on a connection whose cache is
        // still empty, reads some hundred megabytes of item indexes and took a third less time.
        // The file is always on this machine (a WAL database cannot be shared over a network).
        // 8 MB of page cache instead of SQLite's 2 MB: a busy customer's ledger rows lie on
        // thousands of pages among every other account's rows, and a balance after a new row
        // reads them three times (walk, receipts, allocation), each pass again from the file
        // with the small cache (8 ms instead of 1.4 ms). Not more: SQLite sorts in memory
        // blocks of the cache's size, and with 64 MB a year's grouped sale register sorted
        // half as fast again as with SQLite's own size; with 8 MB it sorts as fast.
        db->exec(QStringLiteral("PRAGMA cache_size=-8192"));
        db->exec(QStringLiteral("PRAGMA mmap_size=%1").arg(kSqliteMapBytes));
    } else {
        // The connection's settings in one statement: each statement is a round trip to the
        // server, which on a busy machine waits its turn for a processor, and a connection is
        // opened for every window's worker and every start.
        // jit: the server compiles a statement to machine code when its estimated cost is high,
        // which the program's report reads reach over years of lines: the compiling took a
        // second of the month's sale summary that runs in 0.2 s, and half a second of a grid's
        // cursor.
        // plan_cache_mode: every kept statement is planned for its values on every run. After
        // five runs the server may otherwise keep one plan for any values, chosen on guessed row
        // counts: a range over dates or codes then read years of lines where it read a month (a
        // company file's export took 10 s instead of 0.7 s from its sixth run). Planning again
        // costs a fraction of a millisecond; the setting is the connection's, as the statements
        // are.
        // lock_timeout: the lock wait as restoreLockWait() sets it.
        db->exec(QStringLiteral("SELECT set_config('client_min_messages', 'warning', false), "
                                "set_config('jit', 'off', false), "
                                "set_config('plan_cache_mode', 'force_custom_plan', false), "
                                "set_config('lock_timeout', '%1', false)")
                     .arg(kLockWaitMs));
        if (!target.archiveSchema.isEmpty()) {
            db->exec(QStringLiteral("SELECT set_config('search_path', ? || ', public', false)"),
                     {Value(quotedIdentifier(target.archiveSchema))});
        }
    }
    return db;
}

Database::~Database()
{
    // The readers beside the window stop, and the kept worker's job ends, and their connections
    // close before this one.
    m_rowReaders.reset();
    m_keptWorker.reset();
    // The statements go before the connection: SQLite does not close a connection that still
    // has statements, and Qt's connection would count the kept queries as still in use.
    m_statements.reset();
    {
        QSqlDatabase qdb = QSqlDatabase::database(m_connectionName, false);
        if (qdb.isOpen())
            qdb.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

KeptWorker& Database::keptWorker() const
{
    if (!m_keptWorker)
        m_keptWorker = std::make_unique<KeptWorker>();
    return *m_keptWorker;
}

RowReaders& Database::rowReaders() const
{
    if (!m_rowReaders)
        m_rowReaders = std::make_unique<RowReaders>();
    return *m_rowReaders;
}

bool Database::needsThisConnection(const QString& sql) const
{
    // A write goes through this connection's gate and waits.
    if (m_transactionDepth > 0 || !onlyReads(sql))
        return true;
    if (m_temporaryTables.isEmpty())
        return false;
    static const QRegularExpression word(QStringLiteral("\\w+"));
    for (QRegularExpressionMatchIterator it = word.globalMatch(sql); it.hasNext();) {
        if (m_temporaryTables.contains(it.next().captured().toLower()))
            return true;
    }
    return false;
}

void Database::letHeldWritesThrough()
{
    if (m_heldWrites)
        m_heldWrites->beforeStatement();
}

void Database::noteTemporaryTable(const QString& sql)
{
    static const QRegularExpression made(
        QStringLiteral("^\\s*CREATE\\s+TEMP(ORARY)?\\s+TABLE\\s+(IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dropped(
        QStringLiteral("^\\s*DROP\\s+TABLE\\s+(IF\\s+EXISTS\\s+)?((temp|pg_temp)\\.)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = made.match(sql); m.hasMatch())
        m_temporaryTables.insert(m.captured(3).toLower());
    else if (const QRegularExpressionMatch d = dropped.match(sql); d.hasMatch())
        m_temporaryTables.remove(d.captured(4).toLower());
}

std::unique_ptr<Database> Database::openSecond() const
{
    return open(m_target);
}

void Database::takeConnectionOf(const std::unique_ptr<Database>& fresh)
{
    if (m_transactionDepth != 0 || fresh->m_transactionDepth != 0)
        throw DbError(QStringLiteral("A connection cannot move inside a transaction."));
    // Held writes are the old target's: they reach it before the connection moves.
    if (m_heldWrites)
        m_heldWrites->beforeStatement();
    // The kept statements belong to their connection and read their dialect: both are made anew.
    m_statements.reset();
    fresh->m_statements.reset();
    std::swap(m_target, fresh->m_target);
    std::swap(m_connectionName, fresh->m_connectionName);
    std::swap(m_dialect, fresh->m_dialect);
    // The write gate's hook stays on the connection it was set on, which goes with `fresh`.
    std::swap(m_writeGate, fresh->m_writeGate);
    std::swap(m_windowWait, fresh->m_windowWait);
    std::swap(m_heldWrites, fresh->m_heldWrites);
    std::swap(m_temporaryTables, fresh->m_temporaryTables);
    m_rollbackOnly = false;
    m_statements = std::make_unique<StatementCache>(qt(), m_dialect);
    fresh->m_statements = std::make_unique<StatementCache>(fresh->qt(), fresh->m_dialect);
    // The wait for locks beside the window stays with this connection's holder: the server of
    // the new connection is told to wait as it does.
    if (waitsForLocksBeside())
        exec(QStringLiteral("SET lock_timeout = %1").arg(serverLockWait()));
}

void Database::setLockWait(int milliseconds)
{
    m_lockWaitMs = milliseconds;
    if (backend() == Backend::Sqlite) {
        exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(milliseconds));
    } else if (waitsForLocksBeside() && m_transactionDepth > 0) {
        // A session's SET inside a transaction goes with a rollback: the wait is the
        // transaction's, and the wait outside one is set at its end.
        exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(milliseconds));
        m_serverLockWaitStale = true;
    } else {
        exec(QStringLiteral("SET lock_timeout = %1").arg(serverLockWait()));
    }
}

void Database::restoreLockWait()
{
    setLockWait(kLockWaitMs);
}

bool Database::waitsForLocksBeside() const
{
    return m_lockWaitBeside && backend() == Backend::Postgres;
}

int Database::serverLockWait() const
{
    return waitsForLocksBeside() ? std::min(m_lockWaitMs, kLockTryMs) : m_lockWaitMs;
}

void Database::waitForLocksBeside(LockWaitBeside wait)
{
    m_lockWaitBeside = std::move(wait);
    if (backend() == Backend::Postgres && m_transactionDepth == 0)
        exec(QStringLiteral("SET lock_timeout = %1").arg(serverLockWait()));
}

void Database::transactionBegun()
{
    if (waitsForLocksBeside() && m_lockWaitMs > serverLockWait())
        exec(QStringLiteral("SET LOCAL lock_timeout = %1").arg(m_lockWaitMs));
}

void Database::transactionEnded()
{
    if (!m_serverLockWaitStale || m_transactionDepth > 0)
        return;
    m_serverLockWaitStale = false;
    if (waitsForLocksBeside())
        exec(QStringLiteral("SET lock_timeout = %1").arg(serverLockWait()));
}

Database::ShortLockWait::ShortLockWait(Database& db, int milliseconds)
    : m_db(db), m_before(db.lockWait())
{
    m_db.setLockWait(m_db.dialect().isSqlite() ? milliseconds : std::max(milliseconds, 1));
}

Database::ShortLockWait::~ShortLockWait()
{
    try {
        m_db.setLockWait(m_before);
    } catch (const DbError&) {
        // The connection is gone or spoilt; its next statement reports that.
    }
}

DbError Database::failure(const QSqlError& error) const
{
    const QString code = error.nativeErrorCode();
    // A commit the gate refused because the file is damaged says where the damage is.
    if (m_writeGate && m_writeGate->isShut() &&
        code == QString::number(SQLITE_CONSTRAINT_COMMITHOOK))
        return DbError(m_writeGate->damage(), QString::number(SQLITE_CORRUPT));
    QString message = describe(error);
    // The clerk is told the same thing on both engines when another workstation held the lock.
    if (backend() == Backend::Postgres && code == kPostgresBusyCode)
        message = QStringLiteral("database is locked (") + message + QLatin1Char(')');
    return DbError(message, code);
}

void Database::passWritesThrough(std::shared_ptr<WriteGate> gate, WindowWait windowWait)
{
    if (backend() != Backend::Sqlite)
        return;
    const QVariant handle = qt().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The database connection cannot hold its writes."));
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (!connection)
        throw DbError(QStringLiteral("The database connection cannot hold its writes."));
    // The connection keeps its own share of the gate: the hook's pointer stays valid as long as
    // the connection does.
    m_writeGate = std::move(gate);
    m_windowWait = std::move(windowWait);
    sqlite3_commit_hook(connection, commitThroughGate, m_writeGate.get());
}

void Database::shareHeldWrites(std::shared_ptr<HeldWrites> held)
{
    m_heldWrites = std::move(held);
}

void Database::awaitPageSearch(const WorkWhileWaiting& meanwhile) const
{
    if (m_windowWait && m_writeGate && m_writeGate->isSearching())
        m_windowWait(meanwhile);
    if (m_writeGate && !m_writeGate->admitWrite())
        throw DbError(m_writeGate->damage(), QString::number(SQLITE_CORRUPT));
}

bool Database::writesWaitForPageSearch() const
{
    return m_writeGate && m_writeGate->isSearching();
}

bool Database::writesRefusedForDamage() const
{
    return m_writeGate && m_writeGate->isShut();
}

QSqlDatabase Database::qt() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

Database::CopyHold::CopyHold(Database& db) : m_db(db)
{
    if (m_db.m_heldWrites)
        m_db.m_heldWrites->beforeStatement();
    ++m_db.m_copyHolds;
}

QSqlQuery Database::exec(const QString& sql, const QList<Value>& params)
{
    if (m_copyHolds > 0) {
        // On a server no copy is made: the hold is that of the connection's own work, whose
        // windows are served between its statements.
        if (backend() == Backend::Postgres)
            throw DbError(QStringLiteral("database is locked (this workstation's own work is "
                                         "using the connection)"),
                          kPostgresBusyCode);
        throw DbError(QStringLiteral("database is locked (a backup copy of the database is being "
                                     "made on this workstation)"),
                      QString::number(SQLITE_BUSY));
    }
    if (m_betweenStatements && !m_servingBetweenStatements) {
        m_servingBetweenStatements = true;
        try {
            m_betweenStatements();
        } catch (...) {
            m_servingBetweenStatements = false;
            throw;
        }
        m_servingBetweenStatements = false;
    }
    if (m_heldWrites)
        m_heldWrites->beforeStatement();
    if (m_windowWait && m_transactionDepth == 0 && m_writeGate->isSearching() && mayWrite(sql))
        m_windowWait({});
    if (!waitsBesideFor(sql))
        return run(sql, params);
    QElapsedTimer waited;
    waited.start();
    try {
        return run(sql, params);
    } catch (const DbError& error) {
        if (!isBusy(error, backend()))
            throw;
        QSqlQuery query;
        const auto tryAgain = [&] {
            try {
                query = run(sql, params);
                return true;
            } catch (const DbError& again) {
                if (isBusy(again, backend()))
                    return false;
                throw;
            }
        };
        m_waitingBeside = true;
        bool ran = false;
        try {
            ran = m_lockWaitBeside(m_lockWaitMs - waited.elapsed(), tryAgain);
        } catch (...) {
            m_waitingBeside = false;
            throw;
        }
        m_waitingBeside = false;
        if (!ran)
            throw;
        return query;
    }
}

bool Database::waitsBesideFor(const QString& sql) const
{
    if (!waitsForLocksBeside() || m_transactionDepth > 0 || m_waitingBeside ||
        m_lockWaitMs <= serverLockWait())
        return false;
    // The statements that open and end a transaction take no table's lock.
    static const QRegularExpression transactionControl(
        QStringLiteral("^\\s*(BEGIN|COMMIT|ROLLBACK|END|SAVEPOINT|RELEASE|SET)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return !transactionControl.match(sql).hasMatch();
}

QSqlQuery Database::run(const QString& sql, const QList<Value>& params)
{
    ++m_statementsRun;
    if (params.isEmpty()) {
        QSqlQuery query(qt());
        query.setForwardOnly(true);
        if (changesSchema(sql)) {
            m_statements->clear();
            ++m_schemaChanges;
            noteTemporaryTable(sql);
        }
        if (!query.exec(sql))
            throw failureOf(sql, params, query.lastError());
        return query;
    }
    std::optional<StatementCache::Failure> failed;
    QSqlQuery query = m_statements->run(sql, params, failed);
    if (failed)
        throw failureOf(sql, params, failed->error);
    return query;
}

DbError Database::failureOf(const QString& sql, const QList<Value>& params, const QSqlError& error)
{
    DbError refused = failure(error);
    if (isBusy(refused, backend()))
        m_lastKeptOut = Statement{sql, params};
    return refused;
}

qsizetype Database::keptStatements() const
{
    return m_statements->size();
}

Value Database::scalar(const QString& sql, const QList<Value>& params)
{
    QSqlQuery query = exec(sql, params);
    if (!query.next())
        return Value();
    return read(query, 0);
}

Value Database::read(const QSqlQuery& query, int column) const
{
    const QVariant raw = query.value(column);
    Value value = Value::fromVariant(raw);
    // Only a text read from SQLite can be a stored date. Which columns can is learnt once per
    // statement (see StatementCache::columnsOf).
    if (!value.isText() || !m_dialect.isSqlite())
        return value;
    const StatementCache::ResultColumns& columns = m_statements->columnsOf(query);
    if (column >= columns.dated.size()) // the table changed shape under a kept statement
        return m_dialect.read(raw, query.record().fieldName(column));
    if (column < 0 || !columns.dated.at(column))
        return value;
    return m_dialect.read(raw, columns.names.at(column));
}

void Database::readRow(const QSqlQuery& query, int count, QVariantList& row) const
{
    const StatementCache::ResultColumns* columns =
        m_dialect.isSqlite() ? &m_statements->columnsOf(query) : nullptr;
    row.resize(count);
    for (int column = 0; column < count; ++column) {
        QVariant raw = query.value(column);
        const bool maybeDated =
            columns && (column >= columns->dated.size() || columns->dated.at(column));
        switch (raw.typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
            // As read() gives them back.
            if (!raw.isNull()) {
                row[column] = std::move(raw);
                continue;
            }
            break;
        case QMetaType::QString:
            if (!maybeDated && !raw.isNull()) {
                row[column] = std::move(raw);
                continue;
            }
            break;
        default:
            break;
        }
        row[column] = read(query, column).toVariant();
    }
}

Value Database::read(const QSqlQuery& query, const QString& column) const
{
    const QStringList& names = m_statements->columnsOf(query).names;
    for (int c = 0; c < names.size(); ++c) {
        if (names.at(c).compare(column, Qt::CaseInsensitive) == 0)
            return read(query, c);
    }
    // A name with its table ("t.Name") is the record's to resolve.
    const int index = query.record().indexOf(column);
    if (index >= 0)
        return read(query, index);
    throw DbError(QStringLiteral("Item cannot be found in the collection: ") + column);
}

bool Database::tableExists(const QString& table) const
{
    const QStringList tables = qt().tables(QSql::Tables);
    for (const QString& t : tables) {
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    }
    if (backend() == Backend::Sqlite && !m_target.currentFile.isEmpty()) {
        // The tables an archive leaves out are the attached current database's.
        QSqlQuery query(qt());
        query.prepare(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND "
                                     "name = ? COLLATE NOCASE")
                          .arg(kCurrentSchema));
        query.addBindValue(table);
        return query.exec() && query.next();
    }
    return false;
}

bool Database::viewExists(const QString& view) const
{
    const QStringList views = qt().tables(QSql::Views);
    for (const QString& v : views) {
        if (v.compare(view, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace vz
