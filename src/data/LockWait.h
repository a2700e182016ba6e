#pragma once

namespace vz {

// How long a statement waits for another connection's lock, on either engine, before it fails as
// busy: a held lock must end in a message, never in a window that waits without end.
inline constexpr int kLockWaitMs = 10000;

} // namespace vz
