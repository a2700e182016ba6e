#pragma once

namespace vz {

// The most characters a box takes for a key, so that every box takes any key the books can hold
// whole and a key typed longer is refused at its next key, never cut to name another record.

// An item code: the item card, the documents' code cells and every box that takes a code.
inline constexpr int kItemCodeLength = 50;

// A number key of 32 bits (an account, a company's code, a card's number): 2147483647 has ten
// digits.
inline constexpr int kNumberKeyLength = 10;

} // namespace vz
