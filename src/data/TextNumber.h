#pragma once

#include <QString>

namespace vz {

// The leading number of a text, as the windows read numbers typed in boxes: blanks are passed
// over, then an optional sign, digits with at most one decimal point, and an optional exponent;
// reading stops at the first other character. A text that does not begin with a number reads
// as 0 ("12abc" -> 12, "abc" -> 0, " 1 5" -> 15).
double Val(const QString& text);

} // namespace vz
