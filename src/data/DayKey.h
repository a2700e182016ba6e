#pragma once

#include <QDate>
#include <QString>

namespace vz {

// Today as the settings rows keep it: day, month and year numbers joined without separators and
// without leading zeros (14 March 2026 -> "1432026").
inline QString dayKey(const QDate& date)
{
    return QString::number(date.day()) + QString::number(date.month()) +
           QString::number(date.year());
}

} // namespace vz
