#include "support/TestMain.h"

#include "support/ServerProbe.h"
#include "support/TestDatabases.h"
#include "support/WindowManagerStandIn.h"

#include <QApplication>
#include <QStringList>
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
    // A run that requires the server waits out a busy machine's slow answer; one that may go
    // without asks once.
    const bool required = qEnvironmentVariableIntValue("VZ_TEST_REQUIRE_POSTGRES") != 0;
    const QString reason = serverUnreachable(testServerProbe(required));
    if (reason.isEmpty())
        return std::nullopt;
    std::printf("%s\n", qPrintable(postgresUnreachableLine(reason)));
    std::fflush(stdout);
    return required ? 1 : kSkippedExitCode;
}

// The build gives each class a test entry of its own, found in the sources; this compares that
// list with the classes the program registers, so that a class the build did not find fails
// instead of never running.
int checkRegisteredClasses(const QStringList& expected)
{
    QStringList registered;
    for (const Entry& entry : registry())
        registered << QString::fromLatin1(entry.name);
    QStringList missing;
    for (const QString& name : registered) {
        if (!expected.contains(name))
            missing << name;
    }
    QStringList unknown;
    for (const QString& name : expected) {
        if (!registered.contains(name))
            unknown << name;
    }
    if (missing.isEmpty() && unknown.isEmpty())
        return 0;
    if (!missing.isEmpty())
        std::printf("Registered but without a test entry (put VZ_TEST(Class) at the start of a "
                    "line): %s\n",
                    qPrintable(missing.join(QLatin1String(", "))));
    if (!unknown.isEmpty())
        std::printf("Test entries without a registered class: %s\n",
                    qPrintable(unknown.join(QLatin1String(", "))));
    return 1;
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
    // The keyboard goes back to a window when the box over it goes, as on a desktop.
    const WindowManagerStandIn windowManager;
    if (const std::optional<int> exitCode = stopWithoutPostgres())
        return *exitCode;
    QStringList args = app.arguments();
    if (args.size() > 1 && args.at(1) == QLatin1String("--registered-classes"))
        return checkRegisteredClasses(args.mid(2));
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith(QLatin1Char('-'))) {
        only = args.at(1);
        args.removeAt(1);
    }
    int failures = 0;
    bool ran = false;
    for (const Entry& entry : registry()) {
        if (!only.isEmpty() && only != QLatin1String(entry.name))
            continue;
        ran = true;
        std::unique_ptr<QObject> test = entry.factory();
        failures += QTest::qExec(test.get(), args);
    }
    if (!ran) {
        // A class name that matches nothing would otherwise pass without running a test.
        std::printf("No test class named %s\n", qPrintable(only));
        return 1;
    }
    return failures == 0 ? 0 : 1;
}

} // namespace vz::test

int main(int argc, char** argv)
{
    return vz::test::runRegisteredTests(argc, argv);
}
