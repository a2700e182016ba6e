#include "support/TabWalkCheck.h"

#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include <algorithm>

namespace vz::test {

namespace {

// The control a focused widget belongs to: a date picker or a list box for its text box, a grid
// for its cell editor.
QWidget* controlOf(QWidget* widget, const QWidget* window)
{
    QWidget* control = widget;
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up && up != window;
         up = up->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QComboBox*>(up) ||
            qobject_cast<QAbstractItemView*>(up))
            control = up;
    }
    return control;
}

// One stop of the walk: a control, or the set of options it makes one choice with.
const QObject* stopOf(QWidget* control)
{
    if (auto* option = qobject_cast<QRadioButton*>(control)) {
        if (option->group())
            return option->group();
        if (option->autoExclusive())
            return option->parentWidget();
    }
    return control;
}

QString stopName(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("<nothing>");
    return widget->objectName().isEmpty()
               ? QStringLiteral("<%1>").arg(widget->metaObject()->className())
               : widget->objectName();
}

// Whether Tab can bring the focus to the widget as the window shows it now.
bool takesTab(const QWidget* widget, const QWidget* window)
{
    return window->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           widget->isEnabled() && widget->isVisible() && !widget->focusProxy();
}

// A button or tick the clerk could press, shown and enabled, that Tab never brings the focus to.
bool pressableWithoutTab(const QWidget* widget, const QWidget* window)
{
    const bool pressable =
        qobject_cast<const QPushButton*>(widget) || qobject_cast<const QCheckBox*>(widget);
    return pressable && window->isAncestorOf(widget) && widget->isEnabled() &&
           widget->isVisible() && !(widget->focusPolicy() & Qt::TabFocus);
}

// How many Tabs a control may keep: a date picker one for each part of its date, a grid with
// cells to edit one for each of its cells.
int cellsOf(QWidget* control)
{
    if (const auto* date = qobject_cast<QDateTimeEdit*>(control))
        return date->sectionCount();
    const auto* view = qobject_cast<QAbstractItemView*>(control);
    if (!view || !view->model() || view->editTriggers() == QAbstractItemView::NoEditTriggers)
        return 0;
    return std::min(view->model()->rowCount() * view->model()->columnCount(), 5000);
}

} // namespace

QStringList checkTabWalk(QWidget* window)
{
    // The stops in the window's tab order, each with the control that stands for it.
    QList<const QObject*> stops;
    QHash<const QObject*, QWidget*> shownBy;
    QStringList findings;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (pressableWithoutTab(w, window))
            findings << stopName(w) + QStringLiteral(": Tab never reaches it");
        if (!takesTab(w, window))
            continue;
        QWidget* control = controlOf(w, window);
        const QObject* stop = stopOf(control);
        if (!stops.contains(stop)) {
            stops << stop;
            shownBy.insert(stop, control);
        }
    }
    if (stops.isEmpty())
        return findings;

    QWidget* first = shownBy.value(stops.first());
    first->setFocus(Qt::TabFocusReason);
    keys::settle();
    QWidget* at = controlOf(QApplication::focusWidget(), window);
    if (!at || !window->isAncestorOf(at))
        return findings << stopName(first) +
                               QStringLiteral(": the first control does not take the focus");
    const QObject* start = stopOf(at);
    QSet<const QObject*> reached{start};
    int limit = 10 + 2 * int(stops.size());
    for (const QObject* stop : std::as_const(stops))
        limit += cellsOf(shownBy.value(stop));
    int kept = 0; // Tabs the focus stayed in one control
    bool back = false;
    for (int step = 0; step < limit && !back; ++step) {
        QWidget* from = at;
        keys::press(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !window->isAncestorOf(focus)) {
            findings << stopName(from) +
                            QStringLiteral(": Tab takes the focus out of the window (to %1)")
                                .arg(stopName(focus));
            return findings;
        }
        at = controlOf(focus, window);
        // In a document area smaller than the window, the area scrolls to the control the focus
        // came to (to its start, for a control larger than the area).
        const QRect visible = visiblePart(window);
        const QRect place(at->mapTo(window, QPoint(0, 0)), at->size().boundedTo(visible.size()));
        if (!visible.contains(place))
            findings << stopName(at) + QStringLiteral(": Tab brings the focus to it out of sight");
        kept = at == from ? kept + 1 : 0;
        if (kept > cellsOf(at) + 1) {
            findings << stopName(at) + QStringLiteral(": Tab stays in it");
            return findings;
        }
        if (at != from && stopOf(at) == start)
            back = true;
        reached << stopOf(at);
    }
    if (!back)
        findings << stopName(shownBy.value(start)) +
                        QStringLiteral(": Tab from it does not come back to it");
    for (const QObject* stop : std::as_const(stops)) {
        if (!reached.contains(stop))
            findings << stopName(shownBy.value(stop)) + QStringLiteral(": Tab never reaches it");
    }
    return findings;
}

} // namespace vz::test
