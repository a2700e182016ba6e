#pragma once

#include "data/DatabaseCopy.h"

#include <QDate>
#include <QString>

#include <memory>

namespace vz {
class AppPaths;
class Database;
} // namespace vz

namespace vz::sales {

// The daily housekeeping of the sales invoice window, on the data alone. Every workstation of a
// database shares the settings rows it keys on, so each step that must run once per day is
// claimed with a compare-and-set inside a transaction: of two workstations starting together,
// only one goes on.

// Claims the day's first steps: moves settings row 6 to today's day key, this workstation's mark
// of the steps under way (DayStepsPending) written just before. True when the steps are the
// caller's to run: this call moved row 6 (the first start of the day on any workstation), or row 6
// holds today's key and this workstation's mark says that the steps it claimed earlier today did
// not finish (the start that claimed them ended on the way). The caller calls firstStartOfDayDone
// once they have run or failed. Throws DbError (a mark written for it is taken back).
bool claimFirstStartOfDay(Database& db, const AppPaths& paths, const QDate& today);

// The day's first steps claimed by claimFirstStartOfDay are over: the mark goes.
void firstStartOfDayDone(const Database& db, const AppPaths& paths);

// The folder of one day's backup copy: DATA/DataBase/<dd-MMM-yyyy>.
QString dailyBackupFolder(const AppPaths& paths, const QDate& day);

// Today's backup copy made ahead (DatabaseCopyAhead) when a new day's first sales window waits
// for the start's search of the file's pages: the copy goes on while the window waits for the
// answer and is on the disk before the start's kept writes run; makeDailyBackup finishes it. Null
// where nothing is begun: a database on a server, a search that has answered, a day that some
// workstation has started already and whose steps are not left unfinished here (settings row 6,
// read without running the start's kept writes, which leave it alone), a folder refused or a copy
// that cannot begin (makeDailyBackup then says why, as ever). Throws DbError when the search finds
// the file damaged (the copy is dropped).
std::unique_ptr<DatabaseCopyAhead>
copyDailyBackupWhileSearching(Database& db, const AppPaths& paths, const QDate& today);

// Makes today's backup copy of the database into its dated folder, after removing the folders of
// the copies made 7 to 60 days before today (younger and older ones are kept). Throws
// std::runtime_error when an old folder cannot be removed or the copy fails. `progress` is told
// how far the copy has come. A copy begun ahead is finished in place of a new one.
DatabaseCopyResult makeDailyBackup(Database& db, const AppPaths& paths, const QDate& today,
                                   const CopyProgress& progress = {},
                                   std::unique_ptr<DatabaseCopyAhead> ahead = {});

// Adds the year report's row for today's month when settings row 17 holds a date of another
// month (or none) and the row is not there yet, then writes today's date into row 17. True when
// a row was added. Throws DbError.
bool addMonthRowWhenNewMonth(Database& db, const QDate& today);

// Profit of the day's invoices: the sale profit of the sale invoices less the profit given back
// by returns, unrounded (the day-profit row keeps it to the cent). Throws DbError.
double dayProfitOfInvoices(Database& db, const QDate& day);

// When settings row 2 holds another day's key, moves it to today's, and row 3 receives the
// profit of today's invoices. A row 2 without a value only receives today's key. True when the
// profit was recomputed. Throws DbError.
bool resetDayProfitWhenStale(Database& db, const QDate& today);

} // namespace vz::sales
