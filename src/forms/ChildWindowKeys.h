#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

class QWidget;

namespace vz {

// The keys of a window of the program that the main window must not take from it:
// - Alt with a letter marked in a caption of the window acts there as a click on the control
//   would: a button is pressed, an option chosen, a tick toggled, a tab shown, a label's box takes
//   the focus. A main menu opens by that letter only when the window marks no such letter (or by
//   Alt alone, then the letter). A letter that several shown controls mark moves the focus from
//   one to the next and none acts.
// - Enter on a focused button that no control of the window took presses the button.
// - Ctrl+F4 closes the window.
// - Escape that no control of the window took closes it when it has the
//   kClosedByEscapeProperty.
class ChildWindowKeys final : public QObject {
public:
    // Watches the keys of `window`, which owns it.
    explicit ChildWindowKeys(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeFromShortcuts(QWidget* focus, QKeyCombination key);
    void act(QWidget* window, QKeyCombination key);

    QWidget* m_window;
    // A key taken from the shortcuts acts when its press reaches the widget with the focus.
    QKeyCombination m_taken;
    QPointer<QWidget> m_takenAt;
};

} // namespace vz
