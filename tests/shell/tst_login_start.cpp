#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/WorkstationFiles.h"
#include "forms/WindowRegistry.h"
#include "shell/PWRD.h"
#include "shell/frmMD.h"
#include "support/DocumentWindowRoad.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace vz;

namespace {

// The program as it starts: the main window loaded, then shown maximised, with real message
// boxes. `loginPassword` switches the login on with that password.
struct StartedProgram {
    test::TestEnv env;
    test::BoxAnswerer boxes;
    std::unique_ptr<frmMD> md;

    explicit StartedProgram(std::optional<QString> loginPassword = std::nullopt)
    {
        env.useRealBoxes();
        env.session();
        InfoStore info(env.db());
        info.write(InfoRow::LoginPasswordOn, Value(loginPassword ? "1" : "0"));
        // Today's first invoice window has been opened already: no backup copy here.
        info.write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        WorkstationFiles::createMissing(env.paths());
        WorkstationFiles::writeLine(env.paths().path(AppPaths::Path::LoginPasswordFile),
                                    loginPassword.value_or(QString()));
        md = std::make_unique<frmMD>(env.session());
        md->load();
        md->showMaximized();
        md->activateWindow();
    }
    // The main window has the keyboard, and what its showing set going is done.
    bool ready()
    {
        const bool active = QTest::qWaitForWindowActive(md.get());
        test::keys::settle();
        return active;
    }
    // The box answerer hands the keyboard back to the main window once a box is gone, as a
    // window manager would.
    bool boxGone()
    {
        test::keys::settle();
        return md->isActiveWindow();
    }
    PWRD* screen() { return qobject_cast<PWRD*>(md->windows().find("PWRD")); }
    QWidget* control(const char* name) { return screen()->findChild<QWidget*>(name); }
    // The classes of the open child windows.
    QStringList openWindows() const
    {
        QStringList names;
        for (QMdiSubWindow* frame : md->mdiArea()->subWindowList())
            names << frame->widget()->objectName();
        return names;
    }
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

// Fails when the window's frame is not maximised over the whole MDI area (past it where the
// area is smaller than the window's controls: the area scrolls then).
bool fillsTheArea(const frmMD& md, QWidget* window, QString* why)
{
    const QMdiSubWindow* frame = nullptr;
    for (QMdiSubWindow* f : md.mdiArea()->subWindowList()) {
        if (f->widget() == window)
            frame = f;
    }
    const QRect viewport = md.mdiArea()->viewport()->rect();
    const QRect filled(QPoint(0, 0), viewport.size().expandedTo(window->minimumSize()));
    if (!frame || !frame->isMaximized() || frame->geometry() != filled || viewport.width() < 600) {
        *why = frame ? QStringLiteral("frame %1x%2 at %3,%4, maximised %5, viewport %6x%7")
                           .arg(frame->width())
                           .arg(frame->height())
                           .arg(frame->x())
                           .arg(frame->y())
                           .arg(frame->isMaximized())
                           .arg(viewport.width())
                           .arg(viewport.height())
                     : QStringLiteral("no frame");
        return false;
    }
    return true;
}

#define VERIFY_FILLS(md, window)                                                                   \
    do {                                                                                           \
        QString why;                                                                               \
        QVERIFY2(fillsTheArea(md, window, &why), qPrintable(why));                                 \
    } while (false)

// True when the whole widget lies inside the visible part of the window that holds it.
bool wholeOnScreen(QWidget* widget, QWidget* window)
{
    const QRect r(widget->mapTo(window, QPoint()), widget->size());
    return widget->isVisible() && window->rect().contains(r);
}

} // namespace

class LoginStartTest : public QObject {
    Q_OBJECT
private slots:
    void mainMenuFillsTheWindowAtStartAndAfterCtrlM()
    {
        StartedProgram p;
        QVERIFY(p.ready());
        PWRD* screen = p.screen();
        QVERIFY(screen);
        VERIFY_FILLS(*p.md, screen);
        QVERIFY(!p.control("Frame3")->isVisible());
        for (int item = 1; item <= PWRD::kItems; ++item)
            QVERIFY2(wholeOnScreen(screen->itemLabel(item), screen),
                     qPrintable(QString::number(item)));
        QCOMPARE(test::keys::focusName(), QString("Text11"));

        // Item 4 by its hot key, then back by Ctrl+M.
        test::keys::press(Qt::Key_4);
        p.settle();
        QCOMPARE(p.openWindows(), QStringList{"frmInvVw1"});
        VERIFY_FILLS(*p.md, p.md->windows().find("frmInvVw1"));
        QTest::keyClick(p.md.get(), Qt::Key_M, Qt::ControlModifier);
        p.settle();
        QVERIFY(p.screen());
        VERIFY_FILLS(*p.md, p.screen());
        QVERIFY(wholeOnScreen(p.screen()->itemLabel(9), p.screen()));

        // Restored to a frame by hand, it fills the window again however it is shown next.
        const auto restore = [&p] {
            p.md->mdiArea()->activeSubWindow()->showNormal();
            p.settle();
            const QMdiSubWindow* frame = p.md->mdiArea()->activeSubWindow();
            QVERIFY(!frame->isMaximized());
            QVERIFY(frame->height() > 200); // a window, not a bare title bar
        };
        restore();
        p.md->toolbarButton("1a")->trigger();
        VERIFY_FILLS(*p.md, p.screen());
        restore();
        p.md->windows().show("PWRD", ShowMode::Plain);
        VERIFY_FILLS(*p.md, p.screen());
        restore();
        p.md->action("Menue")->trigger();
        p.settle();
        VERIFY_FILLS(*p.md, p.screen());
        VZ_VERIFY_BOXES(p.boxes);
    }

    void nothingPassesTheLoginFrameButThePassword()
    {
        StartedProgram p(QString("SHOP"));
        QVERIFY(p.ready());
        PWRD* screen = p.screen();
        VERIFY_FILLS(*p.md, screen);
        QWidget* loginFrame = p.control("Frame3");
        QVERIFY(wholeOnScreen(loginFrame, screen));
        QVERIFY(wholeOnScreen(p.control("Text1"), screen));
        QCOMPARE(test::keys::focusName(), QString("Text1"));
        // Nothing of the menu shows through the login frame.
        for (int item = 1; item <= PWRD::kItems; ++item) {
            QLabel* label = screen->itemLabel(item);
            const QPoint centre = label->mapTo(screen, label->rect().center());
            QVERIFY2(!label->isVisible() ||
                         !loginFrame->geometry().intersects(
                             QRect(label->mapTo(screen, QPoint()), label->size())) ||
                         screen->childAt(centre) != label,
                     qPrintable(QString::number(item)));
        }

        // Clicks on the items, their Enter and hot keys, and the main window's shortcuts.
        for (int item = 1; item <= 8; ++item) {
            QTest::mouseClick(screen->itemLabel(item), Qt::LeftButton);
            QTest::keyClick(screen->itemBox(item), Qt::Key_Return);
            QTest::keyClick(screen->itemBox(item), Qt::Key(Qt::Key_0 + item));
            QTest::keyClick(screen->itemBox(item), Qt::Key(Qt::Key_0 + item), Qt::KeypadModifier);
        }
        QTest::keyClick(p.md.get(), Qt::Key_I, Qt::ControlModifier);
        test::keys::press(Qt::Key_I, Qt::ControlModifier);
        test::keys::press(Qt::Key_M, Qt::ControlModifier);
        test::keys::press(Qt::Key_W, Qt::ControlModifier);
        test::keys::press(Qt::Key_F4, Qt::ControlModifier); // the frame's own close key
        p.settle();
        QCOMPARE(p.openWindows(), QStringList{"PWRD"});
        QVERIFY(!p.md->menusEnabled());
        QVERIFY(!p.env.appExit.requested());
        QVERIFY(loginFrame->isVisible());

        // A wrong and an empty password are refused; the right one, in any case, passes.
        p.boxes.expect("Invalid PassWord", "OK", "PassWord is invalid. Can not Login");
        test::keys::typeEnter("shoe");
        QVERIFY(p.boxGone());
        QCOMPARE(test::keys::focusName(), QString("Text1"));
        p.boxes.expect("Invalid PassWord", "OK", "PassWord is invalid. Can not Login");
        test::keys::press(Qt::Key_Backspace); // the wrong text is selected: this empties the box
        test::keys::enter();
        QVERIFY(p.boxes.allShown());
        QVERIFY(p.boxGone());
        QCOMPARE(test::keys::focusName(), QString("Text1"));
        QVERIFY(!p.md->menusEnabled());
        QCOMPARE(p.openWindows(), QStringList{"PWRD"});

        test::keys::typeEnter("shop");
        QVERIFY(!loginFrame->isVisible());
        QVERIFY(p.md->menusEnabled());
        QVERIFY(p.control("Label11")->isVisible());
        QCOMPARE(test::keys::focusName(), QString("Text11"));
        for (int item = 1; item <= PWRD::kItems; ++item)
            QVERIFY(wholeOnScreen(screen->itemLabel(item), screen));

        // Now the menu answers: Ctrl+I opens the invoice window, maximised, and Ctrl+W, the
        // frame's own close key elsewhere, opens the invoice viewer.
        QTest::keyClick(p.md.get(), Qt::Key_I, Qt::ControlModifier);
        p.settle();
        QVERIFY(p.openWindows().contains("frmInv1"));
        VERIFY_FILLS(*p.md, p.md->windows().find("frmInv1"));
        test::keys::press(Qt::Key_W, Qt::ControlModifier);
        p.settle();
        QVERIFY(p.openWindows().contains("frmInvVw1"));
        VZ_VERIFY_BOXES(p.boxes);
    }

    void passwordScreenOfTheMenuIsABarrierToo()
    {
        StartedProgram p(QString("SHOP"));
        QVERIFY(p.ready());
        test::keys::typeEnter("shop");
        p.md->action("mnuMPW")->trigger();
        p.settle();
        PWRD* screen = p.screen();
        VERIFY_FILLS(*p.md, screen);
        QVERIFY(p.control("Frame3")->isVisible());
        QCOMPARE(test::keys::focusName(), QString("Text1"));
        QTest::mouseClick(screen->itemLabel(1), Qt::LeftButton);
        QTest::keyClick(screen->itemBox(1), Qt::Key_Return);
        QTest::keyClick(screen->itemBox(2), Qt::Key_1);
        p.settle();
        QCOMPARE(p.openWindows(), QStringList{"PWRD"});
        test::keys::typeEnter("Shop");
        QVERIFY(!p.control("Frame3")->isVisible());
        test::keys::press(Qt::Key_4);
        p.settle();
        QCOMPARE(p.openWindows(), QStringList{"frmInvVw1"});
        VZ_VERIFY_BOXES(p.boxes);
    }

    void screenShowsWhatItsLogicSays()
    {
        StartedProgram p(QString("SHOP"));
        QVERIFY(p.ready());
        PWRD* screen = p.screen();
        QCOMPARE(test::controlsOutOfStep(*screen, screen->menu().screen()), QStringList());
        QTest::mouseClick(p.control("Command3"), Qt::LeftButton); // the change face and back
        QCOMPARE(test::keys::focusName(), QString("Text2"));
        QCOMPARE(test::controlsOutOfStep(*screen, screen->menu().screen()), QStringList());
        QTest::mouseClick(p.control("Command5"), Qt::LeftButton);
        QCOMPARE(test::keys::focusName(), QString("Text1"));
        test::keys::typeEnter("shop");
        QCOMPARE(test::controlsOutOfStep(*screen, screen->menu().screen()), QStringList());
        VZ_VERIFY_BOXES(p.boxes);
    }
};

VZ_TEST(LoginStartTest)
#include "tst_login_start.moc"
