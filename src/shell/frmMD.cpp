/*
 * Builds the main window around an MDI area and connects its menus, options, toolbar and remote
 * print timer to the objects that do the work. Menu items and buttons pass their names to
 * MainCommands, and option items go to OptionsModel, after which syncOptions brings ticks, caption
 * and enabled states into line. What can be used is worked out in refreshEnabled from the menu
 * lock, the closed-data flag and the options. Caption changes are collected and written once the
 * MDI area has finished its own.
 */
#include "shell/frmMD.h"

#include "accounts/AccountsWindows.h"
#include "closing/ClosingWindows.h"
#include "data/AppSession.h"
#include "distribution/DistributionWindows.h"
#include "forms/MenuLetters.h"
#include "forms/WindowRegistry.h"
#include "labels/LabelWindows.h"
#include "platform/RawPort.h"
#include "printing/RemoteQueue.h"
#include "printing/TextPage.h"
#include "purchase/PurchaseWindows.h"
#include "sales/ProfitPanelControl.h"
#include "sales/SalesWindows.h"
#include "sales/WarrantyBoxControl.h"
#include "shell/ColourMenu.h"
#include "shell/DataMenuCommands.h"
#include "shell/MainCommands.h"
#include "shell/MainMenuTable.h"
#include "shell/ManualBackup.h"
#include "shell/OptionsModel.h"
#include "shell/ReportMenu.h"
#include "shell/ShellWindows.h"
#include "shell/StockExports.h"
#include "shell/frmMDAccess.h"
#include "sms/SmsWindows.h"
#include "stock/StockWindows.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace vz {

// The workstation's own text port and system printer page.
struct frmMD::RemoteDevices {
    // The window keeps this in a member declared before m_remotePrinter, so the port and page are
    // destroyed after the poller that was given them.
    RemoteDevices(AppSession& session, const PrinterCatalog& printers)
        : port(session.services.paths), page(printers)
    {
    }
    FileRawPort port;
    PrinterTextPage page;
};

frmMD::frmMD(AppSession& session, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_mdi(new QMdiArea), m_progress(new QProgressBar)
{
    setObjectName(QStringLiteral("frmMD"));
    // The filter sits on the application because key events go to whichever box has the focus, not
    // to this window. Qt drops it when the window is destroyed.
    qApp->installEventFilter(this);
    setWindowTitle(QStringLiteral("INVOICE SOFTWARE"));
    m_runtimeCaption = windowTitle();
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    m_mdi->setBackground(QColor(225, 243, 247));
    m_progress->setObjectName(QStringLiteral("PGB"));
    m_progress->setVisible(false);

    auto* centre = new QWidget;
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_progress);
    layout->addWidget(m_mdi);
    setCentralWidget(centre);

    connect(m_mdi, &QMdiArea::subWindowActivated, this, &frmMD::childWindowActivated);
    // The registry and the options come first because MainCommands is given references to both.
    // The wiring and menu building below use all three.
    m_windows = std::make_unique<WindowRegistry>(m_mdi, session);
    m_options = std::make_unique<OptionsModel>(session);
    m_commands = std::make_unique<MainCommands>(session, *m_windows, *m_options);
    registerWindows();
    wireDataMenu();
    wireColourMenu();
    wireReportMenu(*this, session);
    wireStockExports(*m_commands, session, m_progress);
    // Menus and toolbar must be complete before syncOptions runs further down: it sets the ticks,
    // and through refreshEnabled it uses m_toolbar without a null check.
    buildMenus();
    buildToolbar();
    OptionHooks hooks;
    hooks.showSectionGate = [this](const QString& code, const QString& caption) {
        m_commands->ShowSectionGate(code, caption);
    };
    hooks.warrantyChanged = [this](int warranty) {
        // The cast gives null both when no window is active and when the active one has no
        // warranty box, so the change is then ignored.
        if (auto* invoice = dynamic_cast<WarrantyBoxControl*>(m_windows->activeWindow()))
            invoice->warrantyChanged(warranty);
    };
    hooks.hideProfitPanels = [this] {
        // Every open frmInv1 window is visited, not just the active one, because several invoices
        // can be open at once.
        for (QWidget* window : m_windows->findAll(QStringLiteral("frmInv1"))) {
            if (auto* invoice = dynamic_cast<ProfitPanelControl*>(window))
                invoice->hideProfitPanels();
        }
    };
    m_options->setHooks(std::move(hooks));
    connect(m_options.get(), &OptionsModel::changed, this, &frmMD::syncOptions);
    syncOptions();
    m_remoteDevices = std::make_unique<RemoteDevices>(session, reportPrinters(*this));
    useRemotePrintDevices(m_remoteDevices->port, m_remoteDevices->page);
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(4000);
    connect(m_timer1, &QTimer::timeout, this, &frmMD::Timer1_Timer);
    m_timer1->start();
    resize(1024, 700);
}

frmMD::~frmMD()
{
    // The child windows go after this window's own parts: their last signals find no caption
    // to show.
    m_mdi->disconnect(this);
    // childWindowActivated connects each frame directly to this window, so cutting the MDI area's
    // own signals is not enough. The base class deletes the area only after the members of this
    // class are gone.
    for (QMdiSubWindow* frame : m_mdi->subWindowList())
        frame->disconnect(this);
}

void frmMD::useRemotePrintDevices(RawPort& port, TextPage& page)
{
    // The new poller replaces an earlier one, which is destroyed here. It takes the port and page
    // by reference, so the caller must keep both alive for as long as the poller is used.
    m_remotePrinter =
        std::make_unique<printing::RemotePrintPoller>(m_session, *m_options, port, page);
}

void frmMD::Timer1_Timer()
{
    // A workstation that hands its prints on never prints the queue, not even its own rows.
    if (m_options->isTicked(QStringLiteral("mnuRemotePrt")) || !m_session.appConnection)
        return;
    m_remotePrinter->tick();
}

void frmMD::registerWindows()
{
    registerShellWindows(*this, m_session);
    m_access = std::make_unique<frmMDAccess>(*this);
    // The parts share one function signature, so a new part joins by adding its registerWindows to
    // this list. They all receive the same m_access object, which lives as long as the window.
    for (const auto registerPart :
         {&sales::registerWindows, &purchase::registerWindows, &accounts::registerWindows,
          &stock::registerWindows, &sms::registerWindows, &distribution::registerWindows,
          &labels::registerWindows, &closing::registerWindows})
        registerPart(*m_access);
}

void frmMD::wireDataMenu()
{
    m_commands->setHandler(QStringLiteral("mnuDU"), [this] { runDataBaseUpdate(m_session); });
    m_commands->setHandler(QStringLiteral("CopyData"), [this] { CopyData(m_session, *m_options); });
    m_commands->setHandler(QStringLiteral("mnuFixQty"), [this] { runFixStockQuantity(m_session); });
    m_commands->setHandler(QStringLiteral("mnuCheckData"), [this] { runDatabaseCheck(m_session); });
}

void frmMD::wireColourMenu()
{
    m_colours = std::make_unique<ColourMenu>(m_session, *m_windows, *m_options);
    // Each handler holds its own copy of the item name, so a single run function can tell the
    // colour items apart.
    for (const QString& item : ColourMenu::itemNames())
        m_commands->setHandler(item, [this, item] { m_colours->run(item); });
}

void frmMD::buildMenus()
{
    for (const TopMenu& top : mainMenuTable()) {
        QMenu* menu = menuBar()->addMenu(top.caption);
        menu->setObjectName(top.name);
        menu->menuAction()->setObjectName(top.name);
        m_menus.insert(top.name, menu);
        addEntries(menu, top.entries);
        m_topMenuOf.insert(menu->menuAction(), top.name);
        // findChildren also goes into submenus, so an item two levels down is still mapped to its
        // menu on the bar. This has to follow addEntries, as the actions do not exist before it.
        // refreshEnabled relies on the map to decide what stays usable on an archive.
        for (const QAction* action : menu->findChildren<QAction*>())
            m_topMenuOf.insert(action, top.name);
    }
    // The captions mark some letters twice: each letter acts the same way every time.
    new MenuLetters(menuBar());
}

// Submenus are filled by recursion, so the table can nest to any depth. Items go into m_actions
// and named menus into m_menus, the two tables refreshEnabled walks; separators only get an object
// name.
void frmMD::addEntries(QMenu* menu, const std::vector<MenuEntry>& entries)
{
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            menu->addSeparator()->setObjectName(entry.name);
            break;
        case MenuEntry::Kind::Submenu: {
            QMenu* sub = menu->addMenu(entry.caption);
            sub->setObjectName(entry.name);
            sub->menuAction()->setObjectName(entry.name);
            m_menus.insert(entry.name, sub);
            addEntries(sub, entry.children);
            break;
        }
        case MenuEntry::Kind::OptionGroup:
            addOptionGroup(menu, entry);
            break;
        case MenuEntry::Kind::Item: {
            QAction* action = menu->addAction(entry.caption);
            action->setObjectName(entry.name);
            if (!entry.shortcut.isEmpty()) {
                action->setShortcut(QKeySequence(entry.shortcut));
                // With the application context the shortcut also works while another window of the
                // program has the focus. A disabled action does not react to it, which is how
                // locking the menus locks the keys as well.
                action->setShortcutContext(Qt::ApplicationShortcut);
            }
            const QString name = entry.name;
            connect(action, &QAction::triggered, this, [this, name] { m_commands->run(name); });
            m_actions.insert(name, action);
            break;
        }
        }
    }
}

void frmMD::addOptionGroup(QMenu* parent, const MenuEntry& entry)
{
    QMenu* sub = parent->addMenu(entry.caption);
    // A group without a name is not entered in m_menus, so refreshEnabled does not switch the
    // submenu itself. The items inside are still switched one by one through m_actions.
    if (!entry.name.isEmpty()) {
        sub->setObjectName(entry.name);
        sub->menuAction()->setObjectName(entry.name);
        m_menus.insert(entry.name, sub);
    }
    if (entry.caption == QLatin1String("Invoice Printing")) {
        // The print styles stand partly in the submenu itself, partly in its laser and thermal
        // submenus.
        for (const OptionGroup& part : m_options->printStyleMenu()) {
            if (part.caption.isEmpty()) {
                addOptionItems(sub, part.items);
            } else {
                QMenu* inner = sub->addMenu(part.caption);
                addOptionItems(inner, part.items);
            }
        }
        return;
    }
    // Groups are matched by caption, so the text in the menu table must equal the one in
    // OptionsModel, ampersand included. A caption without a match leaves the submenu without
    // option items.
    for (const OptionGroup& group : m_options->groups()) {
        if (group.caption == entry.caption)
            addOptionItems(sub, group.items);
    }
    if (entry.caption == QLatin1String("&Main Password"))
        sub->addSeparator()->setObjectName(QStringLiteral("pwsid"));
}

void frmMD::addOptionItems(QMenu* menu, const std::vector<OptionItem>& items)
{
    for (const OptionItem& item : items) {
        QAction* action = menu->addAction(item.caption);
        action->setObjectName(item.name);
        action->setCheckable(true);
        const QString name = item.name;
        // Qt has already flipped the tick of a checkable action when triggered arrives.
        // syncOptions sets it back to what the model says, so a choice that was refused leaves no
        // wrong tick.
        connect(action, &QAction::triggered, this, [this, name] {
            m_options->choose(name);
            syncOptions(); // the tick moves only as the handler decided
        });
        // The action goes into both tables: m_actions for enabling and shortcuts, m_optionActions
        // for the ticks.
        m_actions.insert(name, action);
        m_optionActions.insert(name, action);
    }
}

void frmMD::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Tb1"));
    m_toolbar->setObjectName(QStringLiteral("Tb1"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    int blank = 0;
    for (const ToolbarButton& button : toolbarTable()) {
        QAction* action = m_toolbar->addAction(button.caption);
        // Buttons without a key are stored as blank1, blank2 and so on, which keeps their object
        // names and table entries apart. The click still passes on the original empty key.
        const QString key =
            button.key.isEmpty() ? QStringLiteral("blank%1").arg(++blank) : button.key;
        action->setObjectName(QStringLiteral("Tb1(%1)").arg(key));
        action->setToolTip(button.tooltip);
        connect(action, &QAction::triggered, this,
                [this, k = button.key] { m_commands->runToolbarButton(k); });
        m_buttons.insert(key, action);
    }
}

void frmMD::syncOptions()
{
    // setChecked does not emit triggered, so setting the ticks here cannot run an option's handler
    // again.
    for (auto it = m_optionActions.cbegin(); it != m_optionActions.cend(); ++it)
        it.value()->setChecked(m_options->isTicked(it.key()));
    // An empty caption from the options keeps the one in use, which at the start is the window's
    // first title.
    if (!m_options->caption().isEmpty())
        m_runtimeCaption = m_options->caption();
    showCaption();
    if (QAction* backup = action(QStringLiteral("CopyData")))
        backup->setText(m_options->backupItemCaption().isEmpty() ? backup->text()
                                                                 : m_options->backupItemCaption());
    refreshEnabled();
}

void frmMD::showCaption()
{
    // Clearing the flag first turns a call still waiting in the event queue into a no-op, since
    // the title is about to be brought up to date here.
    m_captionPending = false;
    QString title = m_runtimeCaption;
    // The current child is the active one, or the one last active while the program is not.
    const QMdiSubWindow* child = m_mdi->currentSubWindow();
    // A maximised child titled Stock gives "INVOICE SOFTWARE - [Stock]" with the first caption. A
    // child that is hidden, not maximised or without a title adds nothing.
    if (child && !child->isHidden() && child->isMaximized() && !child->windowTitle().isEmpty())
        title += QStringLiteral(" - [%1]").arg(child->windowTitle());
    // setWindowTitle sends a title change event straight to changeEvent, which would ask for the
    // caption again. The flag lets changeEvent tell this window's own change from one made by the
    // MDI area.
    m_showingCaption = true;
    setWindowTitle(title);
    m_showingCaption = false;
}

void frmMD::showCaptionLater()
{
    if (m_captionPending)
        return;
    m_captionPending = true;
    // The queued call runs after the events now being handled, so a burst of window changes ends
    // in one title update. With this window as its context, the call is dropped if the window is
    // destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_captionPending)
                showCaption();
        },
        Qt::QueuedConnection);
}

void frmMD::childWindowActivated(QMdiSubWindow* frame)
{
    // The frame is null when no child is active any more, and the caption is still refreshed then.
    // A frame is activated many times, so the connections are made unique to keep one change from
    // calling the slot repeatedly.
    if (frame) {
        // Maximising, restoring or renaming the window changes the title.
        connect(frame, &QMdiSubWindow::windowStateChanged, this, &frmMD::showCaptionLater,
                Qt::UniqueConnection);
        connect(frame, &QWidget::windowTitleChanged, this, &frmMD::showCaptionLater,
                Qt::UniqueConnection);
    }
    showCaptionLater();
}

// The menu's keys (Ctrl+A for the purchase view, ...) work from every box of the program's
// windows, as the clerk learns them from the menu: a text box's own editing keys give way to
// them. Over a dialog or a window of its own the keys stay with its boxes.
bool frmMD::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends ShortcutOverride before it looks for a matching shortcut, and a box that accepts it
    // gets the key as normal input. Without this, Ctrl+A in a text box would select its text
    // instead of running the menu's item.
    if (event->type() == QEvent::ShortcutOverride &&
        isMenuKey(watched, *static_cast<QKeyEvent*>(event)))
        return true; // not taken by the box: the menu's item runs
    return QMainWindow::eventFilter(watched, event);
}

bool frmMD::isMenuKey(const QObject* watched, const QKeyEvent& key) const
{
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // An application-wide filter also sees objects that are not widgets, which the cast turns into
    // null. Boxes in MDI child windows have this window as their window(), so they pass, while
    // those in separate top-level windows do not.
    if (!widget || widget->window() != this || QApplication::activeModalWidget())
        return false;
    const QKeySequence typed(key.keyCombination());
    for (const QAction* action : m_actions) {
        // Disabled actions are skipped, so while the menus are locked a text box keeps its own use
        // of the key.
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == typed)
            return true;
    }
    return false;
}

void frmMD::changeEvent(QEvent* event)
{
    // The MDI area puts a title of its own together from the title it found when the child was
    // maximised; the run-time caption replaces it.
    if (event->type() == QEvent::WindowTitleChange && !m_showingCaption)
        showCaptionLater();
    QMainWindow::changeEvent(event);
}

namespace {

// The menus that stay usable while a closed period's archive is connected: they only open and
// read.
const QStringList kClosedDataMenus = {QStringLiteral("mnuOpen"), QStringLiteral("mnuSec"),
                                      QStringLiteral("mnuRep"), QStringLiteral("mnuAbout")};
// The report items that read the current data only, hidden while an archive is connected.
const QStringList kCurrentDataItems = {QStringLiteral("YearRepo"), QStringLiteral("CloseRpt"),
                                       QStringLiteral("Yest")};

} // namespace

void frmMD::refreshEnabled()
{
    // Three rules combine here: the menu lock turns everything off, an archive leaves only the
    // kClosedDataMenus usable, and the kCurrentDataItems are off even inside those. An action
    // missing from m_topMenuOf yields an empty menu name and is therefore off on an archive.
    const bool closedData = m_session.globals.closingDataOpen;
    // An action in a locked menu is off too, so that its shortcut does nothing.
    const auto usable = [&](const QAction* action) {
        return m_menusEnabled &&
               (!closedData || kClosedDataMenus.contains(m_topMenuOf.value(action))) &&
               !(closedData && kCurrentDataItems.contains(action->objectName()));
    };
    // Menus must also be allowed by the options under their object name. Single items are not
    // checked against the options here.
    for (QMenu* menu : std::as_const(m_menus))
        menu->menuAction()->setEnabled(usable(menu->menuAction()) &&
                                       m_options->isEnabled(menu->objectName()));
    for (QAction* a : std::as_const(m_actions))
        a->setEnabled(usable(a));
    // The toolbar has no exceptions like the menus: with an archive connected all its buttons are
    // off.
    for (QAction* a : std::as_const(m_buttons))
        a->setEnabled(m_menusEnabled && !closedData);
    m_toolbar->setEnabled(m_menusEnabled && !closedData);
}

// The parameter decides which windows close and which items show, but refreshEnabled reads
// closingDataOpen from the session. That flag must already hold the new state when this is called,
// or the menus are enabled for the old one.
void frmMD::dataSwitched(bool closedData)
{
    if (closedData) {
        for (const char* name : {"CRD", "frmInv1", "Stock", "StockChng", "STR", "PWRD"})
            m_windows->close(QLatin1String(name));
    }
    for (const QString& item : kCurrentDataItems) {
        if (QAction* action = m_actions.value(item))
            action->setVisible(!closedData);
    }
    refreshEnabled();
}

void frmMD::showLoginAgain()
{
    // Without a login password the keyboard main menu works at once; otherwise the password is
    // asked again on the archive.
    const bool noPassword = m_options->isTicked(QStringLiteral("PWDIS"));
    // The two fields are opposites: with PWDIS ticked the login frame is left out and the menu
    // boxes work, otherwise the frame is shown and the boxes wait.
    LoginScreenState state;
    state.loginFrame = !noPassword;
    state.menuBoxesEnabled = noPassword;
    m_commands->showLoginScreen(state, ShowMode::Maximised);
}

void frmMD::Tru()
{
    // Only the flag changes and the states are worked out afresh, so unlocking during an archive
    // does not open the menus closed to it.
    m_menusEnabled = true;
    refreshEnabled();
}

void frmMD::lockMenus()
{
    m_menusEnabled = false;
    refreshEnabled();
}

} // namespace vz
