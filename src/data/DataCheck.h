#pragma once

#include <QDate>

#include <exception>

namespace vz {

class Database;
class ProgressDisplay;
class UiPrompt;
struct RunGlobals;

// Empties this workstation's unsaved invoice and purchase lines and the shared print and draft
// copies, removes supplier rows without a name or amount, fills Null columns with their
// defaults, cleans every item name so that it fits the windows and prints, and updates the month
// summary for `today`. All in one transaction: on an error nothing is changed, the message
// "number : description" is shown ("Data Check Error") and false is returned. A statement kept
// out by another connection's lock is said in words alone ("Database Busy"), the database's own
// number and message left out; while `db` raises busy failures (a LockFailuresRaised guard, a
// wait for other workstations) that failure is thrown instead, with no box, for the caller's wait
// to tell of. Does nothing (and returns true) while closed-period data is attached. An invoice
// copy that holds lines handed over from a purchase card is unsaved work: it stays whole.
bool DataCheck(Database& db, const RunGlobals& globals, const QDate& today, UiPrompt& prompt,
               ProgressDisplay& progress);

// The box of a data check that failed with `error` on `db`, as DataCheck shows it.
void reportDataCheckFailure(const Database& db, UiPrompt& prompt, const std::exception& error);

} // namespace vz
