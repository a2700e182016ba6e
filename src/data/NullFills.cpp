/*
 * Keeps the replacement values for Null columns as data and builds SQL from them. The update and
 * the partial index both take their WHERE from the same condition builder, which keeps them
 * identical when an entry changes. Table names, columns and fills are pasted in as written, so
 * each must already be valid SQL, with text values in their own quotes.
 */
#include "data/NullFills.h"

namespace vz {

const std::vector<TableFill>& fillsBeforeNames()
{
    static const std::vector<TableFill> fills = {
        {"stock",
         {{"Batch", "'0'"},
          {"Pack", "1"},
          {"Bonp", "0"},
          {"Stax", "0"},
          {"Disc", "0"},
          {"Retail", "Tradeprice"},
          {"STP", "Tradeprice"},
          {"cdisc", "15"},
          {"Grop", "'A'"}}},
        {"StockReturn", {}, "ItemCode"},
    };
    return fills;
}

const std::vector<TableFill>& fillsAfterNames()
{
    // "return" carries its double quotes because it is a reserved word in SQL.
    static const std::vector<TableFill> fills = {
        {"Invoice", {{"Stax", "0"}, {"Disc", "0"}}},
        {"stcard",
         {{"Stax", "0"},
          {"Batch", "'0'"},
          {"Disc", "0"},
          {"Bonus", "0"},
          {"retail", "STP"},
          {"STP", "TP"},
          {"cdisc", "0"}}},
        {"PartyNet", {{"Amount", "0"}, {"Op", "0"}}},
        {"\"return\"", {{"Qty", "0"}, {"Bonus", "0"}, {"Amount", "0"}}, "ItemCode"},
        {"AccDet",
         {{"Entry", "1"}, {"CurrAmt", "0"}, {"Debit", "0"}, {"Credit", "0"}, {"Bal", "0"}}},
        {"PartyDet",
         {{"Entry", "1"}, {"CurrAmt", "0"}, {"Credit", "0"}, {"Debit", "0"}, {"Bal", "0"}}},
    };
    return fills;
}

QString unfilledCondition(const TableFill& fill)
{
    QStringList conditions;
    // A Null code makes this comparison Null rather than true, so it does not select the row.
    if (fill.trimmed)
        conditions << QStringLiteral("%1 <> trim(%1)").arg(QString::fromLatin1(fill.trimmed));
    for (const ColumnFill& c : fill.columns)
        conditions << QStringLiteral("%1 IS NULL").arg(QString::fromLatin1(c.column));
    // An entry needs a trimmed column or at least one fill, or the WHERE built from this would be
    // empty.
    return conditions.join(QStringLiteral(" OR "));
}

QString fillSql(const TableFill& fill)
{
    QStringList sets;
    if (fill.trimmed)
        sets << QStringLiteral("%1 = trim(%1)").arg(QString::fromLatin1(fill.trimmed));
    for (const ColumnFill& c : fill.columns) {
        const QString column = QString::fromLatin1(c.column);
        // A row is selected when one column needs filling, so COALESCE protects the others: an
        // Invoice row with Stax 5 and Disc Null keeps 5 and gets Disc 0.
        sets << QStringLiteral("%1 = COALESCE(%1, %2)").arg(column, QString::fromLatin1(c.fill));
    }
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(QString::fromLatin1(fill.table), sets.join(QStringLiteral(", ")),
             unfilledCondition(fill));
}

QStringList unfilledRowIndexesSql()
{
    QStringList result;
    for (const auto* fills : {&fillsBeforeNames(), &fillsAfterNames()}) {
        for (const TableFill& fill : *fills) {
            const QString table = QString::fromLatin1(fill.table);
            // The trimmed column is tested first because StockReturn has no fills, and front() on
            // an empty list is undefined.
            const QString column =
                QString::fromLatin1(fill.trimmed ? fill.trimmed : fill.columns.front().column);
            // The name depends on the table alone: a table entered in both lists would give one
            // name twice, and IF NOT EXISTS would skip the second index.
            const QString name = QStringLiteral("ix_%1_unfilled")
                                     .arg(QString(table).remove(QLatin1Char('"')))
                                     .toLower();
            result << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3) WHERE %4")
                          .arg(name, table, column, unfilledCondition(fill));
        }
    }
    return result;
}

} // namespace vz
