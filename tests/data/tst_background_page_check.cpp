#include "data/InfoStore.h"
#include "data/PageCheck.h"
#include "data/Transaction.h"
#include "data/WriteGate.h"
#include "support/DamagedPages.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QSignalSpy>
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
};

VZ_TEST(BackgroundPageCheckTest)
#include "tst_background_page_check.moc"
