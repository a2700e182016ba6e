/*
 * Turns the differences between SQLite and PostgreSQL into SQL text or converted values, chosen by
 * the backend given at construction. The expression helpers put their argument into the SQL as it
 * stands, so it has to be a column or an SQL expression, not data. bindable and read are
 * counterparts: on SQLite the first writes dates and times as ISO text, and the second restores
 * them for the columns given to setTemporalColumns, which has to be called before read can restore
 * anything.
 */
#include "data/Dialect.h"

namespace vz {

QString Dialect::columnType(ColumnType type) const
{
    const bool pg = m_backend == Backend::Postgres;
    switch (type) {
    case ColumnType::Text:
        return QStringLiteral("TEXT");
    case ColumnType::Integer:
    case ColumnType::YesNo:
        return pg ? QStringLiteral("BIGINT") : QStringLiteral("INTEGER");
    case ColumnType::Real:
        return pg ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("REAL");
    case ColumnType::Date:
        // SQLite: TEXT keeps ISO dates as text (a DATE type would give numeric affinity).
        return pg ? QStringLiteral("DATE") : QStringLiteral("TEXT");
    case ColumnType::Time:
        return pg ? QStringLiteral("TIME") : QStringLiteral("TEXT");
    case ColumnType::Blob:
        return pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
    // BIGSERIAL brings its own sequence; SQLite's INTEGER numbers rows by itself only as the
    // primary key, which the table definition has to declare.
    case ColumnType::Counter:
        return pg ? QStringLiteral("BIGSERIAL") : QStringLiteral("INTEGER");
    }
    return QStringLiteral("TEXT");
}

QString Dialect::yearOf(const QString& expr) const
{
    // SUBSTR counts from 1: of "2024-03-15" this takes "2024", monthOf takes "03" from position 6
    // and dayOf "15" from position 9; the cast drops leading zeros.
    if (isSqlite())
        return QStringLiteral("CAST(SUBSTR(%1, 1, 4) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(expr);
}

QString Dialect::monthOf(const QString& expr) const
{
    if (isSqlite())
        return QStringLiteral("CAST(SUBSTR(%1, 6, 2) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(expr);
}

QString Dialect::dayOf(const QString& expr) const
{
    if (isSqlite())
        return QStringLiteral("CAST(SUBSTR(%1, 9, 2) AS INTEGER)").arg(expr);
    return QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS INTEGER)").arg(expr);
}

QString Dialect::leadingNumber(const QString& expr) const
{
    if (isSqlite())
        return QStringLiteral("CAST(%1 AS REAL)").arg(expr);
    // "12.5 kg" gives 12.5; a text with no leading number gives NULL, which COALESCE makes 0, as
    // SQLite's cast of such a text does.
    return QStringLiteral("COALESCE(CAST(NULLIF(substring(CAST(%1 AS TEXT) from "
                          "'^\\s*[-+]?[0-9]*\\.?[0-9]+'), '') AS DOUBLE PRECISION), 0)")
        .arg(expr);
}

QString Dialect::roundToCents(const QString& expr) const
{
    // SQLite's ROUND reads the value to 15 digits; PostgreSQL's cast to NUMERIC does too.
    if (isSqlite())
        return QStringLiteral("ROUND(%1, 2)").arg(expr);
    // PostgreSQL rounds to a number of places only for NUMERIC, hence the cast there and back.
    return QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC), 2) AS DOUBLE PRECISION)").arg(expr);
}

QString Dialect::asText(const QString& expr) const
{
    return QStringLiteral("CAST(%1 AS TEXT)").arg(expr);
}

QString Dialect::likeIgnoringCase(const QString& column) const
{
    if (isSqlite())
        return QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(column);
    return QStringLiteral("UPPER(%1) LIKE UPPER(?) ESCAPE '\\'").arg(column);
}

QStringList Dialect::beginLockedTransaction() const
{
    // IMMEDIATE takes the write lock at once; a plain BEGIN would let two connections read the
    // same largest number first.
    if (isSqlite())
        return {QStringLiteral("BEGIN IMMEDIATE")};
    // One advisory lock for the whole numbering of documents, released at commit or rollback.
    return {QStringLiteral("BEGIN"), QStringLiteral("SELECT pg_advisory_xact_lock(730521)")};
}

QVariant Dialect::bindable(const Value& value) const
{
    if (isSqlite()) {
        switch (value.kind()) {
        case Value::Kind::Date:
            return value.toDate().toString(Qt::ISODate);
        case Value::Kind::DateTime:
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case Value::Kind::Time:
            return value.toTime().toString(QStringLiteral("HH:mm:ss"));
        default:
            break;
        }
    }
    // Empty and null values both go in as a null of string type, so the column gets SQL NULL.
    if (value.isEmpty() || value.isNull())
        return QVariant(QMetaType(QMetaType::QString));
    return value.toVariant();
}

Value Dialect::read(const QVariant& raw, const QString& columnName) const
{
    Value v = Value::fromVariant(raw);
    if (!isSqlite() || !v.isText() || m_temporal.isEmpty())
        return v;
    const auto it = m_temporal.constFind(columnName.toLower());
    if (it == m_temporal.constEnd())
        return v;
    const QString text = raw.toString();
    if (it.value() == ColumnType::Time) {
        const QTime t = QTime::fromString(text, Qt::ISODate);
        return t.isValid() ? Value(t) : v;
    }
    // Ten characters are a date alone, as in "2024-03-15"; other lengths are read as date and
    // time. Text that does not parse is returned unchanged.
    if (text.size() == 10) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        return d.isValid() ? Value(d) : v;
    }
    const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
    return dt.isValid() ? Value(dt) : v;
}

} // namespace vz
