#pragma once

#include <QHash>
#include <QMainWindow>
#include <memory>

class QKeyEvent;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;

namespace vz {

struct AppSession;
struct MenuEntry;
struct OptionItem;
class ColourMenu;
class MainCommands;
class OptionsModel;
class RawPort;
class TextPage;
class WindowRegistry;
class frmMDAccess;
namespace printing {
class RemotePrintPoller;
}

// The main window: an MDI frame that holds every other window as a child window, with the menu
// bar and the toolbar that make the program's command table.
class frmMD : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMD(AppSession& session, QWidget* parent = nullptr);
    ~frmMD() override;

    // The start-up sequence run when the start window hands over. Every step runs with its
    // errors ignored, except a busy database: the user is asked to wait for it, and the step runs
    // again, or gives up (StartAbandoned is thrown).
    void load();

    // Enables the menus, their items and the toolbar (after the login).
    void Tru();
    // Disables them all: before the login no item, shortcut or button can be used.
    void lockMenus();
    // The connections moved to a closed period's archive (true) or back to the current data.
    void dataSwitched(bool closedData);
    // The login screen again after an archive was connected.
    void showLoginAgain();
    bool menusEnabled() const { return m_menusEnabled; }

    QMdiArea* mdiArea() const { return m_mdi; }
    QProgressBar* PGB() const { return m_progress; }
    QToolBar* Tb1() const { return m_toolbar; }
    QMenu* menu(const QString& name) const { return m_menus.value(name); }
    QAction* action(const QString& name) const { return m_actions.value(name); }
    QAction* toolbarButton(const QString& key) const { return m_buttons.value(key); }

    // The remote print queue's poll, every 4 s from the window's creation: a workstation set to
    // "Local Printer" prints one waiting invoice per tick.
    QTimer* Timer1() const { return m_timer1; }
    void Timer1_Timer();
    // The port and page the queue prints on (the workstation's own unless set here).
    void useRemotePrintDevices(RawPort& port, TextPage& page);
    printing::RemotePrintPoller& remotePrinter() { return *m_remotePrinter; }

    WindowRegistry& windows() { return *m_windows; }
    OptionsModel& options() { return *m_options; }
    MainCommands& commands() { return *m_commands; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether a key typed in a control of this window is one of its menu's keys.
    bool isMenuKey(const QObject* watched, const QKeyEvent& key) const;
    void registerWindows();
    void wireDataMenu();
    void wireColourMenu();
    void buildMenus();
    void addEntries(QMenu* menu, const std::vector<MenuEntry>& entries);
    void addOptionGroup(QMenu* parent, const MenuEntry& entry);
    void addOptionItems(QMenu* menu, const std::vector<OptionItem>& items);
    void buildToolbar();
    void syncOptions();
    void refreshEnabled();
    // The title is the run-time caption, followed by the caption of the current child window
    // while that one is maximised.
    void showCaption();
    // Shows the caption once the MDI area has settled (it writes titles of its own while it
    // maximises, restores and closes its windows).
    void showCaptionLater();
    void childWindowActivated(QMdiSubWindow* frame);

    AppSession& m_session;
    QMdiArea* m_mdi;
    QProgressBar* m_progress;
    QToolBar* m_toolbar = nullptr;
    std::unique_ptr<WindowRegistry> m_windows;
    std::unique_ptr<OptionsModel> m_options;
    std::unique_ptr<MainCommands> m_commands;
    std::unique_ptr<frmMDAccess> m_access;
    std::unique_ptr<ColourMenu> m_colours;
    struct RemoteDevices;
    std::unique_ptr<RemoteDevices> m_remoteDevices;
    std::unique_ptr<printing::RemotePrintPoller> m_remotePrinter;
    QTimer* m_timer1 = nullptr;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QAction*> m_optionActions;
    QHash<QString, QAction*> m_buttons;
    // The menu of the menu bar that holds each action (item, tick or submenu).
    QHash<const QAction*, QString> m_topMenuOf;
    bool m_menusEnabled = true;
    QString m_runtimeCaption;
    bool m_showingCaption = false;
    bool m_captionPending = false;
};

} // namespace vz
