// The main window's side of the remote print queue: the printing location items, kept in
// PL.sys, and the poll timer that prints the queue on a "Local Printer" workstation.

#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/WorkstationFiles.h"
#include "forms/WindowRegistry.h"
#include "printing/RemoteQueue.h"
#include "shell/OptionsModel.h"
#include "shell/frmMD.h"
#include "support/CapturePort.h"
#include "support/Doubles.h"
#include "support/LockWaitSet.h"
#include "support/OtherWorkstation.h"
#include "support/RecordingTextPage.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

using namespace vz;

namespace {

// A main window with real boxes, printing the queue into captured devices.
struct PrintingStation {
    test::TestEnv env;
    test::BoxAnswerer boxes;
    test::CapturePort port;
    test::RecordingTextPage page;
    std::unique_ptr<frmMD> md;

    PrintingStation()
    {
        env.useRealBoxes();
        env.session();
        InfoStore(db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        WorkstationFiles::createMissing(env.paths());
        start();
        RunGlobals& globals = env.session().globals;
        globals.dotMatrixLayout = 0;
        globals.dotMatrixPort = 1;
    }
    // The program starts again on this workstation.
    void start()
    {
        md.reset();
        md = std::make_unique<frmMD>(env.session());
        md->windows().setModalRunner([](QWidget* w) { delete w; });
        md->useRemotePrintDevices(port, page);
        md->load();
    }
    Database& db() { return env.db(); }
    QAction* item(const QString& name) { return md->findChild<QAction*>(name); }
    QString locationFile() const { return env.paths().path(AppPaths::Path::PrintLocationFile); }
    void saveInvoice(qint32 invNo)
    {
        test::insertRow(db(), "InvPar",
                        {{"InvNo", invNo}, {"AccNo", 12}, {"Name", "Khan"}, {"SID", 0}});
        test::insertRow(db(), "Invoice",
                        {{"InvNo", invNo},
                         {"nbr", 1},
                         {"ItemCode", "A1"},
                         {"ItemName", "PANADOL"},
                         {"Qty", 3},
                         {"Tradeprice", 10.0},
                         {"Net", 30.0}});
    }
    QStringList queue()
    {
        return test::queryRows(db(), "SELECT NBR, LC FROM RemPrint ORDER BY sno");
    }
};

} // namespace

class RemotePrintingTest : public QObject {
    Q_OBJECT
private slots:
    // "Remote Printer" writes 1 to PL.sys and moves the tick; the next start keeps it.
    void locationSurvivesARestart()
    {
        PrintingStation s;
        QVERIFY(s.item("mnuLocalPrt")->isChecked());
        s.item("mnuRemotePrt")->trigger();
        QVERIFY(s.item("mnuRemotePrt")->isChecked());
        QVERIFY(!s.item("mnuLocalPrt")->isChecked());
        QCOMPARE(WorkstationFiles::readLine(s.locationFile()), std::optional<QString>("1"));
        s.start();
        QVERIFY(s.item("mnuRemotePrt")->isChecked());
        s.item("mnuLocalPrt")->trigger();
        QCOMPARE(WorkstationFiles::readLine(s.locationFile()), std::optional<QString>("0"));
        QVERIFY(s.item("mnuLocalPrt")->isChecked());
        VZ_VERIFY_BOXES(s.boxes);
    }

    // A PL.sys that cannot be written: one box, and the ticks stay as they were.
    void unwritableLocationKeepsTheTicks()
    {
        PrintingStation s;
        QFile::remove(s.locationFile());
        QVERIFY(QDir().mkpath(s.locationFile()));
        s.boxes.expect("Printing Location", "OK");
        s.item("mnuRemotePrt")->trigger();
        VZ_VERIFY_BOXES(s.boxes);
        QVERIFY(s.boxes.allShown());
        QVERIFY(s.item("mnuLocalPrt")->isChecked());
        QVERIFY(!s.item("mnuRemotePrt")->isChecked());
        QVERIFY(!s.md->options().isTicked("mnuRemotePrt"));
    }

    // The poll runs every 4 s from the window's creation. A "Remote Printer" workstation never
    // prints the queue, not even its own rows; a "Local Printer" one prints a row a tick.
    void pollPrintsOnlyOnALocalPrinter()
    {
        PrintingStation s;
        QVERIFY(s.md->Timer1()->isActive());
        QCOMPARE(s.md->Timer1()->interval(), 4000);
        s.saveInvoice(5);
        s.item("mnuRemotePrt")->trigger();
        printing::RemoteQueue::add(s.db(), 5);
        s.md->Timer1_Timer();
        QVERIFY(s.port.opened.isEmpty());
        QCOMPARE(s.queue(), QStringList{"5|1"});
        s.item("mnuLocalPrt")->trigger();
        s.md->Timer1_Timer();
        QCOMPARE(s.port.opened, QStringList{"LPT1"});
        QVERIFY(s.port.bytes("LPT1").contains("Invoice No :5"));
        QVERIFY(s.queue().isEmpty());
        VZ_VERIFY_BOXES(s.boxes);
    }

    // Three rows print at three ticks in sno order; a refused port keeps its row until the port
    // opens again; a style with no layout removes the row and prints nothing.
    void queueWorkedOffTickByTick()
    {
        PrintingStation s;
        for (qint32 n : {1, 2, 3, 4})
            s.saveInvoice(n);
        for (qint32 n : {3, 1, 2})
            printing::RemoteQueue::add(s.db(), n);
        s.port.refused << "LPT1";
        s.boxes.expect("Print Error", "OK", "The printer port cannot be opened.");
        s.md->Timer1_Timer();
        s.md->Timer1_Timer();
        VZ_VERIFY_BOXES(s.boxes);
        QCOMPARE(s.queue(), (QStringList{"3|1", "1|1", "2|1"}));
        s.port.refused.clear();
        QStringList printed;
        for (int tick = 0; tick < 3; ++tick) {
            s.md->Timer1_Timer();
            const QByteArray bytes = s.port.bytes("LPT1");
            printed << QString::fromLatin1(bytes.mid(bytes.lastIndexOf("Invoice No :") + 12, 1));
        }
        QCOMPARE(printed, (QStringList{"3", "1", "2"}));
        QVERIFY(s.queue().isEmpty());

        s.env.session().globals.dotMatrixLayout = 7;
        printing::RemoteQueue::add(s.db(), 4);
        s.md->Timer1_Timer();
        QVERIFY(s.queue().isEmpty());
        QCOMPARE(s.port.opened.size(), 3);
        VZ_VERIFY_BOXES(s.boxes);
    }

    // A port that opens and then refuses every write (a device that takes no data) has printed
    // nothing: the row stays in the queue for a later tick, and the user hears of it once.
    void portRefusingWritesKeepsTheRow()
    {
        PrintingStation s;
        s.saveInvoice(3);
        printing::RemoteQueue::add(s.db(), 3);
        s.port.refusingWrites << "LPT1";
        s.boxes.expect("Print Error", "OK",
                       "The printer port LPT1 did not take the whole printout.");
        s.md->Timer1_Timer();
        s.md->Timer1_Timer();
        VZ_VERIFY_BOXES(s.boxes);
        QCOMPARE(s.port.opened, (QStringList{"LPT1", "LPT1"}));
        QCOMPARE(s.queue(), QStringList{"3|1"});
        s.port.refusingWrites.clear();
        s.md->Timer1_Timer();
        QVERIFY(s.port.bytes("LPT1").contains("Invoice No :3"));
        QVERIFY(s.queue().isEmpty());
        VZ_VERIFY_BOXES(s.boxes);
    }

    // A number with no invoice is reported once, by its box; no tick starts while the box is
    // up, and the next row prints at the next tick.
    void unknownNumberReportedOnce()
    {
        PrintingStation s;
        s.saveInvoice(6);
        printing::RemoteQueue::add(s.db(), 44);
        printing::RemoteQueue::add(s.db(), 6);
        s.boxes.expect("Print Error", "OK", "Invoice No 44 is not saved and cannot be printed.",
                       [&s] {
                           s.md->Timer1_Timer();
                           QVERIFY(s.port.opened.isEmpty());
                       });
        s.md->Timer1_Timer();
        VZ_VERIFY_BOXES(s.boxes);
        QVERIFY(s.boxes.allShown());
        QVERIFY(s.port.opened.isEmpty());
        QCOMPARE(s.queue(), QStringList{"6|1"});
        s.md->Timer1_Timer();
        QCOMPARE(s.port.opened, QStringList{"LPT1"});
        QVERIFY(s.queue().isEmpty());
        VZ_VERIFY_BOXES(s.boxes);
    }

    // Another workstation holds the database for a long save (or another printer holds the
    // queue's rows) through four ticks, 16 s of the poll: every tick returns at once, with the
    // queue empty as with jobs waiting, and prints nothing meanwhile; once it lets go, each job
    // prints once.
    void pollNeverWaitsForAnotherWorkstation_data()
    {
        QTest::addColumn<bool>("jobsWaiting");
        QTest::addColumn<bool>("rowsHeld");
        QTest::newRow("a save holds the lock, the queue empty") << false << false;
        QTest::newRow("a save holds the lock, two jobs waiting") << true << false;
        QTest::newRow("another printer holds the rows") << true << true;
    }
    void pollNeverWaitsForAnotherWorkstation()
    {
        QFETCH(bool, jobsWaiting);
        QFETCH(bool, rowsHeld);
        // Far below the 10-s lock wait that a statement waiting for the lock would take, and far
        // above what a tick costs on a machine busy with other builds: the test tells waiting from
        // not waiting, not how fast a tick is.
        constexpr qint64 kLongestStallMs = 2000;
        PrintingStation s;
        s.saveInvoice(5);
        s.saveInvoice(6);
        if (jobsWaiting) {
            printing::RemoteQueue::add(s.db(), 5);
            printing::RemoteQueue::add(s.db(), 6);
        }
        const QStringList queued = s.queue();
        {
            std::unique_ptr<test::OtherWorkstation> other;
            if (rowsHeld) {
                other = std::make_unique<test::OtherWorkstation>(s.db().target(), 1);
                other->db->exec("UPDATE RemPrint SET LC = LC");
            } else {
                other = std::make_unique<test::OtherWorkstation>(s.db().target());
            }
            for (int tick = 0; tick < 4; ++tick) {
                QElapsedTimer took;
                took.start();
                s.md->Timer1_Timer();
                QVERIFY2(
                    took.elapsed() < kLongestStallMs,
                    qPrintable(
                        QString("tick %1 held the window %2 ms").arg(tick).arg(took.elapsed())));
            }
            QVERIFY(s.port.opened.isEmpty());
        }
        QCOMPARE(s.queue(), queued);
        for (int tick = 0; tick < 3; ++tick)
            s.md->Timer1_Timer();
        const QByteArray bytes = s.port.bytes("LPT1");
        QCOMPARE(bytes.count("Invoice No :5"), jobsWaiting ? 1 : 0);
        QCOMPARE(bytes.count("Invoice No :6"), jobsWaiting ? 1 : 0);
        QVERIFY(s.queue().isEmpty());
        // The connection waits as long as before for the locks of other work.
        const QString lockWait = test::lockWaitOf(s.db());
        QCOMPARE(lockWait, QString(s.db().backend() == Backend::Sqlite ? "10000" : "10s"));
        VZ_VERIFY_BOXES(s.boxes);
    }

    // Another connection holds a table that the print reads (a VACUUM FULL, a REINDEX, an
    // upgrade's ALTER) through four ticks: every tick returns at once, and once it lets go each
    // job prints once.
    void pollNeverWaitsForATableThePrintReads_data()
    {
        QTest::addColumn<QString>("table");
        for (const char* table : {"Invoice", "InvPar", "info", "Saleman", "RemPrint"})
            QTest::newRow(table) << QString(table);
    }
    void pollNeverWaitsForATableThePrintReads()
    {
        QFETCH(QString, table);
        // Far below the 10-s lock wait that a statement waiting for the lock would take, and far
        // above what a tick costs on a machine busy with other builds: the test tells waiting from
        // not waiting, not how fast a tick is.
        constexpr qint64 kLongestStallMs = 2000;
        PrintingStation s;
        s.saveInvoice(5);
        s.saveInvoice(6);
        printing::RemoteQueue::add(s.db(), 5);
        printing::RemoteQueue::add(s.db(), 6);
        {
            const std::unique_ptr<Database> other = s.db().openSecond();
            if (other->backend() == Backend::Sqlite) {
                other->exec("BEGIN EXCLUSIVE");
            } else {
                other->exec("BEGIN");
                other->exec(QString("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
            }
            for (int tick = 0; tick < 4; ++tick) {
                QElapsedTimer took;
                took.start();
                s.md->Timer1_Timer();
                QVERIFY2(
                    took.elapsed() < kLongestStallMs,
                    qPrintable(
                        QString("tick %1 held the window %2 ms").arg(tick).arg(took.elapsed())));
            }
            other->exec("ROLLBACK");
        }
        for (int tick = 0; tick < 4; ++tick)
            s.md->Timer1_Timer();
        const QByteArray bytes = s.port.bytes("LPT1");
        QCOMPARE(bytes.count("Invoice No :5"), 1);
        QCOMPARE(bytes.count("Invoice No :6"), 1);
        QVERIFY(s.queue().isEmpty());
        VZ_VERIFY_BOXES(s.boxes);
    }

    // Another workstation's copy starts while invoices wait and the printing desk holds one
    // claimed: the queue stays as it is. The desk's copy, gone in the middle of that print, left
    // its claim; the desk's next start puts the row back to waiting, and every job prints once
    // more rather than never.
    void startsKeepTheQueue()
    {
        PrintingStation s;
        for (qint32 n : {5, 6, 7}) {
            s.saveInvoice(n);
            printing::RemoteQueue::add(s.db(), n);
        }
        QVERIFY(printing::RemoteQueue::claimNext(s.db(), s.env.session().globals.workstationKey));
        const QStringList held = {"5|2", "6|1", "7|1"};
        QCOMPARE(s.queue(), held);

        test::FakeSystemInfo counter(QStringLiteral("COUNTER"));
        const std::unique_ptr<AppSession> otherSession = s.env.workstationSession(counter);
        {
            test::CapturePort otherPort;
            test::RecordingTextPage otherPage;
            frmMD other(*otherSession);
            other.windows().setModalRunner([](QWidget* w) { delete w; });
            other.useRemotePrintDevices(otherPort, otherPage);
            other.load();
            QCOMPARE(s.queue(), held);
        }

        s.start();
        QCOMPARE(s.queue(), (QStringList{"5|1", "6|1", "7|1"}));
        for (int tick = 0; tick < 3; ++tick)
            s.md->Timer1_Timer();
        const QByteArray bytes = s.port.bytes("LPT1");
        for (const char* number : {"Invoice No :5", "Invoice No :6", "Invoice No :7"})
            QCOMPARE(bytes.count(number), 1);
        QVERIFY(s.queue().isEmpty());
        VZ_VERIFY_BOXES(s.boxes);
    }
};

VZ_TEST(RemotePrintingTest)

#include "tst_remote_printing.moc"
