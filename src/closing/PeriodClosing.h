#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vz {
class AppPaths;
class Database;
} // namespace vz

namespace vz::closing {

// The open period's net sale and profit: sale invoices' lines less return invoices' lines.
struct PeriodFigures {
    double sale = 0.0;
    double profit = 0.0;
};
PeriodFigures openPeriodFigures(Database& db);

// The date the open period started on: the `DatStart` of the open row once a period was closed,
// else the date of the first sale invoice (none when there is no sale invoice).
std::optional<QDate> firstSaleDate(Database& db);

// The `DatEnd` of the last closed period, none before the first closing.
std::optional<QDate> lastClosingDate(Database& db);

// What a closing run is given: the day, the figures the window shows (whole units) and whether
// the stock quantities and batches go too.
struct ClosingRequest {
    QDate today;
    double sale = 0.0;
    double profit = 0.0;
    bool zeroStock = false;
};

// A closed period as the run wrote it.
struct ClosedPeriod {
    qint32 period = 0;
    qint32 days = 0;
    QString address;
};

// A table's name as SQL text ("return" is a word of SQL).
QString sqlTableName(const QString& table);

// The tables a closing copies into its archive, in the schema's order: every table of the
// database but the settings, queues, work and scratch tables.
QStringList archivedTables(Database& db);

// The period's documents and books, emptied by a closing. The customer and supplier ledgers and
// the cash book are emptied too, each then given its opening rows.
const QStringList& periodDocumentTables();

// The name of a day's archive folder, and the schema of a day's archive on PostgreSQL.
QString archiveDayName(const QDate& day);
QString archiveSchemaName(const QDate& day);

// Closes the open period. Returns none, and changes nothing, when nothing was closed before and
// there is no sale invoice. Otherwise every step runs in one transaction: the archive of the
// database as it stood before the run (SQLite: the file DATA/Closing/<day>/QData.db, written by a
// second connection while the first holds the write lock, read-only once complete; PostgreSQL:
// the schema closing_<yyyymmdd>), the period's row and the next open row, the month's row of the
// year summary, the opening ledger rows, the emptied documents and books, the carried stock and
// the one opening row of the cash book. `afterStep` runs after each numbered step (tests inject
// faults there). On failure everything is rolled back, the new archive removed, and the error
// thrown.
std::optional<ClosedPeriod> closePeriod(Database& db, const AppPaths& paths,
                                        const ClosingRequest& request,
                                        const std::function<void(int step)>& afterStep = {});

// Carries every item's present stock and bonus into its opening quantities, so that a recount
// over movements deleted afterwards gives the same figures. Runs in the caller's transaction.
void carryStockIntoOpening(Database& db);

// Sets the stock and bonus quantities, current and opening, of every item to 0. One transaction.
void zeroAllStock(Database& db);

} // namespace vz::closing
