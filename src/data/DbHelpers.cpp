/*
 * Builds small select statements from table, column and condition texts, binds the parameters and
 * runs them on the caller's Database. The value, count and recordset lookups run inside
 * ignoringErrors, so a failed statement becomes an empty result, while the two existence checks
 * let DbError reach the caller.
 */
#include "data/DbHelpers.h"

#include "data/IgnoringErrors.h"

#include <QSqlRecord>

namespace vz {

Value GetFieldValue(Database& db, const QString& table, const QString& column,
                    const QString& condition, const Params& params)
{
    // A misspelt column looks the same as no matching row here; RecordExists tells the two apart
    // by raising.
    return ignoringErrors(db, Value(), [&] {
        return db.scalar(QStringLiteral("select ") + column + QStringLiteral(" from ") + table +
                             QStringLiteral(" where ") + condition,
                         params);
    });
}

Value CountRecords(Database& db, const QString& table, const QString& condition,
                   const Params& params)
{
    return ignoringErrors(db, Value(), [&] {
        const Value count = db.scalar(QStringLiteral("select count(*) from ") + table +
                                          QStringLiteral(" where ") + condition,
                                      params);
        // No matching row gives 0, so an Empty result means the statement failed.
        return Value(static_cast<qint32>(count.toLong()));
    });
}

bool RecordExists(Database& db, const QString& table, const QString& column,
                  const QString& condition, const Params& params)
{
    // The column is selected so that a misspelt one fails here as it would for the caller.
    QSqlQuery query = db.exec(QStringLiteral("select ") + column + QStringLiteral(" from ") +
                                  table + QStringLiteral(" where ") + condition,
                              params);
    // A row whose column is Null still counts.
    return query.next();
}

bool FieldExists(Database& db, const QString& table, const QString& column)
{
    // No row is needed: the result's record carries the column names.
    const QSqlRecord record =
        db.exec(QStringLiteral("select * from ") + table + QStringLiteral(" where 1=0")).record();
    // Both sides are upper-cased, so "AccNo" matches the "accno" PostgreSQL reports for an
    // unquoted name.
    const QString wanted = column.toUpper();
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i).toUpper() == wanted)
            return true;
    }
    return false;
}

std::optional<QSqlQuery> OpenRecordset(Database& db, const QString& statement, const Params& params)
{
    // A statement that succeeds without rows still returns a query, whose first next() is false.
    return ignoringErrors(db, std::optional<QSqlQuery>(),
                          [&] { return std::optional<QSqlQuery>(db.exec(statement, params)); });
}

} // namespace vz
