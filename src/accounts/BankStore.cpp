/*
 * Reads and writes the banks in Bank, their entries in BStat and the matching cash rows in
 * CashinHand. Nothing but kind, amount and text ties a cash row to its entry, so changing or
 * deleting an entry first reads it as stored, then finds the cash row by those old values. Both
 * then recompute the books and commit in the same transaction. A new entry writes to BStat alone
 * and takes its balance from the bank's last one. The list queries are returned with their
 * parameters for the caller to run.
 */
#include "accounts/BankStore.h"

#include "data/CashBook.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/Transaction.h"

namespace vz::accounts {

namespace {

// These are the values stored in w_D, spelling included; a changed letter here would no longer
// match the rows already in the table.
const QString kDeposit = QStringLiteral("Deposite");
const QString kWithdrawal = QStringLiteral("Withdrawal");
// Indexed by the grid's column, so a column must be 0 to 2. The names go into the SQL text because
// a column name cannot be a bound parameter.
const char* const kBankColumns[3] = {"SNO", "Name", "AccNo"};

// The cash-book row that mirrors an entry: a deposit took the cash out of the book, a
// withdrawal brought it in. Only the first such row (lowest SNO) belongs to the entry.
Value mirrorRow(Database& db, qint32 bank, const StoredBankEntry& stored)
{
    // Must equal the row's Detail character for character, for example "Cash deposited in 3  City
    // Bank". It is built from the name the bank has now.
    const QString detail = (stored.deposit ? QStringLiteral("Cash deposited in ")
                                           : QStringLiteral("Cash withdrawal from ")) +
                           bankLine(db, bank);
    // Searches with the amount the entry had before the change, on the side its kind uses. Without
    // a match the result is empty and the callers leave CashinHand alone.
    return db.scalar(QStringLiteral("SELECT %1 FROM CashinHand WHERE LOC = 7 AND %2 = ? AND "
                                    "Detail = ? ORDER BY SNO LIMIT 1")
                         .arg(db.dialect().rowIdentity(),
                              stored.deposit ? QStringLiteral("Out") : QStringLiteral("Inc")),
                     {Value(stored.amount), Value(detail)});
}

// A changed or removed amount shifts the balances that follow it, so both books are worked out
// again before the commit.
void recomputeBooks(Database& db)
{
    RecalcCashBook(db);
    RepostBankStatements(db);
}

} // namespace

// The two blanks are part of the text mirrorRow searches for. An unknown bank gives its number and
// the blanks alone.
QString bankLine(Database& db, qint32 bank)
{
    const Value name = GetFieldValue(db, QStringLiteral("Bank"), QStringLiteral("Name"),
                                     QStringLiteral("SNO = ?"), {Value(bank)});
    return QString::number(bank) + QStringLiteral("  ") + name.textOr(QString());
}

// "Last" goes by number, not by date: an entry numbered higher but dated earlier still decides the
// balance.
double lastBankBalance(Database& db, qint32 bank)
{
    return db
        .scalar(QStringLiteral("SELECT Bal FROM BStat WHERE BSNo = ? ORDER BY nbr DESC "
                               "LIMIT 1"),
                {Value(bank)})
        .numberOr(0.0);
}

// MAX over an empty table is Null, which gives 1. The numbers present are what counts: with 10, 11
// and 12 stored, the next is 13, and once 12 is deleted it is 12 again.
qint32 nextBankEntryNumber(Database& db)
{
    return qint32(db.scalar(QStringLiteral("SELECT MAX(nbr) FROM BStat")).numberOr(0.0)) + 1;
}

// Both bank and number must match, so another bank's entry is not found. A kind other than
// kDeposit counts as a withdrawal.
std::optional<StoredBankEntry> storedBankEntry(Database& db, qint32 bank, qint32 number)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT w_D, Amount, Detail FROM BStat WHERE BSNo = ? "
                                         "AND nbr = ? ORDER BY nbr"),
                          {Value(bank), Value(number)});
    if (!q.next())
        return std::nullopt;
    // Kept as a Value because it is needed twice, as a number for finding the cash row and as text
    // for the amount box.
    const Value amount = db.read(q, 1);
    return StoredBankEntry{db.read(q, 0).textOr(QString()) == kDeposit, amount.numberOr(0.0),
                           db.read(q, 2).textOr(QString()), amount.textOr(QString())};
}

// The left joins keep a bank that has no entries in the list; its Bal is Null and becomes 0.
std::vector<BankListRow> bankList(Database& db)
{
    // Each bank's last balance comes from its entry with the largest number (numbers are unique
    // across banks); a bank without a number reads the entries of bank 0, as a lookup by
    // number 0 would.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT b.%1, b.SNO, b.Name, b.AccNo, s.Bal FROM Bank b "
                       "LEFT JOIN (SELECT BSNo, MAX(nbr) AS top_nbr FROM BStat GROUP BY BSNo) t "
                       "ON t.BSNo = COALESCE(b.SNO, 0) "
                       "LEFT JOIN BStat s ON s.nbr = t.top_nbr AND s.BSNo = t.BSNo ORDER BY b.SNO")
            .arg(db.dialect().rowIdentity()));
    std::vector<BankListRow> rows;
    while (q.next())
        rows.push_back({db.read(q, 0), db.read(q, 1), db.read(q, 2).textOr(QString()),
                        db.read(q, 3).textOr(QString()), db.read(q, 4).numberOr(0.0)});
    return rows;
}

QString bankAccountNo(Database& db, qint32 bank)
{
    return GetFieldValue(db, QStringLiteral("Bank"), QStringLiteral("AccNo"),
                         QStringLiteral("SNO = ?"), {Value(bank)})
        .textOr(QString());
}

// The window reads the grid by position, so the order of the columns must stay: number, date,
// amount, detail, balance.
BoundQuery bankEntriesQuery(qint32 bank, bool deposits)
{
    return {QStringLiteral("SELECT nbr AS No, dat AS Dated, Amount AS %1, Detail, Bal AS Balance "
                           "FROM BStat WHERE BSNo = ? AND w_D = ? ORDER BY nbr")
                .arg(deposits ? QStringLiteral("Deposit") : QStringLiteral("WithDrawal")),
            {Value(bank), Value(deposits ? kDeposit : kWithdrawal)}};
}

// Both end dates are included, and the order is by number even where dates run differently.
// Balance is the stored running one, so the first printed row already contains the entries from
// before the range.
BoundQuery bankStatementQuery(qint32 bank, const QDate& from, const QDate& to)
{
    return {QStringLiteral("SELECT nbr AS SNO, dat, w_D AS Status, Detail, Amount, Bal AS Balance "
                           "FROM BStat WHERE BSNo = ? AND dat >= ? AND dat <= ? ORDER BY nbr"),
            {Value(bank), Value(from), Value(to)}};
}

namespace {

// Reads the row a RETURNING clause gives, in the order identity, SNO, Name, AccNo. An update that
// matched nothing gives no row and so an empty result.
std::optional<BankListRow> storedBank(Database& db, QSqlQuery q)
{
    if (!q.next())
        return std::nullopt;
    return BankListRow{db.read(q, 0), db.read(q, 1), db.read(q, 2).textOr(QString()),
                       db.read(q, 3).textOr(QString())};
}

} // namespace

// The identity is asked for again in RETURNING, so the caller gets the one valid after the write.
std::optional<BankListRow> setBankColumn(Database& db, const Value& rowId, int column,
                                         const Value& value)
{
    return storedBank(
        db, db.exec(QStringLiteral("UPDATE Bank SET %1 = ? WHERE %2 = ? "
                                   "RETURNING %2, SNO, Name, AccNo")
                        .arg(QLatin1String(kBankColumns[column]), db.dialect().rowIdentity()),
                    {value, rowId}));
}

std::optional<BankListRow> addBank(Database& db, int column, const Value& value)
{
    // With 4 as the largest number, a row begun by the name "City Bank" is inserted as bank 5.
    const Value sno = column == 0 ? value : Value(NextNumber(db, "Bank", "SNO"));
    // The statement has two columns, SNO and one more. When the number itself was typed, Name
    // fills the second place with Null: a typed 9 inserts (9, Null).
    return storedBank(db,
                      db.exec(QStringLiteral("INSERT INTO Bank (SNO, %1) VALUES (?, ?) "
                                             "RETURNING %2, SNO, Name, AccNo")
                                  .arg(QLatin1String(column == 0 ? "Name" : kBankColumns[column]),
                                       db.dialect().rowIdentity()),
                              {sno, column == 0 ? Value::null() : value}));
}

// One entry under the number is enough to keep the bank, hence LIMIT 1.
bool deleteBank(Database& db, const Value& rowId, const Value& sno)
{
    if (!db.scalar(QStringLiteral("SELECT nbr FROM BStat WHERE BSNo = ? LIMIT 1"), {sno}).isEmpty())
        return false;
    db.exec(QStringLiteral("DELETE FROM Bank WHERE %1 = ?").arg(db.dialect().rowIdentity()),
            {rowId});
    return true;
}

qint32 saveBankEntry(Database& db, const BankEntry& entry,
                     const std::function<void()>& beforeCommit)
{
    // Checked before the transaction starts, so an amount over the limit throws with no write
    // begun.
    requireAmountWithinLimit(entry.amount, QStringLiteral("The amount"));
    Transaction tx(db);
    qint32 number = entry.number;
    // The stored values are read before the update because mirrorRow needs the old amount.
    // Changing deposit 12 from 500 to 700 writes 700 to BStat, finds the cash row by Out = 500 and
    // sets that to 700 as well.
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
        // The stored last balance as it is: the new one is kept to the paisa, as a re-post of
        // the bank writes it.
        const double last = lastBankBalance(db, entry.bank);
        // Uses the number settled above, not the typed one. With a last balance of 1000, a
        // withdrawal of 250.5 is stored with Bal 749.5.
        db.exec(QStringLiteral("INSERT INTO BStat (nbr, BSNo, dat, w_D, Detail, Amount, Bal) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {Value(number), Value(entry.bank), Value(entry.date),
                 Value(entry.deposit ? kDeposit : kWithdrawal), Value(entry.detail),
                 Value(entry.amount),
                 Value(roundToCents(entry.deposit ? last + entry.amount : last - entry.amount))});
    }
    // Runs inside the transaction: if the hook throws, the commit below is not reached.
    if (beforeCommit)
        beforeCommit();
    tx.commit();
    return number;
}

bool deleteBankEntry(Database& db, qint32 bank, qint32 number,
                     const std::function<void()>& beforeCommit)
{
    Transaction tx(db);
    // Read before the delete, since kind and amount are needed afterwards to find the cash row.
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
    // Needed even when no cash row was found, because the bank's later balances still contain the
    // deleted amount.
    recomputeBooks(db);
    if (beforeCommit)
        beforeCommit();
    tx.commit();
    return true;
}

} // namespace vz::accounts
