#include "data/CounterAccounts.h"

#include "data/Database.h"
#include "data/DbHelpers.h"

namespace vz {

void ensureCounterAccounts(Database& db)
{
    const QString table = QStringLiteral("customer");
    QStringList columns{QStringLiteral("AccNo"), QStringLiteral("Name"), QStringLiteral("Terr"),
                        QStringLiteral("BALANCE")};
    QList<Value> values{Value(), Value(QStringLiteral("Counter Sale")), Value(0), Value(0.0)};
    // No mobile number and no identity card, as the customer card stores them; a file from
    // before these columns has them added by its upgrade.
    for (const QString& column : {QStringLiteral("CellNo"), QStringLiteral("CNIC")}) {
        if (FieldExists(db, table, column)) {
            columns << column;
            values << Value(QStringLiteral("000"));
        }
    }
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    for (int account = kFirstCounterAccount; account <= kLastCounterAccount; ++account) {
        if (RecordExists(db, table, QStringLiteral("AccNo"), QStringLiteral("AccNo = ?"),
                         {Value(account)}))
            continue;
        values[0] = Value(account);
        db.exec(insert, values);
    }
}

} // namespace vz
