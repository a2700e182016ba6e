#include "data/Money.h"

#include "report/Formatter.h"

#include <QLocale>

namespace vz {

QString centsText(double amount)
{
    return Formatter::formatNumber(amount, QStringLiteral("0.00"), Rounding::HalfAwayFromZero);
}

double roundToCents(double amount)
{
    return QLocale::c().toDouble(centsText(amount));
}

QString shortCentsText(double amount)
{
    QString text = centsText(amount);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace vz
