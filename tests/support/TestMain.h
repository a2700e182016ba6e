#pragma once

#include <QObject>
#include <functional>
#include <memory>

// Test classes register themselves with VZ_TEST(Class); the shared main of each test executable
// runs every registered class. Arguments: an optional class name first (run only that class),
// then the usual QtTest arguments.
namespace vz::test {

// The exit code of a test program that did not run its tests because they need a PostgreSQL
// server and none answers; CTest counts it as skipped (SKIP_RETURN_CODE). With
// VZ_TEST_REQUIRE_POSTGRES=1 (scripts/test) a missing server is a failure instead.
constexpr int kSkippedExitCode = 77;

using TestFactory = std::function<std::unique_ptr<QObject>()>;
bool registerTest(const char* name, TestFactory factory);
int runRegisteredTests(int argc, char** argv);

} // namespace vz::test

#define VZ_TEST(Class)                                                                             \
    static const bool vz_registered_##Class =                                                      \
        vz::test::registerTest(#Class, [] { return std::unique_ptr<QObject>(new Class); });
