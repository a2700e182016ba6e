#include "support/ReusedPgDatabase.h"

#include <QLocale>
#include <QSqlQuery>

namespace vz::test {

namespace {

const QString kPublic = QStringLiteral("'public'::regnamespace");

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString literal(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

DatabaseTarget pgTarget(const QString& database)
{
    DatabaseTarget t;
    t.backend = Backend::Postgres;
    t.pgConnectOptions = QStringLiteral("dbname=") + database;
    return t;
}

QStringList column(QSqlQuery query)
{
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// Everything a test can change of the schema's make-up: the relations with their columns and
// defaults, the index and view definitions, constraints, triggers and functions.
const QString kShape = QStringLiteral(
    "SELECT md5(coalesce(string_agg(x, E'\\n' ORDER BY x), '')) FROM ("
    " SELECT c.relkind::text || ' ' || c.relname || ' ' || coalesce((SELECT string_agg(a.attnum || "
    "' ' "
    "  || a.attname || ' ' || format_type(a.atttypid, a.atttypmod) || ' ' || a.attnotnull || ' ' "
    "  || a.attisdropped || ' ' || coalesce(pg_get_expr(d.adbin, d.adrelid), ''), ',' "
    "  ORDER BY a.attnum) FROM pg_attribute a LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid "
    "  AND d.adnum = a.attnum WHERE a.attrelid = c.oid AND a.attnum > 0), '') || ' ' || "
    "  CASE c.relkind WHEN 'i' THEN pg_get_indexdef(c.oid) WHEN 'v' THEN pg_get_viewdef(c.oid) "
    "  ELSE '' END AS x FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace"
    " UNION ALL SELECT 'constraint ' || conrelid::regclass || ' ' || conname || ' ' || "
    "  pg_get_constraintdef(oid) FROM pg_constraint WHERE connamespace = 'public'::regnamespace"
    " UNION ALL SELECT 'trigger ' || tgrelid::regclass || ' ' || tgname FROM pg_trigger "
    "  WHERE NOT tgisinternal AND tgrelid IN (SELECT oid FROM pg_class "
    "  WHERE relnamespace = 'public'::regnamespace)"
    " UNION ALL SELECT 'function ' || oid::regprocedure FROM pg_proc "
    "  WHERE pronamespace = 'public'::regnamespace) s");

// The schemas other than the public one (an archive's, a test's own), as a list for DROP SCHEMA.
const QString kSchemaList = QStringLiteral("string_agg(quote_ident(nspname), ', ')");
const QString kOtherSchema =
    QStringLiteral("nspname NOT IN ('public', 'information_schema') AND nspname NOT LIKE 'pg\\_%'");

// Statements as one anonymous block: one round trip, one transaction. The block's quote is one
// that no statement holds.
QString asOneBlock(const QStringList& statements)
{
    const QString body = statements.join(QStringLiteral(";\n")) + QLatin1Char(';');
    QString quote = QStringLiteral("$reset$");
    while (body.contains(quote))
        quote.insert(quote.size() - 1, QLatin1Char('_'));
    return QStringLiteral("DO %1 BEGIN\n%2\nEND %1").arg(quote, body);
}

} // namespace

ReusedPgDatabase::ReusedPgDatabase(QString name, std::function<void(Database&)> build)
    : m_name(std::move(name)), m_build(std::move(build))
{
}

ReusedPgDatabase::~ReusedPgDatabase() = default;

DatabaseTarget ReusedPgDatabase::target() const
{
    return pgTarget(m_name);
}

DatabaseTarget ReusedPgDatabase::fresh()
{
    if (!m_db) {
        make();
    } else {
        bool done = false;
        try {
            done = reset();
        } catch (const DbError& error) {
            // A test may have ended this connection: one more try on a new one, and the database
            // made anew when that fails too.
            qInfo("test database %s: reset failed (%s)", qPrintable(m_name),
                  qPrintable(error.message().section(QLatin1Char('\n'), 0, 0)));
            try {
                openOwnConnection();
                done = reset();
            } catch (const DbError&) {
                make();
                return target();
            }
        }
        if (!done) {
            rebuildPublicSchema();
            record();
        }
    }
    return target();
}

void ReusedPgDatabase::make()
{
    m_db.reset();
    {
        auto admin = Database::open(pgTarget(QStringLiteral("postgres")));
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(m_name)));
        admin->exec(QStringLiteral("CREATE DATABASE %1").arg(quoted(m_name)));
    }
    openOwnConnection();
    m_build(*m_db);
    record();
}

void ReusedPgDatabase::openOwnConnection()
{
    m_db = Database::open(target());
    // A reset waits for the locks of the connections it ended, however long they take to go; a
    // connection that ended by itself before its turn is no news.
    m_db->exec(QStringLiteral("SET lock_timeout = 0"));
    m_db->exec(QStringLiteral("SET client_min_messages = error"));
}

void ReusedPgDatabase::rebuildPublicSchema()
{
    endOtherConnections();
    dropOtherSchemas();
    m_db->exec(QStringLiteral("DROP SCHEMA public CASCADE"));
    m_db->exec(QStringLiteral("CREATE SCHEMA public"));
    m_db->exec(QStringLiteral("GRANT ALL ON SCHEMA public TO PUBLIC"));
    m_build(*m_db);
}

void ReusedPgDatabase::record()
{
    Database& db = *m_db;
    m_shape = shape();
    m_tables = column(db.exec(QStringLiteral("SELECT relname FROM pg_class WHERE relkind = 'r' AND "
                                             "relnamespace = %1 ORDER BY relname")
                                  .arg(kPublic)));
    m_firstRows.clear();
    m_firstRowsHash.clear();
    for (const QString& table : std::as_const(m_tables)) {
        QSqlQuery rows =
            db.exec(QStringLiteral("SELECT json_agg(t)::text, md5(json_agg(t)::text) FROM %1 t")
                        .arg(quoted(table)));
        if (rows.next() && !rows.value(0).isNull()) {
            m_firstRows.insert(table, rows.value(0).toString());
            m_firstRowsHash.insert(table, rows.value(1).toString());
        }
    }
    m_relations.clear();
    QSqlQuery relations =
        db.exec(QStringLiteral("SELECT relname, relpages, reltuples::float8, relallvisible FROM "
                               "pg_class WHERE relnamespace = %1 AND relkind IN ('r', 'i')")
                    .arg(kPublic));
    while (relations.next())
        m_relations.insert(relations.value(0).toString(),
                           Relation{relations.value(1).toLongLong(), relations.value(2).toDouble(),
                                    relations.value(3).toLongLong()});
}

void ReusedPgDatabase::endOtherConnections()
{
    // Waits up to 5 s for each connection to end, so that its locks are gone.
    m_db->exec(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                              "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
}

void ReusedPgDatabase::dropOtherSchemas()
{
    const QString schemas = m_db->scalar(QStringLiteral("SELECT %1 FROM pg_namespace WHERE %2")
                                             .arg(kSchemaList, kOtherSchema))
                                .textOr({});
    dropSchemas(schemas);
}

void ReusedPgDatabase::dropSchemas(const QString& list)
{
    if (!list.isEmpty())
        m_db->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(list));
}

void ReusedPgDatabase::resetDatabaseSettings()
{
    m_db->exec(QStringLiteral("ALTER DATABASE %1 RESET ALL").arg(quoted(m_name)));
    m_db->exec(QStringLiteral("ALTER ROLE ALL IN DATABASE %1 RESET ALL").arg(quoted(m_name)));
}

QString ReusedPgDatabase::shape()
{
    return m_db->scalar(kShape).textOr({});
}

QStringList ReusedPgDatabase::changedTables()
{
    QStringList probes;
    for (const QString& table : std::as_const(m_tables)) {
        const auto first = m_firstRowsHash.constFind(table);
        if (first == m_firstRowsHash.cend())
            probes << QStringLiteral("SELECT %1 WHERE EXISTS (SELECT 1 FROM %2)")
                          .arg(literal(table), quoted(table));
        else
            probes << QStringLiteral("SELECT %1 WHERE (SELECT coalesce(md5(json_agg(t)::text), '') "
                                     "FROM %2 t) <> %3")
                          .arg(literal(table), quoted(table), literal(*first));
    }
    if (probes.isEmpty())
        return {};
    return column(m_db->exec(probes.join(QStringLiteral(" UNION ALL "))));
}

bool ReusedPgDatabase::reset()
{
    // Each statement is a round trip to a server that, on a busy machine, waits its turn for a
    // processor: a reset takes four where nothing but rows changed. The first ends the other
    // connections and looks at everything else a test may have changed.
    QSqlQuery look = m_db->exec(
        QStringLiteral("SELECT (SELECT COUNT(pg_terminate_backend(pid, 5000)) FROM "
                       "pg_stat_activity WHERE datname = current_database() AND pid <> "
                       "pg_backend_pid()), (SELECT %1 FROM pg_namespace WHERE %2), (SELECT "
                       "COUNT(*) FROM pg_db_role_setting WHERE setdatabase = (SELECT oid FROM "
                       "pg_database WHERE datname = current_database())), (%3)")
            .arg(kSchemaList, kOtherSchema, kShape));
    if (!look.next())
        throw DbError(QStringLiteral("The test database's state could not be read."));
    const QString otherSchemas = look.value(1).toString();
    const qint64 settings = look.value(2).toLongLong();
    const QString shapeNow = look.value(3).toString();
    look.finish();
    dropSchemas(otherSchemas);
    // A test that made its database read-only, say, set it for every later connection to it.
    if (settings > 0)
        resetDatabaseSettings();
    if (shapeNow != m_shape)
        return false;

    // The rows as made and the planner's view of the tables as made (no statistics, the sizes
    // as they were) come back in one block, which the server runs as one transaction.
    QStringList steps;
    const QStringList changed = changedTables();
    if (!changed.isEmpty()) {
        QStringList names;
        for (const QString& table : changed)
            names << quoted(table);
        steps << QStringLiteral("TRUNCATE ") + names.join(QStringLiteral(", "));
        for (const QString& table : changed) {
            const auto rows = m_firstRows.constFind(table);
            if (rows != m_firstRows.cend())
                steps << QStringLiteral("INSERT INTO %1 SELECT * FROM "
                                        "json_populate_recordset(NULL::%1, %2::json)")
                             .arg(quoted(table), literal(*rows));
        }
    }
    steps << QStringLiteral("DELETE FROM pg_statistic s USING pg_class c WHERE s.starelid = "
                            "c.oid AND c.relnamespace = %1")
                 .arg(kPublic);
    QStringList sizes;
    for (auto r = m_relations.cbegin(); r != m_relations.cend(); ++r)
        sizes << QStringLiteral("(%1, %2, %3::float4, %4)")
                     .arg(literal(r.key()))
                     .arg(r->pages)
                     .arg(QString::number(r->tuples, 'g', QLocale::FloatingPointShortest))
                     .arg(r->allVisible);
    if (!sizes.isEmpty())
        steps << QStringLiteral("UPDATE pg_class c SET relpages = v.p, reltuples = v.t, "
                                "relallvisible = v.a FROM (VALUES %1) v(n, p, t, a) WHERE "
                                "c.relnamespace = %2 AND c.relname = v.n AND (c.relpages, "
                                "c.reltuples, c.relallvisible) IS DISTINCT FROM (v.p, v.t, v.a)")
                     .arg(sizes.join(QStringLiteral(", ")), kPublic);
    m_db->exec(asOneBlock(steps));
    return true;
}

} // namespace vz::test
