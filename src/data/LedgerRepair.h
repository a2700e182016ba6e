#pragma once

namespace vz {

class Database;

// Gives every credit sale invoice (number above 0, account above 3, with lines) that has no
// customer-ledger row carrying an account its ledger row: the amount is the sum of its lines'
// Net, each rounded to a whole number; what was received at the counter is the row's Debit. The
// customer's balance is then recomputed. Returns are left alone: a return refunded in cash has
// no ledger row on purpose. One transaction; errors are raised (DbError, ValueError).
void FixMissingInv(Database& db);

} // namespace vz
