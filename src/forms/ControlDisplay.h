#pragma once

#include "forms/WidgetBinding.h"

#include <QLineEdit>

namespace vz::forms {

// Shows any change of a control's state on its widget: the aspects showAspect knows, the text
// selection and the focus. Tab stops stay as the window made them.
inline void showChange(QWidget* widget, const ScreenState::Control& state, ControlAspect aspect)
{
    switch (aspect) {
    case ControlAspect::SelectAll:
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->selectAll();
        break;
    case ControlAspect::Focus:
        if (!widget->hasFocus())
            widget->setFocus(Qt::OtherFocusReason);
        break;
    case ControlAspect::TabStop:
        break;
    default:
        showAspect(widget, state, aspect);
        break;
    }
}

// What a window's event filter hands its form's logic from one of its controls: a key press
// (keyDown with the key code first, then keyPress as forwardKey says) and the gain of the focus.
// True when the widget must not see the event.
template <typename Logic> bool forwardControlEvent(Logic& logic, QWidget* widget, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return forwardKey(logic, widget, key,
                          [&](const QString& name) { return logic.keyDown(name, key->key()); });
    }
    if (event->type() == QEvent::FocusIn)
        logic.focusGained(widget->objectName());
    return false;
}

} // namespace vz::forms
