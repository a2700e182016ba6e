#pragma once

#include "forms/ScreenState.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vz::forms {

// The ASCII code a key event carries for the key-press handlers; 0 when it carries none.
int asciiOf(const QKeyEvent* key);

// A control as it is designed, for ScreenState::seed: its text (a tick box as "1" or "0"),
// hidden or shown by the design itself, enabled, locked and tab stop. The window itself counts as
// shown: it is not shown yet while it builds its controls.
ScreenState::Control designedControl(const QWidget* widget, bool isTheWindow);

// Puts the cursor of a box whose text is wider than itself at the text's start, which the box
// then shows: a long name or batch is known by its beginning.
void showLongTextFromItsStart(QLineEdit* edit);

// Shows one aspect of a control's state on its widget. The aspects that need the window's own
// knowledge (tab stop, selection, focus) are left to the window.
void showAspect(QWidget* widget, const ScreenState::Control& state, ControlAspect aspect);

// Hands a key to a form's logic as the key events reach their handlers: the key code first
// (`keyDown`, true when it took the key), then its character to the logic's keyPress, which
// swallows it (0), lets it through, or changes it into another character that is typed into the
// line edit here. True when the widget must not see the key; a control the handler moved the
// focus away from does not take Enter or Escape any more. The focus the logic placed last is not
// always where the key was pressed (Tab or a click moves it without the logic): only a focus
// placed by the handler counts.
template <typename Logic, typename KeyDown>
bool forwardKey(Logic& logic, QWidget* widget, const QKeyEvent* key, KeyDown keyDown)
{
    const QString name = widget->objectName();
    const QString placedBefore = logic.screen().focus();
    if (keyDown(name))
        return true;
    const int ascii = asciiOf(key);
    if (ascii == 0)
        return false;
    const int result = logic.keyPress(name, ascii);
    if (result == 0)
        return true;
    if (result != ascii && result >= 32) {
        // The box tells the logic of the insert as of any typing (its text changed).
        if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !edit->isReadOnly())
            edit->insert(QString(QChar(result)));
        return true;
    }
    const QString& placed = logic.screen().focus();
    return placed != placedBefore && placed != name && (ascii == 13 || ascii == 27);
}

} // namespace vz::forms
