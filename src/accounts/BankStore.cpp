#include "accounts/BankStore.h"

#include "data/Balances.h"
#include "data/CashBook.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Transaction.h"

namespace vz::accounts {

namespace {

const QString kDeposit = QStringLiteral("Deposite");
const QString kWithdrawal = QStringLiteral("Withdrawal");

// The cash-book row that mirrors an entry: a deposit took the cash out of the book, a
// withdrawal brought it in. Only the first such row (lowest SNO) belongs to the entry.
Value mirrorRow(Database& db, qint32 bank, const StoredBankEntry& stored)
{
    const QString detail = (stored.deposit ? QStringLiteral("Cash deposited in ")
                                           : QStringLiteral("Cash withdrawal from ")) +
                           bankLine(db, bank);
    return db.scalar(QStringLiteral("SELECT %1 FROM CashinHand WHERE LOC = 7 AND %2 = ? AND "
                                    "Detail = ? ORDER BY SNO LIMIT 1")
                         .arg(db.dialect().rowIdentity(),
                              stored.deposit ? QStringLiteral("Out") : QStringLiteral("Inc")),
                     {Value(stored.amount), Value(detail)});
}

void recomputeBooks(Database& db)
{
    RecalcCashBook(db);
    RepostBankStatements(db);
}

} // namespace

QString bankLine(Database& db, qint32 bank)
{
    const Value name = GetFieldValue(db, QStringLiteral("Bank"), QStringLiteral("Name"),
                                     QStringLiteral("SNO = ?"), {Value(bank)});
    return QString::number(bank) + QStringLiteral("  ") + name.textOr(QString());
}

double lastBankBalance(Database& db, qint32 bank)
{
    return db
        .scalar(QStringLiteral("SELECT Bal FROM BStat WHERE BSNo = ? ORDER BY nbr DESC "
                               "LIMIT 1"),
                {Value(bank)})
        .numberOr(0.0);
}

qint32 nextBankEntryNumber(Database& db)
{
    return qint32(db.scalar(QStringLiteral("SELECT MAX(nbr) FROM BStat")).numberOr(0.0)) + 1;
}

std::optional<StoredBankEntry> storedBankEntry(Database& db, qint32 bank, qint32 number)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT w_D, Amount FROM BStat WHERE BSNo = ? AND "
                                         "nbr = ? ORDER BY nbr"),
                          {Value(bank), Value(number)});
    if (!q.next())
        return std::nullopt;
    return StoredBankEntry{db.read(q, 0).textOr(QString()) == kDeposit,
                           db.read(q, 1).numberOr(0.0)};
}

qint32 saveBankEntry(Database& db, const BankEntry& entry,
                     const std::function<void()>& beforeCommit)
{
    Transaction tx(db);
    qint32 number = entry.number;
    if (const auto stored = storedBankEntry(db, entry.bank, entry.number)) {
        db.exec(QStringLiteral("UPDATE BStat SET Detail = ?, Amount = ? WHERE BSNo = ? AND "
                               "nbr = ?"),
                {Value(entry.detail), Value(entry.amount), Value(entry.bank), Value(number)});
        const Value mirror = mirrorRow(db, entry.bank, *stored);
        if (!mirror.isEmpty())
            db.exec(QStringLiteral("UPDATE CashinHand SET %1 = ? WHERE %2 = ?")
                        .arg(stored->deposit ? QStringLiteral("Out") : QStringLiteral("Inc"),
                             db.dialect().rowIdentity()),
                    {Value(entry.amount), mirror});
        recomputeBooks(db);
    } else {
        // Another bank may hold the typed number: a new entry never shares one.
        if (number <= 0 ||
            !db.scalar(QStringLiteral("SELECT nbr FROM BStat WHERE nbr = ?"), {Value(number)})
                 .isEmpty())
            number = nextBankEntryNumber(db);
        const double last = roundHalfAway(lastBankBalance(db, entry.bank));
        db.exec(QStringLiteral("INSERT INTO BStat (nbr, BSNo, dat, w_D, Detail, Amount, Bal) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {Value(number), Value(entry.bank), Value(entry.date),
                 Value(entry.deposit ? kDeposit : kWithdrawal), Value(entry.detail),
                 Value(entry.amount),
                 Value(entry.deposit ? last + entry.amount : last - entry.amount)});
    }
    if (beforeCommit)
        beforeCommit();
    tx.commit();
    return number;
}

bool deleteBankEntry(Database& db, qint32 bank, qint32 number,
                     const std::function<void()>& beforeCommit)
{
    Transaction tx(db);
    const auto stored = storedBankEntry(db, bank, number);
    if (!stored)
        return false;
    db.exec(QStringLiteral("DELETE FROM BStat WHERE BSNo = ? AND nbr = ?"),
            {Value(bank), Value(number)});
    const Value mirror = mirrorRow(db, bank, *stored);
    if (!mirror.isEmpty())
        db.exec(
            QStringLiteral("DELETE FROM CashinHand WHERE %1 = ?").arg(db.dialect().rowIdentity()),
            {mirror});
    recomputeBooks(db);
    if (beforeCommit)
        beforeCommit();
    tx.commit();
    return true;
}

} // namespace vz::accounts
