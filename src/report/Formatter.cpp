/*
 * Turns values of mixed types into text by a format text. ValueFormat settles once, from the
 * letters of the format, whether it is for dates or numbers, and then goes by the type of each
 * value. The functions in Formatter are thin calls onto it, NumberFormat and DateFormat; money()
 * and the two fixed date forms reuse objects made once, while the others build a formatter on each
 * call.
 */
#include "report/Formatter.h"

namespace vz {

namespace {

// Ten characters is the length of "2024-01-05". Longer text comes back as an invalid date, so the
// caller goes on to read its time as well.
QDate isoDay(const QString& text)
{
    return text.size() == 10 ? QDate::fromString(text, Qt::ISODate) : QDate();
}

} // namespace

// Members are built in the order the class declares them. m_isDate must stay declared ahead of
// m_number and m_date, which both read it here.
ValueFormat::ValueFormat(const QString& format, Rounding rounding)
    : m_text(format),
      m_isDate(Formatter::isDateFormat(format)),
      m_number(m_isDate ? QString() : format, rounding),
      m_date(m_isDate ? format : QString())
{
}

QString ValueFormat::format(const QVariant& value) const
{
    // Tested before any conversion, so that a null number gives "" and not a formatted 0.
    if (value.isNull() || !value.isValid())
        return QString();
    const int type = value.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
        // An empty format does not count as a date format, so it needs its own test ahead of the
        // next one: a plain date then shows in the short form.
        if (m_text.isEmpty())
            return type == QMetaType::QDate ? Formatter::shortDate(value.toDate())
                                            : value.toString();
        if (!m_isDate)
            return value.toString();
        if (type == QMetaType::QDate)
            return m_date.format(value.toDate());
        const QDateTime when = value.toDateTime();
        return m_date.format(when.date(), when.time());
    }
    if (type == QMetaType::QString && m_isDate) {
        const QString text = value.toString();
        // A day alone ("2024-01-05"), the usual stored date, is read without a time zone.
        const QDate day = isoDay(text);
        if (day.isValid())
            return m_date.format(day);
        // Reads a date with a time first, then falls back to a day at midnight. Text that is
        // neither comes back unchanged.
        QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
        if (!parsed.isValid())
            parsed = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
        return parsed.isValid() ? m_date.format(parsed.date(), parsed.time()) : text;
    }
    // A text without a format shows as stored: a phone number or a code keeps its leading zeros.
    if (type == QMetaType::QString && m_text.isEmpty())
        return value.toString();
    if (type != QMetaType::QString)
        return m_isDate ? value.toString() : m_number.format(value.toDouble());
    // Spaces are trimmed only for reading: " 12.5 " under "0.00" gives "12.50", while text that is
    // no number comes back with its spaces.
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok && !m_isDate ? m_number.format(number) : value.toString();
}

namespace Formatter {

QString format(const QVariant& value, const QString& format, Rounding rounding)
{
    return ValueFormat(format, rounding).format(value);
}

QString formatNumber(double value, const QString& format, Rounding rounding)
{
    return NumberFormat(format, rounding).format(value);
}

// Rounds as formatNumber() does for the same arguments but gives back a number: 2.675 under "0.00"
// is 2.68.
double shownNumber(double value, const QString& format, Rounding rounding)
{
    return NumberFormat(format, rounding).shown(value);
}

QString formatDate(const QDateTime& value, const QString& format)
{
    return DateFormat(format).format(value.date(), value.time());
}

QString formatDate(const QDate& value, const QString& format)
{
    return DateFormat(format).format(value);
}

QString money(double value)
{
    // Built on the first call and reused by later ones.
    static const NumberFormat twoDecimals(QStringLiteral("0.00"));
    return twoDecimals.format(value);
}

QString shortDate(const QDate& date)
{
    return DateFormat::shortDate().format(date);
}

QString longDate(const QDate& date)
{
    return DateFormat::longDate().format(date);
}

bool isDateFormat(const QString& format)
{
    const QString lower = format.toLower();
    if (lower == QLatin1String("short date") || lower == QLatin1String("long date"))
        return true;
    // Quoted letters and a letter after a backslash do not count: 0.0" days" stays a number format
    // although it holds "d", "y" and "s".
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

} // namespace Formatter
} // namespace vz
