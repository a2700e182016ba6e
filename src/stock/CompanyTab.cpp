/*
 * Supplies the company codes, list entries and statements that a company screen needs. The
 * functions share no state: some read the database at once, while the BoundQuery ones only pair a
 * statement with its parameters for the caller to run. companyListItems() and companyCodeOfItem()
 * belong together, since one puts the code at the front of an entry and the other reads it from
 * there.
 */
#include "stock/CompanyTab.h"

#include "data/Database.h"
#include "data/RowStream.h"
#include "data/TextNumber.h"
#include "data/Value.h"

#include <QSet>

#include <cmath>

namespace vz::stock {

qint64 lowestFreeCompanyCode(Database& db)
{
    QSet<qint64> taken;
    bool any = false;
    QSqlQuery q = db.exec(QStringLiteral("SELECT SNO FROM company"));
    while (q.next()) {
        any = true;
        const Value code = db.read(q, 0);
        // A row whose code is no number takes no code, but it still counts as a row, so a table
        // with only such rows gives 0 and not 1.
        if (code.isNumber())
            taken.insert(code.toLong());
    }
    if (!any)
        return 1;
    // Codes 1, 2 and 4 give 0, and codes 0, 1 and 3 give 2. Negative codes are never met, as the
    // count starts at 0.
    qint64 free = 0;
    while (taken.contains(free))
        ++free;
    return free;
}

QStringList companyListItems(Database& db)
{
    QStringList items;
    RowStream::forEachRow(db, QStringLiteral("SELECT SNO, Name FROM company ORDER BY Name"), {},
                          [&](std::span<const Value> row) {
                              // A blank at least between the code and the name, so that a long
                              // code stays apart.
                              items << row[0].textOr(QString()).leftJustified(8, QLatin1Char(' ')) +
                                           QLatin1Char(' ') + row[1].textOr(QString());
                          });
    return items;
}

qint64 companyCodeOfItem(const QString& item)
{
    // The whole code the entry begins with, however many digits it has.
    return listEntryCode(item).value_or(0);
}

BoundQuery companyItemsQuery(qint64 company)
{
    // The database does the addition, so Qty is Null for an item whose Stock or Bonus is Null.
    return {QStringLiteral("SELECT ItemCode AS Code, ItemName AS Name, Stock + Bonus AS Qty FROM "
                           "stock WHERE Cmp = ? ORDER BY ItemName"),
            {Value(company)}};
}

BoundQuery companyGridQuery()
{
    return {QStringLiteral("SELECT SNO, Name FROM company ORDER BY Name"), {}};
}

std::optional<QString> companyNameOfCode(Database& db, const QString& typed)
{
    // Text that is not a whole 32-bit number ends here, before the database is asked.
    const std::optional<qint32> code = WholeInt32(typed);
    if (!code)
        return std::nullopt;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Name FROM company WHERE SNO = ?"), {Value(*code)});
    std::optional<QString> name;
    // Rows are counted because two companies with the same code must give no name rather than the
    // last one read.
    int rows = 0;
    while (q.next()) {
        ++rows;
        const Value stored = db.read(q, 0);
        // Only a Null name turns into two blanks; a name stored as empty text stays empty.
        name = stored.isNull() ? QStringLiteral("  ") : stored.textOr(QString());
    }
    return rows == 1 ? name : std::nullopt;
}

} // namespace vz::stock
