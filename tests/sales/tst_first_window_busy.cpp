// The first sales window of a day while another workstation is in the middle of a save.

#include "InvoiceWindowRoad.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "sales/DayStepsPending.h"
#include "sales/FirstStartOfDay.h"
#include "sales/frmInv1.h"
#include "support/OtherWorkstation.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMap>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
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

// How long the window's thread leaves its posted events waiting: a thread of its own posts a ping
// every few milliseconds, and each ping that the window's thread serves tells how long it waited
// for it. A thread that serves its events (a wait's loop, the repaints served between statements)
// serves the pings; a call that holds it leaves them waiting for as long as the call. Only pings
// posted between startMeasuring and stopMeasuring count, up to the stop.
class ServedPings {
public:
    using Clock = std::chrono::steady_clock;

    ServedPings()
    {
        // The pings' timer runs in the other thread's own event loop.
        auto* beat = new QTimer;
        beat->setInterval(5);
        beat->moveToThread(&m_poster);
        QObject::connect(beat, &QTimer::timeout, beat, [this] {
            const Clock::time_point posted = Clock::now();
            QMetaObject::invokeMethod(
                &m_receiver, [this, posted] { served(posted); }, Qt::QueuedConnection);
        });
        QObject::connect(&m_poster, &QThread::started, beat, qOverload<>(&QTimer::start));
        QObject::connect(&m_poster, &QThread::finished, beat, &QObject::deleteLater);
        m_poster.start();
    }
    ~ServedPings()
    {
        m_poster.quit();
        m_poster.wait();
    }
    ServedPings(const ServedPings&) = delete;
    ServedPings& operator=(const ServedPings&) = delete;

    void startMeasuring() { m_start = Clock::now(); }
    void stopMeasuring()
    {
        if (!m_stop)
            m_stop = Clock::now();
    }
    // Serves the pings still waiting: each counts up to the stop.
    qint64 longestWaitMs()
    {
        QCoreApplication::sendPostedEvents(&m_receiver);
        return m_longestMs;
    }

private:
    void served(Clock::time_point posted)
    {
        if (!m_start || posted < *m_start || (m_stop && posted > *m_stop))
            return;
        const Clock::time_point end = m_stop ? std::min(Clock::now(), *m_stop) : Clock::now();
        m_longestMs = std::max<qint64>(
            m_longestMs,
            std::chrono::duration_cast<std::chrono::milliseconds>(end - posted).count());
    }

    QObject m_receiver;
    std::optional<Clock::time_point> m_start;
    std::optional<Clock::time_point> m_stop;
    qint64 m_longestMs = 0;
    QThread m_poster;
};

// Every table that the first sales window of a day reads or writes on a server, the day's data
// check's among them: the opening, the claim of the day, the data check with the month summary it
// writes, the year report's month row and the day's profit, for an opening of the day with the
// data check ticked (firstDayTablesAreTheOpeningsTables holds the list to the server's counts).
const char* const kFirstDayTables[] = {
    "cashinhand", "invoice",     "invpar",   "saleman",   "info",       "printinv2",  "printinv3",
    "lastinv",    "lastinv2",    "lastinv3", "chngstock", "chngstock2", "chngstock3", "topay",
    "stock",      "stockreturn", "stcard",   "partynet",  "return",     "accdet",     "partydet",
    "bank",       "bstat",       "customer", "closing",   "expenses",   "yearrep",
};

// Rows that the day's data check changes: an item name it cleans, with a Null pack size it fills;
// a supplier row without a name, which it removes; this workstation's unsaved invoice and card
// lines and a print buffer's line, which it empties. And a bank's balance, which its month summary
// reads.
void seedWhatTheCheckChanges(test::InvoiceFixture& f)
{
    Database& db = f.db();
    test::insertRow(db, "stock",
                    {{"ItemCode", "A1"},
                     {"ItemName", "BOX/10"},
                     {"Stock", 5},
                     {"perpr", 1.0},
                     {"STP", 2.0},
                     {"Tradeprice", 2.0},
                     {"Cmp", 1}});
    test::insertRow(db, "Topay", {{"AccNo", 7}, {"AMT", 10.0}});
    test::insertRow(db, "Topay", {{"AccNo", 8}, {"Name", "KEPT"}, {"AMT", 20.0}});
    const QString key = f.env.session().globals.workstationKey;
    test::insertRow(db, "LastInv", {{"SN", 1}, {"Code", "A1"}, {"CompN", key}});
    test::insertRow(db, "ChngStock", {{"SN", 1}, {"Code", "A1"}, {"CompN", key}});
    test::insertRow(db, "printinv2", {{"ItemCode", "A1"}, {"SNO", 1}});
    // A bank with an entry, whose balance the month summary reads.
    test::insertRow(db, "Bank", {{"SNO", 1}, {"Name", "CITY BANK"}});
    test::insertRow(db, "BStat", {{"nbr", 1}, {"BSNo", 1}, {"Amount", 50.0}, {"Bal", 50.0}});
}

} // namespace

class FirstWindowBusyTest : public QObject {
    Q_OBJECT
private slots:
    // The sales window's build (some four hundred controls) serves the windows' posted events on
    // its way: one posted before the build is served before the window is built.
    void windowsAreServedDuringTheBuild()
    {
        test::InvoiceFixture f;
        bool built = false;
        bool servedDuringTheBuild = false;
        QObject receiver;
        QMetaObject::invokeMethod(
            &receiver, [&] { servedDuringTheBuild = !built; }, Qt::QueuedConnection);
        const sales::frmInv1 window(f.env.session(), f.ticks, f.hooks);
        built = true;
        QCoreApplication::sendPostedEvents(&receiver);
        QVERIFY2(servedDuringTheBuild, "the build kept the posted event waiting to its end");
    }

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

    // The tables held below are those that the first sales window of a day reads or writes: the
    // server's counts of each table's scans and written rows, taken before and after such an
    // opening (with the data check ticked), name no other table, and each of them.
    void firstDayTablesAreTheOpeningsTables()
    {
        if (test::testBackend() == Backend::Sqlite)
            QSKIP("the tables are held on a server only");
        test::InvoiceFixture f;
        f.ticks.ticked.insert("mnuCHDT");
        seedWhatTheCheckChanges(f);
        // A server's counts reach the other connections once the connection that made them sends
        // them, which it does at once only from PostgreSQL 15 on.
        if (f.db().scalar("SELECT current_setting('server_version_num')::int").toLong() < 150000)
            QSKIP("the server sends its counts on its own time before PostgreSQL 15");
        const std::unique_ptr<Database> reader = f.db().openSecond();
        const auto counts = [&] {
            f.db().exec("SELECT pg_stat_force_next_flush()");
            reader->exec("SELECT pg_stat_clear_snapshot()");
            QMap<QString, qint64> byTable;
            QSqlQuery q = reader->exec(
                "SELECT relname, COALESCE(seq_scan, 0) + COALESCE(idx_scan, 0) + n_tup_ins + "
                "n_tup_upd + n_tup_del FROM pg_stat_user_tables WHERE schemaname = 'public'");
            while (q.next())
                byTable.insert(reader->read(q, 0).toText(), reader->read(q, 1).toLong());
            return byTable;
        };
        const QMap<QString, qint64> before = counts();
        {
            sales::frmInv1 window(f.env.session(), f.ticks, f.hooks);
            window.open();
        }
        const QMap<QString, qint64> after = counts();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(InfoStore(f.db()).read(InfoRow::FirstStartDayKey).toText(),
                 dayKey(f.env.clock.today()));
        QStringList touched;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (it.value() != before.value(it.key()))
                touched << it.key();
        }
        QStringList held;
        for (const char* table : kFirstDayTables)
            held << QString(table);
        QStringList unheld;
        for (const QString& table : touched) {
            if (!held.contains(table))
                unheld << table;
        }
        QStringList untouched;
        for (const QString& table : held) {
            if (!touched.contains(table))
                untouched << table;
        }
        QVERIFY2(unheld.isEmpty(), qPrintable("read or written, not held: " + unheld.join(", ")));
        QVERIFY2(untouched.isEmpty(),
                 qPrintable("held, neither read nor written: " + untouched.join(", ")));
    }

    // Another workstation holds, against every reader (a VACUUM FULL, a REINDEX, an ALTER TABLE),
    // a table that the day's first steps read or write, the data check's among them, as the clerk
    // opens the day's first sales window with the data check ticked. The window's thread serves
    // its events throughout (no statement holds it past a frame's few milliseconds), under the
    // box that says another workstation is writing, which stays up for as long as the wait (the
    // real box shows only once a wait has lasted kWaitBoxAfterMs); no box shows the database's own
    // words. Once the table is free the day's steps run whole: the day is claimed, and the data
    // check has done its work.
    void firstDayStepsWaitForATableHeldWhole_data()
    {
        QTest::addColumn<QString>("table");
        for (const char* table : kFirstDayTables)
            QTest::newRow(table) << QString(table);
    }
    void firstDayStepsWaitForATableHeldWhole()
    {
        if (test::testBackend() == Backend::Sqlite)
            QSKIP("SQLite keeps no reader out, and its writers wait for the file's lock alone");
        QFETCH(QString, table);
        test::InvoiceFixture f;
        f.ticks.ticked.insert("mnuCHDT");
        seedWhatTheCheckChanges(f);
        const QDate today = f.env.clock.today();
        // A statement's wait for a lock, shortened for the test: a wait given up (the fault)
        // ends sooner.
        f.db().setLockWait(4000);

        const std::unique_ptr<Database> other = f.db().openSecond();
        other->exec("BEGIN");
        other->exec(QString("LOCK TABLE \"%1\" IN ACCESS EXCLUSIVE MODE").arg(table));
        bool held = true;
        qint64 longestWaitMs = 0;
        // The other workstation lets go once the wait has lasted long enough for its box to show.
        f.env.prompt.whileWaiting([&](const PromptProgress&) {
            const test::ScriptedPrompt::Waited& wait = f.env.prompt.waits().last();
            if (wait.title != "Database Busy")
                return;
            longestWaitMs = std::max(longestWaitMs, wait.lastedMs);
            if (held && wait.lastedMs >= kWaitBoxAfterMs + 200) {
                other->exec("ROLLBACK");
                held = false;
            }
        });

        QPointer<sales::frmInv1> window = new sales::frmInv1(f.env.session(), f.ticks, f.hooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
        ServedPings pings;
        pings.startMeasuring();
        window->open();
        pings.stopMeasuring();
        // The opening went on without the box (or without its wait): the other lets go now.
        const bool letGoUnderTheBox = !held;
        if (held)
            other->exec("ROLLBACK");
        const std::unique_ptr<QMainWindow> main = test::showInDocumentArea(window);

        const qint64 unserved = pings.longestWaitMs();
        QVERIFY2(unserved < 200,
                 qPrintable(QString("the window served no event for %1 ms").arg(unserved)));
        for (const test::ScriptedPrompt::Shown& shown : f.env.prompt.transcript()) {
            for (const char* raw : {"ERROR", "QPSQL", "55P03", "lock timeout"})
                QVERIFY2(!shown.text.contains(raw), qPrintable(shown.title + ": " + shown.text));
        }
        QVERIFY2(letGoUnderTheBox,
                 qPrintable(QString("no \"Database Busy\" box came: the longest wait "
                                    "lasted %1 ms")
                                .arg(longestWaitMs)));
        VZ_VERIFY_PROMPT(f.env);

        // The day is claimed and its steps are done.
        InfoStore info(f.db());
        QCOMPARE(info.read(InfoRow::FirstStartDayKey).toText(), dayKey(today));
        QVERIFY(!sales::DayStepsPending(f.env.paths(), f.db()).isFor(dayKey(today)));
        QCOMPARE(info.read(InfoRow::YearRepMonthDate).toText(), today.toString(Qt::ISODate));
        QCOMPARE(test::queryRows(f.db(), "SELECT Yr, mont FROM YearRep"),
                 QStringList{QString("%1|%2").arg(today.year()).arg(today.month())});
        // What the data check writes.
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemName, Pack FROM stock"),
                 QStringList{"BOX 10|1"});
        QCOMPARE(test::queryRows(f.db(), "SELECT AccNo FROM Topay ORDER BY AccNo"),
                 (QStringList{"0", "8"}));
        QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM LastInv"), QStringList{"0"});
        QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM ChngStock"), QStringList{"0"});
        QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM printinv2"), QStringList{"0"});
        QCOMPARE(window->entry().screen().text("Label16"), QString("Inv # :1"));
        window->close();
    }

    // A table of the data check held for longer than a statement waits: the day's first steps are
    // left for the next opening, with a box that says so in words, not in the database's; the day
    // is claimed but not counted as checked, and the next opening of the sales window runs them.
    void firstDayStepsKeptOutPastTheWaitAreLeftForTheNextOpening()
    {
        if (test::testBackend() == Backend::Sqlite)
            QSKIP("SQLite keeps no reader out, and its writers wait for the file's lock alone");
        test::InvoiceFixture f;
        f.ticks.ticked.insert("mnuCHDT");
        seedWhatTheCheckChanges(f);
        const QString today = dayKey(f.env.clock.today());
        // A statement's wait for a lock, shortened for the test.
        f.db().setLockWait(1500);
        const std::unique_ptr<Database> other = f.db().openSecond();
        other->exec("BEGIN");
        other->exec("LOCK TABLE topay IN ACCESS EXCLUSIVE MODE");
        f.env.prompt.expectMessage("Database Busy");
        {
            sales::frmInv1 window(f.env.session(), f.ticks, f.hooks);
            window.open();
        }
        VZ_VERIFY_PROMPT(f.env);
        const QString told = f.env.prompt.transcript().last().text;
        QVERIFY2(told.endsWith("are left for the next opening of the sales window."),
                 qPrintable(told));
        QVERIFY2(!told.contains("ERROR") && !told.contains("55P03"), qPrintable(told));
        QCOMPARE(InfoStore(f.db()).read(InfoRow::FirstStartDayKey).toText(), today);
        QVERIFY(sales::DayStepsPending(f.env.paths(), f.db()).isFor(today));
        other->exec("ROLLBACK");
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemName FROM stock"), QStringList{"BOX/10"});
        QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM Topay WHERE Name IS NULL"),
                 QStringList{"1"});

        f.env.prompt.reset();
        {
            sales::frmInv1 window(f.env.session(), f.ticks, f.hooks);
            window.open();
        }
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(!sales::DayStepsPending(f.env.paths(), f.db()).isFor(today));
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemName FROM stock"), QStringList{"BOX 10"});
        QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*) FROM Topay WHERE Name IS NULL"),
                 QStringList{"0"});
    }

    // A table that the opening reads before the day's steps, held for longer than a statement
    // waits: the box says in words that another workstation is writing, not in the database's;
    // the day is not claimed, and the next opening runs its steps.
    void openingKeptOutPastTheWaitSaysSoInWords()
    {
        if (test::testBackend() == Backend::Sqlite)
            QSKIP("SQLite keeps no reader out");
        test::InvoiceFixture f;
        f.ticks.ticked.insert("mnuCHDT");
        seedWhatTheCheckChanges(f);
        const QString today = dayKey(f.env.clock.today());
        f.db().setLockWait(1500);
        const std::unique_ptr<Database> other = f.db().openSecond();
        other->exec("BEGIN");
        other->exec("LOCK TABLE saleman IN ACCESS EXCLUSIVE MODE");
        f.env.prompt.expectMessage("Database Busy");
        {
            sales::frmInv1 window(f.env.session(), f.ticks, f.hooks);
            window.open();
        }
        VZ_VERIFY_PROMPT(f.env);
        const QString told = f.env.prompt.transcript().last().text;
        QVERIFY2(told.contains("is in use by another workstation, which is writing to it."),
                 qPrintable(told));
        QVERIFY2(!told.contains("ERROR") && !told.contains("55P03"), qPrintable(told));
        QVERIFY(InfoStore(f.db()).read(InfoRow::FirstStartDayKey).toText() != today);
        other->exec("ROLLBACK");

        f.env.prompt.reset();
        {
            sales::frmInv1 window(f.env.session(), f.ticks, f.hooks);
            window.open();
        }
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(InfoStore(f.db()).read(InfoRow::FirstStartDayKey).toText(), today);
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemName FROM stock"), QStringList{"BOX 10"});
    }
};

VZ_TEST(FirstWindowBusyTest)
#include "tst_first_window_busy.moc"
