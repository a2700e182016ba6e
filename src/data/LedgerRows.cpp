/*
 * Reads one ledger row's charge, payment and stored balance through column names given per ledger,
 * and works the balance before the row back from them.
 */
#include "data/LedgerRows.h"

#include "data/Balances.h"
#include "data/Database.h"
#include "data/Money.h"

namespace vz {

LedgerColumns customerLedgerColumns()
{
    return {QStringLiteral("AccDet"), QStringLiteral("credit"), QStringLiteral("Debit")};
}

LedgerColumns supplierLedgerColumns()
{
    return {QStringLiteral("PartyDet"), QStringLiteral("Debit"), QStringLiteral("Credit")};
}

std::optional<LedgerRowFigures> ledgerRowFigures(Database& db, const LedgerColumns& ledger,
                                                 const BoundQuery& where)
{
    // One arg call fills all four places in a single pass, so a %1 inside where.sql stays as
    // written.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT %1, %2, Bal FROM %3 WHERE %4 LIMIT 1")
            .arg(ledgerChargeColumn(ledger.charge), ledger.payment, ledger.table, where.sql),
        where.params);
    if (!q.next())
        return std::nullopt;
    LedgerRowFigures figures;
    figures.charged = db.read(q, 0).numberOr(0);
    figures.received = db.read(q, 1).numberOr(0);
    figures.after = db.read(q, 2).numberOr(0);
    // After 150 with 100 charged and 30 received, before is 80; adding zero turns a -0 into 0.
    figures.before = roundToCents(figures.after - figures.charged + figures.received) + 0.0;
    return figures;
}

} // namespace vz
