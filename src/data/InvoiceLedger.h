#pragma once

#include "data/LedgerRows.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace vz {

class Database;
class Dialect;

// An invoice's total as it is kept from its save on: the sum of its lines in whole currency
// units as the "0" format shows it (to the paisa first, then halves away from zero). The ledger
// charges it; a counter sale received it.
double wholeInvoiceTotal(double linesTotal);
// The same rule in SQL, for a statement that lists invoices by their totals: `linesTotal` is the
// sum of the invoice's line amounts (such as "SUM(i.Net)").
QString wholeInvoiceTotalSql(const Dialect& dialect, const QString& linesTotal);

// A document's total as its ledger row holds it, from the sum of its stored lines: a sale is
// charged its whole total (wholeInvoiceTotal); a return credits its lines to the paisa (the
// return's save sets the total its window shows against the balance). Every viewer, page and
// report of a document shows this figure.
double keptInvoiceTotal(bool isReturn, double linesTotal);
// The same as "0.00" text through the one money formatter (centsText): "62.00" for a sale of
// lines worth 62.28, "62.28" for a return of them.
QString keptInvoiceTotalText(bool isReturn, double linesTotal);
// The same rule in SQL, for a statement that lists invoices by what they charged: `invNo` is the
// invoice's number and `linesTotal` the sum of its line amounts (such as "SUM(i.Net)"), signed or
// not as the statement lists it.
QString keptInvoiceTotalSql(const Dialect& dialect, const QString& invNo,
                            const QString& linesTotal);

// A stored invoice numbered below zero is a sale return.
inline bool isReturnNumber(qint64 invNo)
{
    return invNo < 0;
}

// The columns of a stored invoice line that hold the units the document moved: a sale's sold
// `Qty` and `Bonus`, a return's returned `Ret` and `BonRet` (a return keeps Qty and Bonus at 0).
struct MovedUnitColumns {
    QString qty;
    QString bonus;
};
MovedUnitColumns movedUnitColumns(bool isReturn);

// The figures of the sale's own customer ledger row (Loc 1, the first by Entry): what was
// received with it in `received`; nothing for a counter sale or an invoice without its row. A
// return of the same number keeps a row of its own, which this leaves alone. Throws DbError.
std::optional<LedgerRowFigures> invoiceLedgerFigures(Database& db, qint32 invNo);

// The customer's balance around one sale document, from the document's side: the balance
// before it, what it put on the account (a sale its total as the ledger charged it, a return its
// total below zero), what was paid with it (cash received; below zero for cash paid out) and
// the balance after it. before + amount - received is after. Every window, page and text that
// shows a balance after a document shows `after`, as one of the two functions below gives it.
struct DocumentBalance {
    double before = 0;
    double amount = 0;
    double received = 0;
    double after = 0;

    // The previous balance with the document on it (the pages' "Grand Total").
    double withDocument() const { return before + amount; }
    bool operator==(const DocumentBalance&) const = default;
};

// A stored document's balance as its customer's ledger holds it. A sale: its own row
// (invoiceLedgerFigures). A return set against the balance: its own row, the return's amount off
// the balance and nothing paid. A document without a ledger row (a counter sale, a return paid
// out in cash) leaves the balance its header keeps as it was, paid (or paid out) in full as the
// header's `Rec` says. Nothing when no header is stored. Throws DbError.
std::optional<DocumentBalance> documentBalance(Database& db, qint32 invNo);

// An unsaved document's balance worked the way its save will post it: the total it will keep
// (keptInvoiceTotal of `linesTotal`) on the balance `before`, a return's taken off, less
// `received`.
DocumentBalance documentBalanceToPost(double before, double linesTotal, double received,
                                      bool isReturn);

} // namespace vz
