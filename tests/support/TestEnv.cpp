#include "support/TestEnv.h"

#include "data/LockWaitBox.h"
#include "data/Workstation.h"

namespace vz::test {

namespace {

// The session's connections wait on the windows as the program's do, but a list read beside
// them shows no box: the program shows it only when a read outlasts a moment, which a loaded
// machine decides, and the tests count the boxes their commands always show.
void waitOnTestWindows(Database& db, UiPrompt& prompt)
{
    waitOnWindows(db, prompt);
    db.waitForReadsBeside({});
}

} // namespace

TestEnv::TestEnv()
    : m_paths(m_dir.path() + QStringLiteral("/data"), m_dir.path() + QStringLiteral("/state"))
{
}

TestEnv::~TestEnv()
{
    m_session.reset(); // close the connections before the folders go
}

Services TestEnv::services()
{
    return Services{m_realBoxes ? static_cast<UiPrompt&>(m_realPrompt) : prompt,
                    appExit,
                    clock,
                    systemInfo,
                    systemShell,
                    m_paths};
}

AppSession& TestEnv::session()
{
    if (!m_session) {
        m_session = std::make_unique<AppSession>(services());
        const DatabaseTarget target = freshDatabase(m_paths.path(AppPaths::Path::DatabaseFile));
        m_session->appConnection = Database::open(target);
        m_session->reportConnection = m_session->appConnection->openSecond();
        waitOnTestWindows(*m_session->appConnection, m_session->services.prompt);
        waitOnTestWindows(*m_session->reportConnection, m_session->services.prompt);
        m_session->globals.workstationKey = makeWorkstationKey(systemInfo.computerName());
    }
    return *m_session;
}

std::unique_ptr<AppSession> TestEnv::workstationSession(SystemInfo& workstation)
{
    Services other = services();
    auto session = std::make_unique<AppSession>(
        Services{other.prompt, other.exit, other.clock, workstation, other.shell, other.paths});
    session->appConnection = Database::open(db().target());
    session->reportConnection = session->appConnection->openSecond();
    waitOnTestWindows(*session->appConnection, session->services.prompt);
    waitOnTestWindows(*session->reportConnection, session->services.prompt);
    session->globals.workstationKey = makeWorkstationKey(workstation.computerName());
    return session;
}

Database& TestEnv::db()
{
    return session().db();
}

bool TestEnv::promptClean() const
{
    return prompt.problems().isEmpty();
}

} // namespace vz::test
