/*
 * Works out what an invoice or return is worth and how it moves the customer's balance. The
 * rounding rules exist once in C++ and once in SQL, and the two must change together or lists and
 * single documents will disagree. documentBalance prefers the ledger row; without one it feeds the
 * stored header and lines to documentBalanceToPost, the arithmetic used for unsaved documents too.
 */
#include "data/InvoiceLedger.h"

#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Money.h"

#include <cmath>

namespace vz {

// The two steps can differ from one: 62.496 becomes 62.50 and then 63, where rounding directly
// would give 62.
double wholeInvoiceTotal(double linesTotal)
{
    // Adding zero turns a -0 into 0.
    return std::round(roundToCents(linesTotal)) + 0.0;
}

QString wholeInvoiceTotalSql(const Dialect& dialect, const QString& linesTotal)
{
    // Both engines' ROUND of a decimal takes halves away from zero, as std::round does; the
    // paisa first, read to 15 digits as roundToCents reads them.
    const QString cents = dialect.roundToCents(linesTotal);
    if (dialect.isSqlite())
        return QStringLiteral("ROUND(%1, 0)").arg(cents);
    // PostgreSQL's ROUND of a double does not promise halves away from zero, so the value is
    // rounded as NUMERIC and cast back to a double.
    return QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC), 0) AS DOUBLE PRECISION)").arg(cents);
}

MovedUnitColumns movedUnitColumns(bool isReturn)
{
    if (isReturn)
        return {QStringLiteral("Ret"), QStringLiteral("BonRet")};
    return {QStringLiteral("Qty"), QStringLiteral("Bonus")};
}

double keptInvoiceTotal(bool isReturn, double linesTotal)
{
    return isReturn ? roundToCents(linesTotal) + 0.0 : wholeInvoiceTotal(linesTotal);
}

QString keptInvoiceTotalText(bool isReturn, double linesTotal)
{
    return centsText(keptInvoiceTotal(isReturn, linesTotal));
}

QString keptInvoiceTotalSql(const Dialect& dialect, const QString& invNo, const QString& linesTotal)
{
    // The number's sign picks the rule, as isReturnNumber does; zero counts as a sale.
    return QStringLiteral("(CASE WHEN %1 < 0 THEN %2 ELSE %3 END)")
        .arg(invNo, dialect.roundToCents(linesTotal), wholeInvoiceTotalSql(dialect, linesTotal));
}

std::optional<LedgerRowFigures> invoiceLedgerFigures(Database& db, qint32 invNo)
{
    return ledgerRowFigures(
        db, customerLedgerColumns(),
        {QStringLiteral("Invno = ? AND Loc = 1 ORDER BY Entry"), {Value(invNo)}});
}

std::optional<DocumentBalance> documentBalance(Database& db, qint32 invNo)
{
    if (!isReturnNumber(invNo)) {
        if (const std::optional<LedgerRowFigures> row = invoiceLedgerFigures(db, invNo))
            return DocumentBalance{row->before, row->charged, row->received, row->after};
    } else if (const std::optional<LedgerRowFigures> row =
                   ledgerRowFigures(db, customerLedgerColumns(),
                                    {QStringLiteral("Invno = ? ORDER BY Entry"), {Value(invNo)}})) {
        // The return's own row, written when it is set against the balance: all of it comes off
        // the balance, nothing is paid out.
        return DocumentBalance{row->before, roundToCents(row->charged - row->received), 0,
                               row->after};
    }
    // No ledger row was found, so the header's BALANCE serves as the balance before the document.
    QSqlQuery header =
        db.exec(QStringLiteral("SELECT BALANCE, Rec FROM InvPar WHERE InvNo = ?"), {Value(invNo)});
    if (!header.next())
        return std::nullopt;
    const double before = db.read(header, 0).numberOr(0);
    const double received = db.read(header, 1).numberOr(0);
    // SUM over no lines is Null and counts as 0.
    const double lines =
        db.scalar(QStringLiteral("SELECT SUM(Net) FROM Invoice WHERE InvNo = ?"), {Value(invNo)})
            .numberOr(0);
    // A counter sale with BALANCE 100, lines of 62.28 and Rec 62 keeps a total of 62, so the
    // balance after it is 100 again.
    return documentBalanceToPost(before, lines, received, isReturnNumber(invNo));
}

DocumentBalance documentBalanceToPost(double before, double linesTotal, double received,
                                      bool isReturn)
{
    // A return of 62.28 on a balance of 100 with nothing paid has amount -62.28 and leaves 37.72;
    // paid out in cash, received is -62.28 and 100 remains.
    const double kept = keptInvoiceTotal(isReturn, linesTotal);
    const double amount = isReturn ? -kept : kept;
    return {before, amount, received, roundToCents(before + amount - received) + 0.0};
}

} // namespace vz
