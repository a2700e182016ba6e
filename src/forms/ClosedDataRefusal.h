#pragma once

namespace vz {
struct AppSession;
} // namespace vz

namespace vz::forms {

// Every window that changes data refuses while a closed period's archive is open, before
// anything is staged or written: true, after the one box "Not valid for closed data", when the
// change is refused.
bool refusedForClosedData(AppSession& session);

} // namespace vz::forms
