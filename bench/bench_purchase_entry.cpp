// Times two steps of the purchase entry window on the generated data of a large distributor:
// Enter in the code cell among its 20,000 items (the stock recount of the typed text, the lookup
// and the fill of the row), and the autosave of a 500-line card against its floor, the same rows
// inserted plainly in one transaction. Always exits 0 once it has measured; a missed target
// prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "BenchTicks.h"
#include "FloorWrites.h"
#include "SampleItems.h"
#include "Timing.h"

#include "data/AppSession.h"
#include "data/OptionTicks.h"
#include "data/Transaction.h"
#include "platform/FlexGrid.h"
#include "purchase/PurchaseEntry.h"

#include <QApplication>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>

using namespace vz;
using namespace vz::bench;
using namespace vz::purchase;

namespace {

constexpr double kLookupTargetMs = 20.0;
constexpr double kAutosaveTargetRatio = 3.0;

// A card of `lines` lines of the sampled items, as the row commit leaves them.
void fillCard(PurchaseEntry& entry, const QStringList& codes, int lines)
{
    for (int r = 0; r < lines; ++r) {
        CardLine& l = entry.lines()[r];
        l[Col::Index] = QString::number(r);
        l[Col::Code] = codes.at(r % codes.size());
        l[Col::Name] = QStringLiteral("Item %1").arg(r);
        l[Col::TP] = QStringLiteral("100.00");
        l[Col::Qty] = QStringLiteral("10");
        l[Col::Disc] = QStringLiteral("5.00");
        l[Col::Total] = QStringLiteral("968.00");
        l[Col::Bonus] = QStringLiteral("2");
        l[Col::Price] = QStringLiteral("110.00");
        l[Col::CoDisc] = QStringLiteral("20.00");
        l[Col::Retail] = QStringLiteral("125.00");
        l[Col::Cmp] = QStringLiteral("1");
        l[Col::Batch] = QStringLiteral("B7");
        l[Col::Tax] = QStringLiteral("1.50");
        l[Col::PriorCost] = QStringLiteral("50");
        l[Col::PriorUnits] = QStringLiteral("20");
    }
    entry.state().LineCount = lines;
    entry.state().CurLine = lines;
    entry.screen().setText(QStringLiteral("Text1"), QStringLiteral("12"));
}

// The floor: the same rows written plainly in one transaction (one statement per row on SQLite,
// a hundred rows to a statement on a server).
double plainInsert(Database& db, const QString& key, int lines)
{
    QList<QList<Value>> rows;
    for (int r = 0; r < lines; ++r)
        rows.append({Value(r), Value(QStringLiteral("A1")), Value(QStringLiteral("Item")),
                     Value(10), Value(2), Value(100.0), Value(968.0), Value(5.0), Value(125.0),
                     Value(20.0), Value(1), Value(12), Value(1.5), Value(QStringLiteral("B7")),
                     Value(50.0), Value(20), Value(110.0), Value(key)});
    const QStringList columns = QStringLiteral("SN Code Name Stock Bon TP Net Disc Retail Per Cmp "
                                               "Party stax Batch fcst fst STP CompN")
                                    .split(QLatin1Char(' '));
    return millisecondsOf([&] {
        Transaction transaction(db);
        db.exec(QStringLiteral("DELETE FROM ChngStock WHERE CompN = ?"), {Value(key)});
        insertEveryRow(db, QStringLiteral("ChngStock"), columns, rows);
        transaction.commit();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the search grid is a widget
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the purchase entry window's lookup and autosave on generated data."));
    addBenchOptions(parser);
    parser.addOption({QStringLiteral("enters"),
                      QStringLiteral("Timed Enters in the code cell (default 200)."),
                      QStringLiteral("n"), QStringLiteral("200")});
    parser.addOption({QStringLiteral("runs"),
                      QStringLiteral("Timed autosaves and floor runs (default 9)."),
                      QStringLiteral("n"), QStringLiteral("9")});
    parser.process(app);
    const BenchOptions options = benchOptions(parser);
    const int enters = std::max(1, parser.value(QStringLiteral("enters")).toInt());
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    try {
        GeneratedFacts facts;
        BenchSession run;
        AppSession& session = run.session;
        const CountingPrompt& prompt = run.prompt;
        session.appConnection = openGenerated(options.target, options.size, facts, logLine);
        session.globals.workstationKey = QStringLiteral("[ VZBENCH ]");
        Database& db = session.db();

        BenchTicks ticks;
        ticks.setTicked(QStringLiteral("mnuBonSt"));
        ticks.setTicked(QStringLiteral("mnuTxt2"));
        PurchaseEntry entry(session, ticks, profileFor(Variant::Detailed));
        entry.open();

        print(QStringLiteral("Purchase entry on %1, %2 items (scale %3)")
                  .arg(options.target.backend == Backend::Sqlite
                           ? QStringLiteral("SQLite ") + options.target.sqliteFile
                           : QStringLiteral("PostgreSQL ") + options.target.pgConnectOptions)
                  .arg(facts.size.items)
                  .arg(facts.size.scale));

        // Enter in the code cell of the entry row; the row is emptied again after each one.
        const QStringList codes = sampleItems(db, enters);
        const QString cell = cellName(PCell::Code, 0);
        std::vector<double> lookups;
        int filled = 0;
        for (int round = 0; round < 2; ++round) { // the first round warms the page cache
            for (const QString& code : codes) {
                entry.setFocus(cell);
                entry.textTyped(cell, code);
                const double ms = millisecondsOf([&] { entry.keyPress(cell, 13); });
                if (round == 1) {
                    lookups.push_back(ms);
                    if (!entry.screen().text(cellName(PCell::Name, 0)).isEmpty())
                        ++filled;
                }
                entry.UndoLine();
            }
        }
        const double maxLookup =
            lookups.empty() ? 0.0 : *std::max_element(lookups.begin(), lookups.end());
        print(QStringLiteral("  code-cell Enter: %1 Enters, median %2 ms, max %3 ms (%4 filled a "
                             "row)  < %5 ms: %6")
                  .arg(lookups.size())
                  .arg(median(lookups), 0, 'f', 2)
                  .arg(maxLookup, 0, 'f', 2)
                  .arg(filled)
                  .arg(kLookupTargetMs, 0, 'f', 0)
                  .arg(verdict(maxLookup < kLookupTargetMs)));

        // The autosave of a full card against the plain insert of the same rows.
        fillCard(entry, codes, kMaxLines);
        std::vector<double> saves, floors;
        for (int r = 0; r < runs; ++r) {
            saves.push_back(millisecondsOf([&] { entry.autosaveTick(); }));
            floors.push_back(plainInsert(db, session.globals.workstationKey, kMaxLines));
        }
        const double ratio = median(saves) / std::max(median(floors), 0.001);
        print(QStringLiteral("  autosave of %1 lines: median %2 ms, floor %3 ms, %4 x  <= %5 x: %6")
                  .arg(kMaxLines)
                  .arg(median(saves), 0, 'f', 2)
                  .arg(median(floors), 0, 'f', 2)
                  .arg(ratio, 0, 'f', 2)
                  .arg(kAutosaveTargetRatio, 0, 'f', 0)
                  .arg(verdict(ratio <= kAutosaveTargetRatio)));
        db.exec(QStringLiteral("DELETE FROM ChngStock WHERE CompN = ?"),
                {Value(session.globals.workstationKey)});
        if (prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(prompt.boxes));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
