/*
 * Turns the text of the grid's cells into numbers, dates and display forms, and back. Numbers are
 * read in two ways: fixed2 leaves a text that does not parse untouched, while num takes what Val
 * makes of it. Expiries too are read in two ways: readExpiry tries whole date formats in turn, and
 * typedExpiryMonth cuts the text into parts, puts them in the order day, month, year and hands
 * them to monthOf and yearOf. A failed reading comes back as an empty optional or an invalid date,
 * so callers must test the result before using it.
 */
#include "purchase/PurchaseText.h"

#include "data/TextNumber.h"
#include "data/Value.h"
#include "forms/ControlNames.h"
#include "report/Formatter.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vz::purchase {

QString fixed2(const QString& text)
{
    const std::optional<double> n = parseNumber(text);
    return n ? money(*n) : text;
}

double num(const QString& text)
{
    return Val(text);
}

std::optional<qint32> whole32(double amount)
{
    const double whole = std::nearbyint(amount);
    // Written as a negated "in range" test so that NaN, for which both comparisons are false, is
    // turned away as well. Converting an out-of-range double to qint32 would be undefined, so the
    // cast has to stay behind this check.
    if (!(whole >= double(std::numeric_limits<qint32>::min()) &&
          whole <= double(std::numeric_limits<qint32>::max())))
        return std::nullopt;
    return qint32(whole);
}

QDate readExpiry(const QString& text)
{
    // The first format that fits wins, so the order decides texts that are ambiguous: "3/4/2026"
    // is 3 April, and only a text such as "12/25/2026" gets as far as the month-first format.
    for (const char* format : {"MMM-yyyy", "dd-MMM-yyyy", "yyyy-MM-dd", "d/M/yyyy", "M/d/yyyy"}) {
        const QDate date = QDate::fromString(text.trimmed(), QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return {};
}

namespace {

bool allDigits(const QString& text)
{
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// A month as figures (1 to 12) or as its English name or the name's first three letters or more.
std::optional<int> monthOf(const QString& part)
{
    if (allDigits(part)) {
        // More than two figures become month 0, which the range check below refuses.
        const int month = part.size() <= 2 ? part.toInt() : 0;
        return month >= 1 && month <= 12 ? std::optional<int>(month) : std::nullopt;
    }
    // Three letters are the least that tell the months apart: "Ju" would fit both June and July,
    // and "Ma" both March and May.
    if (part.size() < 3)
        return std::nullopt;
    for (int month = 1; month <= 12; ++month) {
        if (QLocale::c().monthName(month).startsWith(part, Qt::CaseInsensitive))
            return month;
    }
    return std::nullopt;
}

std::optional<int> yearOf(const QString& part)
{
    if (!allDigits(part))
        return std::nullopt;
    // "28" gives 2028.
    if (part.size() == 2)
        return 2000 + part.toInt();
    if (part.size() == 4 && part.toInt() >= 1900)
        return part.toInt();
    return std::nullopt;
}

} // namespace

std::optional<QDate> typedExpiryMonth(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[-/.\\s]+"));
    // A month's name and the year may touch: "Mar2028".
    static const QRegularExpression nameThenFigure(QStringLiteral("(\\p{L})(\\d)"));
    QString spaced = text.trimmed();
    spaced.replace(nameThenFigure, QStringLiteral("\\1 \\2"));
    // An empty text gives no parts and fails at the count below. A lone "2028" is taken for month
    // and year without a separator, "20" and "28", and fails because there is no month 20.
    QStringList parts = spaced.split(separators, Qt::SkipEmptyParts);
    // Month and year without a separator: "0328", "032028".
    if (parts.size() == 1 && allDigits(parts.first()) &&
        (parts.first().size() == 4 || parts.first().size() == 6))
        parts = QStringList{parts.first().left(2), parts.first().mid(2)};
    // The year first: "2028-03", "2027-06-30".
    if (parts.size() >= 2 && parts.first().size() == 4 && allDigits(parts.first()))
        std::reverse(parts.begin(), parts.end());
    // Whichever end the year was typed at, a day now stands first: "2027-06-30" has become "30",
    // "06", "2027". Without a day, 1 stands in, which each month has.
    QString day = QStringLiteral("1");
    if (parts.size() == 3)
        day = parts.takeFirst();
    if (parts.size() != 2 || !allDigits(day) || day.size() > 2)
        return std::nullopt;
    const std::optional<int> month = monthOf(parts.at(0));
    const std::optional<int> year = yearOf(parts.at(1));
    if (!month || !year || !QDate(*year, *month, day.toInt()).isValid())
        return std::nullopt;
    // The day served for the validity check alone and is dropped: "30-06-2027" gives 1 June 2027.
    return QDate(*year, *month, 1);
}

QString sb1(int panel)
{
    return forms::indexed(QStringLiteral("SB1"), panel);
}

} // namespace vz::purchase
