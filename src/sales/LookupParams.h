#pragma once

#include "data/TextNumber.h"
#include "data/Value.h"

#include <QString>
#include <cmath>

namespace vz::sales {

// "The name begins with the typed text", without regard to case, as a pattern for
// Dialect::likeIgnoringCase; the typed %, _ and \ stand for themselves.
inline QString startsWithPattern(const QString& typed)
{
    QString pattern;
    pattern.reserve(typed.size() + 2);
    for (const QChar c : typed) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QLatin1Char('%');
}

// The account number a typed text stands for: its leading number (0 when it has none). A number
// with a fraction is no account: it is bound as Null, which equals nothing.
inline Value accountParam(const QString& typed)
{
    const double number = Val(typed);
    if (number != std::floor(number) || std::fabs(number) > 2147483647.0)
        return Value::null();
    return Value(qint64(number));
}

} // namespace vz::sales
