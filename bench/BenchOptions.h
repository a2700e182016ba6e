#pragma once

#include "DataGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <functional>
#include <memory>
#include <type_traits>

namespace vz::bench {

// The command line shared by the generator and the benchmarks: where the data lives and how
// large it is, and for a benchmark how often it times each figure.
struct BenchOptions {
    DatabaseTarget target;
    GeneratorSize size;
    int runs = 1;      // a benchmark's --runs, at least 1
    QStringList flags; // the benchmark's own flags (BenchCommand::flags) given on its command line
    QHash<QString, QString> values; // the values of its own options that take one, by name
};

// What a benchmark's help says of it: what it times, and its --runs option's help and default.
struct BenchCommand {
    QString description;
    QString runsHelp;
    int defaultRuns = 5;
    QList<QCommandLineOption> flags = {}; // options of its own, with a value or without
};

void addBenchOptions(QCommandLineParser& parser);
// Reads the options after parser.process(); exits with a message when they make no sense.
BenchOptions benchOptions(const QCommandLineParser& parser);

// Progress lines on the error stream, so that the figures on standard output stay clean.
void logLine(const QString& text);

// Where the data lives, as a benchmark's first report line names it.
QString targetText(const DatabaseTarget& target);

// Opens the data, generating it first where it is missing; the progress goes to the error stream.
std::unique_ptr<Database> openBenchData(const BenchOptions& options, GeneratedFacts& facts);

// A benchmark's main() once its application exists: reads the shared options and --runs, then
// runs `body`. An exception ends it with "Benchmark failed: ..." and exit code 1.
int runBenchmark(QCoreApplication& app, const BenchCommand& command,
                 const std::function<void(const BenchOptions&)>& body);

// A benchmark's whole main(): an application of type App, whose windows are drawn offscreen
// unless QT_QPA_PLATFORM says otherwise, then runBenchmark.
template <typename App>
int benchMain(int argc, char* argv[], const BenchCommand& command,
              const std::function<void(const BenchOptions&)>& body)
{
    if constexpr (!std::is_same_v<App, QCoreApplication>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    App app(argc, argv);
    return runBenchmark(app, command, body);
}

} // namespace vz::bench
