#pragma once

#include <QElapsedTimer>

namespace vz {

// Long work of the window's thread made of many short steps that are not statements (a large
// window's build, control by control) serves the windows' repaints and posted events between its
// steps, every few milliseconds, as statements do under WindowsServedDuringStatements: the first
// build of the sales window in a process took a frame's time several times over on a busy
// machine. Keys, clicks and timers wait for the end of the work.
class WindowsServedBetweenSteps {
public:
    WindowsServedBetweenSteps();

    // Serves the windows at the first step, and then whenever a few milliseconds have passed
    // since they were last served.
    void step();

private:
    QElapsedTimer m_since;
};

} // namespace vz
