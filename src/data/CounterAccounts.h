#pragma once

namespace vz {

class Database;

// Customer accounts 1 to 3 are the counter-sale accounts: a sale to them is paid at the counter
// and keeps no ledger rows, and lists and totals of customers start above them.
inline constexpr int kFirstCounterAccount = 1;
inline constexpr int kLastCounterAccount = 3;

inline bool isCounterAccount(long long accNo)
{
    return accNo >= kFirstCounterAccount && accNo <= kLastCounterAccount;
}

// Adds each counter account the customer table lacks, named "Counter Sale", in area 0 with a
// balance of 0 and "000" for its mobile number and identity card; an account that is there,
// whatever it holds, is left as it is. A new database is created with them, and the data import
// puts them back when its source lacks them. It checks and then inserts: run it inside a
// Transaction. Throws DbError.
void ensureCounterAccounts(Database& db);

} // namespace vz
