// Times "Close Data" on the generated data of a large distributor: the archive of the whole
// database (SQLite: a file written by VACUUM INTO; PostgreSQL: a schema with a copy of every
// archived table), the period's row, the month's row, the opening ledger rows, the emptied
// documents and books, the carried stock and the cash book's opening row, in one transaction.
// Beside it the floor: the same archive written plainly (SQLite: VACUUM INTO the archive file;
// PostgreSQL: CREATE TABLE ... AS SELECT into a new schema, then the tables' indexes) and bare
// DELETEs of the tables the closing empties, in one transaction.
//
// A closing deletes the period, so every timed run works on a fresh copy of the generated data,
// made untimed: SQLite copies the file, PostgreSQL creates a database from the generated one as
// its template (no other connection may be open on it then) and drops it after the run. The
// generated data are never written. The runs alternate: a closing, then a floor. Target: the
// closing's median within 1.5 x the floor's. Always exits 0 once it has measured; a missed target
// prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "ScratchCopy.h"
#include "Timing.h"

#include "closing/PeriodClosing.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Transaction.h"
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cmath>

using namespace vz;
using namespace vz::bench;

namespace {

constexpr double kMaxRatio = 1.5;
const QString kFloorSchema = QStringLiteral("bench_floor_archive");

// What the generated data hold, read once before the runs.
struct PeriodFacts {
    QDate newestInvoice;
    qint64 invoices = 0;
    qint64 lines = 0;
};

PeriodFacts readFacts(Database& db)
{
    PeriodFacts facts;
    facts.newestInvoice = db.scalar(QStringLiteral("SELECT MAX(dat) FROM InvPar")).toDate();
    facts.invoices = db.scalar(QStringLiteral("SELECT COUNT(*) FROM InvPar")).toLong();
    facts.lines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice")).toLong();
    return facts;
}

// The floor: the archive copied plainly, then every table the closing empties emptied by one
// bare DELETE, in one transaction.
void writeFloor(Database& db, const QString& archiveFile)
{
    const QStringList archived = closing::archivedTables(db);
    if (db.backend() == Backend::Sqlite) {
        // VACUUM cannot run inside a transaction: the archive is written first.
        db.exec(QStringLiteral("VACUUM INTO ?"), {Value(archiveFile)});
    }
    Transaction transaction(db);
    if (db.backend() == Backend::Postgres) {
        db.exec(QStringLiteral("CREATE SCHEMA %1").arg(kFloorSchema));
        for (const QString& t : archived) {
            db.exec(QStringLiteral("CREATE TABLE %1.%2 AS SELECT * FROM %2")
                        .arg(kFloorSchema, closing::sqlTableName(t)));
        }
        // A copy of the database carries its indexes, as SQLite's file does: built over the
        // copied rows with plain statements.
        const QString searchPath =
            db.scalar(QStringLiteral("SELECT current_setting('search_path')")).toText();
        db.exec(QStringLiteral("SELECT set_config('search_path', ?, true)"),
                {Value(kFloorSchema + QStringLiteral(", ") + searchPath)});
        createSchemaIndexes(db, archived);
        db.exec(QStringLiteral("SELECT set_config('search_path', ?, true)"), {Value(searchPath)});
    }
    QStringList emptied{QStringLiteral("AccDet"), QStringLiteral("PartyDet")};
    emptied << closing::periodDocumentTables() << QStringLiteral("CashinHand");
    for (const QString& t : emptied)
        db.exec(QStringLiteral("DELETE FROM %1").arg(closing::sqlTableName(t)));
    transaction.commit();
}

// The run's result, checked so that a closing that did nothing cannot look fast.
void checkClosed(Database& db, const std::optional<closing::ClosedPeriod>& closed)
{
    if (!closed)
        throw DbError(QStringLiteral("The closing found nothing to close."));
    const qint64 left = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Invoice")).toLong();
    if (left != 0)
        throw DbError(QStringLiteral("The closing left %1 sale lines.").arg(left));
}

void printRuns(const QString& caption, const std::vector<double>& times)
{
    print(QStringLiteral("  %1, %2 runs: median %3 ms, min %4 ms, max %5 ms")
              .arg(caption)
              .arg(times.size())
              .arg(median(times), 0, 'f', 1)
              .arg(*std::min_element(times.begin(), times.end()), 0, 'f', 1)
              .arg(*std::max_element(times.begin(), times.end()), 0, 'f', 1));
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times Close Data on copies of generated data beside the archive copy and "
                       "bare DELETEs."),
        QStringLiteral("Timed runs of each (default 3)."), 3};
    return benchMain<QCoreApplication>(argc, argv, command, [](const BenchOptions& options) {
        GeneratedFacts generated;
        PeriodFacts facts;
        std::unique_ptr<Database> source = openBenchData(options, generated);
        facts = readFacts(*source);
        if (!facts.newestInvoice.isValid())
            throw DbError(QStringLiteral("The generated data hold no invoice."));
        closing::ClosingRequest request;
        request.today = facts.newestInvoice.addDays(10);
        const closing::PeriodFigures figures = closing::openPeriodFigures(*source);
        request.sale = std::round(figures.sale);
        request.profit = std::round(figures.profit);

        ScratchCopies copies(options.target, source, QStringLiteral("vz_bench_closing_scratch"));
        const auto freshCopy = [&copies] {
            return copies.fresh();
        };

        print(QStringLiteral("Close Data on %1 (scale %2)")
                  .arg(targetText(options.target))
                  .arg(generated.size.scale));
        print(QStringLiteral("  %1 invoices, %2 sale lines, closed on %3 (sale %4, profit %5)")
                  .arg(facts.invoices)
                  .arg(facts.lines)
                  .arg(request.today.toString(Qt::ISODate))
                  .arg(request.sale, 0, 'f', 0)
                  .arg(request.profit, 0, 'f', 0));

        std::vector<double> closingMs;
        std::vector<double> floorMs;
        for (int i = 0; i < options.runs; ++i) {
            {
                const std::unique_ptr<ScratchCopy> copy = freshCopy();
                const AppPaths paths = copy->paths();
                std::optional<closing::ClosedPeriod> closed;
                closingMs.push_back(millisecondsOf(
                    [&] { closed = closing::closePeriod(copy->db(), paths, request); }));
                checkClosed(copy->db(), closed);
            }
            {
                const std::unique_ptr<ScratchCopy> copy = freshCopy();
                const QString folder = copy->paths().dataRoot();
                AppPaths::ensureFolder(folder);
                const QString archiveFile = QDir(folder).filePath(QStringLiteral("QData.db"));
                floorMs.push_back(millisecondsOf([&] { writeFloor(copy->db(), archiveFile); }));
            }
            logLine(QStringLiteral("run %1: closing %2 ms, floor %3 ms")
                        .arg(i + 1)
                        .arg(closingMs.back(), 0, 'f', 0)
                        .arg(floorMs.back(), 0, 'f', 0));
        }
        const double closingMedian = median(closingMs);
        const double floorMedian = median(floorMs);
        const double ratio = floorMedian > 0 ? closingMedian / floorMedian : 0.0;
        printRuns(QStringLiteral("closing"), closingMs);
        printRuns(QStringLiteral("floor (archive copy and bare DELETEs)"), floorMs);
        print(QStringLiteral("  closing / floor %1 x  <= %2 x: %3")
                  .arg(ratio, 0, 'f', 2)
                  .arg(kMaxRatio, 0, 'f', 1)
                  .arg(verdict(ratio <= kMaxRatio)));
    });
}
