#pragma once

#include <QDate>

namespace vz {

class Database;
class ProgressDisplay;
class UiPrompt;
struct RunGlobals;

// Empties this workstation's unsaved invoice and purchase lines and the shared print and draft
// copies, removes supplier rows without a name or amount, fills Null columns with their
// defaults, cleans every item name so that it fits the windows and prints, and updates the month
// summary for `today`. All in one transaction: on an error nothing is changed and the message
// "number : description" is shown ("Data Check Error"), except for a statement kept out by another
// connection's lock while `db` raises busy failures (a LockFailuresRaised guard, a wait for other
// workstations): that failure is thrown, with no box, for the caller's wait to tell of. Does
// nothing while closed-period data is attached. An invoice copy that holds lines handed over from a
// purchase card is unsaved work: it stays whole.
void DataCheck(Database& db, const RunGlobals& globals, const QDate& today, UiPrompt& prompt,
               ProgressDisplay& progress);

} // namespace vz
