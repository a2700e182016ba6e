#include "data/Database.h"
#include "data/DbError.h"
#include "data/DbHelpers.h"
#include "data/KeptWorker.h"
#include "data/Transaction.h"
#include "data/WindowsServedDuringStatements.h"
#include "data/WorkerRun.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QSpontaneKeyEvent>
#include <QWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <optional>

using namespace vz;

// Long work on a worker beside the window's thread: the work has its own thread and connection, the
// window's thread waits with a box of the work's progress, and the windows' timers wait for the
// end.
class WorkerRunTest : public QObject {
    Q_OBJECT
private slots:
    void workRunsBesideTheWindowsThreadWhileTimersWait()
    {
        test::TestEnv env;
        Database& db = env.db();
        std::atomic<bool> onAnotherThread = false;
        std::atomic<bool> release = false;
        int ticksDuringWork = 0;
        int ticksInAll = 0;
        bool working = true;
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            ++ticksInAll;
            if (working)
                ++ticksDuringWork;
        });
        tick.start();
        // The work goes on only once the window's thread has waited a while.
        env.prompt.whileWaiting([&](const PromptProgress&) { release = true; });
        runOnWorker(env.session(), "Arrange", "Starting",
                    [&](Database& own, WorkerProgress& progress) {
                        onAnotherThread = QThread::currentThread() != qApp->thread();
                        progress.tell("Half way", 1, 2);
                        while (!release)
                            QThread::msleep(2);
                        QThread::msleep(60);
                        Transaction tx(own);
                        test::insertRow(own, "company", {{"SNO", 9}, {"Name", QString("Acme")}});
                        tx.commit();
                    });
        working = false;
        QVERIFY(onAnotherThread);
        QCOMPARE(ticksDuringWork, 0);
        QTRY_VERIFY(ticksInAll > 0);
        // The program's own connection reads what the work wrote.
        QCOMPARE(db.scalar("SELECT Name FROM company WHERE SNO = 9").toText(), QString("Acme"));
        QCOMPARE(env.prompt.waits().size(), 1);
        const auto& wait = env.prompt.waits().first();
        QCOMPARE(wait.title, QString("Arrange"));
        QVERIFY(!wait.answers.isEmpty());
        QVERIFY(wait.answers.first().timersWait);
        QCOMPARE(wait.answers.last().text, QString("Half way"));
        QCOMPARE(wait.answers.last().done, 1);
        QCOMPARE(wait.answers.last().total, 2);
    }

    void failureReachesTheCallerAndNothingIsWritten()
    {
        test::TestEnv env;
        Database& db = env.db();
        bool thrown = false;
        try {
            runOnWorker(env.session(), "Arrange", "Starting", [](Database& own, WorkerProgress&) {
                Transaction tx(own);
                test::insertRow(own, "company", {{"SNO", 9}});
                throw DbError("disk full");
            });
        } catch (const DbError& error) {
            thrown = error.message().contains("disk full");
        }
        QVERIFY(thrown);
        QCOMPARE(CountRecords(db, "company", "SNO = 9").toLong(), 0);
    }

    // The window manager's close of a window during the work waits for the work's end, as the
    // keys and clicks do: the window's own work is still running under the wait.
    void windowManagersCloseWaitsForTheWork()
    {
        test::TestEnv env;
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int looks = 0;
        bool openDuringWork = false;
        std::atomic<bool> release = false;
        env.prompt.whileWaiting([&](const PromptProgress&) {
            if (++looks == 1) {
                // As the window manager's close button sends it, to the platform window.
                QCloseEvent close;
                QSpontaneKeyEvent::setSpontaneous(&close);
                qApp->notify(window.windowHandle(), &close);
                return;
            }
            openDuringWork = window.isVisible();
            release = true;
        });
        runOnWorker(env.session(), "Arrange", "Starting", [&](Database&, WorkerProgress&) {
            while (!release)
                QThread::msleep(2);
        });
        QVERIFY(looks > 1);
        QVERIFY(openDuringWork);
        // The close comes once the caller of the work has gone on.
        QVERIFY(window.isVisible());
        QTRY_VERIFY(!window.isVisible());
    }

    void keptMessagesShowAfterTheWorkInTheirOrder()
    {
        test::TestEnv env;
        KeptMessages kept;
        runOnWorker(env.session(), "Check", "Checking", [&](Database&, WorkerProgress&) {
            kept.message(PromptIcon::Critical, "First", "one");
            kept.message(PromptIcon::Information, "Second", "two");
        });
        QVERIFY(env.prompt.transcript().isEmpty());
        env.prompt.expectMessage("First", "one");
        env.prompt.expectMessage("Second", "two");
        kept.showOn(env.prompt);
        VZ_VERIFY_PROMPT(env);
    }
};

// The thread and connection kept for work beside the window: the next job finds the connection
// the last one left, unless that job could have left something behind on it.
class KeptWorkerTest : public QObject {
    Q_OBJECT

    // Which connection a job ran on.
    static QString connectionOf(Database& db)
    {
        if (db.dialect().isSqlite())
            return db.qt().connectionName();
        return db.scalar("SELECT pg_backend_pid()").toText();
    }

    static QString runJob(KeptWorker& worker, Database& db,
                          const std::function<void(Database&)>& work = {})
    {
        QString connection;
        auto job = worker.start(db.target(), "Job", [&](Database& own) {
            connection = connectionOf(own);
            if (work)
                work(own);
        });
        job->wait();
        try {
            job->rethrow();
        } catch (const DbError&) {
        }
        return connection;
    }

private slots:
    void nextJobFindsTheConnectionUnlessTheLastCouldLeaveATrace_data()
    {
        QTest::addColumn<int>("lastJob");
        QTest::addColumn<bool>("kept");
        QTest::newRow("ended well") << 0 << true;
        QTest::newRow("threw") << 1 << false;
        QTest::newRow("made a temporary table") << 2 << false;
    }
    void nextJobFindsTheConnectionUnlessTheLastCouldLeaveATrace()
    {
        QFETCH(int, lastJob);
        QFETCH(bool, kept);
        test::TestEnv env;
        Database& db = env.db();
        KeptWorker& worker = db.keptWorker();
        const QString first = runJob(worker, db, [&](Database& own) {
            if (lastJob == 1) {
                Transaction tx(own);
                test::insertRow(own, "company", {{"SNO", 9}});
                throw DbError("disk full");
            }
            if (lastJob == 2)
                own.exec("CREATE TEMPORARY TABLE Scratch (n INTEGER)");
        });
        bool madeAgain = false;
        const QString second = runJob(worker, db, [&](Database& own) {
            own.exec("CREATE TEMPORARY TABLE Scratch (n INTEGER)");
            madeAgain = true;
        });
        QVERIFY(!first.isEmpty());
        QCOMPARE(second == first, kept);
        QCOMPARE(worker.connectionsOpened(), kept ? 1 : 2);
        QVERIFY(madeAgain);
        QCOMPARE(CountRecords(db, "company", "SNO = 9").toLong(), 0);
        // The temporary table of the job before is gone with its connection; this one's stays
        // only until the next.
        QCOMPARE(runJob(worker, db) == second, false);
    }

    void jobHandedWhileOneIsInHandRunsBesideIt()
    {
        test::TestEnv env;
        Database& db = env.db();
        KeptWorker& worker = db.keptWorker();
        std::atomic<bool> release = false;
        QString firstConnection;
        auto first = worker.start(db.target(), "First", [&](Database& own) {
            firstConnection = connectionOf(own);
            while (!release)
                QThread::msleep(2);
        });
        QString secondConnection;
        auto second = worker.start(db.target(), "Second", [&](Database& own) {
            secondConnection = connectionOf(own);
        });
        QVERIFY(second->wait(QDeadlineTimer(30000)));
        QVERIFY(!first->wait(QDeadlineTimer(0)));
        release = true;
        QVERIFY(first->wait(QDeadlineTimer(30000)));
        QVERIFY(!secondConnection.isEmpty());
        QVERIFY(firstConnection != secondConnection);
        QCOMPARE(worker.connectionsOpened(), 1);
        // The kept thread is free again and keeps its connection.
        QCOMPARE(runJob(worker, db), firstConnection);
    }

    void connectionEndedByTheServerIsOpenedAgain()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.dialect().isSqlite())
            QSKIP("an SQLite file's connection is not ended from outside");
        KeptWorker& worker = db.keptWorker();
        const QString first = runJob(worker, db);
        db.scalar("SELECT pg_terminate_backend(?, 5000)", {Value(first.toLongLong())});
        qint64 rows = -1;
        const QString second = runJob(worker, db, [&](Database& own) {
            rows = own.scalar("SELECT COUNT(*) FROM info").toLong();
        });
        QVERIFY(second != first);
        QVERIFY(rows > 0);
        QCOMPARE(worker.connectionsOpened(), 2);
    }
};

// Work that stays on the window's thread and the program's own connection (the start's kept
// writes, the first sales window's data check): while one of its statements reads for long, the
// windows' posted events get through, and a statement they would run on the connection fails at
// once as busy. Without the guard, and on PostgreSQL, they wait for the statement's end.
class WindowsServedDuringStatementsTest : public QObject {
    Q_OBJECT
private slots:
    void postedEventsGetThroughALongRead_data()
    {
        QTest::addColumn<bool>("guarded");
        QTest::newRow("guarded") << true;
        QTest::newRow("unguarded") << false;
    }
    void postedEventsGetThroughALongRead()
    {
        QFETCH(bool, guarded);
        test::TestEnv env;
        Database& db = env.db();
        const bool served = guarded && db.dialect().isSqlite();
        bool readDone = false;
        bool ranDuringTheRead = false;
        QString refused;
        QObject receiver;
        QMetaObject::invokeMethod(
            &receiver,
            [&] {
                ranDuringTheRead = !readDone;
                try {
                    db.scalar("SELECT COUNT(*) FROM info");
                } catch (const DbError& e) {
                    refused = e.message();
                }
            },
            Qt::QueuedConnection);
        {
            std::optional<WindowsServedDuringStatements> guard;
            if (guarded)
                guard.emplace(db);
            db.scalar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                      "3000000) SELECT COUNT(*) FROM n");
            readDone = true;
        }
        QCoreApplication::processEvents();
        QCOMPARE(ranDuringTheRead, served);
        if (served)
            QVERIFY2(refused.startsWith("database is locked"), qPrintable(refused));
        else
            QVERIFY2(refused.isEmpty(), qPrintable(refused));
        // The connection is the program's again.
        QVERIFY(db.scalar("SELECT COUNT(*) FROM info").toLong() > 0);
    }
};

VZ_TEST(WorkerRunTest)
VZ_TEST(KeptWorkerTest)
VZ_TEST(WindowsServedDuringStatementsTest)
#include "tst_worker_run.moc"
