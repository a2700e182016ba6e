/*
 * Rewrites named placeholders as positional ones in one pass over the text, and locates positional
 * ones by the same quote tracking. The functions share no state, only the rule that an opening
 * quote is closed by the same character. Values are gathered in the order their placeholders are
 * replaced, so the text and the list belong together.
 */
#include "data/NamedParameters.h"

#include "data/DbError.h"

namespace vz {

namespace {

bool startsName(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool continuesName(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

PositionalStatement bindNamedParameters(const QString& sql, const QHash<QString, Value>& values)
{
    // Keys that differ only in case collapse into one here, and the hash's iteration order decides
    // whose value stays.
    QHash<QString, Value> byName;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        byName.insert(it.key().toLower(), it.value());

    PositionalStatement result;
    result.sql.reserve(sql.size());
    QChar quote; // the quote character of the literal or name being copied, null outside
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            // A doubled quote inside a literal closes and reopens it, which comes out the same.
            if (c == quote)
                quote = QChar();
            result.sql += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            result.sql += c;
            continue;
        }
        // Both colons are consumed at once; otherwise the second one in "x::date" would start a
        // parameter called date.
        if (c == QLatin1Char(':') && i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char(':')) {
            result.sql += QLatin1String("::");
            ++i;
            continue;
        }
        if (c != QLatin1Char(':') || i + 1 >= sql.size() || !startsName(sql.at(i + 1))) {
            result.sql += c;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && continuesName(sql.at(end)))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1);
        const auto found = byName.constFind(name.toLower());
        if (found == byName.constEnd())
            throw DbError(QStringLiteral("No value given for the parameter \"%1\".").arg(name));
        result.sql += QLatin1Char('?');
        result.values << found.value();
        // With ":id," starting at 4, end is 7 and i becomes 6, so the loop's increment lands on
        // the comma.
        i = end - 1;
    }
    return result;
}

QList<qsizetype> placeholderPositions(const QString& sql)
{
    QList<qsizetype> positions;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            // In 'it''s ?' the doubled quote closes and reopens the literal, so the question mark
            // is still skipped.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            positions << i;
        }
    }
    return positions;
}

} // namespace vz
