// Times Options > Text Style on the generated data of a large distributor: every stored item
// name (item list, purchase card lines, invoice lines, sale returns) rewritten into Proper Case,
// Initial capital and ALL CAPITAL in turn, as the option runs it (on a worker, the window's thread
// waiting with its events served), each beside the longest stall of the window's thread. The
// floor rewrites the same rows with the engine's own UPPER in one transaction. An SQLite file is
// copied first and the copy rewritten; a PostgreSQL database keeps the names of the last style.
// Always exits 0 once it has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "PlainCopy.h"
#include "StallWatch.h"
#include "Timing.h"

#include "data/AppSession.h"
#include "data/Transaction.h"
#include "shell/OptionsModel.h"

#include <QApplication>

using namespace vz;
using namespace vz::bench;

namespace {

constexpr double kStyleTargetMs = 10000.0;
constexpr double kStallTargetMs = 200.0;

const char* const kNameTables[] = {"stock", "stcard", "Invoice", "\"return\""};

// The least work of a rewrite: every named row written once by the engine itself.
double floorRewrite(Database& db)
{
    return millisecondsOf([&] {
        Transaction transaction(db);
        for (const char* table : kNameTables)
            db.exec(QStringLiteral("UPDATE %1 SET ItemName = UPPER(ItemName) WHERE ItemName IS "
                                   "NOT NULL")
                        .arg(QLatin1String(table)));
        transaction.commit();
    });
}

void measureTextStyles(BenchSession& run, int runs)
{
    Database& db = run.session.db();
    qint64 named = 0;
    for (const char* table : kNameTables)
        named += db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ItemName IS NOT NULL")
                               .arg(QLatin1String(table)))
                     .toLong();
    print(QStringLiteral(" rows with a name: %1").arg(named));
    std::vector<double> floors;
    OptionsModel options(run.session);
    options.LoadOptionS();
    const std::pair<const char*, const char*> styles[] = {
        {"mnuTxt2", "Proper Case"}, {"mnuTxt1", "Initial capital"}, {"mnuTxt3", "ALL CAPITAL"}};
    std::map<QString, std::vector<double>> times;
    double longestStall = 0.0;
    for (int r = 0; r < runs; ++r) {
        floors.push_back(floorRewrite(db));
        for (const auto& [item, caption] : styles) {
            const StallWatch stalls(QCoreApplication::instance());
            times[QLatin1String(caption)].push_back(
                millisecondsOf([&, item = item] { options.choose(QLatin1String(item)); }));
            QCoreApplication::processEvents();
            longestStall = std::max(longestStall, stalls.longestMs());
        }
    }
    print(QStringLiteral("  floor (UPPER in SQL), %1 runs: median %2 ms")
              .arg(runs)
              .arg(median(floors), 0, 'f', 1));
    for (const auto& [item, caption] : styles) {
        const std::vector<double>& t = times[QLatin1String(caption)];
        print(QStringLiteral("  %1, %2 runs: %3 (%4 x the floor)")
                  .arg(QLatin1String(caption))
                  .arg(runs)
                  .arg(timingLine(t, kStyleTargetMs))
                  .arg(median(t) / median(floors), 0, 'f', 2));
    }
    print(QStringLiteral("  longest stall of the window's thread: %1 ms  < %2 ms: %3")
              .arg(longestStall, 0, 'f', 1)
              .arg(kStallTargetMs, 0, 'f', 0)
              .arg(verdict(longestStall < kStallTargetMs)));
}

} // namespace

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times Options > Text Style (every stored item name rewritten) on "
                       "generated data."),
        QStringLiteral("Timed runs of the three styles (default 3)."), 3};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        BenchSession run;
        run.open(options);
        if (options.target.backend == Backend::Sqlite) {
            // The rewrite changes every name: the generated file is kept as it is.
            run.session.appConnection.reset();
            DatabaseTarget copy = options.target;
            copy.sqliteFile = run.roots.filePath(QStringLiteral("names.db"));
            copyFileDurably(options.target.sqliteFile, copy.sqliteFile);
            run.session.appConnection = Database::open(copy);
        }
        print(QStringLiteral("Text Style on %1 (scale %2)")
                  .arg(targetText(options.target))
                  .arg(run.facts.size.scale));
        measureTextStyles(run, options.runs);
        if (run.prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown: %2")
                      .arg(run.prompt.boxes)
                      .arg(run.prompt.titles.join(QStringLiteral(", "))));
    });
}
