/*
 * An event filter swallows deferred deletions of the window and its frame while any Call is alive,
 * and the end of the outermost Call posts them again.
 */
#include "forms/WindowInUse.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace vz::forms {

WindowInUse::WindowInUse(QWidget* window) : QObject(window)
{
    window->installEventFilter(this);
}

void WindowInUse::holdFrame(QWidget* frame)
{
    if (m_frame == frame)
        return;
    if (m_frame)
        m_frame->removeEventFilter(this);
    m_frame = frame;
    if (frame)
        frame->installEventFilter(this);
}

WindowInUse::Call::Call(WindowInUse* inUse) : m_inUse(inUse)
{
    if (m_inUse)
        ++m_inUse->m_calls;
}

WindowInUse::Call::~Call()
{
    // The pointer is null once the window is gone, since this object is its child. Nested calls
    // only count down.
    if (m_inUse && --m_inUse->m_calls == 0)
        m_inUse->release();
}

bool WindowInUse::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::DeferredDelete || m_calls == 0)
        return false;
    if (!m_held.contains(watched))
        m_held << watched;
    return true;
}

void WindowInUse::release()
{
    // Posted again from here, where the logic is done: the loop that runs next deletes them.
    const QList<QPointer<QObject>> held = std::exchange(m_held, {});
    // An object destroyed meanwhile has a null pointer here.
    for (const QPointer<QObject>& object : held) {
        if (object)
            object->deleteLater();
    }
}

} // namespace vz::forms
