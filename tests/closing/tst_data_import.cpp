// The master-data import: the login, the source database (read only), its key checks, and the
// transfer into the present database with its options, by the logic and by the window's widgets.

#include "closing/DataImport.h"
#include "closing/MasterDataTransfer.h"
#include "closing/frmDataImport.h"
#include "data/InfoStore.h"
#include "data/Schema.h"
#include "platform/FlexGrid.h"
#include "support/DamagedPages.h"
#include "support/FileDialogs.h"
#include "support/GridRows.h"
#include "support/LightPasswords.h"
#include "support/OldDatabase.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/TidiedTables.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace vz;
using namespace vz::test;

namespace {

// The capital counts: the login test types this password in small letters and expects a refusal.
const QString kAdminPassword = QStringLiteral("Boss1");
// The pinned day is also the date that the opening entries in both ledgers must carry.
const QDate kToday(2026, 12, 13);

// A level-0 database of this program as the source: masters with rows without a key and code 0
// rows of their own, an item
// of a missing company and one of none, customers of a missing area and of none, a name and a
// setting with a quote, suppliers owed and owing, no counter accounts but 2, and a column the
// present item table lacks.
void fillSource(Database& d)
{
    // The doubled quote is how SQL writes a single one, so the stored text is "Ali's Store, Mall
    // Road". It shows whether the transfer carries values over without breaking on the quote.
    d.exec("UPDATE info SET Vallu = 'Ali''s Store, Mall Road' WHERE nbr = 14");
    insertRow(d, "info", {{"nbr", 15}, {"Vallu", "Mall Road, Lahore"}});
    // The present settings have no row 999, so the import must leave this one out and not add it.
    insertRow(d, "info", {{"nbr", 999}, {"Vallu", "not a present setting"}});
    // The source has its own name for code 0. The import must keep the present "General" there and
    // take over only 12 and 14.
    for (auto [sno, name] : {std::pair{0, "Their General"}, {12, "Getz Pharma"}, {14, "Searle"}})
        insertRow(d, "company", {{"SNO", sno}, {"Name", name}});
    // Without a SNO this company has no key by which it could be taken over, so it must not
    // arrive. The item "Ghost", the area and the customer without a code further down are cases of
    // the same kind.
    insertRow(d, "company", {{"Name", "No Code Company"}});
    d.exec("ALTER TABLE stock ADD COLUMN OldCol TEXT");
    // Stock 10 and OpStock 4 differ so that it can be seen which of them becomes the opening
    // stock: after the import it is 10, the stock in hand, and the old 4 is gone.
    insertRow(d, "stock",
              {{"ItemCode", "A1"},
               {"ItemName", "Aspirin"},
               {"Cmp", 12},
               {"Stock", 10},
               {"Bonus", 2},
               {"OpStock", 4},
               {"Tradeprice", 12.5},
               {"OldCol", "x"}});
    // No company has the code 99, so the item must arrive under company 0. It has no Bonus either,
    // which has to stay Null and not become 0.
    insertRow(d, "stock", {{"ItemCode", "A2"}, {"ItemName", "Brufen"}, {"Cmp", 99}, {"Stock", 5}});
    insertRow(d, "stock", {{"ItemCode", "A3"}, {"ItemName", "Zinc"}, {"Stock", 0}});
    insertRow(d, "stock", {{"ItemName", "Ghost"}, {"Cmp", 12}});
    for (auto [sno, area] : {std::pair{0, "Their General"}, {1, "Saddar"}})
        insertRow(d, "Terr", {{"SNO", sno}, {"Area", area}});
    insertRow(d, "Terr", {{"Area", "No Code Area"}});
    for (auto [sid, name] : {std::pair{0, "Their General"}, {3, "ASLAM"}})
        insertRow(d, "Saleman", {{"SID", sid}, {"Name", name}});
    // Accounts 4 and 5 are already in the new source, so they are changed and not inserted. Area 1
    // is added above and is kept, while area 7 does not exist and becomes 0. The two balances have
    // opposite signs, to reach both the credit and the debit side of the opening entry.
    d.exec("UPDATE customer SET Terr = 1, BALANCE = 250 WHERE AccNo = 4");
    d.exec("UPDATE customer SET Terr = 7, BALANCE = -100 WHERE AccNo = 5");
    // A balance of zero must give no opening entry in the ledger.
    insertRow(d, "customer", {{"AccNo", 6}, {"Name", "Ali's Store"}, {"BALANCE", 0.0}});
    // Account 2 is one of the counter accounts, 1 to 3, which start at zero after the import. Its
    // 30 must therefore disappear and leave no opening entry.
    insertRow(d, "customer", {{"AccNo", 2}, {"Name", "Counter Two"}, {"Terr", 0}, {"BALANCE", 30}});
    insertRow(d, "customer", {{"Name", "No Account"}, {"BALANCE", 70}});
    // One supplier has a positive amount and one a negative, so that the opening entries fill the
    // debit side once and the credit side once.
    for (auto [acc, name, amt] : {std::tuple{0, "Their General", 0.0},
                                  {7, "Rehman Traders", 300.0},
                                  {8, "Khan Brothers", -40.0}})
        insertRow(d, "Topay", {{"AccNo", acc}, {"Name", name}, {"AMT", amt}});
    // Invoices are no master data: this row must not arrive in the present InvPar, which the
    // import leaves empty.
    insertRow(d, "InvPar", {{"InvNo", 77}, {"AccNo", 4}});
}

// The database closes when the function returns, so the caller may take a checksum of the file,
// spoil it or browse to it. With keepCnic the customers have CNIC values of their own, which the
// options test needs to tell carried-over numbers from the zeros that the import writes.
QString buildSource(const QString& file, bool keepCnic = false)
{
    auto db = openOldDatabase(sqliteFileTarget(file), Value("0"), keepCnic);
    fillSource(*db);
    return file;
}

// Works over the raw bytes, so it also notices a write that would leave the rows looking the same.
// A file that cannot be opened gives an empty array.
QByteArray checksum(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// What the source holds, to see that nothing of it changed.
QStringList sourceRows(const QString& file)
{
    DatabaseTarget target;
    target.sqliteFile = file;
    // Opened for reading only, so that taking this list does not itself change the file whose
    // checksum is compared.
    target.readOnly = true;
    auto db = Database::open(target);
    QStringList rows;
    for (const char* table : {"company", "stock", "Terr", "customer", "Topay", "info"})
        rows += queryRows(*db, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(table));
    return rows;
}

// Present rows that the import must replace.
void addPresentData(Database& db)
{
    // None of these keys occurs in the source: company 20, item Z9, area 5, salesman 6 and account
    // 9 are all new to it. A row that outlived the import would thus stand out in the lists and
    // could not be mistaken for an imported one.
    insertRow(db, "company", {{"SNO", 20}, {"Name", "Old Company"}});
    insertRow(db, "stock", {{"ItemCode", "Z9"}, {"ItemName", "Old Item"}, {"Cmp", 20}});
    insertRow(db, "Terr", {{"SNO", 5}, {"Area", "Old Area"}});
    insertRow(db, "Saleman", {{"SID", 6}, {"Name", "Old Salesman"}});
    insertRow(db, "customer", {{"AccNo", 9}, {"Name", "Old Customer"}, {"BALANCE", 5.0}});
    insertRow(db, "Topay", {{"AccNo", 9}, {"Name", "Old Supplier"}, {"AMT", 8.0}});
    insertRow(db, "InvPar", {{"InvNo", 1}, {"AccNo", 9}});
    insertRow(db, "Invoice", {{"InvNo", 1}, {"ItemCode", "Z9"}, {"Net", 5.0}});
    insertRow(db, "AccDet", {{"NBR", 1}, {"AccNo", 9}, {"Bal", 5.0}});
    insertRow(db, "ExpHead", {{"EHead", "Rent"}});
}

// Everything the import may touch in the present database.
QStringList presentRows(Database& db)
{
    // Makes one text for each table, with its name in front, so that a failed comparison shows
    // which table differs. The tests that expect no change take this list before and after and
    // compare the two; a table left out here would not be watched by them.
    QStringList rows;
    for (const char* table : {"company", "stock", "Terr", "Saleman", "customer", "Topay", "InvPar",
                              "Invoice", "AccDet", "PartyDet", "ExpHead", "info"})
        rows += QString::fromLatin1(table) + ": " +
                queryRows(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(table))
                    .join(QStringLiteral(" / "));
    return rows;
}

// The present database gets its old rows first and the source is a separate file under the data
// root, so a test can follow both sides on their own.
struct ImportFixture {
    TestEnv env;
    QString source;

    // With realBoxes the windows show real message boxes that a BoxAnswerer has to answer;
    // otherwise the scripted prompt replies. The real boxes are switched on before any window
    // exists.
    explicit ImportFixture(bool realBoxes = false, bool keepCnic = false)
    {
        if (realBoxes)
            env.useRealBoxes();
        env.clock.set(QDateTime(kToday, QTime(11, 0)));
        env.session().globals.adminPassword = lightlyHashed(kAdminPassword);
        addPresentData(env.db());
        // The end of this path, /Old/QData.db, is what the tests on damaged files look for in the
        // message, so the two have to change together.
        source = buildSource(env.paths().dataRoot() + "/Old/QData.db", keepCnic);
    }
    // The import is opened but nobody is logged in. Tests that expect a box on the way to the
    // check start from here and take each step themselves.
    std::unique_ptr<closing::DataImport> logic(forms::WindowHooks hooks = {})
    {
        auto import = std::make_unique<closing::DataImport>(env.session(), std::move(hooks));
        import->open();
        return import;
    }
    // Logged in, the source opened and its keys checked.
    std::unique_ptr<closing::DataImport> checked(forms::WindowHooks hooks = {})
    {
        // No box is scripted here apart from the file dialog, so this path is only for a source
        // that passes its checks. A doubled key or a spoilt value would bring up a message that
        // nothing answers.
        auto import = logic(std::move(hooks));
        import->screen().textTyped("Text1", kAdminPassword);
        import->login();
        env.prompt.expectOpenFile(source);
        import->browse();
        import->checkRecords();
        return import;
    }
};

// A PostgreSQL database of level 0 filled as fillSource fills it, and the connection file that
// names it through a service of its own.
struct PostgresSource {
    // Stays open as long as the source does, so that a test can change the source or read it back
    // past the import's own connection, which may only read.
    std::unique_ptr<Database> db;
    QString services;
    QString connection;

    // Works in the PostgreSQL run only, since it passes on the connection options of the database
    // just made. Tests therefore skip on the other backend before they build one.
    explicit PostgresSource(ImportFixture& f)
    {
        db = openOldDatabase(emptyDatabase(f.env.paths().dataRoot() + "/unused.db"), Value("0"));
        fillSource(*db);
        QDir().mkpath(f.env.paths().stateRoot());
        services = f.env.paths().stateRoot() + "/pg_service.conf";
        connection = f.env.paths().stateRoot() + "/old-database.conf";
        QFile file(services);
        // Two files work together. The service file holds the real connection options under a
        // name, and the connection file that "Browse" is given holds only that name, so the import
        // has to find the database through the service.
        if (file.open(QIODevice::WriteOnly))
            file.write("[vz_import_source]\n" + db->target().pgConnectOptions.toUtf8() + "\n");
        QFile conf(connection);
        if (conf.open(QIODevice::WriteOnly))
            conf.write("[postgresql]\nservice=vz_import_source\n");
        // The services are the program's for as long as the source is: the check and the import
        // open it again on their worker.
        oldServices = qgetenv("PGSERVICEFILE");
        // The variable belongs to the whole process, and libpq looks in it for the service file
        // when a connection is opened. The old value is saved first because the destructor has to
        // put it back for the tests that follow.
        qputenv("PGSERVICEFILE", services.toLocal8Bit());
    }
    ~PostgresSource() { qputenv("PGSERVICEFILE", oldServices); }
    // "Browse" with the connection file chosen in the dialog.
    void browse(ImportFixture& f, closing::DataImport& import) const
    {
        // Used in place of the fixture's own browse step, as the file chosen is the connection
        // file and not a database.
        f.env.prompt.expectOpenFile(connection);
        import.browse();
    }

private:
    QByteArray oldServices;
};

// Answers the file dialog the way a person does: the file's name in its name box, then Enter.
void answerFileDialog(const QString& file)
{
    // The answer must be arranged before the click that opens the dialog, because the dialog runs
    // its own loop and the click does not return until it closes.
    whenFileDialogShows([file](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Without the name box nothing could be typed. Rejecting the dialog lets the test go on
        // and fail, where an open dialog would hold it for good.
        if (!name) {
            dialog.reject();
            return;
        }
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
}

// The events that the click set off are worked through before this returns, so the caller can look
// at the widgets at once.
void clickOn(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    keys::settle();
}

// Spoils the closed source as a failing disk or a hand edit would: "damaged page" gives it
// customers over several pages and writes over the cell pointers of one of them; "misdirected
// index" gives it customers 10 to 60 and changes one byte of the index on their accounts, so
// that account 50 leads to the row of account 51 while every page reads; any other text is a
// statement run on it.
void spoilSource(const QString& file, const QString& how)
{
    const bool damagedPage = how == QLatin1String("damaged page");
    const bool misdirected = how == QLatin1String("misdirected index");
    {
        // The block ends the connection before the file is changed by hand below. The bytes must
        // be on disk by then, and an open database could write over the damage.
        DatabaseTarget writable;
        writable.sqliteFile = file;
        auto source = Database::open(writable);
        // Any other text is run as SQL and needs no work on the raw file.
        if (!damagedPage && !misdirected) {
            source->exec(how);
            return;
        }
        // Gives accounts 10 to 60, that is 51 rows, for the index, and 10 to 212, that is 203 long
        // rows, for the page, so that the table spreads over several pages and one of them can be
        // damaged alone.
        for (int acc = 10; acc < (misdirected ? 61 : 213); ++acc)
            insertRow(*source, "customer",
                      {{"AccNo", acc},
                       {"Name", QString("Customer %1 of the long list, Mall Road").arg(acc)},
                       {"Address", QString("Shop %1, Anarkali Bazaar, Lahore").arg(acc)},
                       {"BALANCE", acc * 10.0}});
        // The index must exist before one of its entries can be turned; IF NOT EXISTS allows for a
        // table that already has it.
        source->exec("CREATE INDEX IF NOT EXISTS ix_customer_accno ON customer (AccNo)");
    }
    // Both helpers report how much they changed, and 0 would mean a sound file that proves
    // nothing. A failed QVERIFY leaves only this function, yet the test still counts as failed.
    if (misdirected)
        QVERIFY(misdirectIndexEntry(file, "ix_customer_accno", 50, 51) > 0);
    else
        QVERIFY(damageLeafPage(file, "customer") > 0);
}

// The message that a spoilt source is refused with: the start of the box's text and what it
// names (the file, or the table, row and column).
void addSpoilings()
{
    // Two _data slots use this table, so each fault goes once through the logic and once through
    // the window. A new row needs words in "named" that both ways of showing the message contain.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("damaged page") << "damaged page"
                                  << QStringList{"The data source is damaged", "/Old/QData.db"};
    QTest::newRow("index leading to another row")
        << "misdirected index" << QStringList{"The data source is damaged", "/Old/QData.db"};
    // SQLite keeps a text in a number column if it cannot convert it, so this update succeeds and
    // the fault shows only when the value is checked.
    QTest::newRow("customer balance")
        << "UPDATE customer SET BALANCE = 'abc' WHERE AccNo = 5"
        << QStringList{"table Customer", "row AccNo 5", "column BALANCE", "\"abc\""};
    QTest::newRow("supplier amount")
        << "UPDATE Topay SET AMT = 'zz' WHERE AccNo = 7"
        << QStringList{"table Topay", "row AccNo 7", "column AMT", "\"zz\""};
    QTest::newRow("item stock") << "UPDATE stock SET Stock = 'x1' WHERE ItemCode = 'A2'"
                                << QStringList{"table Stock", "row ItemCode A2", "column Stock"};
    // A decimal comma does not make a number here: "12,5" is refused and not read as 12.5 or 12.
    QTest::newRow("item price") << "UPDATE stock SET Tradeprice = '12,5' WHERE ItemCode = 'A1'"
                                << QStringList{"table Stock", "row ItemCode A1",
                                               "column Tradeprice"};
    // The area's name stands where its code belongs. It must be refused, unlike a code that is a
    // number but has no area, which simply becomes 0.
    QTest::newRow("customer area code")
        << "UPDATE customer SET Terr = 'Saddar' WHERE AccNo = 4"
        << QStringList{"table Customer", "row AccNo 4", "column Terr"};
    QTest::newRow("customer balance beyond the money limit")
        << "UPDATE customer SET BALANCE = 5e15 WHERE AccNo = 5"
        << QStringList{"table Customer", "row AccNo 5", "column BALANCE", "999,999,999,999.99"};
    // 1e300 is a proper floating-point number, so only the limit on amounts can refuse it.
    QTest::newRow("supplier amount beyond the money limit")
        << "UPDATE Topay SET AMT = 1e300 WHERE AccNo = 8"
        << QStringList{"table Topay", "row AccNo 8", "column AMT", "999,999,999,999.99"};
    // 1,000,000,000,000 lies one hundredth above the highest amount of 999,999,999,999.99, and it
    // is written as text, so the limit must hold for amounts in either form.
    QTest::newRow("amount in text beyond the money limit")
        << "UPDATE stock SET Tradeprice = '1000000000000' WHERE ItemCode = 'A1'"
        << QStringList{"table Stock", "row ItemCode A1", "column Tradeprice"};
    // 99,999,999,999 is a whole number but does not fit into 32 bits, whose highest value is
    // 2147483647.
    QTest::newRow("item stock beyond the stock limit")
        << "UPDATE stock SET Stock = 99999999999 WHERE ItemCode = 'A2'"
        << QStringList{"table Stock", "row ItemCode A2", "column Stock", "2147483647"};
    // Each number alone is within the limit, but 2147483000 + 1000 = 2147484000 is 353 above
    // 2147483647. The message has to name the column Bonus, with which the sum goes over.
    QTest::newRow("stock and bonus together beyond the stock limit")
        << "UPDATE stock SET Stock = 2147483000, Bonus = 1000 WHERE ItemCode = 'A1'"
        << QStringList{"table Stock", "row ItemCode A1", "column Bonus", "2147483647"};
}

// Every part must occur somewhere in the message; the order and the words between them are free.
// On a failure the whole message is printed.
void verifyNames(const QString& shown, const QStringList& named)
{
    for (const QString& part : named)
        QVERIFY2(shown.contains(part), qPrintable(shown));
}

} // namespace

// The tests that go through logic() or checked() drive the import without widgets and with a
// scripted prompt. The window tests build the fixture with real boxes and press the controls. A
// few call the transfer directly, to show that its guarantees do not depend on the window.
class DataImportTest : public QObject {
    Q_OBJECT
private slots:
    void loginShowsTheWorkOnlyForTheAdminPassword()
    {
        ImportFixture f;
        auto import = f.logic();
        // A reference to the live state and not a copy, so each check below sees what the step
        // before it has done.
        const forms::ScreenState& s = import->screen();
        QVERIFY(!s.control("Frame1").visible);
        f.env.prompt.expectMessage("Password", "Admin Password is invalid. Can't proceed.");
        import->screen().textTyped("Text1", kAdminPassword.toLower());
        // The password is right except for its capital, so this shows that case counts. The 13 is
        // the Enter key.
        QCOMPARE(import->keyPress("Text1", 13), 0);
        QVERIFY(!s.control("Frame1").visible);
        import->screen().textTyped("Text1", kAdminPassword);
        QCOMPARE(import->keyPress("Text1", 13), 0);
        QVERIFY(s.control("Frame1").visible);
        // Logging in only shows the work. The check stays locked until a source is open and the
        // import until that source has passed the check.
        QVERIFY(!s.control("Command4").enabled);
        QVERIFY(!s.control("Command5").enabled);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The level-0 source and the present database after an import with every option ticked.
    void importReplacesThePresentMastersFromALevelZeroSource()
    {
        ImportFixture f;
        // Both are taken before the import even opens the file, so a write made while opening or
        // checking would show as well.
        const QByteArray before = checksum(f.source);
        const QStringList sourceBefore = sourceRows(f.source);
        auto import = f.checked();
        const forms::ScreenState& s = import->screen();
        QCOMPARE(s.text("Label3"), f.source);
        // The check has passed: the options appear and the import is unlocked, while the frame for
        // the doubled keys stays hidden.
        QVERIFY(s.control("Frame3").visible);
        QVERIFY(s.control("Command5").enabled);
        QVERIFY(!s.control("Frame5").visible);
        f.env.prompt.expectAsk(
            "Import", PromptAnswer::Yes,
            "Do you want to delete the present data and import the selected data?");
        f.env.prompt.expectMessage("Import", "Master Data Imported Successfully");
        import->importData();
        VZ_VERIFY_PROMPT(f.env);

        Database& db = f.env.db();
        // Code 0 keeps the present name and not "Their General", and the company without a code
        // has been left out. Old Company, number 20, is gone.
        QCOMPARE(queryRows(db, "SELECT SNO, Name FROM company ORDER BY SNO"),
                 QStringList({"0|General", "12|Getz Pharma", "14|Searle"}));
        // The opening values follow the stock in hand: A1 gets OpStock 10 and OpBonus 2 from its
        // Stock and Bonus. A2 had the missing company 99 and A3 had none, and both end under
        // company 0. A Null bonus stays Null in both columns.
        QCOMPARE(queryRows(db, "SELECT ItemCode, ItemName, Cmp, Stock, Bonus, OpStock, OpBonus, "
                               "Tradeprice FROM stock ORDER BY ItemCode"),
                 QStringList({"A1|Aspirin|12|10|2|10|2|12.5", "A2|Brufen|0|5|NULL|5|NULL|NULL",
                              "A3|Zinc|0|0|NULL|0|NULL|NULL"}));
        QCOMPARE(queryRows(db, "SELECT SNO, Area FROM Terr ORDER BY SNO"),
                 QStringList({"0|General", "1|Saddar"}));
        QCOMPARE(queryRows(db, "SELECT SID, Name FROM Saleman ORDER BY SID"),
                 QStringList({"0|General", "3|ASLAM"}));
        // Account 2 has lost its 30 because it is a counter account. Customer 5 pointed to the
        // missing area 7 and customer 6 to none, and both now have 0. With the customer option
        // ticked, all CNIC fields hold thirteen zeros.
        QCOMPARE(queryRows(db, "SELECT AccNo, Name, Terr, BALANCE, CNIC FROM customer "
                               "ORDER BY AccNo"),
                 QStringList({"1|Counter Sale|0|0|0000000000000", "2|Counter Two|0|0|0000000000000",
                              "3|Counter Sale|0|0|0000000000000", "4|Bilal|1|250|0000000000000",
                              "5|Umar|0|-100|0000000000000", "6|Ali's Store|0|0|0000000000000"}));
        QCOMPARE(queryRows(db, "SELECT AccNo, Name, AMT FROM Topay ORDER BY AccNo"),
                 QStringList({"0|General|0", "7|Rehman Traders|300", "8|Khan Brothers|-40"}));
        // Only accounts 4 and 5 have a balance to open with. A positive one goes to Credit and a
        // negative one to Debit without its sign, while Bal keeps the sign: -100 gives Debit 100.
        // Entry counts on across the accounts, and NBR is 1 for each of them.
        QCOMPARE(queryRows(db, "SELECT NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, "
                               "Bal, LOC, Entry, InvBal FROM AccDet ORDER BY Entry"),
                 QStringList({"1|4|2026-12-13|0|Opening Balance|0|0|250|250|0|1|0",
                              "1|5|2026-12-13|0|Opening Balance|0|100|0|-100|0|2|0"}));
        // For suppliers the sides are the other way round: 300 goes to Debit and -40 to Credit as
        // 40. The supplier with code 0 has no amount and gets no entry.
        QCOMPARE(queryRows(db, "SELECT SNO, AccNo, Dat, NBR, Detail, CurrAmt, Debit, Credit, Bal, "
                               "Entry FROM PartyDet ORDER BY Entry"),
                 QStringList({"1|7|2026-12-13|0|Opening Balance|0|300|0|300|1",
                              "1|8|2026-12-13|0|Opening Balance|0|0|40|-40|2"}));
        // These tables are emptied and not filled again, although the source has an InvPar row of
        // its own, number 77.
        for (const char* emptied : {"InvPar", "Invoice", "ExpHead"})
            QCOMPARE(queryRows(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(emptied)),
                     QStringList({"0"}));
        // The settings of the Vallu column; a Null one becomes empty, other columns stay.
        QCOMPARE(queryRows(db, "SELECT nbr, Vallu0 FROM info WHERE nbr IN (1, 14, 15, 16) "
                               "ORDER BY nbr"),
                 QStringList({"1|AL-NOOR TRADERS", "14|Ali's Store, Mall Road",
                              "15|Mall Road, Lahore", "16|"}));
        // The schema level in row 13 must stay that of the present database. If the import brought
        // in the source's level 0, the program would take its own tables for old ones.
        QCOMPARE(InfoStore(db).read(13, InfoColumn::Vallu2).toText(),
                 QString::number(kLatestSchemaLevel));
        // A source row without a counterpart in the present settings is not added.
        QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM info WHERE nbr = 999"), QStringList({"0"}));
        // BCSetting is not among the tables that the import empties.
        QVERIFY(queryRows(db, "SELECT COUNT(*) FROM BCSetting") != QStringList({"0"}));

        // The source is only read: its rows without a key and its own columns are still there.
        QCOMPARE(checksum(f.source), before);
        QCOMPARE(sourceRows(f.source), sourceBefore);
    }

    // The replaced tables are vacuumed and analysed before the window reports the import
    // (PostgreSQL); SQLite gets no statistics that would change its plans.
    void theReplacedTablesAreTidiedBeforeTheWindowReports()
    {
        ImportFixture f;
        Database& db = f.env.db();
        const QStringList tables = {"Invoice", "stock", "customer", "company", "AccDet", "Topay"};
        // The counts before the import are the starting point, since earlier work may already have
        // tidied some of the tables.
        const QMap<QString, qint64> before = tidyCounts(db, tables);
        auto import = f.checked();
        f.env.prompt.expectAsk("Import", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Import", "Master Data Imported Successfully");
        import->importData();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(tidyCounts(db, tables), tidiedOnceMore(db, before));
    }

    void optionsDecideTheOpeningValues_data()
    {
        QTest::addColumn<bool>("stock");
        QTest::addColumn<bool>("customers");
        QTest::addColumn<bool>("suppliers");
        QTest::addColumn<QStringList>("items");          // ItemCode, Stock, Bonus, OpStock, OpBonus
        QTest::addColumn<QStringList>("customerRows");   // AccNo, BALANCE, CNIC
        QTest::addColumn<QStringList>("ledger");         // AccDet AccNo, Bal
        QTest::addColumn<QStringList>("suppliersRows");  // AccNo, AMT
        QTest::addColumn<QStringList>("supplierLedger"); // PartyDet AccNo, Bal

        // The columns run ItemCode, Stock, Bonus, OpStock, OpBonus. With the option ticked the
        // Null bonus of A2 and A3 stays Null; with it cleared, all four numbers become 0.
        const QStringList itemsKept = {"A1|10|2|10|2", "A2|5|NULL|5|NULL", "A3|0|NULL|0|NULL"};
        const QStringList itemsZero = {"A1|0|0|0|0", "A2|0|0|0|0", "A3|0|0|0|0"};
        const QString zeros = "0000000000000";
        // The customer option also decides about the CNIC: ticked, it writes zeros over all of
        // them, and cleared, it keeps what the source had, Null included. The balance behaves the
        // other way round and survives only when the option is ticked.
        const QStringList customersTicked = {"1|0|" + zeros,   "2|0|" + zeros,    "3|0|" + zeros,
                                             "4|250|" + zeros, "5|-100|" + zeros, "6|0|" + zeros};
        const QStringList customersCleared = {
            "1|0|000", "2|0|NULL", "3|0|000", "4|0|35202-1234567-1", "5|0|NULL", "6|0|NULL"};
        const QStringList ledger = {"4|250", "5|-100"};
        const QStringList suppliersKept = {"0|0", "7|300", "8|-40"};
        const QStringList suppliersZero = {"0|0", "7|0", "8|0"};
        const QStringList supplierLedger = {"7|300", "8|-40"};
        // Each of the later rows clears a single option and leaves the other two ticked, so an
        // option that touched the tables of another would show.
        QTest::newRow("all ticked") << true << true << true << itemsKept << customersTicked
                                    << ledger << suppliersKept << supplierLedger;
        QTest::newRow("stock cleared") << false << true << true << itemsZero << customersTicked
                                       << ledger << suppliersKept << supplierLedger;
        QTest::newRow("customers cleared") << true << false << true << itemsKept << customersCleared
                                           << QStringList() << suppliersKept << supplierLedger;
        QTest::newRow("suppliers cleared") << true << true << false << itemsKept << customersTicked
                                           << ledger << suppliersZero << QStringList();
    }
    void optionsDecideTheOpeningValues()
    {
        QFETCH(bool, stock);
        QFETCH(bool, customers);
        QFETCH(bool, suppliers);
        QFETCH(QStringList, items);
        QFETCH(QStringList, customerRows);
        QFETCH(QStringList, ledger);
        QFETCH(QStringList, suppliersRows);
        QFETCH(QStringList, supplierLedger);
        // The second argument keeps the source's CNIC values, without which the row with cleared
        // customers could not show that they are carried over.
        ImportFixture f(false, true);
        auto import = f.checked();
        import->screen().textTyped("Check1", stock ? "1" : "0");
        import->screen().textTyped("Check2", customers ? "1" : "0");
        import->screen().textTyped("Check3", suppliers ? "1" : "0");
        f.env.prompt.expectAsk("Import", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Import", "Master Data Imported Successfully");
        import->importData();
        VZ_VERIFY_PROMPT(f.env);
        Database& db = f.env.db();
        QCOMPARE(queryRows(db, "SELECT ItemCode, Stock, Bonus, OpStock, OpBonus FROM stock "
                               "ORDER BY ItemCode"),
                 items);
        QCOMPARE(queryRows(db, "SELECT AccNo, BALANCE, CNIC FROM customer ORDER BY AccNo"),
                 customerRows);
        QCOMPARE(queryRows(db, "SELECT AccNo, Bal FROM AccDet ORDER BY Entry"), ledger);
        QCOMPARE(queryRows(db, "SELECT AccNo, AMT FROM Topay ORDER BY AccNo"), suppliersRows);
        QCOMPARE(queryRows(db, "SELECT AccNo, Bal FROM PartyDet ORDER BY Entry"), supplierLedger);
    }

    // The first table with a repeated key is reported with every row of its repeated keys; the
    // next table's only once the earlier ones pass. Nothing is imported meanwhile.
    void duplicateKeysAreReportedOneTableAtATime()
    {
        ImportFixture f;
        {
            // The block closes the writing connection before the import opens the file.
            DatabaseTarget writable;
            writable.sqliteFile = f.source;
            auto source = Database::open(writable);
            // Two tables have a doubled key from the start, so the first check must stop at Stock
            // and say nothing of Customer.
            insertRow(*source, "stock", {{"ItemCode", "A1"}, {"ItemName", "Aspirin Forte"}});
            insertRow(*source, "customer", {{"AccNo", 5}, {"Name", "Umar Farooq"}});
        }
        const QStringList presentBefore = presentRows(f.env.db());
        auto import = f.logic();
        import->screen().textTyped("Text1", kAdminPassword);
        import->login();
        f.env.prompt.expectOpenFile(f.source);
        import->browse();
        f.env.prompt.expectMessage(
            "Duplicate",
            "Duplicate codes found in Stock Table. Remove duplication and then try again.");
        import->checkRecords();
        const forms::ScreenState& s = import->screen();
        QVERIFY(s.control("Frame5").visible);
        QCOMPARE(s.text("Frame5"), QString("Duplicates in Table ( Stock )"));
        // The first line is the heading. Both rows with the code A1 are listed, not just the
        // second one, so the user can choose which to remove; items with a code of their own do
        // not appear.
        QCOMPARE(gridRows(import->duplicatesGrid()),
                 QStringList({"ItemCode|ItemName", "A1|Aspirin", "A1|Aspirin Forte"}));
        // Column 0 is kept but has no width, so the user does not see it.
        QCOMPARE(import->duplicatesGrid().colWidth(0), 0);
        QVERIFY(!s.control("Frame3").visible);
        QVERIFY(!s.control("Command5").enabled);
        VZ_VERIFY_PROMPT(f.env);

        {
            // The source is put right from outside while the import still has it open. The next
            // check must read the rows afresh, without a new Browse or login.
            DatabaseTarget writable;
            writable.sqliteFile = f.source;
            auto source = Database::open(writable);
            source->exec("DELETE FROM stock WHERE ItemName = 'Aspirin Forte'");
        }
        f.env.prompt.expectMessage(
            "Duplicate",
            "Duplicate codes found in Customer Table. Remove duplication and then try again.");
        import->checkRecords();
        QCOMPARE(s.text("Frame5"), QString("Duplicates in Table ( Customer )"));
        QCOMPARE(gridRows(import->duplicatesGrid()),
                 QStringList({"AccNo|Name", "5|Umar", "5|Umar Farooq"}));
        QVERIFY(!s.control("Command5").enabled);
        QCOMPARE(presentRows(f.env.db()), presentBefore);
        VZ_VERIFY_PROMPT(f.env);
    }

    // A failure anywhere in the transfer leaves the present database as it was.
    void failureMidCopyChangesNothing_data()
    {
        // The text is compared with the name of the table just copied. An empty one matches no
        // table, so the copying runs through and only the commit hook fails.
        QTest::addColumn<QString>("failingAfter"); // a table copied, or "" for the commit
        QTest::newRow("after the customers") << "Customer";
        QTest::newRow("after the items") << "Stock";
        QTest::newRow("before the commit") << "";
    }
    void failureMidCopyChangesNothing()
    {
        QFETCH(QString, failingAfter);
        ImportFixture f;
        Database& db = f.env.db();
        const QStringList before = presentRows(db);
        // Calls the transfer without the window, so the rows are kept by the transfer itself and
        // not by anything the window does.
        auto source = closing::openImportSource(f.env.db(), f.source);
        closing::TransferHooks hooks;
        hooks.tableCopied = [&](const QString& table) {
            if (table == failingAfter)
                throw DbError("disk full");
        };
        if (failingAfter.isEmpty())
            hooks.beforeCommit = [] {
                throw DbError("disk full");
            };
        // The old rows have been deleted by the time the hook throws, so the comparison below
        // holds only if deleting and copying share one transaction that is rolled back.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 closing::transferMasterData(db, *source, {}, kToday, hooks));
        QCOMPARE(presentRows(db), before);
    }

    // The source's check and the import read and write on a worker while the window waits under
    // a box: the window's thread commits nothing.
    void checkAndImportRunOffTheWindowsThread()
    {
        ImportFixture f;
        // Stays null until the hook has run. That is checked first below, since a null pointer
        // would also differ from the window's thread and let the test pass without a commit.
        QThread* committedOn = nullptr;
        forms::WindowHooks hooks;
        // The hook is called on the thread that is about to commit, which makes that thread
        // visible to the test.
        hooks.beforeCommit = [&] {
            committedOn = QThread::currentThread();
        };
        auto import = f.checked(hooks);
        f.env.prompt.expectAsk("Import", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Import", "Master Data Imported Successfully");
        import->importData();
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(committedOn);
        QVERIFY(committedOn != QCoreApplication::instance()->thread());
        QStringList waited;
        for (const ScriptedPrompt::Waited& wait : f.env.prompt.waits())
            waited << wait.title;
        QCOMPARE(waited, QStringList({"Data Import", "Data Import", "Import Data"}));
        QCOMPARE(queryRows(f.env.db(), "SELECT SNO FROM company ORDER BY SNO"),
                 QStringList({"0", "12", "14"}));
    }

    // Through the window: the error is shown, the source closed, and a new run needs Browse.
    void failedImportIsShownAndClosesTheSource()
    {
        ImportFixture f;
        forms::WindowHooks hooks;
        // The exception starts on the worker, and its text has to reach the window's box
        // unchanged.
        hooks.beforeCommit = [] {
            throw DbError("disk full");
        };
        const QStringList before = presentRows(f.env.db());
        auto import = f.checked(hooks);
        f.env.prompt.expectAsk("Import", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Error", "disk full");
        import->importData();
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(!import->source());
        QVERIFY(!import->screen().control("Command4").enabled);
        QVERIFY(!import->screen().control("Command5").enabled);
        QCOMPARE(presentRows(f.env.db()), before);
    }

    void unusableSourcesAreRefused_data()
    {
        // A null and an empty byte array are different here: QByteArray() means that no file is
        // made, while QByteArray("") makes one of zero bytes.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("contents"); // none: the file is not made
        QTest::addColumn<QString>("message");     // the start of the box's text
        QTest::newRow("text file")
            << "notes.db" << QByteArray("just some notes, not data\n") << "file is not a database";
        QTest::newRow("missing file") << "gone.db" << QByteArray() << "The file cannot be found";
        // SQLite takes a file of zero bytes for a database without tables, so opening it succeeds
        // and the refusal has to come from looking for the program's own tables.
        QTest::newRow("empty database")
            << "empty.db" << QByteArray("") << "The data source is no database of this program";
        QTest::newRow("connection file without a service")
            << "database.conf" << QByteArray("[sqlite]\nfile=x\n")
            << "The connection file names no database";
        // The service name has to be a single word. Whatever follows the blank could otherwise
        // pass as a further connection option.
        QTest::newRow("connection file with other words")
            << "database.conf" << QByteArray("[postgresql]\nservice=shop host=evil\n")
            << "The connection file names an invalid service";
    }
    void unusableSourcesAreRefused()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        ImportFixture f;
        const QString path = f.env.paths().dataRoot() + "/" + fileName;
        if (!contents.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        // A good source is opened and checked first, so the refusal has something to undo: the
        // check button goes from on to off and the earlier source is no longer held.
        auto import = f.checked();
        QVERIFY(import->screen().control("Command4").enabled);
        f.env.prompt.expectOpenFile(path);
        // The title and the words are compared further down from the transcript, because the
        // message is only known by a part of its text.
        f.env.prompt.expectMessage({});
        import->browse();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.env.prompt.transcript().last().kind, ScriptedPrompt::Kind::Message);
        const QString shown = f.env.prompt.transcript().last().text;
        QVERIFY2(shown.contains(message), qPrintable(shown));
        QCOMPARE(f.env.prompt.transcript().last().title, QString());
        QVERIFY(!import->screen().control("Command4").enabled);
        // The label shows the refused file, not the one that was open before.
        QCOMPARE(import->screen().text("Label3"), path);
        QVERIFY(!import->source());
    }

    // A source with a damaged page or a value that is no number where the present data keeps
    // numbers is refused by the check and again by the import; the present data stays as it was.
    void spoiltSourceIsRefusedAndChangesNothing_data() { addSpoilings(); }
    void spoiltSourceIsRefusedAndChangesNothing()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, named);
        ImportFixture f;
        // The source is spoilt before its checksum is taken, so the comparison at the end concerns
        // only what the check and the import did to it.
        spoilSource(f.source, how);
        const QStringList before = presentRows(f.env.db());
        const QByteArray sourceBefore = checksum(f.source);
        auto import = f.logic();
        import->screen().textTyped("Text1", kAdminPassword);
        import->login();
        f.env.prompt.expectOpenFile(f.source);
        import->browse();
        // Opening does not notice the fault; only the check reads far enough to find it.
        QVERIFY(import->source());
        f.env.prompt.expectMessage("Error");
        import->checkRecords();
        VZ_VERIFY_PROMPT(f.env);
        verifyNames(f.env.prompt.transcript().last().text, named);
        QVERIFY(!import->screen().control("Command5").enabled);
        QVERIFY(!import->screen().control("Frame3").visible);

        // The import itself checks the source again before it deletes anything.
        f.env.prompt.expectAsk("Import", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Error");
        import->importData();
        VZ_VERIFY_PROMPT(f.env);
        verifyNames(f.env.prompt.transcript().last().text, named);
        QCOMPARE(presentRows(f.env.db()), before);
        QCOMPARE(checksum(f.source), sourceBefore);
        // The same refusal without the window: the transfer throws by itself, whoever calls it.
        QVERIFY_THROWS_EXCEPTION(
            DbError, closing::transferMasterData(
                         f.env.db(), *closing::openImportSource(f.env.db(), f.source), {}, kToday));
        QCOMPARE(presentRows(f.env.db()), before);
    }

    // A PostgreSQL source whose money column was made a text column holds text there: refused.
    void postgresSourceWithTextForANumberIsRefused()
    {
        // Has to come before the source is built, which needs a PostgreSQL database.
        if (testBackend() != Backend::Postgres)
            QSKIP("a PostgreSQL source is read in the PostgreSQL run");
        ImportFixture f;
        PostgresSource source(f);
        // PostgreSQL would not take a text in a number column, so the column is made a text column
        // first. The change goes through the source's own connection, as the import's may only
        // read.
        source.db->exec("ALTER TABLE customer ALTER COLUMN BALANCE TYPE TEXT");
        source.db->exec("UPDATE customer SET BALANCE = 'abc' WHERE AccNo = 5");
        const QStringList before = presentRows(f.env.db());
        auto import = f.logic();
        import->screen().textTyped("Text1", kAdminPassword);
        import->login();
        source.browse(f, *import);
        QVERIFY(import->source());
        f.env.prompt.expectMessage("Error");
        import->checkRecords();
        VZ_VERIFY_PROMPT(f.env);
        verifyNames(f.env.prompt.transcript().last().text,
                    {"table Customer", "row AccNo 5", "column BALANCE", "\"abc\""});
        QVERIFY(!import->screen().control("Command5").enabled);
        // As with the SQLite files, the import is started past its locked button and has to refuse
        // the source once more.
        f.env.prompt.expectAsk("Import", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Error");
        import->importData();
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(presentRows(f.env.db()), before);
    }

    // A cancelled dialog opens the file chosen last in it again.
    void cancelledBrowseOpensTheLastFileAgain()
    {
        ImportFixture f;
        // A source that was already open and checked is the starting point, so the cancel could
        // have lost it.
        auto import = f.checked();
        f.env.prompt.expectOpenFile(std::nullopt);
        import->browse();
        QVERIFY(import->source());
        QCOMPARE(import->screen().text("Label3"), f.source);
        QVERIFY(import->screen().control("Command4").enabled);
        VZ_VERIFY_PROMPT(f.env);
    }

    // A shared PostgreSQL database named by a connection file, opened for reading only.
    void postgresSourceNamedByAConnectionFile()
    {
        if (testBackend() != Backend::Postgres)
            QSKIP("a PostgreSQL source is read in the PostgreSQL run");
        ImportFixture f;
        PostgresSource source(f);
        auto import = f.logic();
        import->screen().textTyped("Text1", kAdminPassword);
        import->login();
        source.browse(f, *import);
        QVERIFY(import->source());
        QVERIFY(import->screen().control("Command4").enabled);
        // The write must be refused by the connection itself, so that no slip in the import could
        // change a shared database that others are working in.
        QVERIFY_THROWS_EXCEPTION(DbError, import->source()->exec("DELETE FROM stock"));
        import->checkRecords();
        f.env.prompt.expectAsk("Import", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Import", "Master Data Imported Successfully");
        import->importData();
        VZ_VERIFY_PROMPT(f.env);
        // The same results as from the SQLite file: the item without a code is left out, and the
        // missing company becomes 0.
        QCOMPARE(queryRows(f.env.db(), "SELECT ItemCode, Cmp FROM stock ORDER BY ItemCode"),
                 QStringList({"A1|12", "A2|0", "A3|0"}));
        QCOMPARE(queryRows(f.env.db(), "SELECT AccNo, Bal FROM AccDet ORDER BY Entry"),
                 QStringList({"4|250", "5|-100"}));
        // The source still has its four items, with "Ghost", the one without a code, among them.
        QCOMPARE(queryRows(*source.db, "SELECT COUNT(*) FROM stock"), QStringList({"4"}));
    }

    // The window as the administrator drives it: password and Enter, Browse with the file typed
    // into the dialog, the check, the import answered Yes, and the database read back.
    void windowImportsThroughItsWidgets()
    {
        ImportFixture f(true);
        QPointer<closing::frmDataImport> window;
        forms::WindowHooks hooks;
        // The hooks are needed to build the window and the window is needed inside the hook, so
        // the lambda takes the pointer by reference and finds it filled by the time it is called.
        hooks.close = [&window] {
            window->closeWindow();
        };
        window = new closing::frmDataImport(f.env.session(), hooks);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->resize(1366, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(!window->control("Frame1")->isVisible());
        // The password box has the focus from the start, so the password can be typed without a
        // click.
        QCOMPARE(keys::focusName(), QString("Text1"));
        keys::typeEnter(kAdminPassword);
        QVERIFY(window->control("Frame1")->isVisible());
        QVERIFY(!window->control("Command4")->isEnabled());
        QCOMPARE(checkWindow(window, visiblePart(window)), QStringList());

        // Prepared before the click, since the click on "Browse" returns only after the dialog has
        // closed.
        answerFileDialog(f.source);
        clickOn(window->control("Command3"));
        QCOMPARE(shownText(window->control("Label3")), f.source);
        QVERIFY(window->control("Command4")->isEnabled());
        clickOn(window->control("Command4"));
        QVERIFY(window->control("Frame3")->isVisible());
        QVERIFY(window->control("Command5")->isEnabled());
        QCOMPARE(checkWindow(window, visiblePart(window)), QStringList());
        // The supplier balances are not carried over this time.
        clickOn(window->control("Check3"));

        // The answers must be ready before the click on "Import", which does not return until both
        // boxes are closed.
        BoxAnswerer boxes;
        boxes.expect("Import", "Yes",
                     "Do you want to delete the present data and import the selected data?");
        boxes.expect("Import", "OK", "Master Data Imported Successfully");
        clickOn(window->control("Command5"));
        VZ_VERIFY_BOXES(boxes);
        Database& db = f.env.db();
        QCOMPARE(queryRows(db, "SELECT ItemCode FROM stock ORDER BY ItemCode"),
                 QStringList({"A1", "A2", "A3"}));
        // Only the supplier option was cleared: the customers' opening entries are there, while
        // PartyDet is empty and the suppliers' amounts are 0.
        QCOMPARE(queryRows(db, "SELECT AccNo, Bal FROM AccDet ORDER BY Entry"),
                 QStringList({"4|250", "5|-100"}));
        QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM PartyDet"), QStringList({"0"}));
        QCOMPARE(queryRows(db, "SELECT AccNo, AMT FROM Topay ORDER BY AccNo"),
                 QStringList({"0|0", "7|0", "8|0"}));

        clickOn(window->control("Command2"));
        // Closing only marks the window for deletion, so the test waits until the event loop has
        // done it and the pointer has cleared itself.
        QTRY_VERIFY(!window);
    }

    // Settings of the source that the program's option reader cannot use are imported as their
    // defaults, and the window names them after the import.
    void unusableSettingsOfTheSourceTakeTheirDefaults()
    {
        ImportFixture f(true);
        {
            DatabaseTarget writable;
            writable.sqliteFile = f.source;
            auto source = Database::open(writable);
            // Three rows are unusable: a text where a number belongs, a Null, and 300, which row
            // 51 does not take. Row 39 holds a usable 9, to show that a good setting is not
            // replaced along with the bad ones.
            insertRow(*source, "info", {{"nbr", 35}, {"Vallu", "12 pt"}});
            insertRow(*source, "info", {{"nbr", 10}, {"Vallu", Value::null()}});
            insertRow(*source, "info", {{"nbr", 51}, {"Vallu", "300"}});
            insertRow(*source, "info", {{"nbr", 39}, {"Vallu", "9"}});
        }
        QPointer<closing::frmDataImport> window =
            new closing::frmDataImport(f.env.session(), forms::WindowHooks{});
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->resize(1366, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        keys::typeEnter(kAdminPassword);
        answerFileDialog(f.source);
        clickOn(window->control("Command3"));
        clickOn(window->control("Command4"));
        QVERIFY(window->control("Command5")->isEnabled());

        BoxAnswerer boxes;
        boxes.expect("Import", "Yes");
        boxes.expect("Import", "OK", "Master Data Imported Successfully");
        // A second message follows the success and names just the rows that were replaced, in the
        // order of their numbers and not in the order they were added. The Null of row 10 is shown
        // as an empty text.
        boxes.expect("Import", "OK",
                     "These settings of the data source cannot be used, and their defaults were "
                     "imported in their place: row 10 (\"\"), row 35 (\"12 pt\"), row 51 "
                     "(\"300\").");
        clickOn(window->control("Command5"));
        VZ_VERIFY_BOXES(boxes);
        // The defaults stand in rows 10, 35 and 51, while row 39 keeps the source's 9.
        QCOMPARE(queryRows(f.env.db(), "SELECT nbr, Vallu0 FROM info WHERE nbr IN (10, 35, 39, "
                                       "51) ORDER BY nbr"),
                 QStringList({"10|10", "35|200", "39|9", "51|1"}));
        // The window was given no close hook, so the test ends it itself.
        delete window.data();
    }

    // The window's "Check Data Record" on a spoilt source: the box names what is wrong, the
    // import stays locked and the present data as it was.
    void windowRefusesASpoiltSource_data() { addSpoilings(); }
    void windowRefusesASpoiltSource()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, named);
        ImportFixture f(true);
        // The file is spoilt before the window exists, so no connection is open on it at that
        // moment.
        spoilSource(f.source, how);
        const QStringList before = presentRows(f.env.db());
        QPointer<closing::frmDataImport> window =
            new closing::frmDataImport(f.env.session(), forms::WindowHooks{});
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->open();
        window->resize(1366, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        keys::typeEnter(kAdminPassword);
        answerFileDialog(f.source);
        clickOn(window->control("Command3"));
        // The spoilt file still opens and the check is offered, so the refusal below belongs to
        // the check and not to "Browse".
        QVERIFY(window->control("Command4")->isEnabled());

        BoxAnswerer boxes;
        // Only the title and the button are given beforehand; the words differ from row to row and
        // are compared from the transcript afterwards.
        boxes.expect("Error", "OK");
        clickOn(window->control("Command4"));
        VZ_VERIFY_BOXES(boxes);
        QVERIFY(boxes.allShown());
        verifyNames(boxes.transcript().last().text, named);
        QVERIFY(!window->control("Frame3")->isVisible());
        QVERIFY(!window->control("Command5")->isEnabled());
        QCOMPARE(presentRows(f.env.db()), before);
        delete window.data();
    }
};

VZ_TEST(DataImportTest)
#include "tst_data_import.moc"
