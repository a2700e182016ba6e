#include "data/HeldWrites.h"
#include "data/InfoStore.h"
#include "data/PageCheck.h"
#include "data/Transaction.h"
#include "data/WriteGate.h"
#include "support/DamagedPages.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

using namespace vz;

namespace {

QString dayProfit(Database& db)
{
    return InfoStore(db).read(InfoRow::DayProfit).toText();
}

} // namespace

class BackgroundPageCheckTest : public QObject {
    Q_OBJECT
private slots:
    // A write on a connection behind the gate waits while the search runs; the answer decides
    // whether it lands. Once the gate is shut every later write is refused at once as damage,
    // while reads go on.
    void writesWaitForTheSearchsAnswer_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("sound, a single statement") << false << false;
        QTest::newRow("sound, a transaction") << false << true;
        QTest::newRow("damaged, a single statement") << true << false;
        QTest::newRow("damaged, a transaction") << true << true;
    }
    void writesWaitForTheSearchsAnswer()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("only an SQLite file is searched for damaged pages");
        QFETCH(bool, damaged);
        QFETCH(bool, inTransaction);
        test::TestEnv env;
        Database& db = env.db();
        const QString before = dayProfit(db);
        auto gate = std::make_shared<WriteGate>();
        db.passWritesThrough(gate);
        const auto write = [&db, inTransaction](const char* value) {
            if (!inTransaction) {
                InfoStore(db).write(InfoRow::DayProfit, Value(value));
                return;
            }
            Transaction tx(db);
            InfoStore(db).write(InfoRow::DayProfit, Value(value));
            tx.commit();
        };

        // The search answers once the write waits for it (or once the write is over, had it not
        // waited).
        std::atomic<bool> writeOver = false;
        std::atomic<bool> writerWaited = false;
        std::thread search([&, gate, damaged] {
            while (gate->writersWaiting() == 0 && !writeOver)
                std::this_thread::yield();
            writerWaited = gate->writersWaiting() > 0;
            if (damaged)
                gate->shut("*** in database main ***\nPage 9: btreeInitPage() returns error");
            else
                gate->open();
        });
        QString refused;
        try {
            write("321");
        } catch (const DbError& e) {
            refused = e.code() + ": " + e.message();
        }
        writeOver = true;
        search.join();
        QVERIFY(writerWaited);
        QCOMPARE(db.transactionDepth(), 0);
        if (!damaged) {
            QCOMPARE(refused, QString());
            QCOMPARE(dayProfit(db), QString("321"));
            return;
        }
        QCOMPARE(refused, QString("11: *** in database main ***\nPage 9: btreeInitPage() returns "
                                  "error"));
        QCOMPARE(dayProfit(db), before);
        QVERIFY_THROWS_EXCEPTION(DbError, write("654"));
        QCOMPARE(dayProfit(db), before);
    }

    // The search reads every page on a connection of its own: a damaged table shuts the gate
    // before the answer reaches this thread; a sound file opens it.
    void searchAnswersForTheWholeFile_data()
    {
        QTest::addColumn<QString>("damagedTable");
        QTest::newRow("a damaged table") << "YearRep";
        QTest::newRow("a sound file") << "";
    }
    void searchAnswersForTheWholeFile()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("only an SQLite file is searched for damaged pages");
        QFETCH(QString, damagedTable);
        test::TestEnv env;
        const QString file = env.paths().path(AppPaths::Path::DatabaseFile);
        const DatabaseTarget target = test::freshDatabase(file);
        if (!damagedTable.isEmpty())
            QVERIFY(test::damageRootPage(file, damagedTable) > 0);

        PageCheck check(target);
        QSignalSpy answered(&check, &PageCheck::finished);
        check.start();
        QVERIFY(answered.wait(60000));
        QVERIFY(check.isFinished());
        const StartupProblem& found = check.found();
        if (damagedTable.isEmpty()) {
            QCOMPARE(int(found.fault), int(StartupFault::None));
            QVERIFY(check.gate()->admitWrite());
            return;
        }
        QCOMPARE(int(found.fault), int(StartupFault::Damaged));
        QCOMPARE(found.code, QString("11"));
        QVERIFY(check.gate()->isShut());
        QCOMPARE(check.gate()->damage(), found.message);
    }
    // The search says how far it is: none of the file's pages read before it reads, all of them
    // once it has answered.
    void searchSaysHowFarItIs()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("only an SQLite file is searched for damaged pages");
        test::TestEnv env;
        const DatabaseTarget target =
            test::freshDatabase(env.paths().path(AppPaths::Path::DatabaseFile));
        const qint64 pages = Database::open(target)->scalar("PRAGMA page_count").toLong();
        QVERIFY(pages > 10);
        PageCheck check(target);
        QCOMPARE(check.progress().total, qint64(0));
        std::atomic<bool> go = false;
        std::atomic<bool> holding = false;
        check.setBeforeReading([&] {
            holding = true;
            while (!go)
                std::this_thread::yield();
        });
        QSignalSpy answered(&check, &PageCheck::finished);
        check.start();
        while (!holding)
            std::this_thread::yield();
        QCOMPARE(check.progress().read, qint64(0));
        QCOMPARE(check.progress().total, pages);
        go = true;
        QVERIFY(answered.wait(60000));
        QCOMPARE(check.progress().read, pages);
        QCOMPARE(check.progress().total, pages);
    }

    // The start's writes kept while the search runs reach the database before anything else the
    // program does: the next statement of either connection that shares them, or the answer, runs
    // them first and in order; the start's own statements in between do not. An answer that comes
    // while they are postponed leaves them for the next statement or the postponing's end. A
    // damaged file's answer drops them, and so whatever is added after.
    void keptWritesRunBeforeTheNextStatement_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("a read of the program's connection") << "app";
        QTest::newRow("a read of the report connection") << "report";
        QTest::newRow("the connection moved to other data") << "move";
        QTest::newRow("the search's answer: sound") << "sound";
        QTest::newRow("the search's answer: damaged") << "damaged";
        QTest::newRow("the answer while postponed, then a read") << "postponed, read";
        QTest::newRow("the answer while postponed, then the postponing's end") << "postponed, end";
    }
    void keptWritesRunBeforeTheNextStatement()
    {
        if (test::testBackend() != Backend::Sqlite)
            QSKIP("only an SQLite file is searched for damaged pages");
        QFETCH(QString, trigger);
        test::TestEnv env;
        Database& db = env.db();
        std::unique_ptr<Database> report = db.openSecond();
        const QString before = dayProfit(db);
        auto held = std::make_shared<HeldWrites>();
        db.shareHeldWrites(held);
        report->shareHeldWrites(held);
        QStringList ran;
        {
            const HeldWrites::Collecting collecting(held.get());
            for (const char* value : {"11", "22"}) {
                held->add([&db, &ran, value] {
                    InfoStore(db).write(InfoRow::DayProfit, Value(value));
                    ran << value;
                });
                // The start's own reads go ahead of what it keeps.
                QCOMPARE(dayProfit(db), before);
            }
        }
        QCOMPARE(ran, QStringList());
        QCOMPARE(held->kept(), std::size_t(2));

        QString seen;
        if (trigger == "app") {
            seen = dayProfit(db);
        } else if (trigger == "report") {
            seen = dayProfit(*report);
        } else if (trigger == "move") {
            QTemporaryDir otherDir;
            std::unique_ptr<Database> other =
                Database::open(test::freshDatabase(otherDir.filePath("other.db")));
            db.takeConnectionOf(other);
            seen = dayProfit(*other); // the old data, now behind `other`
        } else if (trigger == "postponed, read") {
            const HeldWrites::Postponing postponing(held.get());
            held->release();
            QCOMPARE(ran, QStringList());
            seen = dayProfit(db);
        } else if (trigger == "postponed, end") {
            {
                const HeldWrites::Postponing postponing(held.get());
                held->release();
                QCOMPARE(ran, QStringList());
            }
            QCOMPARE(ran, QStringList({"11", "22"}));
            seen = dayProfit(db);
        } else if (trigger == "sound") {
            held->release();
            seen = dayProfit(db);
        } else {
            held->drop();
            seen = dayProfit(db);
        }
        if (trigger == "damaged") {
            QCOMPARE(ran, QStringList());
            QCOMPARE(seen, before);
            held->add([&ran] { ran << "later"; });
            QCOMPARE(ran, QStringList());
            return;
        }
        QCOMPARE(ran, QStringList({"11", "22"}));
        QCOMPARE(seen, QString("22"));
        QCOMPARE(held->kept(), std::size_t(0));
        // Once let through, a write is no longer kept.
        held->add([&ran] { ran << "later"; });
        QCOMPARE(ran, QStringList({"11", "22", "later"}));
        held->release();
        QCOMPARE(ran.size(), 3);
    }
};

VZ_TEST(BackgroundPageCheckTest)
#include "tst_background_page_check.moc"
