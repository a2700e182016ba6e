#pragma once

#include "data/AppSession.h"

namespace vz::test {

// Counts the statements that the window's connections (the application's and the report data
// connection) run from its making on. Work handed beside the window runs on a connection of its
// own and counts nothing here.
class WindowStatements {
public:
    explicit WindowStatements(AppSession& session) : m_session(session), m_start(count()) {}

    quint64 run() const { return count() - m_start; }

private:
    quint64 count() const
    {
        return m_session.db().statementsRun() +
               (m_session.reportConnection ? m_session.reportConnection->statementsRun() : 0);
    }

    AppSession& m_session;
    quint64 m_start;
};

} // namespace vz::test
