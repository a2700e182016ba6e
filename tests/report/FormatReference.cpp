// The formatting rule written out plainly, one step at a time on texts of digits and with the
// format text read anew for every value: slow, and simple enough to check by eye. The program's
// formatter (report/Formatter.h) must give the same text for every value and format.
#include "report/FormatReference.h"

#include "report/Formatter.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vz::reference {

namespace {

// The digits of |value| rounded to `decimals` places: integer digits (at least "0") and exactly
// `decimals` fraction digits. Works on the 15 significant digits of the value, as the classic
// formatting did, so binary fractions such as 2.675 round the way they read.
struct DecimalText {
    // A value below one has the single digit "0" here, which formatSection later takes to mean
    // that there is no integer part.
    QString integer;
    QString fraction;
    // Looks at the digits left after rounding, not at the value: 0.001 at two places is "0" and
    // "00" and counts as zero. formatNumber uses this to decide about the minus sign.
    bool isZero() const
    {
        for (QChar c : integer + fraction)
            if (c != QLatin1Char('0'))
                return false;
        return true;
    }
};

// Works on the digits alone. The sign is dropped here, and formatNumber puts it back.
DecimalText roundDecimal(double value, int decimals, Rounding rounding)
{
    char buffer[64];
    // One digit before the point and 14 after it make the 15 significant digits. The double
    // nearest to 2.675 lies slightly below it, yet prints as 2.67500000000000e+00, so the half is
    // seen as a half.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const QString text = QString::fromLatin1(buffer);
    const int e = text.indexOf(QLatin1Char('e'));
    QString digits = text.left(e).remove(QLatin1Char('.'));
    // The exponent counts places after the first digit, hence the one added: 1234.5 prints with
    // e+03 and has four digits before the point.
    int point = text.mid(e + 1).toInt() + 1; // digits before the decimal point
    if (value == 0) {
        digits = QStringLiteral("0");
        point = 1;
    }
    // A value below 0.1 or so has its first digit behind leading zeros, which are written out so
    // that the point can stand after the first one. 0.00123 has exponent -3 and point -2, gets
    // three zeros and reads 0|00123.
    if (point <= 0) {
        digits.prepend(QString(-point + 1, QLatin1Char('0')));
        point = 1;
    }
    // Point is at least 1 here, so at least one digit is kept. A value with more digits than the
    // 15 read, or a format with many places, is filled up with zeros.
    const int keep = point + decimals;
    if (digits.size() < keep)
        digits.append(QString(keep - digits.size(), QLatin1Char('0')));

    QString kept = digits.left(keep);
    const QString rest = digits.mid(keep);
    bool up = false;
    if (!rest.isEmpty()) {
        const int first = rest.at(0).digitValue();
        bool restZero = true;
        for (int i = 1; i < rest.size(); ++i)
            restZero = restZero && rest.at(i) == QLatin1Char('0');
        // More than a half goes up in either mode, and 2.51 to no places is more than a half
        // because of the 1 behind the 5. Only an exact half asks the mode: HalfEven goes up when
        // the last kept digit is odd, so 2.5 gives 2 and 3.5 gives 4.
        if (first > 5 || (first == 5 && !restZero))
            up = true;
        else if (first == 5)
            up = rounding == Rounding::HalfAwayFromZero || (kept.back().digitValue() % 2 == 1);
    }
    if (up) {
        // The carry turns trailing nines into zeros and raises the digit before them. With nothing
        // but nines a new digit comes in front and the point moves with it: 9.999 at two places
        // keeps 999, which becomes 1000 with the point after two digits, 10.00.
        int i = kept.size() - 1;
        while (i >= 0 && kept.at(i) == QLatin1Char('9'))
            kept[i--] = QLatin1Char('0');
        if (i >= 0)
            kept[i] = QChar(kept.at(i).unicode() + 1);
        else {
            kept.prepend(QLatin1Char('1'));
            ++point;
        }
    }
    DecimalText out{kept.left(point), kept.mid(point)};
    while (out.integer.size() > 1 && out.integer.front() == QLatin1Char('0'))
        out.integer.remove(0, 1);
    return out;
}

// The parts of one section of a number format.
struct NumberSection {
    QString prefix;
    QString suffix;
    // Counts the '0' places before the point. A '#' there adds nothing, so "#,##0" asks for one
    // digit.
    int minInteger = 0;
    // The place of the last '0' after the point, so ".#0" demands both decimals.
    int minDecimals = 0;
    // Counts '0' and '#' after the point alike. The value is rounded to this many places, and
    // zeros beyond minDecimals are then dropped.
    int maxDecimals = 0;
    bool point = false;
    bool grouping = false;
    bool percent = false;
};

// Reads the section from left to right as text, number, text. The number ends at the first literal
// after it, and digit places that follow are plain text: "0 0" shows 7 as "7 0".
NumberSection parseSection(const QString& format)
{
    NumberSection s;
    enum { Prefix, Number, Suffix } state = Prefix;
    bool afterPoint = false;
    for (int i = 0; i < format.size(); ++i) {
        QChar c = format.at(i);
        QString literal;
        if (c == QLatin1Char('"')) {
            // A quote left open runs to the end of the format. Otherwise i stops on the closing
            // quote and the loop steps past it.
            const int end = format.indexOf(QLatin1Char('"'), i + 1);
            literal = format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            literal = format.at(++i);
        } else if (state != Suffix &&
                   (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
                    (c == QLatin1Char(',') && state == Number))) {
            // A comma opens no number: before the first place it is text of the prefix, and only
            // inside the number does it ask for grouping.
            state = Number;
            if (c == QLatin1Char('.')) {
                s.point = afterPoint = true;
            } else if (c == QLatin1Char(',')) {
                // A comma after the point is taken in without effect.
                s.grouping = s.grouping || !afterPoint;
            } else if (afterPoint) {
                ++s.maxDecimals;
                // Every place up to this '0' becomes required, including any '#' before it.
                if (c == QLatin1Char('0'))
                    s.minDecimals = s.maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++s.minInteger;
            }
            continue;
        } else {
            // The sign stays in the text as well as setting the scale, so it prints where the
            // format has it.
            if (c == QLatin1Char('%'))
                s.percent = true;
            literal = c;
        }
        if (state == Number)
            state = Suffix;
        (state == Prefix ? s.prefix : s.suffix) += literal;
    }
    return s;
}

QString group(const QString& digits)
{
    QString out;
    for (int i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come, so groups form from the right: 1234567 gets its commas
        // before the 2, with six left, and before the 5, with three left.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// Expects a magnitude without sign. The caller adds a minus, or the section's own text stands for
// it, as in "(0)".
QString formatSection(double magnitude, const NumberSection& s, Rounding rounding)
{
    // Scaled before rounding, so that the places apply to the percentage: 0.125 in "0%" is 12.5
    // and rounds to 13 with halves away from zero.
    if (s.percent)
        magnitude *= 100;
    const DecimalText d = roundDecimal(magnitude, s.maxDecimals, rounding);
    // A zero integer part shows only as far as the format asks for digits: 0.5 is ".50" in ".00"
    // and "0.50" in "0.00".
    QString integer = d.integer == QLatin1String("0") ? QString() : d.integer;
    if (integer.size() < s.minInteger)
        integer.prepend(QString(s.minInteger - integer.size(), QLatin1Char('0')));
    // Grouped after padding, so the padding zeros are grouped too: 7 in "0,000" gives "0,007".
    if (s.grouping)
        integer = group(integer);
    QString fraction = d.fraction;
    while (fraction.size() > s.minDecimals && fraction.back() == QLatin1Char('0'))
        fraction.chop(1);
    QString number = integer;
    // The point follows the format, not the digits left: 5 in "0.##" gives "5.".
    if (s.point)
        number += QLatin1Char('.') + fraction;
    return s.prefix + number + s.suffix;
}

QString generalNumber(double value)
{
    // Up to ten decimals, within the 15 significant digits a number is read to: an amount of
    // millions with cents shows its cents, not the binary fraction's tail (1234567.8899999999).
    const int integerDigits = value == 0 ? 1 : int(std::floor(std::log10(std::fabs(value)))) + 1;
    // 1234567.89 has seven integer digits and gets eight decimals; 0.3 would get fifteen and is
    // held to ten; sixteen integer digits would give -1 and get none.
    const int decimals = std::clamp(15 - integerDigits, 0, 10);
    QString text = QString::number(value, 'f', decimals);
    // Only a fraction's zeros go: a figure of fifteen digits or more keeps the zeros it ends in.
    if (decimals > 0) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A negative value too small for the decimals would otherwise show as a zero with a minus.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Splits on ';' outside quotes.
QStringList sections(const QString& format)
{
    // Starts with one empty part, so the first section exists whatever the text is.
    QStringList out{QString()};
    bool quoted = false;
    for (QChar c : format) {
        // The quotes stay in the parts, because parseSection needs them to tell literal text from
        // places.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted)
            out << QString();
        else
            out.back() += c;
    }
    return out;
}

QString namedNumberFormat(const QString& format)
{
    // The names match in any case. Other formats come back as they were, since their literal text
    // must keep its capitals.
    const QString name = format.toLower();
    if (name == QLatin1String("fixed"))
        return QStringLiteral("0.00");
    if (name == QLatin1String("standard"))
        return QStringLiteral("#,##0.00");
    if (name == QLatin1String("percent"))
        return QStringLiteral("0.00%");
    return format;
}

const QLocale& english()
{
    // A fixed locale keeps day and month names the same whatever language the machine is set to.
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

QString formatNumber(double value, const QString& format, Rounding rounding)
{
    const QString text = namedNumberFormat(format);
    if (text.isEmpty() || text.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return generalNumber(value);
    const QStringList parts = sections(text);
    // The section is chosen by the value before rounding: 0.001 in "0;(0);\"nil\"" takes the first
    // section and shows "0", not "nil".
    if (value == 0 && parts.size() > 2)
        return formatSection(0, parseSection(parts.at(2)), rounding);
    // A negative section carries its own sign, so it gets the magnitude: -4 in "0;(0)" is "(4)".
    if (value < 0 && parts.size() > 1)
        return formatSection(-value, parseSection(parts.at(1)), rounding);
    const NumberSection section = parseSection(parts.at(0));
    const QString shown = formatSection(std::fabs(value), section, rounding);
    // The minus appears only if a digit other than zero survives: -0.001 is "0.00" in "0.00" but
    // "-0.1%" in "0.0%". The percent factor is applied again because formatSection scales only its
    // own copy.
    if (value < 0 &&
        !roundDecimal(std::fabs(value) * (section.percent ? 100 : 1), section.maxDecimals, rounding)
             .isZero())
        return QLatin1Char('-') + shown;
    return shown;
}

namespace {

// A day and a time of day in a date format. Taken apart rather than as a QDateTime: a local
// QDateTime asks the system's time zone for every value (a file read each time).
QString formatDayAndTime(const QDate& date, const QTime& time, const QString& format)
{
    const QString lower = format.toLower();
    // shortDate and longDate come back here with a spelled-out pattern that matches neither name,
    // so the call goes one level deep.
    if (lower == QLatin1String("short date"))
        return shortDate(date);
    if (lower == QLatin1String("long date"))
        return longDate(date);
    QString out;
    // Decides what 'm' means: minutes right after an hour, the month otherwise.
    bool lastWasHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar l = c.toLower();
        if (c == QLatin1Char('"')) {
            const int end = format.indexOf(QLatin1Char('"'), i + 1);
            out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            // This loop has no step of its own, so every branch must move i on, here past the
            // closing quote.
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            out += format.at(i + 1);
            i += 2;
            continue;
        }
        // Must come before the runs are counted, or the 'm' in the mark would be read as a month
        // or minutes. The mark takes the case of its first letter.
        if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            const bool upper = c.isUpper();
            const QString mark = time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            out += upper ? mark.toUpper() : mark;
            i += 5;
            continue;
        }
        int run = 1;
        while (i + run < format.size() && format.at(i + run).toLower() == l)
            ++run;
        // Searches the whole format, because the hour usually stands before the mark that makes it
        // a twelve-hour one.
        const bool ampm = format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive);
        auto two = [](int n) {
            return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        };
        if (l == QLatin1Char('d')) {
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += two(date.day());
            else if (run == 3)
                out += english().dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (run == 4)
                out += english().dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (run == 5)
                out += shortDate(date);
            else
                out += longDate(date);
        } else if (l == QLatin1Char('m') && lastWasHour) {
            out += run == 1 ? QString::number(time.minute()) : two(time.minute());
        } else if (l == QLatin1Char('m')) {
            if (run == 1)
                out += QString::number(date.month());
            else if (run == 2)
                out += two(date.month());
            else if (run == 3)
                out += english().monthName(date.month(), QLocale::ShortFormat);
            else
                out += english().monthName(date.month(), QLocale::LongFormat);
        } else if (l == QLatin1Char('y')) {
            // A single 'y' is the day of the year, two give the last two digits of the year, and
            // three or more give all of it.
            if (run == 1)
                out += QString::number(date.dayOfYear());
            else if (run == 2)
                out += two(date.year() % 100);
            else
                out += QString::number(date.year());
        } else if (l == QLatin1Char('h')) {
            int hour = time.hour();
            // Hours 0 and 12 both show as 12, and 14 shows as 2.
            if (ampm)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += run == 1 ? QString::number(hour) : two(hour);
        } else if (l == QLatin1Char('n')) {
            out += run == 1 ? QString::number(time.minute()) : two(time.minute());
        } else if (l == QLatin1Char('s')) {
            out += run == 1 ? QString::number(time.second()) : two(time.second());
        } else {
            // Separators and unknown letters are copied as written, as many as there were.
            out += QString(run, c);
        }
        // Separators leave the flag alone, so the colon in "hh:mm" does not break the link. Other
        // letters clear it: in "hh:mm dd/mm" the second "mm" is the month.
        if (l.isLetter())
            lastWasHour = l == QLatin1Char('h');
        i += run;
    }
    return out;
}

} // namespace

QString formatDate(const QDateTime& value, const QString& format)
{
    return formatDayAndTime(value.date(), value.time(), format);
}

QString formatDate(const QDate& value, const QString& format)
{
    // A day without a time counts as midnight, which is what hour and minute codes then show.
    return formatDayAndTime(value, QTime(0, 0), format);
}

QString money(double value)
{
    // No grouping and always two places: 1234.5 gives "1234.50".
    return formatNumber(value, QStringLiteral("0.00"), Rounding::HalfAwayFromZero);
}

QString shortDate(const QDate& date)
{
    return formatDate(date, QStringLiteral("dd/mm/yyyy"));
}

QString longDate(const QDate& date)
{
    return formatDate(date, QStringLiteral("dddd, mmmm dd, yyyy"));
}

// Chooses by the type of the value first and the kind of format second. A pair that does not fit,
// such as a date with a number format, shows the value's plain text.
QString format(const QVariant& value, const QString& format, Rounding rounding)
{
    if (value.isNull() || !value.isValid())
        return QString();
    const bool dateFormat = Formatter::isDateFormat(format);
    const int type = value.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        if (format.isEmpty())
            return type == QMetaType::QDate ? shortDate(value.toDate()) : value.toString();
        if (!dateFormat)
            return value.toString();
        return type == QMetaType::QDate ? formatDate(value.toDate(), format)
                                        : formatDate(value.toDateTime(), format);
    }
    if (type == QMetaType::QString && dateFormat) {
        const QString text = value.toString();
        // A day alone ("2024-01-05"), the usual stored date, is read without a time zone.
        if (text.size() == 10) {
            // Ten characters that are no valid day fall through to the reading below.
            const QDate day = QDate::fromString(text, Qt::ISODate);
            if (day.isValid())
                return formatDate(day, format);
        }
        QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
        if (!parsed.isValid())
            parsed = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
        // Text that cannot be read as a date is shown unchanged.
        return parsed.isValid() ? formatDate(parsed, format) : text;
    }
    // A text without a format shows as stored: a phone number or a code keeps its leading zeros.
    if (type == QMetaType::QString && format.isEmpty())
        return value.toString();
    if (type != QMetaType::QString)
        return dateFormat ? value.toString() : formatNumber(value.toDouble(), format, rounding);
    bool ok = false;
    // Spaces around a number are ignored for reading it, but text that is no number is returned
    // with them.
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok && !dateFormat ? formatNumber(number, format, rounding) : value.toString();
}

} // namespace vz::reference
