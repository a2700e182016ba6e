#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "forms/WindowRegistry.h"
#include "report/RenderedReport.h"
#include "report/ReportPresenter.h"
#include "shell/MainCommands.h"
#include "shell/ReportMenu.h"
#include "shell/frmMD.h"
#include "support/ModalWindows.h"
#include "support/SampleRows.h"
#include "support/TableContents.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

#include <algorithm>

using namespace vz;
using test::keys::press;
using test::keys::settle;

namespace {

void closeMenus()
{
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    settle();
}

// The real main window at 1366 x 768, shown and active, its menus usable; a modal window is shown
// in a dialog of its own without blocking and kept for the test.
struct MainWindow {
    test::TestEnv env;
    std::unique_ptr<frmMD> md;
    std::unique_ptr<QDialog> dialog;

    MainWindow()
    {
        env.session();
        // Today's first invoice window has been opened already: no backup copy here.
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        md = std::make_unique<frmMD>(env.session());
        md->windows().setModalRunner([this](QWidget* window) {
            dialog = std::make_unique<QDialog>(md.get());
            auto* layout = new QVBoxLayout(dialog.get());
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(window);
            dialog->show();
            dialog->activateWindow();
        });
        md->resize(1366, 768);
        md->show();
        md->activateWindow();
        if (!QTest::qWaitForWindowActive(md.get()))
            qWarning("the main window did not become active");
    }
    ~MainWindow()
    {
        dialog.reset();
        md.reset();
    }

    // Opens the window as its menu item does (a modal one in its dialog); nullptr when it did
    // not open.
    QWidget* open(const QString& name)
    {
        if (test::runsModal(name)) {
            md->windows().show(name, ShowMode::Modal);
            settle();
            return dialog ? dialog->findChild<QWidget*>(name) : nullptr;
        }
        QWidget* window = md->windows().show(name, ShowMode::Plain);
        settle();
        return window;
    }
    QMdiSubWindow* activeChild() const { return md->mdiArea()->activeSubWindow(); }
    // Closes the window of the class and whatever was opened over the main window since; true
    // when nothing is left open but the main window.
    bool closeAll(const QString& name)
    {
        closeMenus();
        md->windows().close(name);
        dialog.reset();
        md->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        if (!md->mdiArea()->subWindowList().isEmpty())
            return false;
        const QWidgetList tops = QApplication::topLevelWidgets();
        return std::none_of(tops.cbegin(), tops.cend(), [this](const QWidget* top) {
            return top != md.get() && top->isVisible();
        });
    }
    // A report's preview, shown as the report menu shows one.
    QWidget* showPreview()
    {
        RenderedReport report;
        report.name = "CompList";
        report.title = "Company List";
        report.pageTwips = QSizeF(11906, 16838);
        reportPresenter(*md).present(report);
        settle();
        return md->mdiArea()->activeSubWindow()->widget();
    }
};

// A button's clicks are counted, and no longer reach the window: what the window would do on
// the click is left out (a print, a save, a window closing).
struct ClickCount {
    explicit ClickCount(QAbstractButton* button) : button(button)
    {
        QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
        counting = QObject::connect(button, &QAbstractButton::clicked, [this] { ++clicks; });
    }
    ~ClickCount() { QObject::disconnect(counting); }
    ClickCount(const ClickCount&) = delete;
    ClickCount& operator=(const ClickCount&) = delete;
    QAbstractButton* button;
    QMetaObject::Connection counting;
    int clicks = 0;
};

// A shown button, tick, option or tab whose caption marks a letter.
struct Marked {
    QKeyCombination key;
    QString caption;
    QPointer<QAbstractButton> button;
    QPointer<QTabBar> bar;
    int tab = -1;
};

QList<Marked> markedControls(QWidget* window)
{
    QList<Marked> found;
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        if (!key.isEmpty() && button->isVisible())
            found << Marked{key[0], button->text(), button, nullptr, -1};
    }
    for (auto* bar : window->findChildren<QTabBar*>()) {
        for (int tab = 0; bar->isVisible() && tab < bar->count(); ++tab) {
            const QKeySequence key = QKeySequence::mnemonic(bar->tabText(tab));
            if (!key.isEmpty() && bar->isTabVisible(tab))
                found << Marked{key[0], bar->tabText(tab), nullptr, bar, tab};
        }
    }
    return found;
}

// The window's marked controls as a letter finds them: each caption with its letter, whether it
// is enabled, and the tick or tab it shows.
QStringList markedState(QWidget* window)
{
    QStringList state;
    for (const Marked& marked : markedControls(window)) {
        QString line = marked.caption + QLatin1Char(' ') + QKeySequence(marked.key).toString();
        if (marked.button)
            line += QStringLiteral(" enabled %1 checked %2")
                        .arg(marked.button->isEnabled())
                        .arg(marked.button->isChecked());
        else
            line += QStringLiteral(" enabled %1 shown %2")
                        .arg(marked.bar->isEnabled() && marked.bar->isTabEnabled(marked.tab))
                        .arg(marked.bar->currentIndex());
        state << line;
    }
    return state;
}

// Gives the focus to a control that takes it, as Tab does.
void focusByTab(QWidget* window)
{
    for (auto* widget : window->findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QAbstractButton*>(widget)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// The main menu that a key opened, "" when none is open.
QString openMenu()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu ? menu->objectName() : QString();
}

// A key where a person's key goes: into the open menu, else the focused widget, else `main`.
void typeKey(QWidget* main, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* to = QApplication::activePopupWidget();
    if (!to)
        to = QApplication::focusWidget();
    QTest::keyClick(to ? to : main, Qt::Key(key), modifiers);
    settle();
}

// A letter typed into the open menu while Alt is still held from the letter that opened it.
void typeWithAltHeld(int key)
{
    QWidget* menu = QApplication::activePopupWidget();
    QVERIFY(menu);
    const QString text = QKeySequence(key).toString().toLower();
    QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, text);
    QCoreApplication::sendEvent(menu, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::AltModifier, text);
    QCoreApplication::sendEvent(QApplication::activePopupWidget(), &release);
    settle();
}

// The entry selected in the open menu, "" when none is.
QString selectedEntry()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->activeAction() ? menu->activeAction()->objectName() : QString();
}

// Presses the letter in the window as it opened and says what went wrong, "" when its control
// acted (or, shared by several, took the focus) and no main menu opened. `clickReachedLogic`
// turns true when the control was a tick or an option, whose click reaches the window's logic
// even though its button's clicks are only counted.
QString letterActs(const QString& name, QWidget* shown, QKeyCombination key,
                   bool& clickReachedLogic)
{
    QList<Marked> holders;
    for (const Marked& marked : markedControls(shown)) {
        if (marked.key == key)
            holders << marked;
    }
    if (holders.isEmpty())
        return {};
    // A button acts before the tabs that share its letter.
    QList<Marked> buttons;
    for (const Marked& holder : std::as_const(holders)) {
        if (holder.button)
            buttons << holder;
    }
    if (buttons.size() == 1 &&
        std::all_of(holders.cbegin(), holders.cend(),
                    [](const Marked& holder) { return holder.button || holder.bar; }))
        holders = buttons;
    for (const Marked& holder : std::as_const(holders)) {
        if (holder.button && holder.button->isCheckable())
            clickReachedLogic = true;
    }
    const Marked& only = holders.first();
    std::optional<ClickCount> count;
    if (only.button)
        count.emplace(only.button);
    if (only.bar)
        only.bar->setCurrentIndex(only.tab == 0 ? 1 : 0);
    focusByTab(shown);
    QWidget* before = QApplication::focusWidget();
    press(key.key(), key.keyboardModifiers());
    const QString menu = openMenu();
    closeMenus();
    if (holders.size() > 1) {
        // Several controls share the letter: it moves the focus to one of them.
        QStringList captions;
        for (const Marked& holder : std::as_const(holders))
            captions << holder.caption;
        qInfo("%s: %s share a letter", qPrintable(name), qPrintable(captions.join(", ")));
        if (QApplication::focusWidget() == before || !menu.isEmpty())
            return captions.join(", ") + ": the focus stayed, menu \"" + menu + "\"";
        return {};
    }
    if (!only.button && !only.bar)
        return only.caption + ": gone after its letter was pressed";
    const bool enabled = only.button ? only.button->isEnabled()
                                     : only.bar->isEnabled() && only.bar->isTabEnabled(only.tab);
    const bool acted = only.button ? count->clicks == 1 : only.bar->currentIndex() == only.tab;
    if (acted != enabled || !menu.isEmpty())
        return QStringLiteral("%1: %2, menu \"%3\"")
            .arg(only.caption, acted ? "acted" : "did not act", menu);
    return {};
}

} // namespace

// The keyboard of every child window of the real main window: its marked letters act before the
// main menu's, Enter presses a focused button, Escape and Ctrl+F4 leave.
class WindowKeysTest : public QObject {
    Q_OBJECT
private slots:
    // A letter the child window marks acts there, whichever main menu shares it; the window keeps
    // the keyboard.
    void markedLetterActsInTheActiveChild_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        struct Row {
            const char* row;
            const char* window;
            const char* caption;
        };
        for (const Row& row : {
                 Row{"invoice: Save", "frmInv1", "&Save Invoice"},
                 Row{"card viewer: Print", "StCard", "&Print"},
                 Row{"purchase entry: Print", "Stock", "&Print"},
                 Row{"label designer: Print", "frmBarcode", "&Print"},
                 Row{"daily report: Date Wise", "DLREP", "&Date Wise Invoices"},
                 Row{"daily report: Sale", "DLREP", "Item &Sale"},
                 Row{"daily report: Profit Chart tab", "DLREP", "&Profit Chart"},
                 Row{"daily report: Company tab", "DLREP", "Comp&any"},
                 Row{"bank statement: Deposits tab", "BankSt", "&Deposites"},
                 Row{"expenses: Clear", "frmExpenses", "&Clear"},
                 Row{"expenses: Delete", "frmExpenses", "&Delete"},
                 Row{"salesmen: Report", "FrmSaleman", "Show &Report"},
                 Row{"stock change: STOCK CHANGE tab", "StockChng", "ST&OCK CHANGE"},
                 Row{"period summary: Purchase tab", "DSale", "Purc&hase"},
             })
            QTest::newRow(row.row) << QString(row.window) << QString(row.caption);
    }
    void markedLetterActsInTheActiveChild()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        MainWindow main;
        QWidget* shown = main.open(window);
        QVERIFY2(shown, qPrintable(window + " did not open"));
        QVERIFY(main.activeChild() && main.activeChild()->widget() == shown);
        focusByTab(shown);
        QVERIFY(shown->isAncestorOf(QApplication::focusWidget()));
        std::optional<Marked> marked;
        for (const Marked& each : markedControls(shown)) {
            if (each.caption == caption)
                marked = each;
        }
        QVERIFY2(marked, qPrintable(caption + " is not shown"));
        const QKeyCombination key = marked->key;
        if (marked->bar) {
            marked->bar->setCurrentIndex(marked->tab == 0 ? 1 : 0);
            settle();
            press(key.key(), key.keyboardModifiers());
            QCOMPARE(marked->bar->currentIndex(), marked->tab);
        } else {
            QSignalSpy clicks(marked->button, &QAbstractButton::clicked);
            press(key.key(), key.keyboardModifiers());
            QCOMPARE(clicks.size(), 1);
            if (marked->button->isCheckable())
                QVERIFY(marked->button->isChecked());
        }
        QCOMPARE(openMenu(), QString());
        closeMenus();
    }

    // A letter the child window does not mark opens the main menu that marks it, and Alt alone
    // then the letter opens a main menu whatever the child marks.
    void mainMenuLettersStillOpenTheirMenus()
    {
        MainWindow main;
        QWidget* shown = main.open("DLREP");
        QVERIFY(shown);
        focusByTab(shown);
        press(Qt::Key_O, Qt::AltModifier); // no "&O" in the daily report
        QCOMPARE(openMenu(), QString("mnuOpen"));
        closeMenus();
        focusByTab(shown);
        // "Item &Sale" in the window, "&Security" in the menu bar.
        QTest::keyPress(test::keys::focused(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(test::keys::focused(), Qt::Key_Alt, Qt::NoModifier);
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S);
        settle();
        QCOMPARE(openMenu(), QString("mnuSec"));
        closeMenus();
    }

    // Alt+D, which "&Distribution" and "&Data" share, opens the first of them every time: the
    // same keys do the same thing however often they are typed. The letter again moves on to
    // the next menu, and round to the first.
    void sharedMenuLetterOpensTheFirstMenu()
    {
        MainWindow main;
        QWidget* md = main.md.get();
        for (int time = 1; time <= 2; ++time) {
            typeKey(md, Qt::Key_D, Qt::AltModifier);
            QCOMPARE(openMenu(), QString("mnuDist"));
            QCOMPARE(selectedEntry(), QString("salSum"));
            typeKey(md, Qt::Key_Down);
            QCOMPARE(selectedEntry(), QString("cusComsal"));
            typeKey(md, Qt::Key_Return);
            QCOMPARE(openMenu(), QString());
            QVERIFY(main.activeChild());
            QCOMPARE(main.activeChild()->widget()->objectName(), QString("Dist"));
            QVERIFY(!main.md->windows().find("DataSet"));
            main.activeChild()->close();
            settle();
        }
        typeKey(md, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(openMenu(), QString("mnuDist"));
        typeWithAltHeld(Qt::Key_D);
        QCOMPARE(openMenu(), QString("mnuData"));
        QCOMPARE(selectedEntry(), QString("STKTab"));
        typeWithAltHeld(Qt::Key_D);
        QCOMPARE(openMenu(), QString("mnuDist"));
        // Without Alt too, where no entry of the open menu marks the letter.
        typeKey(md, Qt::Key_D);
        QCOMPARE(openMenu(), QString("mnuData"));
        closeMenus();
        // Opened by another letter, the menu bar starts again from the first.
        typeKey(md, Qt::Key_O, Qt::AltModifier);
        typeKey(md, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(openMenu(), QString("mnuDist"));
        closeMenus();
        // Locked, the menus do not open by their letter.
        main.md->lockMenus();
        typeKey(md, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(openMenu(), QString());
    }

    // In an open menu a letter that two entries share selects the first of them, wherever the
    // selection stood, and acts on none; the letter again selects the next, then the first.
    void sharedEntryLetterSelectsTheFirstEntry_data()
    {
        QTest::addColumn<int>("menuKey");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("downs"); // the entry selected before the letter
        QTest::addColumn<int>("letter");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("Add, E from Customer") << int(Qt::Key_A) << "mnuAdd" << 4 << int(Qt::Key_E)
                                              << QStringList{"cust", "AdExp", "cust"};
        QTest::newRow("Report, A from the first")
            << int(Qt::Key_R) << "mnuRep" << 0 << int(Qt::Key_A)
            << QStringList{"AreaCustomer", "Stk", "AreaCustomer"};
        QTest::newRow("Report, S from Short Listed")
            << int(Qt::Key_R) << "mnuRep" << 10 << int(Qt::Key_S)
            << QStringList{"ShortList", "payable", "ShortList"};
    }
    void sharedEntryLetterSelectsTheFirstEntry()
    {
        QFETCH(int, menuKey);
        QFETCH(QString, menu);
        QFETCH(int, downs);
        QFETCH(int, letter);
        QFETCH(QStringList, selected);
        MainWindow main;
        typeKey(main.md.get(), menuKey, Qt::AltModifier);
        QCOMPARE(openMenu(), menu);
        for (int down = 0; down < downs; ++down)
            typeKey(main.md.get(), Qt::Key_Down);
        for (const QString& entry : std::as_const(selected)) {
            typeKey(main.md.get(), letter);
            QCOMPARE(openMenu(), menu);
            QCOMPARE(selectedEntry(), entry);
        }
        QVERIFY(!main.activeChild());
        closeMenus();
    }

    // Enter opens the entry the letter selected.
    void enterOpensTheEntryALetterSelected()
    {
        MainWindow main;
        typeKey(main.md.get(), Qt::Key_A, Qt::AltModifier);
        typeKey(main.md.get(), Qt::Key_E);
        QCOMPARE(selectedEntry(), QString("cust"));
        typeKey(main.md.get(), Qt::Key_Return);
        QCOMPARE(openMenu(), QString());
        QVERIFY(main.activeChild());
        QCOMPARE(main.activeChild()->widget()->objectName(), QString("FrmAdd"));
    }

    // Every marked letter of every window acts in it while it is active: its control is clicked
    // or its tab shown, and no main menu opens.
    void everyMarkedLetterActs_data()
    {
        QTest::addColumn<QString>("name");
        MainWindow main;
        QStringList names = main.md->windows().classNames();
        names.sort();
        for (const QString& name : std::as_const(names)) {
            if (!main.md->windows().isPlaceholder(name))
                QTest::newRow(qPrintable(name)) << name;
        }
    }
    void everyMarkedLetterActs()
    {
        QFETCH(QString, name);
        // The letters share a main window and its database, the window opened again for each.
        // A main window is shared once the window has been opened and closed on it and nothing
        // was left open, and while each letter's window opens again with its marked controls as
        // on its first opening and leaves no trace once closed: no box shown, no window left
        // open, the database's rows as the first closing left them. A tick's or an option's
        // click reaches the window's logic (only a button's clicks are kept from it), so the
        // letter after one gets a fresh main window and database.
        std::unique_ptr<MainWindow> main = std::make_unique<MainWindow>();
        QByteArray contents;
        qsizetype boxes = 0;
        const auto closeAndRecord = [&] {
            if (!main->closeAll(name))
                return false;
            contents = test::tableContentsDigest(main->env.db());
            boxes = main->env.prompt.transcript().size();
            return true;
        };
        const auto closeAsRecorded = [&] {
            return main->closeAll(name) && main->env.prompt.transcript().size() == boxes &&
                   test::tableContentsDigest(main->env.db()) == contents;
        };
        QList<QKeyCombination> letters;
        QStringList asOpened;
        {
            QWidget* shown = main->open(name);
            if (!shown)
                QSKIP("the window does not open on an empty database");
            asOpened = markedState(shown);
            for (const Marked& marked : markedControls(shown)) {
                if (!letters.contains(marked.key))
                    letters << marked.key;
            }
        }
        bool shared = closeAndRecord();
        // A window that cannot be closed cleanly, or opens again otherwise, gets a fresh main
        // window for each letter.
        bool opensAgainAlike = shared;
        // Each letter on the window as it opens: what one letter does changes what is shown.
        QStringList failures;
        for (const QKeyCombination key : std::as_const(letters)) {
            if (!shared && opensAgainAlike) {
                main.reset();
                main = std::make_unique<MainWindow>();
                shared = main->open(name) && closeAndRecord();
                opensAgainAlike = shared;
            }
            QWidget* shown = nullptr;
            if (shared) {
                shown = main->open(name);
                shared = shown && markedState(shown) == asOpened;
                opensAgainAlike = shared;
            }
            if (!shared) {
                main.reset();
                main = std::make_unique<MainWindow>();
                shown = main->open(name);
            }
            QVERIFY2(shown, qPrintable(name + " did not open"));
            bool clickReachedLogic = false;
            if (const QString failure = letterActs(name, shown, key, clickReachedLogic);
                !failure.isEmpty())
                failures << failure;
            shared = shared && !clickReachedLogic && closeAsRecorded();
        }
        for (const QString& failure : std::as_const(failures))
            qInfo("%s/%s", qPrintable(name), qPrintable(failure));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    }

    // Enter on a button that has the focus presses it, in every window.
    void enterPressesTheFocusedButton_data() { everyMarkedLetterActs_data(); }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, name);
        MainWindow main;
        QWidget* shown = main.open(name);
        if (!shown)
            QSKIP("the window does not open on an empty database");
        QStringList failures;
        for (auto* button : shown->findChildren<QPushButton*>()) {
            if (!button->isVisible() || !button->isEnabled() ||
                !(button->focusPolicy() & Qt::TabFocus))
                continue;
            ClickCount count(button);
            button->setFocus(Qt::TabFocusReason);
            settle();
            if (!button->hasFocus())
                continue; // the window moved the focus on as it arrived
            press(Qt::Key_Return);
            if (count.clicks != 1)
                failures << QStringLiteral("%1 (%2): %3 clicks")
                                .arg(button->objectName(), button->text())
                                .arg(count.clicks);
            if (!shown->isVisible())
                break;
        }
        for (const QString& failure : std::as_const(failures))
            qInfo("%s/%s", qPrintable(name), qPrintable(failure));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    }

    // Buttons that did nothing by their keys: Enter on a preview's Print, on About's Close and on
    // the Expiry Report's Close; Alt with the letters of the Purchase Order's Cancel and Close.
    void buttonsActByTheirKeys_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int none = Qt::NoModifier;
        const int alt = Qt::AltModifier;
        QTest::newRow("preview, Enter on Print") << "ReportPreview"
                                                 << "PrintButton" << int(Qt::Key_Return) << none;
        QTest::newRow("About, Enter on Close") << "frmSplash"
                                               << "Command1" << int(Qt::Key_Return) << none;
        QTest::newRow("Expiry Report, Enter on Close") << "frmExp"
                                                       << "Command3" << int(Qt::Key_Return) << none;
        QTest::newRow("Purchase Order, Alt+C") << "frmList"
                                               << "Command8" << int(Qt::Key_C) << alt;
        QTest::newRow("Purchase Order, Alt+S") << "frmList"
                                               << "Command10" << int(Qt::Key_S) << alt;
        // The Save button and the Summary tab share the letter: the button acts.
        QTest::newRow("Bank Statement, Alt+S") << "BankSt"
                                               << "Command2" << int(Qt::Key_S) << alt;
    }
    void buttonsActByTheirKeys()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        MainWindow main;
        QPointer<QWidget> shown;
        if (window == "ReportPreview") {
            shown = main.showPreview();
        } else if (window == "frmSplash") {
            main.md->commands().run("Desg");
            settle();
            shown = main.md->windows().find(window);
        } else {
            shown = main.open(window);
        }
        QVERIFY(shown);
        auto* pressed = shown->findChild<QPushButton*>(button);
        QVERIFY(pressed && pressed->isVisible());
        ClickCount count(pressed);
        if (modifiers == Qt::NoModifier) {
            pressed->setFocus(Qt::TabFocusReason);
            QVERIFY(pressed->hasFocus());
        } else {
            focusByTab(shown);
        }
        press(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(count.clicks, 1);
    }

    // The Expiry Report's Close closes it, by Enter, Space and a click alike.
    void expiryReportClosesByItsButton_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Space") << "Space";
        QTest::newRow("click") << "click";
    }
    void expiryReportClosesByItsButton()
    {
        QFETCH(QString, how);
        MainWindow main;
        QPointer<QWidget> shown = main.open("frmExp");
        QVERIFY(shown);
        auto* close = shown->findChild<QPushButton*>("Command3");
        QVERIFY(close);
        if (how == "click") {
            QTest::mouseClick(close, Qt::LeftButton);
        } else {
            close->setFocus(Qt::TabFocusReason);
            press(how == "Enter" ? Qt::Key_Return : Qt::Key_Space);
        }
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        QVERIFY(!shown);
        QVERIFY(main.md->mdiArea()->subWindowList().isEmpty());
    }

    // Escape leaves a report preview and a report window without a Close button of its own;
    // Ctrl+F4 closes any active child window.
    void keysThatCloseTheActiveChild_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("preview, Escape") << "ReportPreview" << int(Qt::Key_Escape) << none;
        QTest::newRow("company wise stock, Escape")
            << "frmCompStock" << int(Qt::Key_Escape) << none;
        QTest::newRow("preview, Ctrl+F4") << "ReportPreview" << int(Qt::Key_F4) << ctrl;
        QTest::newRow("daily report, Ctrl+F4") << "DLREP" << int(Qt::Key_F4) << ctrl;
        QTest::newRow("invoice, Ctrl+F4") << "frmInv1" << int(Qt::Key_F4) << ctrl;
    }
    void keysThatCloseTheActiveChild()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        MainWindow main;
        QPointer<QWidget> shown;
        if (window == "ReportPreview") {
            shown = main.showPreview();
        } else {
            shown = main.open(window);
        }
        QVERIFY(shown);
        QCOMPARE(main.activeChild()->widget(), shown.data());
        focusByTab(shown);
        QVERIFY(shown->isAncestorOf(QApplication::focusWidget()));
        press(key, Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        QVERIFY(!shown);
        QVERIFY(main.md->mdiArea()->subWindowList().isEmpty());
    }

    // Escape in a window that has a Close or Exit button of its own leaves it open.
    void escapeLeavesOtherWindowsOpen()
    {
        MainWindow main;
        QPointer<QWidget> shown = main.open("DLREP");
        QVERIFY(shown);
        focusByTab(shown);
        press(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        QVERIFY(shown && shown->isVisible());
    }

    // A grid is one stop of its window's tab order: Tab and Shift+Tab go on from a list, Ctrl+Tab
    // from any grid; the controls after the grid are reached.
    void keysGoOnFromAGrid_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("reached");
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("receipts: Tab to Save")
            << "frmCRDN" << -1 << "MSCA" << int(Qt::Key_Tab) << none << "Command1";
        QTest::newRow("receipts: Shift+Tab")
            << "frmCRDN" << -1 << "MSCA" << int(Qt::Key_Backtab) << shift << "";
        QTest::newRow("payments: Tab to Close")
            << "frmCRDNSup" << -1 << "MSCA" << int(Qt::Key_Tab) << none << "Command2";
        QTest::newRow("cash details: Tab to the correction")
            << "CashnHand" << 1 << "MSF" << int(Qt::Key_Tab) << none << "Text1";
        QTest::newRow("cash details: Tab to Save")
            << "CashnHand" << 1 << "MSF" << int(Qt::Key_Tab) << none << "Command2";
        QTest::newRow("cash details: Shift+Tab")
            << "CashnHand" << 1 << "MSF" << int(Qt::Key_Backtab) << shift << "";
        QTest::newRow("expense heads: Shift+Tab")
            << "frmExpenses" << 2 << "DGEx" << int(Qt::Key_Backtab) << shift << "";
        QTest::newRow("expense heads: Ctrl+Tab to Close")
            << "frmExpenses" << 2 << "DGEx" << int(Qt::Key_Tab) << ctrl << "Command4";
        QTest::newRow("expense list: Tab")
            << "frmExpenses" << 0 << "AsGrd" << int(Qt::Key_Tab) << none << "";
        QTest::newRow("daily report: Tab to Exit")
            << "DLREP" << -1 << "DG" << int(Qt::Key_Tab) << none << "Command7";
        QTest::newRow("daily report: Shift+Tab")
            << "DLREP" << -1 << "DGRET" << int(Qt::Key_Backtab) << shift << "";
    }
    void keysGoOnFromAGrid()
    {
        QFETCH(QString, window);
        QFETCH(int, tab);
        QFETCH(QString, grid);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, reached);
        MainWindow main;
        QWidget* shown = main.open(window);
        QVERIFY2(shown, qPrintable(window + " did not open"));
        if (tab >= 0)
            shown->findChild<QTabWidget*>()->setCurrentIndex(tab);
        settle();
        auto* view = shown->findChild<QAbstractItemView*>(grid);
        QVERIFY(view && view->isVisible());
        view->setFocus(Qt::TabFocusReason);
        settle();
        press(key, Qt::KeyboardModifiers(modifiers));
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus && focus != view && !view->isAncestorOf(focus),
                 qPrintable(test::keys::focusName()));
        QVERIFY(shown->isAncestorOf(focus));
        for (int more = 0; more < 20 && !reached.isEmpty() && test::keys::focusName() != reached;
             ++more)
            press(Qt::Key_Tab);
        if (!reached.isEmpty())
            QCOMPARE(test::keys::focusName(), reached);
    }

    // The expense heads are typed into their grid: Tab moves from the code to the name and on
    // out of the grid after the last cell, the head stored; Ctrl+Tab goes on from any cell.
    void editableGridTabsFromCellToCellAndOn()
    {
        MainWindow main;
        QWidget* shown = main.open("frmExpenses");
        QVERIFY(shown);
        auto* tabs = shown->findChild<QTabWidget*>(QStringLiteral("SST"));
        tabs->setCurrentIndex(2);
        settle();
        auto* heads = shown->findChild<QTableWidget*>(QStringLiteral("DGEx"));
        QVERIFY(heads && heads->isVisible());
        const int blank = heads->rowCount() - 1;
        heads->setCurrentCell(blank, 0);
        heads->setFocus(Qt::TabFocusReason);
        settle();
        test::keys::type(QStringLiteral("77"));
        press(Qt::Key_Tab);
        QVERIFY(heads->isAncestorOf(QApplication::focusWidget()) || heads->hasFocus());
        QCOMPARE(heads->currentColumn(), 1);
        test::keys::type(QStringLiteral("Rent"));
        // On to the new blank row's two cells, and out of the grid after them.
        press(Qt::Key_Tab);
        QCOMPARE(heads->currentRow(), blank + 1);
        QCOMPARE(heads->currentColumn(), 0);
        press(Qt::Key_Tab);
        QCOMPARE(heads->currentColumn(), 1);
        press(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus && focus != heads && !heads->isAncestorOf(focus),
                 qPrintable(test::keys::focusName()));
        settle();
        QCOMPARE(main.env.db()
                     .scalar(QStringLiteral("SELECT HName FROM ExpHead WHERE EHead = ?"),
                             {Value(QStringLiteral("77"))})
                     .textOr({}),
                 QStringLiteral("Rent"));
        heads->setCurrentCell(0, 0);
        heads->setFocus(Qt::TabFocusReason);
        settle();
        press(Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(!heads->hasFocus() && !heads->isAncestorOf(QApplication::focusWidget()));
    }

    // The daily report's hidden mode box stays hidden, and Tab stops on no caption.
    void dailyReportTabsPastItsCaptions()
    {
        MainWindow main;
        QWidget* shown = main.open("DLREP");
        QVERIFY(shown);
        QVERIFY(!shown->findChild<QLineEdit*>(QStringLiteral("Text3"))->isVisible());
        focusByTab(shown);
        for (int step = 0; step < 30; ++step) {
            press(Qt::Key_Tab);
            QVERIFY2(!qobject_cast<QLabel*>(QApplication::focusWidget()),
                     qPrintable(test::keys::focusName()));
        }
    }

    // Add > Customer and Add > Supplier open with the focus in the card's first box: what the
    // clerk types goes there.
    void addCardsOpenInTheirFirstBox_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("box");
        QTest::newRow("customer") << "cust"
                                  << "Text1";
        QTest::newRow("supplier") << "Addparty"
                                  << "Text7";
    }
    void addCardsOpenInTheirFirstBox()
    {
        QFETCH(QString, item);
        QFETCH(QString, box);
        MainWindow main;
        main.md->action(item)->trigger();
        settle();
        QCOMPARE(test::keys::focusName(), box);
        auto* code = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(code);
        code->clear();
        test::keys::type(QStringLiteral("12"));
        QCOMPARE(code->text(), QStringLiteral("12"));
    }

    // Each Add card closes by Alt+C, as the purchase windows do: the letter never reaches the
    // Color menu, and the Enter a clerk presses next changes no colour setting.
    void addCardsCloseByTheirLetter_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("company") << "Addcomp";
        QTest::newRow("supplier") << "Addparty";
        QTest::newRow("area") << "mnuArea";
        QTest::newRow("customer") << "cust";
    }
    void addCardsCloseByTheirLetter()
    {
        QFETCH(QString, item);
        MainWindow main;
        const char* colourRows =
            "SELECT nbr, Vallu0 FROM info WHERE nbr = 11 OR nbr BETWEEN 18 AND 32 ORDER BY nbr";
        const QStringList colours = test::queryRows(main.env.db(), colourRows);
        main.md->action(item)->trigger();
        settle();
        QCOMPARE(main.md->windows().count("FrmAdd"), 1);
        QVERIFY(main.md->windows().find("FrmAdd")->isAncestorOf(QApplication::focusWidget()));
        typeKey(main.md.get(), Qt::Key_C, Qt::AltModifier);
        QCOMPARE(openMenu(), QString());
        QTRY_COMPARE(main.md->windows().count("FrmAdd"), 0);
        typeKey(main.md.get(), Qt::Key_Return);
        closeMenus();
        VZ_VERIFY_PROMPT(main.env);
        QCOMPARE(test::queryRows(main.env.db(), colourRows), colours);
    }
};

VZ_TEST(WindowKeysTest)
#include "tst_window_keys.moc"
