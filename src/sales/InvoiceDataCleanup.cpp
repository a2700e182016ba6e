#include "sales/InvoiceDataCleanup.h"

#include "data/Database.h"
#include "data/Transaction.h"
#include "report/Formatter.h"

#include <QSqlQuery>

namespace vz::sales {

namespace {

// Rounds every value of a numeric stock column to two decimals, as "0.00" shows it. Each
// distinct value is rewritten once, so rows that share a code are treated alike.
void roundColumn(Database& db, const QString& column)
{
    QSqlQuery query =
        db.exec(QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM stock WHERE ") +
                column + QStringLiteral(" IS NOT NULL"));
    QList<double> values;
    while (query.next())
        values << db.read(query, 0).toDouble();
    query.finish();
    for (const double value : values) {
        const double rounded = Formatter::formatNumber(value, QStringLiteral("0.00")).toDouble();
        if (rounded != value) {
            db.exec(QStringLiteral("UPDATE stock SET ") + column + QStringLiteral(" = ? WHERE ") +
                        column + QStringLiteral(" = ?"),
                    {Value(rounded), Value(value)});
        }
    }
}

// A text column: `missing` when Null, the first 49 characters of the trimmed text when that is
// longer than 50, else `otherwise`.
QString textRule(const QString& column, const QString& missing, const QString& otherwise)
{
    return column + QStringLiteral(" = CASE WHEN ") + column + QStringLiteral(" IS NULL THEN ") +
           missing + QStringLiteral(" WHEN LENGTH(TRIM(") + column +
           QStringLiteral(")) > 50 THEN SUBSTR(TRIM(") + column +
           QStringLiteral("), 1, 49) ELSE ") + otherwise + QStringLiteral(" END");
}

} // namespace

void cleanInvoiceData(Database& db)
{
    Transaction transaction(db);
    db.exec(QStringLiteral(
        "UPDATE InvPar SET Name = TRIM(Name), Address = TRIM(Address), City = TRIM(City)"));

    // The batch is a key (the item's batch rows are found by it): a missing one becomes a
    // blank, and a long one stays whole, never cut to 49 characters as the name is.
    db.exec(QStringLiteral("UPDATE stock SET ") +
            textRule(QStringLiteral("ItemName"), QStringLiteral("'Unknown'"),
                     QStringLiteral("TRIM(ItemName)")) +
            QStringLiteral(", Batch = COALESCE(Batch, ' ')"));

    // The trade price first: the retail and sale prices fall back to it.
    db.exec(QStringLiteral(
        "UPDATE stock SET Tradeprice = 1 WHERE Tradeprice IS NULL OR Tradeprice <= 0"));
    roundColumn(db, QStringLiteral("Tradeprice"));
    for (const char* column : {"Bonp", "Stax", "Disc"}) {
        db.exec(
            QStringLiteral("UPDATE stock SET %1 = 0 WHERE %1 IS NULL").arg(QLatin1String(column)));
        roundColumn(db, QLatin1String(column));
    }
    for (const char* column : {"OpBonus", "OpStock", "Stock", "Bonus", "Cmp"}) {
        db.exec(
            QStringLiteral("UPDATE stock SET %1 = 0 WHERE %1 IS NULL").arg(QLatin1String(column)));
    }
    for (const char* column : {"Retail", "STP"}) {
        db.exec(QStringLiteral("UPDATE stock SET %1 = Tradeprice WHERE %1 IS NULL")
                    .arg(QLatin1String(column)));
        roundColumn(db, QLatin1String(column));
    }
    db.exec(QStringLiteral("UPDATE stock SET cdisc = 10 WHERE cdisc IS NULL"));
    roundColumn(db, QStringLiteral("cdisc"));
    transaction.commit();
}

} // namespace vz::sales
