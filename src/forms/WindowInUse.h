#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace vz::forms {

// Keeps a window, and the frame that holds it, from being deleted while its logic handles an
// event. The logic may be waiting for a box it asked, whose event loop runs meanwhile: a close
// that comes then (a screen reader pressing the window's Cancel under the box) would delete the
// window under the logic that waits. The close itself goes ahead (the window hides); what it
// would delete goes once the last event handed to the logic is done with.
class WindowInUse final : public QObject {
public:
    explicit WindowInUse(QWidget* window);

    // The frame that holds the window now (a sub-window of the document area), or nullptr.
    void holdFrame(QWidget* frame);

    // One event handed to the logic, from its start to its end. Safe when the window is deleted
    // meanwhile by a road that does not wait (a registry closing windows by class).
    class Call {
    public:
        explicit Call(WindowInUse* inUse);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        QPointer<WindowInUse> m_inUse;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void release();

    QPointer<QWidget> m_frame;
    int m_calls = 0;
    QList<QPointer<QObject>> m_held;
};

} // namespace vz::forms
