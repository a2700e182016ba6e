#include "forms/TabStops.h"

#include <QTabBar>
#include <QWidget>

namespace vz::forms {

QWidget* firstTabStop(QWidget* window)
{
    QWidget* tabs = nullptr;
    for (QWidget* w = window->nextInFocusChain(); w != window && window->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(window) ||
            w->focusProxy())
            continue;
        if (!qobject_cast<QTabBar*>(w))
            return w;
        if (!tabs)
            tabs = w;
    }
    return tabs ? tabs : window;
}

} // namespace vz::forms
