/*
 * Checks how the program picks its database and opens or creates it. Text in the connection file
 * under the state folder decides the target: a named service leads to PostgreSQL, no file or no
 * service leads to the embedded file, and a malformed service is refused with DbError. The later
 * tests open real databases, one through a libpq service file and one by calling openOrCreate
 * twice on the same target to see that the data survives.
 */
#include "data/AppDatabase.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;

class AppDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void connectionFileChoosesTheDatabase_data()
    {
        QTest::addColumn<QString>("fileText"); // empty: no connection file
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("postgres");
        QTest::addColumn<QString>("options");
        QTest::newRow("no file: embedded") << "" << true << false << "";
        QTest::newRow("service") << "[postgresql]\nservice=shop_1\n"
                                 << true << true << "service=shop_1";
        QTest::newRow("no service: embedded") << "[postgresql]\n" << true << false << "";
        // Options in a libpq connection string are separated by blanks, so "shop
        // host=evil.example" would add a host option of its own. The target is refused as a whole
        // rather than cut down to "shop".
        QTest::newRow("extra words refused") << "[postgresql]\nservice=shop host=evil.example\n"
                                             << false << false << "";
    }
    void connectionFileChoosesTheDatabase()
    {
        QFETCH(QString, fileText);
        QFETCH(bool, valid);
        QFETCH(bool, postgres);
        QFETCH(QString, options);
        test::TestEnv env;
        // The QFile lives only inside this block, so its destructor flushes and closes the text
        // before appDatabaseTarget reads it.
        if (!fileText.isEmpty()) {
            QDir().mkpath(env.paths().stateRoot());
            QFile f(env.paths().path(AppPaths::Path::ConnectionFile));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(fileText.toUtf8());
        }
        if (!valid) {
            QVERIFY_THROWS_EXCEPTION(DbError, appDatabaseTarget(env.paths()));
            return;
        }
        const DatabaseTarget t = appDatabaseTarget(env.paths());
        QCOMPARE(t.backend == Backend::Postgres, postgres);
        QCOMPARE(t.pgConnectOptions, options);
        if (!postgres)
            QCOMPARE(t.sqliteFile, env.paths().path(AppPaths::Path::DatabaseFile));
    }

    // The program reaches a shared PostgreSQL database through a libpq service named in STATE.
    void serviceNamedInTheConnectionFileOpensPostgres()
    {
        if (test::testBackend() != Backend::Postgres)
            QSKIP("runs in the PostgreSQL pass of the data tests");
        test::TestEnv env;
        const DatabaseTarget fresh = test::freshDatabase({});
        // Everything after the first '=' is taken, so options of the form "dbname=abc" give "abc".
        const QString dbname = fresh.pgConnectOptions.section('=', 1);
        QTemporaryDir dir;
        QFile services(dir.path() + "/pg_service.conf");
        QVERIFY(services.open(QIODevice::WriteOnly));
        services.write(QString("[vzshop]\ndbname=%1\n").arg(dbname).toUtf8());
        services.close();
        // libpq looks up service names in the file this variable names, so it must be set before
        // the connection is opened.
        qputenv("PGSERVICEFILE", services.fileName().toUtf8());
        QDir().mkpath(env.paths().stateRoot());
        QFile conf(env.paths().path(AppPaths::Path::ConnectionFile));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[postgresql]\nservice=vzshop\n");
        conf.close();

        auto db = openAppDatabase(env.paths());
        // Cleared before the first comparison, because a failing QCOMPARE returns at once and
        // would leave the variable set for later tests.
        qunsetenv("PGSERVICEFILE");
        QCOMPARE(db->backend(), Backend::Postgres);
        QCOMPARE(db->scalar("select current_database()").toText(), dbname);
        QVERIFY(db->tableExists("info"));
    }

    void emptyDatabaseIsCreatedOnceAndKeptAfterwards()
    {
        test::TestEnv env;
        // Both openOrCreate calls use this one target; the block below ends the first connection
        // before the second is made.
        const DatabaseTarget target = test::emptyDatabase(env.paths().dataRoot() + "/x/QData.db");
        {
            auto db = openOrCreate(target);
            QVERIFY(db->tableExists("info"));
            // The changed value is the marker: creating the database a second time would replace
            // it or add another row with nbr 1, and the two checks at the end look for either.
            db->exec("update info set Vallu0 = 'KEPT' where nbr = 1");
        }
        auto again = openOrCreate(target); // an existing database is not created again
        QCOMPARE(again->scalar("select Vallu0 from info where nbr = 1").toText(), QString("KEPT"));
        QCOMPARE(again->scalar("select count(*) from info where nbr = 1").toLong(), qint64(1));
    }
};

VZ_TEST(AppDatabaseTest)
#include "tst_app_database.moc"
