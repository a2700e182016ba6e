#pragma once

#include <QString>

namespace vz {

// The leading number of a text, as the windows read numbers typed in boxes: blanks are passed
// over, then an optional sign, digits with at most one decimal point, and an optional exponent;
// reading stops at the first other character. A text that does not begin with a number reads
// as 0 ("12abc" -> 12, "abc" -> 0, " 1 5" -> 15).
double Val(const QString& text);

// The whole number a text begins with (Val, its fraction cut off) as a 32-bit number; a number
// beyond 32 bits reads as 0, as a text that begins with none.
qint32 ValInt32(const QString& text);

} // namespace vz
