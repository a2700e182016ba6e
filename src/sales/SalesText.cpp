/*
 * Numbers and stored values become display text here; balances are rounded to cents before
 * formatting, so -0.004 shows as a plain zero.
 */
#include "sales/SalesText.h"

#include "data/Money.h"
#include "report/Formatter.h"

namespace vz::sales {

QString wholeText(double value)
{
    return Formatter::formatNumber(value, QStringLiteral("0"));
}

QString balanceText(double value)
{
    // Adding zero turns a -0 into 0.
    return Formatter::money(roundToCents(value) + 0.0);
}

QString shownText(const Value& value)
{
    return value.textOr(QString());
}

} // namespace vz::sales
