#include "report/Formatter.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace vz::Formatter {

namespace {

// The digits of |value| rounded to `decimals` places: integer digits (at least "0") and exactly
// `decimals` fraction digits. Works on the 15 significant digits of the value, as the classic
// formatting did, so binary fractions such as 2.675 round the way they read.
struct DecimalText {
    QString integer;
    QString fraction;
    bool isZero() const
    {
        const auto zero = [](QChar c) {
            return c == QLatin1Char('0');
        };
        return std::all_of(integer.begin(), integer.end(), zero) &&
               std::all_of(fraction.begin(), fraction.end(), zero);
    }
};

DecimalText roundDecimal(double value, int decimals, Rounding rounding)
{
    // "d.dddddddddddddde+x": the 15 significant digits, as printf's %.14e writes them.
    char scientific[40];
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value),
                                       std::chars_format::scientific, 14);
    const char* const e = std::find(scientific, written.ptr, 'e');
    std::string digits;
    digits.reserve(size_t(decimals) + 40);
    int point = 1; // digits before the decimal point
    if (value == 0 || e == written.ptr) {
        digits.push_back('0');
    } else {
        digits.push_back(scientific[0]);
        digits.append(scientific + 2, size_t(std::max<std::ptrdiff_t>(0, e - (scientific + 2))));
        point = std::atoi(e + 1) + 1;
    }
    if (point <= 0) {
        digits.insert(0, size_t(-point + 1), '0');
        point = 1;
    }
    const size_t keep = size_t(point + decimals);
    if (digits.size() < keep)
        digits.append(keep - digits.size(), '0');

    std::string kept = digits.substr(0, keep);
    bool up = false;
    if (digits.size() > keep) {
        const int first = digits[keep] - '0';
        const bool restZero = std::all_of(digits.begin() + qsizetype(keep) + 1, digits.end(),
                                          [](char c) { return c == '0'; });
        if (first > 5 || (first == 5 && !restZero))
            up = true;
        else if (first == 5)
            up = rounding == Rounding::HalfAwayFromZero || ((kept.back() - '0') % 2 == 1);
    }
    if (up) {
        qsizetype i = qsizetype(kept.size()) - 1;
        while (i >= 0 && kept[size_t(i)] == '9')
            kept[size_t(i--)] = '0';
        if (i >= 0) {
            ++kept[size_t(i)];
        } else {
            kept.insert(kept.begin(), '1');
            ++point;
        }
    }
    size_t lead = 0;
    while (lead + 1 < size_t(point) && kept[lead] == '0')
        ++lead;
    return DecimalText{QString::fromLatin1(kept.data() + lead, qsizetype(point) - qsizetype(lead)),
                       QString::fromLatin1(kept.data() + point, qsizetype(kept.size()) - point)};
}

// The parts of one section of a number format.
struct NumberSection {
    QString prefix;
    QString suffix;
    int minInteger = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool point = false;
    bool grouping = false;
    bool percent = false;
};

NumberSection parseSection(const QString& format)
{
    NumberSection s;
    enum { Prefix, Number, Suffix } state = Prefix;
    bool afterPoint = false;
    for (int i = 0; i < format.size(); ++i) {
        QChar c = format.at(i);
        QString literal;
        if (c == QLatin1Char('"')) {
            const int end = format.indexOf(QLatin1Char('"'), i + 1);
            literal = format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end;
        } else if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            literal = format.at(++i);
        } else if (state != Suffix &&
                   (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
                    (c == QLatin1Char(',') && state == Number))) {
            state = Number;
            if (c == QLatin1Char('.')) {
                s.point = afterPoint = true;
            } else if (c == QLatin1Char(',')) {
                s.grouping = s.grouping || !afterPoint;
            } else if (afterPoint) {
                ++s.maxDecimals;
                if (c == QLatin1Char('0'))
                    s.minDecimals = s.maxDecimals;
            } else if (c == QLatin1Char('0')) {
                ++s.minInteger;
            }
            continue;
        } else {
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
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

// `zero`, where given, tells whether the value shown is 0.
QString formatSection(double magnitude, const NumberSection& s, Rounding rounding,
                      bool* zero = nullptr)
{
    if (s.percent)
        magnitude *= 100;
    const DecimalText d = roundDecimal(magnitude, s.maxDecimals, rounding);
    if (zero)
        *zero = d.isZero();
    QString integer = d.integer == QLatin1String("0") ? QString() : d.integer;
    if (integer.size() < s.minInteger)
        integer.prepend(QString(s.minInteger - integer.size(), QLatin1Char('0')));
    if (s.grouping)
        integer = group(integer);
    QString fraction = d.fraction;
    while (fraction.size() > s.minDecimals && fraction.back() == QLatin1Char('0'))
        fraction.chop(1);
    QString number = integer;
    if (s.point)
        number += QLatin1Char('.') + fraction;
    return s.prefix + number + s.suffix;
}

QString generalNumber(double value)
{
    // A whole number (a count, a code, an invoice number) has no fraction to cut.
    if (std::fabs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    // Up to ten decimals, within the 15 significant digits a number is read to: an amount of
    // millions with cents shows its cents, not the binary fraction's tail (1234567.8899999999).
    const int integerDigits = value == 0 ? 1 : int(std::floor(std::log10(std::fabs(value)))) + 1;
    const int decimals = std::clamp(15 - integerDigits, 0, 10);
    QString text = QString::number(value, 'f', decimals);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Splits on ';' outside quotes.
QStringList sections(const QString& format)
{
    QStringList out{QString()};
    bool quoted = false;
    for (QChar c : format) {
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
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

namespace {

// A format as the formatter uses it, taken apart once: a report formats every value of a column
// with the same format.
struct FormatFacts {
    bool date = false;
    bool general = false;
    std::vector<NumberSection> sections;
};

const FormatFacts& factsOf(const QString& format)
{
    // Each thread its own: reports are built on workers.
    thread_local QHash<QString, FormatFacts> known;
    const auto found = known.constFind(format);
    if (found != known.constEnd())
        return found.value();
    if (known.size() > 256)
        known.clear();
    FormatFacts facts;
    facts.date = isDateFormat(format);
    const QString text = namedNumberFormat(format);
    facts.general =
        text.isEmpty() || text.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0;
    if (!facts.general)
        for (const QString& part : sections(text))
            facts.sections.push_back(parseSection(part));
    return known.insert(format, std::move(facts)).value();
}

} // namespace

QString formatNumber(double value, const QString& format, Rounding rounding)
{
    const FormatFacts& facts = factsOf(format);
    if (facts.general)
        return generalNumber(value);
    const std::vector<NumberSection>& parts = facts.sections;
    if (value == 0 && parts.size() > 2)
        return formatSection(0, parts[2], rounding);
    if (value < 0 && parts.size() > 1)
        return formatSection(-value, parts[1], rounding);
    bool zero = false;
    const QString shown = formatSection(std::fabs(value), parts[0], rounding, &zero);
    if (value < 0 && !zero)
        return QLatin1Char('-') + shown;
    return shown;
}

namespace {

// A day and a time of day in a date format. Taken apart rather than as a QDateTime: a local
// QDateTime asks the system's time zone for every value (a file read each time).
QString formatDayAndTime(const QDate& date, const QTime& time, const QString& format)
{
    const QString lower = format.toLower();
    if (lower == QLatin1String("short date"))
        return shortDate(date);
    if (lower == QLatin1String("long date"))
        return longDate(date);
    QString out;
    bool lastWasHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar l = c.toLower();
        if (c == QLatin1Char('"')) {
            const int end = format.indexOf(QLatin1Char('"'), i + 1);
            out += format.mid(i + 1, (end < 0 ? format.size() : end) - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < format.size()) {
            out += format.at(i + 1);
            i += 2;
            continue;
        }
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
            if (run == 1)
                out += QString::number(date.dayOfYear());
            else if (run == 2)
                out += two(date.year() % 100);
            else
                out += QString::number(date.year());
        } else if (l == QLatin1Char('h')) {
            int hour = time.hour();
            if (ampm)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += run == 1 ? QString::number(hour) : two(hour);
        } else if (l == QLatin1Char('n')) {
            out += run == 1 ? QString::number(time.minute()) : two(time.minute());
        } else if (l == QLatin1Char('s')) {
            out += run == 1 ? QString::number(time.second()) : two(time.second());
        } else {
            out += QString(run, c);
        }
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
    // A report's dates come in their order, many rows to a day: the last one is kept.
    thread_local QDate lastDay;
    thread_local QString lastFormat;
    thread_local QString lastText;
    if (value != lastDay || format != lastFormat || !value.isValid()) {
        lastText = formatDayAndTime(value, QTime(0, 0), format);
        lastDay = value;
        lastFormat = format;
    }
    return lastText;
}

QString money(double value)
{
    return formatNumber(value, QStringLiteral("0.00"));
}

QString shortDate(const QDate& date)
{
    return formatDate(date, QStringLiteral("dd/mm/yyyy"));
}

QString longDate(const QDate& date)
{
    return formatDate(date, QStringLiteral("dddd, mmmm dd, yyyy"));
}

bool isDateFormat(const QString& format)
{
    const QString lower = format.toLower();
    if (lower == QLatin1String("short date") || lower == QLatin1String("long date"))
        return true;
    bool quoted = false;
    for (int i = 0; i < lower.size(); ++i) {
        const QChar c = lower.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('\\'))
            ++i;
        else if (!quoted && QStringLiteral("dmyhns").contains(c))
            return true;
    }
    return false;
}

QString format(const QVariant& value, const QString& format, Rounding rounding)
{
    if (value.isNull() || !value.isValid())
        return QString();
    const bool dateFormat = factsOf(format).date;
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
            const QDate day = QDate::fromString(text, Qt::ISODate);
            if (day.isValid())
                return formatDate(day, format);
        }
        QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
        if (!parsed.isValid())
            parsed = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
        return parsed.isValid() ? formatDate(parsed, format) : text;
    }
    // A text without a format shows as stored: a phone number or a code keeps its leading zeros.
    if (type == QMetaType::QString && format.isEmpty())
        return value.toString();
    if (type != QMetaType::QString)
        return dateFormat ? value.toString() : formatNumber(value.toDouble(), format, rounding);
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok && !dateFormat ? formatNumber(number, format, rounding) : value.toString();
}

} // namespace vz::Formatter
