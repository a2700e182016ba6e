#pragma once

#include "data/BoundQuery.h"
#include "data/Value.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vz {
class Database;
}

namespace vz::accounts {

// A bank statement entry as the entry row gives it.
struct BankEntry {
    qint32 bank = 0;
    qint32 number = 0;
    QDate date;
    bool deposit = true; // the tab it was typed on; a stored entry keeps its own kind
    QString detail;
    double amount = 0.0;
};

// A stored entry: what finds its cash-book mirror, and its detail and amount as the entry row
// shows them.
struct StoredBankEntry {
    bool deposit = true;
    double amount = 0.0;
    QString detail;
    QString amountText;
};

// A bank as its grid, pick list and summary show it.
struct BankListRow {
    Value rowId;
    Value sno; // Null in a row begun in the grid without a number
    QString name;
    QString accNo;
    double balance = 0.0; // as lastBankBalance gives it
};

// Every bank in SNO order with its balance, in one statement.
std::vector<BankListRow> bankList(Database& db);
// The bank's account number, "" when it has none.
QString bankAccountNo(Database& db, qint32 bank);
// The bank's entries of one kind in number order, as the window's statement grid lists them.
BoundQuery bankEntriesQuery(qint32 bank, bool deposits);
// The bank's entries dated from..to, as the printed statement lists them.
BoundQuery bankStatementQuery(qint32 bank, const QDate& from, const QDate& to);

// The bank grid's edits. `column` counts SNO, Name, AccNo from 0. setBankColumn changes the
// row with that identity; addBank adds a bank from the one typed value: a row begun by its name
// or account number gets the largest number + 1, since a bank is picked by its number. Both give
// the row as now stored, with its identity after the write (without a balance); setBankColumn
// gives nothing when no row has that identity any more.
std::optional<BankListRow> setBankColumn(Database& db, const Value& rowId, int column,
                                         const Value& value);
std::optional<BankListRow> addBank(Database& db, int column, const Value& value);
// Removes the bank row unless the bank `sno` has entries; false (nothing done) when it has.
bool deleteBank(Database& db, const Value& rowId, const Value& sno);

// The bank's line as the pick list and the mirror rows show it: number, two blanks, name.
QString bankLine(Database& db, qint32 bank);
// Balance after the bank's entry with the largest number, 0 when it has none.
double lastBankBalance(Database& db, qint32 bank);
// The largest entry number of all banks plus 1.
qint32 nextBankEntryNumber(Database& db);
// The entry `number` of this bank, if it has one.
std::optional<StoredBankEntry> storedBankEntry(Database& db, qint32 bank, qint32 number);

// Saves the entry in one transaction. When the bank holds the number, that entry's detail and
// amount change (its date and kind stay), the first cash-book mirror of its stored kind and
// amount takes the new amount, and the cash book and all banks are recomputed. Otherwise a new
// entry is added with the typed number when no bank holds it, else the largest number + 1, and
// the bank's stored last balance plus or minus the amount, to the paisa. `beforeCommit` runs just
// before the commit. Returns the entry's number. Throws on failure with nothing written.
qint32 saveBankEntry(Database& db, const BankEntry& entry,
                     const std::function<void()>& beforeCommit = {});

// Deletes the bank's entry `number`, the first cash-book mirror of its stored kind and amount,
// and recomputes the cash book and all banks, in one transaction. Returns false (nothing done)
// when the bank has no such entry. Throws on failure with nothing written.
bool deleteBankEntry(Database& db, qint32 bank, qint32 number,
                     const std::function<void()>& beforeCommit = {});

} // namespace vz::accounts
