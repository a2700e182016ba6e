#pragma once

#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace vz {

// Where the clerk was when a child window came up in front for the window in use (a report
// preview): the window then active, the child window current in the document area and the
// widgets that had the focus. When the child window closes while it is the current one, the clerk
// is back there: the window that asked is active again at the front, its focus where it was. A
// window that asked and is gone meanwhile (a dialog that closed after asking) leaves the child
// window that was current under it.
class ReturnToAsker final : public QObject {
public:
    // Notes the place now; `frame` holds the window in front, which owns what is made here.
    ReturnToAsker(QMdiArea* area, QMdiSubWindow* frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void returnToAsker();

    QPointer<QMdiArea> m_area;
    QMdiSubWindow* m_frame;
    // A dialog or a window of its own that asked, nullptr when the main window asked.
    QPointer<QWidget> m_askingWindow;
    QPointer<QWidget> m_askingFocus;
    QPointer<QMdiSubWindow> m_child;
    QPointer<QWidget> m_childFocus;
    // Between the window's close and its hiding.
    bool m_closing = false;
};

} // namespace vz
