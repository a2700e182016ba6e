/*
 * Drives the invoice window, the invoice viewer and the report preview inside a real main window,
 * then checks which windows are open, in front, hidden or gone. Each test builds its own fixture,
 * which logs nothing on screen but opens one invoice window to work on. Input takes two routes:
 * clicks and some keys go to the widgets through Qt, while the code box's keys go straight to the
 * invoice's entry logic. Answers to prompts are queued before the action that raises them, and the
 * prompt check near the end of a test compares what was asked with what was queued.
 */
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "forms/WindowRegistry.h"
#include "sales/frmInv1.h"
#include "sales/frmInvVw1.h"
#include "shell/frmMD.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

using namespace vz;

namespace {

// The main window after the login, with one invoice window open maximised.
struct SalesWindowsFixture {
    // Members are destroyed in reverse order, so the main window goes before the environment whose
    // session it was built on.
    test::TestEnv env;
    std::unique_ptr<frmMD> md;
    sales::frmInv1* invoice = nullptr;

    SalesWindowsFixture()
    {
        env.session();
        // Today's first invoice window has been opened already: no backup copy here.
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        // The capital S matters: the password test types "shop" as well and expects it to be
        // refused.
        InfoStore(env.db()).write(InfoRow::AdminPassword, Value("Shop"));
        md = std::make_unique<frmMD>(env.session());
        md->load();
        md->Tru();
        md->windows().show("frmInv1", ShowMode::Maximised);
        invoice = static_cast<sales::frmInv1*>(md->windows().find("frmInv1"));
    }
    // The MDI area wraps a window in a QMdiSubWindow, which is its parent and carries the
    // maximised, minimised and active state. The result is null when the parent is anything else.
    QMdiSubWindow* frame(QWidget* window)
    {
        return qobject_cast<QMdiSubWindow*>(window->parentWidget());
    }
    // Sends the key to the first invoice window's entry, whichever window is active, and returns
    // what its key handler returns. Focus is set anew on each call because an earlier key may have
    // moved it.
    bool codeKey(int key)
    {
        invoice->entry().setFocus("Text1(0)");
        return invoice->entry().keyDown("Text1(0)", key, Qt::NoModifier);
    }
};

} // namespace

// The class has Q_OBJECT inside a .cpp file, so the .moc include at the end is needed. Qt Test
// runs each private slot as a test, except a _data slot, which supplies the rows for the slot it
// is named after.
class SalesWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void viewerBringsThePostingWindowToTheFront()
    {
        SalesWindowsFixture f;
        f.md->windows().show("frmInvVw1", ShowMode::Front);
        auto* viewer = static_cast<sales::frmInvVw1*>(f.md->windows().find("frmInvVw1"));
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QString("Invoice Details"));
        QTest::mouseClick(viewer->control("Command4"), Qt::LeftButton);
        QWidget* posting = f.md->windows().find("frmPostInv");
        QVERIFY(posting);
        QCOMPARE(f.md->mdiArea()->activeSubWindow(), f.frame(posting));
        // F1 in the number box unloads the viewer, its own key closing its class: it is out of
        // the registry at once, and deleted only once the key is done with.
        const QPointer<QWidget> alive(viewer);
        viewer->control("Text10")->setFocus();
        QTest::keyClick(viewer->control("Text10"), Qt::Key_F1);
        QVERIFY(!f.md->windows().find("frmInvVw1"));
        QVERIFY(alive);
        QVERIFY(!alive->isVisible());
        // Qt's ordinary event processing leaves deferred deletions pending, so they are sent
        // explicitly here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(!alive);
        VZ_VERIFY_PROMPT(f.env);
    }

    void keysOpenAndSizeInvoiceWindows()
    {
        SalesWindowsFixture f;
        QVERIFY(f.codeKey(Qt::Key_F1));
        const QList<QWidget*> windows = f.md->windows().findAll("frmInv1");
        QCOMPARE(windows.size(), 2);
        // Picks the new window by comparing pointers, so the test does not depend on the order of
        // the list.
        QWidget* second = windows.at(0) == f.invoice ? windows.at(1) : windows.at(0);
        QVERIFY(f.frame(second)->isMaximized());
        QCOMPARE(f.md->mdiArea()->activeSubWindow(), f.frame(second));

        // The second window is in front now, but the key still goes to the first one, so that is
        // the one minimised.
        QVERIFY(f.codeKey(Qt::Key_PageDown));
        QVERIFY(f.frame(f.invoice)->isMinimized());
        QWidget* menu = f.md->windows().find("PWRD");
        QVERIFY(menu);
        // The menu window must stay registered while hidden; finding it alone would not show that
        // it is out of sight.
        QVERIFY(!f.frame(menu)->isVisible());
        QVERIFY(f.codeKey(Qt::Key_PageUp));
        QVERIFY(f.frame(f.invoice)->isMaximized());
        VZ_VERIFY_PROMPT(f.env);
    }

    void aLossIsSavedWithTheAdministratorPassword_data()
    {
        // An optional with no value stands for a cancelled box, while an empty string is an
        // accepted but blank answer. Only the blank one is told that the password is wrong.
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("refusalSaid");
        QTest::newRow("password") << std::optional<QString>("Shop") << true << false;
        QTest::newRow("wrong password") << std::optional<QString>("shop") << false << true;
        QTest::newRow("empty password") << std::optional<QString>("") << false << true;
        QTest::newRow("box cancelled") << std::optional<QString>() << false << false;
    }
    // A refused password says so: the invoice stays unsaved, which the clerk would otherwise not
    // know.
    void aLossIsSavedWithTheAdministratorPassword()
    {
        QFETCH(std::optional<QString>, typed);
        QFETCH(bool, saved);
        QFETCH(bool, refusalSaid);
        SalesWindowsFixture f;
        test::insertRow(f.env.db(), "stock",
                        {{"ItemCode", "A1"}, {"ItemName", "PANADOL"}, {"perpr", 8.0}, {"Cmp", 1}});
        sales::InvoiceEntry& e = f.invoice->entry();
        // One unit at 7.50 against the stock row's 8.00 gives 7.50 - 8.00 = -0.50, the loss in the
        // ninth cell. The list needs at least kLineColumns entries, since the loop indexes it that
        // far.
        const QStringList cells = {"0",    "A1",    "PANADOL", "1",     "0", "7.50", "7.50",
                                   "0.00", "-0.50", "0.00",    "12.00", "",  ""};
        for (int c = 0; c < sales::kLineColumns; ++c)
            e.lines().set(0, c, cells[c]);
        // The cells were filled directly, not typed, so the line count and the unsaved flag are
        // set by hand.
        e.state().LastLine = 1;
        e.state().InvSaved = false;
        e.textTyped("Text8", "1");
        f.env.prompt.expectAsk("NOT Saved", PromptAnswer::Yes);
        f.env.prompt.expectAsk("Negative Profit", PromptAnswer::Yes);
        f.env.prompt.expectInput("Password", typed);
        if (refusalSaid)
            f.env.prompt.expectMessage("Password",
                                       "The password is wrong. The invoice has not been saved.");
        QVERIFY(f.codeKey(Qt::Key_F5));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().InvSaved, saved);
        QCOMPARE(f.env.db().scalar("SELECT COUNT(*) FROM InvPar").toDouble(), saved ? 1.0 : 0.0);
    }

    // The window's own labels and buttons reach its logic: the profit panels and Exit.
    void labelsShowAndHideTheProfitPanelsAndExitCloses()
    {
        SalesWindowsFixture f;
        sales::frmInv1& w = *f.invoice;
        // Reads the entry's screen model rather than the widget, so a click has to reach the logic
        // to change the answer.
        const auto panelShown = [&w] {
            return w.entry().screen().control("SBG1(10)").visible;
        };
        QTest::mouseClick(w.control("Label2"), Qt::LeftButton);
        QVERIFY(!panelShown());
        QTest::mouseClick(w.control("Label25(2)"), Qt::LeftButton);
        QVERIFY(panelShown());
        QTest::mouseClick(w.control("SBG1(10)"), Qt::LeftButton);
        QVERIFY(!panelShown());

        // No lines: Exit closes the window without a question.
        QTest::mouseClick(w.control("Command2"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_COMPARE(f.md->windows().count("frmInv1"), 0);
        VZ_VERIFY_PROMPT(f.env);
    }

    // A return's report opens in the main window's preview; closing the preview gives the
    // invoice window's account box the focus.
    void closedReturnReportGivesTheAccountBoxTheFocus()
    {
        SalesWindowsFixture f;
        test::insertRow(f.env.db(), "InvPar", {{"InvNo", -1}, {"AccNo", 12}});
        test::insertRow(f.env.db(), "Invoice",
                        {{"InvNo", -1},
                         {"nbr", 1},
                         {"ItemName", "PANADOL"},
                         {"Ret", 2},
                         {"Tradeprice", 10.0},
                         {"Net", 22.0}});
        sales::InvoiceEntry& e = f.invoice->entry();
        e.state().ReturnInvNo = -1;
        // Starts the focus away from Text8, so finding it there at the end proves that closing the
        // preview moved it.
        e.setFocus("Text1(0)");
        QVERIFY(e.showReturnReport());
        QMdiSubWindow* preview = nullptr;
        for (QMdiSubWindow* w : f.md->mdiArea()->subWindowList()) {
            if (w->widget() && w->widget()->objectName() == "ReportPreview")
                preview = w;
        }
        QVERIFY(preview);
        // Opening the report must leave the focus alone; it moves only on close.
        QCOMPARE(e.screen().focus(), QString("Text1(0)"));
        preview->close();
        QCOMPARE(e.screen().focus(), QString("Text8"));
        VZ_VERIFY_PROMPT(f.env);
    }
};

VZ_TEST(SalesWindowsTest)
#include "tst_sales_windows.moc"
