#include "data/DbHelpers.h"
#include "shell/DataMenuCommands.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using test::insertRow;

namespace {

QStringList waitTitles(const test::TestEnv& env)
{
    QStringList titles;
    for (const auto& wait : env.prompt.waits())
        titles << wait.title;
    return titles;
}

} // namespace

class DataMenuTest : public QObject {
    Q_OBJECT
private slots:
    void updateSaysCompleted()
    {
        test::TestEnv env;
        env.session().globals.schemaLevel = 2;
        insertRow(env.db(), "customer", {{"AccNo", Value(4)}});
        env.prompt.expectMessage("Changes", "Completed");
        runDataBaseUpdate(env.session());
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
        for (int i = 0; i < 2; ++i)
            insertRow(db, "Expenses", {{"SNO", Value(1)}, {"Amount", Value(150.0)}});
        env.prompt.expectMessage("Data Check",
                                 "Data checking complete. The software will be restarted.");
        runDatabaseCheck(env.session());

        // The data check is skipped while a closed period is attached; the rest still runs.
        QCOMPARE(CountRecords(db, "LastInv", "1=1").toLong(), closedPeriod ? 1 : 0);
        QCOMPARE(CountRecords(db, "Expenses", "1=1").toLong(), 1);
        QCOMPARE(env.systemShell.calls, QStringList({"raiseDatabaseLockLimit", "restartSelf"}));
        QCOMPARE(env.appExit.code(), std::optional<int>(0));
        QCOMPARE(env.prompt.transcript().last().icon, PromptIcon::Information);
        QCOMPARE(waitTitles(env), QStringList{"Data Check"});
        VZ_VERIFY_PROMPT(env);
    }

    // Another workstation holds a table that the check rewrites for longer than a statement
    // waits: the box says so in words, not in the database's, and nothing is changed.
    void databaseCheckKeptOutSaysSoInWords()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.backend() == Backend::Sqlite)
            QSKIP("a table is held against every reader on a server only");
        db.setLockWait(200);
        insertRow(db, "LastInv", {{"CompN", Value(env.session().globals.workstationKey)}});
        const std::unique_ptr<Database> other = db.openSecond();
        other->exec("BEGIN");
        other->exec("LOCK TABLE stock IN ACCESS EXCLUSIVE MODE");
        env.prompt.expectMessage("Data Check Error");
        env.prompt.expectMessage("Data Check",
                                 "Data checking complete. The software will be restarted.");
        runDatabaseCheck(env.session());
        other->exec("ROLLBACK");

        const QString text = env.prompt.transcript().first().text;
        QVERIFY2(text.contains("in use by another workstation") &&
                     text.contains("Nothing was changed") && !text.contains("ERROR") &&
                     !text.contains("QPSQL") && !text.contains("lock timeout"),
                 qPrintable(text));
        QCOMPARE(CountRecords(db, "LastInv", "1=1").toLong(), 1);
        VZ_VERIFY_PROMPT(env);
    }

    void fixStockQuantityRecountsEveryItem()
    {
        test::TestEnv env;
        Database& db = env.db();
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
