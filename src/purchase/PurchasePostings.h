#pragma once

#include "data/BatchRegisters.h"
#include "purchase/PurchaseStore.h"

#include <optional>

namespace vz::purchase {

// Steps that the purchase stores share; each runs inside the caller's transaction.

// Adds `units` (negative: takes them off) to the first `Expiry` and `Batch` row of the item and
// batch, in the order the sales take from them; a pair without a row is left alone. The save that
// keeps `batches` refuses, before its commit, a row it took below zero.
void addBatchUnits(BatchRegisterChanges& batches, const QString& code, const QString& batch,
                   qint64 units);

// The units addBatchUnits can take off the item's batch: the fewer of its first `Expiry` and
// `Batch` rows; empty when the pair has neither row.
std::optional<qint64> batchUnitsHeld(Database& db, const QString& code, const QString& batch);

// The detail of a return's credit row in its supplier's ledger.
QString returnCreditDetail();

// Removes this workstation's autosaved card lines.
void emptyAutosaveCopy(Database& db, const QString& workstationKey);

// The card's ledger row with `paid` of its total paid and the rest due, the supplier's balance
// and day row. A card of the general supplier (account 0) has no ledger row and no day row. An
// opened card's row goes with it to its new supplier, or out of the ledger when it comes to the
// general supplier, so that a supplier the card leaves loses what the card still owed; every
// supplier the card touches, the general supplier included, then holds its ledger's walk.
void postCardToSupplier(Database& db, const PurchaseCard& card, qint32 cardNo, double paid);

} // namespace vz::purchase
