#pragma once

namespace vz {

// Geometry of the system is given in twips; 1440 twips make an inch. Screens are taken at the
// usual 96 logical pixels per inch, so 15 twips make a pixel.
constexpr int kTwipsPerInch = 1440;
constexpr int kLogicalDpi = 96;

constexpr int twipsToPixels(int twips)
{
    return (twips * kLogicalDpi + kTwipsPerInch / 2) / kTwipsPerInch;
}

} // namespace vz
