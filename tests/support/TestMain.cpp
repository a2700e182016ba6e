#include "support/TestMain.h"

#include "support/TestDatabases.h"

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <optional>
#include <vector>

namespace vz::test {

namespace {

struct Entry {
    const char* name;
    TestFactory factory;
};

std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}

// Without a server every test of the PostgreSQL pass would fail on its own connection, each
// with its own report: one line says it once, before any test starts.
std::optional<int> stopWithoutPostgres()
{
    if (testBackend() != Backend::Postgres)
        return std::nullopt;
    const QString reason = postgresUnreachable();
    if (reason.isEmpty())
        return std::nullopt;
    std::printf("%s\n", qPrintable(postgresUnreachableLine(reason)));
    std::fflush(stdout);
    const bool required = qEnvironmentVariableIntValue("VZ_TEST_REQUIRE_POSTGRES") != 0;
    return required ? 1 : kSkippedExitCode;
}

} // namespace

bool registerTest(const char* name, TestFactory factory)
{
    registry().push_back({name, std::move(factory)});
    return true;
}

int runRegisteredTests(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (const std::optional<int> exitCode = stopWithoutPostgres())
        return *exitCode;
    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith(QLatin1Char('-'))) {
        only = args.at(1);
        args.removeAt(1);
    }
    int failures = 0;
    for (const Entry& entry : registry()) {
        if (!only.isEmpty() && only != QLatin1String(entry.name))
            continue;
        std::unique_ptr<QObject> test = entry.factory();
        failures += QTest::qExec(test.get(), args);
    }
    return failures == 0 ? 0 : 1;
}

} // namespace vz::test

int main(int argc, char** argv)
{
    return vz::test::runRegisteredTests(argc, argv);
}
