/*
 * Moves an entry between a workstation's staged lines in the work table and the postings in the
 * ledger. PartyLedger supplies the table and column names, so one set of statements serves
 * customers and suppliers, with the salesman columns added for customers. Loading an entry fills
 * the staged lines and returns the keys of the ledger rows they came from; saving takes those keys
 * back, checks that the rows still stand, deletes them and posts the staged lines in their place.
 * Staged rows are kept apart by the workstation key in `CompN`. Results are read by column
 * position, so a select list and its reader have to change together.
 */
#include "accounts/PartyEntryStore.h"

#include "accounts/PartyLedger.h"
#include "data/Balances.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/RowInserts.h"
#include "data/Transaction.h"

#include <algorithm>

namespace vz::accounts {

namespace {

// Every column of a staged line, in the order the readers below take them.
QString workColumns(const PartyLedger& l)
{
    // Suppliers get the constants 0 and '' where customers have SID and SName, so the later
    // columns keep their positions: Prev is column 6 and Balance column 10 for both.
    return QStringLiteral("SNO, Entry, AccNo, CName, %1, Prev, Details, Due, %2, Balance")
        .arg(l.salesman ? QStringLiteral("SID, SName") : QStringLiteral("0, ''"), l.workPaid);
}

// The postings of an entry that a load brings back: the ones whose account (and salesman) still
// exist, in ledger order. Columns: account, row number, name, salesman, salesman name, date,
// detail, due, paid, balance.
QString loadableRows(const PartyLedger& l)
{
    const QString joins = l.salesman
                              ? QStringLiteral("s.Name FROM %1 l JOIN %2 m ON m.AccNo = l.AccNo "
                                               "JOIN Saleman s ON s.SID = l.SID")
                              : QStringLiteral("'' FROM %1 l JOIN %2 m ON m.AccNo = l.AccNo");
    // The `replace` acts on the join text alone: it slips the date, detail, amounts and balance in
    // between the salesman's name and FROM. That gives columns 0 to 9 in the order listed above,
    // which keyOf and loadEntry rely on.
    return QStringLiteral("SELECT l.AccNo, l.%1, m.Name, %2, ")
               .arg(l.lineColumn, l.salesman ? QStringLiteral("l.SID") : QStringLiteral("0")) +
           joins.arg(l.ledger, l.master)
               .replace(QStringLiteral(" FROM "),
                        QStringLiteral(", l.Dat, l.Detail, l.%1, l.%2, l.Bal FROM ")
                            .arg(l.dueColumn, l.paidColumn)) +
           QStringLiteral(" WHERE l.Entry = ? AND l.Loc = 0 ORDER BY l.%1, l.AccNo")
               .arg(l.lineColumn);
}

// The running balance is left out: it moves when other rows of the account change.
LedgerRowKey keyOf(Database& db, const QSqlQuery& q)
{
    QStringList content;
    // Columns 3 to 8 run from the salesman to the paid amount. The account's name in column 2
    // stays out, so renaming an account does not make a loaded entry count as changed, while a new
    // amount, date or detail does.
    for (int c = 3; c <= 8; ++c)
        content << db.read(q, c).textOr(QStringLiteral("NULL"));
    return {qint32(db.read(q, 0).toLong()), qint32(db.read(q, 1).toLong()),
            content.join(QLatin1Char('|'))};
}

// Runs the same query as loadEntry, so keys taken at load time and keys taken at save time can be
// compared like for like.
QList<LedgerRowKey> loadableKeys(Database& db, const PartyLedger& ledger, qint32 entry)
{
    QList<LedgerRowKey> keys;
    QSqlQuery q = db.exec(loadableRows(ledger), {Value(entry)});
    while (q.next())
        keys.append(keyOf(db, q));
    return keys;
}

// Compares regardless of order: both lists are taken by value and sorted by account, then row
// number. A row added, missing or with other content makes them differ.
bool sameRows(QList<LedgerRowKey> a, QList<LedgerRowKey> b)
{
    const auto less = [](const LedgerRowKey& x, const LedgerRowKey& y) {
        return x.accNo != y.accNo ? x.accNo < y.accNo : x.line < y.line;
    };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return a == b;
}

// Keeps each account once, in the order first met, so its balances are not recomputed twice.
void touch(QList<qint32>& touched, qint32 accNo)
{
    if (!touched.contains(accNo))
        touched.append(accNo);
}

// The lines' postings, all in as few statements as the engine takes them; `lineNos` holds each
// line's row number and `balances` the balance it is written with.
void insertPostings(Database& db, const PartyLedger& l, const std::vector<StagedLine>& lines,
                    const std::vector<qint32>& lineNos, const std::vector<double>& balances,
                    qint32 entry, const QDate& today)
{
    // Every amount of the entry, and its totals, within the limit money keeps to the paisa.
    double dueTotal = 0;
    double paidTotal = 0;
    for (const StagedLine& line : lines) {
        requireAmountWithinLimit(line.due, QStringLiteral("The amount"));
        requireAmountWithinLimit(line.paid, QStringLiteral("The amount"));
        dueTotal += line.due;
        paidTotal += line.paid;
    }
    // Amounts that each pass can still add up to more than the limit, so the two sums are checked
    // as well, before a row is inserted.
    requireAmountWithinLimit(dueTotal, QStringLiteral("The entry's total"));
    requireAmountWithinLimit(paidTotal, QStringLiteral("The entry's total"));
    // The values below follow this order one for one. The document column and CurrAmt are written
    // as 0, which is what entryPostedByDocument tests, so entries posted here do not count as made
    // by a document.
    QStringList columns{l.lineColumn,
                        QStringLiteral("AccNo"),
                        QStringLiteral("Dat"),
                        l.docColumn,
                        QStringLiteral("Detail"),
                        QStringLiteral("CurrAmt"),
                        l.dueColumn,
                        l.paidColumn,
                        QStringLiteral("Bal"),
                        QStringLiteral("Loc"),
                        QStringLiteral("Entry")};
    if (l.salesman)
        columns << QStringLiteral("InvBal") << QStringLiteral("SID");
    insertRows(db, l.ledger, columns, lines.size(), [&](size_t i) {
        const StagedLine& line = lines[i];
        QList<Value> values{Value(lineNos[i]), Value(line.accNo),   Value(today),
                            Value(0),          Value(line.details), Value(0),
                            Value(line.due),   Value(line.paid),    Value(balances[i]),
                            Value(0),          Value(entry)};
        if (l.salesman)
            values << Value(0) << Value(line.sid);
        return values;
    });
}

// The staged lines in order; with `entry`, they are given that entry number in the same
// statement.
std::vector<StagedLine> readStagedLines(Database& db, const PartyLedger& ledger, const QString& key,
                                        std::optional<qint32> entry = std::nullopt)
{
    std::vector<StagedLine> lines;
    // With an entry number, the update stamps the lines and hands them back in one statement, so
    // the lines read are exactly the ones stamped. Without one, the lines are read and left as
    // they are.
    QSqlQuery q =
        entry ? db.exec(QStringLiteral("UPDATE %1 SET Entry = ? WHERE CompN = ? RETURNING %2")
                            .arg(ledger.work, workColumns(ledger)),
                        {Value(*entry), Value(key)})
              : db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE CompN = ? ORDER BY SNO")
                            .arg(workColumns(ledger), ledger.work),
                        {Value(key)});
    while (q.next()) {
        const auto number = [&](int c) {
            return db.read(q, c).numberOr(0);
        };
        StagedLine line;
        line.sno = qint32(number(0));
        line.entry = qint32(number(1));
        line.accNo = qint32(number(2));
        line.name = db.read(q, 3).textOr(QString());
        line.sid = qint32(number(4));
        line.salesmanName = db.read(q, 5).textOr(QString());
        line.prev = number(6);
        line.details = db.read(q, 7).textOr(QString());
        line.due = number(8);
        line.paid = number(9);
        line.balance = number(10);
        lines.push_back(line);
    }
    // The rows an update returns come in no set order.
    if (entry)
        std::stable_sort(lines.begin(), lines.end(),
                         [](const StagedLine& a, const StagedLine& b) { return a.sno < b.sno; });
    return lines;
}

} // namespace

std::vector<StagedLine> stagedLines(Database& db, const PartyLedger& ledger, const QString& key)
{
    return readStagedLines(db, ledger, key);
}

void stageLine(Database& db, const PartyLedger& l, const QString& key, const StagedLine& line,
               const QDate& today)
{
    // Both amounts are checked before the transaction opens, ahead of the first write.
    requireAmountWithinLimit(line.due, QStringLiteral("The amount"));
    requireAmountWithinLimit(line.paid, QStringLiteral("The amount"));
    Transaction transaction(db);
    const bool exists =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CompN = ? AND SNO = ?").arg(l.work),
                  {Value(key), Value(line.sno)})
            .numberOr(0) > 0;
    // A new line starts with just its number, workstation and date; the update below fills in the
    // rest. A line staged again therefore keeps its first date, since the update does not set Dat.
    if (!exists)
        db.exec(QStringLiteral("INSERT INTO %1 (SNO, CompN, Dat) VALUES (?, ?, ?)").arg(l.work),
                {Value(line.sno), Value(key), Value(today)});
    QString set = QStringLiteral("Entry = ?, AccNo = ?, CName = ?, Prev = ?, Details = ?, Due = ?, "
                                 "%1 = ?, Balance = ?")
                      .arg(l.workPaid);
    QList<Value> params{Value(line.entry), Value(line.accNo),   Value(line.name),
                        Value(line.prev),  Value(line.details), Value(line.due),
                        Value(line.paid),  Value(line.balance)};
    if (l.salesman) {
        set += QStringLiteral(", SID = ?, SName = ?");
        params << Value(line.sid) << Value(line.salesmanName);
    }
    // These two go last because the WHERE marks follow all the SET marks, including the two
    // salesman ones when present.
    params << Value(key) << Value(line.sno);
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE CompN = ? AND SNO = ?").arg(l.work, set),
            params);
    transaction.commit();
}

void clearStagedLines(Database& db, const PartyLedger& ledger, const QString& key)
{
    db.exec(QStringLiteral("DELETE FROM %1 WHERE CompN = ?").arg(ledger.work), {Value(key)});
}

bool entryPostedByDocument(Database& db, const PartyLedger& l, qint32 entry)
{
    // One such posting marks the whole entry. A null counts as 0, and an entry without postings
    // also gives false, so false does not prove that the entry exists. loadEntry does not ask this
    // itself; the caller has to.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Entry = ? AND Loc = 0 AND "
                                    "(COALESCE(%2, 0) <> 0 OR COALESCE(CurrAmt, 0) <> 0)")
                         .arg(l.ledger, l.docColumn),
                     {Value(entry)})
               .numberOr(0) > 0;
}

std::optional<qint32> neighbourEntry(Database& db, const PartyLedger& l, qint32 from, bool below)
{
    // Entries with a document posting are passed over. With entries 7, 8 and 12, where 8 came from
    // a document, going below 10 gives 7 and going above gives 12. `Entry IS NOT NULL` matters: a
    // single null in the list would make NOT IN reject every entry.
    const Value found = db.scalar(
        QStringLiteral("SELECT %1(Entry) FROM %2 WHERE Loc = 0 AND Entry %3 ? AND Entry NOT IN "
                       "(SELECT Entry FROM %2 WHERE Loc = 0 AND Entry IS NOT NULL AND "
                       "(COALESCE(%4, 0) <> 0 OR COALESCE(CurrAmt, 0) <> 0))")
            .arg(below ? QStringLiteral("MAX") : QStringLiteral("MIN"), l.ledger,
                 below ? QStringLiteral("<") : QStringLiteral(">"), l.docColumn),
        {Value(from)});
    // MAX or MIN over no rows yields null, which is how the end of the entries shows.
    if (!found.isNumber())
        return std::nullopt;
    return qint32(found.toLong());
}

LoadedEntry loadEntry(Database& db, const PartyLedger& l, const QString& key, qint32 entry)
{
    LoadedEntry loaded{entry, {}};
    // Clearing the old batch and filling in the new one belong to one transaction, so the staged
    // lines are not left half replaced.
    Transaction transaction(db);
    clearStagedLines(db, l, key);
    // Read to the end before writing: a driver may drop an open result on the next statement.
    std::vector<std::vector<Value>> rows;
    {
        QSqlQuery q = db.exec(loadableRows(l), {Value(entry)});
        while (q.next()) {
            std::vector<Value> row;
            for (int c = 0; c <= 9; ++c)
                row.push_back(db.read(q, c));
            rows.push_back(std::move(row));
            // The key is taken from the same result row as the staged values, so what saveEntry
            // later compares is what the user was shown.
            loaded.rows.append(keyOf(db, q));
        }
    }
    qint32 sno = 0;
    for (const std::vector<Value>& row : rows) {
        const qint32 accNo = qint32(row[0].numberOr(0));
        const double due = row[7].numberOr(0);
        const double paid = row[8].numberOr(0);
        const double bal = row[9].numberOr(0);
        QString columns = QStringLiteral("SNO, Entry, AccNo, CName, Dat, Details, Due, %1, "
                                         "Balance, Prev, CompN")
                              .arg(l.workPaid);
        // Prev is worked back from the stored balance: with a balance of 1500, 700 due and 200
        // paid, it is 1500 - 700 + 200 = 1000. The order here matches `columns` above, and the
        // salesman pair is appended to both.
        QList<Value> params{
            Value(++sno), Value(entry), Value(accNo), row[2],     row[5],
            row[6],       Value(due),   Value(paid),  Value(bal), amountValue(bal - due + paid),
            Value(key)};
        if (l.salesman) {
            columns += QStringLiteral(", SID, SName");
            params << row[3] << row[4];
        }
        QStringList marks;
        for (int i = 0; i < params.size(); ++i)
            marks << QStringLiteral("?");
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(l.work, columns, marks.join(QStringLiteral(", "))),
                params);
    }
    transaction.commit();
    return loaded;
}

SavedEntry saveEntry(Database& db, const PartyLedger& l, const QString& key,
                     const std::optional<LoadedEntry>& loaded, const QDate& today,
                     const std::function<void()>& beforeCommit)
{
    // From here to the commit everything is one unit: the check of the loaded rows, their
    // deletion, the numbering, the postings and the balances.
    Transaction transaction(db);
    SavedEntry saved;
    QList<qint32> touched;
    std::optional<qint32> newEntry;
    if (loaded) {
        // The rows are read again inside the transaction and compared before anything is deleted,
        // so a save made elsewhere in the meantime is not overwritten.
        if (!sameRows(loadableKeys(db, l, loaded->entry), loaded->rows))
            throw EntryChangedError();
        // Deletes by key, not by entry number alone: postings the load left out because their
        // account or salesman is gone stay in the ledger.
        for (const LedgerRowKey& row : loaded->rows) {
            db.exec(QStringLiteral("DELETE FROM %1 WHERE AccNo = ? AND %2 = ? AND Entry = ? AND "
                                   "Loc = 0")
                        .arg(l.ledger, l.lineColumn),
                    {Value(row.accNo), Value(row.line), Value(loaded->entry)});
            // An account that loses a row needs its balances redone even if no staged line names
            // it any more, as when a line is moved from account 5 to account 9.
            touch(touched, row.accNo);
        }
        saved.entry = loaded->entry;
    } else {
        saved.entry = NextNumber(db, l.ledger, QStringLiteral("Entry"));
        // Set for a new entry alone, so that readStagedLines stamps the number on the staged
        // lines. A loaded entry goes on under its old number.
        newEntry = saved.entry;
    }
    // Every account's row numbers, its rows and all the balances are read and written set-wise:
    // the same rows as line by line, in a few statements whatever the number of lines.
    const std::vector<StagedLine> lines = readStagedLines(db, l, key, newEntry);
    std::vector<qint32> lineNos;
    std::vector<double> balances(lines.size(), 0.0);
    // Whether saved.lines, the figures each line is told by, are known without a read.
    bool rowsKnown = false;
    if (l.isCustomer()) {
        // A customer's rows are numbered and balanced before they are written. An account whose
        // rows this save only adds to may continue from its last row; one that lost a row of
        // the entry is walked whole once the rows are in.
        std::vector<CustomerRowsAdded::Row> added;
        for (const StagedLine& line : lines)
            added.push_back({line.accNo, 0.0, line.due, line.paid, std::nullopt});
        // Built after the deletions and before the inserts, because it numbers the new rows from
        // what the ledger holds now; `touched` names the accounts that lost a row.
        CustomerRowsAdded ledgerEnds(db, std::move(added), touched);
        for (size_t i = 0; i < lines.size(); ++i) {
            lineNos.push_back(ledgerEnds.rowNumber(i));
            balances[i] = ledgerEnds.balance(i);
        }
        insertPostings(db, l, lines, lineNos, balances, saved.entry, today);
        ledgerEnds.complete(db);
        // When the balances worked out beforehand stand, the figures are told from memory;
        // otherwise the ledger is read again below.
        rowsKnown = ledgerEnds.balancesFinal();
        if (rowsKnown) {
            // The previous balance is worked back as in loadEntry: a balance of 900 after 600 paid
            // and nothing due gives 900 - 0 + 600 = 1500.
            for (size_t i = 0; i < lines.size(); ++i)
                saved.lines.push_back({lines[i].accNo,
                                       balances[i] - lines[i].due + lines[i].paid,
                                       lines[i].paid, balances[i]});
        }
    } else {
        QList<qint32> accounts;
        for (const StagedLine& line : lines)
            touch(accounts, line.accNo);
        QHash<qint32, qint32> next = NextPartyDetSerials(db, accounts);
        // With 5 as the account's next serial, two lines for it become rows 5 and 6.
        for (const StagedLine& line : lines)
            lineNos.push_back(next[line.accNo]++); // an account staged twice gets two rows
        // `balances` still holds zeros here; the recalculation below puts in the real figures, so
        // it has to come after the insert.
        insertPostings(db, l, lines, lineNos, balances, saved.entry, today);
        // Joins the accounts that gain a row to those that lost one, so both kinds are
        // recalculated.
        for (qint32 accNo : accounts)
            touch(touched, accNo);
        RecalcSupplierBalances(db, touched);
    }
    // Else each line's row as the recomputed ledger holds it.
    if (!rowsKnown) {
        // Keyed by account and row number, as one account may have several rows in the entry.
        QHash<QPair<qint32, qint32>, SavedLine> rows;
        QSqlQuery q = db.exec(
            QStringLiteral("SELECT AccNo, %1, Bal, %2, %3 FROM %4 WHERE Entry = ? AND Loc = 0")
                .arg(l.lineColumn, l.dueColumn, l.paidColumn, l.ledger),
            {Value(saved.entry)});
        while (q.next()) {
            const qint32 accNo = qint32(db.read(q, 0).toLong());
            const qint32 lineNo = qint32(db.read(q, 1).numberOr(0));
            const double bal = db.read(q, 2).numberOr(0);
            const double due = db.read(q, 3).numberOr(0);
            const double paid = db.read(q, 4).numberOr(0);
            rows.insert({accNo, lineNo}, {accNo, bal - due + paid, paid, bal});
        }
        // Walks the staged lines, not the result, so the figures keep line order and postings of
        // this entry that the load left out are not reported.
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto row = rows.constFind({lines[i].accNo, lineNos[i]});
            if (row != rows.cend())
                saved.lines.push_back(*row);
        }
    }
    // Runs after all the writes, so an exception thrown here leaves before the commit is reached.
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    return saved;
}

} // namespace vz::accounts
