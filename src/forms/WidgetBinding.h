#pragma once

#include "forms/ScreenState.h"

class QKeyEvent;
class QWidget;

namespace vz::forms {

// The ASCII code a key event carries for the key-press handlers; 0 when it carries none.
int asciiOf(const QKeyEvent* key);

// A control as it is designed, for ScreenState::seed: its text (a tick box as "1" or "0"),
// hidden or shown by the design itself, enabled, locked and tab stop. The window itself counts as
// shown: it is not shown yet while it builds its controls.
ScreenState::Control designedControl(const QWidget* widget, bool isTheWindow);

// Shows one aspect of a control's state on its widget. The aspects that need the window's own
// knowledge (tab stop, selection, focus) are left to the window.
void showAspect(QWidget* widget, const ScreenState::Control& state, ControlAspect aspect);

} // namespace vz::forms
