#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vz {

// How a number is rounded to the digits a format shows. Formats of reports and windows round
// halves away from zero; the numbering and money rules of some windows round halves to even.
enum class Rounding { HalfAwayFromZero, HalfEven };

// Formats values with the format texts the program uses everywhere ("0.00", "#,##0.00", ".00",
// "000", "dd-MMM-yyyy", "dd - mmmm - yyyy", "MMM-yyyy", "Short Date", "Long Date"). Format texts
// are read the classic way: letters of date formats are not case sensitive, "m" right after an
// hour means minutes, "n" is minutes, text in double quotes and a character after "\" are
// literal. Number formats may have up to three sections "positive;negative;zero". Numbers are
// rounded from their 15 significant decimal digits, so 2.675 shows as "2.68" with "0.00".
namespace Formatter {

// A date, a number or a numeric text as the format says. A date format given a number, a
// number format given a date, or a text that is no number gives the value's plain text; a null
// value gives "".
QString format(const QVariant& value, const QString& format,
               Rounding rounding = Rounding::HalfAwayFromZero);

QString formatNumber(double value, const QString& format,
                     Rounding rounding = Rounding::HalfAwayFromZero);
// An amount in the "0.00" form: two decimals, no thousands separator.
QString money(double value);
QString formatDate(const QDateTime& value, const QString& format);
QString formatDate(const QDate& value, const QString& format);

// The two date forms that report captions show as %d and %D.
QString shortDate(const QDate& date);
QString longDate(const QDate& date);

// True when the format text formats dates rather than numbers.
bool isDateFormat(const QString& format);

} // namespace Formatter
} // namespace vz
