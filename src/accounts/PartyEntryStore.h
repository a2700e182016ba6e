#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vz {
class Database;
} // namespace vz

namespace vz::accounts {

struct PartyLedger;

// One staged line of a workstation's batch (a row of TempAcc or TempSupp).
struct StagedLine {
    qint32 sno = 0;
    qint32 entry = 0;
    qint32 accNo = 0;
    QString name;
    qint32 sid = 0; // customer lines only
    QString salesmanName;
    double prev = 0;
    QString details;
    double due = 0;
    double paid = 0; // Rec / Paid
    double balance = 0;
};

// A ledger row by its account and its row number within the account, with what it held when it
// was read: a row saved again elsewhere may come back under the same number.
struct LedgerRowKey {
    qint32 accNo = 0;
    qint32 line = 0;
    QString content;
    friend bool operator==(const LedgerRowKey&, const LedgerRowKey&) = default;
};

// A saved entry brought back into the staged lines, with the ledger rows it came from: its save
// replaces exactly these rows.
struct LoadedEntry {
    qint32 entry = 0;
    QList<LedgerRowKey> rows;
};

// A saved line as the ledger holds it after the save.
struct SavedLine {
    qint32 accNo = 0;
    double prev = 0;
    double paid = 0;
    double balance = 0;
};

struct SavedEntry {
    qint32 entry = 0;
    std::vector<SavedLine> lines;
};

// The rows that a loaded entry was made from are no longer those in the ledger: another
// workstation saved the entry in the meantime.
class EntryChangedError : public std::runtime_error {
public:
    EntryChangedError() : std::runtime_error("entry changed") {}
};

// This workstation's staged lines in line order.
std::vector<StagedLine> stagedLines(Database& db, const PartyLedger& ledger, const QString& key);
// Writes the staged line with the line's number, adding it (dated `today`) when there is none.
void stageLine(Database& db, const PartyLedger& ledger, const QString& key, const StagedLine& line,
               const QDate& today);
void clearStagedLines(Database& db, const PartyLedger& ledger, const QString& key);

// Whether a posting of the entry carries a document number or a document total: such entries
// were posted by a document (a ledger repair) and are not changed here.
bool entryPostedByDocument(Database& db, const PartyLedger& ledger, qint32 entry);
// The nearest entry below or above `from` that can be loaded; nothing when there is none.
std::optional<qint32> neighbourEntry(Database& db, const PartyLedger& ledger, qint32 from,
                                     bool below);

// Replaces this workstation's staged lines with the entry's postings whose account (and, for
// customers, salesman) still exist, numbered from 1 in ledger order, with the balance before
// each row as `Prev`. Throws DbError.
LoadedEntry loadEntry(Database& db, const PartyLedger& ledger, const QString& key, qint32 entry);

// Posts this workstation's staged lines in one transaction: the entry number (a new one, or the
// loaded entry's after its rows are deleted), one ledger row per line with the account's next
// row number, dated `today`, and the running balances of every account touched. Throws
// EntryChangedError when the loaded rows changed meanwhile and DbError on any failure; nothing
// is written then. `beforeCommit` runs just before the commit (tests inject faults there).
SavedEntry saveEntry(Database& db, const PartyLedger& ledger, const QString& key,
                     const std::optional<LoadedEntry>& loaded, const QDate& today,
                     const std::function<void()>& beforeCommit = {});

} // namespace vz::accounts
