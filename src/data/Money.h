#pragma once

#include <QString>

namespace vz {

// Money is carried in double precision. A sum of cent amounts in binary floating point ends a
// few billionths away from its cents (1,000 x 0.10 gives 99.99999999999986), so figures that
// are stored or shown as cents are brought back to them here, by the same rule the "0.00" format
// uses: the number read to 15 significant digits, halves away from zero.

// The amount as "0.00" text, no thousands separator.
QString centsText(double amount);

// The amount rounded to whole cents: the number that centsText reads as.
double roundToCents(double amount);

// The amount to the cent in its shortest plain form, as a number kept in a text column is
// written: "12.5", "-3", "0".
QString shortCentsText(double amount);

} // namespace vz
