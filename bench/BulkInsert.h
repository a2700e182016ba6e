#pragma once

#include "data/Database.h"

#include <QSqlQuery>
#include <QStringList>
#include <initializer_list>

namespace vz::bench {

// Appends many rows to one table. Rows are gathered into a multi-row INSERT that is prepared once
// and run again and again with fresh bound values: preparing a statement per row would cost
// more than the row itself. Call finish() to write the rows still held.
class BulkInsert {
public:
    BulkInsert(Database& db, const QString& table, const QStringList& columns);

    // One row, in the order of the columns given to the constructor.
    void add(std::initializer_list<Value> row);
    void finish();
    qint64 rowsWritten() const { return m_written; }

private:
    QString insertSql(int rows) const;
    void write(QSqlQuery& statement, int rows);

    Database& m_db;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    QSqlQuery m_full;
    QList<QVariant> m_values;
    qint64 m_written = 0;
};

} // namespace vz::bench
