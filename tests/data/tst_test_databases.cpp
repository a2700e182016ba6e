/*
 * Checks that a test starts from an unchanged database whatever the one before did to it. Most of
 * it works by running a query on one TestEnv, changing the database, and expecting the first
 * answer again from the next TestEnv. Two further tests cover the PostgreSQL database that is
 * reused: one its stored rows with awkward text, the other a connection that was never closed. The
 * order matters throughout: the first environment must be gone before the next one is made.
 */
#include "support/ReusedPgDatabase.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QCoreApplication>
#include <QTest>

using namespace vz;

// The fixture's fresh database: whatever one test left in it is gone for the next, on PostgreSQL
// too, where a test process reuses its database instead of making one per test.
class FreshDatabaseTest : public QObject {
    Q_OBJECT
private slots:
    void nothingOfTheLastTestIsLeft_data()
    {
        // Marks changes that use PostgreSQL's own catalogs or commands, or that are only of
        // interest where the database is reused.
        QTest::addColumn<bool>("postgresOnly");
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<QString>("check");
        QTest::newRow("a row added")
            << false << QStringList{"INSERT INTO stock (ItemCode, ItemName) VALUES ('X1', 'x')"}
            << "SELECT COUNT(*) FROM stock";
        QTest::newRow("a first row changed")
            << false << QStringList{"UPDATE info SET Vallu0 = 'changed'"}
            << "SELECT COUNT(*) FROM info WHERE Vallu0 = 'changed'";
        // Both counts are joined into one text, such as "3 2", so a single comparison covers the
        // two tables.
        QTest::newRow("the first rows deleted")
            << false << QStringList{"DELETE FROM info", "DELETE FROM customer"}
            << "SELECT (SELECT COUNT(*) FROM info) || ' ' || (SELECT COUNT(*) FROM customer)";
        // PostgreSQL folds unquoted names to lower case, so the catalog has to be asked for 'terr'
        // although the statement says Terr.
        QTest::newRow("a column added")
            << true << QStringList{"ALTER TABLE Terr ADD COLUMN Extra TEXT"}
            << "SELECT COUNT(*) FROM information_schema.columns WHERE table_name = 'terr'";
        QTest::newRow("a table added")
            << true << QStringList{"CREATE TABLE Extra (a INT)"}
            << "SELECT COUNT(*) FROM information_schema.tables WHERE table_name = 'extra'";
        QTest::newRow("an index dropped")
            << true << QStringList{"DROP INDEX ix_invoice_itemcode"}
            << "SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'ix_invoice_itemcode'";
        QTest::newRow("an archive's schema")
            << true
            << QStringList{"CREATE SCHEMA closing_20250101",
                           "CREATE TABLE closing_20250101.stock (a INT)"}
            << "SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name LIKE "
               "'closing%'";
        // ALTER DATABASE takes no expression for the name, so the block builds the statement with
        // the current one. The setting applies to sessions opened later; left in place, it would
        // make the next test's connection read-only.
        QTest::newRow("a setting of the database")
            << true
            << QStringList{"DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET "
                           "default_transaction_read_only = on', current_database()); END $$"}
            << "SELECT COUNT(*) FROM pg_db_role_setting WHERE setdatabase = (SELECT oid FROM "
               "pg_database WHERE datname = current_database())";
        // A plan chosen on the last test's statistics would differ from a new database's.
        QTest::newRow("statistics")
            << true
            << QStringList{"INSERT INTO stock (ItemCode) SELECT g::text FROM "
                           "generate_series(1, 300) g",
                           "ANALYZE stock"}
            << "SELECT (SELECT COUNT(*) FROM pg_stats WHERE tablename = 'stock') || ' ' || "
               "(SELECT reltuples FROM pg_class WHERE relname = 'stock')";
    }
    void nothingOfTheLastTestIsLeft()
    {
        QFETCH(bool, postgresOnly);
        QFETCH(QStringList, change);
        QFETCH(QString, check);
        if (postgresOnly && test::testBackend() != Backend::Postgres)
            QSKIP("PostgreSQL only");
        QString asMade;
        {
            // The block ends this environment before the next one is made, and asMade is kept
            // outside it for the comparison.
            test::TestEnv env;
            asMade = env.db().scalar(check).textOr("null");
            for (const QString& statement : std::as_const(change))
                env.db().exec(statement);
            // Proves that the check can see the change at all. Without this a query blind to it
            // would pass the comparison below for no reason.
            QVERIFY(env.db().scalar(check).textOr("null") != asMade);
        }
        test::TestEnv next;
        QCOMPARE(next.db().scalar(check).textOr("null"), asMade);
        QVERIFY(!next.db().tableExists("Extra"));
    }

    // The rows as made come back whatever their text holds: quotes, a backslash, the reset's
    // own block quote.
    void madeRowsComeBackWhateverTheirText()
    {
        if (test::testBackend() != Backend::Postgres)
            QSKIP("PostgreSQL only");
        // Holds an apostrophe, a percent sign, a backslash and a %1 as well as $reset$, so text
        // pasted into a statement or filled in with arg() would come back altered or break the
        // reset.
        const QString text = "it's $reset$ 100% \\ %1 done";
        // The process id in the name keeps test processes that run side by side from sharing this
        // database.
        test::ReusedPgDatabase reused(
            QStringLiteral("vz_made_rows_%1").arg(QCoreApplication::applicationPid()),
            [&](Database& db) {
                db.exec("CREATE TABLE kept (t TEXT)");
                db.exec("INSERT INTO kept VALUES (?)", {Value(text)});
            });
        // The temporary connection closes at the end of the statement. The second fresh()
        // therefore has to bring the made row back itself.
        Database::open(reused.fresh())->exec("UPDATE kept SET t = 'changed'");
        QCOMPARE(Database::open(reused.fresh())->scalar("SELECT t FROM kept").toText(), text);
    }

    // A connection of the last test still open in a transaction that holds the table's locks
    // neither holds up the next test's database nor leaves its writes there.
    void aConnectionLeftOpenIsEnded()
    {
        // Declared outside the block so that the connection outlives the environment it was opened
        // from.
        std::unique_ptr<Database> left;
        {
            test::TestEnv env;
            left = Database::open(env.db().target());
            // The transaction is begun by plain SQL and never ended, so its locks on stock and
            // info last until the connection is ended.
            left->exec("BEGIN");
            left->exec("INSERT INTO stock (ItemCode, ItemName) VALUES ('X1', 'x')");
            left->exec("UPDATE info SET Vallu0 = 'changed'");
        }
        test::TestEnv next;
        QCOMPARE(next.db().scalar("SELECT COUNT(*) FROM stock").toLong(), 0);
        QCOMPARE(next.db().scalar("SELECT COUNT(*) FROM info WHERE Vallu0 = 'changed'").toLong(),
                 0);
        // A write of its own shows that the table is free of the old locks; the count of 1 shows
        // that only this row is there.
        next.db().exec("INSERT INTO stock (ItemCode, ItemName) VALUES ('X2', 'y')");
        QCOMPARE(next.db().scalar("SELECT COUNT(*) FROM stock").toLong(), 1);
    }
};

VZ_TEST(FreshDatabaseTest)
#include "tst_test_databases.moc"
