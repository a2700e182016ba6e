#include "data/TextNumber.h"

#include <cmath>

namespace vz {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

} // namespace

double Val(const QString& text)
{
    QString number;
    number.reserve(text.size());
    bool point = false;
    bool digits = false;
    bool exponent = false;
    bool exponentDigits = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isBlank(c))
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
            (exponent ? exponentDigits : digits) = true;
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) &&
                   (number.isEmpty() || (exponent && number.endsWith(QLatin1Char('e'))))) {
            number += c;
        } else if (c == QLatin1Char('.') && !point && !exponent) {
            number += c;
            point = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d') ||
                    c == QLatin1Char('D')) &&
                   digits && !exponent) {
            number += QLatin1Char('e');
            exponent = true;
        } else {
            break;
        }
    }
    if (exponent && !exponentDigits) {
        // "12e" or "12e-": the exponent part is no number.
        while (!number.isEmpty() && !number.back().isDigit() && number.back() != QLatin1Char('.'))
            number.chop(1);
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

qint32 ValInt32(const QString& text)
{
    const double number = std::trunc(Val(text));
    return std::isfinite(number) && std::abs(number) <= 2147483647.0 ? qint32(number) : 0;
}

} // namespace vz
