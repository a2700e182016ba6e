#include "data/AppDatabase.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "data/PageCheck.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "data/StartupCheck.h"
#include "data/WriteGate.h"
#include "forms/WindowRegistry.h"
#include "platform/OwnerOnlyFiles.h"
#include "sales/FirstStartOfDay.h"
#include "shell/StartSteps.h"
#include "shell/frmMD.h"
#include "shell/frmStart.h"
#include "support/DamagedPages.h"
#include "support/LockWaitSet.h"
#include "support/OtherWorkstation.h"
#include "support/SampleRows.h"
#include "support/TestDatabases.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <future>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace vz;

namespace {

// The program started as its entry starts it, with a real main window behind the start window,
// on a database that other workstations share: SQLite, or PostgreSQL through a service named in
// the connection file.
struct StartedOnSharedDatabase {
    test::TestEnv env;
    QTemporaryDir serviceDir;
    DatabaseTarget target;
    std::unique_ptr<AppSession> session;
    std::unique_ptr<frmMD> md;
    std::unique_ptr<frmStart> start;
    int opened = 0;

    explicit StartedOnSharedDatabase(bool realBoxes = false)
    {
        if (realBoxes)
            env.useRealBoxes();
        if (test::testBackend() == Backend::Postgres)
            pointAtPostgres();
        std::unique_ptr<Database> db = openAppDatabase(env.paths());
        target = db->target();
        // Work for every step of the main window's load: a stale day total, an empty cash row,
        // a remote print claimed by a copy that is gone.
        InfoStore info(*db);
        info.write(InfoRow::ProfitDayKey, Value("1"));
        info.write(InfoRow::DayProfit, Value("555"));
        info.write(InfoRow::RunningCopies, Value("4"));
        db->exec("INSERT INTO CashinHand (SNO, Inc, Out) VALUES (9, 0, 0)");
        db->exec("INSERT INTO RemPrint (sno, LC, NBR) VALUES (1, 2, 7)");
        db.reset();
        newStart();
    }
    ~StartedOnSharedDatabase()
    {
        endRun();
        qunsetenv("PGSERVICEFILE");
    }

    void newStart()
    {
        session = std::make_unique<AppSession>(env.services());
        session->globals.startLockWaitMs = 50;
        start = std::make_unique<frmStart>(*session, [this](AppSession& s) {
            md = std::make_unique<frmMD>(s);
            md->load();
            md->showMaximized();
            ++opened;
        });
    }
    // The run's windows and connections closed, as at the program's end.
    void endRun()
    {
        start.reset();
        md.reset();
        session.reset();
    }

    void pointAtPostgres()
    {
        const QString dbname = test::freshDatabase({}).pgConnectOptions.section('=', 1);
        QFile services(serviceDir.path() + "/pg_service.conf");
        QVERIFY(services.open(QIODevice::WriteOnly));
        services.write(QString("[vzstart]\ndbname=%1\n").arg(dbname).toUtf8());
        services.close();
        qputenv("PGSERVICEFILE", services.fileName().toUtf8());
        QDir().mkpath(env.paths().stateRoot());
        QFile conf(env.paths().path(AppPaths::Path::ConnectionFile));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[postgresql]\nservice=vzstart\n");
    }

    // The 31 ticks of the start window's timer: the last one opens the main window.
    void handOver()
    {
        for (int i = 0; i < 31; ++i)
            start->tick();
    }
    // The answer of the search of the file's pages, which lets the writes that the start kept
    // meanwhile run (at once where no search runs).
    void searchAnswered()
    {
        PageCheck* check = session ? session->pageCheck.get() : nullptr;
        if (!check || check->isFinished())
            return;
        QSignalSpy searched(check, &PageCheck::finished);
        QVERIFY(searched.wait(60000));
    }

    // Day total, empty cash rows, claimed queue rows and running copies, read back.
    QString state() const
    {
        auto db = Database::open(target);
        InfoStore info(*db);
        return QStringList{
            info.read(InfoRow::DayProfit).toText(),
            db->scalar("SELECT COUNT(*) FROM CashinHand WHERE Inc = 0 AND Out = 0").toText(),
            db->scalar("SELECT COUNT(*) FROM RemPrint WHERE LC = 2").toText(),
            info.read(InfoRow::RunningCopies).toText()}
            .join(' ');
    }
    static QString seeded() { return "555 1 1 4"; }
    // Every step ran once: day total reset, cash row cleared, the claim left by an earlier copy
    // waiting again, one more running copy.
    static QString complete() { return "0 0 0 5"; }

    QByteArray bytes() const
    {
        return target.backend == Backend::Sqlite ? test::fileBytes(target.sqliteFile)
                                                 : QByteArray();
    }
    QString lastBoxText() const { return env.prompt.transcript().last().text; }
};

// A timer of the window's thread that beats whenever that thread runs its events.
struct Heartbeat {
    QTimer beat;
    bool beaten = false;

    Heartbeat()
    {
        QObject::connect(&beat, &QTimer::timeout, [this] { beaten = true; });
        beat.start(0);
    }
    void stop() { beat.stop(); }
    // True when it beat since the last question.
    bool beatSinceAsked() { return std::exchange(beaten, false); }
};

// The search of the file's pages held before it reads a page, until the test lets it go (or, so
// that a test never hangs, ten seconds have passed).
struct HeldPageSearch {
    std::promise<void> go;
    std::shared_future<void> letGo = go.get_future().share();
    bool released = false;

    explicit HeldPageSearch(AppSession& session)
    {
        session.beforePageSearch = [wait = letGo] {
            wait.wait_for(std::chrono::seconds(10));
        };
    }
    ~HeldPageSearch() { release(); }
    void release()
    {
        if (!released)
            go.set_value();
        released = true;
    }
};

// Another workstation holding a settings row (and on SQLite the write lock) from a thread of its
// own, until the test lets it go (or, so that a test never hangs, five seconds have passed).
struct RowHeldElsewhere {
    std::promise<void> go;
    std::thread holder;

    RowHeldElsewhere(const DatabaseTarget& target, int settingsRow)
    {
        std::promise<void> held;
        std::future<void> heldNow = held.get_future();
        holder = std::thread([this, target, settingsRow, &held, letGo = go.get_future()] {
            test::OtherWorkstation other(target, settingsRow);
            held.set_value();
            letGo.wait_for(std::chrono::seconds(5));
        });
        heldNow.wait();
    }
    ~RowHeldElsewhere()
    {
        release();
        holder.join();
    }
    void release()
    {
        if (!released)
            go.set_value();
        released = true;
    }
    bool released = false;
};

// Root passes over permission bits. While this lives, the test's thread gives up that power, so
// that a read-only file or folder is read-only to it as to any user; it takes it back at the end.
class PermissionBitsApply {
public:
    PermissionBitsApply()
    {
        if (geteuid() != 0)
            return;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~PermissionBitsApply()
    {
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
    }
    bool apply() const { return geteuid() != 0 || m_dropped; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

} // namespace

class StartDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void busyDatabaseAtStart_data()
    {
        QTest::addColumn<bool>("wait");
        QTest::newRow("waits until the other workstation lets go") << true;
        QTest::newRow("gives up") << false;
    }
    void busyDatabaseAtStart()
    {
        QFETCH(bool, wait);
        StartedOnSharedDatabase p;
        const QByteArray bytes = p.bytes();
        auto other = std::make_unique<test::OtherWorkstation>(p.target);
        bool startWindowShown = false;
        p.env.prompt.expectAsk("Database Busy", wait ? PromptAnswer::Yes : PromptAnswer::No, {},
                               [&] {
                                   startWindowShown = p.start->isVisible();
                                   if (wait)
                                       other->letGo();
                               });
        const bool loaded = p.start->load();
        QVERIFY(startWindowShown);
        QCOMPARE(p.env.prompt.transcript().first().icon, PromptIcon::Warning);
        const QString named = p.target.backend == Backend::Sqlite
                                  ? "The database file \"" + p.target.sqliteFile + "\""
                                  : QString("The PostgreSQL database of service \"vzstart\"");
        QCOMPARE(p.lastBoxText(), named + " is in use by another workstation, which is writing to "
                                          "it.\n\nYes: wait for it and try again.\nNo: give up "
                                          "and close the program.");

        if (!wait) {
            QVERIFY(!loaded);
            QCOMPARE(p.env.appExit.code().value_or(-1), 0);
            QVERIFY(!p.start->isVisible());
            other.reset();
            QCOMPARE(p.state(), StartedOnSharedDatabase::seeded());
            QVERIFY(p.bytes() == bytes);
            VZ_VERIFY_PROMPT(p.env);
            return;
        }
        QVERIFY(loaded);
        p.handOver();
        p.searchAnswered();
        QCOMPARE(p.opened, 1);
        QVERIFY(p.md->isVisible());
        QVERIFY(!p.env.appExit.requested());
        QCOMPARE(p.state(), StartedOnSharedDatabase::complete());
        VZ_VERIFY_PROMPT(p.env);
    }

    // The check passed, then another workstation took the lock before the main window's load
    // wrote anything: no step is skipped for it.
    void busyWhileTheMainWindowLoads_data()
    {
        QTest::addColumn<bool>("wait");
        // The settings row the other workstation changes: on SQLite that takes the write lock of
        // the whole file, on PostgreSQL the lock of that row alone.
        QTest::addColumn<int>("heldRow");
        QTest::newRow("waits, then every step runs") << true << int(InfoRow::DayProfit);
        QTest::newRow("gives up, the main window never opens") << false << int(InfoRow::DayProfit);
        // The options are loaded after the other steps have written: a lock on a row that only
        // they write stops the start there.
        QTest::newRow("waits for a settings row the options write")
            << true << int(InfoRow::StartReset36);
    }
    void busyWhileTheMainWindowLoads()
    {
        QFETCH(bool, wait);
        QFETCH(int, heldRow);
        if (heldRow == InfoRow::StartReset36 && test::testBackend() != Backend::Postgres)
            QSKIP("only PostgreSQL locks single rows; SQLite's lock is the rows above");
        StartedOnSharedDatabase p;
        QVERIFY(p.start->load());
        test::OtherWorkstation other(p.target, heldRow);
        p.env.prompt.expectAsk("Database Busy", wait ? PromptAnswer::Yes : PromptAnswer::No, {},
                               [&] {
                                   if (wait)
                                       other.letGo();
                               });
        p.handOver();
        // While the file's pages are searched, the steps that write are kept until the answer,
        // and the main window shows before the question comes.
        const bool kept = p.session->pageCheck != nullptr;
        p.searchAnswered();
        VZ_VERIFY_PROMPT(p.env); // the question, and no "Data Validation"
        if (wait) {
            QCOMPARE(p.opened, 1);
            QVERIFY(!p.env.appExit.requested());
            QCOMPARE(p.state(), StartedOnSharedDatabase::complete());
            // Back to the normal wait once the load is over.
            Database& db = p.session->db();
            const QString lockWait = test::lockWaitOf(db);
            QCOMPARE(lockWait, QString(db.backend() == Backend::Sqlite ? "10000" : "10s"));
            return;
        }
        QCOMPARE(p.opened, kept ? 1 : 0);
        QVERIFY(kept || !p.md || !p.md->isVisible());
        QCOMPARE(p.env.appExit.code().value_or(-1), 0);
        other.letGo();
        QCOMPARE(p.state(), StartedOnSharedDatabase::seeded());
    }

    void damagedPageIsRefusedAndTheFileLeftAlone()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("damaged pages are an SQLite file's matter");
        StartedOnSharedDatabase p;
        const int page = test::damageRootPage(p.target.sqliteFile, "info");
        QVERIFY(page > 1);
        const QByteArray bytes = p.bytes();

        p.env.prompt.expectMessage("Data Validation");
        QVERIFY(!p.start->load());
        VZ_VERIFY_PROMPT(p.env);
        QCOMPARE(p.env.prompt.transcript().first().icon, PromptIcon::Critical);
        const QString text = p.lastBoxText();
        QVERIFY2(text.startsWith("11  *** in database main ***\nPage " + QString::number(page)),
                 qPrintable(text));
        QVERIFY2(text.contains("\n\nThe database file \"" + p.target.sqliteFile +
                               "\" is damaged. Close the program on every workstation and put "
                               "the last good backup copy of the file in its place."),
                 qPrintable(text));
        QCOMPARE(p.env.appExit.code().value_or(-1), 1);
        QCOMPARE(p.opened, 0);
        QVERIFY(p.bytes() == bytes);
    }

    // Every start, the day's first as its later ones, shows the main window without waiting for
    // the search of the file's pages: they are read in the background from the moment the
    // database is open. A page damaged since the last start ends the program in the "Data
    // Validation" box with nothing written, not even the start's own steps (the running copies
    // counted): every write made while the search runs waits for its answer, and the file is left
    // byte for byte as it was. A sound file goes on without a box. The start's own writes are kept
    // until the search answers, or until the program's next statement, whichever comes first.
    void everyStartSearchesThePagesInTheBackground_data()
    {
        QTest::addColumn<bool>("firstOfTheDay");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("writeBeforeAnswer");
        QTest::newRow("first start, a table damaged") << true << true << true;
        QTest::newRow("first start, a sound file, a write before the answer")
            << true << false << true;
        QTest::newRow("later start, a table damaged since the first start")
            << false << true << true;
        QTest::newRow("later start, a sound file, a write before the answer")
            << false << false << true;
        QTest::newRow("later start, a sound file, the answer first") << false << false << false;
    }
    void everyStartSearchesThePagesInTheBackground()
    {
        QFETCH(bool, firstOfTheDay);
        QFETCH(bool, damaged);
        QFETCH(bool, writeBeforeAnswer);
        const bool sqlite = test::testBackend() == Backend::Sqlite;
        if ((damaged || !writeBeforeAnswer) && !sqlite)
            QSKIP("damaged pages are an SQLite file's matter");
        StartedOnSharedDatabase p;
        // The running copies counted by this run's start, and by the first start before it.
        const int copies = firstOfTheDay ? 5 : 6;
        const QString before =
            QString("%1 %2").arg(firstOfTheDay ? "555 1 1" : "0 0 0").arg(copies - 1);
        if (!firstOfTheDay) {
            QVERIFY(p.start->load());
            p.handOver();
            p.searchAnswered();
            QCOMPARE(p.opened, 1);
            p.endRun();
            p.newStart();
        }
        // A table that no step of the start reads.
        if (damaged)
            QVERIFY(test::damageRootPage(p.target.sqliteFile, "YearRep") > 0);
        const QByteArray bytes = p.bytes();

        QVERIFY(p.start->load());
        p.handOver();
        QCOMPARE(p.opened, firstOfTheDay ? 1 : 2);
        QVERIFY(p.md->isVisible());
        QVERIFY(!p.env.appExit.requested());
        const QString after = QString("0 0 0 %1").arg(copies);
        if (!sqlite) {
            QVERIFY(!p.session->pageCheck); // the server has no pages to read
            QCOMPARE(p.state(), after);
            VZ_VERIFY_PROMPT(p.env);
            return;
        }
        PageCheck* check = p.session->pageCheck.get();
        QVERIFY(check);
        QSignalSpy searched(check, &PageCheck::finished);
        if (damaged)
            p.env.prompt.expectMessage("Data Validation");
        // The main window is up and nothing of this start is in the file yet.
        QVERIFY(!check->isFinished());
        QVERIFY(p.session->heldWrites && p.session->heldWrites->kept() > 0);
        QCOMPARE(p.state(), before);
        if (!writeBeforeAnswer) {
            QVERIFY(searched.wait(60000));
            QCOMPARE(p.state(), after);
        }

        QString refusal;
        try {
            InfoStore(p.session->db()).write(InfoRow::DayProfit, Value("777"));
        } catch (const DbError& e) {
            refusal = e.code();
        }
        QCOMPARE(refusal, QString(damaged ? "11" : ""));
        if (!check->isFinished())
            QVERIFY(searched.wait(60000));
        VZ_VERIFY_PROMPT(p.env);
        if (!damaged) {
            QVERIFY(!p.env.appExit.requested());
            QCOMPARE(p.state(), QString("777 0 0 %1").arg(copies));
            return;
        }
        QCOMPARE(p.env.prompt.transcript().first().icon, PromptIcon::Critical);
        const QString text = p.lastBoxText();
        QVERIFY2(text.startsWith("11  *** in database main ***\n"), qPrintable(text));
        QVERIFY2(text.contains("\n\nThe database file \"" + p.target.sqliteFile +
                               "\" is damaged. Close the program on every workstation"),
                 qPrintable(text));
        QCOMPARE(p.env.appExit.code().value_or(-1), 1);
        // Nothing of this run gets through any more, not even on the report connection.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 p.session->reportConnection->exec(
                                     "INSERT INTO RemPrint (sno, LC, NBR) VALUES (2, 1, 8)"));
        p.endRun();
        QVERIFY(p.bytes() == bytes);
        QCOMPARE(p.state(), before);
    }

    // The clerk opens the sales window while the file's pages are still searched: its first write
    // waits for the answer with the windows alive (their timers run; keys wait their turn) and a
    // box that says what it waits for and how far the search is. A sound file's window then opens
    // with everything written; on a damaged one the "Data Validation" box is the only box.
    void salesWindowWaitsForTheSearchWithTheWindowsAlive_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("a sound file") << false;
        QTest::newRow("a table damaged") << true;
    }
    void salesWindowWaitsForTheSearchWithTheWindowsAlive()
    {
        QFETCH(bool, damaged);
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("the server has no pages to search");
        StartedOnSharedDatabase p;
        // More pages than the copy keeps in its memory: most of them reach its file as they are
        // copied.
        test::makeLongToCopy(*Database::open(p.target));
        if (damaged)
            QVERIFY(test::damageRootPage(p.target.sqliteFile, "YearRep") > 0);
        const QByteArray bytes = p.bytes();
        const qint64 pages = Database::open(p.target)->scalar("PRAGMA page_count").toLong();
        HeldPageSearch search(*p.session);
        QVERIFY(p.start->load());
        p.handOver();
        QCOMPARE(p.opened, 1);

        int answers = 0;
        Heartbeat heartbeat;
        // The day's backup is begun while the window waits (its scratch file is there).
        const QString dayFolder = sales::dailyBackupFolder(p.env.paths(), p.env.clock.today());
        QStringList copyingDuringTheWait;
        const qint64 pageSize = Database::open(p.target)->scalar("PRAGMA page_size").toLong();
        const auto copiedSoFar = [&] {
            const QFileInfoList scratch =
                QDir(dayFolder).entryInfoList({".QData.db.*"}, QDir::Files | QDir::Hidden);
            return scratch.isEmpty() ? qint64(0) : scratch.first().size();
        };
        qint64 copiedWhileTheThreadWasHeld = 0;
        const QString searchWait = QStringLiteral("Database Check");
        p.env.prompt.whileWaiting([&](const PromptProgress& state) {
            // The search's wait: the new invoice's search for unposted invoices waits beside the
            // window too, once the answer is there.
            if (p.env.prompt.waits().last().title != searchWait)
                return;
            // The window's thread runs its timers while the write waits.
            QVERIFY(heartbeat.beatSinceAsked() || answers == 0);
            QCOMPARE(state.total, pages);
            QVERIFY2(state.text.endsWith(QString("of %1 pages read.").arg(pages)),
                     qPrintable(state.text));
            if (++answers == 1) {
                // The window's thread is held here, away from its events and its wait: the
                // copy goes on without it.
                const QDeadlineTimer deadline(20000);
                while (copiedSoFar() < pages * pageSize / 2 && !deadline.hasExpired())
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                copiedWhileTheThreadWasHeld = copiedSoFar();
            }
            if (answers == 3) {
                copyingDuringTheWait =
                    QDir(dayFolder).entryList({".QData.db.*"}, QDir::Files | QDir::Hidden);
                search.release();
            }
        });
        // The day's first backup is announced before it waits for the answer.
        p.env.prompt.expectMessage(damaged ? "Data Validation" : "Copying data Base");
        p.md->findChild<QAction*>("inv1")->trigger();
        heartbeat.stop();
        QCOMPARE(p.env.prompt.waits().first().title, searchWait);
        for (const test::ScriptedPrompt::Waited& later : p.env.prompt.waits().mid(1))
            QCOMPARE(later.title, QString("Invoice Posting"));
        QVERIFY(answers >= 3);
        QVERIFY2(copiedWhileTheThreadWasHeld >= pages * pageSize / 2,
                 qPrintable(QString::number(copiedWhileTheThreadWasHeld)));
        VZ_VERIFY_PROMPT(p.env);
        if (damaged) {
            QCOMPARE(p.env.prompt.transcript().size(), 1);
            QVERIFY(p.lastBoxText().startsWith("11  *** in database main ***\n"));
            QCOMPARE(p.env.appExit.code().value_or(-1), 1);
            p.endRun();
            QVERIFY(p.bytes() == bytes);
            // The copy begun during the wait is not kept.
            QCOMPARE(QDir(dayFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
            return;
        }
        QVERIFY(p.md->windows().find("frmInv1"));
        QVERIFY(!p.env.appExit.requested());
        QCOMPARE(p.state(), StartedOnSharedDatabase::complete());
        QCOMPARE(copyingDuringTheWait.size(), 1);
        // The backup holds the start's writes and the day's claim, made after the copy began.
        QCOMPARE(QDir(dayFolder).entryList(QDir::Files | QDir::Hidden), QStringList({"QData.db"}));
        auto backup = Database::open(test::sqliteFileAsItIs(dayFolder + "/QData.db"));
        for (int row : {InfoRow::FirstStartDayKey, InfoRow::RunningCopies})
            QCOMPARE(InfoStore(*backup).read(row).toText(),
                     InfoStore(p.session->db()).read(row).toText());
        QCOMPARE(InfoStore(*backup).read(InfoRow::FirstStartDayKey).toText(),
                 dayKey(p.env.clock.today()));
    }

    // The writes that the start kept run when the search answers, on the window's thread: while
    // one of them reads for long, the window's posted events and repaints get through, and what
    // they would run on the connection meanwhile fails at once as busy instead of coming before
    // the kept writes. Every kept write still runs, in its order.
    void keptWritesLetTheWindowsThroughWhileTheyRun()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("the server has no pages to search: nothing is kept");
        StartedOnSharedDatabase p;
        HeldPageSearch search(*p.session);
        QVERIFY(p.start->load());
        p.handOver();
        QVERIFY(p.session->heldWrites && p.session->heldWrites->kept() > 0);
        bool longReadDone = false;
        bool servedDuringTheRead = false;
        QString refused;
        runStartWrite(*p.session, [&] {
            QMetaObject::invokeMethod(
                p.md.get(),
                [&] {
                    servedDuringTheRead = !longReadDone;
                    try {
                        p.session->db().scalar("SELECT COUNT(*) FROM info");
                    } catch (const DbError& e) {
                        refused = e.message();
                    }
                },
                Qt::QueuedConnection);
        });
        runStartWrite(*p.session, [&] {
            p.session->db().scalar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                   "FROM n WHERE i < 3000000) SELECT COUNT(*) FROM n");
            longReadDone = true;
        });
        search.release();
        p.searchAnswered();
        QVERIFY(longReadDone);
        QVERIFY(servedDuringTheRead);
        QVERIFY2(refused.startsWith("database is locked"), qPrintable(refused));
        QCOMPARE(p.state(), StartedOnSharedDatabase::complete());
        VZ_VERIFY_PROMPT(p.env);
    }

    // The first start of a new version on a file of an older level: the upgrade runs while the
    // window's thread waits with the windows alive and a box names the step under way; another
    // workstation's lock on the settings row that the steps write is waited for meanwhile. Then
    // the file is at the latest level and every step of the start has run.
    void upgradeShowsItsStepWithTheWindowsAlive()
    {
        StartedOnSharedDatabase p;
        // A file of level 18: the step to 19 builds the bank entries' index dropped here.
        const int from = 18;
        const QString firstStep = QString("step 1 of %1.").arg(kLatestSchemaLevel - from);
        {
            auto db = Database::open(p.target);
            InfoStore(*db).write(InfoRow::LoginPicturePath, InfoColumn::Vallu2,
                                 Value(QString::number(from)));
            db->exec("DROP INDEX ix_bstat_bsno");
        }
        p.session->globals.startLockWaitMs = 10000;
        QVERIFY(p.start->load());
        RowHeldElsewhere other(p.target, int(InfoRow::LoginPicturePath));
        int answers = 0;
        Heartbeat heartbeat;
        p.env.prompt.whileWaiting([&](const PromptProgress& state) {
            // The window's thread runs its timers while the upgrade runs.
            QVERIFY(heartbeat.beatSinceAsked() || answers == 0);
            if (state.text.endsWith(firstStep) && ++answers == 3)
                other.release();
        });
        p.handOver();
        heartbeat.stop();
        QVERIFY(answers >= 3);
        QCOMPARE(p.env.prompt.waits().size(), 1);
        QCOMPARE(p.env.prompt.waits().first().title, QString("Database Upgrade"));
        const PromptProgress last = p.env.prompt.waits().first().answers.last();
        QCOMPARE(last.total, qint64(kLatestSchemaLevel - from) * 100);
        p.searchAnswered();
        QCOMPARE(p.opened, 1);
        QVERIFY(!p.env.appExit.requested());
        VZ_VERIFY_PROMPT(p.env);
        QCOMPARE(p.state(), StartedOnSharedDatabase::complete());
        auto db = Database::open(p.target);
        QCOMPARE(readSchemaLevel(*db), kLatestSchemaLevel);
        QVERIFY(
            db->scalar(db->dialect().isSqlite()
                           ? "SELECT COUNT(*) FROM sqlite_master WHERE name = 'ix_bstat_bsno'"
                           : "SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'ix_bstat_bsno'")
                .toLong() == 1);
    }

    // A new version's first start runs its upgrade beside the search of the file's pages, in one
    // transaction that commits once the search has answered: every step is done while the search
    // is still held, the bar moves within the long step (the sale lines' item index built again),
    // and the window's thread runs its events throughout. A sound file then stands at the latest
    // level; a damaged one is left as it was, its damage shown.
    void upgradeRunsBesideThePageSearch_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("sound file") << false;
        QTest::newRow("damaged file") << true;
    }
    void upgradeRunsBesideThePageSearch()
    {
        QFETCH(bool, damaged);
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("the pages of an SQLite file are searched");
        StartedOnSharedDatabase p;
        const int from = 18;
        {
            auto db = Database::open(p.target);
            InfoStore(*db).write(InfoRow::LoginPicturePath, InfoColumn::Vallu2,
                                 Value(QString::number(from)));
            db->exec("DROP INDEX ix_bstat_bsno");
            // Sale lines enough for their index to take many of the box's turns.
            db->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                     "200000) INSERT INTO Invoice (InvNo, nbr, ItemCode, ItemName, Qty, Bonus, "
                     "Ret, BonRet, Batch) SELECT i / 20, i % 20, i % 5000, 'Item ' || (i % 5000), "
                     "i % 7, 0, 0, 0, 'B' || (i % 3) FROM n");
        }
        if (damaged)
            QVERIFY(test::damageRootPage(p.target.sqliteFile, "YearRep") > 0);
        const QByteArray bytes = p.bytes();
        HeldPageSearch search(*p.session);
        QVERIFY(p.start->load());
        const std::shared_ptr<WriteGate> gate = p.session->pageCheck->gate();
        bool stepsDoneBeforeTheAnswer = false;
        bool withinAStep = false;
        int answers = 0;
        Heartbeat heartbeat;
        p.env.prompt.whileWaiting([&](const PromptProgress& state) {
            QVERIFY(heartbeat.beatSinceAsked() || answers++ == 0);
            if (state.done % 100 != 0)
                withinAStep = true;
            if (state.done == state.total && gate->isSearching()) {
                stepsDoneBeforeTheAnswer = true;
                search.release();
            }
        });
        if (damaged)
            p.env.prompt.expectMessage("Data Validation");
        p.handOver();
        heartbeat.stop();
        search.release();
        QVERIFY(stepsDoneBeforeTheAnswer);
        QVERIFY(withinAStep);
        p.searchAnswered();
        VZ_VERIFY_PROMPT(p.env);
        if (damaged) {
            QVERIFY(p.lastBoxText().startsWith("11  *** in database main ***\n"));
            QCOMPARE(p.env.appExit.code().value_or(-1), 1);
            p.endRun();
            QVERIFY(p.bytes() == bytes);
            QCOMPARE(readSchemaLevel(*Database::open(p.target)), from);
            return;
        }
        QCOMPARE(p.opened, 1);
        QVERIFY(!p.env.appExit.requested());
        QCOMPARE(p.state(), StartedOnSharedDatabase::complete());
        // The upgrade folded the rebuilt index from the log into the file and emptied the log
        // beside the window: the log holds the few pages the start wrote after it, not the index,
        // for no later commit or close of the window's thread to fold.
        const qint64 logBytes = QFileInfo(p.target.sqliteFile + "-wal").size();
        QVERIFY2(logBytes < 256 * 1024, qPrintable(QString::number(logBytes)));
        auto db = Database::open(p.target);
        QCOMPARE(readSchemaLevel(*db), kLatestSchemaLevel);
        QCOMPARE(db->scalar("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                            "('ix_bstat_bsno', 'ix_invoice_itemcode')")
                     .toLong(),
                 2);
    }

    // The main window shows without waiting for the stock figures: once it is up, every item's
    // figures are compared with its movements in the background, and only the wrong ones are
    // recounted.
    void startPutsWrongStockFiguresRightInTheBackground()
    {
        StartedOnSharedDatabase p;
        {
            auto db = Database::open(p.target);
            db->exec("INSERT INTO stock (ItemCode, ItemName, OpStock, OpBonus, Stock, Bonus) "
                     "VALUES ('A', 'a', 10, 1, 10, 1), ('B', 'b', 5, 0, 99, 0), "
                     "('C', 'c', 0, 0, NULL, NULL)");
            db->exec("INSERT INTO Invoice (InvNo, ItemCode, Qty, Bonus, Ret, BonRet) "
                     "VALUES (1, 'C', 2, 1, 0, 0)");
        }
        QVERIFY(p.start->load());
        p.handOver();
        QCOMPARE(p.opened, 1);
        QVERIFY(p.md->isVisible());
        StockCheck* check = p.session->stockCheck.get();
        QVERIFY(check);
        QSignalSpy checked(check, &StockCheck::finished);
        if (!check->isFinished())
            QVERIFY(checked.wait(60000));
        QCOMPARE(check->itemsRecounted(), 2);
        auto db = Database::open(p.target);
        QCOMPARE(test::queryRows(*db, "SELECT ItemCode, Stock, Bonus FROM stock ORDER BY ItemCode"),
                 QStringList({"A|10|1", "B|5|0", "C|-2|-1"}));
        VZ_VERIFY_PROMPT(p.env);
    }

    void readOnlyDatabaseIsRefusedAndLeftAlone_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("SQLite file") << "file"
                                     << "cannot be written: the file or its folder is "
                                        "read-only. Fix the permissions";
        QTest::newRow("SQLite folder") << "folder"
                                       << "cannot be written: its folder is "
                                          "read-only. Fix the permissions";
        QTest::newRow("PostgreSQL database") << "database"
                                             << "is set to read-only. Ask the "
                                                "database administrator";
    }
    void readOnlyDatabaseIsRefusedAndLeftAlone()
    {
        QFETCH(QString, what);
        QFETCH(QString, sentence);
        const bool postgres = what == "database";
        if (postgres != (test::testBackend() == Backend::Postgres))
            QSKIP("for the other database engine");
        StartedOnSharedDatabase p;
        const QByteArray bytes = p.bytes();
        const QString folder = QFileInfo(p.target.sqliteFile).absolutePath();
        const QString name = what == "folder" ? folder : p.target.sqliteFile;
        const auto permissions = QFile::permissions(name);
        if (postgres) {
            auto admin = Database::open(p.target);
            admin->exec(QString("ALTER DATABASE %1 SET default_transaction_read_only = on")
                            .arg(admin->scalar("SELECT current_database()").toText()));
            p.env.prompt.expectMessage("Data Validation");
            QVERIFY(!p.start->load());
        } else {
            PermissionBitsApply bits;
            if (!bits.apply())
                QSKIP("run as root, and root's power over read-only files cannot be given up "
                      "here");
            const auto readOnly = QFile::ReadOwner | QFile::ReadUser;
            QVERIFY(QFile::setPermissions(
                name, what == "folder" ? readOnly | QFile::ExeOwner | QFile::ExeUser : readOnly));
            // The entry tightens the program's files before the start: that must leave a
            // read-only file or folder read-only.
            keepFilesToOwner(p.env.paths());
            p.env.prompt.expectMessage("Data Validation");
            const bool loaded = p.start->load();
            QFile::setPermissions(name, permissions);
            QVERIFY(!loaded);
        }
        VZ_VERIFY_PROMPT(p.env);
        const QString text = p.lastBoxText();
        const QString named = "T" + databaseName(p.target).mid(1);
        QVERIFY2(text.contains("\n\n" + named + " " + sentence), qPrintable(text));
        QCOMPARE(p.env.appExit.code().value_or(-1), 1);
        QCOMPARE(p.opened, 0);
        QVERIFY(p.bytes() == bytes);
        QCOMPARE(p.state(), StartedOnSharedDatabase::seeded());
    }

    // The main road with real boxes: the busy question answered by its Yes button once the other
    // workstation has let go, then the start window's own timer hands over to the main window.
    void waitingForABusyDatabaseOpensTheMainWindowComplete()
    {
        StartedOnSharedDatabase p(true);
        test::BoxAnswerer boxes;
        test::OtherWorkstation other(p.target);
        boxes.expect("Database Busy", "Yes", {}, [&other] { other.letGo(); });
        QVERIFY(p.start->load());
        p.start->show();
        QTRY_COMPARE(p.opened, 1);
        p.searchAnswered();
        QVERIFY(p.md->isVisible());
        QVERIFY(!p.start->isVisible());
        QCOMPARE(p.state(), StartedOnSharedDatabase::complete());
        VZ_VERIFY_BOXES(boxes);
    }
};

VZ_TEST(StartDatabaseTest)
#include "tst_start_database.moc"
