#include "data/Balances.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/Transaction.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace vz {

namespace {

// A figure column of a ledger row. Numbers, nearly every value read, are kept as they are;
// anything else (Null, a number stored as text) is kept as the Value the rest of the tree reads,
// so that it converts, or fails, as everywhere else.
struct Figure {
    std::optional<double> number;
    Value other;

    bool isNull() const { return !number && other.isNull(); }
    double toDouble() const { return number ? *number : other.toDouble(); }
};

Figure readFigure(const Database& db, const QSqlQuery& q, int column)
{
    const QVariant raw = q.value(column);
    if (!raw.isNull()) {
        switch (raw.typeId()) {
        case QMetaType::Double:
            return {raw.toDouble(), {}};
        case QMetaType::LongLong:
        case QMetaType::Int:
            return {static_cast<double>(raw.toLongLong()), {}};
        default:
            break;
        }
    }
    return {std::nullopt, db.read(q, column)};
}

// An invoice row of the customer ledger as the allocation needs it.
struct InvoiceRow {
    Value rowId;
    Figure invNo;
    double amount = 0.0;           // CurrAmt
    Figure settled;                // InvBal as stored
    std::optional<double> balance; // a changed Bal, written together with InvBal
};

bool sameAmount(const Figure& stored, double computed)
{
    return stored.number && *stored.number == computed;
}

// A document row (invoice, purchase card) carries its amount in CurrAmt; a Null CurrAmt counts as
// no document amount, so the row's other column is used.
bool isCharge(const Figure& currAmt)
{
    return !currAmt.isNull() && currAmt.toDouble() > 0.0;
}

// Walks one account's ledger rows in order and writes every balance that changed; `step` gives a
// row's balance from the one before, the amount charged and the amount paid, and `stored` the
// figure a balance is written as. The walk carries the unrounded balance, so that rounding a row
// for storage never feeds into the next one. With `invoices` the same read also collects the
// account's invoice rows (CurrAmt above 0) in walking order, so that the ledger is read once.
struct Walked {
    double balance = 0.0; // the last stored balance (0 without rows)
    double paid = 0.0;    // everything the rows' paid column holds
};

Walked walkLedger(Database& db, const QString& table, const QString& columns,
                  const QString& account, const QString& order, qint32 accountNo,
                  const std::function<double(double, double, double)>& step,
                  const std::function<double(double)>& stored,
                  std::vector<InvoiceRow>* invoices = nullptr)
{
    const QString id = db.dialect().rowIdentity();
    const QString extra = invoices ? QStringLiteral(", Invno, InvBal") : QString();
    // The walk runs as the rows are read and keeps only the balances that changed; they are
    // written once the read is over, since a driver may drop an open result on the next
    // statement.
    struct ChangedBalance {
        Value rowId;
        double balance;
    };
    std::vector<ChangedBalance> changed;
    double balance = 0.0;
    Walked walked;
    {
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT %1, %2, Bal%3 FROM %4 WHERE %5 = ? ORDER BY %6")
                        .arg(id, columns, extra, table, account, order),
                    {Value(accountNo)});
        while (q.next()) {
            const Figure amount = readFigure(db, q, 1);
            const bool charge = isCharge(amount);
            const double charged = charge ? amount.toDouble() : readFigure(db, q, 2).toDouble();
            const double paid = readFigure(db, q, 3).toDouble();
            balance = step(balance, charged, paid);
            walked.paid += paid;
            walked.balance = stored(balance);
            // Only rows whose balance changed are written: a new row at the end touches one row.
            const bool moved = !sameAmount(readFigure(db, q, 4), walked.balance);
            // An invoice row is written once, with its InvBal: on PostgreSQL an update moves
            // the row to a new ctid, so the identity read here would no longer find it.
            if (invoices && charge)
                invoices->push_back({Value::fromVariant(q.value(0)), readFigure(db, q, 5),
                                     amount.toDouble(), readFigure(db, q, 6),
                                     moved ? std::optional<double>(walked.balance) : std::nullopt});
            else if (moved)
                changed.push_back({Value::fromVariant(q.value(0)), walked.balance});
        }
    }
    const QString update = QStringLiteral("UPDATE %1 SET Bal = ? WHERE %2 = ?").arg(table, id);
    for (const ChangedBalance& row : changed)
        db.exec(update, {Value(row.balance), row.rowId});
    return walked;
}

// Puts invoice rows in invoice number order as the engine's ORDER BY Invno gives them: a Null
// number sorts first on SQLite and last on PostgreSQL. Rows of the same number keep their order.
void sortByInvoiceNumber(const Database& db, std::vector<InvoiceRow>& invoices)
{
    const bool nullsFirst = db.dialect().isSqlite();
    const auto before = [nullsFirst](const InvoiceRow& a, const InvoiceRow& b) {
        if (a.invNo.isNull() || b.invNo.isNull()) {
            if (a.invNo.isNull() == b.invNo.isNull())
                return false;
            return a.invNo.isNull() == nullsFirst;
        }
        return a.invNo.toDouble() < b.invNo.toDouble();
    };
    // Invoices are posted in number order, so the walk's order is nearly always the one sought.
    if (!std::is_sorted(invoices.begin(), invoices.end(), before))
        std::stable_sort(invoices.begin(), invoices.end(), before);
}

// Spreads `received` over invoice rows already in invoice number order and writes every InvBal
// that changed, with the row's Bal where the walk changed it.
void allocate(Database& db, const std::vector<InvoiceRow>& invoices, double received)
{
    const QString id = db.dialect().rowIdentity();
    const QString update = QStringLiteral("UPDATE AccDet SET InvBal = ? WHERE %1 = ?").arg(id);
    const QString both =
        QStringLiteral("UPDATE AccDet SET InvBal = ?, Bal = ? WHERE %1 = ?").arg(id);
    const QString balance = QStringLiteral("UPDATE AccDet SET Bal = ? WHERE %1 = ?").arg(id);
    // What is left is kept to the cent, so that an invoice settled by the last of the money
    // gets its exact cents and not a remainder a few billionths off.
    double left = roundToCents(received);
    for (const InvoiceRow& invoice : invoices) {
        const double curr = invoice.amount;
        double settled;
        if (left >= curr) {
            settled = curr;
            left = roundToCents(left - curr);
        } else {
            settled = left;
            left = 0.0;
        }
        const bool settledChanged = !sameAmount(invoice.settled, settled);
        if (settledChanged && invoice.balance)
            db.exec(both, {Value(settled), Value(*invoice.balance), invoice.rowId});
        else if (settledChanged)
            db.exec(update, {Value(settled), invoice.rowId});
        else if (invoice.balance)
            db.exec(balance, {Value(*invoice.balance), invoice.rowId});
    }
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
    // The invoice rows are gathered in one buffer per thread, kept between calls: a busy
    // account's thousand rows in a fresh vector each time came back as fresh pages from the
    // system, and their first touch cost more than the walk.
    thread_local std::vector<InvoiceRow> invoices;
    invoices.clear();
    const Walked walked = walkLedger(
        db, QStringLiteral("AccDet"), QStringLiteral("CurrAmt, credit, Debit"),
        QStringLiteral("Accno"), QStringLiteral("NBR"), accountNo,
        [](double before, double charged, double paid) { return before + charged - paid; },
        roundToCents, &invoices);

    // The account's balance is written only where it changed: a run that changes nothing writes
    // nothing, and its commit has nothing to flush.
    bool found = false;
    bool changed = false;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT BALANCE FROM customer WHERE AccNo = ?"),
                              {Value(accountNo)});
        while (q.next()) {
            found = true;
            changed = changed || !sameAmount(readFigure(db, q, 0), walked.balance);
        }
    }
    if (!found)
        throw DbError(QStringLiteral("Customer account %1 does not exist.").arg(accountNo));
    if (changed)
        db.exec(QStringLiteral("UPDATE customer SET BALANCE = ? WHERE AccNo = ?"),
                {Value(walked.balance), Value(accountNo)});

    // Everything received is the walk's sum of Debit, and the invoices come from the walk's own
    // read: the ledger is not read a second time.
    sortByInvoiceNumber(db, invoices);
    allocate(db, invoices, walked.paid);
    tx.commit();
}

void AllocatePayments(Database& db, qint32 accountNo, double received)
{
    Transaction tx(db);
    std::vector<InvoiceRow> invoices;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1, Invno, CurrAmt, InvBal FROM AccDet WHERE "
                                             "Accno = ? AND CurrAmt > 0 ORDER BY Invno")
                                  .arg(db.dialect().rowIdentity()),
                              {Value(accountNo)});
        while (q.next())
            invoices.push_back({Value::fromVariant(q.value(0)),
                                readFigure(db, q, 1),
                                readFigure(db, q, 2).toDouble(),
                                readFigure(db, q, 3),
                                {}});
    }
    allocate(db, invoices, received);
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
