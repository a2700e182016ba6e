/*
 * Reads numbers out of typed text and list entries, and words the refusal for one that does not
 * fit. Val, WholeInt32 and wholeNumberRefusal share one scanner, which lets an oversized number
 * through as an infinity: Val turns it into 0, WholeInt32 into nothing, and the refusal takes its
 * sign. List entries go through a regular expression instead, so code and name are split at the
 * same place.
 */
#include "data/TextNumber.h"

#include "platform/UiPrompt.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace vz {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

// The leading number of a text as Val reads it; a number too large for a double (a long row of
// digits, "1e400") gives an infinity here.
double leadingNumber(const QString& text)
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
            // A sign counts only at the start or right after the exponent letter, so "5-3" reads
            // as 5.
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
    return ok || std::isinf(value) ? value : 0.0;
}

} // namespace

double Val(const QString& text)
{
    const double value = leadingNumber(text);
    return std::isfinite(value) ? value : 0.0;
}

std::optional<qint32> WholeInt32(const QString& text)
{
    // Cut before the range test, so "2147483647.9" still fits; an infinity fails it.
    const double number = std::trunc(leadingNumber(text));
    if (!(number >= double(std::numeric_limits<qint32>::min()) &&
          number <= double(std::numeric_limits<qint32>::max())))
        return std::nullopt;
    return qint32(number);
}

qint32 ValInt32(const QString& text)
{
    return WholeInt32(text).value_or(0);
}

namespace {

const QRegularExpression& listEntryCodePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(-?\\d+)"));
    return pattern;
}

} // namespace

std::optional<qint32> listEntryCode(const QString& entry)
{
    const QRegularExpressionMatch match = listEntryCodePattern().match(entry);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint32 code = match.captured(1).toInt(&ok);
    return ok ? std::optional<qint32>(code) : std::nullopt;
}

QString listEntryName(const QString& entry)
{
    const QRegularExpressionMatch match = listEntryCodePattern().match(entry);
    // A code beyond 32 bits is cut off here too, though listEntryCode gives nothing for it.
    return (match.hasMatch() ? entry.mid(match.capturedEnd(1)) : entry).trimmed();
}

QString wholeNumberRefusal(const QString& caption, const QString& text)
{
    if (leadingNumber(text) < 0)
        return QStringLiteral("%1 must be a whole number no smaller than %2")
            .arg(caption)
            .arg(std::numeric_limits<qint32>::min());
    return QStringLiteral("%1 must be a whole number no larger than %2")
        .arg(caption)
        .arg(std::numeric_limits<qint32>::max());
}

std::optional<qint32> boxWholeNumber(UiPrompt& prompt, const QString& caption, const QString& text)
{
    // An empty box or "abc" gives 0 without a message; only a number out of range is refused.
    const std::optional<qint32> number = WholeInt32(text);
    if (!number)
        prompt.message(PromptIcon::Critical, QStringLiteral("Number ?"),
                       wholeNumberRefusal(caption, text));
    return number;
}

} // namespace vz
