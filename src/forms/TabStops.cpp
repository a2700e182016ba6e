/*
 * Finds where Tab leads by walking Qt's focus chain, a ring through the widgets of a window, and
 * taking the first widget that passes takesTab.
 */
#include "forms/TabStops.h"

#include <QTabBar>
#include <QWidget>

namespace vz::forms {

namespace {

bool takesTab(const QWidget* w, const QWidget* window)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window) &&
           !w->focusProxy();
}

} // namespace

QWidget* nextTabStopWithin(QWidget* holder, QWidget* from, bool next)
{
    QWidget* w = from;
    // from is tested last, after a full round, so it is returned only when no other control
    // qualifies.
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (holder->isAncestorOf(w) && takesTab(w, holder))
            return w;
    } while (w != from);
    return holder->isAncestorOf(from) && takesTab(from, holder) ? from : nullptr;
}

QWidget* firstTabStop(QWidget* window)
{
    QWidget* tabs = nullptr;
    for (QWidget* w = window->nextInFocusChain(); w != window && window->isAncestorOf(w);
         w = w->nextInFocusChain()) {
        if (!takesTab(w, window))
            continue;
        if (!qobject_cast<QTabBar*>(w))
            return w;
        // The first tab strip is kept as a fallback.
        if (!tabs)
            tabs = w;
    }
    return tabs ? tabs : window;
}

} // namespace vz::forms
