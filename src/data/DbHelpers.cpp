#include "data/DbHelpers.h"

namespace vz {

Value GetFieldValue(Database& db, const QString& table, const QString& column,
                    const QString& condition, const Params& params)
{
    try {
        return db.scalar(QStringLiteral("select ") + column + QStringLiteral(" from ") + table +
                             QStringLiteral(" where ") + condition,
                         params);
    } catch (const std::exception&) {
        return Value();
    }
}

Value CountRecords(Database& db, const QString& table, const QString& condition,
                   const Params& params)
{
    try {
        return db.scalar(QStringLiteral("select count(*) from ") + table +
                             QStringLiteral(" where ") + condition,
                         params);
    } catch (const std::exception&) {
        return Value();
    }
}

} // namespace vz
