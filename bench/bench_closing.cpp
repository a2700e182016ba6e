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
#include "Timing.h"

#include "closing/PeriodClosing.h"
#include "data/Database.h"
#include "data/DatabaseCopy.h"
#include "data/Schema.h"
#include "data/Transaction.h"
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>

using namespace vz;
using namespace vz::bench;

namespace {

constexpr double kMaxRatio = 1.5;
const QString kScratchDatabase = QStringLiteral("vz_bench_closing_scratch");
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

// libpq options with the database name replaced (or added).
QString withDatabaseName(const QString& options, const QString& name)
{
    static const QRegularExpression dbname(QStringLiteral("(^|\\s)dbname\\s*=\\s*\\S+"));
    QString result = options;
    if (result.contains(dbname))
        result.replace(dbname, QStringLiteral("\\1dbname=") + name);
    else
        result += QStringLiteral(" dbname=") + name;
    return result.trimmed();
}

QString databaseName(const QString& options)
{
    static const QRegularExpression dbname(QStringLiteral("(?:^|\\s)dbname\\s*=\\s*(\\S+)"));
    const QRegularExpressionMatch match = dbname.match(options);
    if (!match.hasMatch())
        throw DbError(QStringLiteral("--pg needs the generated database's name (dbname=...): it "
                                     "is the template of every run's copy."));
    return match.captured(1);
}

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// A fresh copy of the generated data for one run, and the throwaway DATA folder its archive goes
// to; everything is removed again when the run ends.
class ScratchCopy {
public:
    virtual ~ScratchCopy() = default;
    virtual Database& db() = 0;
    AppPaths paths() const { return AppPaths(m_roots.filePath("data"), m_roots.filePath("state")); }

protected:
    QTemporaryDir m_roots;
};

class SqliteCopy final : public ScratchCopy {
public:
    explicit SqliteCopy(Database& source)
    {
        const QString folder = m_roots.filePath(QStringLiteral("copy"));
        copyDatabaseInto(source, folder);
        DatabaseTarget target;
        target.backend = Backend::Sqlite;
        target.sqliteFile = QDir(folder).filePath(QFileInfo(source.target().sqliteFile).fileName());
        m_db = Database::open(target);
    }
    Database& db() override { return *m_db; }

private:
    std::unique_ptr<Database> m_db;
};

class PostgresCopy final : public ScratchCopy {
public:
    PostgresCopy(Database& admin, const QString& options, const QString& templateName)
        : m_admin(admin)
    {
        m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kScratchDatabase));
        // The template may not have other connections while it is copied: a moment's wait for
        // one that is closing.
        for (int attempt = 0;; ++attempt) {
            try {
                m_admin.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                                 .arg(kScratchDatabase, quotedName(templateName)));
                break;
            } catch (const DbError&) {
                if (attempt >= 20)
                    throw;
                QThread::msleep(500);
            }
        }
        DatabaseTarget target;
        target.backend = Backend::Postgres;
        target.pgConnectOptions = withDatabaseName(options, kScratchDatabase);
        m_db = Database::open(target);
    }
    ~PostgresCopy() override
    {
        m_db.reset();
        try {
            m_admin.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kScratchDatabase));
        } catch (const DbError& error) {
            logLine(QStringLiteral("The scratch database was not dropped: ") + error.message());
        }
    }
    Database& db() override { return *m_db; }

private:
    Database& m_admin;
    std::unique_ptr<Database> m_db;
};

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
        const bool postgres = options.target.backend == Backend::Postgres;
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

        QString templateName;
        std::unique_ptr<Database> admin;
        if (postgres) {
            // Nothing may be connected to the template while it is copied.
            source.reset();
            templateName = databaseName(options.target.pgConnectOptions);
            DatabaseTarget adminTarget = options.target;
            adminTarget.pgConnectOptions =
                withDatabaseName(options.target.pgConnectOptions, QStringLiteral("postgres"));
            admin = Database::open(adminTarget);
        }
        const auto freshCopy = [&]() -> std::unique_ptr<ScratchCopy> {
            if (postgres)
                return std::make_unique<PostgresCopy>(*admin, options.target.pgConnectOptions,
                                                      templateName);
            return std::make_unique<SqliteCopy>(*source);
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
