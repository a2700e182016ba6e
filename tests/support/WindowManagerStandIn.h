#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace vz::test {

// What a desktop's window manager does and the headless test platform does not: when the window
// that has the keyboard goes away (a message box answered, the wait box of work beside the window
// closed once the work is done), the keyboard goes back to the window it came up over, or else to
// the window shown last that is still there. The offscreen platform gives a new window the
// keyboard when it shows and nobody any when it goes, so that a key after a box that came and
// went would find no widget with the focus.
//
// The hand-back comes a little later, not within the hiding, as from a window manager: it is
// posted, and keys::settle() (every key of the key driver ends with it) lets it come. One lives
// for the whole of each test program (TestMain).
class WindowManagerStandIn final : public QObject {
public:
    WindowManagerStandIn();
    ~WindowManagerStandIn() override;
    WindowManagerStandIn(const WindowManagerStandIn&) = delete;
    WindowManagerStandIn& operator=(const WindowManagerStandIn&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handBack(QPointer<QWidget> under);
};

} // namespace vz::test
