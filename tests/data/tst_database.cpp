#include "data/Database.h"
#include "data/InfoStore.h"
#include "data/Schema.h"
#include "data/Transaction.h"
#include "support/HeldLock.h"
#include "support/LockWaitSet.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>
#include <memory>

using namespace vz;

class DatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void transactionCommitsTogether()
    {
        test::TestEnv env;
        Database& db = env.db();
        {
            Transaction tx(db);
            db.exec("insert into company (SNO, Name) values (?, ?)", {Value(1), Value("A")});
            db.exec("insert into company (SNO, Name) values (?, ?)", {Value(2), Value("B")});
            tx.commit();
        }
        QCOMPARE(db.scalar("select count(*) from company where SNO > 0").toLong(), qint64(2));
    }

    void abandonedTransactionLeavesNothing()
    {
        test::TestEnv env;
        Database& db = env.db();
        try {
            Transaction tx(db);
            db.exec("insert into company (SNO, Name) values (?, ?)", {Value(1), Value("A")});
            db.exec("insert into no_such_table values (1)");
            tx.commit();
            QFAIL("the failing statement must throw");
        } catch (const DbError&) {
        }
        QCOMPARE(db.scalar("select count(*) from company where SNO > 0").toLong(), qint64(0));
        // The connection is usable again afterwards.
        Transaction again(db);
        again.commit();
    }

    // A scratch transaction (a copy of the work in hand) commits without waiting for the disk:
    // inside it SQLite syncs no commit and PostgreSQL commits asynchronously. Whether it commits
    // or is rolled back, the books' transactions after it wait for the disk as before, and one
    // joined by a scratch guard stays synced.
    void scratchTransactionCommitsWithoutWaitingForTheDisk()
    {
        test::TestEnv env;
        Database& db = env.db();
        const bool sqlite = db.backend() == Backend::Sqlite;
        const auto level = [&] {
            return db
                .scalar(sqlite ? "PRAGMA synchronous"
                               : "SELECT current_setting('synchronous_commit')")
                .toText();
        };
        const QString synced = level();
        const QString scratch = sqlite ? "1" : "off";
        const auto insert = [&](int sno) {
            db.exec("insert into company (SNO, Name) values (?, ?)", {Value(sno), Value("A")});
        };
        {
            Transaction tx(db, Transaction::Durability::Scratch);
            QCOMPARE(level(), scratch);
            insert(1);
            tx.commit();
        }
        QCOMPARE(level(), synced);
        {
            Transaction tx(db, Transaction::Durability::Scratch);
            insert(2);
        }
        QCOMPARE(level(), synced);
        {
            Transaction books(db);
            insert(3);
            {
                Transaction joined(db, Transaction::Durability::Scratch);
                QCOMPARE(level(), synced);
                joined.commit();
            }
            books.commit();
        }
        QCOMPARE(level(), synced);
        QCOMPARE(db.scalar("select count(*) from company where SNO > 0").toLong(), qint64(2));
    }

    void innerGuardLeftWithoutCommitAbandonsTheOuter()
    {
        test::TestEnv env;
        Database& db = env.db();
        Transaction outer(db);
        db.exec("insert into company (SNO, Name) values (?, ?)", {Value(1), Value("A")});
        {
            Transaction inner(db);
        }
        QVERIFY_THROWS_EXCEPTION(DbError, outer.commit());
        QCOMPARE(db.scalar("select count(*) from company where SNO > 0").toLong(), qint64(0));
    }

    // A lock another workstation holds ends a statement after the same wait and with the same
    // failure on both engines; a PostgreSQL statement once waited for it without end.
    void heldLockEndsInOneBusyFailure()
    {
        test::TestEnv env;
        Database& db = env.db();
        const auto lockWait = &test::lockWaitOf;
        const QString normal = db.backend() == Backend::Sqlite ? "10000" : "10s";
        QCOMPARE(lockWait(db), normal);
        QCOMPARE(lockWait(*db.openSecond()), normal);

        {
            test::HeldLock lock(db, "company");
            try {
                Transaction tx(db);
                db.exec("insert into company (SNO, Name) values (?, ?)", {Value(1), Value("A")});
                tx.commit();
                QFAIL("the insert must give up waiting");
            } catch (const DbError& error) {
                QVERIFY(isBusy(error, db.backend()));
                QVERIFY2(error.message().startsWith("database is locked"),
                         qPrintable(error.message()));
            }
        }
        QCOMPARE(lockWait(db), normal);
        QCOMPARE(db.scalar("select count(*) from company where SNO > 0").toLong(), qint64(0));
        db.setLockWait(50);
        db.restoreLockWait();
        QCOMPARE(lockWait(db), normal);
    }

    // The window's connection on a server waits for another connection's lock beside the window:
    // a statement outside a transaction that a table held against readers keeps out is tried
    // again through the wait until it runs, and fails as busy as ever once the wait gives up; a
    // transaction's statements wait in the server for the whole lock wait.
    void windowConnectionWaitsBesideForALock()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() == Backend::Sqlite)
            QSKIP("SQLite keeps no reader out: a writer leaves the last commit readable");
        QVERIFY(db.waitsForLocksBeside());
        const std::unique_ptr<Database> other = db.openSecond();
        const auto holdInfo = [&other] {
            other->exec("BEGIN");
            other->exec("LOCK TABLE info IN ACCESS EXCLUSIVE MODE");
        };
        int tries = 0;
        int letGoAtTry = 3;
        qint64 allowed = 0;
        db.waitForLocksBeside([&](qint64 allowedMs, const std::function<bool()>& tryAgain) {
            allowed = allowedMs;
            for (tries = 1; tries <= 5; ++tries) {
                if (tries == letGoAtTry)
                    other->exec("ROLLBACK");
                if (tryAgain())
                    return true;
            }
            return false;
        });
        const QString read = "SELECT COUNT(*) FROM info WHERE nbr = ?";

        holdInfo();
        QCOMPARE(db.scalar(read, {Value(InfoRow::FirstStartDayKey)}).toLong(), qint64(1));
        QCOMPARE(tries, 3);
        QVERIFY2(allowed > 9000 && allowed <= 10000, qPrintable(QString::number(allowed)));

        holdInfo();
        letGoAtTry = 0;
        try {
            db.scalar(read, {Value(InfoRow::FirstStartDayKey)});
            QFAIL("the read must give up waiting");
        } catch (const DbError& error) {
            QVERIFY(isBusy(error, db.backend()));
        }
        QCOMPARE(tries, 6);
        {
            Transaction tx(db);
            QCOMPARE(db.scalar("SHOW lock_timeout").toText(), QString("10s"));
        }
        QCOMPARE(db.scalar("SHOW lock_timeout").toText(), QString("20ms"));
        other->exec("ROLLBACK");
    }

    // What a PostgreSQL connection sets for itself as it opens, on the first connection and on
    // a second one alike.
    void postgresConnectionSettings_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        QTest::newRow("messages") << "client_min_messages"
                                  << "warning";
        QTest::newRow("no compiling") << "jit"
                                      << "off";
        QTest::newRow("a plan per run") << "plan_cache_mode"
                                        << "force_custom_plan";
        QTest::newRow("lock wait") << "lock_timeout"
                                   << "10s";
    }
    void postgresConnectionSettings()
    {
        QFETCH(QString, setting);
        QFETCH(QString, value);
        test::TestEnv env;
        if (env.db().backend() != Backend::Postgres)
            QSKIP("PostgreSQL only");
        // The window's connection tells the server its lock wait a try at a time.
        const auto setTo = [&setting](Database& db) {
            return setting == "lock_timeout"
                       ? test::lockWaitOf(db)
                       : db.scalar("SELECT current_setting(?)", {Value(setting)}).toText();
        };
        QCOMPARE(setTo(env.db()), value);
        QCOMPARE(setTo(*env.db().openSecond()), value);
    }

    void valuesRoundTripUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("apostrophe") << "O'Neil's Pharmacy";
        QTest::newRow("leading zero code") << "010";
        QTest::newRow("200 characters") << QString(200, QChar('x'));
        QTest::newRow("quote and semicolon") << "a\"b; drop table stock; --";
    }
    void valuesRoundTripUnchanged()
    {
        QFETCH(QString, name);
        test::TestEnv env;
        Database& db = env.db();
        db.exec("insert into stock (ItemCode, ItemName) values (?, ?)", {Value(name), Value(name)});
        QCOMPARE(db.scalar("select ItemName from stock where ItemCode = ?", {Value(name)}).toText(),
                 name);
        QVERIFY(db.tableExists("stock"));
    }

    void datesComeBackAsDates()
    {
        test::TestEnv env;
        Database& db = env.db();
        const QDate day(2026, 2, 28);
        db.exec("insert into InvPar (InvNo, dat, InvTime) values (?, ?, ?)",
                {Value(1), Value(day), Value(QTime(17, 5, 9))});
        const Value dat = db.scalar("select dat from InvPar where InvNo = 1");
        QCOMPARE(dat.kind(), Value::Kind::Date);
        QCOMPARE(dat.toDate(), day);
        QCOMPARE(db.scalar("select InvTime from InvPar").toTime(), QTime(17, 5, 9));
        // Dates compare as dates in statements.
        QCOMPARE(db.scalar("select count(*) from InvPar where dat >= ? and dat < ?",
                           {Value(QDate(2026, 2, 1)), Value(QDate(2026, 3, 1))})
                     .toLong(),
                 qint64(1));
        QCOMPARE(db.scalar("select " + db.dialect().monthOf("dat") + " from InvPar").toLong(),
                 qint64(2));
    }

    // A whole row read at once comes back as each of its values read alone: dates and times
    // restored, numbers as numbers, texts as texts, a null as a null variant.
    void rowReadWholeAsItsValuesOneByOne()
    {
        test::TestEnv env;
        Database& db = env.db();
        db.exec("insert into InvPar (InvNo, dat, InvTime, Name) values (?, ?, ?, ?)",
                {Value(1), Value(QDate(2026, 2, 28)), Value(QTime(17, 5, 9)), Value("Bilal")});
        db.exec("insert into InvPar (InvNo, dat) values (?, ?)", {Value(2), Value::null()});
        QSqlQuery q = db.exec("select InvNo, dat, InvTime, Name, InvNo * 1.5 AS Half, "
                              "CAST(NULL AS TEXT) AS NoValue, Name AS dat from InvPar "
                              "order by InvNo");
        QVariantList row{QString("left from before")};
        int rows = 0;
        while (q.next()) {
            db.readRow(q, 7, row);
            QCOMPARE(row.size(), 7);
            for (int column = 0; column < 7; ++column) {
                const QVariant alone = db.read(q, column).toVariant();
                QCOMPARE(row.at(column).typeId(), alone.typeId());
                QCOMPARE(row.at(column), alone);
            }
            ++rows;
        }
        QCOMPARE(rows, 2);
        db.readRow(q, 0, row);
        QVERIFY(row.isEmpty());
    }
};

VZ_TEST(DatabaseTest)
#include "tst_database.moc"
