// Measures the derived values on the generated data of a large distributor: the full stock
// recount against the bare aggregate query over the same rows, and one busy customer's balance.
// Always exits 0 once it has measured; a missed target is printed as MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "DerivedBenchmarks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>
#include <QThread>
#include <cstdio>

using namespace vz;
using namespace vz::bench;

namespace {

// Upper bound for the recount's median divided by the floor's, with the bound itself allowed:
// against a floor of 400 ms, a recount of exactly 600 ms still passes.
constexpr double kRecountRatioTarget = 1.5;
// A balance after one new row at the end of the busiest ledger, by engine.
constexpr double kBalanceSqliteTargetMs = 2.0;
constexpr double kBalancePostgresTargetMs = 10.0;

// Formats one timing line: the label is padded on the right to 38 characters and the median
// right-aligned in 9, so that the lines of a report stand in columns. balanceTarget and the ratio
// line in main use the same widths, so a change here has to be made there too.
QString row(const QString& label, const Figure& figure)
{
    QStringList runs;
    for (double ms : figure.runsMs)
        runs << QString::number(ms, 'f', 1);
    // Chained arg calls fill the lowest-numbered marker left in the text, and the label goes in
    // first. A label that itself held a marker such as %1 would therefore swallow the median, so
    // labels must not contain one.
    QString text = QStringLiteral("  %1 %2 ms   (runs: %3)")
                       .arg(label, -38)
                       .arg(figure.medianMs, 9, 'f', 1)
                       .arg(runs.join(QStringLiteral(" ")));
    // A negative count means the figure has none to show; 0 is a real count and is printed.
    if (figure.rowsWritten >= 0)
        text += QStringLiteral(", %1 rows written").arg(figure.rowsWritten);
    return text;
}

QString balanceTarget(const Figure& figure, double targetMs)
{
    return QStringLiteral("  %1 %2 ms < %3 ms: %4")
        .arg(QString(), -38)
        .arg(figure.medianMs, 9, 'f', 1)
        .arg(targetMs, 0, 'f', 0)
        .arg(verdict(figure.medianMs < targetMs));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the stock recount and a customer's balance on generated data."));
    addBenchOptions(parser);
    parser.addOption({QStringLiteral("runs"),
                      QStringLiteral("Timed runs of each stock figure (default 5); the balance "
                                     "runs three times as often."),
                      QStringLiteral("n"), QStringLiteral("5")});
    parser.addOption({QStringLiteral("plans"), QStringLiteral("Print the engine's query plans.")});
    parser.process(app);
    const BenchOptions options = benchOptions(parser);
    // Text that is not a number converts to 0, so both "abc" and "-3" end up as one run, and a
    // median always has at least one value.
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());

    try {
        GeneratedFacts facts;
        // Fills facts, which the heading, the query plans and the balance measurement below all
        // read, so this has to come first. The connection belongs to this block and is released on
        // leaving it, also when a measurement throws.
        std::unique_ptr<Database> db = openGenerated(options.target, options.size, facts, logLine);
        const QString where = options.target.backend == Backend::Sqlite
                                  ? QStringLiteral("SQLite ") + options.target.sqliteFile
                                  : QStringLiteral("PostgreSQL ") + options.target.pgConnectOptions;
        print(QStringLiteral("Derived values on %1").arg(where));
        print(QStringLiteral("  %1, %2 cores, %3 (scale %4: %5 items, %6 invoice lines, %7 card "
                             "lines, %8 ledger rows)")
                  .arg(QDateTime::currentDateTime().toString(Qt::ISODate))
                  .arg(QThread::idealThreadCount())
                  .arg(QSysInfo::prettyProductName())
                  .arg(facts.size.scale)
                  .arg(facts.size.items)
                  .arg(facts.size.invoiceLines)
                  .arg(facts.size.cardLines)
                  .arg(facts.size.ledgerRows));
        if (parser.isSet(QStringLiteral("plans"))) {
            print(QStringLiteral("Query plans"));
            for (const QString& line : queryPlans(*db, facts.heavyAccount))
                print(QStringLiteral("  ") + line);
        }

        logLine(QStringLiteral("Timing the stock recount..."));
        const StockRecountFigures stock = measureStockRecount(*db, runs);
        const double ratio = stock.recount.medianMs / stock.floorMs();
        print(QStringLiteral("Stock recount of all %1 items, median of %2 runs")
                  .arg(stock.items)
                  .arg(runs));
        print(row(QStringLiteral("floor: one grouping over a UNION ALL"), stock.floorUnion));
        print(row(QStringLiteral("floor: per-table groupings joined"), stock.floorJoined));
        print(row(QStringLiteral("RecountStock(all)"), stock.recount));
        // The verdict takes the unrounded ratio while the line shows two decimals: 602 ms over a
        // floor of 400 ms is 1.505 and misses the target, however close the printed figure looks.
        print(QStringLiteral("  %1 %2 x  <= %3 x: %4")
                  .arg(QStringLiteral("recount / floor (faster form)"), -38)
                  .arg(ratio, 9, 'f', 2)
                  .arg(kRecountRatioTarget, 0, 'f', 1)
                  .arg(verdict(ratio <= kRecountRatioTarget)));
        print(row(QStringLiteral("start's check in slices (not judged)"), stock.check));
        // A mismatch is only reported: the balance is still measured and the exit code stays 0, so
        // a script has to look for WRONG in the output.
        if (stock.mismatches > 0)
            print(QStringLiteral("  WRONG: %1 items do not hold the floor's figures after the "
                                 "recount")
                      .arg(stock.mismatches));

        logLine(QStringLiteral("Timing the customer balance..."));
        const int balanceRuns = 3 * runs;
        const BalanceFigures balance = measureCustomerBalance(*db, facts.heavyAccount, balanceRuns);
        print(QStringLiteral("RecalcCustomerBalance, account %1 with %2 ledger rows, median of %3 "
                             "runs")
                  .arg(facts.heavyAccount)
                  .arg(balance.ledgerRows)
                  .arg(balanceRuns));
        print(row(QStringLiteral("first run (balances emptied before)"), balance.firstRun));
        print(row(QStringLiteral("repeated run"), balance.repeatedRun));
        print(row(QStringLiteral("after one new invoice row, posted"), balance.afterNewRow));
        print(row(QStringLiteral("the same row written, then walked whole"),
                  balance.afterNewRowWalked));
        const double balanceTargetMs = options.target.backend == Backend::Sqlite
                                           ? kBalanceSqliteTargetMs
                                           : kBalancePostgresTargetMs;
        print(
            QStringLiteral("  target for the run after a new row (the repeated run for "
                           "information, the first run a one-off after every balance was lost):"));
        // Only the run after a new row is held to the target; the other balance figures are
        // printed without a verdict.
        print(balanceTarget(balance.afterNewRow, balanceTargetMs));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
