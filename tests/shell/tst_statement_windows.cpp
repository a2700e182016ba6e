// The statement windows open from their menu items as windows of their own over the main
// window, not in its document area and without blocking it.

#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "forms/WindowRegistry.h"
#include "shell/frmMD.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

using namespace vz;

class StatementWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void openOnTheirOwn_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("customer") << "CustDet"
                                  << "AccStatment"
                                  << "Customet Statement";
        QTest::newRow("supplier") << "mnuParty"
                                  << "frmPartyDet"
                                  << "Supplier Detal Report";
    }
    void openOnTheirOwn()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        test::TestEnv env;
        env.session();
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        frmMD md(env.session());
        QStringList modal;
        // Replaces the blocking run: a window opened as modal is noted and deleted at once, so the
        // test fails on the list below instead of waiting for someone to close it.
        md.windows().setModalRunner([&](QWidget* w) {
            modal << w->objectName();
            delete w;
        });
        md.load();
        md.Tru();
        md.show();
        md.action(item)->trigger();
        QWidget* shown = md.windows().find(window);
        QVERIFY(shown);
        QVERIFY(modal.isEmpty());
        // Having a parent and being a window go together here: the main window owns it, yet it is
        // a top-level window and not embedded in its parent.
        QVERIFY(shown->isWindow());
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->parentWidget(), &md);
        QCOMPARE(shown->windowTitle(), caption);
        for (QMdiSubWindow* frame : md.findChild<QMdiArea*>()->subWindowList())
            QVERIFY(frame->widget() != shown);
        md.action(item)->trigger(); // the open one comes forward
        QCOMPARE(md.windows().count(window), 1);
        QTest::mouseClick(shown->findChild<QWidget*>("Command2"), Qt::LeftButton);
        // Polled, because a window closed by its own button may be gone only after the event loop
        // has run. The close through the registry further down must take effect at once, so that
        // count is compared directly.
        QTRY_COMPARE(md.windows().count(window), 0);
        // The closed window must not linger in the registry, or this would find the old one
        // instead of opening it anew.
        md.action(item)->trigger();
        QCOMPARE(md.windows().count(window), 1);
        md.windows().close(window); // as the openers that close a list of windows first do
        QCOMPARE(md.windows().count(window), 0);
    }
};

VZ_TEST(StatementWindowsTest)
#include "tst_statement_windows.moc"
