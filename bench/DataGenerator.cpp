#include "DataGenerator.h"

#include "GeneratorParts.h"

#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "data/Transaction.h"

#include <QElapsedTimer>
#include <QFile>
#include <cmath>

namespace vz::bench {

namespace {

constexpr quint64 kSeed = 20240611;
const QString kMarkerTable = QStringLiteral("BenchGenerator");

QString scaleText(double scale)
{
    return QString::number(scale, 'g', 10);
}

// What the generator wrote into its marker table; an empty map when the table is missing.
QHash<QString, QString> readMarker(Database& db)
{
    QHash<QString, QString> marker;
    if (!db.tableExists(kMarkerTable))
        return marker;
    QSqlQuery q = db.exec(QStringLiteral("SELECT Name, Val FROM BenchGenerator"));
    while (q.next())
        marker.insert(q.value(0).toString(), q.value(1).toString());
    marker.insert(QStringLiteral("present"), QStringLiteral("1"));
    return marker;
}

void writeMarker(Database& db, const QString& name, const QString& value)
{
    db.exec(QStringLiteral("DELETE FROM BenchGenerator WHERE Name = ?"), {Value(name)});
    db.exec(QStringLiteral("INSERT INTO BenchGenerator (Name, Val) VALUES (?, ?)"),
            {Value(name), Value(value)});
}

bool isCurrent(const QHash<QString, QString>& marker, const GeneratorSize& size)
{
    return marker.value(QStringLiteral("finished")) == QLatin1String("1") &&
           marker.value(QStringLiteral("version")) == QString::number(kGeneratorVersion) &&
           marker.value(QStringLiteral("seed")) == QString::number(kSeed) &&
           marker.value(QStringLiteral("scale")) == scaleText(size.scale);
}

// Removes what an earlier generator run left, so that the schema can be made anew. Only called
// on a target that carries the generator's marker.
std::unique_ptr<Database> emptied(std::unique_ptr<Database> db)
{
    const DatabaseTarget target = db->target();
    if (target.backend == Backend::Sqlite) {
        db.reset();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(target.sqliteFile + suffix);
        return Database::open(target);
    }
    for (const ViewDef& v : schemaViews(db->dialect()))
        db->exec(QStringLiteral("DROP VIEW IF EXISTS %1 CASCADE").arg(v.name));
    for (const TableDef& t : schemaTables())
        db->exec(QStringLiteral("DROP TABLE IF EXISTS \"%1\" CASCADE").arg(t.name.toLower()));
    db->exec(QStringLiteral("DROP TABLE IF EXISTS BenchGenerator"));
    return db;
}

// Loading rows into indexed tables costs several times more than building the indexes once at
// the end. Drops every index and returns the statements that make them again.
QStringList dropIndexes(Database& db)
{
    const QString catalog =
        db.dialect().isSqlite()
            ? QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql "
                             "IS NOT NULL")
            : QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = "
                             "current_schema()");
    QList<QPair<QString, QString>> indexes;
    {
        QSqlQuery q = db.exec(catalog);
        while (q.next())
            indexes.append({q.value(0).toString(), q.value(1).toString()});
    }
    QStringList creates;
    for (const auto& [name, sql] : indexes) {
        db.exec(QStringLiteral("DROP INDEX %1").arg(name));
        creates << sql;
    }
    return creates;
}

void generate(Database& db, const GeneratorSize& size, GeneratedFacts& facts,
              const ProgressLog& log)
{
    QElapsedTimer clock;
    clock.start();
    const auto step = [&](const QString& what) {
        log(QStringLiteral("[%1 s] %2").arg(clock.elapsed() / 1000.0, 0, 'f', 1).arg(what));
    };
    step(QStringLiteral("Creating the schema"));
    createSchema(db);
    db.exec(QStringLiteral("CREATE TABLE BenchGenerator (Name TEXT, Val TEXT)"));
    facts.size = size;
    facts.heavyAccount = 4 + size.customers / 2;
    writeMarker(db, QStringLiteral("version"), QString::number(kGeneratorVersion));
    writeMarker(db, QStringLiteral("seed"), QString::number(kSeed));
    writeMarker(db, QStringLiteral("scale"), scaleText(size.scale));
    writeMarker(db, QStringLiteral("heavyAccount"), QString::number(facts.heavyAccount));
    writeMarker(db, QStringLiteral("finished"), QStringLiteral("0"));

    if (db.dialect().isSqlite()) {
        // A file that is being made needs no crash safety: an unfinished one is made again.
        db.exec(QStringLiteral("PRAGMA journal_mode=OFF"));
        db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        db.exec(QStringLiteral("PRAGMA cache_size=-524288"));
    }
    const QStringList indexes = dropIndexes(db);

    detail::Context ctx{db, size, log, detail::Rng(kSeed), facts.heavyAccount, {}, {}, {}, {}, {}};
    step(QStringLiteral("Writing companies, suppliers and items"));
    detail::makeMasters(ctx);
    step(QStringLiteral("Writing invoices"));
    detail::writeInvoices(ctx);
    step(QStringLiteral("Writing purchase cards and returns"));
    detail::writePurchases(ctx);
    detail::writeItems(ctx);
    step(QStringLiteral("Writing the customer ledger"));
    detail::writeLedger(ctx);
    step(QStringLiteral("Writing banks, expenses and the cash book"));
    detail::writeBanks(ctx);
    detail::writeExpenses(ctx);
    detail::writeCashBook(ctx);
    step(QStringLiteral("Writing the supplier ledger"));
    detail::writeSupplierLedger(ctx);

    step(QStringLiteral("Building the indexes"));
    for (const QString& sql : indexes)
        db.exec(sql);
    // Each month's summary as the program writes it on a month's days, read through the indexes.
    step(QStringLiteral("Writing the month summaries"));
    detail::writeMonthSummaries(db);
    // PostgreSQL's autovacuum would soon have done the same on a live database: statistics for
    // the planner, and a visibility map that lets the item indexes answer without the tables.
    if (!db.dialect().isSqlite())
        db.exec(QStringLiteral("VACUUM ANALYZE"));
    writeMarker(db, QStringLiteral("finished"), QStringLiteral("1"));
    if (db.dialect().isSqlite())
        db.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    step(QStringLiteral("Done"));
}

int atLeast(int minimum, double v)
{
    return std::max(minimum, int(std::lround(v)));
}

} // namespace

GeneratorSize GeneratorSize::scaled(double factor)
{
    GeneratorSize s;
    s.scale = factor;
    s.companies = atLeast(5, s.companies * factor);
    s.items = atLeast(50, s.items * factor);
    s.customers = atLeast(10, s.customers * factor);
    s.suppliers = atLeast(5, s.suppliers * factor);
    s.invoices = atLeast(100, s.invoices * factor);
    s.invoiceLines = atLeast(s.invoices, s.invoiceLines * factor);
    s.cards = atLeast(20, s.cards * factor);
    s.cardLines = atLeast(s.cards, s.cardLines * factor);
    s.stockReturnLines = atLeast(5, s.stockReturnLines * factor);
    s.cashRows = atLeast(100, s.cashRows * factor);
    s.expenseRows = atLeast(20, s.expenseRows * factor);
    s.bankRows = atLeast(20, s.bankRows * factor);
    // Every sale invoice has its ledger row, and the busiest customer keeps its full ledger.
    s.ledgerRows = std::max(atLeast(0, s.ledgerRows * factor), s.invoices + s.heavyCustomerRows);
    return s;
}

std::unique_ptr<Database> openGenerated(const DatabaseTarget& target, const GeneratorSize& size,
                                        GeneratedFacts& facts, const ProgressLog& log)
{
    std::unique_ptr<Database> db = Database::open(target);
    const QHash<QString, QString> marker = readMarker(*db);
    if (isCurrent(marker, size)) {
        facts.size = size;
        facts.heavyAccount = marker.value(QStringLiteral("heavyAccount")).toInt();
        log(QStringLiteral("Reusing the generated data (generator version %1).")
                .arg(kGeneratorVersion));
        // Data made before a later schema level gets that level's steps, as a shop's file does
        // when the program starts on it, so that the benchmarks measure the program's own indexes.
        const int level = readSchemaLevel(*db);
        if (level < kLatestSchemaLevel) {
            log(QStringLiteral("Bringing the data from schema level %1 to %2.")
                    .arg(level)
                    .arg(kLatestSchemaLevel));
            DataUpdateGen(*db, level, QStringLiteral("BENCH"));
        }
        return db;
    }
    if (marker.isEmpty() && !db->qt().tables(QSql::Tables).isEmpty())
        throw DbError(QStringLiteral("The target holds data that the generator did not make; "
                                     "give a new file or an empty database."));
    if (!marker.isEmpty()) {
        log(QStringLiteral("Making the data again: it is unfinished or of another version."));
        db = emptied(std::move(db));
    }
    generate(*db, size, facts, log);
    // The benchmarks measure a connection set up as the program sets up its own.
    db.reset();
    return Database::open(target);
}

} // namespace vz::bench
