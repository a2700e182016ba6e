#include "platform/WindowsServedBetweenSteps.h"

#include <QCoreApplication>

namespace vz {

namespace {

// How often the windows are served, as between a connection's statements.
constexpr qint64 kServeEveryMs = 8;

} // namespace

WindowsServedBetweenSteps::WindowsServedBetweenSteps() = default;

void WindowsServedBetweenSteps::step()
{
    // The first step serves at once: what waited for the work to begin is not kept waiting more.
    if (m_since.isValid() && m_since.elapsed() < kServeEveryMs)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::X11ExcludeTimers);
    m_since.restart();
}

} // namespace vz
