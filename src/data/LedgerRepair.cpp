#include "data/LedgerRepair.h"
#include "data/Money.h"

#include "data/Balances.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Transaction.h"

#include <QSet>

#include <vector>

namespace vz {

namespace {

// Starts from the headers: the numbers are found in the headers' (InvNo, AccNo) index, each
// looked up in the ledger's (Invno, Accno) index, and only the few headers left over are read,
// with their lines. A ledger row whose account is Null does not count as the invoice's row: the
// repair takes it over and gives it the account.
const char* const kUnpostedHeaders =
    "SELECT p.InvNo, p.AccNo, p.Name, p.dat, p.Rec FROM InvPar p "
    "WHERE p.AccNo > 3 AND p.InvNo IN "
    "(SELECT q.InvNo FROM InvPar q WHERE q.InvNo > 0 AND q.AccNo > 3 AND NOT EXISTS "
    "(SELECT 1 FROM AccDet a WHERE a.Invno = q.InvNo AND a.Accno IS NOT NULL)) "
    "ORDER BY p.InvNo DESC, p.AccNo, p.Name, p.dat, p.Rec";

// Whether any invoice lacks its ledger row (PostgreSQL): the numbers alone, in the order of both
// indexes. On PostgreSQL the listing above becomes a parallel plan in which every worker reads the
// whole ledger index (230 to 500 ms on a busy machine); this asks for the first number of a merge
// of the two indexes in one process (60 to 80 ms). The listing is read only when it has rows.
const char* const kFirstUnpostedNumber =
    "SELECT q.InvNo FROM InvPar q WHERE q.InvNo > 0 AND q.AccNo > 3 AND NOT EXISTS "
    "(SELECT 1 FROM AccDet a WHERE a.Invno = q.InvNo AND a.Accno IS NOT NULL) "
    "ORDER BY q.InvNo LIMIT 1";

// The same numbers on SQLite as an ordered EXCEPT: SQLite has no merge join, but it merges the
// two sides of an ordered compound, each walked in order through its index, where the lookup of
// every header's number in the ledger's index took about three times as long. PostgreSQL keeps
// the form above, read only when the question below finds a number.
const char* const kUnpostedHeadersMerged =
    "SELECT p.InvNo, p.AccNo, p.Name, p.dat, p.Rec FROM InvPar p "
    "WHERE p.AccNo > 3 AND p.InvNo IN "
    "(SELECT InvNo FROM InvPar WHERE InvNo > 0 AND AccNo > 3 EXCEPT "
    "SELECT Invno FROM AccDet WHERE Invno > 0 AND Accno IS NOT NULL ORDER BY 1) "
    "ORDER BY p.InvNo DESC, p.AccNo, p.Name, p.dat, p.Rec";

bool sameInvoice(const UnpostedInvoice& a, const UnpostedInvoice& b)
{
    return a.invNo == b.invNo && a.accountNo == b.accountNo && a.name == b.name &&
           a.date == b.date && a.received == b.received;
}

} // namespace

std::vector<UnpostedInvoice> unpostedInvoices(Database& db)
{
    // The headers are read to the end before their lines: a connection reads one result at a time.
    std::vector<std::pair<UnpostedInvoice, Value>> headers;
    const bool sqlite = db.dialect().isSqlite();
    // SQLite's merged listing is as quick as the question whether it has rows.
    if (!sqlite && !db.exec(QString::fromLatin1(kFirstUnpostedNumber)).next())
        return {};
    {
        QSqlQuery q =
            db.exec(QString::fromLatin1(sqlite ? kUnpostedHeadersMerged : kUnpostedHeaders));
        while (q.next()) {
            UnpostedInvoice header;
            header.invNo = db.read(q, 0).toLong();
            header.accountNo = static_cast<qint32>(db.read(q, 1).toLong());
            header.name = db.read(q, 2);
            header.date = db.read(q, 3);
            // Nothing received is stored as Null by older windows.
            header.received = db.read(q, 4).numberOr(0.0);
            headers.emplace_back(std::move(header), db.read(q, 0));
        }
    }
    std::vector<UnpostedInvoice> invoices;
    for (const auto& [header, number] : headers) {
        // A header without lines is no invoice. A header stored twice counts every line once
        // per copy, as the two copies together stand for the invoice.
        bool hasLines = false;
        double amount = 0.0;
        QSqlQuery lines =
            db.exec(QStringLiteral("SELECT Net FROM Invoice WHERE InvNo = ?"), {number});
        while (lines.next()) {
            hasLines = true;
            amount += roundHalfAway(db.read(lines, 0).numberOr(0.0));
        }
        if (!hasLines)
            continue;
        if (invoices.empty() || !sameInvoice(invoices.back(), header))
            invoices.push_back(header);
        invoices.back().amount += amount;
    }
    return invoices;
}

void postToLedger(Database& db, const UnpostedInvoice& invoice)
{
    const QString id = db.dialect().rowIdentity();
    const Value rowId =
        db.scalar(QStringLiteral("SELECT %1 FROM AccDet WHERE Invno = ? ORDER BY %1").arg(id),
                  {Value(invoice.invNo)});
    const Value entry(NextNumber(db, QStringLiteral("AccDet"), QStringLiteral("Entry")));
    const QList<Value> values = {
        Value(invoice.accountNo),
        entry,
        Value(0),
        Value(invoice.amount),
        Value(invoice.invNo),
        Value(QStringLiteral("Invoice No : ") + QString::number(invoice.invNo)),
        amountValue(invoice.received),
        amountValue(invoice.amount - invoice.received)};
    if (rowId.isEmpty()) {
        QList<Value> params = {Value(NextAccDetNumber(db, invoice.accountNo)), invoice.date};
        params += values;
        db.exec(QStringLiteral("INSERT INTO AccDet (NBR, Dat, Accno, Entry, Loc, CurrAmt, Invno, "
                               "Detail, Debit, Credit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                params);
    } else {
        // The listed invoice's row has no account: it joins the customer's ledger at its end,
        // with the customer's next number, as a new row would.
        QList<Value> params = {Value(NextAccDetNumber(db, invoice.accountNo))};
        params += values;
        params << rowId;
        db.exec(QStringLiteral("UPDATE AccDet SET NBR = ?, Accno = ?, Entry = ?, Loc = ?, "
                               "CurrAmt = ?, Invno = ?, Detail = ?, Debit = ?, Credit = ? "
                               "WHERE %1 = ?")
                    .arg(id),
                params);
    }
    RecalcCustomerBalance(db, invoice.accountNo);
}

void postStillUnposted(Database& db, const std::vector<UnpostedInvoice>& listed)
{
    if (listed.empty())
        return;
    Transaction tx(db);
    // Every number is looked at before any is posted: an invoice listed twice (its header stored
    // twice) is posted for each listing, as the listing under the lock posts it.
    QSet<qint64> unposted;
    for (const UnpostedInvoice& invoice : listed) {
        if (db.scalar(QStringLiteral("SELECT 1 FROM AccDet WHERE Invno = ? AND Accno IS NOT NULL"),
                      {Value(invoice.invNo)})
                .isEmpty())
            unposted.insert(invoice.invNo);
    }
    for (const UnpostedInvoice& invoice : listed) {
        if (unposted.contains(invoice.invNo))
            postToLedger(db, invoice);
    }
    tx.commit();
}

void FixMissingInv(Database& db)
{
    // Usually nothing is missing: look first without taking the write lock, then list again
    // under it so that two workstations never post the same invoice twice.
    if (unpostedInvoices(db).empty())
        return;
    Transaction tx(db);
    for (const UnpostedInvoice& invoice : unpostedInvoices(db))
        postToLedger(db, invoice);
    tx.commit();
}

} // namespace vz
