#pragma once

#include "data/ReportCommands.h"

#include <QDate>

namespace vz {

class Database;

// The year report's rows, as the report command "YearRep" reads them (`stored`), with the row of
// the month of `today` worked now, as the month summary (UpdateMonthSummary) would store it: in
// place of the month's stored row, or added in its year (the year added too) when none is
// stored. Nothing is written: the report shows the running month without storing it. The rows
// stay as stored while closed-period data is attached, and where the month has more than one
// stored row (the month summary leaves those alone too). `db` is read for the figures.
ReportResult withRunningMonth(Database& db, ReportResult stored, const QDate& today,
                              bool closingDataOpen);

} // namespace vz
