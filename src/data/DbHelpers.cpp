#include "data/DbHelpers.h"

#include <QSqlRecord>

namespace vz {

namespace {

// Runs a lookup whose failure the caller sees only as the fallback value. On PostgreSQL a failed
// statement spoils the rest of an open transaction, so inside one the lookup runs under a
// savepoint of its own that is rolled back when it fails; the writes around it are kept.
template <typename Result, typename Lookup>
Result swallowingErrors(Database& db, Result fallback, Lookup lookup)
{
    const bool savepoint = !db.dialect().isSqlite() && db.transactionDepth() > 0;
    try {
        if (savepoint)
            db.exec(QStringLiteral("SAVEPOINT vz_lookup"));
        Result result = lookup();
        if (savepoint)
            db.exec(QStringLiteral("RELEASE SAVEPOINT vz_lookup"));
        return result;
    } catch (const std::exception&) {
        if (savepoint) {
            try {
                db.exec(QStringLiteral("ROLLBACK TO SAVEPOINT vz_lookup"));
                db.exec(QStringLiteral("RELEASE SAVEPOINT vz_lookup"));
            } catch (const DbError&) {
                // The transaction was spoilt before the lookup; its owner will see that.
            }
        }
        return fallback;
    }
}

} // namespace

Value GetFieldValue(Database& db, const QString& table, const QString& column,
                    const QString& condition, const Params& params)
{
    return swallowingErrors(db, Value(), [&] {
        return db.scalar(QStringLiteral("select ") + column + QStringLiteral(" from ") + table +
                             QStringLiteral(" where ") + condition,
                         params);
    });
}

Value CountRecords(Database& db, const QString& table, const QString& condition,
                   const Params& params)
{
    return swallowingErrors(db, Value(), [&] {
        const Value count = db.scalar(QStringLiteral("select count(*) from ") + table +
                                          QStringLiteral(" where ") + condition,
                                      params);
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
    return query.next();
}

bool FieldExists(Database& db, const QString& table, const QString& column)
{
    // No row is needed: the result's record carries the column names.
    const QSqlRecord record =
        db.exec(QStringLiteral("select * from ") + table + QStringLiteral(" where 1=0")).record();
    const QString wanted = column.toUpper();
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i).toUpper() == wanted)
            return true;
    }
    return false;
}

std::optional<QSqlQuery> OpenRecordset(Database& db, const QString& statement, const Params& params)
{
    return swallowingErrors(db, std::optional<QSqlQuery>(),
                            [&] { return std::optional<QSqlQuery>(db.exec(statement, params)); });
}

} // namespace vz
