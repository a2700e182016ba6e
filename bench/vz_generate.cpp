// Writes the data of a large distributor into an SQLite file or a PostgreSQL database, or
// leaves it as it is when the same generator version already made it.

#include "BenchOptions.h"

#include <QCoreApplication>
#include <cstdio>

using namespace vz;
using namespace vz::bench;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Generates the benchmark data of a large distributor."));
    addBenchOptions(parser);
    parser.process(app);
    const BenchOptions options = benchOptions(parser);
    try {
        GeneratedFacts facts;
        openGenerated(options.target, options.size, facts, logLine);
        std::printf("Ready: %s (busiest customer: account %d)\n",
                    qPrintable(options.target.backend == Backend::Sqlite
                                   ? options.target.sqliteFile
                                   : options.target.pgConnectOptions),
                    int(facts.heavyAccount));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Generation failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
