#pragma once

#include <functional>

namespace vz {

struct AppSession;

// Runs one step of the start-up with its failures passed over, except a busy database: the user is
// asked to wait for it and the step runs again, or StartAbandoned is thrown.
void runStartStep(AppSession& session, const std::function<void()>& work);

// A write of the start-up. While the start's writes are held for the page search (HeldWrites) it
// is kept and returns at once; it runs later as a step of its own, and a user who will not wait for
// a busy database then ends the program as at the start. Otherwise it runs now, within the caller's
// step.
void runStartWrite(AppSession& session, std::function<void()> work);

} // namespace vz
