/*
 * Upgrades old databases with DataUpdateGen and checks what the steps leave behind. A test makes a
 * file of a given level through openOldDatabase, or starts from a new database, and passes a level
 * and the computer's name to DataUpdateGen; the steps above that level then run, and a lower
 * stored level ends at kLatestSchemaLevel. The level is kept in info row 13, column Vallu2. The
 * helpers in front ask the database itself for its columns, rows and indexes, with separate
 * queries where the catalogs of SQLite and PostgreSQL differ.
 */
#include "data/DbHelpers.h"
#include "data/DefaultAdminPassword.h"
#include "data/InfoStore.h"
#include "data/Passwords.h"
#include "data/Schema.h"
#include "data/SchemaUpgrade.h"
#include "data/SupplierRebuildCode.h"
#include "data/Workstation.h"
#include "support/OldDatabase.h"
#include "support/SampleRows.h"
#include "support/TestDatabases.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;
using test::insertRow;
using test::queryRows;

namespace {

const QString kThisComputer = "COUNTER1";
// Seventeen characters, one more than the name tried below as just fitting, so makeWorkstationKey
// and cutWorkstationKey give different keys for it. The tests of renamed keys need that
// difference.
const QString kLongName = "COUNTER-DESKTOP-1";

// The label sizes as kBarcodeRows returns them, with the fields joined by bars. The second row
// reads: SNO 2, BCName 25x50 (2 Col), Cols 2, LabW 99, LabH 51, FontN ADVC39C, EdLock 1.
const QStringList kBarcodeSeed = {
    "1|38x28 (1 Col)|1|76|56|ADVC39B|1", "2|25x50 (2 Col)|2|99|51|ADVC39C|1",
    "3|32x19 (3 Col)|3|66|41|ADVC39B|1", "4|34x24 (3 Col)|4|71|51|ADVC39B|1",
    "5|0x0 (3 Col)|3|84|16|ADVC39B|1"};

// Codes 1 to 3 belong to the counter accounts; other tests filter with AccNo > 3 to leave them
// out.
const char* const kCounterAccountRows =
    "SELECT AccNo, Name, Terr, BALANCE FROM customer WHERE AccNo <= 3 ORDER BY AccNo";
const QStringList kCounterAccounts = {"1|Counter Sale|0|0", "2|Counter Sale|0|0",
                                      "3|Counter Sale|0|0"};

const char* const kBarcodeRows =
    "SELECT SNO, BCName, Cols, LabW, LabH, FontN, EdLock FROM BCSetting "
    "ORDER BY SNO";

std::unique_ptr<Database> openOldDatabase(const QString& file, const Value& storedLevel,
                                          bool keepCnic = false)
{
    // A null storedLevel makes a file that reads as level 0; keepCnic makes the file arrive with
    // CNIC values already stored.
    return test::openOldDatabase(test::emptyDatabase(file), storedLevel, keepCnic);
}

// Columns and rows of the tables the upgrade touches.
QStringList snapshot(Database& db)
{
    QStringList result;
    for (const char* table : {"customer", "PartyDet", "info", "BCSetting", "AccDet", "company",
                              "Saleman", "Terr", "Topay"}) {
        // No row matches, but the empty result still names the columns, so a column added by a
        // second upgrade shows up as well as a changed row.
        const QSqlRecord record =
            db.exec(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(table)).record();
        QStringList names;
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i).toLower();
        result << names.join(',');
        // Ordering by the first two columns gives both snapshots the same row order; without it
        // equal tables could compare as different.
        result += queryRows(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(table));
    }
    return result;
}

// True when a second sale header with a number already stored is taken.
bool acceptsRepeatedNumber(Database& db)
{
    // This first insert stands outside the try: 999 must be unused, or a unique index would
    // already throw here. The delete at the end removes every row with that number, so the trial
    // leaves the table as it found it.
    insertRow(db, "InvPar", {{"InvNo", Value(999)}});
    bool accepted = true;
    try {
        insertRow(db, "InvPar", {{"InvNo", Value(999)}});
    } catch (const DbError&) {
        accepted = false;
    }
    db.exec("DELETE FROM InvPar WHERE InvNo = 999");
    return accepted;
}

bool indexExists(Database& db, const QString& name)
{
    const QString sql = db.dialect().isSqlite()
                            ? "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?"
                            : "SELECT COUNT(*) FROM pg_indexes WHERE indexname = ?";
    return db.scalar(sql, {Value(name)}).toLong() == 1;
}

// True when the index holds the column (as a key or a carried column).
bool indexHolds(Database& db, const QString& index, const QString& column)
{
    if (db.dialect().isSqlite())
        return db.scalar("SELECT COUNT(*) FROM pragma_index_xinfo(?) WHERE lower(name) = lower(?)",
                         {Value(index), Value(column)})
                   .toLong() == 1;
    // PostgreSQL is asked for the index's definition as text. The word boundaries keep nbr from
    // matching inside a name such as ix_partydet_nbr, as an underscore counts as part of a word. A
    // missing index gives an empty text, which holds no column.
    const QString def =
        db.scalar("SELECT indexdef FROM pg_indexes WHERE indexname = ?", {Value(index)})
            .textOr(QString());
    return def.contains(
        QRegularExpression("\\b" + column + "\\b", QRegularExpression::CaseInsensitiveOption));
}

} // namespace

class SchemaUpgradeTest : public QObject {
    Q_OBJECT
private slots:
    void levelZeroReachesTheLatestLevel()
    {
        QTemporaryDir dir;
        auto db = openOldDatabase(dir.filePath("old.db"), Value::null());
        QList<bool> busy;
        // The callback records each call: busy must go on once before the work and off once after
        // it, not once per step.
        DataUpdateGen(*db, readSchemaLevel(*db), kThisComputer, [&](bool on) { busy << on; });

        QCOMPARE(readSchemaLevel(*db), kLatestSchemaLevel);
        QCOMPARE(busy, QList<bool>({true, false}));
        QVERIFY(!db->tableExists("Assets"));
        QVERIFY(!db->tableExists("Liab"));
        // Accounts 4 and 5 were in the old file and get the long fillers. Accounts 1 to 3 are
        // added by the upgrade itself and carry 000 in both columns.
        QCOMPARE(
            queryRows(*db, "SELECT AccNo, Name, PhNo, CNIC, CellNo FROM customer ORDER BY AccNo"),
            QStringList({"1|Counter Sale|NULL|000|000", "2|Counter Sale|NULL|000|000",
                         "3|Counter Sale|NULL|000|000", "4|Bilal|042-111|00000-0000000-7|00000",
                         "5|Umar|NULL|00000-0000000-7|00000"}));
        QCOMPARE(queryRows(*db, "SELECT Loc FROM PartyDet"), QStringList({"0"}));
        // Vallu4 becomes "0" in rows 14 to 21 only; the settings of Vallu move to Vallu0.
        QCOMPARE(
            queryRows(
                *db, "SELECT nbr, Vallu0, Vallu4 FROM info WHERE nbr NOT IN (88, 89) ORDER BY nbr"),
            QStringList({"1|AL-NOOR TRADERS|NULL", "13|NULL|NULL", "14|OWNER|0", "15|NULL|0",
                         "16|NULL|0", "17|NULL|0", "18|NULL|0", "19|NULL|0", "20|NULL|0",
                         "21|NULL|0", "22|NULL|NULL"}));
        QVERIFY(!FieldExists(*db, "info", "Vallu"));
        QCOMPARE(queryRows(*db, kBarcodeRows), kBarcodeSeed);
    }

    void storedCnicValuesAreKept()
    {
        QTemporaryDir dir;
        // With keepCnic account 4 has a value of its own, which must survive, while account 5 ends
        // with the same filler as in the test above.
        auto db = openOldDatabase(dir.filePath("old.db"), Value("0"), true);
        DataUpdateGen(*db, readSchemaLevel(*db), kThisComputer);
        QCOMPARE(queryRows(*db, "SELECT CNIC FROM customer WHERE AccNo > 3 ORDER BY AccNo"),
                 QStringList({"35202-1234567-1", "00000-0000000-7"}));
    }

    void repeatedUpgradeChangesNothing()
    {
        QTemporaryDir dir;
        auto db = openOldDatabase(dir.filePath("old.db"), Value("0"));
        // The level is given as 0 by hand, so the second call below runs the steps again on a file
        // that already has their results. A step that adds a column or a row without looking first
        // would fail or double it.
        DataUpdateGen(*db, 0, kThisComputer);
        const QStringList upgraded = snapshot(*db);
        // The level is read once per start: the update item repeats the steps due at start.
        DataUpdateGen(*db, 0, kThisComputer);
        QCOMPARE(snapshot(*db), upgraded);
        DataUpdateGen(*db, readSchemaLevel(*db), kThisComputer);
        QCOMPARE(snapshot(*db), upgraded);
    }

    void stepsDueByLevel_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("customerColumns"); // step 1 ran
        QTest::addColumn<bool>("labelSizes");      // step 2 ran
        QTest::addColumn<bool>("uniqueNumbers");   // step 3 ran
        QTest::addColumn<bool>("generalRows");     // step 4 ran
        QTest::addColumn<bool>("lookupIndex");     // step 5 ran
        QTest::addColumn<bool>("unfilledIndexes"); // step 6 ran
        QTest::addColumn<bool>("partyIndexes");    // step 7 ran
        QTest::addColumn<bool>("rebuildCode");     // step 9 ran
        QTest::addColumn<bool>("saleLineIndex");   // step 10 ran
        QTest::addColumn<bool>("keyRenamed");      // step 11 ran
        QTest::addColumn<bool>("ledgerFigures");   // step 12 ran
        QTest::addColumn<bool>("nameIndex");       // step 5 or 13 ran
        QTest::addColumn<bool>("summaryKey");      // step 14 ran
        QTest::addColumn<bool>("reportKeys");      // step 15 ran
        QTest::addColumn<bool>("ledgerWalk");      // step 17 ran
        QTest::addColumn<bool>("counterAccounts"); // step 18 ran
        QTest::addColumn<bool>("checkIndexes");    // step 19 ran
        QTest::addColumn<bool>("readingIndexes");  // step 20 ran
        QTest::addColumn<bool>("companyLines");    // step 21 ran
        QTest::addColumn<QString>("levelAfter");
        // Each row gives the level a file starts from; a flag is true when the step named beside
        // its column has a number above that level. Starting from 4, the flags of steps 1 to 4 are
        // false and those from step 5 on are true.
        const bool t = true, f = false;
        QTest::newRow("0") << "0" << t << t << t << t << t << t << t << t << t << t << t << t << t
                           << t << t << t << t << t << t << "21";
        QTest::newRow("1") << "1" << f << t << t << t << t << t << t << t << t << t << t << t << t
                           << t << t << t << t << t << t << "21";
        QTest::newRow("2") << "2" << f << f << t << t << t << t << t << t << t << t << t << t << t
                           << t << t << t << t << t << t << "21";
        QTest::newRow("3") << "3" << f << f << f << t << t << t << t << t << t << t << t << t << t
                           << t << t << t << t << t << t << "21";
        QTest::newRow("4") << "4" << f << f << f << f << t << t << t << t << t << t << t << t << t
                           << t << t << t << t << t << t << "21";
        // From here to level 12 the name index is still expected although step 5 is past, because
        // step 13 makes it too.
        QTest::newRow("5") << "5" << f << f << f << f << f << t << t << t << t << t << t << t << t
                           << t << t << t << t << t << t << "21";
        QTest::newRow("6") << "6" << f << f << f << f << f << f << t << t << t << t << t << t << t
                           << t << t << t << t << t << t << "21";
        QTest::newRow("7") << "7" << f << f << f << f << f << f << f << t << t << t << t << t << t
                           << t << t << t << t << t << t << "21";
        // Same flags as for level 7: step 8 has no column in this table.
        QTest::newRow("8") << "8" << f << f << f << f << f << f << f << t << t << t << t << t << t
                           << t << t << t << t << t << t << "21";
        QTest::newRow("9") << "9" << f << f << f << f << f << f << f << f << t << t << t << t << t
                           << t << t << t << t << t << t << "21";
        QTest::newRow("10") << "10" << f << f << f << f << f << f << f << f << f << t << t << t << t
                            << t << t << t << t << t << t << "21";
        QTest::newRow("11") << "11" << f << f << f << f << f << f << f << f << f << f << t << t << t
                            << t << t << t << t << t << t << "21";
        QTest::newRow("12") << "12" << f << f << f << f << f << f << f << f << f << f << f << t << t
                            << t << t << t << t << t << t << "21";
        QTest::newRow("13") << "13" << f << f << f << f << f << f << f << f << f << f << f << f << t
                            << t << t << t << t << t << t << "21";
        QTest::newRow("14") << "14" << f << f << f << f << f << f << f << f << f << f << f << f << f
                            << t << t << t << t << t << t << "21";
        QTest::newRow("15") << "15" << f << f << f << f << f << f << f << f << f << f << f << f << f
                            << f << t << t << t << t << t << "21";
        // Same flags as for level 15, as step 16 is not among the columns; stepsDueByLevel judges
        // it from the stored level instead.
        QTest::newRow("16") << "16" << f << f << f << f << f << f << f << f << f << f << f << f << f
                            << f << t << t << t << t << t << "21";
        QTest::newRow("17") << "17" << f << f << f << f << f << f << f << f << f << f << f << f << f
                            << f << f << t << t << t << t << "21";
        QTest::newRow("18") << "18" << f << f << f << f << f << f << f << f << f << f << f << f << f
                            << f << f << f << t << t << t << "21";
        QTest::newRow("19") << "19" << f << f << f << f << f << f << f << f << f << f << f << f << f
                            << f << f << f << f << t << t << "21";
        QTest::newRow("20") << "20" << f << f << f << f << f << f << f << f << f << f << f << f << f
                            << f << f << f << f << f << t << "21";
        // A level above the latest: nothing is due, and the stored number must not be lowered to
        // 21.
        QTest::newRow("22 stored by hand") << "22" << f << f << f << f << f << f << f << f << f << f
                                           << f << f << f << f << f << f << f << f << f << "22";
    }
    void stepsDueByLevel()
    {
        QFETCH(QString, stored);
        QFETCH(bool, customerColumns);
        QFETCH(bool, labelSizes);
        QFETCH(bool, uniqueNumbers);
        QFETCH(bool, generalRows);
        QFETCH(bool, lookupIndex);
        QFETCH(bool, unfilledIndexes);
        QFETCH(bool, partyIndexes);
        QFETCH(bool, rebuildCode);
        QFETCH(bool, saleLineIndex);
        QFETCH(bool, keyRenamed);
        QFETCH(bool, ledgerFigures);
        QFETCH(bool, nameIndex);
        QFETCH(bool, summaryKey);
        QFETCH(bool, reportKeys);
        QFETCH(bool, ledgerWalk);
        QFETCH(bool, counterAccounts);
        QFETCH(bool, checkIndexes);
        QFETCH(bool, readingIndexes);
        QFETCH(bool, companyLines);
        QFETCH(QString, levelAfter);
        QTemporaryDir dir;
        auto db = openOldDatabase(dir.filePath("old.db"), Value(stored));
        // One work row under the cut key, written before the upgrade, so that step 11 has
        // something to rename.
        insertRow(*db, "LastInv", {{"SN", 1}, {"CompN", cutWorkstationKey(kLongName)}});
        DataUpdateGen(*db, readSchemaLevel(*db), kLongName);
        QCOMPARE(FieldExists(*db, "customer", "CNIC"), customerColumns);
        // Step 1 also drops the old tables, so Assets is there exactly when the new customer
        // columns are not.
        QCOMPARE(db->tableExists("Assets"), !customerColumns);
        QCOMPARE(db->tableExists("BCSetting"), labelSizes);
        QCOMPARE(FieldExists(*db, "info", "Vallu0"), labelSizes);
        // Uniqueness is tried out with real rows, because the index ix_invpar_invno bears the same
        // name with and without step 3 and its existence alone says nothing about repeated
        // numbers.
        QCOMPARE(acceptsRepeatedNumber(*db), !uniqueNumbers);
        QVERIFY(indexExists(*db, "ix_invpar_invno"));
        QCOMPARE(indexExists(*db, "ix_accdet_entry"), uniqueNumbers);
        // Exactly one row with SID 0 when step 4 ran and none otherwise, so a doubled row fails
        // too.
        QCOMPARE(CountRecords(*db, "Saleman", "SID = 0").toLong(), qint64(generalRows ? 1 : 0));
        // SQLite needs no index for the lookup.
        QCOMPARE(indexExists(*db, "ix_stock_itemname_upper"),
                 lookupIndex && !db->dialect().isSqlite());
        QCOMPARE(indexExists(*db, "ix_invoice_unfilled"), unfilledIndexes);
        QCOMPARE(indexExists(*db, "ix_return_unfilled"), unfilledIndexes);
        QCOMPARE(indexExists(*db, "ix_cashinhand_empty"), unfilledIndexes);
        QCOMPARE(indexExists(*db, "ix_partydet_nbr"), partyIndexes);
        QCOMPARE(indexExists(*db, "ix_partydet_entry"), partyIndexes);
        QCOMPARE(indexExists(*db, "ix_invpar_invno_dat"), saleLineIndex);
        // PostgreSQL keeps the figures in the table only.
        const bool sqlite = db->dialect().isSqlite();
        QCOMPARE(indexHolds(*db, "ix_accdet_accno_nbr", "Debit"), ledgerFigures && sqlite);
        QCOMPARE(indexHolds(*db, "ix_partydet_accno_sno", "credit"), ledgerFigures && sqlite);
        QCOMPARE(indexExists(*db, "ix_stock_itemname_nocase"), nameIndex && sqlite);
        QCOMPARE(FieldExists(*db, "Summary", "CompN"), summaryKey);
        QCOMPARE(indexExists(*db, "ix_invpar_srl"), summaryKey);
        for (const char* table : {"GRP", "ArSale", "TempArSale", "YearSale", "SaleSummary"})
            QCOMPARE(FieldExists(*db, table, "CompN"), reportKeys);
        QCOMPARE(indexExists(*db, "ix_grp_compn"), reportKeys);
        QCOMPARE(indexExists(*db, "ix_accdet_uneven"), ledgerWalk);
        QCOMPARE(indexExists(*db, "ix_accdet_open_invoices"), ledgerWalk);
        QCOMPARE(queryRows(*db, "SELECT AccNo FROM customer WHERE AccNo <= 3 ORDER BY AccNo"),
                 counterAccounts ? QStringList({"1", "2", "3"}) : QStringList());
        QCOMPARE(indexExists(*db, "ix_stock_unclean_name"), checkIndexes);
        QCOMPARE(indexHolds(*db, "ix_bstat_bsno", "nbr"), checkIndexes);
        QCOMPARE(indexExists(*db, "ix_stock_itemname"), readingIndexes && !sqlite);
        QCOMPARE(indexHolds(*db, "ix_invoice_itemcode", "Batch"), readingIndexes);
        QCOMPARE(indexExists(*db, "ix_invoice_cmp_invno"), companyLines && !sqlite);
        // From a level below 11 the row now bears the full key of the long name; from 11 on it is
        // not touched and keeps the cut one.
        QCOMPARE(
            queryRows(*db, "SELECT CompN FROM LastInv"),
            QStringList{keyRenamed ? makeWorkstationKey(kLongName) : cutWorkstationKey(kLongName)});
        // The files made here for levels 2 and up keep the old settings column, which cannot
        // take the code.
        if (FieldExists(*db, "info", "Vallu0"))
            QCOMPARE(
                Passwords::matches(
                    InfoStore(*db).read(InfoRow::SupplierRebuildCode).textOr(QString()), "846"),
                rebuildCode);
        // Step 16 runs for every level below it.
        if (FieldExists(*db, "info", "Vallu0"))
            QCOMPARE(
                Passwords::matches(
                    InfoStore(*db).read(InfoRow::DefaultAdminPassword).textOr(QString()), "tarno"),
                stored.toInt() < 16);
        // The level is compared as text: 21 after an upgrade, still 22 for the file that was
        // ahead.
        QCOMPARE(InfoStore(*db).read(13, InfoColumn::Vallu2).toText(), levelAfter);
    }

    // Work rows stored under the cut key of this workstation's long name take its key in every
    // table that carries one; rows of other workstations keep theirs.
    void workRowsOfThisWorkstationTakeItsKey_data()
    {
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QStringList>("keysAfter");
        const QString otherLong = cutWorkstationKey("BACKOFFICE-LAPTOP-7");
        const QStringList stored = {cutWorkstationKey(kLongName), otherLong, "[ TILL-2 ]"};
        QTest::newRow("long name")
            << kLongName << QStringList{makeWorkstationKey(kLongName), otherLong, "[ TILL-2 ]"};
        // The key of TILL-2 is short enough to have been stored whole, so there is no cut key to
        // replace, and the long names' rows belong to others.
        QTest::newRow("short name") << "TILL-2" << stored;
        // Sixteen characters, so the key still fits uncut. The name equals the start of kLongName,
        // yet the row under the long name's cut key must not be taken for this workstation's.
        QTest::newRow("name that just fits") << "COUNTER-DESKTOP-" << stored;
    }
    void workRowsOfThisWorkstationTakeItsKey()
    {
        QFETCH(QString, computer);
        QFETCH(QStringList, keysAfter);
        test::TestEnv env;
        Database& db = env.db();
        QStringList tables;
        // The tables are found through the schema, so a new table with a CompN column is tested
        // without a change here. It must accept rows that fill CompN alone.
        for (const TableDef& table : schemaTables()) {
            if (!findColumn(table.name, "CompN"))
                continue;
            tables << table.name;
            for (const QString& key :
                 {cutWorkstationKey(kLongName), cutWorkstationKey("BACKOFFICE-LAPTOP-7"),
                  QString("[ TILL-2 ]")})
                insertRow(db, table.name, {{"CompN", key}});
        }
        // Level 10 makes step 11, the renaming, due on a database that is otherwise new.
        InfoStore(db).write(13, InfoColumn::Vallu2, Value("10"));

        DataUpdateGen(db, readSchemaLevel(db), computer);
        keysAfter.sort();
        for (const QString& table : tables) {
            QStringList keys = queryRows(db, "SELECT CompN FROM " + table);
            keys.sort();
            QCOMPARE(keys, keysAfter);
        }
        QCOMPARE(readSchemaLevel(db), kLatestSchemaLevel);
    }

    // A file that already holds an invoice number twice keeps its rows and its plain index.
    void repeatedInvoiceNumbersKeepThePlainIndex()
    {
        QTemporaryDir dir;
        // Level 2 makes step 3 due, which would turn the index unique. With 5 stored twice a
        // unique index cannot be made.
        auto db = openOldDatabase(dir.filePath("old.db"), Value("2"));
        for (int invNo : {5, 5, 6})
            insertRow(*db, "InvPar", {{"InvNo", Value(invNo)}});
        DataUpdateGen(*db, readSchemaLevel(*db), kThisComputer);
        // The repeated number must not stop the upgrade: the level still reaches the latest, so
        // the step is not due again at a later start.
        QCOMPARE(readSchemaLevel(*db), kLatestSchemaLevel);
        QCOMPARE(queryRows(*db, "SELECT InvNo FROM InvPar ORDER BY InvNo"),
                 QStringList({"5", "5", "6"}));
        QVERIFY(indexExists(*db, "ix_invpar_invno"));
        QVERIFY(acceptsRepeatedNumber(*db));
    }

    void storedLevelReading_data()
    {
        QTest::addColumn<Value>("stored"); // Empty: no row 13
        QTest::addColumn<int>("level");
        // Value::null() is a row whose level is Null, while the empty Value() of the next case
        // stands for a missing row. Both read as 0, so every step is due.
        QTest::newRow("null") << Value::null() << 0;
        QTest::newRow("no row") << Value() << 0;
        QTest::newRow("text") << Value("new") << 0;
        QTest::newRow("one") << Value("1") << 1;
        QTest::newRow("blanks") << Value(" 2 ") << 2;
        // A number too large for 16 bits counts as no level; cut to 16 bits it would have been
        // 70000 - 65536 = 4464, far above the latest.
        QTest::newRow("beyond 16 bits") << Value("70000") << 0;
    }
    void storedLevelReading()
    {
        QFETCH(Value, stored);
        QFETCH(int, level);
        test::TestEnv env;
        Database& db = env.db();
        if (stored.isEmpty())
            db.exec("DELETE FROM info WHERE nbr = 13");
        else
            InfoStore(db).write(13, InfoColumn::Vallu2, stored);
        QCOMPARE(readSchemaLevel(db), level);
    }

    // Every start removes the empty cash rows; the partial index finds them without reading the
    // cash book (SQLite shows the plan).
    void emptyCashRowsAreFoundByTheirIndex()
    {
        test::TestEnv env;
        if (!env.db().dialect().isSqlite())
            QSKIP("the plan is judged on SQLite");
        // EXPLAIN QUERY PLAN only describes the statement, so nothing is deleted. The text of the
        // plan names the index it uses.
        const QString plan =
            queryRows(env.db(),
                      "EXPLAIN QUERY PLAN DELETE FROM CashinHand WHERE Inc = 0 AND Out = 0")
                .join(' ');
        QVERIFY2(plan.contains("ix_cashinhand_empty"), qPrintable(plan));
    }

    // The item lookup's name search walks the names' index instead of reading every item row.
    void itemNameSearchWalksTheNameIndex()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (!db.dialect().isSqlite())
            QSKIP("the plan is judged on SQLite");
        // SQLite uses indexes for an OR only if each side can use one, otherwise it reads the
        // whole table; the plan must therefore name the index even with the ItemCode half present.
        const QString plan =
            queryRows(db,
                      "EXPLAIN QUERY PLAN SELECT ItemCode FROM stock WHERE " +
                          db.dialect().likeIgnoringCase("ItemName") + " OR ItemCode = ?",
                      {Value("amox%"), Value("amox")})
                .join(' ');
        QVERIFY2(plan.contains("ix_stock_itemname_nocase"), qPrintable(plan));
    }

    void newDatabaseStartsAtTheLatestLevel()
    {
        test::TestEnv env;
        // No upgrade is called in this test: a new database has to come with what the steps would
        // have made, including the indexes that differ between the backends.
        QCOMPARE(readSchemaLevel(env.db()), kLatestSchemaLevel);
        QCOMPARE(indexExists(env.db(), "ix_stock_itemname_upper"), !env.db().dialect().isSqlite());
        QCOMPARE(indexExists(env.db(), "ix_stock_itemname_nocase"), env.db().dialect().isSqlite());
        QCOMPARE(indexExists(env.db(), "ix_invoice_cmp_invno"), !env.db().dialect().isSqlite());
        QCOMPARE(queryRows(env.db(), kBarcodeRows), kBarcodeSeed);
        QVERIFY(!acceptsRepeatedNumber(env.db()));
        QCOMPARE(queryRows(env.db(), kCounterAccountRows), kCounterAccounts);
    }

    // An older file gets the counter accounts whose codes are free; a customer stored under one
    // of them keeps his row.
    void counterAccountsTakeOnlyFreeCodes()
    {
        QTemporaryDir dir;
        auto db = openOldDatabase(dir.filePath("old.db"), Value("17"));
        // Code 2 is taken before step 18 runs, with values unlike those of a counter account in
        // each compared field, so overwriting any of them would show.
        insertRow(*db, "customer",
                  {{"AccNo", Value(2)},
                   {"Name", Value("Khan")},
                   {"Terr", Value(5)},
                   {"BALANCE", Value(250.0)}});
        DataUpdateGen(*db, readSchemaLevel(*db), kThisComputer);
        QCOMPARE(queryRows(*db, kCounterAccountRows),
                 QStringList({"1|Counter Sale|0|0", "2|Khan|5|250", "3|Counter Sale|0|0"}));
        QCOMPARE(readSchemaLevel(*db), kLatestSchemaLevel);
    }

    void labelSizesSeededWithoutFirstRow_data()
    {
        QTest::addColumn<QList<int>>("existing");
        QTest::addColumn<QStringList>("serials");
        // Only row 1 decides: without it the five sizes are added, beside row 7 in the second
        // case; with it nothing is added, even though 2 to 5 are missing.
        QTest::newRow("empty") << QList<int>{} << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("rows without 1")
            << QList<int>{7} << QStringList{"1", "2", "3", "4", "5", "7"};
        QTest::newRow("row 1 there") << QList<int>{1, 9} << QStringList{"1", "9"};
    }
    void labelSizesSeededWithoutFirstRow()
    {
        QFETCH(QList<int>, existing);
        QFETCH(QStringList, serials);
        test::TestEnv env;
        Database& db = env.db();
        db.exec("DELETE FROM BCSetting");
        for (int sno : existing)
            insertRow(db, "BCSetting", {{"SNO", Value(sno)}, {"BCName", Value("own")}});
        // Level 1 is passed by hand so that step 2, which adds the sizes, is due although the
        // stored level is the latest.
        DataUpdateGen(db, 1, kThisComputer);
        QCOMPARE(queryRows(db, "SELECT SNO FROM BCSetting ORDER BY SNO"), serials);
    }

    void everyStartDefaultsMobileNumbersAndRepairsLedger()
    {
        test::TestEnv env;
        Database& db = env.db();
        // Step 2, which fills BCSetting, is already behind a file of level 5, so the table emptied
        // below has to stay empty.
        InfoStore(db).write(13, InfoColumn::Vallu2, Value("5"));
        db.exec("DELETE FROM BCSetting");
        insertRow(db, "customer", {{"AccNo", Value(4)}, {"Name", Value("Bilal")}});
        insertRow(db, "customer", {{"AccNo", Value(5)}, {"CellNo", Value("0300-1234567")}});
        // An invoice without its ledger row: its net is 100 and nothing was received, so the
        // upgrade has to add one AccDet row for account 4 with 100.
        insertRow(db, "InvPar",
                  {{"InvNo", Value(12)},
                   {"AccNo", Value(4)},
                   {"dat", Value(QDate(2026, 3, 1))},
                   {"Rec", Value(0.0)}});
        insertRow(db, "Invoice", {{"InvNo", Value(12)}, {"Net", Value(100.0)}});

        DataUpdateGen(db, readSchemaLevel(db), kThisComputer);
        QCOMPARE(queryRows(db, "SELECT CellNo FROM customer WHERE AccNo > 3 ORDER BY AccNo"),
                 QStringList({"000", "0300-1234567"}));
        QCOMPARE(queryRows(db, "SELECT Accno, CurrAmt FROM AccDet WHERE Invno = 12"),
                 QStringList({"4|100"}));
        QCOMPARE(CountRecords(db, "BCSetting", "1=1").toLong(), 0); // no step ran
    }
};

VZ_TEST(SchemaUpgradeTest)
#include "tst_schema_upgrade.moc"
