#include "data/Database.h"
#include "data/DbError.h"
#include "data/DbHelpers.h"
#include "data/Transaction.h"
#include "data/WorkerRun.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>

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

VZ_TEST(WorkerRunTest)
#include "tst_worker_run.moc"
