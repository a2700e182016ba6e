#pragma once

#include <QKeyCombination>
#include <QObject>
#include <QPointer>

class QMdiArea;
class QWidget;

namespace vz {

// The keys of the child windows in the main window's area that the main window must not take
// from them:
// - Alt with a letter marked in a caption of the active child window acts there as a click on the
//   control would: a button is pressed, an option chosen, a tick toggled, a tab shown, a label's
//   box takes the focus. The main menu opens by that letter only when the child window marks no
//   such letter (or by Alt alone, then the letter). Several controls with the letter take the
//   focus in turn and none acts.
// - Ctrl+F4 closes the active child window.
// - Escape that nothing in the active child window took closes it when the window has the
//   kClosedByEscapeProperty.
class ChildWindowKeys final : public QObject {
public:
    // Watches the keys of every child window of `area`; the area owns it.
    explicit ChildWindowKeys(QMdiArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool takeFromShortcuts(QWidget* focus, QKeyCombination key);
    void act(QWidget* window, QKeyCombination key);

    QMdiArea* m_area;
    // A key taken from the shortcuts acts when its press reaches the widget with the focus.
    QKeyCombination m_taken;
    QPointer<QWidget> m_takenAt;
};

} // namespace vz
