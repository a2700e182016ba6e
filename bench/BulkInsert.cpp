/*
 * Collects bound values row by row in one flat list and writes them as multi-row INSERTs. add()
 * runs the prepared full-size statement whenever the list holds a whole batch, and finish()
 * prepares a shorter one for the remainder. Without finish() those last rows are never written.
 */
#include "BulkInsert.h"

#include <QSqlError>

namespace vz::bench {

namespace {

// Both engines accept this many bound values in one statement (SQLite's oldest limit).
constexpr int kMaxBoundValues = 999;

} // namespace

// `columns` must not be empty, as its size is the divisor. Twelve columns give 999 / 12 = 83 rows,
// or 996 values, per statement.
BulkInsert::BulkInsert(Database& db, const QString& table, const QStringList& columns)
    : m_db(db), m_table(table), m_columns(columns),
      m_rowsPerStatement(std::max<int>(1, kMaxBoundValues / int(columns.size()))), m_full(db.qt())
{
    if (!m_full.prepare(insertSql(m_rowsPerStatement)))
        throw DbError(m_full.lastError().text());
    m_values.reserve(m_rowsPerStatement * columns.size());
}

QString BulkInsert::insertSql(int rows) const
{
    QStringList marks(m_columns.size(), QStringLiteral("?"));
    const QString one = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList all(rows, one);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(m_table, m_columns.join(QStringLiteral(", ")), all.join(QLatin1Char(',')));
}

void BulkInsert::add(std::initializer_list<Value> row)
{
    Q_ASSERT(qsizetype(row.size()) == m_columns.size());
    for (const Value& v : row)
        m_values.append(m_db.dialect().bindable(v));
    if (m_values.size() == m_rowsPerStatement * m_columns.size())
        write(m_full, m_rowsPerStatement);
}

void BulkInsert::finish()
{
    if (m_values.isEmpty())
        return;
    QSqlQuery tail(m_db.qt());
    // With batches of 83, 200 rows leave 34 here.
    const int rows = int(m_values.size() / m_columns.size());
    if (!tail.prepare(insertSql(rows)))
        throw DbError(tail.lastError().text());
    write(tail, rows);
}

void BulkInsert::write(QSqlQuery& statement, int rows)
{
    // Values lie row after row, matching the order of the marks in insertSql().
    for (int i = 0; i < m_values.size(); ++i)
        statement.bindValue(i, m_values.at(i));
    if (!statement.exec())
        throw DbError(QStringLiteral("%1: %2").arg(m_table, statement.lastError().text()));
    m_written += rows;
    m_values.clear();
}

} // namespace vz::bench
