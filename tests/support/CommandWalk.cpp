#include "support/CommandWalk.h"

#include "data/RunGlobals.h"
#include "forms/WindowRegistry.h"
#include "report/ReportPreview.h"
#include "shell/LoginMenu.h"
#include "shell/MainCommands.h"
#include "shell/MainMenuTable.h"
#include "shell/OptionGroups.h"
#include "shell/OptionsModel.h"
#include "shell/frmMD.h"
#include "support/WidgetDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace vz::test {

namespace {

// The remote print queue's rows and flags: a print on the remote printer queues its job there,
// and the queue's poll claims and finishes it.
const Allowed kRemoteQueue = {{QStringLiteral("RemPrint")}, {}};
// The company-wise invoice layout numbers the lines it prints in company order.
const Allowed kCompanyWise = {{}, {{QStringLiteral("Invoice"), {QStringLiteral("nbr")}}}};

// The buttons that save, change, delete or close rather than print, show or export, by their
// captions.
bool changesOrCloses(const QString& caption)
{
    static const QRegularExpression words(
        QStringLiteral("\\b(save|delete|del|clear|close|exit|cancel|edit|update|post|posting|"
                       "new|next|add|rebuild|lock|calculator|change|remove|set|import|back)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    return words.match(plain).hasMatch();
}

// The buttons of the window that print, show or export: visible and enabled, not named in
// `skipped`, their captions not of a button that changes or closes.
QList<QPointer<QAbstractButton>> reportButtons(QWidget* window, const QStringList& skipped)
{
    QList<QPointer<QAbstractButton>> buttons;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(window) || !button->isEnabled())
            continue;
        if (skipped.contains(button->objectName()) || changesOrCloses(button->text()))
            continue;
        buttons << button;
    }
    return buttons;
}

// The nearest tabs around a widget within the window, or nullptr.
QTabWidget* tabsAround(QWidget* widget, QWidget* window)
{
    for (QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(up))
            return tabs;
    }
    return nullptr;
}

// The items of the menu entries and of their submenus, in menu order.
void collectItems(const std::vector<MenuEntry>& entries, QList<const MenuEntry*>& items)
{
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Item)
            items << &entry;
        else if (entry.kind == MenuEntry::Kind::Submenu)
            collectItems(entry.children, items);
    }
}

// The print styles of the Options menu: every laser and thermal layout, and text printing.
QStringList printStyles()
{
    QStringList styles;
    for (const OptionGroup& submenu : printStyleSubmenus()) {
        for (const OptionItem& item : submenu.items)
            styles << item.name;
    }
    return styles;
}

// Runs `print` on every page size, print style and (for text printing) text style, each ticked
// or chosen before it.
void forEachPrintStyle(CommandWalk& walk,
                       const std::function<void(const QString&, const QString&, int)>& print)
{
    for (const QString& page : {QStringLiteral("mnuInvPage"), QStringLiteral("mnuFullpage")}) {
        walk.tick(page);
        for (const QString& style : printStyles()) {
            walk.tick(style);
            const int textStyles = style == QLatin1String("Drpt") ? 7 : 1;
            for (int text = 0; text < textStyles; ++text) {
                walk.globals().dotMatrixLayout = text;
                print(page, style, text);
            }
        }
    }
}

} // namespace

ScriptedPrompt::Answers walkAnswers(const QString& exportFolder)
{
    ScriptedPrompt::Answers answers;
    answers.ask = [](const QString& title, const QString& text, PromptAnswer) {
        static const QRegularExpression changing(
            QStringLiteral("save|delete|clear|post|remove|update|change|replace|close"),
            QRegularExpression::CaseInsensitiveOption);
        return changing.match(title + QLatin1Char(' ') + text).hasMatch() ? PromptAnswer::No
                                                                          : PromptAnswer::Yes;
    };
    answers.file = [exportFolder](ScriptedPrompt::Kind kind,
                                  const QString&) -> std::optional<QString> {
        if (kind == ScriptedPrompt::Kind::Folder)
            return exportFolder;
        return std::nullopt;
    };
    return answers;
}

CommandWalk::CommandWalk(frmMD& md, RunGlobals& globals, Measure measure, WalkCodes codes)
    : m_md(md), m_globals(globals), m_measure(std::move(measure)), m_codes(std::move(codes))
{
    // The queue's poll runs only where a command of the walk runs it.
    m_md.Timer1()->stop();
    m_md.windows().setModalRunner([this](QWidget* window) {
        QDialog dialog(&m_md);
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(window);
        dialog.show();
        dialog.activateWindow();
        keys::settle();
        const QPointer<QWidget> alive(window);
        if (onModal)
            onModal(window);
        delete alive.data();
    });
    // No section asks for its password.
    for (const SecuritySection& section : securitySections())
        tick(section.disableItem);
    tick(QStringLiteral("PWDIS"));
    // Reports are shown, not printed straight on the system's printer.
    tick(QStringLiteral("prtMan"));
    tick(QStringLiteral("mnuLocalPrt"));
    keys::settle();
}

void CommandWalk::noteSettingChanged()
{
    if (settingChanged)
        settingChanged();
}

void CommandWalk::tick(const QString& item)
{
    m_md.options().setTicked(item);
    noteSettingChanged();
}

void CommandWalk::closePreviews()
{
    // One at a time, as a clerk closes them: a continuous print leaves a preview of each invoice.
    for (QMdiSubWindow* frame : m_md.mdiArea()->subWindowList()) {
        if (qobject_cast<ReportPreview*>(frame->widget())) {
            frame->close();
            keys::settle();
        }
    }
    keys::settle();
}

void CommandWalk::measure(const QString& label, const Command& command, const Allowed& allowed)
{
    m_measure(
        label,
        [&] {
            command();
            keys::settle();
            if (onShown) {
                for (QMdiSubWindow* frame : m_md.mdiArea()->subWindowList()) {
                    if (auto* preview = qobject_cast<ReportPreview*>(frame->widget()))
                        onShown(label, *preview);
                }
            }
            closePreviews();
        },
        allowed);
}

void CommandWalk::runCommand(const QString& label, const Command& command, const Allowed& allowed)
{
    if (!wanted || wanted(label))
        measure(label, command, allowed);
}

void CommandWalk::runStep(const QString& label, const Command& step)
{
    if (aroundStep)
        aroundStep(label, step);
    else
        step();
}

void CommandWalk::runItem(const QString& item, const QString& label)
{
    itemsRun << item;
    runCommand(label, [&] { m_md.commands().run(item); });
}

QWidget* CommandWalk::openWindow(const QString& item, const QString& className)
{
    QWidget* window = nullptr;
    itemsRun << item;
    measure(QStringLiteral("%1 opens %2").arg(item, className), [&] {
        m_md.commands().run(item);
        keys::settle();
        window = m_md.windows().find(className);
    });
    return window;
}

void CommandWalk::closeWindow(const QString& className)
{
    runStep(QStringLiteral("%1 closed").arg(className), [&] {
        m_md.windows().close(className);
        keys::settle();
        closePreviews();
    });
}

void CommandWalk::closeAllWindows()
{
    for (const QString& className : m_md.windows().classNames())
        m_md.windows().close(className);
    keys::settle();
}

// Chooses in each list box of the window the entry of code 1 (the first area, company, salesman
// and bank), as a clerk does with the arrow keys; a search of its own.
void CommandWalk::chooseFirstCodes(const QString& label, QWidget* window)
{
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(window) || !box->isEnabled() ||
            box->currentText().trimmed().startsWith(QLatin1Char('1')))
            continue;
        int wanted = -1;
        for (int i = 0; i < box->count() && wanted < 0; ++i) {
            if (box->itemText(i).trimmed().startsWith(QLatin1String("1 ")))
                wanted = i;
        }
        if (wanted < 0)
            continue;
        const QPointer<QComboBox> alive(box);
        measure(QStringLiteral("%1 chooses %2 in %3")
                    .arg(label, box->itemText(wanted).simplified(), box->objectName()),
                [&] {
                    box->setFocus();
                    keys::settle();
                    for (int step = 0;
                         step < box->count() && alive && alive->currentIndex() != wanted; ++step)
                        keys::press(alive->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
                });
    }
}

void CommandWalk::clickReports(const QString& label, QWidget* window, const QStringList& skipped,
                               const std::function<void(QWidget*, const QString&, int)>& onPage)
{
    if (!window) {
        findings << label + QStringLiteral(" did not open");
        return;
    }
    walkPages(label, window, skipped, onPage, nullptr);
}

void CommandWalk::walkPages(const QString& label, QWidget* window, const QStringList& skipped,
                            const std::function<void(QWidget*, const QString&, int)>& onPage,
                            QTabWidget* within)
{
    const QPointer<QWidget> alive(window);
    QTabWidget* tabs = nullptr;
    for (QTabWidget* found : window->findChildren<QTabWidget*>()) {
        if (!tabs && found->isVisibleTo(window) && tabsAround(found, window) == within)
            tabs = found;
    }
    if (!tabs) {
        clickReportsOnPage(label, window, skipped);
        return;
    }
    const QPointer<QTabWidget> pages(tabs);
    const QString name = tabs->objectName();
    for (int page = 0; alive && pages && page < pages->count(); ++page) {
        if (!pages->isTabEnabled(page))
            continue;
        const QString here = QStringLiteral("%1 %2:%3").arg(label, name).arg(page);
        // The page's tab clicked, as a clerk opens it.
        measure(here, [&] {
            QTabBar* bar = nullptr;
            for (QTabBar* found : pages->findChildren<QTabBar*>()) {
                if (!bar && found->parentWidget() == pages)
                    bar = found;
            }
            if (bar && bar->isVisible())
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
            else
                pages->setCurrentIndex(page);
        });
        if (alive && onPage) {
            onPage(window, name, page);
            noteSettingChanged(); // what a box keeps when it is left is a setting
        }
        if (alive && pages)
            walkPages(here, window, skipped, onPage, pages);
    }
}

void CommandWalk::clickReportsOnPage(const QString& label, QWidget* window,
                                     const QStringList& skipped)
{
    const QPointer<QWidget> alive(window);
    chooseFirstCodes(label, window);
    QList<QPointer<QRadioButton>> options;
    for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
        if (option->isVisibleTo(window) && option->isEnabled() &&
            !skipped.contains(option->objectName()))
            options << option;
    }
    const auto clickAll = [&](const QString& under) {
        // A button that a report or a search brings out (a statement once its account is
        // found, say) is clicked in its turn too.
        QList<QAbstractButton*> clicked;
        for (int round = 0; round < 3 && alive; ++round) {
            QList<QPointer<QAbstractButton>> buttons;
            for (const QPointer<QAbstractButton>& button : reportButtons(window, skipped)) {
                if (!clicked.contains(button.data()))
                    buttons << button;
            }
            if (buttons.isEmpty())
                break;
            for (const QPointer<QAbstractButton>& button : buttons) {
                if (!alive || !button || !button->isVisibleTo(window) || !button->isEnabled())
                    continue;
                clicked << button.data();
                runCommand(QStringLiteral("%1%2 %3 \"%4\"")
                               .arg(label, under, button->objectName(), button->text()),
                           [&] { button->click(); });
            }
        }
        if (clicked.isEmpty() && qEnvironmentVariableIsSet("VZ_READS_SHOWN"))
            qInfo("%s%s: no report button", qPrintable(label), qPrintable(under));
    };
    if (options.isEmpty()) {
        clickAll(QString());
        return;
    }
    for (const QPointer<QRadioButton>& option : options) {
        if (!alive || !option || !option->isVisibleTo(window))
            continue;
        // An option chooses what the reports show; where it is kept as a setting, that is the
        // setting's own road, not a report's.
        runStep(QStringLiteral("%1 chooses %2").arg(label, option->objectName()), [&] {
            option->click();
            keys::settle();
        });
        noteSettingChanged();
        clickAll(QStringLiteral(" [%1]").arg(option->objectName()));
    }
}

void CommandWalk::typeInto(QWidget* window, const QString& box, const QString& text)
{
    auto* edit = window ? window->findChild<QLineEdit*>(box) : nullptr;
    if (!edit)
        return;
    edit->setFocus();
    keys::settle();
    edit->selectAll();
    keys::typeEnter(text);
    // The box is left, as a clerk leaves it for the buttons: what it keeps when it is left is
    // stored then, not by a report.
    keys::press(Qt::Key_Tab);
}

void walkReportMenu(CommandWalk& walk)
{
    // The Report menu's own reports, on the laser and the thermal styles.
    for (const QString& style :
         {QStringLiteral("RepVw"), QStringLiteral("mnuThermal"), QStringLiteral("Drpt")}) {
        walk.tick(style);
        for (const char* item :
             {"mnuDailySale", "CompRep", "mnuCstock", "AreaCustomer", "CompLst", "ShortList", "Stk",
              "mnuStockEx", "TotStock", "Yest", "YearRepo", "CloseRpt"})
            walk.runItem(QLatin1String(item), QStringLiteral("%1 [%2]").arg(item, style));
    }
    walk.tick(QStringLiteral("RepVw"));

    // The modal report windows, run as the registry runs them.
    for (const auto& [item, className] :
         {std::pair{"Cst", "FrmCust"}, std::pair{"AllStck", "frmStockSummary"}}) {
        bool shown = false;
        walk.onModal = [&](QWidget* window) {
            shown = true;
            walk.clickReports(QLatin1String(item), window);
        };
        walk.itemsRun << QLatin1String(item);
        walk.measure(QStringLiteral("%1 opens %2").arg(item, className),
                     [&] { walk.md().commands().run(QLatin1String(item)); });
        walk.onModal = {};
        if (!shown)
            walk.findings << QLatin1String(className) + QStringLiteral(" did not open");
    }

    // Every panel of the Distribution menu.
    for (const TopMenu& menu : mainMenuTable()) {
        if (menu.name != QLatin1String("mnuDist"))
            continue;
        for (const MenuEntry& entry : menu.entries) {
            if (entry.kind != MenuEntry::Kind::Item || entry.handler != QLatin1String("@DistPanel"))
                continue;
            QWidget* panel = walk.openWindow(entry.name, QStringLiteral("Dist"));
            if (panel) {
                // Every area chosen, where the panel lists them.
                if (auto* all = panel->findChild<QAbstractButton*>(QStringLiteral("Check4"));
                    all && all->isVisibleTo(panel) && !all->isChecked())
                    all->click();
                walk.noteSettingChanged();
            }
            walk.clickReports(entry.name, panel, {QStringLiteral("Check4")});
        }
        walk.closeWindow(QStringLiteral("Dist"));
    }
}

void walkReportWindows(CommandWalk& walk)
{
    walk.tick(QStringLiteral("RepVw"));
    const WalkCodes& codes = walk.codes();

    // The report windows of the menus: every report button, under each of their options.
    struct Road {
        const char* item;
        const char* window;
        QStringList skipped;
        std::function<void(QWidget*)> ready;
        std::function<void(QWidget*, const QString&, int)> onPage = {};
        bool clicks = true; // false: the window is only opened (its reports run by another)
    };
    const auto typed = [](const char* box, const QString& text) {
        return [box, text](QWidget* w) {
            CommandWalk::typeInto(w, QLatin1String(box), text);
        };
    };
    const std::vector<Road> roads = {
        {"mnusalerep", "frmSale", {}, {}},
        {"mnuPurch", "frmPRC", {}, {}},
        {"CustDet", "AccStatment", {}, typed("Text1", codes.customer)},
        {"mnuParty", "frmPartyDet", {}, typed("Text1", codes.supplier)},
        {"mnuCompStock", "frmCompStock", {}, {}},
        {"payable", "frmSuppAccRep", {}, {}},
        {"DSRep", "DSale", {}, {}},
        {"CashTr", "CashnHand", {"Command2"}, {}},
        // The ledger's code box takes an item, a customer or a supplier, as its page says; the
        // search then shows what the page's reports print.
        {"Legr",
         "LGR",
         {},
         {},
         [&walk, &codes](QWidget* w, const QString& tabs, int page) {
             if (tabs == QLatin1String("SST"))
                 walk.measure(QStringLiteral("Legr searches on page %1").arg(page), [&] {
                     CommandWalk::typeInto(w, QStringLiteral("Text1"),
                                           page == 0   ? codes.item
                                           : page == 1 ? codes.customer
                                                       : codes.supplier);
                 });
         }},
        {"Bnk", "BankSt", {"Command2", "Command5"}, {}},
        {"Daily", "DLREP", {}, {}},
        {"Crdt", "frmCRDN", {"Command1", "Command3", "Command4", "Command5"}, {}},
        {"mnuAccpay", "frmCRDNSup", {"Command1", "Command3", "Command4", "Command5"}, {}},
        {"mnuBalSht", "CRD", {}, {}},
        {"mnuBarcode", "frmBC", {}, {}},
        {"mnuBCD", "frmBarcode", {"Command2", "Command3"}, {}},
        {"Listmak", "frmList", {"Command1"}, {}},
        // The addition cards open on their own page; each page's list prints once.
        {"Addcomp", "FrmAdd", {"Command13"}, {}},
        {"Addparty", "FrmAdd", {}, {}, {}, false},
        {"mnuArea", "FrmAdd", {}, {}, {}, false},
        {"cust", "FrmAdd", {}, {}, {}, false},
        {"itemEntry", "StockChng", {}, {}},
        {"AdExp", "frmExpenses", {}, {}},
        {"AddSaleman", "FrmSaleman", {}, {}},
        {"mnuGenComp", "frmDist2", {"Command24"}, typed("Text1", QStringLiteral("115"))},
        {"mnuExpiry", "frmExp", {}, {}},
    };
    for (const Road& road : roads) {
        QWidget* window = walk.openWindow(QLatin1String(road.item), QLatin1String(road.window));
        if (window && road.ready) {
            walk.runStep(QStringLiteral("%1 readied").arg(QLatin1String(road.item)),
                         [&] { road.ready(window); });
            walk.noteSettingChanged(); // what a box keeps when it is left is a setting
        }
        if (road.clicks)
            walk.clickReports(QLatin1String(road.item), window, road.skipped, road.onPage);
        walk.closeWindow(QLatin1String(road.window));
    }
}

void walkInvoiceViewer(CommandWalk& walk)
{
    walk.tick(QStringLiteral("RepVw"));
    // The sale invoice viewer: the sale and the sale return on every print style and page, each
    // text style, the continuous print and the export; then the remote printer's queue.
    QWidget* viewer = walk.openWindow(QStringLiteral("InvoiveView"), QStringLiteral("frmInvVw1"));
    if (!viewer) {
        walk.findings << QStringLiteral("frmInvVw1 did not open");
        return;
    }
    const auto viewerButton = [&](const char* name) {
        return viewer->findChild<QAbstractButton*>(QLatin1String(name));
    };
    for (const bool isReturn : {false, true}) {
        if (isReturn)
            walk.measure(QStringLiteral("invoice viewer shows the returns"),
                         [&] { viewerButton("Check1")->click(); });
        const QString document = isReturn ? QStringLiteral("return") : QStringLiteral("sale");
        forEachPrintStyle(walk, [&](const QString& page, const QString& style, int text) {
            const Allowed allowed = style == QLatin1String("mnuCmpStyl") ? kCompanyWise : Allowed{};
            for (const char* button : {"Command5", "Command1"})
                walk.runCommand(
                    QStringLiteral("invoice viewer %1 %2 %3 style %4 %5")
                        .arg(document, page, style)
                        .arg(text)
                        .arg(QLatin1String(button)),
                    [&] { viewerButton(button)->click(); }, allowed);
        });
        walk.runCommand(QStringLiteral("invoice viewer %1 export").arg(document),
                        [&] { viewerButton("Command3")->click(); });
    }
    walk.tick(QStringLiteral("mnuInvPage"));
    walk.tick(QStringLiteral("Drpt"));
    walk.tick(QStringLiteral("mnuRemotePrt"));
    walk.runCommand(
        QStringLiteral("invoice viewer return to the remote printer"),
        [&] { viewerButton("Command5")->click(); }, kRemoteQueue);
    viewerButton("Check1")->click();
    walk.runCommand(
        QStringLiteral("invoice viewer sale to the remote printer"),
        [&] { viewerButton("Command5")->click(); }, kRemoteQueue);
    walk.tick(QStringLiteral("mnuLocalPrt"));
    walk.runCommand(
        QStringLiteral("the remote queue printed here"),
        [&] {
            for (int turn = 0; turn < 3; ++turn)
                walk.md().Timer1_Timer();
        },
        kRemoteQueue);
    walk.closeWindow(QStringLiteral("frmInvVw1"));
}

void walkCardViewers(CommandWalk& walk)
{
    walk.tick(QStringLiteral("RepVw"));
    // The purchase card viewers: the card and the purchase return on every card layout and each
    // text style.
    for (const QString& form :
         {QStringLiteral("DetForm"), QStringLiteral("mnuExp"), QStringLiteral("shform")}) {
        walk.tick(form);
        const QString className = form == QLatin1String("DetForm")  ? QStringLiteral("StCard")
                                  : form == QLatin1String("shform") ? QStringLiteral("ShStCard")
                                                                    : QStringLiteral("StCardEx");
        QWidget* cards = walk.openWindow(QStringLiteral("Stccard"), className);
        if (!cards) {
            walk.findings << className + QStringLiteral(" did not open");
            continue;
        }
        for (const bool isReturn : {false, true}) {
            if (isReturn)
                walk.measure(className + QStringLiteral(" shows the returns"), [&] {
                    cards->findChild<QAbstractButton*>(QStringLiteral("Check1"))->click();
                });
            forEachPrintStyle(walk, [&](const QString& page, const QString& style, int text) {
                walk.runCommand(
                    QStringLiteral("%1 %2 %3 %4 style %5")
                        .arg(className, QLatin1String(isReturn ? "return" : "card"), page, style)
                        .arg(text),
                    [&] {
                        cards->findChild<QAbstractButton*>(QStringLiteral("Command3"))->click();
                    });
            });
        }
        walk.closeWindow(className);
    }
}

void walkKeyboardMenu(CommandWalk& walk)
{
    const QString menuItem = QStringLiteral("Menue");
    walk.itemsRun << menuItem;
    for (int item = 1; item <= LoginMenu::kItems; ++item) {
        const QString caption =
            QString::fromLatin1(LoginMenu::items()[size_t(item - 1)].caption).simplified();
        QWidget* screen = nullptr;
        walk.measure(QStringLiteral("Menue opens PWRD for \"%1\"").arg(caption), [&] {
            walk.md().commands().run(menuItem);
            keys::settle();
            screen = walk.md().windows().find(QStringLiteral("PWRD"));
        });
        QWidget* box = screen ? screen->findChild<QWidget*>(LoginMenu::itemBox(item)) : nullptr;
        if (!box) {
            walk.findings << QStringLiteral("the keyboard menu's item %1 is not there").arg(item);
            continue;
        }
        // The item's number key, as the clerk chooses it.
        walk.runCommand(QStringLiteral("keyboard menu \"%1\"").arg(caption),
                        [&] { QTest::keyClick(box, Qt::Key(Qt::Key_0 + item)); });
        walk.runStep(QStringLiteral("keyboard menu \"%1\": its windows closed").arg(caption),
                     [&] { walk.closeAllWindows(); });
    }
}

void walkMenuItems(CommandWalk& walk)
{
    QList<const MenuEntry*> items;
    for (const TopMenu& menu : mainMenuTable())
        collectItems(menu.entries, items);
    for (const MenuEntry* entry : std::as_const(items)) {
        if (walk.itemsRun.contains(entry->name))
            continue;
        QAction* action = walk.md().action(entry->name);
        if (!action) {
            walk.findings << QStringLiteral("the menu item %1 has no action").arg(entry->name);
            continue;
        }
        walk.itemsRun << entry->name;
        QString caption = entry->caption;
        caption.remove(QLatin1Char('&'));
        walk.runCommand(QStringLiteral("menu %1 \"%2\"").arg(entry->name, caption),
                        [&] { action->trigger(); });
        walk.runStep(QStringLiteral("menu %1: its windows closed").arg(entry->name),
                     [&] { walk.closeAllWindows(); });
    }
}

} // namespace vz::test
