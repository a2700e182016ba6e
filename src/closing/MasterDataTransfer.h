#pragma once

#include "data/Database.h"
#include "data/UsableSettings.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vz::closing {

// Opens the database to import from, for reading only: one of this program's own databases, an
// SQLite file of any schema level, or the PostgreSQL database that a connection file like
// database.conf names (a path ending in ".conf"). It must hold the settings table and the six
// master tables. The present database's own files are refused before anything is opened
// (isLiveDatabaseFile). Throws DbError with the reason when it cannot be opened or is no such
// database.
std::unique_ptr<Database> openImportSource(const Database& present, const QString& path);

// The first master table, in the order they are checked, whose key occurs more than once in the
// source (rows without a key are left out of the check, as of the import).
struct DuplicateKeys {
    QString message;   // the box's text
    QString tableWord; // the word the duplicates frame names the table by
    QString statement; // the table's repeated keys with their names, by key
};
// Throws DbError.
std::optional<DuplicateKeys> findDuplicateKeys(Database& source);

// Checks the source before anything of the present data is touched, reading only: every page of
// an SQLite source is read (a damaged source is refused naming its file), and every value that
// the import would copy into a column where the present data keeps numbers (money, quantities,
// codes) must be a number (refused naming the table, the row by its key and the column). Throws
// DbError saying what is wrong.
void checkImportSource(Database& present, Database& source);

// What the import carries over besides the masters themselves.
struct TransferOptions {
    bool stock = true;            // the items' stock becomes their opening stock
    bool customerBalances = true; // opening rows in the customers' ledger
    bool supplierBalances = true; // opening rows in the suppliers' ledger
};

// Where tests break into a transfer.
struct TransferHooks {
    // Runs after the rows of each master table have been added to the present database.
    std::function<void(const QString& table)> tableCopied;
    // Runs just before the transfer commits.
    std::function<void()> beforeCommit;
};

// Replaces the present data by the source's settings and masters, in one transaction: the
// present documents, ledgers, books and masters are deleted (the code 0 rows of the masters
// kept), the settings and the master rows with a key are copied column by column where both
// tables have the column, items and customers that name a missing company or area get code 0,
// the counter accounts 1 to 3 are made again when the source lacks them, and the options set
// the opening stock and balances, dated `today`. A setting that the program cannot use
// (isUsableSetting) is imported as its default; those are returned, with the values the source
// holds. The source is only read, and checked first as checkImportSource checks it. On any
// failure nothing of the present database has changed; throws DbError.
QList<StoredSetting> transferMasterData(Database& present, Database& source,
                                        const TransferOptions& options, const QDate& today,
                                        const TransferHooks& hooks = {});

} // namespace vz::closing
