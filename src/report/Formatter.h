#pragma once

#include "report/DateFormat.h"
#include "report/NumberFormat.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vz {

// A format text taken apart once, to format many values of one kind the way Formatter::format
// does: a report formats every value of a column with its control's format. Format texts are
// those of NumberFormat and DateFormat; which of the two a text is comes from its letters.
//
// Nothing changes after it is made: one may serve several threads at once. It is kept by whoever
// formats with it, never in a table shared behind the callers' backs.
class ValueFormat {
public:
    explicit ValueFormat(const QString& format = QString(),
                         Rounding rounding = Rounding::HalfAwayFromZero);

    // A date, a number or a numeric text as the format says. A date format given a number, a
    // number format given a date, or a text that is no number gives the value's plain text; a
    // null value gives "".
    QString format(const QVariant& value) const;

    const QString& text() const { return m_text; }
    bool isDate() const { return m_isDate; }

private:
    QString m_text;
    bool m_isDate;
    // The one of the two the text is; the other is left empty.
    NumberFormat m_number;
    DateFormat m_date;
};

// Formats values with the format texts the program uses everywhere ("0.00", "#,##0.00", ".00",
// "000", "dd-MMM-yyyy", "dd - mmmm - yyyy", "MMM-yyyy", "Short Date", "Long Date"). Each call
// takes the format text apart anew; code that formats many values with one format keeps a
// ValueFormat.
namespace Formatter {

QString format(const QVariant& value, const QString& format,
               Rounding rounding = Rounding::HalfAwayFromZero);

QString formatNumber(double value, const QString& format,
                     Rounding rounding = Rounding::HalfAwayFromZero);
// The number the value reads as once formatted (NumberFormat::shown): what a total adds for a
// row it shows in `format`.
double shownNumber(double value, const QString& format,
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
