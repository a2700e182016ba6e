/*
 * Runs the data check against small hand-filled databases and compares the rows it leaves behind.
 * Most tests insert rows, call runCheck with a recording progress bar, then read the tables back,
 * so what they prove is the combined effect of emptying work tables, cleaning item names and
 * filling Null columns. Others look at query plans or server counts to show that those steps go
 * through indexes, and one breaks the schema to show that a failure undoes everything. The removal
 * of repeated expenses is tested by calling it directly.
 */
#include "data/DataCheck.h"
#include "data/DbHelpers.h"
#include "data/DuplicateExpenses.h"
#include "data/HandedOverLines.h"
#include "data/ItemNameCleaning.h"
#include "data/NullFills.h"
#include "data/ProgressDisplay.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QRegularExpression>
#include <QTest>

using namespace vz;
using test::insertRow;
using test::queryRows;

namespace {

// Stands in for the progress bar and remembers what the check did to it. The value drops back to 0
// at the end, so highest keeps the peak separately, and touched tells a bar that was never called
// from one that was set and then reset.
struct RecordingProgress final : ProgressDisplay {
    int maximum = -1;
    int value = -1;
    int highest = 0;
    bool visible = false;
    bool touched = false;
    void setMaximum(int m) override { maximum = m, touched = true; }
    void setValue(int v) override { value = v, highest = std::max(highest, v), touched = true; }
    void setVisible(bool v) override { visible = v, touched = true; }
};

// Takes the database, globals, date and prompt from the same environment, so a test must change
// globals or queue expected messages before calling this. Failures show up in the prompt
// transcript, which the tests inspect afterwards.
void runCheck(test::TestEnv& env, RecordingProgress& progress)
{
    AppSession& s = env.session();
    DataCheck(s.db(), s.globals, env.clock.today(), env.prompt, progress);
}

// The fills one column at a time, in their order, to check the one statement per table against.
const char* const kFillsByColumn[] = {
    "UPDATE AccDet SET Bal = 0 WHERE Bal IS NULL",
    "UPDATE AccDet SET Entry = 1 WHERE Entry IS NULL",
    "UPDATE PartyDet SET Entry = 1 WHERE Entry IS NULL",
    "UPDATE \"return\" SET ItemCode = trim(ItemCode)",
    "UPDATE StockReturn SET ItemCode = trim(ItemCode)",
    "UPDATE stock SET Batch = '0' WHERE Batch IS NULL",
    "UPDATE stock SET Pack = 1 WHERE Pack IS NULL",
    "UPDATE stock SET Bonp = 0 WHERE Bonp IS NULL",
    "UPDATE stock SET Stax = 0 WHERE Stax IS NULL",
    "UPDATE stock SET Disc = 0 WHERE Disc IS NULL",
    "UPDATE stock SET Retail = Tradeprice WHERE Retail IS NULL",
    "UPDATE stock SET STP = Tradeprice WHERE STP IS NULL",
    "UPDATE stock SET cdisc = 15 WHERE cdisc IS NULL",
    "UPDATE stock SET Grop = 'A' WHERE Grop IS NULL",
    "UPDATE Invoice SET Stax = 0 WHERE Stax IS NULL",
    "UPDATE Invoice SET Disc = 0 WHERE Disc IS NULL",
    "UPDATE stcard SET Stax = 0 WHERE Stax IS NULL",
    "UPDATE stcard SET Batch = '0' WHERE Batch IS NULL",
    "UPDATE stcard SET Disc = 0 WHERE Disc IS NULL",
    "UPDATE stcard SET Bonus = 0 WHERE Bonus IS NULL",
    "UPDATE stcard SET retail = STP WHERE retail IS NULL",
    "UPDATE stcard SET STP = TP WHERE STP IS NULL",
    "UPDATE stcard SET cdisc = 0 WHERE cdisc IS NULL",
    "UPDATE PartyNet SET Amount = 0 WHERE Amount IS NULL",
    "UPDATE PartyNet SET Op = 0 WHERE Op IS NULL",
    "UPDATE \"return\" SET Qty = 0 WHERE Qty IS NULL",
    "UPDATE \"return\" SET Bonus = 0 WHERE Bonus IS NULL",
    "UPDATE \"return\" SET Amount = 0 WHERE Amount IS NULL",
    "UPDATE AccDet SET CurrAmt = 0 WHERE CurrAmt IS NULL",
    "UPDATE AccDet SET Debit = 0 WHERE Debit IS NULL",
    "UPDATE AccDet SET Credit = 0 WHERE Credit IS NULL",
    "UPDATE PartyDet SET CurrAmt = 0 WHERE CurrAmt IS NULL",
    "UPDATE PartyDet SET Credit = 0 WHERE Credit IS NULL",
    "UPDATE PartyDet SET Debit = 0 WHERE Debit IS NULL",
    "UPDATE PartyDet SET Bal = 0 WHERE Bal IS NULL",
};

// The tables that the statements above write to. "return" carries its own quotes because it goes
// straight into the SQL text and needs quoting there.
const char* const kFilledTables[] = {"stock",      "Invoice",     "stcard", "PartyNet",
                                     "\"return\"", "StockReturn", "AccDet", "PartyDet"};

// Gives a snapshot of the filled tables that can be compared as one list. A SELECT without ORDER
// BY promises no row order, and updates may change it, so each table's rows are sorted. The table
// name goes in front of its rows, so equal rows in two different tables cannot be mistaken for
// each other.
QStringList filledTables(Database& db)
{
    QStringList rows;
    for (const char* table : kFilledTables) {
        QStringList tableRows = queryRows(db, QStringLiteral("SELECT * FROM %1").arg(table));
        tableRows.sort();
        rows << table << tableRows;
    }
    return rows;
}

// Puts one line of this workstation and one of another into both draft tables, so a test can tell
// clearing the own lines from clearing the whole table. Each table then holds 2 rows.
void addDraftLines(Database& db, const QString& ownKey)
{
    for (const QString& key : {ownKey, QString("[ COUNTER2 ]")}) {
        insertRow(db, "LastInv", {{"Code", Value("A1")}, {"CompN", Value(key)}});
        insertRow(db, "ChngStock", {{"Code", Value("A1")}, {"CompN", Value(key)}});
    }
}

} // namespace

class DataCheckTest : public QObject {
    Q_OBJECT
private slots:
    void emptiesWorkTablesAndFillsDefaults()
    {
        test::TestEnv env;
        Database& db = env.db();
        const QString ownKey = env.session().globals.workstationKey;
        addDraftLines(db, ownKey);
        // These rows belong to the other workstation and are still expected to go: unlike LastInv
        // and ChngStock, these tables are emptied whatever key a row carries.
        for (const char* table : {"Lastinv2", "LastInv3", "Chngstock2", "Chngstock3"})
            insertRow(db, table, {{"CompN", Value("[ COUNTER2 ]")}});
        for (const char* table : {"PrintInv", "printinv2", "PrintInv3"})
            insertRow(db, table, {{"ItemCode", Value("A1")}});
        // Rows 1 and 2 each lack one of name and amount and are expected to be deleted; row 3 has
        // both and stays.
        insertRow(db, "Topay", {{"AccNo", Value(1)}, {"Name", Value::null()}, {"AMT", Value(5.0)}});
        insertRow(db, "Topay",
                  {{"AccNo", Value(2)}, {"Name", Value("Kept")}, {"AMT", Value::null()}});
        insertRow(db, "Topay", {{"AccNo", Value(3)}, {"Name", Value("Kept")}, {"AMT", Value(7.0)}});
        insertRow(db, "stock",
                  {{"ItemCode", Value("A1")},
                   {"ItemName", Value("Panadol")},
                   {"Tradeprice", Value(12.5)}});
        // Without an item code this row does not count towards the bar's maximum, which is why 1
        // and not 2 is added to 300 below.
        insertRow(db, "stock", {{"ItemCode", Value::null()}, {"ItemName", Value("No code")}});
        insertRow(db, "stcard", {{"nbr", Value(1)}, {"TP", Value(9.0)}});
        insertRow(db, "AccDet", {{"NBR", Value(1)}, {"Accno", Value(4)}});
        insertRow(db, "return", {{"ItemCode", Value(" A1 ")}});

        RecordingProgress progress;
        runCheck(env, progress);

        QCOMPARE(queryRows(db, "SELECT CompN FROM LastInv"), QStringList({"[ COUNTER2 ]"}));
        QCOMPARE(queryRows(db, "SELECT CompN FROM ChngStock"), QStringList({"[ COUNTER2 ]"}));
        for (const char* table :
             {"Lastinv2", "LastInv3", "Chngstock2", "Chngstock3", "printinv2", "PrintInv3"})
            QVERIFY2(CountRecords(db, table, "1=1").toLong() == 0, table);
        QCOMPARE(CountRecords(db, "PrintInv", "1=1").toLong(), 1); // only the copies are emptied
        // The general supplier 0 of a new database has its name and balance: it stays.
        QCOMPARE(queryRows(db, "SELECT AccNo FROM Topay ORDER BY AccNo"), QStringList({"0", "3"}));
        // Only Tradeprice was given, so Retail and STP both take its 12.5, and the remaining
        // columns take their fixed defaults, among them 15 for cdisc.
        QCOMPARE(queryRows(db, "SELECT Batch, Pack, Bonp, Stax, Disc, Retail, STP, cdisc, Grop "
                               "FROM stock WHERE ItemCode = 'A1'"),
                 QStringList({"0|1|0|0|0|12.5|12.5|15|A"}));
        // Retail is taken from STP before STP is filled from TP, so it stays empty.
        QCOMPARE(queryRows(db, "SELECT Stax, Batch, Disc, Bonus, retail, STP, cdisc FROM stcard"),
                 QStringList({"0|0|0|0|NULL|9|0"}));
        QCOMPARE(queryRows(db, "SELECT Entry, CurrAmt, Debit, Credit, Bal FROM AccDet"),
                 QStringList({"1|0|0|0|0"}));
        // The stored " A1 " comes back as "A1", and its three empty numbers as 0.
        QCOMPARE(queryRows(db, "SELECT ItemCode, Qty, Bonus, Amount FROM \"return\""),
                 QStringList({"A1|0|0|0"}));

        // The bar counts the items with a code and ends empty and hidden.
        QCOMPARE(progress.maximum, 1 + 300);
        // The peak is 57 of a maximum of 301, so the steps do not add up to a full bar here.
        // Changing the steps or their sizes in the check changes this sum.
        QCOMPARE(progress.highest, 13 + 2 + 20 + 22);
        // The last value is 0 although the peak was 57: the bar is reset as well as hidden.
        QCOMPARE(progress.value, 0);
        QVERIFY(!progress.visible);
        VZ_VERIFY_PROMPT(env);
    }

    // Lines handed over from a purchase card keep the copy they joined, and only that one.
    void aCopyHoldingHandedOverLinesStays_data()
    {
        QTest::addColumn<bool>("ownHandedLine");
        QTest::addColumn<QStringList>("kept");
        // The other workstation's marked line does not protect this workstation's copy: the own
        // unmarked A1 line is cleared, and Z2 stays.
        QTest::newRow("handed lines at another workstation")
            << false << QStringList{"[ COUNTER2 ]|Z2"};
        // One marked line keeps the whole own copy. A1 carries no mark but stays because B2 beside
        // it does.
        QTest::newRow("handed lines at this workstation")
            << true << QStringList({"own|A1", "own|B2", "[ COUNTER2 ]|Z2"});
    }
    void aCopyHoldingHandedOverLinesStays()
    {
        QFETCH(bool, ownHandedLine);
        QFETCH(QStringList, kept);
        test::TestEnv env;
        Database& db = env.db();
        const QString ownKey = env.session().globals.workstationKey;
        const Value handed(kHandedOverLineMark);
        insertRow(db, "LastInv", {{"SN", 1}, {"Code", "A1"}, {"CompN", ownKey}});
        if (ownHandedLine)
            insertRow(db, "LastInv",
                      {{"SN", 2}, {"Code", "B2"}, {"CompN", ownKey}, {"Disc1", handed}});
        insertRow(db, "LastInv",
                  {{"SN", 1}, {"Code", "Z2"}, {"CompN", "[ COUNTER2 ]"}, {"Disc1", handed}});
        RecordingProgress progress;
        runCheck(env, progress);
        // "own" in the expected rows is a placeholder, since the data function runs without an
        // environment and cannot know the workstation key. The pattern is anchored, so only the
        // start of a row is replaced.
        QCOMPARE(queryRows(db, "SELECT CompN, Code FROM LastInv ORDER BY CompN, SN"),
                 kept.replaceInStrings(QRegularExpression("^own"), ownKey));
        VZ_VERIFY_PROMPT(env);
    }

    // Each row gives a stored name and what the check must leave. Length is judged on the trimmed
    // name: up to 50 units pass, and anything longer is cut to 49 units, not 50.
    void itemNamesAreCleaned_data()
    {
        QTest::addColumn<Value>("stored");
        QTest::addColumn<QString>("cleaned");
        const QString sixty = QString("ABCDEFGHIJ").repeated(6);
        const QString fifty = QString("abcdefghij").repeated(5);
        QTest::newRow("null") << Value::null() << "Unknown";
        QTest::newRow("60 characters") << Value(sixty) << sixty.left(49);
        // Stored with 53 characters, but 50 once trimmed, so the name fits and loses only its
        // outer blanks.
        QTest::newRow("50 once trimmed") << Value("  " + fifty + " ") << fifty;
        // 51 characters remain after trimming, one too many. The cut is then made on the untrimmed
        // text: 2 leading blanks and 47 letters make up the 49.
        QTest::newRow("51 once trimmed, cut with its blanks")
            << Value("  " + fifty + "k") << QString("  " + fifty.left(47));
        // Each unwanted character is replaced by exactly one other, a blank or an x for the
        // asterisk, so 21 characters stay 21. The blank before the bracket and the bracket's own
        // replacement give the double blank.
        QTest::newRow("dirty keeps its length")
            << Value("Cough/Syrup (100ml)*2") << "Cough Syrup  100ml x2";
        // The closing bracket becomes a blank at the end, and it stays: the name is not trimmed
        // again after the replacement.
        QTest::newRow("quotes and separators") << Value("O'Neil;A,B[C]") << "O Neil A B C ";
        QTest::newRow("clean") << Value("Panadol 500mg") << "Panadol 500mg";
        // Blanks that trimming removes besides the space, and names whose UTF-16 length is not
        // their number of characters.
        QTest::newRow("tab and line end") << Value("\tPanadol\r\n") << "Panadol";
        QTest::newRow("no-break and wide spaces")
            << Value(QString::fromUtf8("\u00a0Brufen\u3000")) << "Brufen";
        // Each of these characters takes two UTF-16 units, so 20 of them take 40, and with the 11
        // of "Amoxil 2500" the name has 51. The cut to 49 units leaves 9 for the text, "Amoxil
        // 25". Counting characters instead would find 31 and cut nothing.
        const QString pills = QString::fromUtf8("\U0001F48A").repeated(20);
        QTest::newRow("51 UTF-16 units in 31 characters")
            << Value(pills + "Amoxil 2500") << QString(pills + "Amoxil 25");
        QTest::newRow("clean, other letters") << Value(QString::fromUtf8("Zürich Öl \u00e9"))
                                              << QString::fromUtf8("Zürich Öl \u00e9");
        QTest::newRow("clean, wide characters")
            << Value(QString::fromUtf8("\U0001F48A Pill \U0001F48A"))
            << QString::fromUtf8("\U0001F48A Pill \U0001F48A");
        QTest::newRow("empty") << Value("") << "";
    }
    // Goes through the complete check rather than a cleaning function, so the selection of the
    // names to clean is tested together with the cleaning. A dirty name that the selection missed
    // would come back unchanged.
    void itemNamesAreCleaned()
    {
        QFETCH(Value, stored);
        QFETCH(QString, cleaned);
        test::TestEnv env;
        Database& db = env.db();
        insertRow(db, "stock", {{"ItemCode", Value("A1")}, {"ItemName", stored}});
        RecordingProgress progress;
        runCheck(env, progress);
        QCOMPARE(db.scalar("SELECT ItemName FROM stock").toText(), cleaned);
        VZ_VERIFY_PROMPT(env);
    }

    // With closing data open the check must leave before its first change. The test offers it work
    // of both kinds, own draft lines and a Null item name, and also requires that the bar was
    // never called, not even to hide it.
    void closedPeriodChangesNothing()
    {
        test::TestEnv env;
        Database& db = env.db();
        env.session().globals.closingDataOpen = true;
        addDraftLines(db, env.session().globals.workstationKey);
        insertRow(db, "stock", {{"ItemCode", Value("A1")}, {"ItemName", Value::null()}});
        RecordingProgress progress;
        runCheck(env, progress);
        QCOMPARE(CountRecords(db, "LastInv", "1=1").toLong(), 2);
        QVERIFY(db.scalar("SELECT ItemName FROM stock").isNull());
        QVERIFY(!progress.touched);
        VZ_VERIFY_PROMPT(env);
    }

    // Every checked column Null in one row of each table, set in another, and codes with blanks.
    void oneStatementPerTableGivesTheSameRows()
    {
        test::TestEnv env;
        Database& db = env.db();
        insertRow(db, "stock", {{"ItemCode", Value("A1")}, {"ItemName", Value("Bare")}});
        insertRow(db, "stock",
                  {{"ItemCode", Value("A2")},
                   {"ItemName", Value("Priced")},
                   {"Tradeprice", Value(12.5)},
                   {"Batch", Value("B7")},
                   {"Pack", Value(3)},
                   {"Bonp", Value(2)},
                   {"Stax", Value(1.5)},
                   {"Disc", Value(4.0)},
                   {"Retail", Value(14.0)},
                   {"STP", Value(13.0)},
                   {"cdisc", Value(5.0)},
                   {"Grop", Value("C")}});
        // STP is set but Retail is not. Retail must come from Tradeprice, giving 8, while STP
        // keeps its 9; taking Retail from STP would show here.
        insertRow(db, "stock",
                  {{"ItemCode", Value("A3")},
                   {"ItemName", Value("Half")},
                   {"Tradeprice", Value(8.0)},
                   {"STP", Value(9.0)}});
        insertRow(db, "Invoice", {{"InvNo", Value(1)}, {"ItemCode", Value("A1")}});
        insertRow(db, "Invoice", {{"InvNo", Value(2)}, {"Stax", Value(2.0)}, {"Disc", Value(1.0)}});
        insertRow(db, "stcard", {{"nbr", Value(1)}, {"TP", Value(9.0)}});
        // Here retail takes the STP of 10. In row 1 STP is still Null when retail is filled, so
        // retail stays Null and STP then becomes 9. A combined statement must read the old STP for
        // retail to match both.
        insertRow(db, "stcard", {{"nbr", Value(2)}, {"TP", Value(9.0)}, {"STP", Value(10.0)}});
        insertRow(db, "stcard",
                  {{"nbr", Value(3)},
                   {"TP", Value(9.0)},
                   {"STP", Value(10.0)},
                   {"retail", Value(11.0)},
                   {"Stax", Value(1.0)},
                   {"Batch", Value("X")},
                   {"Disc", Value(2.0)},
                   {"Bonus", Value(3)},
                   {"cdisc", Value(4.0)}});
        insertRow(db, "PartyNet", {{"AccNo", Value(1)}});
        insertRow(db, "PartyNet",
                  {{"AccNo", Value(2)}, {"Amount", Value(5.0)}, {"Op", Value(1.0)}});
        insertRow(db, "return", {{"ItemCode", Value(" A1 ")}});
        insertRow(db, "return",
                  {{"ItemCode", Value("A2")},
                   {"Qty", Value(1)},
                   {"Bonus", Value(2)},
                   {"Amount", Value(3.0)}});
        // trim of Null is Null, so this code must stay Null and not turn into an empty text.
        insertRow(db, "return", {{"ItemCode", Value::null()}, {"Qty", Value(1)}});
        insertRow(db, "StockReturn", {{"nbr", Value(1)}, {"ItemCode", Value("A3  ")}});
        insertRow(db, "StockReturn", {{"nbr", Value(2)}, {"ItemCode", Value("A3")}});
        insertRow(db, "AccDet", {{"NBR", Value(1)}, {"Accno", Value(4)}});
        insertRow(db, "AccDet",
                  {{"NBR", Value(2)},
                   {"Accno", Value(4)},
                   {"Entry", Value(7)},
                   {"CurrAmt", Value(5.0)},
                   {"Debit", Value(1.0)},
                   {"Credit", Value(4.0)},
                   {"Bal", Value(3.0)}});
        insertRow(db, "PartyDet", {{"AccNo", Value(1)}, {"SNO", Value(1)}});
        insertRow(db, "PartyDet",
                  {{"AccNo", Value(1)},
                   {"SNO", Value(2)},
                   {"Entry", Value(3)},
                   {"CurrAmt", Value(5.0)},
                   {"Debit", Value(1.0)},
                   {"Credit", Value(4.0)},
                   {"Bal", Value(3.0)}});

        // The reference fills run in a transaction that is rolled back once their result is copied
        // into byColumn, so the check starts from the same unfilled rows.
        db.exec("BEGIN");
        for (const char* sql : kFillsByColumn)
            db.exec(sql);
        const QStringList byColumn = filledTables(db);
        db.exec("ROLLBACK");

        RecordingProgress progress;
        runCheck(env, progress);
        QCOMPARE(filledTables(db), byColumn);
        VZ_VERIFY_PROMPT(env);
    }

    // A check with nothing to fill must not read the history: every fill is answered by the
    // partial index of the rows it would change (SQLite shows the plan; on PostgreSQL the
    // planner's choice on a table of a few rows says nothing about a long history).
    void fillsReadOnlyTheRowsTheyChange()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (!db.dialect().isSqlite())
            QSKIP("the plan is judged on SQLite");
        // Both lists of fills are walked, those that run before the names are cleaned and those
        // after, so a fill added to either one is tested without changing this code.
        for (const auto* fills : {&fillsBeforeNames(), &fillsAfterNames()}) {
            for (const TableFill& fill : *fills) {
                // Only the plan is asked for, so no row is changed. The plan must name an index
                // with "_unfilled" in its name; a fill without such an index fails with its table
                // and plan in the message.
                const QString plan = queryRows(db, "EXPLAIN QUERY PLAN " + fillSql(fill)).join(' ');
                QVERIFY2(plan.contains("_unfilled"), qPrintable(fill.table + (": " + plan)));
            }
        }
    }

    // On a server too the check reads none of the tables it fills whole: the planner cannot tell
    // how few rows a condition such as "ItemCode <> trim(ItemCode)" matches, and read a long
    // history of returns (76,000 rows, 40 to 170 ms) where the partial index holds none. The
    // server's count of each table's whole reads stays where it was.
    void fillsReadNoTableWholeOnAServer()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (db.dialect().isSqlite())
            QSKIP("the plans on SQLite are judged above");
        // pg_stat_force_next_flush, which the counting below depends on, exists from PostgreSQL 15
        // on.
        if (db.scalar("SELECT current_setting('server_version_num')::int").toLong() < 150000)
            QSKIP("the server sends its counts on its own time before PostgreSQL 15");
        // The counts are read on a second connection, so reading them stays apart from the session
        // whose table reads are being measured.
        const std::unique_ptr<Database> reader = db.openSecond();
        QStringList tables;
        // The server lists table names without quotes, and unquoted names are folded to lower
        // case, so the names are brought to that form before they are looked up.
        for (const auto* fills : {&fillsBeforeNames(), &fillsAfterNames()}) {
            for (const TableFill& fill : *fills)
                tables << QString::fromLatin1(fill.table).remove('"').toLower();
        }
        // The bar's count of the items reads them whole: their number, not a history.
        tables.removeAll("stock");
        // The order matters. The checked connection first hands its pending counts to the server,
        // then the reader drops any snapshot it holds, and only then are the counts queried.
        // Without the first two steps an old number could be compared with itself and hide a whole
        // read.
        const auto wholeReads = [&] {
            db.exec("SELECT pg_stat_force_next_flush()");
            reader->exec("SELECT pg_stat_clear_snapshot()");
            return queryRows(*reader, "SELECT relname, seq_scan FROM pg_stat_user_tables WHERE "
                                      "relname IN ('" +
                                          tables.join("', '") + "') ORDER BY relname");
        };
        const QStringList before = wholeReads();
        // The query gives a row only for tables it finds, so a misspelt or missing name would drop
        // out unnoticed. Equal sizes show that every table is really being watched.
        QCOMPARE(before.size(), tables.size());
        RecordingProgress progress;
        runCheck(env, progress);
        VZ_VERIFY_PROMPT(env);
        // seq_scan goes up by one for each whole read of a table, so a single such read during the
        // check makes the lists differ.
        QCOMPARE(wholeReads(), before);
    }

    // Clean names and long bank statements cost the check nothing: the names it could change
    // come from their partial index, empty once they are clean, and each bank's balance from its
    // last entry in the index of the bank's entries (SQLite shows the plans).
    void namesAndBankBalancesComeFromTheirIndexes()
    {
        test::TestEnv env;
        Database& db = env.db();
        if (!db.dialect().isSqlite())
            QSKIP("the plan is judged on SQLite");
        // Uses the check's own condition for unclean names, because a partial index is used only
        // where the query's condition implies the index's. Changing one without the other would
        // fail here.
        const QString names =
            queryRows(db, "EXPLAIN QUERY PLAN SELECT rowid, ItemName FROM stock WHERE " +
                              uncleanItemNameCondition(db.dialect()))
                .join(' ');
        QVERIFY2(names.contains("ix_stock_unclean_name"), qPrintable(names));
        const QString bank = queryRows(db, "EXPLAIN QUERY PLAN SELECT b.Bal FROM BStat b WHERE "
                                           "b.BSNo = 1 ORDER BY b.nbr DESC LIMIT 1")
                                 .join(' ');
        // "TEMP B-TREE" in an SQLite plan means a separate sort. Its absence shows that the index
        // already delivers the entries in nbr order, so the LIMIT 1 stops at the last entry
        // instead of reading them all.
        QVERIFY2(bank.contains("ix_bstat_bsno") && !bank.contains("TEMP B-TREE"), qPrintable(bank));
    }

    // The missing table makes a late step fail, after draft lines were emptied and names cleaned.
    // Finding both own and foreign lines and the uncleaned "A/B" again shows that all steps share
    // one transaction.
    void failureUndoesTheWholeCheck()
    {
        test::TestEnv env;
        Database& db = env.db();
        addDraftLines(db, env.session().globals.workstationKey);
        insertRow(db, "stock", {{"ItemCode", Value("A1")}, {"ItemName", Value("A/B")}});
        // A table the last defaults need is gone (the views over it go with it).
        db.exec(db.dialect().isSqlite() ? "DROP TABLE PartyNet" : "DROP TABLE PartyNet CASCADE");
        // The expected title has to be registered before the check runs, since the message appears
        // during the run.
        env.prompt.expectMessage("Data Check Error");
        RecordingProgress progress;
        runCheck(env, progress);

        QCOMPARE(CountRecords(db, "LastInv", "1=1").toLong(), 2);
        QCOMPARE(db.scalar("SELECT ItemName FROM stock").toText(), QString("A/B"));
        const auto& shown = env.prompt.transcript().last();
        QCOMPARE(shown.icon, PromptIcon::Critical);
        // The text must have the form of a code, " : " and a message that is not blank. Its
        // wording is left open because it differs between the database systems.
        QVERIFY2(QRegularExpression("^\\w+ : \\S").match(shown.text).hasMatch(),
                 qPrintable(shown.text));
        // The bar must be hidden on the failing path too, or it would stay on screen after the
        // message.
        QVERIFY(!progress.visible);
        VZ_VERIFY_PROMPT(env);
    }
};

// Tests the removal of repeated expenses. The rows are walked in order and each is compared with
// what was remembered from the one before, by serial and amount, so only neighbours can count as
// duplicates.
class DuplicateExpensesTest : public QObject {
    Q_OBJECT
private slots:
    void duplicatesFollowingEachOtherAreRemoved_data()
    {
        QTest::addColumn<QList<Value>>("amounts"); // of serial 1, one day apart
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("150 twice") << QList<Value>{150.0, 150.0} << QStringList{"1|150"};
        // The remembered amount is the whole number 150, and 150.4 is not equal to it, so amounts
        // with a fraction are kept even when they repeat.
        QTest::newRow("150.40 twice, compared with 150")
            << QList<Value>{150.4, 150.4} << QStringList{"1|150.4", "1|150.4"};
        // Only the second of the three goes. A run of equal rows is therefore not reduced to one:
        // two of them remain.
        QTest::newRow("three alike: the third stays")
            << QList<Value>{150.0, 150.0, 150.0} << QStringList{"1|150", "1|150"};
        QTest::newRow("different amounts")
            << QList<Value>{150.0, 151.0} << QStringList{"1|150", "1|151"};
        // Null amounts do not count as equal to each other, so both rows stay.
        QTest::newRow("no amount")
            << QList<Value>{Value::null(), Value::null()} << QStringList{"1|NULL", "1|NULL"};
    }
    void duplicatesFollowingEachOtherAreRemoved()
    {
        QFETCH(QList<Value>, amounts);
        QFETCH(QStringList, kept);
        test::TestEnv env;
        Database& db = env.db();
        for (int i = 0; i < amounts.size(); ++i) {
            // The rising date gives the rows a fixed order for reading them back, and lets
            // otherwise equal rows be told apart in the table.
            insertRow(db, "Expenses",
                      {{"SNO", Value(1)},
                       {"dat", Value(QDate(2026, 3, 1 + i))},
                       {"Amount", amounts.at(i)}});
        }
        removeDuplicateExpenses(db);
        QCOMPARE(queryRows(db, "SELECT SNO, Amount FROM Expenses ORDER BY dat"), kept);
    }

    void serialsAreComparedToo()
    {
        test::TestEnv env;
        Database& db = env.db();
        // The walk starts from serial 0 and amount -99: such a first row counts as a duplicate.
        insertRow(db, "Expenses", {{"SNO", Value(0)}, {"Amount", Value(-99.0)}});
        insertRow(db, "Expenses", {{"SNO", Value(1)}, {"Amount", Value(150.0)}});
        // Same amount as the row before but another serial, so it is no duplicate and must stay.
        insertRow(db, "Expenses", {{"SNO", Value(2)}, {"Amount", Value(150.0)}});
        removeDuplicateExpenses(db);
        QCOMPARE(queryRows(db, "SELECT SNO FROM Expenses ORDER BY SNO"), QStringList({"1", "2"}));
    }
};

VZ_TEST(DataCheckTest)
VZ_TEST(DuplicateExpensesTest)
#include "tst_data_check.moc"
