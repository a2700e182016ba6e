#include "support/ReportWalk.h"

#include "data/AppSession.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/RunGlobals.h"
#include "forms/WindowRegistry.h"
#include "report/ReportPreview.h"
#include "shell/MainCommands.h"
#include "shell/MainMenuTable.h"
#include "shell/OptionGroups.h"
#include "shell/OptionsModel.h"
#include "shell/frmMD.h"
#include "support/FilledShop.h"
#include "support/TableContents.h"
#include "support/WidgetDriver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace vz::test {

const Allowed kRemoteQueue = {{QStringLiteral("RemPrint")}, {}};
const Allowed kCompanyWise = {{}, {{QStringLiteral("Invoice"), {QStringLiteral("nbr")}}}};

namespace {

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

// Runs `print` on each page size and print style of the Options menu, and on text printing for
// each text style, each chosen as the menu chooses it.
void onEveryPrintStyle(ReadingShop& shop,
                       const std::function<void(const QString&, const QString&, int)>& print)
{
    for (const QString& page : {QStringLiteral("mnuInvPage"), QStringLiteral("mnuFullpage")}) {
        shop.tick(page);
        for (const QString& style : printStyles()) {
            shop.tick(style);
            const int textStyles = style == QLatin1String("Drpt") ? 7 : 1;
            for (int text = 0; text < textStyles; ++text) {
                shop.globals().dotMatrixLayout = text;
                print(page, style, text);
            }
        }
    }
}

} // namespace

ReadingShop::ReadingShop() : tables(businessTables())
{
    Database& db = env.db();
    fillShop(db, env.clock.today());
    InfoStore(db).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
    ScriptedPrompt::Answers answers;
    // A print is let through; anything that would change or remove is declined.
    answers.ask = [](const QString& title, const QString& text, PromptAnswer) {
        static const QRegularExpression changing(
            QStringLiteral("save|delete|clear|post|remove|update|change|replace|close"),
            QRegularExpression::CaseInsensitiveOption);
        return changing.match(title + QLatin1Char(' ') + text).hasMatch() ? PromptAnswer::No
                                                                          : PromptAnswer::Yes;
    };
    answers.file = [this](ScriptedPrompt::Kind kind, const QString&) -> std::optional<QString> {
        if (kind == ScriptedPrompt::Kind::Folder)
            return exports.path();
        return std::nullopt;
    };
    env.prompt.answerUnexpected(answers);

    md = std::make_unique<frmMD>(env.session());
    md->load();
    md->Tru();
    // The queue's poll runs only where a command of the test runs it.
    md->Timer1()->stop();
    md->resize(1366, 768);
    md->show();
    md->activateWindow();
    md->windows().setModalRunner([this](QWidget* window) {
        QDialog dialog(md.get());
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(window);
        dialog.show();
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

ReadingShop::~ReadingShop() = default;

Database& ReadingShop::db()
{
    return env.db();
}

RunGlobals& ReadingShop::globals()
{
    return env.session().globals;
}

void ReadingShop::tick(const QString& item)
{
    md->options().setTicked(item);
    lastValid = false;
}

QMap<QString, QByteArray> ReadingShop::digests(const Allowed& allowed)
{
    return tableDigests(db(), tables, allowed.columns);
}

void ReadingShop::closePreviews()
{
    for (QMdiSubWindow* frame : md->mdiArea()->subWindowList()) {
        if (qobject_cast<ReportPreview*>(frame->widget()))
            frame->close();
    }
    keys::settle();
}

void ReadingShop::measure(const QString& label, const std::function<void()>& command,
                          const Allowed& allowed)
{
    QMap<QString, QByteArray> before;
    if (comparesTables)
        before = allowed.columns.isEmpty() && lastValid ? last : digests(allowed);
    command();
    keys::settle();
    showPreviews(label);
    closePreviews();
    QMap<QString, QByteArray> after;
    if (comparesTables) {
        after = digests(allowed);
        for (const QString& table : changedTables(before, after)) {
            if (!allowed.tables.contains(table))
                findings << QStringLiteral("%1 wrote to %2").arg(label, table);
        }
    }
    ran << label;
    // With VZ_READS_SHOWN set, each command is listed with the boxes it showed.
    if (qEnvironmentVariableIsSet("VZ_READS_SHOWN")) {
        QStringList boxes;
        for (qsizetype i = shownBoxes; i < env.prompt.transcript().size(); ++i)
            boxes << env.prompt.transcript().at(i).title + QStringLiteral(": ") +
                         env.prompt.transcript().at(i).text.left(60);
        qInfo("%s {%s}", qPrintable(label), qPrintable(boxes.join(QStringLiteral("; "))));
    }
    shownBoxes = env.prompt.transcript().size();
    lastValid = comparesTables && allowed.columns.isEmpty();
    if (lastValid)
        last = after;
}

void ReadingShop::showPreviews(const QString& label)
{
    if (!onShown)
        return;
    for (QMdiSubWindow* frame : md->mdiArea()->subWindowList()) {
        if (const auto* preview = qobject_cast<ReportPreview*>(frame->widget()))
            onShown(label, *preview);
    }
}

void ReadingShop::runItem(const QString& item)
{
    measure(item, [&] { md->commands().run(item); });
}

QWidget* ReadingShop::openWindow(const QString& item, const QString& className)
{
    QWidget* window = nullptr;
    measure(QStringLiteral("%1 opens %2").arg(item, className), [&] {
        md->commands().run(item);
        keys::settle();
        window = md->windows().find(className);
    });
    return window;
}

// The buttons of the window that print, show or export: visible and enabled, not named in
// `skipped`, their captions not of a button that changes or closes.
QList<QPointer<QAbstractButton>> ReadingShop::reportButtons(QWidget* window,
                                                            const QStringList& skipped)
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

// Chooses in each list box of the window the entry of code 1 (the fixture's first area,
// company, salesman and bank), as a clerk does with the arrow keys; a search of its own.
void ReadingShop::chooseFirstCodes(const QString& label, QWidget* window)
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

void ReadingShop::clickReports(const QString& label, QWidget* window, const QStringList& skipped,
                               const std::function<void(QWidget*, const QString&, int)>& onPage)
{
    if (!window) {
        findings << label + QStringLiteral(" did not open");
        return;
    }
    walkPages(label, window, skipped, onPage, nullptr);
}

// The nearest tabs around a widget within the window, or nullptr.
QTabWidget* ReadingShop::tabsAround(QWidget* widget, QWidget* window)
{
    for (QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(up))
            return tabs;
    }
    return nullptr;
}

void ReadingShop::walkPages(const QString& label, QWidget* window, const QStringList& skipped,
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
            lastValid = false; // what a box keeps when it is left is a setting
        }
        if (alive && pages)
            walkPages(here, window, skipped, onPage, pages);
    }
}

void ReadingShop::clickReportsOnPage(const QString& label, QWidget* window,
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
                measure(QStringLiteral("%1%2 %3 \"%4\"")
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
        // An option chooses what the reports show; where it is kept as a setting, that is
        // the setting's own road, not a report's.
        option->click();
        keys::settle();
        lastValid = false;
        clickAll(QStringLiteral(" [%1]").arg(option->objectName()));
    }
}

void ReadingShop::typeInto(QWidget* window, const QString& box, const QString& text)
{
    auto* edit = window ? window->findChild<QLineEdit*>(box) : nullptr;
    if (!edit)
        return;
    edit->setFocus();
    keys::settle();
    edit->selectAll();
    keys::typeEnter(text);
    // The box is left, as a clerk leaves it for the buttons: what it keeps when it is left
    // is stored then, not by a report.
    keys::press(Qt::Key_Tab);
}

void ReadingShop::closeWindow(const QString& className)
{
    md->windows().close(className);
    keys::settle();
    closePreviews();
}

QStringList printStyles()
{
    QStringList styles;
    for (const OptionGroup& submenu : printStyleSubmenus()) {
        for (const OptionItem& item : submenu.items)
            styles << item.name;
    }
    return styles;
}

void walkReportMenu(ReadingShop& shop)
{
    // The Report menu's own reports, on the laser and the thermal styles.
    for (const QString& style :
         {QStringLiteral("RepVw"), QStringLiteral("mnuThermal"), QStringLiteral("Drpt")}) {
        shop.tick(style);
        for (const char* item :
             {"mnuDailySale", "CompRep", "mnuCstock", "AreaCustomer", "CompLst", "ShortList", "Stk",
              "mnuStockEx", "TotStock", "Yest", "YearRepo", "CloseRpt"})
            shop.runItem(QLatin1String(item));
    }
    shop.tick(QStringLiteral("RepVw"));

    // The modal report windows, run as the registry runs them.
    for (const auto& [item, className] :
         {std::pair{"Cst", "FrmCust"}, std::pair{"AllStck", "frmStockSummary"}}) {
        bool shown = false;
        shop.onModal = [&](QWidget* window) {
            shown = true;
            shop.clickReports(QLatin1String(item), window);
        };
        shop.measure(QStringLiteral("%1 opens %2").arg(item, className),
                     [&] { shop.md->commands().run(QLatin1String(item)); });
        shop.onModal = {};
        if (!shown)
            shop.findings << QLatin1String(className) + QStringLiteral(" did not open");
    }

    // Every panel of the Distribution menu.
    for (const TopMenu& menu : mainMenuTable()) {
        if (menu.name != QLatin1String("mnuDist"))
            continue;
        for (const MenuEntry& entry : menu.entries) {
            if (entry.kind != MenuEntry::Kind::Item || entry.handler != QLatin1String("@DistPanel"))
                continue;
            QWidget* panel = shop.openWindow(entry.name, QStringLiteral("Dist"));
            if (panel) {
                // Every area chosen, where the panel lists them.
                if (auto* all = panel->findChild<QAbstractButton*>(QStringLiteral("Check4"));
                    all && all->isVisibleTo(panel) && !all->isChecked())
                    all->click();
                shop.lastValid = false;
            }
            shop.clickReports(entry.name, panel, {QStringLiteral("Check4")});
        }
        shop.closeWindow(QStringLiteral("Dist"));
    }
}

void walkReportWindows(ReadingShop& shop)
{
    // The report windows of the menus: every report button, under each of their options.
    struct Road {
        const char* item;
        const char* window;
        QStringList skipped;
        std::function<void(QWidget*)> ready;
        std::function<void(QWidget*, const QString&, int)> onPage = {};
        bool clicks = true; // false: the window is only opened (its reports run by another)
    };
    const auto typed = [](const char* box, const char* text) {
        return [box, text](QWidget* w) {
            ReadingShop::typeInto(w, QLatin1String(box), QLatin1String(text));
        };
    };
    const std::vector<Road> roads = {
        {"mnusalerep", "frmSale", {}, {}},
        {"mnuPurch", "frmPRC", {}, {}},
        {"CustDet", "AccStatment", {}, typed("Text1", "4")},
        {"mnuParty", "frmPartyDet", {}, typed("Text1", "7")},
        {"mnuCompStock", "frmCompStock", {}, {}},
        {"payable", "frmSuppAccRep", {}, {}},
        {"DSRep", "DSale", {}, {}},
        {"CashTr", "CashnHand", {"Command2"}, {}},
        // The ledger's code box takes an item, a customer or a supplier, as its page says;
        // the search then shows what the page's reports print.
        {"Legr",
         "LGR",
         {},
         {},
         [&shop](QWidget* w, const QString& tabs, int page) {
             if (tabs == QLatin1String("SST"))
                 shop.measure(QStringLiteral("Legr searches on page %1").arg(page), [&] {
                     ReadingShop::typeInto(w, QStringLiteral("Text1"),
                                           page == 0   ? QStringLiteral("A1")
                                           : page == 1 ? QStringLiteral("4")
                                                       : QStringLiteral("7"));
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
        {"mnuGenComp", "frmDist2", {"Command24"}, typed("Text1", "115")},
        {"mnuExpiry", "frmExp", {}, {}},
    };
    for (const Road& road : roads) {
        QWidget* window = shop.openWindow(QLatin1String(road.item), QLatin1String(road.window));
        if (window && road.ready) {
            road.ready(window);
            shop.lastValid = false; // what a box keeps when it is left is a setting
        }
        if (road.clicks)
            shop.clickReports(QLatin1String(road.item), window, road.skipped, road.onPage);
        shop.closeWindow(QLatin1String(road.window));
    }
}

void walkInvoiceViewer(ReadingShop& shop)
{
    // The sale invoice viewer: the sale and the sale return on every print style and page,
    // each text style, the continuous print and the export; then the remote printer's queue.
    QWidget* viewer = shop.openWindow(QStringLiteral("InvoiveView"), QStringLiteral("frmInvVw1"));
    if (!viewer) {
        shop.findings << QStringLiteral("the invoice viewer did not open");
        return;
    }
    const auto viewerButton = [&](const char* name) {
        return viewer->findChild<QAbstractButton*>(QLatin1String(name));
    };
    for (const bool isReturn : {false, true}) {
        if (isReturn)
            shop.measure(QStringLiteral("invoice viewer shows the returns"),
                         [&] { viewerButton("Check1")->click(); });
        const QString document = isReturn ? QStringLiteral("return") : QStringLiteral("sale");
        onEveryPrintStyle(shop, [&](const QString& page, const QString& style, int text) {
            const Allowed allowed = style == QLatin1String("mnuCmpStyl") ? kCompanyWise : Allowed{};
            for (const char* button : {"Command5", "Command1"})
                shop.measure(
                    QStringLiteral("invoice viewer %1 %2 %3 style %4 %5")
                        .arg(document, page, style)
                        .arg(text)
                        .arg(QLatin1String(button)),
                    [&] { viewerButton(button)->click(); }, allowed);
        });
        shop.measure(QStringLiteral("invoice viewer %1 export").arg(document),
                     [&] { viewerButton("Command3")->click(); });
    }
    shop.tick(QStringLiteral("mnuInvPage"));
    shop.tick(QStringLiteral("Drpt"));
    shop.tick(QStringLiteral("mnuRemotePrt"));
    shop.measure(
        QStringLiteral("invoice viewer return to the remote printer"),
        [&] { viewerButton("Command5")->click(); }, kRemoteQueue);
    viewerButton("Check1")->click();
    shop.measure(
        QStringLiteral("invoice viewer sale to the remote printer"),
        [&] { viewerButton("Command5")->click(); }, kRemoteQueue);
    shop.tick(QStringLiteral("mnuLocalPrt"));
    shop.measure(
        QStringLiteral("the remote queue printed here"),
        [&] {
            for (int turn = 0; turn < 3; ++turn)
                shop.md->Timer1_Timer();
        },
        kRemoteQueue);
    shop.closeWindow(QStringLiteral("frmInvVw1"));
}

void walkCardViewers(ReadingShop& shop)
{
    // The purchase card viewers: the card and the purchase return on every card layout and
    // each text style.
    for (const QString& form :
         {QStringLiteral("DetForm"), QStringLiteral("mnuExp"), QStringLiteral("shform")}) {
        shop.tick(form);
        const QString className = form == QLatin1String("DetForm")  ? QStringLiteral("StCard")
                                  : form == QLatin1String("shform") ? QStringLiteral("ShStCard")
                                                                    : QStringLiteral("StCardEx");
        QWidget* cards = shop.openWindow(QStringLiteral("Stccard"), className);
        if (!cards) {
            shop.findings << className + QStringLiteral(" did not open");
            continue;
        }
        for (const bool isReturn : {false, true}) {
            if (isReturn)
                shop.measure(className + QStringLiteral(" shows the returns"), [&] {
                    cards->findChild<QAbstractButton*>(QStringLiteral("Check1"))->click();
                });
            onEveryPrintStyle(shop, [&](const QString& page, const QString& style, int text) {
                shop.measure(
                    QStringLiteral("%1 %2 %3 %4 style %5")
                        .arg(className, QLatin1String(isReturn ? "return" : "card"), page, style)
                        .arg(text),
                    [&] {
                        cards->findChild<QAbstractButton*>(QStringLiteral("Command3"))->click();
                    });
            });
        }
        shop.closeWindow(className);
    }
}

} // namespace vz::test
