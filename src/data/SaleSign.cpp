/*
 * Builds SQL text that multiplies a figure by its invoice number's sign.
 */
#include "data/SaleSign.h"

namespace vz {

QString signOf(const QString& expression)
{
    // NULL passes neither test and yields 0.
    return QStringLiteral("(CASE WHEN %1 > 0 THEN 1 WHEN %1 < 0 THEN -1 ELSE 0 END)")
        .arg(expression);
}

QString signedSaleFigure(const QString& figure, const QString& invoiceNumber)
{
    // The parentheses keep a sum like a + b whole.
    return signOf(invoiceNumber) + QStringLiteral(" * (") + figure + QLatin1Char(')');
}

} // namespace vz
