// The statement windows' logic: finding the account, the pick grid and the statement from a day.

#include "StatementWindowFixture.h"
#include "platform/FlexGrid.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::accounts;
using vz::test::StatementFixture;

namespace {

// Any name other than "customer" gives the supplier kind, so a misspelt one in a data row would
// not fail here.
const AccountStatementKind& kindNamed(const QString& name)
{
    return name == "customer" ? customerStatement() : supplierStatement();
}

// Gives each account on offer as its number, a space and its name, so "40 12 Star Mart" is account
// 40. Row 0 is the heading and is skipped; a grid without rows gives an empty list.
QStringList pickedAccounts(FlexGrid& grid)
{
    QStringList accounts;
    for (int row = 1; row < grid.rows(); ++row)
        accounts << grid.text(row, 1) + " " + grid.text(row, 2);
    return accounts;
}

} // namespace

// Drives the statement logic by control name, without a window. Each test seeds its own
// StatementFixture, reads reports back from the recording presenter, and counts close requests in
// closed, since the fixture's hook closes nothing.
class AccountStatementTest : public QObject {
    Q_OBJECT
private slots:
    // The number of matches decides the outcome: one fills in the name and moves on to Command1,
    // several open the pick grid, and none leaves the focus in Text1. An empty picks list also
    // means that the grid must be hidden.
    void search_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("account"); // Text1 afterwards
        QTest::addColumn<QString>("name");    // Label2 afterwards
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QString>("focus");
        QTest::newRow("one name") << "customer"
                                  << "o'b"
                                  << "15"
                                  << "O'Brien Store" << QStringList() << "Command1";
        // The typed number is account 12 in full, yet the grid still opens because customer 40's
        // name starts with "12". The picks come in name order, which puts 40 ahead of 12.
        QTest::newRow("number and name start")
            << "customer"
            << "12"
            << "12"
            << "" << QStringList({"40 12 Star Mart", "12 Ali Traders"}) << "DG";
        QTest::newRow("any case") << "customer"
                                  << "ALI"
                                  << "ALI"
                                  << "" << QStringList({"41 Ali Brothers", "12 Ali Traders"})
                                  << "DG";
        QTest::newRow("nothing found") << "customer"
                                       << "zz"
                                       << "zz"
                                       << "" << QStringList() << "Text1";
        // As a LIKE wildcard, "%" would match every customer; taken literally it matches none.
        QTest::newRow("wildcards typed stand for themselves") << "customer"
                                                              << "%"
                                                              << "%"
                                                              << "" << QStringList() << "Text1";
        QTest::newRow("supplier by number") << "supplier"
                                            << "7"
                                            << "7"
                                            << "Karim's Pharma" << QStringList() << "Command1";
        // A name reads as account 0, and every database has supplier 0.
        QTest::newRow("supplier by name")
            << "supplier"
            << "kar"
            << "kar"
            << "" << QStringList({"0 General", "7 Karim's Pharma"}) << "DG";
    }
    void search()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, account);
        QFETCH(QString, name);
        QFETCH(QStringList, picks);
        QFETCH(QString, focus);
        StatementFixture f;
        auto& s = f.openStatement(kindNamed(kind));
        f.search(typed);
        QCOMPARE(s.screen().text("Text1"), account);
        QCOMPARE(s.screen().text("Label2"), name);
        QCOMPARE(s.screen().control("DG").visible, !picks.isEmpty());
        QCOMPARE(pickedAccounts(s.pickGrid()), picks);
        QCOMPARE(s.screen().focus(), focus);
        // No message was announced to the prompt, so a search that finds nothing has to stay
        // silent too.
        VZ_VERIFY_PROMPT(f.env);
    }

    // Enter takes the grid's row and a second Enter finds that account alone; Escape leaves the
    // account as it was.
    void pickGrid()
    {
        StatementFixture f;
        auto& s = f.openStatement(customerStatement());
        f.search("ali");
        // Row 1 is the first account below the heading, 41 Ali Brothers.
        s.pickGrid().setCurrentCell(1, 1);
        s.keyPress("DG", 13);
        QCOMPARE(s.screen().text("Text1"), QString("41"));
        QCOMPARE(s.screen().text("Label2"), QString("Ali Brothers"));
        QCOMPARE(s.screen().focus(), QString("Text1"));
        QVERIFY(!s.screen().control("DG").visible);
        // Picking only fills in the account and goes back to Text1; this Enter searches for "41",
        // which has a single match.
        s.keyPress("Text1", 13);
        QCOMPARE(s.screen().focus(), QString("Command1"));

        f.search("ali");
        QVERIFY(s.keyDown("DG", Qt::Key_Escape));
        QCOMPARE(s.screen().text("Text1"), QString("ali"));
        // The name still belongs to the account picked earlier: neither a search with several
        // matches nor Escape clears it.
        QCOMPARE(s.screen().text("Label2"), QString("Ali Brothers"));
        QCOMPARE(s.screen().focus(), QString("Command1"));
        QVERIFY(!s.screen().control("DG").visible);
        // Escape empties the grid as well as hiding it, heading row included.
        QCOMPARE(s.pickGrid().rows(), 0);
        QCOMPARE(f.closed, 0);
        QVERIFY(s.keyDown("Text1", Qt::Key_Escape)); // elsewhere Escape closes the window
        QCOMPARE(f.closed, 1);
    }

    void openingDates()
    {
        StatementFixture f;
        auto& s = f.openStatement(supplierStatement());
        QCOMPARE(s.screen().text("Text1"), QString("1"));
        // From opens two months before the fixture's day of 12 March 2024, and To on that day
        // itself.
        QCOMPARE(s.screen().text("DTP1"), QString("2024-01-12"));
        QCOMPARE(s.screen().text("DTP2"), QString("2024-03-12"));
        // Opening the customer statement destroys the supplier one, so s must not be used after
        // this line.
        QCOMPARE(f.openStatement(customerStatement()).screen().text("Text1"), QString("4"));
    }

    // The opening balance is the one after the last row dated before From, whether or not the
    // day before has a row; rows after To are printed too.
    void statementFromDay_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QStringList>("balances");
        QTest::addColumn<QString>("closing"); // Label12 or Label7
        const QDate mar5(2024, 3, 5), mar12(2024, 3, 12);
        // The last row before 5 March is the opening one of 1 March with 5000. The invoice brings
        // that to 6200 and the 2000 received on 12 March brings it down to 4200.
        QTest::newRow("customer from 5 Mar") << "customer"
                                             << "12" << mar5 << mar12 << "OPENING BALANCE : 5000.00"
                                             << QStringList({"6200.00", "4200.00"}) << "4200.00";
        // To is 5 March here, yet the row of 12 March is still expected, and the closing figure is
        // the one after it.
        QTest::newRow("customer from 4 Mar, nothing on 3 Mar")
            << "customer"
            << "12" << QDate(2024, 3, 4) << mar5 << "OPENING BALANCE : 5000.00"
            << QStringList({"6200.00", "4200.00"}) << "4200.00";
        // Nothing is dated before 1 March, so the statement opens at zero, printed with an extra
        // space before the figure.
        QTest::newRow("customer from the first row")
            << "customer"
            << "12" << QDate(2024, 3, 1) << mar12 << "OPENING BALANCE :  0.00"
            << QStringList({"5000.00", "6200.00", "4200.00"}) << "4200.00";
        QTest::newRow("supplier from 2 Mar")
            << "supplier"
            << "7" << QDate(2024, 3, 2) << mar12 << "OPENING BALANCE : 500.00"
            << QStringList({"3500.00", "1700.00"}) << "Closing Balance  :  1700.00";
        // With no row to print, the opening and closing figures both come from the last balance
        // before From, 1700. From is also later than To here, which must not matter.
        QTest::newRow("supplier without rows from 13 Mar")
            << "supplier"
            << "7" << QDate(2024, 3, 13) << mar12 << "OPENING BALANCE : 1700.00" << QStringList()
            << "Closing Balance  :  1700.00";
        // Supplier 0 exists but has no ledger rows, so there is no earlier balance to carry and
        // both figures are zero.
        QTest::newRow("supplier without any row")
            << "supplier"
            << "0" << QDate(2024, 3, 1) << mar12 << "OPENING BALANCE :  0.00" << QStringList()
            << "Closing Balance  :  0.00";
    }
    void statementFromDay()
    {
        QFETCH(QString, kind);
        QFETCH(QString, account);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, opening);
        QFETCH(QStringList, balances);
        QFETCH(QString, closing);
        StatementFixture f;
        auto& s = f.openStatement(kindNamed(kind));
        // For customer 12 this search has two matches and leaves the pick grid open. The test
        // picks nothing, so the statement has to run on the number still standing in Text1.
        f.search(account);
        s.dateChosen("DTP1", from);
        s.dateChosen("DTP2", to);
        s.clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        // One close request and one report are expected, even when the statement has no rows.
        QCOMPARE(f.closed, 1);
        QCOMPARE(f.presenter.shown.size(), size_t(1));
        const RenderedReport& r = f.presenter.last();
        QCOMPARE(r.texts("Label6"), QStringList{opening});
        QCOMPARE(r.texts("Text5"), balances);
        // The two reports print their closing figure in different controls, and the supplier's
        // carries its caption in the same text.
        QCOMPARE(r.texts(kind == "customer" ? "Label12" : "Label7"), QStringList{closing});
        QCOMPARE(r.texts("Lbcomp"), QStringList{"Vaza Traders"});
    }

    // The customer heading names the day the statement runs from (it runs to the last row, so it
    // names no last day, whatever the To picker holds); the supplier one the day it is printed.
    void headings()
    {
        StatementFixture f;
        auto& customer = f.openStatement(customerStatement());
        f.search("12");
        // The picks are in name order, so row 2 is 12 Ali Traders, below 40 12 Star Mart. Taking
        // it fills in the name that the heading prints in capitals.
        customer.pickGrid().setCurrentCell(2, 1);
        customer.keyPress("DG", 13);
        customer.dateChosen("DTP1", QDate(2024, 3, 5));
        customer.dateChosen("DTP2", QDate(2024, 3, 10));
        customer.clicked("Command1");
        const RenderedReport& c = f.presenter.last();
        QCOMPARE(c.name, QString("AccDetail"));
        QCOMPARE(c.texts("Label11"), QStringList{"CUSTOMER NAME : ALI TRADERS"});
        QCOMPARE(c.texts("Label15"), QStringList{"From Date : 05 - Mar - 2024"});
        // These are the ledger's own row numbers: they start at 2 because row 1 is dated before
        // From, and are not counted afresh for the report.
        QCOMPARE(c.texts("Text7"), QStringList({"2", "3"}));
        // The last row is of 12 March although To was set to 10 March.
        QCOMPARE(c.texts("Text1").last(), QString("12 - March - 2024"));

        // This replaces the customer statement, so the customer reference is dead from here on.
        auto& supplier = f.openStatement(supplierStatement());
        f.search("7");
        supplier.dateChosen("DTP1", QDate(2024, 3, 2));
        supplier.clicked("Command1");
        const RenderedReport& p = f.presenter.last();
        QCOMPARE(p.name, QString("PartyDetail"));
        QCOMPARE(p.texts("Label11"), QStringList{"Name : Karim's Pharma"});
        // From is 2 March, but this heading shows the fixture's current day.
        QCOMPARE(p.texts("Label15"), QStringList{"Date : 12 - Mar - 2024"});
        QCOMPARE(p.texts("Text6"), QStringList({"2", "3"}));
        // The counter belongs to the fixture, not to one statement, so it holds one close from
        // each of the two.
        QCOMPARE(f.closed, 2);
    }

    // A statement that cannot be read: the supplier window says so and stays open, the customer
    // window says nothing and goes; neither shows a report.
    void unreadableLedger_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("ledger");
        QTest::newRow("customer") << "customer"
                                  << "AccDet";
        QTest::newRow("supplier") << "supplier"
                                  << "PartyDet";
    }
    void unreadableLedger()
    {
        QFETCH(QString, kind);
        QFETCH(QString, ledger);
        StatementFixture f;
        auto& s = f.openStatement(kindNamed(kind));
        f.search(kind == "customer" ? "12" : "7");
        // The table goes only after the search, so the account is found as usual and just the
        // reading of its ledger fails. SQLite's DROP TABLE takes no CASCADE, so the word is added
        // for the other database alone.
        f.db().exec("DROP TABLE " + ledger + (f.db().dialect().isSqlite() ? "" : " CASCADE"));
        const bool supplier = kind == "supplier";
        // The message has to be announced before the click that raises it. For the customer kind
        // nothing is announced, so the failure must pass without a message.
        if (supplier)
            f.env.prompt.expectMessage("Print Error");
        s.clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(f.presenter.shown.empty());
        QCOMPARE(f.closed, supplier ? 0 : 1);
    }
};

VZ_TEST(AccountStatementTest)
#include "tst_account_statement.moc"
