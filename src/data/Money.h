#pragma once

#include "data/Value.h"

#include <QString>

#include <optional>

namespace vz {

class UiPrompt;

// Money is carried in double precision. A sum of cent amounts in binary floating point ends a
// few billionths away from its cents (1,000 x 0.10 gives 99.99999999999986), so figures that
// are stored or shown as cents are brought back to them here, by the same rule the "0.00" format
// uses: the number read to 15 significant digits, halves away from zero.

// The largest amount a box, a grid cell or a document takes, either way from zero: twelve digits
// before the decimal point. A double keeps every paisa of such an amount exactly, and of the sums
// of many of them; a larger figure would be kept as another one.
constexpr double kLargestAmount = 999999999999.99;
// The limit as the messages name it: "999,999,999,999.99".
QString largestAmountText();
// The amount lies beyond the limit (or is no finite number).
bool beyondAmountLimit(double amount);
// What is said of an amount beyond the limit: "<what> can not be more than 999,999,999,999.99."
QString amountLimitRefusal(const QString& what);
// Whether a box's amount may be below zero: most boxes take none (a receipt, a price), a few
// take a minus sign before the figure (a purchase line's discount).
enum class AmountSign { Positive, MayBeNegative };
// The one reader of an amount a clerk typed or pasted into a box or a cell: the figure the text
// shows, read whole. The text is digits with at most one decimal point and at most two decimals,
// with a minus sign before them where the box takes one, and blanks around; a blank text reads as
// 0. Any other text ("1,500.50", "12abc", "1e3", "1.2.3", "100.505", "-5" in a box that takes no
// minus) reads as nothing.
std::optional<double> amountInText(const QString& text, AmountSign sign = AmountSign::Positive);
// What is said of a text that is no amount: "<what> must be a figure with at most two decimals,
// such as 1500.50."
QString amountFormRefusal(const QString& what);
// What is said of a figure below zero in a box that takes no minus: "<what> can not be less
// than 0."
QString amountSignRefusal(const QString& what);
// A box's or cell's amount as typed or pasted: nothing, after the refusal is shown (title
// "Amount ?"), when the text is no amount of the box or its figure lies beyond the limit.
std::optional<double> readBoxAmount(UiPrompt& prompt, const QString& caption, const QString& text,
                                    AmountSign sign = AmountSign::Positive);
// A document's amount at its save: beyond the limit, the save stops with AmountLimitError.
class AmountLimitError : public ValueError {
public:
    using ValueError::ValueError;
};
void requireAmountWithinLimit(double amount, const QString& what);

// The amount as "0.00" text, no thousands separator.
QString centsText(double amount);

// The amount rounded to whole cents: the number that centsText reads as.
double roundToCents(double amount);

// An amount as every write stores it: to the paisa (roundToCents). A figure worked in binary
// floating point (a difference, an average, a sum) is kept as the paisa it stands for, never
// with a binary tail such as 1932.6499999999999; statements that work an amount in SQL round it
// with Dialect::roundToCents.
Value amountValue(double amount);

// The amount to the cent in its shortest plain form, as a number kept in a text column is
// written: "12.5", "-3", "0".
QString shortCentsText(double amount);

} // namespace vz
