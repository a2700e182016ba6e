#include "data/Money.h"

#include "report/Formatter.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vz {

QString centsText(double amount)
{
    return Formatter::formatNumber(amount, QStringLiteral("0.00"), Rounding::HalfAwayFromZero);
}

double roundToCents(double amount)
{
    // The same rule as centsText, worked on integers: ledger walks round every row, and the text
    // route cost more than the rest of a 2,000-row walk. Amounts of ten thousand billion and
    // more keep the text route, where the cents no longer fit a double's exact integers.
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e13)
        return QLocale::c().toDouble(centsText(amount));
    // |amount| to 15 significant digits: d.dddddddddddddd e x
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(amount));
    qint64 digits = 0;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p) {
        if (*p != '.')
            digits = digits * 10 + (*p - '0');
    }
    const int exponent = std::atoi(p + 1);
    // The cents are the digits times 10^(exponent + 2 - 14); at most 14 digits are dropped here
    // for a whole cent to remain, and a half of the first cent needs 15.
    const int dropped = 14 - (exponent + 2);
    qint64 cents = digits;
    if (dropped > 15) {
        cents = 0;
    } else if (dropped > 0) {
        qint64 unit = 1;
        for (int i = 0; i < dropped; ++i)
            unit *= 10;
        cents = digits / unit + ((digits % unit) * 2 >= unit ? 1 : 0);
    } else {
        for (int i = 0; i < -dropped; ++i)
            cents *= 10;
    }
    if (cents == 0)
        return 0.0;
    return (amount < 0 ? -double(cents) : double(cents)) / 100.0;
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
