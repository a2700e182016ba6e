/*
 * Turns a program's command line into BenchOptions, opens the data they name and runs a
 * benchmark's body with them. runBenchmark registers the shared options, --runs and the command's
 * own flags on one parser, processes the arguments, then has benchOptions read the shared part
 * before it adds the rest. An unusable scale ends the process before the body starts.
 */
#include "BenchOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>

namespace vz::bench {

void addBenchOptions(QCommandLineParser& parser)
{
    parser.addHelpOption();
    parser.addOption({QStringLiteral("sqlite"),
                      QStringLiteral("The SQLite file to generate or measure (default: "
                                     "vz_bench.db beside the program)."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("pg"),
                      QStringLiteral("Use a PostgreSQL database instead, reached with these libpq "
                                     "options (e.g. \"dbname=vzbench\")."),
                      QStringLiteral("options")});
    parser.addOption({QStringLiteral("scale"),
                      QStringLiteral("Scale every count by this factor (default 1: the full "
                                     "distributor)."),
                      QStringLiteral("factor"), QStringLiteral("1")});
}

BenchOptions benchOptions(const QCommandLineParser& parser)
{
    BenchOptions options;
    // --pg wins when both targets are given; --sqlite is then ignored.
    if (parser.isSet(QStringLiteral("pg"))) {
        options.target.backend = Backend::Postgres;
        options.target.pgConnectOptions = parser.value(QStringLiteral("pg"));
    } else {
        options.target.backend = Backend::Sqlite;
        options.target.sqliteFile =
            parser.isSet(QStringLiteral("sqlite"))
                ? parser.value(QStringLiteral("sqlite"))
                : QDir(QCoreApplication::applicationDirPath()).filePath("vz_bench.db");
    }
    bool ok = false;
    const double scale = parser.value(QStringLiteral("scale")).toDouble(&ok);
    // 0.1 and 10 pass; 0, 11 and text that is not a number end the program. Exit code 2 keeps this
    // apart from the 1 that runBenchmark returns for a failed body.
    if (!ok || scale <= 0.0 || scale > 10.0) {
        std::fprintf(stderr, "--scale needs a factor above 0 and at most 10.\n");
        std::exit(2);
    }
    options.size = GeneratorSize::scaled(scale);
    return options;
}

void logLine(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
}

QString targetText(const DatabaseTarget& target)
{
    return target.backend == Backend::Sqlite
               ? QStringLiteral("SQLite ") + target.sqliteFile
               : QStringLiteral("PostgreSQL ") + target.pgConnectOptions;
}

std::unique_ptr<Database> openBenchData(const BenchOptions& options, GeneratedFacts& facts)
{
    // Fills `facts` whether the data is reused or generated.
    return openGenerated(options.target, options.size, facts, logLine);
}

int runBenchmark(QCoreApplication& app, const BenchCommand& command,
                 const std::function<void(const BenchOptions&)>& body)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(command.description);
    addBenchOptions(parser);
    parser.addOption({QStringLiteral("runs"), command.runsHelp, QStringLiteral("n"),
                      QString::number(command.defaultRuns)});
    parser.addOptions(command.flags);
    parser.process(app);
    BenchOptions options = benchOptions(parser);
    // toInt() gives 0 for text that is not a number, so "--runs abc" and "--runs 0" both mean one
    // run.
    options.runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());
    for (const QCommandLineOption& flag : command.flags) {
        if (!parser.isSet(flag))
            continue;
        // The option's first name is the key in both containers, whichever of its names was typed.
        // An option left out is in neither, even if it has a default value.
        options.flags << flag.names().constFirst();
        if (!flag.valueName().isEmpty())
            options.values.insert(flag.names().constFirst(), parser.value(flag));
    }
    try {
        body(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace vz::bench
