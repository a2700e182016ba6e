#pragma once

#include "report/NumberFormat.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// The formatting rule written out plainly (FormatReference.cpp), for tests to hold the
// program's formatter against. Same functions, same meaning as vz::Formatter; which formats are
// date formats is Formatter::isDateFormat's to say.
namespace vz::reference {

QString format(const QVariant& value, const QString& format, Rounding rounding);
QString formatNumber(double value, const QString& format, Rounding rounding);
QString formatDate(const QDateTime& value, const QString& format);
QString formatDate(const QDate& value, const QString& format);
QString money(double value);
QString shortDate(const QDate& date);
QString longDate(const QDate& date);

} // namespace vz::reference
