#include "data/ServerCursor.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/NamedParameters.h"

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <libpq-fe.h>

#include <atomic>

namespace vz {

namespace {

std::atomic<quint64> g_cursors{0};

// Cursors whose owner went while their connection was busy, by connection: they are closed
// before the next cursor is declared there.
QMutex g_leftMutex;
QHash<QString, QStringList> g_left;

PGconn* postgresHandle(const QSqlDatabase& connection)
{
    if (!connection.isValid() || !connection.isOpen())
        return nullptr;
    const QVariant handle = connection.driver()->handle();
    // Qt names the handle by the client library's own struct.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

PGTransactionStatusType status(const QSqlDatabase& connection)
{
    PGconn* handle = postgresHandle(connection);
    return handle ? PQtransactionStatus(handle) : PQTRANS_UNKNOWN;
}

// A DECLARE cannot be prepared, so its values are written into the statement as literals, quoted
// by the driver exactly as it quotes them for the EXECUTE of its own prepared statements.
QString withLiterals(const QSqlDriver& driver, const Dialect& dialect, const QString& sql,
                     const Params& params)
{
    const QList<qsizetype> places = placeholderPositions(sql);
    if (places.size() != params.size())
        throw DbError(QStringLiteral("The statement's parameters and values differ in number."));
    QString out;
    out.reserve(sql.size() + 16 * params.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < places.size(); ++i) {
        out += QStringView(sql).mid(from, places.at(i) - from);
        const QVariant value = dialect.bindable(params.at(i));
        QSqlField field(QString(), value.metaType());
        if (!value.isNull())
            field.setValue(value);
        out += driver.formatValue(field);
        from = places.at(i) + 1;
    }
    out += QStringView(sql).mid(from);
    return out;
}

void closeLeftCursors(Database& db, const QString& connection)
{
    QStringList names;
    {
        QMutexLocker lock(&g_leftMutex);
        names = g_left.take(connection);
    }
    for (const QString& name : names) {
        try {
            db.exec(QStringLiteral("CLOSE ") + name);
        } catch (const DbError&) {
            // Gone with its transaction or its session already.
        }
    }
}

} // namespace

bool ServerCursor::canDeclare(Database& db)
{
    if (db.backend() != Backend::Postgres || db.transactionDepth() > 0)
        return false;
    const PGTransactionStatusType now = status(db.qt());
    // A statement whose rows are still coming is cut off by the next one anyway.
    return now == PQTRANS_IDLE || now == PQTRANS_ACTIVE;
}

ServerCursor::ServerCursor(Database& db, const QString& statement, const Params& params, Kind kind)
    : m_name(QStringLiteral("vz_rows_%1").arg(++g_cursors))
{
    Database* on = &db;
    if (kind == Kind::Streamed) {
        const std::shared_ptr<Database::SpareConnections> spares = db.spareConnections();
        m_spares = spares;
        while (!m_reader && !spares->idle.empty()) {
            m_reader = std::move(spares->idle.back());
            spares->idle.pop_back();
            if (!postgresHandle(m_reader->qt()) || status(m_reader->qt()) != PQTRANS_IDLE)
                m_reader.reset(); // gone with its session
        }
        if (!m_reader) {
            m_reader = db.openSecond();
            // Sent a page at a time as the server finds its rows: planned for its first ones.
            m_reader->exec(QStringLiteral("RESET cursor_tuple_fraction"));
        }
        on = m_reader.get();
        on->exec(QStringLiteral("START TRANSACTION READ ONLY"));
    } else {
        closeLeftCursors(db, db.qt().connectionName());
    }
    m_connection = on->qt().connectionName();
    const QSqlDatabase connection = on->qt();
    on->exec(QStringLiteral("DECLARE ") + m_name +
             (kind == Kind::Streamed ? QStringLiteral(" NO SCROLL CURSOR FOR ")
                                     : QStringLiteral(" NO SCROLL CURSOR WITH HOLD FOR ")) +
             withLiterals(*connection.driver(), on->dialect(), statement, params));
}

ServerCursor::~ServerCursor()
{
    if (m_reader) {
        // The transaction ends and the cursor with it; the connection is kept for the next one
        // where the session is still there, else it closes.
        const std::shared_ptr<Database::SpareConnections> spares = m_spares.lock();
        if (!spares || spares->idle.size() >= Database::SpareConnections::kKept)
            return;
        try {
            m_reader->exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
            return; // the connection broke: it closes
        }
        if (status(m_reader->qt()) == PQTRANS_IDLE)
            spares->idle.push_back(std::move(m_reader));
        return;
    }
    const QSqlDatabase connection = QSqlDatabase::database(m_connection, false);
    if (!postgresHandle(connection))
        return; // the session, and its cursors with it, has ended
    if (isFree()) {
        QSqlQuery close(connection);
        if (close.exec(QStringLiteral("CLOSE ") + m_name))
            return;
    }
    QMutexLocker lock(&g_leftMutex);
    g_left[m_connection] << m_name;
}

QSqlQuery ServerCursor::fetch(int count)
{
    const QSqlDatabase connection = QSqlDatabase::database(m_connection, false);
    if (!postgresHandle(connection))
        throw DbError(QStringLiteral("The database connection is closed."));
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    const QString how =
        count < 0 ? QStringLiteral("ALL") : QStringLiteral("FORWARD %1").arg(std::max(count, 1));
    if (!query.exec(QStringLiteral("FETCH ") + how + QStringLiteral(" FROM ") + m_name))
        throw DbError(query.lastError().text(), query.lastError().nativeErrorCode());
    return query;
}

bool ServerCursor::isFree() const
{
    // A streamed cursor's connection is its own, in the transaction that holds the cursor.
    return status(QSqlDatabase::database(m_connection, false)) ==
           (m_reader ? PQTRANS_INTRANS : PQTRANS_IDLE);
}

bool ServerCursor::isOpen() const
{
    return postgresHandle(QSqlDatabase::database(m_connection, false)) != nullptr;
}

} // namespace vz
