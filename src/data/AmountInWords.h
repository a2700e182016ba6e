#pragma once

#include "data/Value.h"

namespace vz {

// An amount in words in the South Asian grouping (thousand, lac, crore), as printed under an
// invoice total: 1234567 -> "Twelve Lacs Thirty Four Thousand Five Hundred Sixty Seven".
// The amount is a number or a numeric text; the blanks of the joined pieces are kept as they
// fall ("One Lacs ", "Twelve and Fifty  Paisas"). Throws ValueError for a text that is no number.
QString AmountInWords(const Value& amount);

QString DigitToWord(int value);
QString TensToWords(const QString& value);
QString HundredsToWords(const QString& value);

} // namespace vz
