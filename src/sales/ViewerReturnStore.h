#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vz {
class Database;
} // namespace vz

namespace vz::sales {

// The line no longer holds what was to be returned (another workstation returned or edited it
// in the meantime). Nothing was written.
class ReturnExceedsSale : public std::runtime_error {
public:
    ReturnExceedsSale() : std::runtime_error("the return is greater than the open sale") {}
};

// One line given back, found by its stored line number.
struct ReturnedLine {
    qint64 nbr = 0;
    QString code;
    QString name;
    QString batch;
    qint32 qty = 0;
    qint32 bonus = 0;
    double amount = 0;     // the money given back for these pieces
    double profitBack = 0; // the line's profit that goes with them
};

// A return from a saved sale invoice in place: part of one line, or every open line.
struct ViewerReturn {
    qint32 invNo = 0;
    QDate day;
    int accNo = 1;
    QString customerName; // the `return` rows' Name
    std::vector<ReturnedLine> lines;
    // The whole invoice: every line's open quantity goes back and its Net and profit become 0,
    // and the `return` rows keep the batch.
    bool whole = false;
    // For a credit account: true when the amount is paid out directly (no ledger row), false
    // when it is set against the customer's debit. Empty for a counter sale.
    std::optional<bool> directReturn;
    double accountAmount = 0; // what is settled with the account
    double profitBack = 0;    // taken off today's profit when settings row 2 holds today's key
};

// Stores a viewer return in one transaction: the item master's stock and bonus, one `return`
// row per line, the pieces back on their batch in `Expiry` and `Batch` (RestoreBatchExpiry),
// the invoice lines' returned quantities, Net and profit, today's profit, and for a credit
// account the ledger row and the recomputed balance (ReturnToAccount). Each line must still
// hold what is returned, else ReturnExceedsSale is thrown. Any failure leaves nothing written.
// Returns the lines' new stored Net values, in the order of `lines`.
std::vector<double> storeViewerReturn(Database& db, const ViewerReturn& ret,
                                      const std::function<void()>& beforeCommit = {});

// Puts `pieces` back on the item's batch: `Expiry` (a row made when there is none, with the
// batch's expiry and the item's prices; left alone when there are several) and `Batch` (a row
// made when there is none), whose item name is then refreshed from the item master.
void RestoreBatchExpiry(Database& db, const QString& code, const QString& batch, qint32 pieces);

// Settles `amount` given back on invoice `invNo` with credit account `accNo`: set against the
// debit (not direct), the balance falls by it and a Debit ledger row records it; either way
// the balance is then recomputed from the ledger.
void ReturnToAccount(Database& db, int accNo, double amount, qint32 invNo, bool directReturn,
                     const QDate& day);

} // namespace vz::sales
