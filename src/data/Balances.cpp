#include "data/Balances.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/LedgerWalkIndexes.h"
#include "data/Money.h"
#include "data/RowInserts.h"
#include "data/Transaction.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include <QHash>
#include <QSet>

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

// The accounts of one ledger read: `= ?` for one account, so that a single account's statement
// stays the plain one; PostgreSQL takes several as one array (Dialect::numberArray).
QString amongAccounts(const Dialect& dialect, const QString& column, qsizetype count)
{
    if (count == 1)
        return column + QStringLiteral(" = ?");
    if (!dialect.isSqlite())
        return column + QStringLiteral(" = ANY(CAST(? AS bigint[]))");
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return QStringLiteral("%1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
}

// What amongAccounts binds.
QList<Value> accountValues(const Dialect& dialect, const QList<qint32>& accounts)
{
    if (accounts.size() > 1 && !dialect.isSqlite())
        return {Dialect::numberArray(accounts)};
    QList<Value> values;
    values.reserve(accounts.size());
    for (qint32 account : accounts)
        values << Value(account);
    return values;
}

// How many accounts one read of their ledgers takes.
constexpr qsizetype kAccountsPerRead = 500;

// The accounts once each, in the order given.
QList<qint32> distinctAccounts(const QList<qint32>& accounts)
{
    QList<qint32> distinct;
    for (qint32 account : accounts) {
        if (!distinct.contains(account))
            distinct << account;
    }
    return distinct;
}

// What a walk of one account's ledger found: its last balance and everything received.
struct Walked {
    double balance = 0.0; // the last stored balance (0 without rows)
    double paid = 0.0;    // everything the rows' paid column holds
};

// Walks the ledger rows of the accounts in order, all accounts in one read, and gathers every
// balance that changed into `changes` (the rows' Bal, as their first column). `step` gives a row's
// balance from the one before, the amount charged and the amount paid, and `stored` the figure a
// balance is written as. The walk carries the unrounded balance, so that rounding a row for
// storage never feeds into the next one. With `invoices` the same read also collects each
// account's invoice rows (CurrAmt above 0) in walking order, so that the ledger is read once;
// `accountDone` is told each account's walk as it ends, its invoice rows in `invoices`, and every
// account is told, one without rows too.
void walkLedgers(Database& db, const QString& table, const QString& columns, const QString& account,
                 const QString& order, const QList<qint32>& accounts,
                 const std::function<double(double, double, double)>& step,
                 const std::function<double(double)>& stored, std::vector<RowUpdate>& changes,
                 std::vector<InvoiceRow>* invoices,
                 const std::function<void(qint32, const Walked&)>& accountDone)
{
    const QString id = db.dialect().rowIdentity();
    const QString extra = invoices ? QStringLiteral(", Invno, InvBal") : QString();
    // The walk runs as the rows are read and keeps only the balances that changed; they are
    // written once the read is over, since a driver may drop an open result on the next
    // statement.
    for (qsizetype from = 0; from < accounts.size(); from += kAccountsPerRead) {
        const QList<qint32> part = accounts.mid(from, kAccountsPerRead);
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT %1, %2, Bal%3, %4 FROM %5 WHERE %6 ORDER BY %7")
                        .arg(id, columns, extra, account, table,
                             amongAccounts(db.dialect(), account, part.size()),
                             part.size() == 1 ? order : account + QStringLiteral(", ") + order),
                    accountValues(db.dialect(), part));
        const int accountColumn = invoices ? 7 : 5;
        QSet<qint32> seen;
        std::optional<qint32> current;
        Walked walked;
        double balance = 0.0;
        const auto finish = [&] {
            if (current)
                accountDone(*current, walked);
        };
        while (q.next()) {
            const qint32 rowAccount = qint32(q.value(accountColumn).toLongLong());
            if (rowAccount != current) {
                finish();
                current = rowAccount;
                seen.insert(rowAccount);
                walked = Walked();
                balance = 0.0;
                if (invoices)
                    invoices->clear();
            }
            const Figure amount = readFigure(db, q, 1);
            const bool charge = isCharge(amount);
            const double charged = charge ? amount.toDouble() : readFigure(db, q, 2).toDouble();
            const double paid = readFigure(db, q, 3).toDouble();
            balance = step(balance, charged, paid);
            walked.paid += paid;
            walked.balance = stored(balance);
            // Only rows whose balance changed are written: a new row at the end touches one row.
            const bool moved = !sameAmount(readFigure(db, q, 4), walked.balance);
            // An invoice row is written once, with its InvBal, by the allocation.
            if (invoices && charge)
                invoices->push_back({Value::fromVariant(q.value(0)), readFigure(db, q, 5),
                                     amount.toDouble(), readFigure(db, q, 6),
                                     moved ? std::optional<double>(walked.balance) : std::nullopt});
            else if (moved)
                changes.push_back({Value::fromVariant(q.value(0)), {Value(walked.balance)}});
        }
        finish();
        // Accounts without a row have a balance of 0.
        for (qint32 accountNo : part) {
            if (seen.contains(accountNo))
                continue;
            seen.insert(accountNo);
            if (invoices)
                invoices->clear();
            accountDone(accountNo, Walked());
        }
    }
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

// Spreads `received` over invoice rows already in invoice number order and gathers every InvBal
// that changed into `changes` (columns Bal, InvBal), with the row's Bal where the walk changed it.
void allocate(const std::vector<InvoiceRow>& invoices, double received,
              std::vector<RowUpdate>& changes)
{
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
        if (!settledChanged && !invoice.balance)
            continue;
        changes.push_back(
            {invoice.rowId,
             {invoice.balance ? std::optional<Value>(Value(*invoice.balance)) : std::nullopt,
              settledChanged ? std::optional<Value>(Value(settled)) : std::nullopt}});
    }
}

// What a customer's ledger ends with, read before rows are added at its end.
struct LedgerEnd {
    Value lastNumber;      // the largest row number (Null: no numbered row)
    int lastRows = 0;      // rows of that number
    Figure lastBalance;    // the last row's stored balance
    Figure accountBalance; // what the account's row holds
    bool accountKnown = false;
    bool accountRowsAgree = true; // no second row of the account holds another figure
    bool uneven = false;          // a row the walk cannot continue past on trust
    std::vector<InvoiceRow> openInvoices; // openInvoiceRows, in invoice number order
    double heldByOpen = 0.0;              // what they hold together
};

// The ledger as the read of uneven rows names it: on SQLite through their index where the file
// has it (a statement naming a missing index fails, and a file's step that made it may have
// failed quietly).
QString unevenRowsSource(Database& db)
{
    const QString ledger = QStringLiteral("AccDet");
    const QString index = QStringLiteral("ix_accdet_uneven");
    if (!db.dialect().isSqlite() ||
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                 "name = ?"),
                  {Value(index)})
                .numberOr(0) == 0)
        return ledger;
    return db.dialect().throughIndex(ledger, index);
}

// The parts of what readLedgerEnds reads, in the order they come back.
enum EndPart : int { AccountRow = 0, UnevenRows = 1, LastRow = 2, OpenInvoice = 3 };

// One statement of what readLedgerEnds reads, and what it binds.
struct EndRead {
    QString sql;
    QList<Value> values;
};

// What readLedgerEnds weighs of `accounts`, each part's rows by account. Columns: part, account,
// then by part:
// - AccountRow (each row of the account in `customer`): its balance in column 5;
// - UnevenRows (one row for an account with uneven rows): nothing more;
// - LastRow (each row of the account's largest row number): row number, CurrAmt, Debit, Bal, row
//   identity, Credit;
// - OpenInvoice (openInvoiceRows, by invoice number and row number): invoice number, CurrAmt,
//   InvBal, nothing, row identity, row number.
// On a server, where each statement is a round trip, the parts are one statement; the last rows
// come first in it, so that their columns give the compound its types (PostgreSQL types a Null
// of a part by the parts before it). SQLite, with no round trips, reads each part by itself in
// its own index order, faster than a compound sorted as one.
// Each account's last rows are found from its largest number, answered from the ledger's index
// on both columns: on SQLite one condition an account; PostgreSQL takes the accounts as one
// array (fifty conditions took it longer to plan than to run).
QList<EndRead> ledgerEndReads(Database& db, const QList<qint32>& accounts)
{
    const Dialect& dialect = db.dialect();
    const QString id = dialect.rowIdentity();
    const QString among = amongAccounts(dialect, QStringLiteral("Accno"), accounts.size());
    const QList<Value> accountList = accountValues(dialect, accounts);
    EndRead last;
    if (dialect.isSqlite()) {
        QStringList terms;
        for (qint32 accountNo : accounts) {
            terms << QStringLiteral(
                "(Accno = ? AND NBR = (SELECT MAX(NBR) FROM AccDet WHERE Accno = ?))");
            last.values << Value(accountNo) << Value(accountNo);
        }
        last.sql = QStringLiteral("SELECT %1, Accno, NBR, CurrAmt, Debit, Bal, %2, credit FROM "
                                  "AccDet WHERE %3")
                       .arg(int(LastRow))
                       .arg(id, terms.join(QStringLiteral(" OR ")));
    } else {
        last.values << Dialect::numberArray(accounts);
        last.sql = QStringLiteral("SELECT %1, d.Accno, d.NBR, d.CurrAmt, d.Debit, d.Bal, d.%2, "
                                  "d.credit FROM (SELECT k.acc, (SELECT MAX(m.NBR) FROM AccDet m "
                                  "WHERE m.Accno = k.acc) AS top FROM unnest(CAST(? AS "
                                  "bigint[])) AS k(acc)) e JOIN AccDet d ON d.Accno = e.acc AND "
                                  "d.NBR = e.top")
                       .arg(int(LastRow))
                       .arg(id);
    }
    const EndRead accountRows{
        QStringLiteral("SELECT %1, AccNo, NULL, NULL, NULL, BALANCE, NULL, NULL FROM customer "
                       "WHERE %2")
            .arg(int(AccountRow))
            .arg(amongAccounts(dialect, QStringLiteral("AccNo"), accounts.size())),
        accountList};
    const EndRead uneven{QStringLiteral("SELECT %1, Accno, NULL, NULL, NULL, NULL, NULL, NULL "
                                        "FROM %2 WHERE (%3) AND (%4) GROUP BY Accno")
                             .arg(int(UnevenRows))
                             .arg(unevenRowsSource(db), among, unevenLedgerRows()),
                         accountList};
    const EndRead open{QStringLiteral("SELECT %1, Accno, Invno, CurrAmt, InvBal, NULL, %2, NBR "
                                      "FROM AccDet WHERE (%3) AND (%4)")
                           .arg(int(OpenInvoice))
                           .arg(id, among, openInvoiceRows()),
                       accountList};
    if (dialect.isSqlite()) {
        // Each part in the order of the index that answers it: a sort by the part's number as
        // well took SQLite's planner to a larger index of the invoices.
        EndRead invoices = open;
        invoices.sql += QStringLiteral(" ORDER BY Accno, Invno, NBR");
        return {accountRows, uneven, last, invoices};
    }
    EndRead one = last;
    for (const EndRead* part : {&accountRows, &uneven, &open}) {
        one.sql += QStringLiteral(" UNION ALL ") + part->sql;
        one.values << part->values;
    }
    one.sql += QStringLiteral(" ORDER BY 1, 2, 3, 8");
    return {one};
}

// What each of `accounts` ends with (an account without rows, or without a row in `customer`,
// is there too).
QHash<qint32, LedgerEnd> readLedgerEnds(Database& db, const QList<qint32>& accounts)
{
    QHash<qint32, LedgerEnd> ends;
    for (qint32 accountNo : accounts)
        ends[accountNo];
    for (qsizetype from = 0; from < accounts.size(); from += kAccountsPerRead) {
        const QList<qint32> part = accounts.mid(from, kAccountsPerRead);
        for (const EndRead& read : ledgerEndReads(db, part)) {
            QSqlQuery q = db.exec(read.sql, read.values);
            while (q.next()) {
                LedgerEnd& end = ends[qint32(q.value(1).toLongLong())];
                switch (q.value(0).toInt()) {
                case AccountRow: {
                    const Figure held = readFigure(db, q, 5);
                    if (end.accountKnown &&
                        !(held.number && sameAmount(end.accountBalance, *held.number)))
                        end.accountRowsAgree = false;
                    end.accountBalance = held;
                    end.accountKnown = true;
                    break;
                }
                case UnevenRows:
                    end.uneven = true;
                    break;
                case LastRow:
                    if (end.lastRows++ == 0) {
                        end.lastNumber = db.read(q, 2);
                        end.lastBalance = readFigure(db, q, 5);
                    }
                    break;
                case OpenInvoice: {
                    const Figure held = readFigure(db, q, 4);
                    end.openInvoices.push_back({Value::fromVariant(q.value(6)),
                                                readFigure(db, q, 2),
                                                readFigure(db, q, 3).toDouble(), held,
                                                std::nullopt});
                    end.heldByOpen += held.toDouble();
                    break;
                }
                default:
                    break;
                }
            }
        }
    }
    return ends;
}

// Whether the walk may continue from the account's last row on its stored figures: no row of
// the account is uneven (every amount the walk adds is a whole number of cents, so that the
// unrounded balance a whole walk carries is the stored one), the last row is there once, its
// balance is a whole number of cents and the account's balance (the last recomputation ended on
// it). That the rows up to it are as the last recomputation left them rests on every write of a
// ledger row being followed, in its transaction, by the recomputation of the account.
bool continuesOnTrust(const LedgerEnd& end)
{
    const Figure& last = end.lastBalance;
    return !end.uneven && end.lastRows == 1 && last.number &&
           roundToCents(*last.number) == *last.number && end.accountKnown &&
           end.accountRowsAgree && sameAmount(end.accountBalance, *last.number);
}

// An amount the uneven rows' condition would not name.
bool wholeCents(double amount)
{
    return std::abs(amount * 100 - std::round(amount * 100)) <= 0.001;
}

// A customer ledger's running balance, carried unrounded: an invoice row charges its CurrAmt,
// any other row its Credit; Debit is what was received.
double customerStep(double before, double charged, double paid)
{
    return before + charged - paid;
}

// Writes each account's new stored balance into `table`.`column` where it differs from the one
// held; `missing` is told the accounts that have no row there. The accounts of `held` are known
// to have rows that all hold the figure given, read earlier in the transaction: they are not
// read again.
void writeAccountBalances(Database& db, const QString& table, const QString& column,
                          const QHash<qint32, double>& balances,
                          const std::function<void(const QList<qint32>&)>& missing,
                          const QHash<qint32, double>& held = {})
{
    QList<qint32> accounts = balances.keys();
    std::sort(accounts.begin(), accounts.end());
    QSet<qint32> found;
    std::vector<RowUpdate> changes;
    QList<qint32> unread;
    for (qint32 accountNo : accounts) {
        const auto known = held.constFind(accountNo);
        if (known == held.cend()) {
            unread << accountNo;
            continue;
        }
        found.insert(accountNo);
        if (*known != balances.value(accountNo))
            changes.push_back({Value(accountNo), {Value(balances.value(accountNo))}});
    }
    for (qsizetype from = 0; from < unread.size(); from += kAccountsPerRead) {
        const QList<qint32> part = unread.mid(from, kAccountsPerRead);
        QSqlQuery q =
            db.exec(QStringLiteral("SELECT AccNo, %1 FROM %2 WHERE %3")
                        .arg(column, table,
                             amongAccounts(db.dialect(), QStringLiteral("AccNo"), part.size())),
                    accountValues(db.dialect(), part));
        QSet<qint32> changed;
        while (q.next()) {
            const qint32 accountNo = qint32(q.value(0).toLongLong());
            found.insert(accountNo);
            if (!sameAmount(readFigure(db, q, 1), balances.value(accountNo)))
                changed.insert(accountNo);
        }
        for (qint32 accountNo : part) {
            if (changed.contains(accountNo))
                changes.push_back({Value(accountNo), {Value(balances.value(accountNo))}});
        }
    }
    QList<qint32> absent;
    for (qint32 accountNo : accounts) {
        if (!found.contains(accountNo))
            absent << accountNo;
    }
    if (!absent.isEmpty())
        missing(absent);
    updateRows(db, table, QStringLiteral("AccNo"), {column}, changes);
}

} // namespace

QString ledgerChargeColumn(const QString& chargeColumn)
{
    // As isCharge reads CurrAmt: a Null one is no document amount.
    return QStringLiteral("CASE WHEN CurrAmt > 0 THEN CurrAmt ELSE %1 END").arg(chargeColumn);
}

double roundHalfAway(double v)
{
    return std::round(v);
}

void RecalcCustomerBalance(Database& db, qint32 accountNo)
{
    RecalcCustomerBalances(db, {accountNo});
}

namespace {

// Walks the `whole` accounts' ledgers from their first rows and writes, with what they change,
// the figures already worked out for other accounts: `changes` of their rows, their new
// `balances`, and what their account rows are known to hold (`held`).
void recomputeCustomers(Database& db, const QList<qint32>& whole, std::vector<RowUpdate> changes,
                        QHash<qint32, double> balances, const QHash<qint32, double>& held)
{
    Transaction tx(db);
    // The invoice rows are gathered in one buffer per thread, kept between calls: a busy
    // account's thousand rows in a fresh vector each time came back as fresh pages from the
    // system, and their first touch cost more than the walk.
    thread_local std::vector<InvoiceRow> invoices;
    invoices.clear();
    if (!whole.isEmpty())
        // The customer ledger keeps cents: each balance is stored to the cent.
        walkLedgers(db, QStringLiteral("AccDet"), QStringLiteral("CurrAmt, credit, Debit"),
                    QStringLiteral("Accno"), QStringLiteral("NBR"), whole, customerStep,
                    roundToCents, changes, &invoices, [&](qint32 accountNo, const Walked& walked) {
                        balances.insert(accountNo, walked.balance);
                        // Everything received is the walk's sum of Debit, and the invoices come
                        // from the walk's own read: the ledger is not read a second time.
                        sortByInvoiceNumber(db, invoices);
                        allocate(invoices, walked.paid, changes);
                    });
    updateRows(db, QStringLiteral("AccDet"), db.dialect().rowIdentity(),
               {QStringLiteral("Bal"), QStringLiteral("InvBal")}, changes);

    // The account's balance is written only where it changed: a run that changes nothing writes
    // nothing, and its commit has nothing to flush.
    writeAccountBalances(
        db, QStringLiteral("customer"), QStringLiteral("BALANCE"), balances,
        [](const QList<qint32>& absent) {
            throw DbError(
                QStringLiteral("Customer account %1 does not exist.").arg(absent.first()));
        },
        held);
    tx.commit();
}

} // namespace

void RecalcCustomerBalances(Database& db, const QList<qint32>& accountNos)
{
    const QList<qint32> accounts = distinctAccounts(accountNos);
    if (!accounts.isEmpty())
        recomputeCustomers(db, accounts, {}, {}, {});
}

struct CustomerRowsAdded::Plan {
    std::vector<qint32> numbers;  // each row's
    std::vector<double> balances; // each row's
    std::vector<Value> settled;   // each row's InvBal
    QList<qint32> whole;          // the accounts complete() walks whole
    // The continued accounts': their open invoices' changed allocations, their new balances and
    // what their account rows hold.
    std::vector<RowUpdate> changes;
    QHash<qint32, double> accountBalances;
    QHash<qint32, double> held;
};

namespace {

// Whether a continued account's new invoice rows come after every invoice it holds in the
// allocation's order, so that every earlier allocation stands: it has open invoices (so no money
// is left over beyond its invoices), the last of them is numbered, and each new invoice's number
// is above the one before it.
bool invoicesFollowTheOpenOnes(const LedgerEnd& end,
                               const std::vector<CustomerRowsAdded::Row>& rows, qint32 accountNo)
{
    if (end.openInvoices.empty() || end.openInvoices.back().invNo.isNull())
        return false;
    double last = end.openInvoices.back().invNo.toDouble();
    for (const CustomerRowsAdded::Row& row : rows) {
        if (row.accountNo != accountNo || row.currAmt <= 0.0)
            continue;
        if (!row.invoiceNumber || double(*row.invoiceNumber) <= last)
            return false;
        last = double(*row.invoiceNumber);
    }
    return true;
}

} // namespace

CustomerRowsAdded::CustomerRowsAdded(Database& db, std::vector<Row> rows,
                                     const QList<qint32>& walkWhole, NewInvoices newInvoices)
    : plan_(std::make_unique<Plan>())
{
    QList<qint32> rowAccounts;
    for (const Row& row : rows)
        rowAccounts << row.accountNo;
    const QList<qint32> accounts = distinctAccounts(rowAccounts);
    // readLedgerEnds gives every account an entry.
    const QHash<qint32, LedgerEnd> ends = readLedgerEnds(db, accounts);
    // Each account's new rows stepped on from its last row's balance where its figures are
    // trusted, else from the balance its account holds, which its walk then checks.
    struct Continued {
        qint32 next = 1;
        double balance = 0.0;
        double stored = 0.0;
        double paid = 0.0;
        bool trusted = false;
        bool even = true;     // every new amount whole cents
        bool invoice = false; // a new row is an invoice
    };
    QHash<qint32, Continued> continued;
    for (qint32 accountNo : accounts) {
        const LedgerEnd& end = *ends.constFind(accountNo);
        Continued& account = continued[accountNo];
        account.next = NumberAfter(end.lastNumber, QStringLiteral("NBR"));
        account.trusted = !walkWhole.contains(accountNo) && continuesOnTrust(end);
        if (account.trusted)
            account.balance = *end.lastBalance.number;
        else if (end.accountBalance.number)
            account.balance = *end.accountBalance.number;
    }
    plan_->numbers.reserve(rows.size());
    plan_->balances.reserve(rows.size());
    plan_->settled.assign(rows.size(), Value::null());
    for (const Row& row : rows) {
        Continued& account = continued[row.accountNo];
        const bool invoice = row.currAmt > 0.0;
        const double charged = invoice ? row.currAmt : row.charged;
        account.balance = customerStep(account.balance, charged, row.paid);
        account.stored = roundToCents(account.balance);
        account.paid += row.paid;
        account.invoice = account.invoice || invoice;
        account.even = account.even && wholeCents(row.currAmt) && wholeCents(row.charged) &&
                       wholeCents(row.paid);
        plan_->numbers.push_back(account.next++);
        plan_->balances.push_back(account.stored);
    }
    // A continued account's invoices settled stay so (its new rows take no money back, and its
    // new invoices follow its open ones), and the open ones and the new invoices share what the
    // open ones held and what the new rows brought.
    for (qint32 accountNo : accounts) {
        const Continued& account = continued[accountNo];
        const LedgerEnd& end = *ends.constFind(accountNo);
        const bool invoicesContinue =
            !account.invoice || (newInvoices == NewInvoices::WrittenSettled &&
                                 invoicesFollowTheOpenOnes(end, rows, accountNo));
        if (!account.trusted || !account.even || !invoicesContinue || account.paid < 0.0) {
            plan_->whole << accountNo;
            continue;
        }
        plan_->accountBalances.insert(accountNo, account.stored);
        plan_->held.insert(accountNo, *end.lastBalance.number);
        std::vector<InvoiceRow> invoices = end.openInvoices;
        std::vector<size_t> newRows; // the rows of the new invoices, in their order
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].accountNo != accountNo || rows[i].currAmt <= 0.0)
                continue;
            // Not yet written: no identity, and no allocation held, so it always gets one.
            invoices.push_back({Value(),
                                {double(*rows[i].invoiceNumber), {}},
                                rows[i].currAmt,
                                {std::nullopt, Value::null()},
                                std::nullopt});
            newRows.push_back(i);
        }
        std::vector<RowUpdate> changes;
        allocate(invoices, end.heldByOpen + account.paid, changes);
        // The new invoices come last in the list, and each of them last among the changes.
        const size_t kept = changes.size() - newRows.size();
        for (size_t n = 0; n < newRows.size(); ++n)
            plan_->settled[newRows[n]] = *changes[kept + n].values.at(1);
        changes.resize(kept);
        std::move(changes.begin(), changes.end(), std::back_inserter(plan_->changes));
    }
    plan_->whole = distinctAccounts(plan_->whole + walkWhole);
}

CustomerRowsAdded::~CustomerRowsAdded() = default;

qint32 CustomerRowsAdded::rowNumber(size_t row) const
{
    return plan_->numbers.at(row);
}

double CustomerRowsAdded::balance(size_t row) const
{
    return plan_->balances.at(row);
}

Value CustomerRowsAdded::settled(size_t row) const
{
    return plan_->settled.at(row);
}

bool CustomerRowsAdded::balancesFinal() const
{
    return plan_->whole.isEmpty();
}

void CustomerRowsAdded::complete(Database& db) const
{
    recomputeCustomers(db, plan_->whole, plan_->changes, plan_->accountBalances, plan_->held);
}

qint32 AddCustomerLedgerRow(Database& db, const CustomerRowsAdded::Row& row,
                            const QStringList& columns, const QList<Value>& values)
{
    Transaction tx(db);
    const CustomerRowsAdded added(db, {row}, {}, CustomerRowsAdded::NewInvoices::WrittenSettled);
    const qint32 number = added.rowNumber(0);
    insertRows(db, QStringLiteral("AccDet"),
               QStringList{QStringLiteral("AccNo"), QStringLiteral("CurrAmt"),
                           QStringLiteral("Debit"), QStringLiteral("credit"), QStringLiteral("NBR"),
                           QStringLiteral("Bal"), QStringLiteral("InvBal")} +
                   columns,
               1, [&](size_t) {
                   return QList<Value>{Value(row.accountNo), Value(row.currAmt),
                                       Value(row.paid),      Value(row.charged),
                                       Value(number),        Value(added.balance(0)),
                                       added.settled(0)} +
                          values;
               });
    added.complete(db);
    tx.commit();
    return number;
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
    std::vector<RowUpdate> changes;
    allocate(invoices, received, changes);
    updateRows(db, QStringLiteral("AccDet"), db.dialect().rowIdentity(),
               {QStringLiteral("Bal"), QStringLiteral("InvBal")}, changes);
    tx.commit();
}

void RecalcSupplierBalance(Database& db, qint32 accountNo)
{
    RecalcSupplierBalances(db, {accountNo});
}

void RecalcSupplierBalances(Database& db, const QList<qint32>& accountNos)
{
    const QList<qint32> accounts = distinctAccounts(accountNos);
    if (accounts.isEmpty())
        return;
    Transaction tx(db);
    std::vector<RowUpdate> changes;
    QHash<qint32, double> balances;
    // The supplier ledger keeps paisa as the customer ledger does: each balance is stored to the
    // paisa, so that every row's balance is the one before it plus its amounts.
    walkLedgers(
        db, QStringLiteral("PartyDet"), QStringLiteral("CurrAmt, Debit, credit"),
        QStringLiteral("AccNo"), QStringLiteral("SNO"), accounts,
        [](double before, double due, double paid) { return before + due - paid; }, roundToCents,
        changes, nullptr,
        [&](qint32 accountNo, const Walked& walked) {
            balances.insert(accountNo, walked.balance);
        });
    updateRows(db, QStringLiteral("PartyDet"), db.dialect().rowIdentity(), {QStringLiteral("Bal")},
               changes);
    // A supplier without a Topay row gets one.
    writeAccountBalances(db, QStringLiteral("Topay"), QStringLiteral("AMT"), balances,
                         [&](const QList<qint32>& absent) {
                             insertRows(db, QStringLiteral("Topay"),
                                        {QStringLiteral("AccNo"), QStringLiteral("AMT")},
                                        size_t(absent.size()), [&](size_t i) {
                                            return QList<Value>{
                                                Value(absent.at(qsizetype(i))),
                                                Value(balances.value(absent.at(qsizetype(i))))};
                                        });
                         });
    tx.commit();
}

} // namespace vz
