/*
 * Turns a menu item's name or a toolbar key into an action. A name is looked up in the menu table;
 * an entry with open steps goes through refusal, closing, gate and show in that order, and one
 * without them goes to a handler set from outside or to a built-in command. Most toolbar buttons
 * end in the same path. Windows are addressed by class name through the registry, while session
 * state and option ticks decide whether a window, a gate or a message appears.
 */
#include "shell/MainCommands.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "distribution/DistPanels.h"
#include "forms/Calculator.h"
#include "forms/WindowRegistry.h"
#include "platform/SystemShell.h"
#include "shell/OptionsModel.h"

namespace vz {

namespace {

// Captions mark their access key with '&', so "&Year Report" gives the message title "Year
// Report". The parameter is a copy because remove changes the string in place.
QString plainCaption(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// The windows that are unloaded before another section opens, in this order.
const QStringList& commonChildWindows()
{
    // PWRD is in the list, so the login screen is unloaded too; a command that wants it on screen
    // must show it after CloseChildForms, as "Menue" does.
    static const QStringList names = {"FrmAdd",    "DLREP",     "frmList", "frmSplash",
                                      "frmInvVw1", "StockChng", "PWRD",    "StCard",
                                      "Stock",     "STR",       "LGR"};
    return names;
}

} // namespace

MainCommands::MainCommands(AppSession& session, WindowRegistry& windows, OptionsModel& options)
    : m_session(session), m_windows(windows), m_options(options)
{
    // This default opener captures this and stays in use until setGateOpener replaces it.
    m_gateOpener = [this](const QString& code, const QString& caption) {
        // Until the gate window is built, the placeholder carries the code and the caption.
        QWidget* gate = m_windows.load(QStringLiteral("Check"));
        gate->setProperty("Text2", code);
        gate->setProperty("Label3", caption);
        m_windows.show(QStringLiteral("Check"), ShowMode::Front);
    };
}

// A second handler under the same name replaces the first. run asks here before its built-in
// commands, so a handler set for "calc" would be used in place of the built-in calculator; items
// with open steps never get this far.
void MainCommands::setHandler(const QString& itemName, Handler handler)
{
    m_handlers.insert(itemName, std::move(handler));
}

// Goes straight to the handler table without a menu lookup. run cannot serve such names, because
// it returns as soon as the menu table does not know them.
bool MainCommands::runHandler(const QString& name)
{
    const auto handler = m_handlers.constFind(name);
    if (handler == m_handlers.constEnd())
        return false;
    (*handler)();
    return true;
}

// The opener must be callable: ShowSectionGate calls it unchecked, and an empty std::function
// throws.
void MainCommands::setGateOpener(std::function<void(const QString&, const QString&)> opener)
{
    m_gateOpener = std::move(opener);
}

void MainCommands::CloseChildForms()
{
    for (const QString& name : commonChildWindows())
        m_windows.close(name);
}

void MainCommands::ShowSectionGate(const QString& code, const QString& caption)
{
    m_gateOpener(code, caption);
}

// The state is applied before the window is shown. A window that is no LoginScreenControl receives
// just the loginFrame flag, as a property.
void MainCommands::showLoginScreen(const LoginScreenState& state, ShowMode mode)
{
    QWidget* screen = m_windows.load(QStringLiteral("PWRD"));
    if (auto* control = dynamic_cast<LoginScreenControl*>(screen))
        control->applyState(state);
    else
        screen->setProperty("loginFrame", state.loginFrame);
    m_windows.show(QStringLiteral("PWRD"), mode);
}

QString MainCommands::resolveTarget(const QString& target) const
{
    if (target == kPurchaseEntry || target == kPurchaseViewer) {
        // DetForm is tested first and wins when both ticks are set. With shform alone, the viewer
        // becomes ShStCard and the entry form shStock; with neither, they become StCardEx and
        // StockEx.
        const bool entry = target == kPurchaseEntry;
        if (m_options.isTicked(QStringLiteral("DetForm")))
            return entry ? QStringLiteral("Stock") : QStringLiteral("StCard");
        if (m_options.isTicked(QStringLiteral("shform")))
            return entry ? QStringLiteral("shStock") : QStringLiteral("ShStCard");
        return entry ? QStringLiteral("StockEx") : QStringLiteral("StCardEx");
    }
    if (target == kLabelWindow) {
        // The user code is kept in the second value of settings row 12.
        const Value userCode =
            GetFieldValue(m_session.db(), QStringLiteral("info"), QStringLiteral("Vallu2"),
                          QStringLiteral("nbr=?"), {Value(12)});
        // A value that gives no number counts as -1 and so leads to frmBC, as does every number
        // but 10.
        return userCode.numberOr(-1) == 10 ? QStringLiteral("frmBCDN") : QStringLiteral("frmBC");
    }
    return target;
}

// Open steps come first, then a set handler, then the built-in commands, and last the message that
// the item is not available. An unknown name does nothing.
void MainCommands::run(const QString& itemName)
{
    const MenuEntry* entry = findMenuEntry(itemName);
    if (!entry)
        return;
    if (entry->open) {
        runOpenSteps(*entry->open);
        return;
    }
    const auto custom = m_handlers.constFind(itemName);
    if (custom != m_handlers.constEnd()) {
        (*custom)();
        return;
    }
    // The marker says only that a panel is wanted; the item name picks which one.
    if (entry->handler == QLatin1String("@DistPanel")) {
        showDistPanel(itemName);
    } else if (itemName == QLatin1String("Menue")) {
        CloseChildForms();
        LoginScreenState state;
        state.loginFrame = false;
        state.menuBoxesEnabled = true;
        state.mainMenuFrame = true;
        showLoginScreen(state, ShowMode::Maximised);
    } else if (itemName == QLatin1String("mnuMPW")) {
        LoginScreenState state;
        state.loginFrame = true;
        state.focusPassword = true;
        showLoginScreen(state, ShowMode::Maximised);
    } else if (itemName == QLatin1String("calc")) {
        startCalculator();
    } else if (itemName == QLatin1String("Ext")) {
        exitProgram();
    } else if (itemName == QLatin1String("Desg")) {
        QWidget* about = m_windows.show(QStringLiteral("frmSplash"), ShowMode::Maximised);
        if (QWidget* frame = about ? about->findChild<QWidget*>(QStringLiteral("Frame1")) : nullptr)
            frame->setVisible(true);
    } else if (itemName == QLatin1String("Yest")) {
        // "Stock Before Today" has no action.
    } else {
        notAvailable(*entry);
    }
}

// The order decides what the user loses: a refusal leaves every window open, closeFirst unloads
// the common ones even if the gate then appears, and close unloads them only once the gate is not
// needed.
void MainCommands::runOpenSteps(const OpenSteps& steps)
{
    if (steps.refuseOldData && m_session.globals.closingDataOpen) {
        QString text =
            QStringLiteral("You are working in an old Data. You can not make chandges to it");
        if (!steps.oldDataLine.isEmpty())
            text += QLatin1Char('\n') + steps.oldDataLine;
        m_session.services.prompt.message(PromptIcon::Warning, QStringLiteral("Old Data"), text);
        return;
    }
    if (steps.closeFirst)
        CloseChildForms();
    // Either condition brings up the gate, and the target is then not shown here. The gate
    // receives the code and caption, not the window name or the tab.
    if (steps.gate &&
        (m_options.isTicked(steps.gate->tick) ||
         (steps.gate->whileAdministratorSet && !m_session.globals.adminPassword.isEmpty()))) {
        ShowSectionGate(steps.gate->code, steps.gate->caption);
        return;
    }
    if (steps.close)
        CloseChildForms();
    const QString target = resolveTarget(steps.target);
    QWidget* window = m_windows.show(target, steps.show);
    // Tab 0 is a real tab, so -1 stands for "leave the tab alone". The tab can be set only after
    // show has returned the window.
    if (window && steps.tab >= 0) {
        if (auto* tabbed = dynamic_cast<TabbedWindowControl*>(window))
            tabbed->setTab(steps.tab);
        else
            window->setProperty("SST", steps.tab);
    }
}

void MainCommands::showDistPanel(const QString& itemName)
{
    // The name is checked before anything is closed, so an unknown one leaves an open Dist window
    // as it is.
    const distribution::DistPanel* panel = distribution::findDistPanel(itemName);
    if (!panel)
        return;
    // The window is loaded afresh so that every frame starts hidden, as designed.
    m_windows.close(QStringLiteral("Dist"));
    QWidget* dist = m_windows.show(QStringLiteral("Dist"), ShowMode::Plain);
    if (auto* control = dynamic_cast<distribution::DistPanelControl*>(dist))
        control->showPanel(*panel);
    else if (dist)
        dist->setProperty("panel", itemName);
}

void MainCommands::runToolbarButton(const QString& key)
{
    // Rows with an empty runs field are passed over, and the first row that matches ends the
    // search.
    for (const ToolbarButton& button : toolbarTable()) {
        if (button.key != key || button.runs.isEmpty())
            continue;
        try {
            if (button.runs == QLatin1String("@MainScreen")) {
                LoginScreenState state;
                showLoginScreen(state, ShowMode::Maximised);
            } else if (button.runs == QLatin1String("@CreditDebit")) {
                // Tick, code and caption are those of the "Crdt" menu item, but this path does not
                // close the other windows.
                if (m_options.isTicked(QStringLiteral("Crd1")))
                    ShowSectionGate(QStringLiteral("crd2"), QStringLiteral("Acc Receivable"));
                else
                    m_windows.show(QStringLiteral("frmCRDN"), ShowMode::Front);
            } else if (button.runs == QLatin1String("@CloseProgram")) {
                m_windows.keepUnsavedWork();
                m_session.services.exit.requestExit(0);
            } else {
                run(button.runs);
            }
        } catch (const std::exception&) {
            // The toolbar ignores run-time errors of its commands.
        }
        return;
    }
}

void MainCommands::exitProgram()
{
    // The program ends without unloading its windows: their autosave copies are written first.
    m_windows.keepUnsavedWork();
    // One running copy fewer; the program ends whether or not the row could be written.
    try {
        InfoStore info(m_session.db());
        const Value copies = info.read(InfoRow::RunningCopies);
        // A blank or non-numeric row is left untouched; a count of 3 becomes 2.
        if (copies.readsAsNumber() && !copies.isEmpty())
            info.write(InfoRow::RunningCopies, Value(copies.toLong() - 1));
    } catch (const std::exception&) {
    }
    m_session.services.exit.requestExit(0);
}

void MainCommands::startCalculator()
{
    forms::startCalculator(m_session);
}

void MainCommands::notAvailable(const MenuEntry& entry)
{
    m_session.services.prompt.message(
        PromptIcon::Information, plainCaption(entry.caption),
        QStringLiteral("This command is not available in this version of the program."));
}

} // namespace vz
