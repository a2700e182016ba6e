#pragma once

#include "data/Value.h"
#include "report/Formatter.h"

#include <QDate>
#include <QString>

namespace vz::sales {

// A stored value as a line cell or a box holds it; a Null column leaves it empty.
inline QString storedText(const Value& v)
{
    return v.textOr(QString());
}

// A stored number in a display format; empty for a Null column.
inline QString storedNumber(const Value& v, const QString& format)
{
    if (v.isNull() || v.isEmpty())
        return QString();
    return Formatter::formatNumber(v.numberOr(0), format);
}

// A stored date as the line array keeps it (ISO); a text that is no date stays as it is.
inline QString storedDate(const Value& v)
{
    const QDate date = v.toDate();
    return date.isValid() ? date.toString(Qt::ISODate) : storedText(v);
}

} // namespace vz::sales
