#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace vz {

struct AppSession;

enum class ShowMode { Plain, Maximised, Front, Modal };

// Opens, finds, counts and closes the program's windows by class name. Child windows live in the
// main window's MDI area; a class may have several instances (the sales invoice window). Windows
// of parts of the program that are not built yet are registered with a caption only and open as
// a placeholder, so their menu items behave like the others.
class WindowRegistry {
public:
    using Factory = std::function<QWidget*(AppSession&)>;

    WindowRegistry(QMdiArea* area, AppSession& session);

    void registerWindow(const QString& className, const QString& caption, Factory factory);
    void registerPlaceholder(const QString& className, const QString& caption);
    // The class is designed to fill the main window: it opens maximised whatever the opener asks
    // (a modal run aside).
    void alwaysMaximised(const QString& className) { m_alwaysMaximised.insert(className); }
    // The class opens as a window of its own over the main window, outside the document area,
    // and is shown without blocking; the window's own flags say its border and buttons.
    void ownWindow(const QString& className) { m_ownWindows.insert(className); }
    bool isRegistered(const QString& className) const;
    // Every registered class, and whether it is only a placeholder so far.
    QStringList classNames() const { return m_entries.keys(); }
    bool isPlaceholder(const QString& className) const;
    QString caption(const QString& className) const;

    // The first open instance, or nullptr.
    QWidget* find(const QString& className) const;
    QList<QWidget*> findAll(const QString& className) const;
    int count(const QString& className) const;

    // The open instance of the class, or a new one ("loading" it) when none is open. Not shown.
    QWidget* load(const QString& className);
    // A further instance even when one is open.
    QWidget* loadNew(const QString& className);
    // Loads and shows as the mode says. Modal windows run through the modal runner.
    QWidget* show(const QString& className, ShowMode mode);

    // Shows a window that comes up for the window in use (a report preview) maximised at the
    // front of the document area; closing it leads back to the window that asked for it, its
    // focus where it was. The window is deleted when it closes.
    void showInFront(QWidget* window);

    // Closes (unloads) every instance of the class; nothing happens when none is open. The
    // windows are out of sight and out of the registry at once, deleted when the events that
    // run now are done.
    void close(const QString& className);

    // Has every open window that keeps unsaved work (KeepsUnsavedWork) write its autosave copy
    // now, the active one last: windows of one workstation share their copy, and the one the
    // user works in keeps it.
    void keepUnsavedWork() const;

    // The active child window and its class name ("" when none).
    QWidget* activeWindow() const;
    QString activeClass() const;

    // How a modal window is run; tests replace it to record instead of blocking.
    void setModalRunner(std::function<void(QWidget*)> runner) { m_modalRunner = std::move(runner); }

private:
    struct Entry {
        QString caption;
        Factory factory; // empty for a placeholder
    };
    QWidget* create(const QString& className);
    QList<QWidget*> openWindows() const;
    QMdiSubWindow* frameOf(QWidget* window) const;

    QMdiArea* m_area;
    AppSession& m_session;
    QHash<QString, Entry> m_entries;
    QSet<QString> m_alwaysMaximised;
    QSet<QString> m_ownWindows;
    // The windows of those classes opened so far; an entry turns null once its window is gone.
    QList<QPointer<QWidget>> m_openOwnWindows;
    std::function<void(QWidget*)> m_modalRunner;
};

} // namespace vz
