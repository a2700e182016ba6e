#pragma once

#include "data/BoundQuery.h"
#include "data/Value.h"
#include "sales/SaleInvoiceStore.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vz {
class Database;
} // namespace vz

namespace vz::sales {

// Everything the save stores for one sale return. The lines are those of the window, as a sale
// would store them (their expiry is not kept).
struct SaleReturn {
    QDate day; // the day of the save: the header's date and that of the log rows
    int salesmanId = 0;
    QString name; // stored trimmed and in capitals
    int accNo = 1;
    QString address;
    // Label27: the header's balance for an account without a customer row; a customer's is the
    // one stored.
    double previousBalance = 0;
    double amount = 0; // the return total (Label12)
    // The amount is set against the customer's balance (a ledger row) rather than paid out.
    bool againstBalance = false;
    QString workstationKey;
    std::vector<SaleLine> lines;
};

struct SavedSaleReturn {
    qint32 invNo = 0;
    // The customer's balance as stored after the return, when the account has a customer row.
    std::optional<double> newBalance;
};

// Stores a sale return in one transaction: its negative number (the lowest stored number less 1,
// -1 for the first; taken inside the transaction), the header, one log row and one invoice line
// per line with the returned quantities, the quantities given back to their batches, the stock
// of the returned items recounted, today's profit lowered, the amount settled
// (SettleReturnAmount) and this workstation's autosave rows removed. Throws on any failure and
// leaves nothing written. `beforeCommit`, when set, runs just before the commit (tests inject
// faults there).
SavedSaleReturn saveSaleReturn(Database& db, const SaleReturn& ret,
                               const std::function<void()>& beforeCommit = {});

// A ledger row that takes a returned amount as received: Debit `amount`, CurrAmt 0, credit 0,
// the next entry and row numbers (taken in the caller's transaction).
void insertReturnDebit(Database& db, int accNo, double amount, qint32 invNo, const QDate& day,
                       const QString& detail, const Value& loc);

// The returned amount of return `invNo`. Set against the balance, the customer's BALANCE is
// lowered by it (kept to two decimals) and a ledger row takes it as received (Debit, CurrAmt 0,
// credit 0); paid out directly, nothing is written. Either way the account's balance is then
// recomputed from its ledger. An account without a customer row (a counter account nobody
// entered) has no balance to lower or recompute. Returns the balance stored at the end, when the
// account has a customer row.
std::optional<double> SettleReturnAmount(Database& db, int accNo, double amount, qint32 invNo,
                                         bool againstBalance, const QDate& day);

// The lines of stored return `invNo` as the sale return layout shows them, in their order: item
// name, returned quantity, rate and amount.
BoundQuery returnReportRows(qint32 invNo);

} // namespace vz::sales
