#include "forms/ReturnToAsker.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace vz {

ReturnToAsker::ReturnToAsker(QMdiArea* area, QMdiSubWindow* frame)
    : QObject(frame), m_area(area), m_frame(frame)
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != area->window()) {
        m_askingWindow = active;
        m_askingFocus = QApplication::focusWidget();
    }
    m_child = area->currentSubWindow();
    if (m_child == frame)
        m_child = nullptr;
    // The widget that has the focus in the child window, or had it when its window was left.
    if (m_child)
        m_childFocus = m_child->focusWidget();
    frame->installEventFilter(this);
    if (frame->widget())
        frame->widget()->installEventFilter(this);
}

bool ReturnToAsker::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close:
        // The frame hides and shows itself again as it changes its state: only the hiding that
        // follows a close is the window going. A close that the window refused is forgotten.
        if (!m_closing) {
            m_closing = true;
            QMetaObject::invokeMethod(
                this, [this] { m_closing = false; }, Qt::QueuedConnection);
        }
        break;
    case QEvent::Hide:
        // Before the window hands its focus on to the next widget in the chain, wherever that
        // is.
        if (m_closing && m_area && m_area->currentSubWindow() == m_frame) {
            m_closing = false;
            returnToAsker();
        }
        break;
    default:
        break;
    }
    return false;
}

void ReturnToAsker::returnToAsker()
{
    if (m_child && m_child->isVisible()) {
        m_area->setActiveSubWindow(m_child);
        if (m_childFocus && m_childFocus->isVisible() && m_child->isAncestorOf(m_childFocus))
            m_childFocus->setFocus(Qt::OtherFocusReason);
    }
    if (m_askingWindow && m_askingWindow->isVisible()) {
        m_askingWindow->raise();
        m_askingWindow->activateWindow();
        if (m_askingFocus && m_askingFocus->isVisible())
            m_askingFocus->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace vz
