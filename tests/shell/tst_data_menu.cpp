/*
 * Runs the data menu's database update, data check and stock recount on real tables and checks
 * both what the clerk is told and what the rows hold afterwards. Each test builds its own
 * environment, seeds rows, and names the expected box on the prompt before it runs the command,
 * because the box comes up during that call. The results are then read back from the records the
 * environment keeps: the prompt's transcript and waits, the shell calls and the exit code.
 */
#include "data/DbHelpers.h"
#include "shell/DataMenuCommands.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using test::insertRow;

namespace {

// Keeps the order in which the waits were recorded, so comparing with a one-title list also proves
// that no second wait was shown.
QStringList waitTitles(const test::TestEnv& env)
{
    QStringList titles;
    for (const auto& wait : env.prompt.waits())
        titles << wait.title;
    return titles;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies rows to its namesake,
// which runs once per row.
class DataMenuTest : public QObject {
    Q_OBJECT
private slots:
    void updateSaysCompleted()
    {
        test::TestEnv env;
        env.session().globals.schemaLevel = 2;
        // CellNo is left out, so the "000" compared below is not a value the test stored itself.
        insertRow(env.db(), "customer", {{"AccNo", Value(4)}});
        env.prompt.expectMessage("Changes", "Completed");
        runDataBaseUpdate(env.session());
        // The expectation names only title and text, so the icon is checked from the transcript.
        QCOMPARE(env.prompt.transcript().last().icon, PromptIcon::Information);
        QCOMPARE(env.db().scalar("SELECT CellNo FROM customer").toText(), QString("000"));
        // The update ran beside the window's thread, which waited with its box.
        QCOMPARE(waitTitles(env), QStringList{"Data Base Update"});
        VZ_VERIFY_PROMPT(env);
    }

    void failedLedgerRepairIsShownInstead()
    {
        test::TestEnv env;
        env.session().globals.schemaLevel = 2;
        // An unposted credit invoice of a customer that no longer exists.
        insertRow(env.db(), "InvPar", {{"InvNo", Value(12)}, {"AccNo", Value(9)}});
        insertRow(env.db(), "Invoice", {{"InvNo", Value(12)}, {"Net", Value(10.0)}});
        env.prompt.expectMessage("Error Informartion");
        runDataBaseUpdate(env.session());
        // Exactly one box: the error stands in place of "Completed" and is not followed by it.
        QCOMPARE(env.prompt.transcript().size(), 1);
        QCOMPARE(env.prompt.transcript().last().icon, PromptIcon::Critical);
        VZ_VERIFY_PROMPT(env);
    }

    void databaseCheckCleansAndRestarts_data()
    {
        QTest::addColumn<bool>("closedPeriod");
        QTest::newRow("current data") << false;
        QTest::newRow("closed period attached") << true;
    }
    void databaseCheckCleansAndRestarts()
    {
        QFETCH(bool, closedPeriod);
        test::TestEnv env;
        Database& db = env.db();
        env.session().globals.closingDataOpen = closedPeriod;
        insertRow(db, "LastInv", {{"CompN", Value(env.session().globals.workstationKey)}});
        // Two identical rows, of which one must remain in both data rows: removing the duplicate
        // does not depend on the closed period.
        for (int i = 0; i < 2; ++i)
            insertRow(db, "Expenses", {{"SNO", Value(1)}, {"Amount", Value(150.0)}});
        env.prompt.expectMessage("Data Check",
                                 "Data checking complete. The software will be restarted.");
        runDatabaseCheck(env.session());

        // The data check is skipped while a closed period is attached; the rest still runs.
        QCOMPARE(CountRecords(db, "LastInv", "1=1").toLong(), closedPeriod ? 1 : 0);
        QCOMPARE(CountRecords(db, "Expenses", "1=1").toLong(), 1);
        // The lists are compared in order, so the lock limit has to be raised before the restart
        // is asked for.
        QCOMPARE(env.systemShell.calls, QStringList({"raiseDatabaseLockLimit", "restartSelf"}));
        QCOMPARE(env.appExit.code(), std::optional<int>(0));
        QCOMPARE(env.prompt.transcript().last().icon, PromptIcon::Information);
        QCOMPARE(waitTitles(env), QStringList{"Data Check"});
        VZ_VERIFY_PROMPT(env);
    }

    // A check that did not run says why, once, and claims neither completion nor a restart:
    // another workstation holds a table that the check rewrites for longer than a statement waits
    // (said in words, not in the database's own), or a statement of the check fails.
    void databaseCheckThatFailsSaysSoOnceAndGoesOn_data()
    {
        QTest::addColumn<bool>("keptOut");
        QTest::newRow("kept out by another workstation") << true;
        QTest::newRow("a statement fails") << false;
    }
    void databaseCheckThatFailsSaysSoOnceAndGoesOn()
    {
        QFETCH(bool, keptOut);
        test::TestEnv env;
        Database& db = env.db();
        // The other connection lets go only after the command has returned, so the check must give
        // up waiting by itself.
        db.setLockWait(200);
        insertRow(db, "LastInv", {{"CompN", Value(env.session().globals.workstationKey)}});
        for (int i = 0; i < 2; ++i)
            insertRow(db, "Expenses", {{"SNO", Value(1)}, {"Amount", Value(150.0)}});
        std::unique_ptr<Database> other;
        if (keptOut) {
            other = db.openSecond();
            // BEGIN IMMEDIATE takes SQLite's write lock at once. PostgreSQL's BEGIN locks no
            // table, so there the explicit LOCK TABLE follows inside the transaction, which holds
            // it until the rollback.
            other->exec(db.backend() == Backend::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
            if (db.backend() == Backend::Postgres)
                other->exec("LOCK TABLE stock IN ACCESS EXCLUSIVE MODE");
            env.prompt.expectMessage("Database Busy");
        } else {
            // A table the last defaults need is gone (the views over it go with it).
            db.exec(db.dialect().isSqlite() ? "DROP TABLE PartyNet"
                                            : "DROP TABLE PartyNet CASCADE");
            env.prompt.expectMessage("Data Check Error");
        }
        runDatabaseCheck(env.session());
        // Ends the other transaction before the tables are counted below; it wrote nothing, so the
        // seeded rows are unaffected.
        if (other)
            other->exec("ROLLBACK");

        QCOMPARE(env.prompt.transcript().size(), 1);
        const QString text = env.prompt.transcript().first().text;
        // 55P03 is PostgreSQL's code for a lock that was not available, and QPSQL is the name of
        // Qt's driver; neither may reach the clerk.
        if (keptOut)
            QVERIFY2(text.startsWith("The ") && text.contains("in use by another workstation") &&
                         text.contains("nothing was changed") && !text.contains("ERROR") &&
                         !text.contains("55P03") && !text.contains("QPSQL") &&
                         !text.contains("lock timeout") && !text.contains("locked"),
                     qPrintable(text));
        QVERIFY(env.systemShell.calls.isEmpty());
        // An empty optional means that no exit was requested, which differs from an exit with code
        // 0.
        QCOMPARE(env.appExit.code(), std::optional<int>());
        // Nothing of the check, nor of the steps after it, was done.
        QCOMPARE(CountRecords(db, "LastInv", "1=1").toLong(), 1);
        // Both Expenses rows must still be there when a statement fails too, so no work done
        // before the failure may remain.
        QCOMPARE(CountRecords(db, "Expenses", "1=1").toLong(), 2);
        VZ_VERIFY_PROMPT(env);
    }

    void fixStockQuantityRecountsEveryItem()
    {
        test::TestEnv env;
        Database& db = env.db();
        // The stored 99 is wrong on purpose: 10 in opening stock less the 3 invoiced below gives
        // 7, so this one item counts as one correction.
        insertRow(db, "stock",
                  {{"ItemCode", Value("A1")},
                   {"OpStock", Value(10)},
                   {"OpBonus", Value(0)},
                   {"Stock", Value(99)}});
        insertRow(db, "Invoice",
                  {{"InvNo", Value(1)},
                   {"ItemCode", Value("A1")},
                   {"Qty", Value(3)},
                   {"Bonus", Value(0)},
                   {"Ret", Value(0)},
                   {"BonRet", Value(0)}});
        env.prompt.expectMessage("Fix Stock Quantity",
                                 "The stock quantity of every item was counted again. Items: 1; "
                                 "quantities corrected: 1.");
        runFixStockQuantity(env.session());
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(db.scalar("SELECT Stock FROM stock").toLong(), 7);
        QCOMPARE(waitTitles(env), QStringList{"Fix Stock Quantity"});
    }
};

VZ_TEST(DataMenuTest)
#include "tst_data_menu.moc"
