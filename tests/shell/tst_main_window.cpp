/*
 * Tests the main window frmMD end to end: menus, start-up, login gating, the opening of child
 * windows, and the options that reach windows already open. Each test builds its own
 * MainWindowFixture, so database rows, globals and ticks never carry over between tests. The usual
 * path is to write settings rows, call load() and, where the menus must be open, Tru(), then
 * trigger a command and compare the windows, the stored rows and the recorded prompts. Settings
 * that the start reads have to be written before load(). Expected messages have to be announced
 * before the command that shows them.
 */
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/PrinterQueue.h"
#include "data/WorkstationFiles.h"
#include "distribution/Dist.h"
#include "distribution/DistPanels.h"
#include "forms/WindowRegistry.h"
#include "sales/frmInv1.h"
#include "shell/MainCommands.h"
#include "shell/OptionsModel.h"
#include "shell/ReportMenu.h"
#include "shell/Version.h"
#include "shell/frmMD.h"
#include "support/FakePrinterCatalog.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

using namespace vz;

namespace {

// A main window on the test's database whose modal windows and gate are recorded, not run.
struct MainWindowFixture {
    // Declared before md so that it is destroyed after it: the window is built on this
    // environment's session and must not outlive it.
    test::TestEnv env;
    std::unique_ptr<frmMD> md;
    // Object names of the windows that the modal runner received, in the order they came.
    QStringList modal;
    // One "code/caption" entry for each time the gate was asked. The recorder only notes the
    // request, so whatever lies behind the gate stays closed.
    QStringList gates;

    MainWindowFixture()
    {
        env.session();
        // Today's first invoice window has been opened already: no backup copy here.
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        md = std::make_unique<frmMD>(env.session());
        // Both recorders capture this, so the fixture has to stay where it was constructed; the
        // tests create it as a local variable and never move it.
        md->windows().setModalRunner([this](QWidget* w) {
            modal << w->objectName();
            // The runner owns the window it is given. Nothing is shown and no nested event loop
            // starts, so a modal command returns at once, and a test can look only at the recorded
            // name afterwards.
            delete w;
        });
        md->commands().setGateOpener(
            [this](const QString& code, const QString& caption) { gates << code + "/" + caption; });
    }
    // Brings the window to the state after a successful login. load() runs the start, and Tru()
    // enables the menus even when the start left them disabled. Tests of the login state itself
    // call load() alone.
    void loadAndOpen()
    {
        md->load();
        md->Tru();
    }
    // Number of open windows of a class: 0 proves a refusal or a close, and 1 also proves that no
    // second copy was made.
    int open(const QString& cls) { return md->windows().count(cls); }
    Database& db() { return env.db(); }
    // Shown and active, as the user sees it; keys go to it.
    bool showActive()
    {
        md->show();
        md->activateWindow();
        return QTest::qWaitForWindowActive(md.get());
    }
    // The events that the MDI area and the windows posted have been handled.
    void settle()
    {
        QCoreApplication::processEvents();
        // processEvents() alone does not carry out deleteLater() here, as the test runs outside an
        // event loop at this point. Sending the DeferredDelete events by hand really destroys
        // closed windows, and the pass after it handles what their destruction posted. Pointers to
        // closed windows are invalid from here on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

// The visibility of a control of the invoice window: on the screen (the widget) and in the logic.
QString shownOnInvoice(sales::frmInv1& invoice, const QString& control)
{
    // isVisibleTo() asks whether the control would show if the invoice window did, so the answer
    // holds while the invoice is covered by another child window. The control name must exist as
    // an object name, since the result of findChild is used directly.
    const bool widget = invoice.findChild<QWidget*>(control)->isVisibleTo(&invoice);
    const bool logic = invoice.entry().screen().control(control).visible;
    // The third text equals neither "shown" nor "hidden", so a comparison with either one fails
    // and names the disagreement in its output.
    return widget == logic ? (widget ? "shown" : "hidden") : "widget and logic differ";
}

} // namespace

// The private slots are the test functions that Qt Test calls. A slot ending in _data fills the
// table for the slot of the same name without that ending, which then runs once per row and reads
// its columns with QFETCH.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void menusOfTheCommandTable()
    {
        // load() is not called: menus, captions, shortcuts and the toolbar have to exist as soon
        // as the window is constructed.
        MainWindowFixture f;
        QStringList tops;
        for (QAction* a : f.md->menuBar()->actions())
            tops << a->text();
        QCOMPARE(tops, QStringList({"&Open", "&Add", "&Report", "&Distribution", "&Security",
                                    "O&ptions", "&Color", "&Help", "&Data"}));
        // A sample across the menus. Empty keys stand for "no shortcut", since a QKeySequence made
        // from an empty text equals that of an action without one.
        const struct {
            const char* name;
            const char* caption;
            const char* keys;
        } items[] = {{"inv1", "Sale Invoice-&1", "Ctrl+I"},
                     {"Ext", "&Exit", "Ctrl+X"},
                     {"Fresh", "Stock Purchase", "Ctrl+K"},
                     {"TotStock", "&Total Stock", "Ctrl+O"},
                     {"mnuChDef", "Change Default Printer", "F6"},
                     {"prt", "Printer Settings", "Ctrl+P"},
                     {"Desg", "&Designer Inf", "Ctrl+F1"},
                     {"areRecSlip", "AreaWise Recovery Slips", ""},
                     {"mnuCheckData", "Check Database for Errors", ""}};
        for (const auto& item : items) {
            QAction* a = f.md->action(item.name);
            // Checked before the action is used, because a missing name gives null; the message
            // then tells which entry of the table failed.
            QVERIFY2(a, item.name);
            QCOMPARE(a->text(), QString(item.caption));
            QCOMPARE(a->shortcut(), QKeySequence(QString(item.keys)));
        }
        QVERIFY(f.md->action("DblEntDis") && f.md->action("DblEntDis")->isCheckable());
        QVERIFY(f.md->action("EnbleEnternal") && f.md->action("Yrrp2"));
        // The count takes in whatever QToolBar lists as an action, and separators are listed too,
        // so adding one changes this number.
        QCOMPARE(f.md->Tb1()->actions().size(), 16);
        QCOMPARE(f.md->toolbarButton("5a")->text(), QString("Invoice"));
    }

    void beforeLoginNothingCanBeTriggered()
    {
        MainWindowFixture f;
        // Written before load(), which decides from this row whether the menus start disabled.
        f.env.db().exec("update info set Vallu0 = '1' where nbr = 4"); // login password on
        f.md->load();
        f.md->show();
        f.md->activateWindow();
        // Without an active window the key press below would do nothing for the wrong reason, and
        // the test would pass without proving anything.
        QVERIFY(QTest::qWaitForWindowActive(f.md.get()));
        QVERIFY(!f.md->menusEnabled());
        for (const char* name : {"inv1", "Ext", "Desg", "DblEntDis", "mnuDU"})
            QVERIFY2(!f.md->action(name)->isEnabled(), name);
        QVERIFY(!f.md->toolbarButton("5a")->isEnabled());
        // Three routes to the same window are tried: the shortcut, the menu action and the toolbar
        // button. Qt ignores trigger() on an action that was disabled explicitly, so none of them
        // may open the invoice.
        QTest::keyClick(f.md.get(), Qt::Key_I, Qt::ControlModifier);
        f.md->action("inv1")->trigger();
        f.md->toolbarButton("5a")->trigger();
        QCOMPARE(f.open("frmInv1"), 0);
        QWidget* login = f.md->windows().find("PWRD");
        QVERIFY(login->findChild<QWidget*>("Frame3")->isVisibleTo(login));

        // Repeating the same key after Tru() is the counter-check: it shows that the key failed
        // above because of the login, not because the shortcut was not connected.
        f.md->Tru();
        QTest::keyClick(f.md.get(), Qt::Key_I, Qt::ControlModifier); // the same key now works
        QCOMPARE(f.open("frmInv1"), 1);
    }

    void startUpSequence()
    {
        // The rows and files below are laid out first and load() is called once, so each check
        // after it shows one step of the start acting on what it found.
        MainWindowFixture f;
        Database& db = f.db();
        test::insertRow(db, "RemPrint", {{"sno", Value(1)}, {"LC", Value(1)}, {"NBR", Value(5)}});
        // This row carries the current workstation's own key in USR. That is what lets the start
        // take it back, so its LC goes from 2 to 1 while the row with LC 1 is left alone.
        test::insertRow(db, "RemPrint",
                        {{"sno", Value(2)},
                         {"LC", Value(2)},
                         {"NBR", Value(6)},
                         {"USR", Value(f.env.session().globals.workstationKey)}});
        // Two rows go in, one with both amounts 0 and one with Inc 5.0. One row must remain after
        // the start.
        test::insertRow(db, "CashinHand",
                        {{"SNO", Value(1)}, {"Inc", Value(0.0)}, {"Out", Value(0.0)}});
        test::insertRow(db, "CashinHand",
                        {{"SNO", Value(2)}, {"Inc", Value(5.0)}, {"Out", Value(0.0)}});
        InfoStore info(db);
        // The stored key differs from today's, so the start must clear the day's profit from 450
        // to 0. The test for the same day covers the opposite case, where 450 stays.
        info.write(InfoRow::ProfitDayKey, Value("1312026")); // an older day
        info.write(InfoRow::DayProfit, Value("450"));
        info.write(InfoRow::BusinessName, Value("AL-NOOR"));
        // The workstation's files have to exist before a line is written to one of them. The "1"
        // in the print location file is what makes the start tick mnuRemotePrt.
        QVERIFY(WorkstationFiles::createMissing(f.env.paths()));
        WorkstationFiles::writeLine(f.env.paths().path(AppPaths::Path::PrintLocationFile), "1");

        f.md->load();
        // The waiting job stays; the one this workstation's earlier copy had claimed waits again.
        QCOMPARE(test::queryRows(db, "select NBR, LC from RemPrint order by sno"),
                 (QStringList{"5|1", "6|1"}));
        QCOMPARE(db.scalar("select count(*) from CashinHand").toLong(), qint64(1));
        QCOMPARE(info.read(InfoRow::DayProfit).toText(), QString("0"));
        QCOMPARE(f.env.session().globals.businessName, QString("AL-NOOR"));
        QVERIFY(f.md->options().isTicked("mnuRemotePrt"));
        QVERIFY(QFile::exists(f.env.paths().path(AppPaths::Path::DsrFolder) + "/DSRCust.txt"));
        QVERIFY(f.md->menusEnabled()); // row 4 is "0": no login password
        QVERIFY(f.md->windowTitle().contains(versionText()));
    }

    // The start posts a credit invoice left without its ledger row; the search for one reads the
    // history's invoices on the worker's connection while the window's thread keeps the windows
    // alive.
    void startLooksForUnpostedInvoicesBesideTheWindow()
    {
        MainWindowFixture f;
        Database& db = f.db();
        // Invoice 7 of customer 12 has a net of 30, nothing received and no AccDet row, which
        // makes it unposted. The start must add the row 12|30 and raise the customer's balance
        // from 0 to 30.
        test::insertRow(db, "customer", {{"AccNo", 12}, {"BALANCE", 0.0}});
        test::insertRow(db, "InvPar", {{"InvNo", 7}, {"AccNo", 12}, {"Rec", 0.0}});
        test::insertRow(db, "Invoice", {{"InvNo", 7}, {"Net", 30.0}});
        f.md->load();
        // Exactly one wait was shown, and its title ties it to the posting rather than to another
        // long job.
        QCOMPARE(f.env.prompt.waits().size(), 1);
        QCOMPARE(f.env.prompt.waits().first().title, QString("Invoice Posting"));
        QCOMPARE(test::queryRows(db, "SELECT Accno, CurrAmt FROM AccDet WHERE Invno = 7"),
                 QStringList{"12|30"});
        QCOMPARE(db.scalar("SELECT BALANCE FROM customer WHERE AccNo = 12").toDouble(), 30.0);
    }

    // Row 4 turns the login password off only with 0 or nothing in it: a text that is no
    // number keeps the password asked. Security > Main Password ticks what the start does, and
    // the row stays as it was.
    void loginPasswordStaysAskedUnlessRowFourSaysNone_data()
    {
        QTest::addColumn<Value>("row4");
        QTest::addColumn<bool>("asked");
        QTest::newRow("0") << Value("0") << false;
        QTest::newRow("empty") << Value("") << false;
        QTest::newRow("1") << Value("1") << true;
        QTest::newRow("Null") << Value::null() << true;
        QTest::newRow("abc") << Value("abc") << true;
        QTest::newRow("12 pt") << Value("12 pt") << true;
        QTest::newRow("0 pt") << Value("0 pt") << true;
    }
    void loginPasswordStaysAskedUnlessRowFourSaysNone()
    {
        QFETCH(Value, row4);
        QFETCH(bool, asked);
        MainWindowFixture f;
        InfoStore(f.db()).write(InfoRow::LoginPasswordOn, row4);
        // Tru() must not follow here, since it would enable the menus and hide the decision being
        // tested.
        f.md->load();
        QCOMPARE(f.md->menusEnabled(), !asked);
        QCOMPARE(f.md->action("PWEN")->isChecked(), asked);
        QCOMPARE(f.md->action("PWDIS")->isChecked(), !asked);
        // The fallback "<null>" keeps a null row distinct from an empty text, so a start that
        // replaced one with the other would be noticed.
        QCOMPARE(InfoStore(f.db()).read(InfoRow::LoginPasswordOn).textOr("<null>"),
                 row4.textOr("<null>"));
    }

    void sameDayKeepsTheProfitAndBadLocationPrintsLocally()
    {
        MainWindowFixture f;
        InfoStore info(f.db());
        // The stored key equals the key of the pinned clock's day, so the start treats the 450 as
        // today's profit and keeps it.
        info.write(InfoRow::ProfitDayKey, Value("1432026")); // the pinned clock's day
        info.write(InfoRow::DayProfit, Value("450"));
        QVERIFY(WorkstationFiles::createMissing(f.env.paths()));
        // A text that names no known print location must not stop the start; it falls back to
        // local printing and ticks mnuLocalPrt.
        WorkstationFiles::writeLine(f.env.paths().path(AppPaths::Path::PrintLocationFile), "hqj");
        f.md->load();
        QCOMPARE(info.read(InfoRow::DayProfit).toText(), QString("450"));
        QVERIFY(f.md->options().isTicked("mnuLocalPrt"));
    }

    // The refusal belongs to the menu item, not to the window: "cust" is refused while "Addcomp"
    // and "mnuArea" may open the same FrmAdd. Each refused item adds its own hint to the common
    // first sentence, except "itemEntry", which shows that sentence alone.
    void oldDataRefusals_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text"); // empty: the item opens its window
        QTest::addColumn<QString>("window");
        const QString first = "You are working in an old Data. You can not make chandges to it";
        QTest::newRow("invoice") << "inv1" << first + "\nUse Invoice View to see old Invoices"
                                 << "frmInv1";
        QTest::newRow("change stock") << "itemEntry" << first << "StockChng";
        QTest::newRow("supplier") << "Addparty" << first + "\nUse Reports to View old Inforrmation"
                                  << "FrmAdd";
        QTest::newRow("purchase") << "Fresh"
                                  << first + "\nUse Add Stock View to see old Stock Added"
                                  << "Stock";
        QTest::newRow("customer") << "cust" << first + "\nUse Customer Report to view customers"
                                  << "FrmAdd";
        QTest::newRow("company opens") << "Addcomp"
                                       << ""
                                       << "FrmAdd";
        QTest::newRow("area opens") << "mnuArea"
                                    << ""
                                    << "FrmAdd";
        QTest::newRow("expenses open") << "AdExp"
                                       << ""
                                       << "frmExpenses";
        QTest::newRow("viewer opens") << "Stccard"
                                      << ""
                                      << "StCard";
    }
    void oldDataRefusals()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QString, window);
        MainWindowFixture f;
        f.loadAndOpen();
        // Set after the start, so the commands have to look at the flag when they run.
        f.env.session().globals.closingDataOpen = true;
        if (!text.isEmpty())
            f.env.prompt.expectMessage("Old Data", text);
        f.md->commands().run(item);
        QCOMPARE(f.open(window), text.isEmpty() ? 1 : 0);
        // Guarded because the transcript holds a refusal only in the refusing rows; last() needs a
        // list that is not empty.
        if (!text.isEmpty())
            QCOMPARE(f.env.prompt.transcript().last().icon, PromptIcon::Warning);
        VZ_VERIFY_PROMPT(f.env);
    }

    // InvVw1 ticked means the viewer is protected: the command closes the common windows, asks the
    // gate and opens nothing itself. InvVw2 ticked lets the same command open frmInvVw1 directly.
    void protectedSectionClosesFirstThenAsksTheGate()
    {
        MainWindowFixture f;
        f.loadAndOpen();
        f.md->windows().show("LGR", ShowMode::Plain);
        f.md->windows().show("frmInv1", ShowMode::Plain);
        f.md->options().setTicked("InvVw1");
        f.md->commands().run("InvoiveView");
        QCOMPARE(f.gates, QStringList({"Inv1/Invoice View"}));
        QCOMPARE(f.open("LGR"), 0);     // closed before the gate
        QCOMPARE(f.open("frmInv1"), 1); // not one of the common windows
        QCOMPARE(f.open("frmInvVw1"), 0);
        f.md->options().setTicked("InvVw2");
        f.md->commands().run("InvoiveView");
        QCOMPARE(f.open("frmInvVw1"), 1);
    }

    void disableItemsGoThroughTheGate()
    {
        MainWindowFixture f;
        f.loadAndOpen();
        f.md->action("AdStVw2")->trigger(); // "Disable" of "Add Stock View"
        f.md->action("showprof")->trigger();
        // The list is compared in order, so the two triggers must each ask the gate exactly once.
        // The first caption is a single space, which is why the entry ends in a blank.
        QCOMPARE(f.gates, QStringList({"B/ ", "QPYATD8/Show Profit"}));
        // This item takes effect on the spot: its tick moves over from DblEntEnbl and "N" is
        // stored.
        f.md->action("DblEntDis")->trigger();
        QVERIFY(f.md->action("DblEntDis")->isChecked());
        QVERIFY(!f.md->action("DblEntEnbl")->isChecked());
        QCOMPARE(InfoStore(f.db()).read(InfoRow::AllowDoubleEntries).toText(), QString("N"));
    }

    void windowChoices()
    {
        MainWindowFixture f;
        f.loadAndOpen();
        f.md->options().setTicked("shform");
        // resolveTarget() only names the window class a command would open, so the choices can be
        // compared without opening anything.
        QCOMPARE(f.md->commands().resolveTarget(kPurchaseEntry), QString("shStock"));
        QCOMPARE(f.md->commands().resolveTarget(kPurchaseViewer), QString("ShStCard"));
        f.md->options().setTicked("mnuExp");
        QCOMPARE(f.md->commands().resolveTarget(kPurchaseEntry), QString("StockEx"));
        QCOMPARE(f.md->commands().resolveTarget(kLabelWindow), QString("frmBC"));
        // The row changes between two calls on the same window and the answer changes from frmBC
        // to frmBCDN, so the setting must be read at each call and not kept from the start.
        f.db().exec("update info set Vallu2 = '10' where nbr = 12");
        QCOMPARE(f.md->commands().resolveTarget(kLabelWindow), QString("frmBCDN"));

        f.md->commands().run("cust");
        // Tab indexes count from 0, so "cust" must open FrmAdd on its fourth tab.
        QCOMPARE(f.md->windows().find("FrmAdd")->findChild<QTabWidget*>("SST")->currentIndex(), 3);
        f.md->commands().run("Cst");
        // "Cst" is the only command here that goes through the modal runner. The earlier "cust"
        // leaves no entry, as it opens an ordinary child window.
        QCOMPARE(f.modal, QStringList({"FrmCust"}));
    }

    void distributionPanelReloadsTheWindow()
    {
        MainWindowFixture f;
        f.loadAndOpen();
        f.md->commands().run("mnuCustBased");
        auto* first = qobject_cast<distribution::Dist*>(f.md->windows().find("Dist"));
        QVERIFY(first);
        QVERIFY(!first->panel().screen().control("Command6").visible);
        f.md->commands().run("custComp");
        // Lets a replaced window be destroyed before the count is taken. The pointer first may be
        // dangling after this, so the window is looked up again instead of being reused.
        f.settle();
        QCOMPARE(f.open("Dist"), 1);
        auto* second = qobject_cast<distribution::Dist*>(f.md->windows().find("Dist"));
        QVERIFY(second && second->panel().screen().control("Command6").visible);
        QVERIFY(distribution::findDistPanel("ArDuAmt")->frames.size() ==
                distribution::findDistPanel("ArDebLst")->frames.size());
    }

    void exitLowersRunningCopies()
    {
        MainWindowFixture f;
        f.loadAndOpen();
        InfoStore info(f.db());
        // Read after the start, so the test compares only the effect of the exit, whatever the
        // count was before.
        const qint64 copies = info.read(InfoRow::RunningCopies).toLong();
        f.md->show();
        f.md->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.md.get()));
        QTest::keyClick(f.md.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(info.read(InfoRow::RunningCopies).toLong(), copies - 1);
        // The environment records the wish to exit instead of ending the process, so the remaining
        // tests can still run.
        QVERIFY(f.env.appExit.requested());
    }

    void chosenWindowComesToTheFront()
    {
        MainWindowFixture f;
        f.loadAndOpen();
        f.md->show();
        f.md->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.md.get()));
        QTest::keyClick(f.md.get(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(f.md->windows().activeClass(), QString("LGR"));
        QTest::keyClick(f.md.get(), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(f.md->windows().activeClass(), QString("frmInv1"));
        // Choosing a window that is already open must raise the existing one: LGR becomes active
        // again and the count below stays 1.
        QTest::keyClick(f.md.get(), Qt::Key_G, Qt::ControlModifier); // the covered ledger
        QCOMPARE(f.md->windows().activeClass(), QString("LGR"));
        QCOMPARE(f.open("LGR"), 1);
        // Chosen from the menu without a shortcut too.
        f.md->windows().show("frmInv1", ShowMode::Plain);
        QCOMPARE(f.md->windows().activeClass(), QString("frmInv1"));
    }

    // A window that fills the document area opens so from any opener, the others at the size
    // of their controls; neither opens as a bare title bar.
    void everyWindowOpensUsable()
    {
        MainWindowFixture f;
        f.loadAndOpen();
        // A fixed size before showing gives the document area a known room to fill.
        f.md->resize(1366, 768);
        f.md->show();
        f.md->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.md.get()));
        for (const auto& [keys, name] : {std::pair{QKeySequence("Ctrl+B"), "frmCRDN"},
                                         std::pair{QKeySequence("Ctrl+L"), "frmCRDNSup"}}) {
            QTest::keySequence(f.md.get(), keys);
            QWidget* window = f.md->windows().find(name);
            QVERIFY2(window, name);
            // QMdiArea wraps each child widget in a QMdiSubWindow, so the maximised state and the
            // outer size belong to the parent, not to the window found by name.
            auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
            QVERIFY(frame && frame->isMaximized());
            QCOMPARE(frame->size(), f.md->findChild<QMdiArea*>()->viewport()->size());
            // Closed so that the next window opens into an empty place and does not take over the
            // maximised state of this one.
            f.md->windows().close(name);
        }
        f.md->commands().run("CashTr");
        auto* cash =
            qobject_cast<QMdiSubWindow*>(f.md->windows().find("CashnHand")->parentWidget());
        QVERIFY(cash->isMaximized());
        f.md->windows().close("CashnHand");
        // Opened plainly, a window of its own size holds all its controls.
        QWidget* expenses = f.md->windows().show("frmExpenses", ShowMode::Plain);
        QVERIFY(expenses->width() > 300 && expenses->height() > 300);
        // childrenRect() leaves out hidden children, so this asks that the controls in view lie
        // fully inside the window.
        QVERIFY(expenses->rect().contains(expenses->childrenRect()));
    }

    void titleIsTheRuntimeCaptionWithTheMaximisedWindowAfterIt()
    {
        MainWindowFixture f;
        f.loadAndOpen();
        QVERIFY(f.showActive());
        f.settle();
        const QString caption = f.md->options().caption();
        QVERIFY2(caption.startsWith("Tolvane Soft"), qPrintable(caption));
        // The login screen opened maximised before the caption was set.
        QCOMPARE(f.md->windowTitle(), caption + " - [Pass Word]");
        f.md->windows().close("PWRD");
        f.settle();
        QCOMPARE(f.md->windowTitle(), caption);

        QTest::keyClick(f.md.get(), Qt::Key_K, Qt::ControlModifier); // "Stock Purchase"
        f.settle();
        QCOMPARE(f.md->windows().activeClass(), QString("Stock"));
        QCOMPARE(f.md->windowTitle(), caption + " - [Stock Entry  Form]");

        QMdiSubWindow* frame = f.md->mdiArea()->currentSubWindow();
        // Only a maximised child adds its title to the main window's. Going to normal and back
        // must remove and restore the same text, without losing or doubling the caption.
        frame->showNormal();
        f.settle();
        QCOMPARE(f.md->windowTitle(), caption);
        frame->showMaximized();
        f.settle();
        QCOMPARE(f.md->windowTitle(), caption + " - [Stock Entry  Form]");

        // A new default printer changes the caption while the window stays maximised.
        f.env.session().globals.defaultPrinterName = "Counter";
        // The caption is not tied to the global, so it has to be refreshed after the printer name
        // changes. The bracketed part must survive the new caption.
        f.md->options().refreshCaption();
        f.settle();
        const QString changed = f.md->options().caption();
        QVERIFY(changed.endsWith("Counter"));
        QCOMPARE(f.md->windowTitle(), changed + " - [Stock Entry  Form]");

        frame->close();
        f.settle();
        QCOMPARE(f.open("Stock"), 0);
        // The plain title must be the changed caption; the one remembered from before the printer
        // change would be wrong here.
        QCOMPARE(f.md->windowTitle(), changed);
        VZ_VERIFY_PROMPT(f.env);
    }

    // Each row gives the stored setting, the item triggered and the visibility of the Txt13
    // controls before and after. In the last row the warranty is switched off, yet the controls
    // stay shown because the batch style needs them too.
    void warrantyOptionReachesTheActiveInvoiceWindow_data()
    {
        QTest::addColumn<QString>("stored"); // settings row 41 when the window opens
        QTest::addColumn<bool>("batchStyle");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("warranty 1") << "0" << false << "WarPrint"
                                    << "hidden"
                                    << "shown";
        QTest::newRow("warranty 2") << "0" << false << "WarPrint2"
                                    << "hidden"
                                    << "shown";
        QTest::newRow("none") << "1" << false << "WarNotPrint"
                              << "shown"
                              << "hidden";
        QTest::newRow("none, batch style keeps the batches") << "1" << true << "WarNotPrint"
                                                             << "shown"
                                                             << "shown";
    }
    void warrantyOptionReachesTheActiveInvoiceWindow()
    {
        QFETCH(QString, stored);
        QFETCH(bool, batchStyle);
        QFETCH(QString, item);
        QFETCH(QString, before);
        QFETCH(QString, after);
        MainWindowFixture f;
        // Both settings go in before the start, as the invoice window takes its first look from
        // them when it opens.
        InfoStore(f.db()).write(InfoRow::WarrantyPrint, Value(stored));
        if (batchStyle)
            InfoStore(f.db()).write(InfoRow::StockFormStyle, Value("2"));
        f.loadAndOpen();
        QVERIFY(f.showActive());
        QTest::keyClick(f.md.get(), Qt::Key_I, Qt::ControlModifier); // "Sale Invoice-1"
        f.settle();
        auto* invoice = qobject_cast<sales::frmInv1*>(f.md->windows().activeWindow());
        QVERIFY(invoice);
        // Txt13(0) to Txt13(10), one control for each of the eleven rows.
        for (int row = 0; row < 11; ++row)
            QCOMPARE(shownOnInvoice(*invoice, QString("Txt13(%1)").arg(row)), before);

        f.md->action(item)->trigger();

        QVERIFY(f.md->action(item)->isChecked());
        // The stored value follows from the item's name: "WarNotPrint" gives 0, a name ending in
        // "2" gives 2, and "WarPrint" gives 1. "WarNotPrint" has to be tested first, because it
        // ends in "t" like "WarPrint" and would otherwise give 1.
        QCOMPARE(InfoStore(f.db()).read(InfoRow::WarrantyPrint).toText(),
                 item == "WarNotPrint"  ? QString("0")
                 : item.right(1) == "2" ? "2"
                                        : "1");
        for (int row = 0; row < 11; ++row)
            QCOMPARE(shownOnInvoice(*invoice, QString("Txt13(%1)").arg(row)), after);
        VZ_VERIFY_PROMPT(f.env);
    }

    void hiddenDailyProfitReachesEveryOpenInvoiceWindow()
    {
        MainWindowFixture f;
        InfoStore(f.db()).write(InfoRow::ShowDailyProfit, Value("1")); // the panels show
        f.loadAndOpen();
        QVERIFY(f.showActive());
        QTest::keyClick(f.md.get(), Qt::Key_I, Qt::ControlModifier);
        f.settle();
        QWidget* code = f.md->windows().find("frmInv1")->findChild<QWidget*>("Text1(0)");
        code->setFocus();
        // F1 in the customer code box opens another frmInv1 instead of raising the first, so
        // findAll() must return two.
        QTest::keyClick(code, Qt::Key_F1); // a window for a second customer
        f.settle();
        const QList<QWidget*> windows = f.md->windows().findAll("frmInv1");
        QCOMPARE(windows.size(), 2);
        for (QWidget* w : windows) {
            auto* invoice = qobject_cast<sales::frmInv1*>(w);
            QVERIFY(invoice);
            // Panel 10 has to be visible at first, otherwise finding it hidden later would say
            // nothing about the option.
            QCOMPARE(shownOnInvoice(*invoice, "SBG1(10)"), QString("shown"));
        }
        // Another child window is the active one: the option still reaches the invoice windows.
        f.md->windows().show("LGR", ShowMode::Maximised);

        f.md->action("Hideprof")->trigger();

        QVERIFY(f.md->action("Hideprof")->isChecked());
        QVERIFY(!f.md->action("showprof")->isChecked());
        QCOMPARE(InfoStore(f.db()).read(InfoRow::ShowDailyProfit).toText(), QString("0"));
        for (QWidget* w : windows) {
            auto* invoice = qobject_cast<sales::frmInv1*>(w);
            for (int panel : {3, 4, 9, 10, 11, 12, 13, 14})
                QCOMPARE(shownOnInvoice(*invoice, QString("SBG1(%1)").arg(panel)),
                         QString("hidden"));
        }
        VZ_VERIFY_PROMPT(f.env);
    }

    void smallShellItems()
    {
        MainWindowFixture f;
        f.loadAndOpen();
        // Makes the fake system shell report failure, so "calc" has to show its message rather
        // than start a program.
        f.env.systemShell.succeeds = false;
        f.env.prompt.expectMessage("Calculater Missing", "Calculater missing");
        f.md->commands().run("calc");
        f.md->commands().run("Desg");
        QWidget* about = f.md->windows().find("frmSplash");
        QVERIFY(about && about->findChild<QWidget*>("Frame1")->isVisibleTo(about));
        f.md->commands().run("Yest"); // no action, no box
        f.md->windows().show("frmInv1", ShowMode::Plain);
        // Closes the common windows only: frmSplash goes, while an open invoice with possibly
        // unsaved entries stays.
        f.md->commands().CloseChildForms();
        QCOMPARE(f.open("frmSplash"), 0);
        QCOMPARE(f.open("frmInv1"), 1);
        VZ_VERIFY_PROMPT(f.env);
    }

    // Options > Text Style rewrites the stored names on a worker while the window's thread waits
    // with the windows alive, then ticks the style it stored.
    void textStyleRewritesTheNamesOnAWorker()
    {
        MainWindowFixture f;
        f.loadAndOpen();
        // The start may show waits of its own, so the test counts from here and expects exactly
        // one more.
        const qsizetype startWaits = f.env.prompt.waits().size();
        // One name is all capitals and one all small, so the style must both lower and raise
        // letters. "500MG" becomes "500Mg": the first letter after the digits stays a capital and
        // the next is lowered.
        for (const char* name : {"PANADOL 500MG", "brufen syrup"}) {
            test::insertRow(f.db(), "stock", {{"ItemCode", name}, {"ItemName", name}});
            test::insertRow(f.db(), "Invoice",
                            {{"InvNo", 1}, {"ItemCode", name}, {"ItemName", name}});
        }
        f.md->findChild<QAction*>("mnuTxt2")->trigger();
        // Compared straight after trigger(), without settle(), so the command may return only when
        // the worker has finished. The names come back sorted, hence Brufen before Panadol.
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemName FROM Invoice ORDER BY ItemName"),
                 (QStringList{"Brufen Syrup", "Panadol 500Mg"}));
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemName FROM stock ORDER BY ItemName"),
                 (QStringList{"Brufen Syrup", "Panadol 500Mg"}));
        QCOMPARE(InfoStore(f.db()).read(InfoRow::ItemNameStyle).textOr({}), QString("2"));
        QVERIFY(f.md->options().isTicked("mnuTxt2"));
        QCOMPARE(f.env.prompt.waits().size(), startWaits + 1);
        QCOMPARE(f.env.prompt.waits().last().title, QString("Text Style"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // Options > Change Default Printer says what it did, or why it could not act; with no
    // printer installed the queue is left as it was.
    void changeDefaultPrinterSaysWhatItDid_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("queue"); // "SNO name Def" after the command
        QTest::addColumn<QString>("current");   // the program's printer after it
        QTest::newRow("no printer installed")
            << QStringList{} << QStringList{"A", "B"}
            << "No printer is installed on this computer, so the default printer cannot be "
               "changed."
            << QStringList{"1|A|-1", "2|B|0"} << "";
        QTest::newRow("empty queue")
            << QStringList{"A"} << QStringList{}
            << "The printer queue is empty, so the default printer cannot be changed. Add "
               "printers to the queue in Printer Settings."
            << QStringList{} << "A";
        QTest::newRow("the next one not installed")
            << QStringList{"A"} << QStringList{"A", "B"}
            << "B is now the default printer of the queue, but it is not installed on this "
               "computer: the program still prints to A."
            << QStringList{"1|A|0", "2|B|-1"} << "A";
        QTest::newRow("the next one installed")
            << QStringList{"A", "B"} << QStringList{"A", "B"} << "The default printer is now B."
            << QStringList{"1|A|0", "2|B|-1"} << "B";
    }
    void changeDefaultPrinterSaysWhatItDid()
    {
        QFETCH(QStringList, installed);
        QFETCH(QStringList, queued);
        QFETCH(QString, text);
        QFETCH(QStringList, queue);
        QFETCH(QString, current);
        MainWindowFixture f;
        f.loadAndOpen();
        // The first installed printer starts as the current one; value(0) gives an empty name when
        // none is installed, where first() would not be allowed.
        test::FakePrinterCatalog printers(installed, installed.value(0));
        useReportPrinters(*f.md, printers);
        for (const QString& name : queued)
            PrinterQueue::add(f.db(), name);
        // Entry 1 is A, which gives the command a known starting point. An empty queue has no
        // entry to make the default.
        if (!queued.isEmpty())
            PrinterQueue::setDefault(f.db(), 1, f.env.session().globals);
        f.env.prompt.expectMessage("Change Default Printer", text);
        f.md->action("mnuChDef")->trigger();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(test::queryRows(f.db(), "SELECT SNO, PrinterName, Def FROM DefaultPrinter "
                                         "ORDER BY SNO"),
                 queue);
        QCOMPARE(printers.currentPrinter(), current);
    }

    // Data > Fix Stock Quantity counts every item's stock again and says how many it corrected.
    void fixStockQuantitySaysWhatItDid()
    {
        MainWindowFixture f;
        f.loadAndOpen();
        // Both items start with an opening stock of 10 and a stored stock of 10. The invoice below
        // sells 3 of A1, so its recount is 10 - 3 = 7 and differs from the stored value, while B2
        // comes to 10 again. That gives 2 items and 1 correction.
        for (const char* code : {"A1", "B2"})
            test::insertRow(
                f.db(), "stock",
                {{"ItemCode", code}, {"OpStock", 10}, {"OpBonus", 0}, {"Stock", 10}, {"Bonus", 0}});
        test::insertRow(f.db(), "Invoice",
                        {{"InvNo", 1},
                         {"ItemCode", "A1"},
                         {"Qty", 3},
                         {"Bonus", 0},
                         {"Ret", 0},
                         {"BonRet", 0}});
        f.env.prompt.expectMessage("Fix Stock Quantity",
                                   "The stock quantity of every item was counted again. Items: "
                                   "2; quantities corrected: 1.");
        f.md->action("mnuFixQty")->trigger();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemCode, Stock FROM stock ORDER BY ItemCode"),
                 (QStringList{"A1|7", "B2|10"}));
    }
};

// The moc output is included after this line because a class with Q_OBJECT is declared in this
// source file and not in a header; without it the meta-object code would be missing when linking.
VZ_TEST(MainWindowTest)
#include "tst_main_window.moc"
