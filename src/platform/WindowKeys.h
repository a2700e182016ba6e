#pragma once

namespace vz {

// Set to true on a child window that shows a report and has no Close or Exit button of its own:
// Escape closes it.
inline constexpr const char* kClosedByEscapeProperty = "vzClosedByEscape";

} // namespace vz
