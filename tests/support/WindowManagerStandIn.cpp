#include "support/WindowManagerStandIn.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace vz::test {

namespace {

// The windows a window manager hands the keyboard between: not menus, lists that drop down or
// tooltips, whose closing Qt itself answers.
bool managedWindow(const QWidget* widget)
{
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// The shown windows, the one shown last at the end.
QList<QPointer<QWidget>>& shownWindows()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

} // namespace

WindowManagerStandIn::WindowManagerStandIn()
{
    qApp->installEventFilter(this);
}

WindowManagerStandIn::~WindowManagerStandIn()
{
    qApp->removeEventFilter(this);
    shownWindows().clear();
}

bool WindowManagerStandIn::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (managedWindow(widget)) {
            QList<QPointer<QWidget>>& windows = shownWindows();
            windows.removeIf([widget](const QPointer<QWidget>& w) { return !w || w == widget; });
            if (type == QEvent::Show) {
                windows.append(widget);
            } else {
                QWidget* under =
                    widget->parentWidget() ? widget->parentWidget()->window() : nullptr;
                handBack(under);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowManagerStandIn::handBack(QPointer<QWidget> under)
{
    QTimer::singleShot(0, this, [under] {
        // Someone has the keyboard already: a window shown meanwhile, or one the test gave it to.
        QWidget* active = QApplication::activeWindow();
        if (active && active->isVisible())
            return;
        // A modal box still up keeps the keyboard; else the window the gone one came up over;
        // else the window shown last.
        QWidget* next = QApplication::activeModalWidget();
        if (!next && under && under->isVisible())
            next = under;
        const QList<QPointer<QWidget>>& windows = shownWindows();
        for (qsizetype i = windows.size() - 1; !next && i >= 0; --i) {
            if (windows.at(i) && windows.at(i)->isVisible())
                next = windows.at(i);
        }
        if (next)
            QApplication::setActiveWindow(next);
    });
}

} // namespace vz::test
