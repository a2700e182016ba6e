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

} // namespace vz::forms
