#pragma once

#include <QtGlobal>
#include <functional>

namespace vz {

class Database;
class UiPrompt;
struct DatabaseTarget;

// Waits with the windows alive while another workstation holds a lock that `tryAgain` needs: the
// box "Database Busy" says that it is writing, and `tryAgain` is tried every moment until it
// answers true or `allowedMs` has passed (false). What it throws is thrown. `waitedMs`, when
// given, learns how long the wait took.
bool waitWithBusyBox(UiPrompt& prompt, const DatabaseTarget& target, qint64 allowedMs,
                     const std::function<bool()>& tryAgain, qint64* waitedMs = nullptr);

// The window's connection waits on the windows: for other connections' locks that way (see
// Database::waitForLocksBeside), and for the rows it reads beside the window with a box of the
// reading once the wait lasts (see Database::waitForReadsBeside).
void waitOnWindows(Database& db, UiPrompt& prompt);

} // namespace vz
