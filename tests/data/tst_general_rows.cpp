#include "data/GeneralRows.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "support/SampleRows.h"
#include "support/TestDatabases.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QTest>

using namespace vz;
using test::insertRow;
using test::queryRows;

namespace {

// The code 0 rows of the four masters, one line per master.
QStringList generalRows(Database& db)
{
    QStringList rows;
    rows += queryRows(db, "SELECT 'company', SNO, Name FROM company WHERE SNO = 0");
    rows += queryRows(db, "SELECT 'Saleman', SID, Name, Address FROM Saleman WHERE SID = 0");
    rows += queryRows(db, "SELECT 'Terr', SNO, Area FROM Terr WHERE SNO = 0");
    rows += queryRows(db, "SELECT 'Topay', AccNo, Name, Address, AMT FROM Topay WHERE AccNo = 0");
    return rows;
}

const QStringList kGeneralRows = {"company|0|General", "Saleman|0|General|Local", "Terr|0|General",
                                  "Topay|0|General|Local|0"};

} // namespace

class GeneralRowsTest : public QObject {
    Q_OBJECT
private slots:
    void newDatabaseHoldsThem()
    {
        QTemporaryDir dir;
        auto db = Database::open(test::emptyDatabase(dir.filePath("new.db")));
        createSchema(*db);
        QCOMPARE(generalRows(*db), kGeneralRows);
    }

    // Only what is missing is added: a code 0 row given another name keeps it, the other rows
    // of a master stay, and a second run adds nothing.
    void missingOnesAreAddedOthersKept()
    {
        test::TestEnv env;
        Database& db = env.db();
        db.exec("DELETE FROM Saleman");
        db.exec("DELETE FROM Terr WHERE SNO = 0");
        db.exec("UPDATE company SET Name = 'Misc' WHERE SNO = 0");
        insertRow(db, "company", {{"SNO", 5}, {"Name", "ACME"}});
        insertRow(db, "Saleman", {{"SID", 2}, {"Name", "ZAHID"}});

        ensureGeneralRows(db);
        ensureGeneralRows(db);
        QCOMPARE(queryRows(db, "SELECT SNO, Name FROM company ORDER BY SNO"),
                 QStringList({"0|Misc", "5|ACME"}));
        QCOMPARE(queryRows(db, "SELECT SID, Name, Address FROM Saleman ORDER BY SID"),
                 QStringList({"0|General|Local", "2|ZAHID|NULL"}));
        QCOMPARE(queryRows(db, "SELECT SNO, Area FROM Terr"), QStringList({"0|General"}));
        QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM Topay"), QStringList({"1"}));
    }

    // A database made before the rows existed gets them from the upgrade step; a master it
    // lacks altogether is passed over and the others still get theirs.
    void upgradeAddsThem_data()
    {
        QTest::addColumn<bool>("withoutAreas");
        QTest::newRow("every master") << false;
        QTest::newRow("no area table") << true;
    }
    void upgradeAddsThem()
    {
        QFETCH(bool, withoutAreas);
        test::TestEnv env;
        Database& db = env.db();
        for (const char* table : {"company", "Saleman", "Terr", "Topay"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(table));
        if (withoutAreas) // PostgreSQL also drops the views over it
            db.exec(db.dialect().isSqlite() ? "DROP TABLE Terr" : "DROP TABLE Terr CASCADE");
        insertRow(db, "Topay", {{"AccNo", 7}, {"Name", "SUPPLIER"}, {"AMT", 20.0}});

        DataUpdateGen(db, 3, "COUNTER1");
        QCOMPARE(readSchemaLevel(db), kLatestSchemaLevel);
        if (withoutAreas) {
            QVERIFY(!db.tableExists("Terr"));
            QCOMPARE(queryRows(db, "SELECT SNO, Name FROM company"), QStringList({"0|General"}));
        } else {
            QCOMPARE(generalRows(db), kGeneralRows);
        }
        QCOMPARE(queryRows(db, "SELECT AccNo, Name FROM Topay ORDER BY AccNo"),
                 QStringList({"0|General", "7|SUPPLIER"}));
    }
};

VZ_TEST(GeneralRowsTest)
#include "tst_general_rows.moc"
