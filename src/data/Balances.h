#pragma once

#include "data/Value.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace vz {

class Database;

// What a ledger row charges, as the balance walk reads it: a document's amount (`CurrAmt`, an
// invoice or a purchase card) when above 0, otherwise the row's own charge column (`Credit` of
// the customer ledger, `Debit` of the supplier ledger). A statement prints this in its charge
// column, so that every row's balance is the one before it plus its charge less its payment, and
// the opening balance plus the column sums is the closing one.
QString ledgerChargeColumn(const QString& chargeColumn);

// Recomputes a customer's ledger: the running balance of every AccDet row in nbr order (an
// invoice row charges its CurrAmt, other rows their credit; Debit is what was received), each
// stored to the cent, the account's BALANCE, and the spread of everything received over its
// invoices (AllocatePayments).
// One transaction: on any error nothing is changed. Throws DbError (no customer row) or
// ValueError (a Null amount on the walk).
void RecalcCustomerBalance(Database& db, qint32 accountNo);

// The same for several accounts in one transaction: their ledgers read in one statement and
// the changed rows written together. An account given twice is recomputed once.
void RecalcCustomerBalances(Database& db, const QList<qint32>& accountNos);

// Rows about to be added at the ends of customers' ledgers (a receipt batch), weighed before
// they are written, in the caller's transaction: each row's number (after its account's last
// row; an account given twice gets the next ones) and the balance it is to be written with.
// Where an account's stored figures provably equal a walk from its first row, its new rows'
// balances and the spread of their money over its open invoices are worked out from its last
// row alone; complete() then writes only the allocations and balances that change. Any other
// account is walked whole by complete(), once the rows are written, with the same figures.
class CustomerRowsAdded {
public:
    struct Row {
        qint32 accountNo = 0;
        double currAmt = 0.0;                // above 0: an invoice
        double charged = 0.0;                // Credit
        double paid = 0.0;                   // Debit
        std::optional<qint64> invoiceNumber; // Invno of an invoice row
    };

    // How an account with a new invoice row is recomputed.
    enum class NewInvoices {
        // Walked whole by complete().
        WalkWhole,
        // Continued from its last row where its open invoices end before the new invoices'
        // numbers (so that every earlier allocation stands), walked whole otherwise. The caller
        // writes each new invoice row's InvBal as settled() gives it.
        WrittenSettled,
    };

    // `walkWhole`: accounts whose ledgers lost rows in the same transaction; they are walked
    // whole whatever their last rows say, also where no new row is theirs.
    CustomerRowsAdded(Database& db, std::vector<Row> rows, const QList<qint32>& walkWhole = {},
                      NewInvoices newInvoices = NewInvoices::WalkWhole);
    ~CustomerRowsAdded();
    CustomerRowsAdded(const CustomerRowsAdded&) = delete;
    CustomerRowsAdded& operator=(const CustomerRowsAdded&) = delete;

    qint32 rowNumber(size_t row) const;
    double balance(size_t row) const;
    // What an invoice row is to be written with in InvBal (NewInvoices::WrittenSettled); Null
    // for any other row, as the allocation leaves it.
    Value settled(size_t row) const;
    // True when every row's balance as given is the one its ledger ends with: no account is
    // walked whole, and nothing needs reading back.
    bool balancesFinal() const;

    // Once the rows are written with their numbers and balances: the allocations and account
    // balances that change, and the whole walk of every other account.
    void complete(Database& db) const;

private:
    struct Plan;
    std::unique_ptr<Plan> plan_;
};

// Adds one row at the end of a customer's ledger and recomputes the account, in one transaction:
// the row numbered after the account's last row and written with its balance (an invoice row
// with its allocation too) and its other `columns`, the account continued from its last row
// where its figures allow it (CustomerRowsAdded, NewInvoices::WrittenSettled), walked whole
// otherwise. Returns the row's number.
qint32 AddCustomerLedgerRow(Database& db, const CustomerRowsAdded::Row& row,
                            const QStringList& columns, const QList<Value>& values);

// Spreads `received` (taken to the cent) over the account's invoice rows, oldest invoice number
// first: each gets what is left up to its CurrAmt in InvBal.
void AllocatePayments(Database& db, qint32 accountNo, double received);

// Recomputes a supplier's ledger (PartyDet in sno order, each balance stored to the cent, the
// walk carrying the unrounded one as the customer walk does) and Topay.AMT; a supplier without a
// Topay row gets one. One transaction.
void RecalcSupplierBalance(Database& db, qint32 accountNo);

// The same for several suppliers, as RecalcCustomerBalances does for customers.
void RecalcSupplierBalances(Database& db, const QList<qint32>& accountNos);

// Rounds to a whole number with halves away from zero, as amounts are shown with "0".
double roundHalfAway(double v);

} // namespace vz
