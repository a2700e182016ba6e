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
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

using namespace vz;

namespace {

const QString kWaitText = "is in use by another workstation, which is writing to it.";

// A timer of the window's thread that watches for the "Database Busy" wait box while the opening
// waits: it runs only while that thread serves its events, and keeps the box's text; `onBox` runs
// once when the box is first seen, `onBoxBeat` at every beat that sees it. Between
// startMeasuring and stopMeasuring it keeps the longest time the thread went without serving
// its events.
struct WaitWatch {
    QTimer beat;
    QString boxText;
    std::function<void()> onBox;
    std::function<void()> onBoxBeat;
    QElapsedTimer sinceBeat;
    qint64 longestGapMs = 0;

    WaitWatch()
    {
        QObject::connect(&beat, &QTimer::timeout, [this] {
            measure();
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QDialog*>(top);
                if (box && box->objectName() == "WaitBox" && box->isVisible() &&
                    box->windowTitle() == "Database Busy") {
                    for (QLabel* label : box->findChildren<QLabel*>())
                        boxText = label->text();
                    if (onBox)
                        std::exchange(onBox, {})();
                    if (onBoxBeat)
                        onBoxBeat();
                }
            }
        });
        beat.start(10);
    }
    void startMeasuring() { sinceBeat.start(); }
    void stopMeasuring()
    {
        measure();
        sinceBeat.invalidate();
    }
    void measure()
    {
        if (sinceBeat.isValid())
            longestGapMs = std::max(longestGapMs, sinceBeat.restart());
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

    // Another workstation holds a table that the opening reads against every reader (what a
    // VACUUM FULL, a REINDEX or an ALTER TABLE take) as the clerk opens the day's first sales
    // window: the window's thread serves its events throughout, under the box that says another
    // workstation is writing; let go, the opening completes and the day's steps run.
    void firstWindowWaitsForATableItReads_data()
    {
        QTest::addColumn<QString>("table");
        for (const char* table : {"info", "InvPar", "Invoice", "Saleman", "CashinHand", "YearRep"})
            QTest::newRow(table) << QString(table);
    }
    void firstWindowWaitsForATableItReads()
    {
        if (test::testBackend() == Backend::Sqlite)
            QSKIP("SQLite keeps no reader out: a writer leaves the last commit readable");
        QFETCH(QString, table);
        test::InvoiceWindowRoad road;
        const QDate today = road.env.clock.today();
        // A statement's wait for a lock, shortened for the test.
        road.db().setLockWait(3000);
        const std::unique_ptr<Database> other = road.db().openSecond();
        other->exec("BEGIN");
        other->exec(QString("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
        WaitWatch watch;
        bool held = true;
        int beatsWithBox = 0;
        watch.onBoxBeat = [&] {
            // The window has waited alive under the box for a while: the other lets go.
            if (held && ++beatsWithBox == 10) {
                watch.stopMeasuring();
                other->exec("ROLLBACK");
                held = false;
            }
        };
        road.buildWindow();
        watch.startMeasuring();
        road.window->open();
        if (held)
            watch.stopMeasuring();
        road.showWindow();
        QVERIFY2(watch.longestGapMs < 200,
                 qPrintable(QString("the window waited %1 ms").arg(watch.longestGapMs)));
        QVERIFY2(!held, "no \"Database Busy\" box came");
        QVERIFY2(watch.boxText.contains(kWaitText), qPrintable(watch.boxText));
        VZ_VERIFY_BOXES(road.boxes);
        QVERIFY(!road.boxes.titles().contains("Error Informartion"));
        InfoStore info(road.db());
        QCOMPARE(info.read(InfoRow::FirstStartDayKey).toText(), dayKey(today));
        QCOMPARE(info.read(InfoRow::YearRepMonthDate).toText(), today.toString(Qt::ISODate));
        QCOMPARE(road.shown("Label16"), QString("Inv # :1"));
    }
};

VZ_TEST(FirstWindowBusyTest)
#include "tst_first_window_busy.moc"
