#include "data/Balances.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/Transaction.h"

#include <cmath>
#include <functional>
#include <vector>

namespace vz {

namespace {

struct LedgerRow {
    Value rowId;
    Value amount; // CurrAmt
    Value charge; // the column charged when CurrAmt is not above 0
    Value paid;   // the column that lowers the balance
    Value stored; // Bal as stored
};

// Reads a ledger's rows of one account in walking order.
std::vector<LedgerRow> readLedger(Database& db, const QString& sql, qint32 accountNo)
{
    std::vector<LedgerRow> rows;
    QSqlQuery q = db.exec(sql, {Value(accountNo)});
    while (q.next())
        rows.push_back({db.read(q, 0), db.read(q, 1), db.read(q, 2), db.read(q, 3), db.read(q, 4)});
    return rows;
}

bool sameAmount(const Value& stored, double computed)
{
    return stored.isNumber() && stored.toDouble() == computed;
}

// A document row (invoice, purchase card) carries its amount in CurrAmt; a Null CurrAmt counts as
// no document amount, so the row's other column is used.
bool isCharge(const Value& currAmt)
{
    return !currAmt.isNull() && currAmt.toDouble() > 0.0;
}

// Walks one account's ledger rows in order and writes every balance that changed; `step` gives a
// row's balance from the one before, the amount charged and the amount paid, and `stored` the
// figure a balance is written as. The walk carries the unrounded balance, so that rounding a row
// for storage never feeds into the next one.
struct Walked {
    double balance = 0.0; // the last stored balance (0 without rows)
    double paid = 0.0;    // everything the rows' paid column holds
};

Walked walkLedger(Database& db, const QString& table, const QString& columns,
                  const QString& account, const QString& order, qint32 accountNo,
                  const std::function<double(double, double, double)>& step,
                  const std::function<double(double)>& stored)
{
    const QString id = db.dialect().rowIdentity();
    const std::vector<LedgerRow> rows =
        readLedger(db,
                   QStringLiteral("SELECT %1, %2, Bal FROM %3 WHERE %4 = ? ORDER BY %5")
                       .arg(id, columns, table, account, order),
                   accountNo);
    const QString update = QStringLiteral("UPDATE %1 SET Bal = ? WHERE %2 = ?").arg(table, id);
    double balance = 0.0;
    Walked walked;
    for (const LedgerRow& row : rows) {
        const double charged = isCharge(row.amount) ? row.amount.toDouble() : row.charge.toDouble();
        const double paid = row.paid.toDouble();
        balance = step(balance, charged, paid);
        walked.paid += paid;
        walked.balance = stored(balance);
        // Only rows whose balance changed are written: a new row at the end touches one row.
        if (!sameAmount(row.stored, walked.balance))
            db.exec(update, {Value(walked.balance), row.rowId});
    }
    return walked;
}

} // namespace

double roundHalfAway(double v)
{
    return std::round(v);
}

void RecalcCustomerBalance(Database& db, qint32 accountNo)
{
    Transaction tx(db);
    // The customer ledger keeps cents: each balance is stored to the cent.
    const Walked walked = walkLedger(
        db, QStringLiteral("AccDet"), QStringLiteral("CurrAmt, credit, Debit"),
        QStringLiteral("Accno"), QStringLiteral("NBR"), accountNo,
        [](double before, double charged, double paid) { return before + charged - paid; },
        roundToCents);

    QSqlQuery set = db.exec(QStringLiteral("UPDATE customer SET BALANCE = ? WHERE AccNo = ?"),
                            {Value(walked.balance), Value(accountNo)});
    if (set.numRowsAffected() == 0)
        throw DbError(QStringLiteral("Customer account %1 does not exist.").arg(accountNo));

    // Everything received is the walk's sum of Debit: the ledger is not read a second time.
    AllocatePayments(db, accountNo, walked.paid);
    tx.commit();
}

void AllocatePayments(Database& db, qint32 accountNo, double received)
{
    Transaction tx(db);
    const QString id = db.dialect().rowIdentity();
    std::vector<std::pair<Value, std::pair<double, Value>>> invoices; // id, CurrAmt, InvBal
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1, CurrAmt, InvBal FROM AccDet WHERE Accno = "
                                             "? AND CurrAmt > 0 ORDER BY Invno")
                                  .arg(id),
                              {Value(accountNo)});
        while (q.next())
            invoices.push_back({db.read(q, 0), {db.read(q, 1).toDouble(), db.read(q, 2)}});
    }
    const QString update = QStringLiteral("UPDATE AccDet SET InvBal = ? WHERE %1 = ?").arg(id);
    // What is left is kept to the cent, so that an invoice settled by the last of the money
    // gets its exact cents and not a remainder a few billionths off.
    double left = roundToCents(received);
    for (const auto& [rowId, amounts] : invoices) {
        const double curr = amounts.first;
        double settled;
        if (left >= curr) {
            settled = curr;
            left = roundToCents(left - curr);
        } else {
            settled = left;
            left = 0.0;
        }
        if (!sameAmount(amounts.second, settled))
            db.exec(update, {Value(settled), rowId});
    }
    tx.commit();
}

void RecalcSupplierBalance(Database& db, qint32 accountNo)
{
    Transaction tx(db);
    // Every supplier balance is a whole amount.
    const double balance =
        walkLedger(
            db, QStringLiteral("PartyDet"), QStringLiteral("CurrAmt, Debit, credit"),
            QStringLiteral("AccNo"), QStringLiteral("SNO"), accountNo,
            [](double before, double due, double paid) {
                return roundHalfAway(before + due - paid);
            },
            [](double balance) { return balance; })
            .balance;

    QSqlQuery set = db.exec(QStringLiteral("UPDATE Topay SET AMT = ? WHERE AccNo = ?"),
                            {Value(balance), Value(accountNo)});
    if (set.numRowsAffected() == 0)
        db.exec(QStringLiteral("INSERT INTO Topay (AccNo, AMT) VALUES (?, ?)"),
                {Value(accountNo), Value(balance)});
    tx.commit();
}

} // namespace vz
