#include "data/DbHelpers.h"

#include <cmath>
#include <limits>

namespace vz {

namespace {

// The numbering rule of every document and master table: the largest value + 1. Nulls are
// passed over, yet a column holding only Nulls has no number to go on from and fails, as does a
// value that is no number. Taking the maximum in SQL spares reading every row of a large table.
qint32 largestPlusOne(Database& db, const QString& table, const QString& column,
                      const QString& condition, const Params& params)
{
    QString sql = QStringLiteral("select max(%1), count(%1), count(*) from %2").arg(column, table);
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    QSqlQuery query = db.exec(sql, params);
    if (!query.next() || db.read(query, 2).toLong() == 0)
        return 1;
    if (db.read(query, 1).toLong() == 0)
        throw ValueError("Invalid use of Null: every " + column.toStdString() + " is empty");

    const Value largest = db.read(query, 0);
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
