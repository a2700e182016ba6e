#pragma once

#include "report/Formatter.h"

#include <QDate>
#include <QString>

#include <optional>

namespace vz::purchase {

// The "0.00" form of a cell's text: two decimals, no thousands separator; a text that is not a
// number stays as it is.
QString fixed2(const QString& text);
using Formatter::money;
// The leading number of a cell's text (0 for an empty or non-numeric text).
double num(const QString& text);
// A number rounded to a whole one (half to even) when that fits a 32-bit column; nothing when it
// does not (or is no finite number).
std::optional<qint32> whole32(double amount);

// An expiry typed or stored in a cell ("Mar-2026" gives 1 March 2026), read as a date; an
// invalid date for a text that is no date.
QDate readExpiry(const QString& text);
// An expiry month typed in figures or words, as the first day of that month: month and year
// ("03-2028", "3-2028", "03/28", "032028", "Mar-2028", "Mar2028", "2028-03") or a day of it
// ("30-06-2027", "2027-06-30"), parted by "-", "/", "." or blanks; a two-digit year is of this
// century. Nothing for a text that names no month, or a day that the month does not have
// ("31-02-2027").
std::optional<QDate> typedExpiryMonth(const QString& text);

// Status-bar panel n (1 to 7) of `SB1`.
QString sb1(int panel);

// Colours of the card's save-state label and of the cells.
namespace Colour {
constexpr int Green = 65280;
constexpr int Yellow = 65535;
constexpr int Focus = 16776960;      // cyan
constexpr int FocusText = 16711680;  // blue
constexpr int PriceFocus = 16777215; // white
constexpr int CurrentLine = 8454016; // light green
} // namespace Colour

} // namespace vz::purchase
