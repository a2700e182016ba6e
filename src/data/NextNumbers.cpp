#include "data/DbHelpers.h"

#include <cmath>
#include <limits>

namespace vz {

namespace {

// The numbering rule of every document and master table: the largest value + 1, and 1 when no
// row holds a number. Nulls are passed over: rows written without a number (a return's stock
// row, say) never stop the next document from being numbered. The maximum alone is read, which
// an index on the column answers without reading the table.
qint32 following(const Value& largest, const QString& column)
{
    if (largest.isNull() || largest.isEmpty())
        return 1;

    // One is added before rounding, as the sum is converted to a whole number as a whole.
    const double next = std::nearbyint(largest.toDouble() + 1.0);
    if (next < std::numeric_limits<qint32>::min() || next > std::numeric_limits<qint32>::max())
        throw ValueError("Overflow: the next " + column.toStdString() + " is beyond 32 bits");
    return static_cast<qint32>(next);
}

qint32 largestPlusOne(Database& db, const QString& table, const QString& column,
                      const QString& condition, const Params& params)
{
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition;
    return following(
        db.scalar(QStringLiteral("select max(%1) from %2").arg(column, table) + where, params),
        column);
}

// The next row number of each account in a ledger, all accounts in one read. Each account's
// largest number is its own sub-select, which the engines answer from the ledger's index on the
// account and number at once; grouping the accounts' rows instead read every one of them.
QHash<qint32, qint32> nextPerAccount(Database& db, const QString& table, const QString& column,
                                     const QList<qint32>& accounts)
{
    QHash<qint32, qint32> next;
    constexpr qsizetype kPerRead = 250; // SQLite takes up to 500 selects in one compound
    for (qsizetype from = 0; from < accounts.size(); from += kPerRead) {
        const QList<qint32> part = accounts.mid(from, kPerRead);
        QString accountsTable;
        QList<Value> values;
        if (db.dialect().isSqlite()) {
            QStringList rows;
            for (qint32 account : part) {
                rows << QStringLiteral("select cast(? as integer) as accno");
                values << Value(account);
            }
            accountsTable = QStringLiteral("(%1) a").arg(rows.join(QStringLiteral(" union all ")));
        } else {
            // One array: planned at once, where a compound of single rows took longer to plan
            // than to read.
            accountsTable = QStringLiteral("unnest(cast(? as bigint[])) as a(accno)");
            values << Dialect::numberArray(part);
        }
        QSqlQuery q = db.exec(QStringLiteral("select a.accno, (select max(%1) from %2 d where "
                                             "d.accno = a.accno) from %3")
                                  .arg(column, table, accountsTable),
                              values);
        while (q.next())
            next.insert(qint32(q.value(0).toLongLong()), following(db.read(q, 1), column));
    }
    for (qint32 account : accounts) {
        if (!next.contains(account))
            next.insert(account, 1);
    }
    return next;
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

QHash<qint32, qint32> NextPartyDetSerials(Database& db, const QList<qint32>& accountNos)
{
    return nextPerAccount(db, QStringLiteral("PartyDet"), QStringLiteral("sno"), accountNos);
}

qint32 NumberAfter(const Value& largest, const QString& column)
{
    return following(largest, column);
}

qint32 NextCashSerial(Database& db)
{
    return largestPlusOne(db, QStringLiteral("Cashinhand"), QStringLiteral("sno"), {}, {});
}

} // namespace vz
