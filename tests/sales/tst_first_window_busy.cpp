// The first sales window of a day while another workstation is in the middle of a save.

#include "InvoiceWindowRoad.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "sales/FirstStartOfDay.h"
#include "sales/frmInv1.h"
#include "support/OtherWorkstation.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

using namespace vz;

namespace {

const QString kWaitText = "is in use by another workstation, which is writing to it.";

// A timer of the window's thread that watches for the "Database Busy" wait box while the opening
// waits: it runs only while that thread serves its events, and keeps the box's text; `onBox` runs
// once when the box is first seen.
struct WaitWatch {
    QTimer beat;
    QString boxText;
    std::function<void()> onBox;

    WaitWatch()
    {
        QObject::connect(&beat, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QDialog*>(top);
                if (box && box->objectName() == "WaitBox" && box->isVisible() &&
                    box->windowTitle() == "Database Busy") {
                    for (QLabel* label : box->findChildren<QLabel*>())
                        boxText = label->text();
                    if (onBox)
                        std::exchange(onBox, {})();
                }
            }
        });
        beat.start(10);
    }
};

} // namespace

class FirstWindowBusyTest : public QObject {
    Q_OBJECT
private slots:
    // Another workstation holds the write lock (SQLite) or the numbering lock (PostgreSQL) while
    // the clerk opens the day's first sales window: the window's thread waits with the windows
    // alive and a box that says another workstation is writing. Let go in time, the day's steps
    // run; held for longer than a statement waits, they are left for the next opening with a word,
    // and that opening runs them.
    void firstWindowWaitsForAnotherWorkstation_data()
    {
        QTest::addColumn<bool>("letGoInTime");
        QTest::newRow("let go during the wait") << true;
        QTest::newRow("held past the wait") << false;
    }
    void firstWindowWaitsForAnotherWorkstation()
    {
        QFETCH(bool, letGoInTime);
        test::InvoiceWindowRoad road;
        const bool copies = test::testBackend() == Backend::Sqlite;
        const QString today = dayKey(road.env.clock.today());
        const QString day = sales::dailyBackupFolder(road.env.paths(), road.env.clock.today());
        // A statement's wait for a lock, shortened for the test.
        road.db().setLockWait(2000);
        test::OtherWorkstation other(road.db().target());
        WaitWatch watch;
        if (letGoInTime) {
            watch.onBox = [&other] {
                other.letGo();
            };
        } else {
            road.firstOpeningDone = true;
            road.boxes.expect("Database Busy", "OK");
        }
        road.openWindow();
        VZ_VERIFY_BOXES(road.boxes);
        QVERIFY2(watch.boxText.contains(kWaitText), qPrintable(watch.boxText));
        QVERIFY(!road.boxes.titles().contains("Error Informartion"));
        const auto claimed = [&road] {
            return InfoStore(road.db()).read(InfoRow::FirstStartDayKey).toText();
        };
        if (!letGoInTime) {
            QVERIFY(road.boxes.transcript().last().text.endsWith(
                "are left for the next opening of the sales window."));
            QVERIFY(claimed() != today);
            QVERIFY(!QFileInfo::exists(day + "/QData.db"));
            other.letGo();
            road.window->close();
            road.firstOpeningDone = false;
            road.openWindow();
            VZ_VERIFY_BOXES(road.boxes);
        }
        QCOMPARE(claimed(), today);
        QCOMPARE(QFileInfo::exists(day + "/QData.db"), copies);
    }
};

VZ_TEST(FirstWindowBusyTest)
#include "tst_first_window_busy.moc"
