#pragma once

#include <QString>

namespace vz {

// The conditions of the two partial indexes of the customer ledger that let a recomputation
// continue from an account's last row instead of walking it from its first. A read that names
// the same condition, word for word, is answered from the index alone on both engines.

// Rows the walk cannot continue past on trust: an amount that enters the walk is Null or not a
// whole number of cents (the walk carries the unrounded balance, which a stored balance then no
// longer tells), an invoice row has no allocation, or a row has no number (it has no place
// before or after the others). Next to never holds a row.
inline QString unevenLedgerRows()
{
    QString condition = QStringLiteral("NBR IS NULL OR CurrAmt IS NULL OR Credit IS NULL OR Debit "
                                       "IS NULL OR (CurrAmt > 0 AND InvBal IS NULL)");
    for (const char* column : {"CurrAmt", "Credit", "Debit"})
        condition += QStringLiteral(" OR ABS(%1 * 100 - ROUND(%1 * 100)) > 0.001")
                         .arg(QLatin1String(column));
    return condition;
}

// Invoice rows not wholly settled by the allocation: the partly settled one and those after it.
inline QString openInvoiceRows()
{
    return QStringLiteral("CurrAmt > 0 AND InvBal <> CurrAmt");
}

} // namespace vz
