#include "data/LedgerRepair.h"

#include "data/Balances.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Transaction.h"

#include <vector>

namespace vz {

namespace {

struct UnpostedInvoice {
    qint64 invNo = 0;
    qint32 accountNo = 0;
    Value date;
    double received = 0.0;
    double amount = 0.0;
};

// A ledger row whose account is Null does not count as the invoice's row: the repair takes it
// over and gives it the account.
const char* const kUnpostedLines =
    "SELECT p.InvNo, p.AccNo, p.dat, p.Rec, i.Net FROM InvPar p "
    "INNER JOIN Invoice i ON i.InvNo = p.InvNo "
    "WHERE p.InvNo > 0 AND p.AccNo > 3 AND NOT EXISTS "
    "(SELECT 1 FROM AccDet a WHERE a.Invno = p.InvNo AND a.Accno IS NOT NULL) "
    "ORDER BY p.InvNo DESC, p.AccNo, p.dat, p.Rec";

bool sameInvoice(const UnpostedInvoice& invoice, qint64 invNo, qint32 accountNo, const Value& date,
                 double received)
{
    return invoice.invNo == invNo && invoice.accountNo == accountNo && invoice.date == date &&
           invoice.received == received;
}

// The invoices to post, highest number first, one entry per invoice header.
std::vector<UnpostedInvoice> unpostedInvoices(Database& db)
{
    std::vector<UnpostedInvoice> invoices;
    QSqlQuery q = db.exec(QString::fromLatin1(kUnpostedLines));
    while (q.next()) {
        const qint64 invNo = db.read(q, 0).toLong();
        const qint32 accountNo = static_cast<qint32>(db.read(q, 1).toLong());
        const Value date = db.read(q, 2);
        // Nothing received is stored as Null by older windows.
        const double received = db.read(q, 3).numberOr(0.0);
        if (invoices.empty() || !sameInvoice(invoices.back(), invNo, accountNo, date, received))
            invoices.push_back({invNo, accountNo, date, received, 0.0});
        invoices.back().amount += roundHalfAway(db.read(q, 4).numberOr(0.0));
    }
    return invoices;
}

void post(Database& db, const UnpostedInvoice& invoice)
{
    const QString id = db.dialect().rowIdentity();
    const Value rowId = db.scalar(QStringLiteral("SELECT %1 FROM AccDet WHERE Invno = ?").arg(id),
                                  {Value(invoice.invNo)});
    const Value entry(NextNumber(db, QStringLiteral("AccDet"), QStringLiteral("Entry")));
    const QList<Value> values = {
        Value(invoice.accountNo),
        entry,
        Value(0),
        Value(invoice.amount),
        Value(invoice.invNo),
        Value(QStringLiteral("Invoice No : ") + QString::number(invoice.invNo)),
        Value(invoice.received),
        Value(invoice.amount - invoice.received)};
    if (rowId.isEmpty()) {
        QList<Value> params = {Value(NextAccDetNumber(db, invoice.accountNo)), invoice.date};
        params += values;
        db.exec(QStringLiteral("INSERT INTO AccDet (NBR, Dat, Accno, Entry, Loc, CurrAmt, Invno, "
                               "Detail, Debit, Credit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                params);
    } else {
        QList<Value> params = values;
        params << rowId;
        db.exec(QStringLiteral("UPDATE AccDet SET Accno = ?, Entry = ?, Loc = ?, CurrAmt = ?, "
                               "Invno = ?, Detail = ?, Debit = ?, Credit = ? WHERE %1 = ?")
                    .arg(id),
                params);
    }
    RecalcCustomerBalance(db, invoice.accountNo);
}

} // namespace

void FixMissingInv(Database& db)
{
    // Usually nothing is missing: look first without taking the write lock, then list again
    // under it so that two workstations never post the same invoice twice.
    if (unpostedInvoices(db).empty())
        return;
    Transaction tx(db);
    for (const UnpostedInvoice& invoice : unpostedInvoices(db))
        post(db, invoice);
    tx.commit();
}

} // namespace vz
