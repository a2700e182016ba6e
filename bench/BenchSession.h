#pragma once

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "data/AppSession.h"

#include <QTemporaryDir>

namespace vz::bench {

// The machine's clock, until a benchmark pins the program's day where its data are.
class BenchClock final : public Clock {
public:
    QDateTime now() const override
    {
        return m_pinned.isValid() ? m_pinned : QDateTime::currentDateTime();
    }
    void pin(const QDateTime& now) { m_pinned = now; }

private:
    QDateTime m_pinned;
};

// A program session for a benchmark that drives a window's logic: every box counted instead of
// shown, DATA and STATE in throwaway folders, and the generated data as its connection.
struct BenchSession {
    GeneratedFacts facts;
    QTemporaryDir roots;
    CountingPrompt prompt;
    BenchClock clock;
    QtAppExit exit;
    HostSystemInfo systemInfo;
    QtSystemShell shell;
    AppSession session{Services{prompt, exit, clock, systemInfo, shell,
                                AppPaths(roots.filePath("data"), roots.filePath("state"))}};

    // Opens the data (generating it where it is missing) as the session's connection.
    Database& open(const BenchOptions& options)
    {
        session.appConnection = openBenchData(options, facts);
        return session.db();
    }
};

} // namespace vz::bench
