#pragma once

#include "data/AppSession.h"
#include "support/Doubles.h"
#include "support/FakeSystemShell.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDatabases.h"

#include <QTemporaryDir>

namespace vz::test {

// The fixture of one test: temporary DATA and STATE roots, a scripted prompt, a pinned clock, a
// chosen computer name, and (on demand) a fresh complete database. Make one per test function;
// nothing carries over to the next test.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();

    ScriptedPrompt prompt;
    FixedClock clock;
    FakeSystemInfo systemInfo;
    RecordingAppExit appExit;
    FakeSystemShell systemShell;

    // The program draws its boxes with Qt instead of the scripted prompt, for tests that answer
    // them by their buttons (BoxAnswerer). Call it before the first session().
    void useRealBoxes() { m_realBoxes = true; }

    const AppPaths& paths() const { return m_paths; }
    Services services();

    // The application connection on a fresh database (created at the first call).
    Database& db();
    // A session holding that connection, the report connection and the workstation key.
    AppSession& session();
    // Another workstation's session on the same database, its key made from the computer name
    // that `workstation` reports; it shares this fixture's prompt, clock and folders.
    std::unique_ptr<AppSession> workstationSession(SystemInfo& workstation);

    // Closes the session's connections, as the program's end does; windows on it must be gone.
    void endSession() { m_session.reset(); }

    // Fails the running test when the prompt saw unexpected boxes or missed expected ones.
    bool promptClean() const;

private:
    QTemporaryDir m_dir;
    AppPaths m_paths;
    QtUiPrompt m_realPrompt;
    bool m_realBoxes = false;
    std::unique_ptr<AppSession> m_session;
};

} // namespace vz::test

// Checks the prompt transcript at the end of a test.
#define VZ_VERIFY_PROMPT(env)                                                                      \
    QVERIFY2((env).promptClean(), qPrintable((env).prompt.problems().join("\n")))
