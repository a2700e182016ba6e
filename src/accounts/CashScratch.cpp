#include "accounts/CashScratch.h"

#include "data/CashBook.h"
#include "data/Database.h"
#include "data/Transaction.h"

#include <cmath>

namespace vz::accounts {

void rebuildTempCash(Database& db)
{
    const Dialect& d = db.dialect();
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(d.temporaryTable("TempCash")));
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE TempCash (LOC %1, Typ %2, Code %1, DAT %3, "
                           "RefNo %1, Details0 %2, AmtIn %4, AmtOut %4)")
                .arg(d.columnType(ColumnType::Integer), d.columnType(ColumnType::Text),
                     d.columnType(ColumnType::Date), d.columnType(ColumnType::Real)));
    db.exec(QStringLiteral("INSERT INTO %1 (LOC, Typ, Code, DAT, RefNo, Details0, AmtIn, AmtOut) "
                           "SELECT LOC, Typ, Code, DAT, RefNo, Details0, AmtIn, AmtOut "
                           "FROM QCashTran")
                .arg(d.temporaryTable("TempCash")));
}

bool postCashCorrection(Database& db, double amount, const QDate& today,
                        const std::function<void()>& beforeCommit)
{
    if (amount == 0.0)
        return false;
    const double size = std::abs(amount);
    const double in = amount > 0 ? size : 0.0;
    const double out = amount > 0 ? 0.0 : size;
    {
        Transaction tx(db);
        PostCashLine(db, 0, 0,
                     amount > 0 ? QStringLiteral("Adjsutment of Balance")
                                : QStringLiteral("Correction of Op Bal"),
                     in, out, today, 0, 0);
        if (beforeCommit)
            beforeCommit();
        tx.commit();
    }
    // The list shows the correction at once, under the one text it gives both kinds.
    db.exec(QStringLiteral("INSERT INTO %1 (LOC, Typ, Code, DAT, RefNo, Details0, AmtIn, AmtOut) "
                           "VALUES (0, 'Cash Adjustment', 0, ?, 0, 'Adjsutment of Balance', ?, ?)")
                .arg(db.dialect().temporaryTable("TempCash")),
            {Value(today), Value(in), Value(out)});
    return true;
}

} // namespace vz::accounts
