#pragma once

#include "data/Value.h"

#include <vector>

namespace vz {

class Database;

// A credit sale invoice without its ledger row, as the repair posts it.
struct UnpostedInvoice {
    qint64 invNo = 0;
    qint32 accountNo = 0;
    Value name;
    Value date;            // the ledger row's date when a new row is added
    double received = 0.0; // the row's Debit
    double amount = 0.0;   // the sum of the lines' Net, each rounded to a whole number
};

// Credit sale invoices (number above 0, account above 3, with lines) without a customer-ledger
// row carrying an account, highest number first. Returns are left out: a return refunded in cash
// has no ledger row on purpose.
std::vector<UnpostedInvoice> unpostedInvoices(Database& db);

// Writes the invoice's ledger row (taking over its first row without an account, else adding
// one) and recomputes the customer's balance. Runs in the caller's transaction.
void postToLedger(Database& db, const UnpostedInvoice& invoice);

// Posts the invoices of a listing made before (on another connection, say) that still have no
// ledger row carrying an account, in one transaction: each listed number is looked up again
// under the write lock, so that two workstations never post the same invoice twice, and no new
// listing reads the history. Errors are raised (DbError, ValueError).
void postStillUnposted(Database& db, const std::vector<UnpostedInvoice>& listed);

// Gives every credit sale invoice (number above 0, account above 3, with lines) that has no
// customer-ledger row carrying an account its ledger row: the amount is the sum of its lines'
// Net, each rounded to a whole number; what was received at the counter is the row's Debit. The
// customer's balance is then recomputed. Returns are left alone: a return refunded in cash has
// no ledger row on purpose. One transaction; errors are raised (DbError, ValueError).
void FixMissingInv(Database& db);

} // namespace vz
