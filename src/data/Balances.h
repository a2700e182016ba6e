#pragma once

#include <QHash>
#include <QList>
#include <QtGlobal>

namespace vz {

class Database;

// Recomputes a customer's ledger: the running balance of every AccDet row in nbr order (an
// invoice row charges its CurrAmt, other rows their credit; Debit is what was received), each
// stored to the cent, the account's BALANCE, and the spread of everything received over its
// invoices (AllocatePayments).
// One transaction: on any error nothing is changed. Throws DbError (no customer row) or
// ValueError (a Null amount on the walk).
void RecalcCustomerBalance(Database& db, qint32 accountNo);

// The same for several accounts in one transaction: their ledgers read in one statement and
// the changed rows written together. An account given twice is recomputed once.
// `lastKept` may name, for an account that has only had rows added at its end since it was last
// recomputed, the number of its last row before them: where its stored figures provably equal a
// walk from the first row, the walk continues from that row and the new money is spread over
// the open invoices only, with the same figures. Any other account is walked whole.
void RecalcCustomerBalances(Database& db, const QList<qint32>& accountNos,
                            const QHash<qint32, qint32>& lastKept = {});

// Spreads `received` (taken to the cent) over the account's invoice rows, oldest invoice number
// first: each gets what is left up to its CurrAmt in InvBal.
void AllocatePayments(Database& db, qint32 accountNo, double received);

// Recomputes a supplier's ledger (PartyDet in sno order, each balance rounded to a whole number)
// and Topay.AMT; a supplier without a Topay row gets one. One transaction.
void RecalcSupplierBalance(Database& db, qint32 accountNo);

// The same for several suppliers, as RecalcCustomerBalances does for customers.
void RecalcSupplierBalances(Database& db, const QList<qint32>& accountNos);

// Rounds to a whole number with halves away from zero, as amounts are shown with "0".
double roundHalfAway(double v);

} // namespace vz
