#include "accounts/ExpenseStore.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Transaction.h"

namespace vz::accounts {

namespace {

bool stored(Database& db, qint32 number)
{
    return number > 0 &&
           !db.scalar(QStringLiteral("SELECT SNO FROM Expenses WHERE SNO = ?"), {Value(number)})
                .isEmpty();
}

} // namespace

QString headCode(const QString& line)
{
    return line.left(3).trimmed();
}

QString headName(const QString& line)
{
    return line.mid(4).trimmed();
}

qint32 saveExpense(Database& db, const ExpenseEntry& entry,
                   const std::function<void()>& beforeCommit)
{
    Transaction tx(db);
    qint32 number = entry.number;
    const QList<Value> values = {Value(entry.date), Value(entry.head), Value(entry.headName),
                                 Value(entry.details), Value(entry.amount)};
    if (stored(db, number)) {
        db.exec(QStringLiteral("UPDATE Expenses SET dat = ?, EHead = ?, HName = ?, Details = ?, "
                               "Amount = ? WHERE SNO = ?"),
                values + QList<Value>{Value(number)});
    } else {
        number = NextNumber(db, QStringLiteral("Expenses"), QStringLiteral("SNO"));
        db.exec(QStringLiteral("INSERT INTO Expenses (dat, EHead, HName, Details, Amount, SNO) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                values + QList<Value>{Value(number)});
    }
    if (beforeCommit)
        beforeCommit();
    tx.commit();
    return number;
}

bool deleteExpense(Database& db, qint32 number, const std::function<void()>& beforeCommit)
{
    Transaction tx(db);
    if (!stored(db, number))
        return false;
    db.exec(QStringLiteral("DELETE FROM Expenses WHERE SNO = ?"), {Value(number)});
    if (beforeCommit)
        beforeCommit();
    tx.commit();
    return true;
}

} // namespace vz::accounts
