/*
 * Works a line's discount by the same steps in C++ and as a SQL expression, so a change to one
 * belongs in the other.
 */
#include "data/LineDiscount.h"

#include "data/Dialect.h"
#include "data/Money.h"

namespace vz {

double lineDiscount(double price, double qty, double rate)
{
    const double gross = price * qty;
    // Adding zero turns a -0 into 0.
    return roundToCents(roundToCents(gross) - roundToCents(gross * (1 - rate / 100))) + 0.0;
}

QString lineDiscountSql(const Dialect& dialect, const QString& price, const QString& qty,
                        const QString& rate)
{
    const QString gross = QStringLiteral("COALESCE(%1, 0) * COALESCE(%2, 0)").arg(price, qty);
    // Dividing by 100.0 keeps a whole-number rate from integer division, where 5 / 100 would give
    // 0.
    const QString discounted =
        QStringLiteral("%1 * (1 - COALESCE(%2, 0) / 100.0)").arg(gross, rate);
    return dialect.roundToCents(
        QStringLiteral("(%1 - %2)")
            .arg(dialect.roundToCents(gross), dialect.roundToCents(discounted)));
}

} // namespace vz
