#pragma once

#include "BenchOutput.h"
#include "data/AppSession.h"

#include <QTemporaryDir>

namespace vz::bench {

// A program session for a benchmark that drives a window's logic: every box counted instead of
// shown, DATA and STATE in throwaway folders. The caller gives it its connection.
struct BenchSession {
    QTemporaryDir roots;
    CountingPrompt prompt;
    SystemClock clock;
    QtAppExit exit;
    HostSystemInfo systemInfo;
    QtSystemShell shell;
    AppSession session{Services{prompt, exit, clock, systemInfo, shell,
                                AppPaths(roots.filePath("data"), roots.filePath("state"))}};
};

} // namespace vz::bench
