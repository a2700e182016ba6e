#pragma once

#include "data/BoundQuery.h"

#include <QString>

#include <optional>

namespace vz {

class Database;

// One document's row of a customer or supplier ledger, as the balance walk reads it: the balance
// before the row, what it charged (ledgerChargeColumn), what it took off (a customer's receipt,
// a payment to a supplier) and the balance after it, as the walk stored it. The walk carries the
// balance from row to row, so before + charged - received is after.
struct LedgerRowFigures {
    double before = 0;
    double charged = 0;
    double received = 0;
    double after = 0;
};

// The ledger a row is read from: its table, its charge and payment columns.
struct LedgerColumns {
    QString table;
    QString charge;
    QString payment;
};
// The customer ledger `AccDet` (charge `credit`, payment `Debit`) and the supplier ledger
// `PartyDet` (charge `Debit`, payment `Credit`).
LedgerColumns customerLedgerColumns();
LedgerColumns supplierLedgerColumns();

// The figures of the first row that `where` (a condition with its values, followed by the
// row's order) finds in the ledger; nothing without one. Throws DbError.
std::optional<LedgerRowFigures> ledgerRowFigures(Database& db, const LedgerColumns& ledger,
                                                 const BoundQuery& where);

} // namespace vz
