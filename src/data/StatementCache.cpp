/*
 * Runs SQL text with positional values and hands back a QSqlQuery whose rows come from a prepared
 * statement that can be used again. run() takes an entry through lease(), which finds an idle
 * statement or prepares one, then binds, executes and wraps the entry in a QSqlResult of its own:
 * SqliteStatementResult steps the SQLite statement directly, KeptQueryResult forwards to Qt's
 * PostgreSQL query. The result's destructor calls release(), which resets a kept entry for the
 * next lease and destroys one that is not kept. Cache and result share each entry, so dropping it
 * from the cache does not end a read in progress, while close() destroys the statement under its
 * reader.
 */
#include "data/StatementCache.h"

#include "data/Dialect.h"
#include "data/NamedParameters.h"
#include "data/SqliteHandle.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace vz {

namespace {

// Statements kept per connection; the least recently used one that is not in use goes first. The
// statements of one save number a few dozen; texts that vary with a list's length add more.
constexpr qsizetype kKeptStatements = 300;

// Used for the first step in run() and for later steps in fetchNext(), so that a failure reads the
// same wherever it happens.
const char* const kFetchFailed = "Unable to fetch row";

// Copies the connection's current message, so it must be called before a reset, a finalize or
// another call on the connection replaces that message. The callers here build the error first and
// release the entry afterwards.
QSqlError sqliteError(sqlite3* connection, const QString& what, QSqlError::ErrorType type, int code)
{
    return QSqlError(what, QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(connection))),
                     type, QString::number(code));
}

// A bound value that SQLite stores as Null: as Qt's own SQLite driver decides it.
bool bindsNull(const QVariant& value)
{
    // True for a variant that holds nothing. In Qt 6 this does not ask the held value whether it
    // is null itself, which is why the types are looked at one by one below.
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(value.constData())->isNull();
    case QMetaType::QDateTime:
        return !value.toDateTime().isValid();
    case QMetaType::QDate:
        return !value.toDate().isValid();
    case QMetaType::QTime:
        return !value.toTime().isValid();
    default:
        return false;
    }
}

// Binds one value at its position the way Qt's SQLite driver binds it, so that a statement stores
// the same as through a QSqlQuery. `value` lives until the statement is reset.
int bindValue(sqlite3_stmt* stmt, int position, const QVariant& value)
{
    // Nulls go first, so the cases below deal with real values: an empty but not null string is
    // stored as empty text, not as Null.
    if (bindsNull(value))
        return sqlite3_bind_null(stmt, position);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(value.constData());
        // SQLITE_STATIC makes SQLite keep the pointer without a copy, so the bytes must stay alive
        // and unchanged until the binding is cleared. run() hands its value list to the result for
        // this reason.
        return sqlite3_bind_blob(stmt, position, bytes->constData(), int(bytes->size()),
                                 SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, position, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, position, value.toDouble());
    // An unsigned int needs the 64-bit call: 4294967295 does not fit a signed 32-bit int.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, position, value.toLongLong());
    case QMetaType::QDateTime: {
        // A date with time is stored as text: a local 5 March 2024, 14:30 becomes
        // "2024-03-05T14:30:00.000", 23 characters and so 46 bytes. The text is a local variable,
        // so SQLITE_TRANSIENT has SQLite copy it before it goes.
        const QString text = value.toDateTime().toString(Qt::ISODateWithMs);
        return sqlite3_bind_text16(stmt, position, text.constData(),
                                   int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    case QMetaType::QTime: {
        const QString text = value.toTime().toString(u"hh:mm:ss.zzz");
        return sqlite3_bind_text16(stmt, position, text.constData(),
                                   int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    case QMetaType::QString: {
        const auto* text = static_cast<const QString*>(value.constData());
        return sqlite3_bind_text16(stmt, position, text->constData(),
                                   int(text->size() * sizeof(QChar)), SQLITE_STATIC);
    }
    default: {
        // Whatever has no case above is stored as its text. A QDate arrives here and becomes
        // "2024-03-05"; an unsigned 64-bit number also goes in as digits.
        const QString text = value.toString();
        return sqlite3_bind_text16(stmt, position, text.constData(),
                                   int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

// Chooses a field's type from the column's declared type, and only when there is none, as for an
// expression, from the storage class of the current row. "INTEGER" gives Int, "numeric(10,2)"
// gives Double by its prefix, and another declared name such as "varchar(20)" gives QString.
// Without a declaration, a Null or a missing row (-1) gives UnknownType.
QMetaType::Type columnType(const QString& declared, int stored)
{
    if (!declared.isEmpty()) {
        const QString name = declared.toLower();
        if (name == QLatin1String("integer") || name == QLatin1String("int"))
            return QMetaType::Int;
        if (name == QLatin1String("double") || name == QLatin1String("float") ||
            name == QLatin1String("real") || name.startsWith(QLatin1String("numeric")))
            return QMetaType::Double;
        if (name == QLatin1String("blob"))
            return QMetaType::QByteArray;
        if (name == QLatin1String("boolean") || name == QLatin1String("bool"))
            return QMetaType::Bool;
        return QMetaType::QString;
    }
    switch (stored) {
    case SQLITE_INTEGER:
        return QMetaType::Int;
    case SQLITE_FLOAT:
        return QMetaType::Double;
    case SQLITE_BLOB:
        return QMetaType::QByteArray;
    case SQLITE_TEXT:
        return QMetaType::QString;
    default:
        return QMetaType::UnknownType;
    }
}

} // namespace

namespace {

// PostgreSQL's code for a kept plan whose rows would change shape.
constexpr const char* kPlanChanged = "0A000";

} // namespace

// One prepared statement, holding either `stmt` or `query` depending on the engine. The two flags
// decide its end: only an entry that is not leased may be handed out or evicted, and only a kept
// one survives release().
struct StatementCache::Entry {
    QString sql;
    sqlite3* connection = nullptr;
    sqlite3_stmt* stmt = nullptr;   // SQLite
    std::optional<QSqlQuery> query; // PostgreSQL: Qt's prepared statement
    qsizetype placeholders = 0;     // the '?' of a statement that Qt prepared
    bool leased = false;
    bool kept = false; // in the cache; a statement used once, or forgotten, goes after its use
    // The cache's use counter at the last lease; the smallest value among idle entries marks the
    // one to evict.
    quint64 lastUse = 0;

    ~Entry() { destroy(); }

    // May be called repeatedly, since close() can destroy an entry whose result calls release()
    // later. The cleared pointer is also what tells the results that their statement is gone.
    void destroy()
    {
        if (stmt)
            sqlite3_finalize(stmt);
        stmt = nullptr;
        query.reset();
    }

    // The use is over: the statement is reset for the next one, or goes.
    void release()
    {
        leased = false;
        if (!kept) {
            destroy();
            return;
        }
        if (stmt) {
            // The reset comes before the values are let go, and clearing the bindings drops the
            // pointers to them, so an idle statement refers to no memory of an earlier run.
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        if (query)
            query->finish();
    }
};

namespace {

// The rows of one run of a kept SQLite statement, read straight from the statement as Qt's own
// driver reads them. The first row is stepped to when the statement runs, so that a failing
// write fails there.
class SqliteStatementResult : public QSqlResult {
public:
    // Expects a statement that run() has already stepped once. `onFirstRow` says whether that step
    // stands on a row; if not, the result starts out finished and yields nothing.
    SqliteStatementResult(const QSqlDriver* driver, std::shared_ptr<StatementCache::Entry> entry,
                          QList<QVariant> values, bool onFirstRow)
        : QSqlResult(driver), m_entry(std::move(entry)), m_values(std::move(values)),
          m_firstRowPending(onFirstRow)
    {
        setQuery(m_entry->sql);
        setForwardOnly(true);
        setSelect(sqlite3_column_count(m_entry->stmt) > 0);
        setActive(true);
        setAt(QSql::BeforeFirstRow);
        m_done = !onFirstRow;
    }
    // The body runs before the members are destroyed, so the statement is reset and unbound while
    // m_values still holds the strings and byte arrays it points to.
    ~SqliteStatementResult() override { m_entry->release(); }

protected:
    QVariant data(int column) override
    {
        sqlite3_stmt* stmt = m_entry->stmt;
        // After the last row, after finish() or after close() there is no row to read, and the
        // column functions must not be asked for one.
        if (!stmt || m_done || column < 0 || column >= sqlite3_column_count(stmt))
            return QVariant();
        switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                              sqlite3_column_bytes(stmt, column));
        case SQLITE_INTEGER:
            return qint64(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT:
            // The precision policy applies to stored floating point numbers only; integers are
            // returned as 64-bit whatever the policy.
            switch (numericalPrecisionPolicy()) {
            case QSql::LowPrecisionInt32:
                return sqlite3_column_int(stmt, column);
            case QSql::LowPrecisionInt64:
                return qint64(sqlite3_column_int64(stmt, column));
            default:
                return sqlite3_column_double(stmt, column);
            }
        case SQLITE_NULL:
            // A Null comes back as a null variant typed QString, not as an invalid one.
            return QVariant(QMetaType::fromType<QString>());
        default:
            // The length is taken from SQLite's byte count, halved for UTF-16, so the text is not
            // cut at an embedded zero character.
            return QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(stmt, column)),
                           sqlite3_column_bytes16(stmt, column) / qsizetype(sizeof(QChar)));
        }
    }
    bool isNull(int column) override
    {
        sqlite3_stmt* stmt = m_entry->stmt;
        return !stmt || m_done || sqlite3_column_type(stmt, column) == SQLITE_NULL;
    }
    // The result is tied to its entry's statement, so it refuses to be executed again with another
    // text.
    bool reset(const QString&) override { return false; }
    // Rows are reached one step ahead only: standing on row 2, row 3 can be fetched, while row 5
    // or row 1 is refused.
    bool fetch(int row) override
    {
        if (row == 0 && at() == QSql::BeforeFirstRow)
            return fetchFirst();
        if (row == at() + 1)
            return fetchNext();
        return false;
    }
    bool fetchFirst() override
    {
        // The first row was already stepped to in run(), so this only marks it as current.
        // Stepping here would skip it.
        if (at() != QSql::BeforeFirstRow || !m_firstRowPending)
            return false;
        m_firstRowPending = false;
        setAt(0);
        return true;
    }
    bool fetchNext() override
    {
        // Moving on from before the first row must take the pending row, not step past it.
        if (at() == QSql::BeforeFirstRow)
            return fetchFirst();
        sqlite3_stmt* stmt = m_entry->stmt;
        // SQLite restarts a finished statement when it is stepped again, which would repeat a
        // write or read the rows anew; m_done prevents that.
        if (!stmt || m_done)
            return false;
        const int code = sqlite3_step(stmt);
        if (code == SQLITE_ROW) {
            setAt(at() + 1);
            return true;
        }
        m_done = true;
        if (code != SQLITE_DONE)
            setLastError(sqliteError(m_entry->connection, QString::fromLatin1(kFetchFailed),
                                     QSqlError::ConnectionError, code));
        // Resetting at the end frees the read lock right away, even if the caller keeps the query.
        // The error was read above, before the reset.
        sqlite3_reset(stmt);
        setAt(QSql::AfterLastRow);
        return false;
    }
    bool fetchPrevious() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    // The count belongs to the connection, not to this statement: it has to be read before another
    // write runs on the same connection.
    int numRowsAffected() override { return sqlite3_changes(m_entry->connection); }
    QVariant lastInsertId() const override
    {
        if (isActive()) {
            // This too is the connection's value, from its latest insert; 0 means that it has made
            // none, and an invalid variant is returned.
            const qint64 id = sqlite3_last_insert_rowid(m_entry->connection);
            if (id)
                return id;
        }
        return QVariant();
    }
    // Describes the columns once and keeps the answer, so an undeclared column keeps the type it
    // had at the first call, even if later rows store another. QSqlQuery::record() fills in the
    // values of the current row itself.
    QSqlRecord record() const override
    {
        if (!isActive() || !isSelect() || !m_entry->stmt)
            return QSqlRecord();
        if (m_record.isEmpty()) {
            sqlite3_stmt* stmt = m_entry->stmt;
            const int count = sqlite3_column_count(stmt);
            for (int i = 0; i < count; ++i) {
                const auto text = [](const void* p) {
                    return QString(reinterpret_cast<const QChar*>(p)).remove(QLatin1Char('"'));
                };
                // A storage class exists only while the statement stands on a row; -1 stands for
                // none.
                const int stored = (at() >= 0 && !m_done) ? sqlite3_column_type(stmt, i) : -1;
                QSqlField field(
                    text(sqlite3_column_name16(stmt, i)),
                    QMetaType(columnType(text(sqlite3_column_decltype16(stmt, i)), stored)),
                    text(sqlite3_column_table_name16(stmt, i)));
                field.setSqlType(stored);
                m_record.append(field);
            }
        }
        return m_record;
    }
    // Reached through QSqlQuery::finish(): the statement lets go of its locks at once, but the
    // entry stays leased until the result itself is destroyed.
    void detachFromResultSet() override
    {
        if (m_entry->stmt)
            sqlite3_reset(m_entry->stmt);
        m_done = true;
    }

private:
    std::shared_ptr<StatementCache::Entry> m_entry;
    QList<QVariant> m_values; // what the statement is bound to, kept until it is reset
    bool m_firstRowPending = false;
    bool m_done = false;
    mutable QSqlRecord m_record;
};

// The rows of one run of a kept statement that Qt prepared (PostgreSQL), read through it.
class KeptQueryResult : public QSqlResult {
public:
    // Expects a query that run() has already executed successfully; the result keeps a position of
    // its own beside that of the inner query.
    KeptQueryResult(const QSqlDriver* driver, std::shared_ptr<StatementCache::Entry> entry)
        : QSqlResult(driver), m_entry(std::move(entry))
    {
        setQuery(m_entry->sql);
        setForwardOnly(true);
        setSelect(m_entry->query->isSelect());
        setActive(true);
        setAt(QSql::BeforeFirstRow);
    }
    ~KeptQueryResult() override { m_entry->release(); }

protected:
    // Null once close() has destroyed the entry; the methods below then answer as for an empty
    // result.
    QSqlQuery* query() const { return m_entry->query ? &*m_entry->query : nullptr; }
    QVariant data(int column) override { return query() ? query()->value(column) : QVariant(); }
    bool isNull(int column) override { return !query() || query()->isNull(column); }
    bool reset(const QString&) override { return false; }
    bool fetch(int row) override
    {
        if (row == at() + 1 || (row == 0 && at() == QSql::BeforeFirstRow))
            return fetchNext();
        return false;
    }
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow && fetchNext(); }
    bool fetchNext() override
    {
        if (!query() || !query()->next())
            return false;
        // Before the first row at() is negative, so the first successful step gives 0 and the
        // following ones count up.
        setAt(at() < 0 ? 0 : at() + 1);
        return true;
    }
    bool fetchPrevious() override { return false; }
    bool fetchLast() override { return false; }
    int size() override { return query() ? query()->size() : -1; }
    int numRowsAffected() override { return query() ? query()->numRowsAffected() : -1; }
    QVariant lastInsertId() const override
    {
        return query() ? query()->lastInsertId() : QVariant();
    }
    QSqlRecord record() const override { return query() ? query()->record() : QSqlRecord(); }
    void detachFromResultSet() override
    {
        if (query())
            query()->finish();
    }

private:
    std::shared_ptr<StatementCache::Entry> m_entry;
};

} // namespace

StatementCache::StatementCache(QSqlDatabase connection, const Dialect& dialect)
    : m_connection(std::move(connection)), m_dialect(dialect)
{
}

StatementCache::~StatementCache()
{
    close();
}

// Compiles the text into a new entry, or returns null with `error` set. The entry is neither kept
// nor leased yet: lease() sees to both. On a failure the entry's destructor finalizes whatever was
// prepared.
std::shared_ptr<StatementCache::Entry> StatementCache::prepare(const QString& sql, QSqlError& error)
{
    auto entry = std::make_shared<Entry>();
    entry->sql = sql;
    if (m_dialect.isSqlite()) {
        entry->connection = sqliteHandle(m_connection);
        if (!entry->connection) {
            error = QSqlError(QStringLiteral("Unable to execute statement"),
                              QStringLiteral("The database connection is closed."),
                              QSqlError::StatementError);
            return nullptr;
        }
        const void* tail = nullptr;
        // The length is in bytes and includes the terminating zero: "SELECT 1" has 8 characters
        // and passes 18. The persistent flag tells SQLite that the statement will be held for
        // long.
        const int code = sqlite3_prepare16_v3(entry->connection, sql.constData(),
                                              int((sql.size() + 1) * sizeof(QChar)),
                                              SQLITE_PREPARE_PERSISTENT, &entry->stmt, &tail);
        if (code != SQLITE_OK) {
            error = sqliteError(entry->connection, QStringLiteral("Unable to execute statement"),
                                QSqlError::StatementError, code);
            return nullptr;
        }
        // SQLite compiles the first statement only and points `tail` at what follows. "SELECT 1; "
        // passes, because only blanks remain, while "SELECT 1; SELECT 2" is refused instead of
        // losing its second part silently.
        if (tail && !QString(reinterpret_cast<const QChar*>(tail)).trimmed().isEmpty()) {
            error = QSqlError(QStringLiteral("Unable to execute multiple statements at a time"),
                              QString(), QSqlError::StatementError, QString::number(SQLITE_MISUSE));
            return nullptr;
        }
        return entry;
    }
    // Counted once here, so that run() can compare it with the number of values at every use.
    entry->placeholders = placeholderPositions(sql).size();
    entry->query.emplace(m_connection);
    entry->query->setForwardOnly(true);
    if (!entry->query->prepare(sql)) {
        error = entry->query->lastError();
        return nullptr;
    }
    return entry;
}

// Makes room before inserting, so the new entry, whose lastUse is still 0, cannot evict itself.
// With the cache full and entries last used at 7 (leased), 12 and 40, the one at 12 goes.
void StatementCache::keep(const std::shared_ptr<Entry>& entry)
{
    if (m_entries.size() >= kKeptStatements) {
        auto oldest = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (!it.value()->leased &&
                (oldest == m_entries.end() || it.value()->lastUse < oldest.value()->lastUse))
                oldest = it;
        }
        // Every kept statement is in use, so nothing can go. The new entry stays unkept and
        // release() destroys it after its run.
        if (oldest == m_entries.end())
            return;
        oldest.value()->kept = false;
        oldest.value()->destroy();
        m_entries.erase(oldest);
    }
    entry->kept = true;
    m_entries.insert(entry->sql, entry);
}

// Returns an entry marked as leased, or null with `error` set. The caller must end the lease,
// either with release() or by handing the entry to a result whose destructor does so.
std::shared_ptr<StatementCache::Entry> StatementCache::lease(const QString& sql, QSqlError& error)
{
    std::shared_ptr<Entry> entry;
    const auto found = m_entries.constFind(sql);
    if (found != m_entries.constEnd() && !found.value()->leased) {
        entry = found.value();
    } else {
        entry = prepare(sql, error);
        if (!entry)
            return nullptr;
        // A text already in use keeps its statement; this one serves this run alone.
        if (found == m_entries.constEnd()) {
            keep(entry);
        } else {
            // References to finished single-use statements are dropped here, so the list does not
            // grow with every nested run.
            m_usedOnce.removeIf([](const std::weak_ptr<Entry>& e) { return e.expired(); });
            m_usedOnce << entry;
        }
    }
    entry->leased = true;
    // A counter gives each lease a distinct rank, which a clock might not do for quick successive
    // runs.
    entry->lastUse = ++m_uses;
    return entry;
}

// Leases, binds and executes in one go, so a statement that fails at its start sets `failure` here
// and not at the caller's first next(). `failure` is the sign to test: it is left untouched on
// success.
QSqlQuery StatementCache::run(const QString& sql, const QList<Value>& params,
                              std::optional<Failure>& failure)
{
    QSqlError error;
    std::shared_ptr<Entry> entry = lease(sql, error);
    if (!entry) {
        failure = Failure{error};
        return QSqlQuery();
    }
    if (entry->query && entry->placeholders != params.size()) {
        // Values left bound from an earlier run would fill the gap: the statement runs on its
        // own instead, and fails as it should.
        entry->release();
        QSqlQuery query(m_connection);
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            failure = Failure{query.lastError()};
            return QSqlQuery();
        }
        for (int i = 0; i < params.size(); ++i)
            query.bindValue(i, m_dialect.bindable(params.at(i)));
        if (!query.exec())
            failure = Failure{query.lastError()};
        return query;
    }
    if (entry->query) {
        QSqlQuery& query = *entry->query;
        for (int i = 0; i < params.size(); ++i)
            query.bindValue(i, m_dialect.bindable(params.at(i)));
        if (!query.exec()) {
            // The error is copied before release(), which finishes or destroys the query it comes
            // from.
            const QSqlError error = query.lastError();
            entry->release();
            // Another connection changed a table the kept statement reads, so that its rows
            // changed shape: the server refuses the kept plan. The statement is prepared
            // afresh, once; a retry that fails (inside a transaction the failure has ended it)
            // reports the first error.
            if (error.nativeErrorCode() == QLatin1String(kPlanChanged) && !m_replanning) {
                // Without this the inner run() would lease the same refused statement again.
                // m_replanning limits the recursion to one level: a second refusal inside it is
                // returned as a plain failure.
                forget(sql);
                m_replanning = true;
                std::optional<Failure> again;
                QSqlQuery replanned = run(sql, params, again);
                m_replanning = false;
                if (!again)
                    return replanned;
            }
            failure = Failure{error};
            return QSqlQuery();
        }
        // The QSqlQuery owns the result and the result holds the entry, so the lease ends when the
        // last copy of the query is gone.
        return QSqlQuery(new KeptQueryResult(m_connection.driver(), std::move(entry)));
    }

    sqlite3_stmt* stmt = entry->stmt;
    // The converted values need a home that outlives this function, since strings and byte arrays
    // are bound by pointer; the list moves into the result at the end.
    QList<QVariant> values;
    values.reserve(params.size());
    for (const Value& param : params)
        values << m_dialect.bindable(param);
    // SQLite treats an unbound parameter as Null, so too few values would run and store Nulls
    // unnoticed. The counts must match exactly.
    if (sqlite3_bind_parameter_count(stmt) != values.size()) {
        failure = Failure{QSqlError(QStringLiteral("Parameter count mismatch"), QString(),
                                    QSqlError::StatementError)};
        entry->release();
        return QSqlQuery();
    }
    for (int i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1, the list from 0.
        const int code = bindValue(stmt, i + 1, values.at(i));
        if (code != SQLITE_OK) {
            failure =
                Failure{sqliteError(entry->connection, QStringLiteral("Unable to bind parameters"),
                                    QSqlError::StatementError, code)};
            entry->release();
            return QSqlQuery();
        }
    }
    // This step runs an ordinary write to its end and takes a SELECT to its first row, so a
    // violated constraint or a lock is reported by run() itself.
    const int code = sqlite3_step(stmt);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        failure = Failure{sqliteError(entry->connection, QString::fromLatin1(kFetchFailed),
                                      QSqlError::ConnectionError, code)};
        entry->release();
        return QSqlQuery();
    }
    const bool onFirstRow = code == SQLITE_ROW;
    // A statement that is through holds nothing meanwhile (a read lock, a write's journal).
    if (!onFirstRow)
        sqlite3_reset(stmt);
    // Moving the list passes on its storage without copying the strings, so the pointers bound
    // above remain valid.
    return QSqlQuery(new SqliteStatementResult(m_connection.driver(), std::move(entry),
                                               std::move(values), onFirstRow));
}

// An idle statement is destroyed at once. A leased one only loses its place and its kept flag: its
// reader goes on, and release() destroys it.
void StatementCache::forget(const QString& sql)
{
    const auto found = m_entries.find(sql);
    if (found == m_entries.end())
        return;
    found.value()->kept = false;
    if (!found.value()->leased)
        found.value()->destroy();
    m_entries.erase(found);
}

// Unlike close(), this leaves leased statements readable until their results end. Single-use
// statements need no handling, as they are not handed out again.
void StatementCache::clear()
{
    for (const std::shared_ptr<Entry>& entry : std::as_const(m_entries)) {
        entry->kept = false;
        if (!entry->leased)
            entry->destroy();
    }
    m_entries.clear();
    m_columns = {};
}

// The reference points into a ring of m_columns.size() slots and is good only until its slot is
// taken again or the cache is cleared. With four slots, the fifth different result overwrites the
// first, so a caller that reads deeply nested statements must not hold on to it.
const StatementCache::ResultColumns& StatementCache::columnsOf(const QSqlQuery& query)
{
    // A result is known by its object and its statement's text: a result made later at the
    // address of one gone holds the same columns only when it runs the same statement (a change
    // of the schema forgets them all).
    const QSqlResult* result = query.result();
    const QString sql = query.lastQuery();
    for (const ResultColumns& known : m_columns) {
        if (known.result == result && known.sql == sql)
            return known;
    }
    ResultColumns& columns = m_columns[m_nextColumns];
    m_nextColumns = (m_nextColumns + 1) % m_columns.size();
    const QSqlRecord record = query.record();
    // A result that has not run has no columns: it is asked again the next time.
    columns.result = record.isEmpty() ? nullptr : result;
    columns.sql = sql;
    columns.names.clear();
    columns.dated.clear();
    for (int c = 0; c < record.count(); ++c) {
        columns.names << record.fieldName(c);
        // Decided by the column's name alone, so it needs no row and holds for the whole result.
        columns.dated << m_dialect.restoresDates(columns.names.last());
    }
    return columns;
}

// Finalizes leased statements as well, because SQLite cannot fully close a connection while
// prepared statements remain on it. Results still alive keep their entry, find no statement in it
// and return no more rows. It must run before the connection is closed, and calling it again does
// no harm.
void StatementCache::close()
{
    for (const std::shared_ptr<Entry>& entry : std::as_const(m_entries)) {
        entry->kept = false;
        entry->destroy();
    }
    m_entries.clear();
    for (const std::weak_ptr<Entry>& once : std::as_const(m_usedOnce)) {
        // The result alone owns such an entry; if it is already gone, so is the statement, and the
        // lock yields null.
        if (const std::shared_ptr<Entry> entry = once.lock())
            entry->destroy();
    }
    m_usedOnce.clear();
    m_columns = {};
}

} // namespace vz
