#pragma once

#include <QString>

namespace vz {

// "The name begins with the typed text", as a pattern for Dialect::likeIgnoringCase; the typed
// %, _ and \ stand for themselves.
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

} // namespace vz
