#pragma once

namespace vz {

// Lines that a saved purchase card hands over to a workstation's unsaved sales invoice
// (`LastInv`) carry this value in `Disc1`, a column that the invoice window's own copy leaves
// empty. They wait there, unsaved work, until the invoice window loads them with "&Load Unsaved
// Inv": the window's own writes of the copy and the data check keep them (see WorkstationCopy.h).
inline constexpr int kHandedOverLineMark = 1;

} // namespace vz
