#include "data/InvoiceLedger.h"

#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Money.h"

#include <cmath>

namespace vz {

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
    return QStringLiteral("(CASE WHEN %1 < 0 THEN %2 ELSE %3 END)")
        .arg(invNo, dialect.roundToCents(linesTotal), wholeInvoiceTotalSql(dialect, linesTotal));
}

std::optional<InvoiceLedgerFigures> invoiceLedgerFigures(Database& db, qint32 invNo)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT CurrAmt, credit, Debit, Bal FROM AccDet WHERE "
                                         "Invno = ? AND Loc = 1 ORDER BY Entry LIMIT 1"),
                          {Value(invNo)});
    if (!q.next())
        return std::nullopt;
    const Value currAmt = db.read(q, 0);
    InvoiceLedgerFigures figures;
    // As the walk reads a row: a document amount in CurrAmt, otherwise the credit.
    figures.charged = !currAmt.isNull() && currAmt.numberOr(0) > 0 ? currAmt.numberOr(0)
                                                                   : db.read(q, 1).numberOr(0);
    figures.received = db.read(q, 2).numberOr(0);
    figures.after = db.read(q, 3).numberOr(0);
    figures.before = roundToCents(figures.after - figures.charged + figures.received);
    return figures;
}

} // namespace vz
