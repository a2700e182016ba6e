#pragma once

#include <QString>

#include <functional>

namespace vz {

class Database;

// Told true while a step that can take long runs and false when it is over (the busy pointer).
using BusyNotice = std::function<void(bool busy)>;

// The schema level stored in settings row 13 (Vallu2): 0 when the row is missing, Null, or holds
// no whole number that fits 16 bits.
int readSchemaLevel(Database& db);

// Brings a database made by an older version up to the latest level, in place. `schemaLevel` is
// the level read at start: each step that is due runs and then stores its level; `computerName`
// is this workstation's, as its key is made from it (makeWorkstationKey). Every
// statement of the steps checks what is there first and its failure is passed over, so a
// repeated or interrupted upgrade is harmless. Then customers without a mobile number get "000"
// and missing ledger rows are repaired (FixMissingInv), whose errors are raised.
void DataUpdateGen(Database& db, int schemaLevel, const QString& computerName,
                   const BusyNotice& busy = {});

// Told the level a step has stored once its work is done (not yet committed when the steps run
// inside one transaction).
using StepNotice = std::function<void(int level)>;

// The steps of DataUpdateGen alone. Run inside a transaction, each step is a savepoint of it.
void upgradeSteps(Database& db, int schemaLevel, const QString& computerName,
                  const BusyNotice& busy = {}, const StepNotice& stored = {});
// What DataUpdateGen does after the steps: the mobile numbers and FixMissingInv.
void upkeepAfterUpgrade(Database& db);
// The first of those: customers stored without a mobile number get "000". Its failure is passed
// over.
void defaultMobileNumbers(Database& db);

// Step 1: customers' CNIC and CellNo, the suppliers' ledger location, settings column Vallu4;
// the tables Assets and Liab are dropped. Stores level 1.
void upgradeToLevel1(Database& db, const BusyNotice& busy = {});
// Step 2: the label sizes table with its seed rows and the settings column Vallu into Vallu0.
// Stores level 2.
void upgradeToLevel2(Database& db);
// Step 3: the invoice number of the sale headers becomes unique (ix_invpar_invno), unless the
// file already holds a number twice; then the plain index stays. The ledger's entry numbers get
// an index (ix_accdet_entry). Stores level 3.
void upgradeToLevel3(Database& db);
// Step 4: the code 0 "General" rows of company, Saleman, Terr and Topay, where missing. Stores
// level 4.
void upgradeToLevel4(Database& db);
// Step 5: on PostgreSQL the net stock view in its one-pass form and the index of the item
// lookup's upper-cased name prefix; nothing to change on SQLite. Stores level 5.
void upgradeToLevel5(Database& db);
// Step 6: the partial indexes of the rows the data check would fill (unfilledRowIndexesSql), so
// that a check with nothing to fill reads none of the history; the sale headers' index of number
// and account, and the ledger's invoice index with the account, so that the start's search for
// invoices missing their ledger row reads no table; the index of the empty cash rows that every
// start removes. Stores level 6.
void upgradeToLevel6(Database& db);
// Step 7: the supplier ledger's indexes of card number and entry number, which every purchase
// card save and payment looks up. Stores level 7.
void upgradeToLevel7(Database& db);

// Step 8: bank statement entry numbers become unique (ix_bstat_nbr). A file whose numbers already
// repeat has the later rows of each repeated number renumbered after the largest number first,
// in the order they were stored, so no entry is lost. Stores level 8.
void upgradeToLevel8(Database& db);

// Step 9: the supplier rebuild code moves out of the program into its own settings row, hashed.
// Stores level 9.
void upgradeToLevel9(Database& db);

// Step 11: the rows of every work table stored under the key that this workstation's name gave
// when long names were cut (cutWorkstationKey) take its present key; a name that fits keeps its
// key. Stores level 11.
void upgradeToLevel11(Database& db, const QString& computerName);

// Step 16: the default administrator password that the data deletion puts back moves out of the
// program into its own settings row, hashed. Stores level 16.
void upgradeToLevel16(Database& db);

// Step 18: the counter accounts 1 to 3 (ensureCounterAccounts) where their codes are free; a
// customer stored under one of them is left as it is. Stores level 18.
void upgradeToLevel18(Database& db);

// Step 19: the partial index of the item names the data check could change
// (uncleanItemNameIndexSql), and the bank statements' index by bank and entry number, so that the
// check reads neither the item list nor a bank's whole statement. Stores level 19.
void upgradeToLevel19(Database& db);

// Step 20: on PostgreSQL the item names' index in their own order (itemNameOrderIndexSql), so that
// a list of every item by name shows its first page without the server sorting the whole item
// table; the sale
// lines' item index takes the batch too, so that an item's batch balances are read from the index
// alone. Stores level 20.
void upgradeToLevel20(Database& db);

// Step 21: on PostgreSQL the sale lines' index by company and invoice number
// (companySaleLineIndexSql), so that a company's lines of a period are read without the lines of
// every other company. Stores level 21.
void upgradeToLevel21(Database& db);

// An older settings table keeps its main value in a third column `Valu`: it moves to `Vallu0`
// and `Valu` is dropped, in one transaction. A table without it is left alone. Throws DbError.
void moveOldSettingsColumn(Database& db);

// Adds the five label sizes a database starts with, unless a row with SNO 1 is there already.
// A failing insert is passed over.
void seedBarcodeSettings(Database& db);

} // namespace vz
