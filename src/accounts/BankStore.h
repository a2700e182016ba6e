#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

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

// A stored entry: what finds its cash-book mirror.
struct StoredBankEntry {
    bool deposit = true;
    double amount = 0.0;
};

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
// the bank's last balance plus or minus the amount. `beforeCommit` runs just before the commit.
// Returns the entry's number. Throws on failure with nothing written.
qint32 saveBankEntry(Database& db, const BankEntry& entry,
                     const std::function<void()>& beforeCommit = {});

// Deletes the bank's entry `number`, the first cash-book mirror of its stored kind and amount,
// and recomputes the cash book and all banks, in one transaction. Returns false (nothing done)
// when the bank has no such entry. Throws on failure with nothing written.
bool deleteBankEntry(Database& db, qint32 bank, qint32 number,
                     const std::function<void()>& beforeCommit = {});

} // namespace vz::accounts
