#pragma once

#include "DataGenerator.h"

#include <QCommandLineParser>

namespace vz::bench {

// The command line shared by the generator and the benchmarks: where the data lives and how
// large it is.
struct BenchOptions {
    DatabaseTarget target;
    GeneratorSize size;
};

void addBenchOptions(QCommandLineParser& parser);
// Reads the options after parser.process(); exits with a message when they make no sense.
BenchOptions benchOptions(const QCommandLineParser& parser);

// Progress lines on the error stream, so that the figures on standard output stay clean.
void logLine(const QString& text);

} // namespace vz::bench
