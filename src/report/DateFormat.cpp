/*
 * Splits a format text into a list of pieces once, in the constructor, and then format() walks
 * that list and appends each piece's text for the given date and time. The two halves share only
 * the piece list and the twelve-hour flag, and both are settled by the time construction ends. Day
 * and month names come from one table filled on first use. A piece that stands for a whole short
 * or long date is handed to one of two built-in formats; neither holds such a piece itself, so the
 * nesting ends after one step.
 */
#include "report/DateFormat.h"

#include <QLocale>

#include <array>

namespace vz {

namespace {

// English day and month names, short and long, by their number (0: none, as QLocale gives for
// a date that is no date).
struct Names {
    std::array<QString, 8> shortDays;
    std::array<QString, 8> longDays;
    std::array<QString, 13> shortMonths;
    std::array<QString, 13> longMonths;
};

// The table is a function static, so it is filled once, on the first call, even when several
// threads ask together. It asks a fixed English locale, so the system's language has no effect on
// the names. Index 0 of each list stays an empty string.
const Names& names()
{
    static const Names known = [] {
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        Names n;
        for (int d = 1; d <= 7; ++d) {
            n.shortDays[size_t(d)] = english.dayName(d, QLocale::ShortFormat);
            n.longDays[size_t(d)] = english.dayName(d, QLocale::LongFormat);
        }
        for (int m = 1; m <= 12; ++m) {
            n.shortMonths[size_t(m)] = english.monthName(m, QLocale::ShortFormat);
            n.longMonths[size_t(m)] = english.monthName(m, QLocale::LongFormat);
        }
        return n;
    }();
    return known;
}

// Every index is checked against the list's size, so a number outside it gives an empty name. The
// result is a reference, which is why the empty string has to be a static.
template <size_t N> const QString& nameOf(const std::array<QString, N>& list, int number)
{
    static const QString none;
    return number >= 0 && size_t(number) < N ? list[size_t(number)] : none;
}

void appendNumber(QString& out, int n)
{
    // One digit is appended directly; larger and negative numbers go through QString::number.
    if (n >= 0 && n < 10)
        out += QLatin1Char(char('0' + n));
    else
        out += QString::number(n);
}

// Two digits at least, zeros in front.
void appendTwo(QString& out, int n)
{
    // For 7 this appends "0" and then "7". Numbers outside 0 to 99 take the general path, where
    // two is only the least width, so longer ones are not cut.
    if (n >= 0 && n < 100) {
        out += QLatin1Char(char('0' + n / 10));
        out += QLatin1Char(char('0' + n % 10));
    } else {
        out += QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }
}

} // namespace

DateFormat::DateFormat(const QString& format)
{
    // The two names must be matched as whole texts first: the scan below would take their letters
    // "s", "h" and "d" for seconds, hours and days.
    const QString lower = format.toLower();
    if (lower == QLatin1String("short date")) {
        add(Part::ShortDate);
        return;
    }
    if (lower == QLatin1String("long date")) {
        add(Part::LongDate);
        return;
    }
    // The flag holds for the whole format, so it also governs an hour written ahead of the mark:
    // 15:05 under "h:nn am/pm" gives "3:05 pm".
    m_twelveHours = lower.contains(QLatin1String("am/pm"));
    bool lastWasHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar l = c.toLower();
        if (c == QLatin1Char('"')) {
            // Without a closing quote, the rest of the text is literal and the scan ends.
            const int end = format.indexOf(QLatin1Char('"'), i + 1);
            addLiteral(format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1));
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        // A backslash that ends the text has nothing to escape and falls through to the literal
        // branch at the bottom.
        if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            addLiteral(format.at(i + 1));
            i += 2;
            continue;
        }
        // Tested before the letter runs, because the "m" inside the mark would otherwise be read
        // as a month or a minute. The case of its first letter chooses "AM" or "am".
        if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            add(c.isUpper() ? Part::AmPmUpper : Part::AmPm);
            i += 5;
            continue;
        }
        // A run counts equal letters whatever their case, so "MMm" is one run of three.
        int run = 1;
        while (i + run < format.size() && format.at(i + run).toLower() == l)
            ++run;
        if (l == QLatin1Char('d')) {
            static constexpr Part days[] = {Part::Day,         Part::Day2,      Part::DayName,
                                            Part::DayLongName, Part::ShortDate, Part::LongDate};
            // The run length picks the form: "d" is 5, "dd" is 05, "ddd" the short name. Runs
            // longer than the table use its last entry.
            add(days[std::min(run, 6) - 1]);
        } else if (l == QLatin1Char('m') && lastWasHour) {
            // This branch has to stand before the month branch, or "hh:mm" would show the month
            // after the hour.
            add(run == 1 ? Part::Minute : Part::Minute2);
        } else if (l == QLatin1Char('m')) {
            static constexpr Part months[] = {Part::Month, Part::Month2, Part::MonthName,
                                              Part::MonthLongName};
            add(months[std::min(run, 4) - 1]);
        } else if (l == QLatin1Char('y')) {
            // A single "y" is the day of the year, two give a two-digit year, and three or more
            // the full year.
            add(run == 1 ? Part::DayOfYear : run == 2 ? Part::Year2 : Part::Year);
        } else if (l == QLatin1Char('h')) {
            add(run == 1 ? Part::Hour : Part::Hour2);
        } else if (l == QLatin1Char('n')) {
            add(run == 1 ? Part::Minute : Part::Minute2);
        } else if (l == QLatin1Char('s')) {
            add(run == 1 ? Part::Second : Part::Second2);
        } else {
            addLiteral(QString(run, c));
        }
        // Only letters change the flag, so the colon in "hh:mm" keeps it set, while the "d" in "hh
        // dd mm" clears it and makes "mm" a month.
        if (l.isLetter())
            lastWasHour = l == QLatin1Char('h');
        i += run;
    }
}

// Joins text to a literal piece just before it, so neighbouring literals cost format() one step.
void DateFormat::addLiteral(const QString& text)
{
    if (!m_pieces.empty() && m_pieces.back().part == Part::Literal)
        m_pieces.back().literal += text;
    else
        m_pieces.push_back({Part::Literal, text});
}

void DateFormat::add(Part part)
{
    m_pieces.push_back({part, QString()});
}

const DateFormat& DateFormat::shortDate()
{
    // Here "mm" is the month, since no hour stands before it.
    static const DateFormat format(QStringLiteral("dd/mm/yyyy"));
    return format;
}

const DateFormat& DateFormat::longDate()
{
    static const DateFormat format(QStringLiteral("dddd, mmmm dd, yyyy"));
    return format;
}

QString DateFormat::format(const QDate& date, const QTime& time) const
{
    const Names& n = names();
    QString out;
    out.reserve(24);
    for (const Piece& piece : m_pieces) {
        switch (piece.part) {
        case Part::Literal:
            out += piece.literal;
            break;
        case Part::Day:
            appendNumber(out, date.day());
            break;
        case Part::Day2:
            appendTwo(out, date.day());
            break;
        case Part::DayName:
            // dayOfWeek() counts from 1 for Monday, the same numbers the table was filled by.
            out += nameOf(n.shortDays, date.dayOfWeek());
            break;
        case Part::DayLongName:
            out += nameOf(n.longDays, date.dayOfWeek());
            break;
        case Part::ShortDate:
            out += shortDate().format(date);
            break;
        case Part::LongDate:
            out += longDate().format(date);
            break;
        case Part::Month:
            appendNumber(out, date.month());
            break;
        case Part::Month2:
            appendTwo(out, date.month());
            break;
        case Part::MonthName:
            out += nameOf(n.shortMonths, date.month());
            break;
        case Part::MonthLongName:
            out += nameOf(n.longMonths, date.month());
            break;
        case Part::DayOfYear:
            appendNumber(out, date.dayOfYear());
            break;
        // 2005 gives 5 and so "05".
        case Part::Year2:
            appendTwo(out, date.year() % 100);
            break;
        case Part::Year:
            appendNumber(out, date.year());
            break;
        case Part::Hour:
        case Part::Hour2: {
            int hour = time.hour();
            // On the twelve-hour clock 0 and 12 both show as 12, and 13 shows as 1.
            if (m_twelveHours)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            if (piece.part == Part::Hour)
                appendNumber(out, hour);
            else
                appendTwo(out, hour);
            break;
        }
        case Part::Minute:
            appendNumber(out, time.minute());
            break;
        case Part::Minute2:
            appendTwo(out, time.minute());
            break;
        case Part::Second:
            appendNumber(out, time.second());
            break;
        case Part::Second2:
            appendTwo(out, time.second());
            break;
        case Part::AmPm:
            out += time.hour() < 12 ? QLatin1String("am") : QLatin1String("pm");
            break;
        case Part::AmPmUpper:
            out += time.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM");
            break;
        }
    }
    return out;
}

} // namespace vz
