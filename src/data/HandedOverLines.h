#pragma once

namespace vz {

// Lines that a saved purchase card hands over to a workstation's unsaved sales invoice
// (`LastInv`) carry this value in `Disc1`, a column that the invoice window's own copy leaves
// empty. While a copy holds such lines the invoice window has not yet rewritten it (the autosave
// replaces the copy after a line is committed, a sale save deletes it): it is unsaved work, and
// the data check keeps it.
inline constexpr int kHandedOverLineMark = 1;

} // namespace vz
