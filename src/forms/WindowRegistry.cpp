#include "forms/WindowRegistry.h"

#include "forms/ChildWindowKeys.h"
#include "forms/PlaceholderWindow.h"
#include "forms/ReturnToAsker.h"
#include "forms/ScrollingDocumentArea.h"
#include "forms/TabStops.h"
#include "forms/UnsavedWork.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

namespace vz {

namespace {

// A child frame closes by Ctrl+F4 and, on this platform, by Ctrl+W too; Ctrl+W is the main
// window's key for the invoice viewer, and a key with two owners in reach does nothing at all.
void freeMainWindowKeys(QMdiSubWindow* frame)
{
    QMenu* menu = frame->systemMenu();
    if (!menu)
        return;
    const QKeySequence taken(Qt::CTRL | Qt::Key_W);
    for (QAction* action : menu->actions()) {
        QList<QKeySequence> keys = action->shortcuts();
        if (keys.removeAll(taken) > 0)
            action->setShortcuts(keys);
    }
}

// Runs a window modally inside a dialog of its own and gives it back to the dialog's end.
void runInDialog(QWidget* window)
{
    QDialog dialog(window->parentWidget());
    dialog.setWindowTitle(window->windowTitle());
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(window);
    QObject::connect(window, &QObject::destroyed, &dialog, &QDialog::accept);
    const QPointer<QWidget> guard(window);
    window->show();
    dialog.exec();
    if (guard && guard->parentWidget() == &dialog) // still there: closed by the dialog's frame
        delete guard.data();
}

} // namespace

WindowRegistry::WindowRegistry(QMdiArea* area, AppSession& session)
    : m_area(area), m_session(session), m_modalRunner(runInDialog)
{
    if (area)
        new ScrollingDocumentArea(area);
}

void WindowRegistry::registerWindow(const QString& className, const QString& caption,
                                    Factory factory)
{
    m_entries.insert(className, {caption, std::move(factory)});
}

void WindowRegistry::registerPlaceholder(const QString& className, const QString& caption)
{
    m_entries.insert(className, {caption, {}});
}

bool WindowRegistry::isRegistered(const QString& className) const
{
    return m_entries.contains(className);
}

bool WindowRegistry::isPlaceholder(const QString& className) const
{
    const auto it = m_entries.constFind(className);
    return it != m_entries.constEnd() && !it->factory;
}

QString WindowRegistry::caption(const QString& className) const
{
    return m_entries.value(className).caption;
}

QList<QWidget*> WindowRegistry::openWindows() const
{
    QList<QWidget*> result;
    for (const QPointer<QWidget>& w : m_openOwnWindows) {
        if (w)
            result << w;
    }
    for (QMdiSubWindow* frame : m_area->subWindowList()) {
        if (QWidget* w = frame->widget())
            result << w;
    }
    return result;
}

QList<QWidget*> WindowRegistry::findAll(const QString& className) const
{
    QList<QWidget*> result;
    for (QWidget* w : openWindows()) {
        if (w->objectName() == className)
            result << w;
    }
    return result;
}

void WindowRegistry::keepUnsavedWork() const
{
    QList<QWidget*> windows = openWindows();
    // The active window's copy is written last.
    if (QWidget* active = activeWindow(); windows.removeOne(active))
        windows << active;
    // A failure box of one window's copy runs events: a window may be gone after it.
    const QList<QPointer<QWidget>> guarded(windows.cbegin(), windows.cend());
    for (const QPointer<QWidget>& window : guarded) {
        if (auto* keeper = dynamic_cast<KeepsUnsavedWork*>(window.data()))
            keeper->keepUnsavedWork();
    }
}

QWidget* WindowRegistry::find(const QString& className) const
{
    const QList<QWidget*> all = findAll(className);
    return all.isEmpty() ? nullptr : all.first();
}

int WindowRegistry::count(const QString& className) const
{
    return static_cast<int>(findAll(className).size());
}

QWidget* WindowRegistry::create(const QString& className)
{
    const auto it = m_entries.constFind(className);
    QWidget* window = nullptr;
    if (it != m_entries.constEnd() && it->factory)
        window = it->factory(m_session);
    else
        window =
            new PlaceholderWindow(className, it != m_entries.constEnd() ? it->caption : className);
    window->setObjectName(className);
    window->setAttribute(Qt::WA_DeleteOnClose);
    new ChildWindowKeys(window);
    if (window->windowTitle().isEmpty() && it != m_entries.constEnd())
        window->setWindowTitle(it->caption);
    return window;
}

QWidget* WindowRegistry::load(const QString& className)
{
    if (QWidget* open = find(className))
        return open;
    return loadNew(className);
}

QWidget* WindowRegistry::loadNew(const QString& className)
{
    QWidget* window = create(className);
    if (m_ownWindows.contains(className)) {
        // A child of the main window keeps out of the task bar and goes with the main window.
        window->setParent(m_area->window(), window->windowFlags() | Qt::Window);
        m_openOwnWindows.removeAll(nullptr);
        m_openOwnWindows << window;
        return window;
    }
    ScrollingDocumentArea::holdControls(window);
    QMdiSubWindow* frame = m_area->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    freeMainWindowKeys(frame);
    return window;
}

QWidget* WindowRegistry::show(const QString& className, ShowMode mode)
{
    if (mode == ShowMode::Modal) {
        QWidget* window = create(className);
        window->setParent(m_area->window(), Qt::Widget);
        m_modalRunner(window);
        return nullptr;
    }
    if (m_alwaysMaximised.contains(className))
        mode = ShowMode::Maximised;
    QWidget* window = load(className);
    QMdiSubWindow* frame = frameOf(window);
    if (!frame) { // a window of its own
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }
    if (mode == ShowMode::Maximised)
        frame->showMaximized();
    else
        frame->show();
    // A window chosen again comes to the front, whichever way it was asked for.
    frame->raise();
    m_area->setActiveSubWindow(frame);
    return window;
}

void WindowRegistry::showInFront(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    ScrollingDocumentArea::holdControls(window);
    QMdiSubWindow* frame = m_area->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    freeMainWindowKeys(frame);
    new ReturnToAsker(m_area, frame);
    frame->showMaximized();
    frame->raise();
    m_area->setActiveSubWindow(frame);
    // Asked for from a dialog or a window of its own, the window holds the main window's focus
    // for when that is active again; else the child window that held it would come back to the
    // front over this one.
    if (!window->isAncestorOf(m_area->window()->focusWidget()))
        forms::firstTabStop(window)->setFocus(Qt::OtherFocusReason);
}

void WindowRegistry::close(const QString& className)
{
    for (QWidget* window : findAll(className)) {
        // Gone from the screen and from the registry at once; deleted by the event loop, once
        // the window's logic is done with the event it handles (a window may close its own
        // class from its own key).
        QWidget* goes = window;
        if (QMdiSubWindow* frame = frameOf(window)) {
            frame->hide();
            m_area->removeSubWindow(frame);
            goes = frame;
        }
        m_openOwnWindows.removeAll(QPointer<QWidget>(window));
        goes->hide();
        goes->deleteLater();
    }
}

QWidget* WindowRegistry::activeWindow() const
{
    QMdiSubWindow* frame = m_area->activeSubWindow();
    return frame ? frame->widget() : nullptr;
}

QString WindowRegistry::activeClass() const
{
    QWidget* w = activeWindow();
    return w ? w->objectName() : QString();
}

QMdiSubWindow* WindowRegistry::frameOf(QWidget* window) const
{
    for (QMdiSubWindow* frame : m_area->subWindowList()) {
        if (frame->widget() == window)
            return frame;
    }
    return nullptr;
}

} // namespace vz
