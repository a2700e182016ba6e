#include "data/DbHelpers.h"

#include <cmath>
#include <limits>

namespace vz {

namespace {

// The numbering rule of every document and master table: the largest value + 1, and 1 when no
// row holds a number. Nulls are passed over: rows written without a number (a return's stock
// row, say) never stop the next document from being numbered. The maximum alone is read, which
// an index on the column answers without reading the table.
qint32 largestPlusOne(Database& db, const QString& table, const QString& column,
                      const QString& condition, const Params& params)
{
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition;
    const Value largest =
        db.scalar(QStringLiteral("select max(%1) from %2").arg(column, table) + where, params);
    if (largest.isNull() || largest.isEmpty())
        return 1;

    // One is added before rounding, as the sum is converted to a whole number as a whole.
    const double next = std::nearbyint(largest.toDouble() + 1.0);
    if (next < std::numeric_limits<qint32>::min() || next > std::numeric_limits<qint32>::max())
        throw ValueError("Overflow: the next " + column.toStdString() + " is beyond 32 bits");
    return static_cast<qint32>(next);
}

} // namespace

qint32 NextNumber(Database& db, const QString& table, const QString& column)
{
    return largestPlusOne(db, table, column, {}, {});
}

qint32 NextNumberWhere(Database& db, const QString& table, const QString& column,
                       const QString& condition, const Params& params)
{
    return largestPlusOne(db, table, column, condition, params);
}

qint32 NextNumberWhereC(Database& db, const QString& table, const QString& column,
                        const QString& condition, const Params& params)
{
    return largestPlusOne(db, table, column, condition, params);
}

qint32 NextAccDetNumber(Database& db, qint32 accountNo)
{
    return largestPlusOne(db, QStringLiteral("AccDet"), QStringLiteral("nbr"),
                          QStringLiteral("accno = ?"), {Value(accountNo)});
}

qint32 NextPartyDetSerial(Database& db, qint32 accountNo)
{
    return largestPlusOne(db, QStringLiteral("PartyDet"), QStringLiteral("sno"),
                          QStringLiteral("accno = ?"), {Value(accountNo)});
}

qint32 NextCashSerial(Database& db)
{
    return largestPlusOne(db, QStringLiteral("Cashinhand"), QStringLiteral("sno"), {}, {});
}

} // namespace vz
