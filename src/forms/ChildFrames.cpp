/*
 * Finds the MDI frame around a window and makes callbacks that close it from the event loop, not
 * inside the caller.
 */
#include "forms/ChildFrames.h"

#include <QMdiSubWindow>
#include <QTimer>

namespace vz {

QWidget* frameOf(QWidget* window)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        return frame;
    return window;
}

std::function<void()> closeLater(std::shared_ptr<QPointer<QWidget>> self)
{
    return [self = std::move(self)] {
        if (!*self)
            return;
        QWidget* frame = frameOf(*self);
        // With the frame as context, the close is dropped if the frame dies first.
        QTimer::singleShot(0, frame, [frame] { frame->close(); });
    };
}

} // namespace vz
