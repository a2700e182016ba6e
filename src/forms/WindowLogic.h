#pragma once

#include "forms/BoxForm.h"
#include "forms/ScreenState.h"

#include <QDate>
#include <QString>
#include <Qt>

namespace vz {
class UiPrompt;
}

namespace vz::forms {

// What a window's logic answers: the events of its controls, each by the control's name, with
// no widget in sight. The window base turns Qt's events into these calls; tests call them
// directly. Every handler has a default that takes nothing, so a logic writes only the ones its
// window uses.
class WindowLogic {
public:
    virtual ~WindowLogic() = default;

    virtual ScreenState& screen() = 0;

    // A key as it goes down, before its character: true when the logic took it.
    virtual bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {})
    {
        Q_UNUSED(control);
        Q_UNUSED(key);
        Q_UNUSED(modifiers);
        return false;
    }
    // The character of a key: the character to type, another one in its place, or 0 when taken.
    virtual int keyPress(const QString& control, int ascii)
    {
        Q_UNUSED(control);
        return ascii;
    }
    // What text a box takes by every road (keys, pasting, a drop, undo); any text while the logic
    // says nothing (BoxForm's Undeclared), none while it says the box takes none. The window check
    // finds a box that holds a figure and whose form the logic leaves unsaid.
    virtual BoxForm boxForm(const QString& control)
    {
        Q_UNUSED(control);
        return {};
    }
    // Where the window tells that a box refused a pasted text (its keys would not type it); a
    // window whose boxes take every key refuses none and needs no prompt.
    virtual UiPrompt* refusalPrompt() { return nullptr; }
    // The user changed a control's text (a box's text, a tick box's "1" or "0", a choice).
    virtual void textTyped(const QString& control, const QString& text)
    {
        screen().textTyped(control, text);
    }
    // The user chose the entry `row` of a list (-1: none).
    virtual void rowChosen(const QString& control, int row) { screen().rowChosen(control, row); }
    // The user ticked or unticked the tick box of a list's entry `row`.
    virtual void tickTyped(const QString& control, int row, bool ticked)
    {
        screen().tickTyped(control, row, ticked);
    }
    // A date picker's day was chosen.
    virtual void dateChosen(const QString& control, const QDate& day)
    {
        screen().textTyped(control, day.toString(Qt::ISODate));
    }
    // The focus arrived in a control by the user's move (not by the logic's own placeFocus).
    virtual void focusArrived(const QString& control) { Q_UNUSED(control); }
    // A button was pressed, or a control marked clickable was clicked.
    virtual void clicked(const QString& control) { Q_UNUSED(control); }
    virtual void doubleClicked(const QString& control) { Q_UNUSED(control); }
    // The mouse pointer came onto a control, or moved over one that follows the mouse.
    virtual void pointerOver(const QString& control) { Q_UNUSED(control); }
    // The window became the active one: a child window of the main window when it becomes the
    // active child window (not when the main window comes back with it still the active one),
    // any other window when it becomes the active window.
    virtual void activate() {}
    // A named timer of the window ticked.
    virtual void timerTick(const QString& timer) { Q_UNUSED(timer); }
    // The Color menu changed colour row `nbr` while the window is open.
    virtual void recolour(int nbr, int colour)
    {
        Q_UNUSED(nbr);
        Q_UNUSED(colour);
    }
};

} // namespace vz::forms
