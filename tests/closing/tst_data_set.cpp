// The data deletion: its tick chain and password, what each choice deletes and keeps, a failed
// run that changes nothing, and the window by keys from the main window's Data menu.

#include "closing/DataSet.h"
#include "data/Balances.h"
#include "data/DayKey.h"
#include "data/DbError.h"
#include "data/DefaultAdminPassword.h"
#include "data/InfoStore.h"
#include "data/Passwords.h"
#include "data/StockRecount.h"
#include "forms/WindowRegistry.h"
#include "shell/Check.h"
#include "shell/MainCommands.h"
#include "shell/frmMD.h"
#include "support/LightPasswords.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/TidiedTables.h"
#include "support/WidgetDriver.h"
#include "support/WindowCheck.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vz;
using namespace vz::closing;
using test::insertRow;
using test::queryRows;
namespace keys = vz::test::keys;

namespace {

// The clock of both fixtures is set to this day, so it is the date of the opening rows and of the
// new closing period, and it gives the 2026|12 year row. The expected results spell the date out
// as text, so a change here needs the same change there.
const QDate kDataSetToday(2026, 12, 13);
// The owner is told the administrator password every run puts back, and where to change it.
const QString kCompleted = "Task completed successfully\n\nThe administrator password is now "
                           "the delivered one: tarno. Change it under Open > Administrator.";

// Masters, documents, ledgers and books with a row or more each, and a login password.
void addDataRows(Database& db)
{
    // These five are emptied before the sample rows go in, because later checks list their whole
    // contents. A row already present would show up in results such as the four customers and two
    // suppliers.
    for (const char* table : {"customer", "Topay", "company", "Saleman", "Terr"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(table));
    // Account 1 is the customer that outlives a deletion of the customers. It starts in area 2, so
    // the reset of its area to 0 can be seen.
    insertRow(db, "customer", {{"AccNo", 1}, {"Name", "Counter"}, {"Terr", 2}, {"BALANCE", 0.0}});
    // The three other customers cover the kinds of balance an opening row has to carry: 250
    // positive, -300 negative, and none at all for account 6, which has to come out as 0.
    insertRow(db, "customer",
              {{"AccNo", 4}, {"Name", "Al-Shifa"}, {"Terr", 1}, {"BALANCE", 250.0}});
    insertRow(db, "customer", {{"AccNo", 5}, {"Name", "Bilal"}, {"Terr", 2}, {"BALANCE", -300.0}});
    insertRow(db, "customer", {{"AccNo", 6}, {"Name", "Umar"}, {"Terr", 1}});
    // Account 0 starts at -40, so a run that puts the supplier back as General with 0 differs from
    // one that leaves the old row in place.
    insertRow(db, "Topay", {{"AccNo", 0}, {"Name", "General"}, {"AMT", -40.0}});
    insertRow(db, "Topay", {{"AccNo", 7}, {"Name", "Getz Supplies"}, {"AMT", 300.0}});
    insertRow(db, "company", {{"SNO", 0}, {"Name", "General"}});
    insertRow(db, "company", {{"SNO", 3}, {"Name", "Getz Pharma"}});
    insertRow(db, "Saleman", {{"SID", 2}, {"Name", "ASLAM"}, {"Address", "0300"}});
    insertRow(db, "Terr", {{"SNO", 1}, {"Area", "Saddar"}});
    insertRow(db, "Terr", {{"SNO", 2}, {"Area", "Model Town"}});
    // Present and opening quantities differ on purpose: 10 and 2 against 5 and 1. After the sales
    // and purchases are deleted the opening pair must read 10 and 2, which could not be told from
    // an untouched row if they were equal here.
    insertRow(db, "stock",
              {{"ItemCode", "A1"},
               {"ItemName", "ASPIRIN"},
               {"Cmp", 3},
               {"Stock", 10},
               {"Bonus", 2},
               {"OpStock", 5},
               {"OpBonus", 1}});
    insertRow(db, "InvPar", {{"InvNo", 1}, {"AccNo", 4}, {"dat", kDataSetToday.addDays(-20)}});
    insertRow(db, "Invoice", {{"InvNo", 1}, {"ItemCode", "A1"}, {"Qty", 2}, {"Net", 100.0}});
    insertRow(db, "\"return\"", {{"AccNo", 4}, {"ItemCode", "A1"}, {"Qty", 1}});
    insertRow(db, "SaleTrack", {{"AccNo", 4}, {"ItemCode", "A1"}, {"TP", 50.0}});
    insertRow(db, "stcard", {{"nbr", 1}, {"ItemCode", "A1"}, {"Stock", 12}});
    insertRow(db, "Expiry", {{"Itemcode", "A1"}, {"Batch", "B1"}, {"Qty", 10}});
    insertRow(db, "Batch", {{"Itemcode", "A1"}, {"Batch", "B1"}, {"Qty", 10}});
    insertRow(db, "LastInv", {{"CompN", "[ OTHER ]"}});
    insertRow(db, "AccDet",
              {{"NBR", 1},
               {"Accno", 4},
               {"Detail", "Invoice No : 1"},
               {"Entry", 1},
               {"Debit", 250.0},
               {"Bal", 250.0}});
    insertRow(db, "PartyDet", {{"SNO", 1}, {"AccNo", 7}, {"Detail", "Card"}, {"Debit", 300.0}});
    insertRow(db, "PartyNet", {{"AccNo", 7}, {"Amount", 300.0}});
    insertRow(db, "CashinHand", {{"SNO", 1}, {"Detail", "Sale"}, {"Inc", 100.0}, {"Bal", 100.0}});
    insertRow(db, "CashPaid", {{"cardno", 1}, {"AccNo", 7}, {"Amount", 50.0}});
    insertRow(db, "SaleSummary", {{"CompN", "[ OTHER ]"}});
    insertRow(db, "ExpHead", {{"EHead", "1"}, {"HName", "Rent"}});
    insertRow(db, "Expenses", {{"SNO", 1}, {"EHead", "1"}, {"Amount", 80.0}});
    insertRow(db, "Bank", {{"SNO", 1}, {"Name", "HBL"}});
    insertRow(db, "BStat", {{"nbr", 1}, {"BSNo", 1}, {"Amount", 900.0}, {"Bal", 900.0}});
    // The year row is for November and the closing period starts on 1 October. Neither matches
    // today, so a test can tell a kept row from the fresh one a deletion writes.
    insertRow(db, "YearRep", {{"Yr", 2026}, {"mont", 11}, {"Sale", 1000.0}});
    insertRow(db, "closing", {{"SNO", 1}, {"DatStart", QDate(2026, 10, 1)}});
    InfoStore info(db);
    // This is the row the checks read as nbr 3 of info: it stays 500 when the sale track goes
    // alone and becomes 0 when the documents go.
    info.write(InfoRow::DayProfit, Value("500"));
    info.write(InfoRow::AdminPassword, Value(test::lightlyHashed("Shop")));
}

// A session on the sample rows, "ALI" its login password and "Shop" the administrator's.
struct DataFixture {
    // The environment owns the database, the session and the prompt. A DataSetting made below
    // refers to that session and its hook points back at this fixture, so the fixture has to
    // outlive it; the tests declare it first.
    test::TestEnv env;
    // Counts the runs that got as far as the commit. A test that expects no deletion checks that
    // it is still 0.
    int commits = 0;
    // Optional extra step just before the commit. It is looked up when the hook fires, so a test
    // may set it before or after making the setting. If it throws, the run is not counted in
    // commits.
    std::function<void()> beforeCommit;

    DataFixture()
    {
        env.clock.set(QDateTime(kDataSetToday, QTime(10, 30)));
        addDataRows(env.db());
        env.session().globals.appPassword = test::lightlyHashed("ALI");
        // The session's copy is read back from the info row instead of being hashed again, so both
        // hold the same text. The failed run test relies on this when it checks that neither has
        // changed.
        env.session().globals.adminPassword =
            InfoStore(env.db()).read(InfoRow::AdminPassword).toText();
    }
    std::unique_ptr<DataSetting> setting()
    {
        forms::WindowHooks hooks;
        hooks.beforeCommit = [this] {
            // Calling an empty std::function throws std::bad_function_call, which would make
            // ordinary runs fail, so the step is skipped when no test has set it.
            if (beforeCommit)
                beforeCommit();
            ++commits;
        };
        auto logic = std::make_unique<DataSetting>(env.session(), std::move(hooks));
        logic->open();
        return logic;
    }
    // The setting with the administrator password given.
    std::unique_ptr<DataSetting> unlocked()
    {
        auto logic = setting();
        logic->screen().setText("Text1", "Shop");
        // 13 is the character code of the Enter key, which submits the password.
        logic->keyPress("Text1", 13);
        return logic;
    }
};

// A click of a box as the window reports it: its new tick, then the click.
void click(DataSetting& s, int number)
{
    // The new tick is the opposite of what the screen shows, so calling this twice with one number
    // ticks and unticks the box. On a locked box the new value is refused and the screen keeps its
    // old state.
    const QString box = DataSetControls::box(number);
    s.textTyped(box, s.screen().text(box) == "1" ? "0" : "1");
    s.clicked(box);
}

// Boxes are numbered from 1, and the result is in rising order whatever the order of the clicks.
// Lists compared with it must be written in that order too.
QList<int> boxes(const DeletionChoice& choice)
{
    QList<int> numbers;
    for (int n = 1; n <= DeletionBox::Count; ++n) {
        if (choice[n])
            numbers << n;
    }
    return numbers;
}

// Reads the ticks from the screen, while boxes() reads them from the choice the deletion works
// with. Comparing both with one list shows that the two have not drifted apart.
QList<int> shownTicks(DataSetting& s)
{
    QList<int> numbers;
    for (int n = 1; n <= DeletionBox::Count; ++n) {
        if (s.screen().text(DataSetControls::box(n)) == "1")
            numbers << n;
    }
    return numbers;
}

// Starts at 2, so the result says nothing about box 1. It looks at the state of the box itself and
// not of the frame around it.
QList<int> lockedBoxes(DataSetting& s)
{
    QList<int> numbers;
    for (int n = 2; n <= DeletionBox::Count; ++n) {
        if (!s.screen().control(DataSetControls::box(n)).enabled)
            numbers << n;
    }
    return numbers;
}

// Builds the choice straight from the numbers, adding what each one holds, without going through
// clicks. A repeated number changes nothing here, whereas a second click would untick. With {9} it
// gives 5, 9 and 10, the same as ticking box 9 on the screen.
DeletionChoice choiceOf(const QList<int>& numbers)
{
    DeletionChoice choice;
    for (int n : numbers) {
        choice.set(n);
        choice |= DataSetting::heldBy(n);
    }
    return choice;
}

// Every table the deletion can touch, as rows; for comparing a database before and after.
QStringList snapshot(Database& db)
{
    // The info table is part of the list, so a changed administrator password or day profit shows
    // as a difference as well. A table that the deletion starts to touch must be added by hand, or
    // its changes go unnoticed here.
    QStringList all;
    for (const char* table :
         {"customer", "Topay",      "company",   "Saleman",    "Terr",     "stock",       "InvPar",
          "Invoice",  "\"return\"", "SaleTrack", "stcard",     "Expiry",   "Batch",       "LastInv",
          "AccDet",   "PartyDet",   "PartyNet",  "CashinHand", "CashPaid", "SaleSummary", "ExpHead",
          "Expenses", "Bank",       "BStat",     "YearRep",    "closing",  "info"}) {
        const QStringList rows = queryRows(db, QStringLiteral("SELECT * FROM %1").arg(table));
        // The query has no ORDER BY, so the database may return the same rows in another order
        // after a rollback. Sorting the text makes the comparison depend on the contents alone.
        QStringList sorted = rows;
        sorted.sort();
        all << QString::fromLatin1(table) + ": " + sorted.join(" / ");
    }
    return all;
}

} // namespace

// Works on DataSetting directly, with no window. Every test builds its own fixture, so the rows
// one test deletes are there again for the next.
class DataSetTest : public QObject {
    Q_OBJECT
private slots:
    void ticksHoldWhatTheyCannotGoWithout_data()
    {
        // The clicks are made in the order given, and a number that comes twice is a tick followed
        // by an untick. The other two columns are the state after the last click, in rising order.
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QList<int>>("locked");
        // Box 2 brings in 3, 4, 7 and 8 and locks them, but stays free itself so that it can be
        // unticked again.
        QTest::newRow("company") << QList<int>{2} << QList<int>{2, 3, 4, 7, 8}
                                 << QList<int>{3, 4, 7, 8};
        QTest::newRow("company off again") << QList<int>{2, 2} << QList<int>{} << QList<int>{};
        QTest::newRow("areas through customers")
            << QList<int>{9} << QList<int>{5, 9, 10} << QList<int>{5, 10};
        QTest::newRow("salesman") << QList<int>{11} << QList<int>{3, 11} << QList<int>{3};
        QTest::newRow("expense head, bank")
            << QList<int>{13, 15} << QList<int>{13, 14, 15, 16} << QList<int>{14, 16};
        // Box 1 holds all the others, written out as 2 to 16. The helpers run up to
        // DeletionBox::Count, so a new box needs this limit raised as well.
        QList<int> others;
        for (int n = 2; n <= 16; ++n)
            others << n;
        QTest::newRow("everything") << QList<int>{1} << (QList<int>{1} + others) << others;
        QTest::newRow("everything off again") << QList<int>{1, 1} << QList<int>{} << QList<int>{};
        // A box ticked first and then held goes with the box that holds it.
        QTest::newRow("own tick taken over and released")
            << QList<int>{3, 4, 4} << QList<int>{} << QList<int>{};
        // Unticking one box keeps what another ticked box still needs.
        QTest::newRow("shared need stays held")
            << QList<int>{11, 4, 4} << QList<int>{3, 11} << QList<int>{3};
        // Boxes 6 and 7 hold nothing: 7 goes on, 6 goes on, 7 goes off, and 6 is left. Box 7 is
        // free here, though box 2 would lock it.
        QTest::newRow("plain boxes") << QList<int>{7, 6, 7} << QList<int>{6} << QList<int>{};
    }
    void ticksHoldWhatTheyCannotGoWithout()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, ticked);
        QFETCH(QList<int>, locked);
        DataFixture f;
        auto s = f.unlocked();
        // The password alone does not enable the run button; it also takes a tick.
        QVERIFY(!s->screen().control("Command1").enabled);
        for (int n : clicks)
            click(*s, n);
        QCOMPARE(shownTicks(*s), ticked);
        QCOMPARE(boxes(s->ticked()), ticked);
        QCOMPARE(lockedBoxes(*s), locked);
        // CountChecked.
        QCOMPARE(s->screen().control("Command1").enabled, !ticked.isEmpty());
        VZ_VERIFY_PROMPT(f.env);
    }

    // The administrator password while one is set, else the login password twice.
    void passwordIsTheAdministratorsOrTheLoginPasswordTwice_data()
    {
        // The first column decides which rule applies. With an administrator password set, the
        // login password is no way in, typed once or twice.
        QTest::addColumn<QString>("admin"); // empty: none set
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("administrator's") << "Shop"
                                         << "ALI"
                                         << "Shop" << true;
        // The administrator password is matched with its case, unlike the login password, which is
        // accepted below as aliAli.
        QTest::newRow("administrator's, other case") << "Shop"
                                                     << "ALI"
                                                     << "SHOP" << false;
        QTest::newRow("login twice while administrator's set") << "Shop"
                                                               << "ALI"
                                                               << "aliali" << false;
        QTest::newRow("empty while administrator's set, no login") << "Shop"
                                                                   << ""
                                                                   << "" << false;
        QTest::newRow("twice, any case") << ""
                                         << "ALI"
                                         << "aliAli" << true;
        QTest::newRow("once") << ""
                              << "ALI"
                              << "ali" << false;
        // Five characters cannot be split into two equal halves, so this is refused although it
        // begins with the login password.
        QTest::newRow("odd length") << ""
                                    << "ALI"
                                    << "ALIAL" << false;
        // The halves are ALI and ALX: the first is right and the second is not, so both have to be
        // compared.
        QTest::newRow("unequal halves") << ""
                                        << "ALI"
                                        << "ALIALX" << false;
        // The halves equal each other but not the login password, so a check for repetition alone
        // would wrongly let this through.
        QTest::newRow("another password twice") << ""
                                                << "ALI"
                                                << "BOBBOB" << false;
        QTest::newRow("none in use, empty") << ""
                                            << ""
                                            << "" << true;
        QTest::newRow("none in use, typed") << ""
                                            << ""
                                            << "XX" << false;
    }
    void passwordIsTheAdministratorsOrTheLoginPasswordTwice()
    {
        QFETCH(QString, admin);
        QFETCH(QString, login);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        DataFixture f;
        // Only the session's copies are replaced; the info row still holds the fixture's password.
        // The rows that accept the login password twice therefore also show that the check goes by
        // the session.
        f.env.session().globals.adminPassword = test::lightlyHashed(admin);
        f.env.session().globals.appPassword = test::lightlyHashed(login);
        auto s = f.setting();
        QVERIFY(!s->screen().control("Frame2").enabled);
        QVERIFY(!s->screen().control("Check2").enabled);
        click(*s, 3); // locked: the tick does not take
        QCOMPARE(shownTicks(*s), QList<int>());
        s->screen().setText("Text1", typed);
        // The expected message is queued before the key is pressed, since the message appears
        // while the key is being handled.
        if (!accepted)
            f.env.prompt.expectMessage("Passwrod", "Password Invalid. Can Not Allow changes");
        // The key comes back as 0 for a right and for a wrong password alike, which means it has
        // been dealt with.
        QCOMPARE(s->keyPress("Text1", 13), 0);
        VZ_VERIFY_PROMPT(f.env);
        // The frame and a box inside it are both checked, as each has its own enabled state and
        // unlocking has to set them together.
        QCOMPARE(s->screen().control("Frame2").enabled, accepted);
        QCOMPARE(s->screen().control("Check16").enabled, accepted);
        QVERIFY(!s->screen().control("Command1").enabled);
        // Nothing runs without the password.
        click(*s, 7);
        // The question is expected only where the password was accepted, because box 7 takes its
        // tick only then. Answering No keeps the commit count at 0 in both cases, so one check at
        // the end serves them all.
        if (accepted)
            f.env.prompt.expectAsk("Delete Data Record", PromptAnswer::No,
                                   "Do you want to delete the selected Records?");
        // The click goes straight to the logic, even where the button is disabled. This shows that
        // the logic itself refuses to run and does not depend on the button being grey.
        s->clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.commits, 0);
    }

    // Checks that being unlocked is not permanent: a later wrong password takes the permission
    // away, though a box is already ticked and the button was enabled.
    void wrongPasswordAfterTheRightOneLocksAgain()
    {
        DataFixture f;
        auto s = f.unlocked();
        click(*s, 2);
        QVERIFY(s->screen().control("Command1").enabled);
        s->screen().setText("Text1", "ALI");
        f.env.prompt.expectMessage("Passwrod");
        s->keyPress("Text1", 13);
        QVERIFY(!s->screen().control("Frame2").enabled);
        QVERIFY(!s->screen().control("Command1").enabled);
        // No question is queued for this click, as the run must stop before asking.
        s->clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        // The right one again: the held boxes stay locked.
        s->screen().setText("Text1", "Shop");
        s->keyPress("Text1", 13);
        // The tick on box 2 has lasted through the locking, so what it holds must come back
        // locked. If unlocking simply enabled every box, one that box 2 depends on could be
        // unticked by itself.
        QCOMPARE(lockedBoxes(*s), QList<int>({3, 4, 7, 8}));
        QVERIFY(s->screen().control("Check5").enabled);
    }

    // Each row: the boxes clicked, then statements with the rows they must give afterwards.
    void deletesWhatIsTickedAndKeepsTheRest_data()
    {
        // In each list of the second column the first text is the statement and the rest are its
        // rows, with the fields joined by a bar and a missing value written as NULL.
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<QList<QStringList>>("expected");
        const QString today = "2026-12-13";
        // Shows how narrow a single box is: the sale track and the sale summary are emptied, while
        // documents, ledgers, cash, the closing period and the year row stay as they were.
        QTest::newRow("sale track only")
            << QList<int>{7}
            << QList<QStringList>{
                   {"SELECT COUNT(*) FROM SaleTrack", "0"},
                   // The cards' payments and today's profit stay with the documents they
                   // belong to.
                   {"SELECT COUNT(*) FROM CashPaid", "1"},
                   {"SELECT COUNT(*) FROM SaleSummary", "0"},
                   {"SELECT Vallu0 FROM info WHERE nbr = 3", "500"},
                   {"SELECT COUNT(*) FROM InvPar", "1"},
                   {"SELECT Accno, Detail, Bal FROM AccDet", "4|Invoice No : 1|250"},
                   {"SELECT COUNT(*) FROM CashinHand", "1"},
                   {"SELECT SNO, DatStart FROM closing", "1|2026-10-01"},
                   {"SELECT Yr, mont, Sale FROM YearRep", "2026|11|1000"},
               };
        // Each account's ledger is replaced by one opening row that carries its balance. A
        // customer's goes into Credit and a supplier's into Debit: account 4 gets Credit 250 and
        // Bal 250, supplier 7 gets Debit 300 and Bal 300. A negative balance stays in the same
        // column with its sign, and account 6, which has none, gets 0. Note that the two
        // statements list Debit and Credit in opposite order.
        QTest::newRow("sales and purchases")
            << QList<int>{3}
            << QList<QStringList>{
                   {"SELECT Accno, Dat, NBR, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, "
                    "Entry, InvBal, SID FROM AccDet ORDER BY Accno",
                    "1|" + today + "|1|0|Opening Balance|0|0|0|0|0|0|0|0",
                    "4|" + today + "|1|0|Opening Balance|0|0|250|250|0|0|0|0",
                    "5|" + today + "|1|0|Opening Balance|0|0|-300|-300|0|0|0|0",
                    "6|" + today + "|1|0|Opening Balance|0|0|0|0|0|0|0|0"},
                   {"SELECT AccNo, Dat, SNO, Nbr, Detail, CurrAmt, Credit, Debit, Bal, Loc, Entry "
                    "FROM PartyDet ORDER BY AccNo",
                    "0|" + today + "|1|0|Opening Balance|0|0|-40|-40|0|0",
                    "7|" + today + "|1|0|Opening Balance|0|0|300|300|0|0"},
                   {"SELECT COUNT(*) FROM CashinHand", "0"},
                   {"SELECT SNO, DatStart, DatEnd FROM closing", "1|" + today + "|NULL"},
                   {"SELECT Yr, mont, Sale, profit, csale, cprofit, Exp, Liab, Assets FROM "
                    "YearRep",
                    "2026|12|0|0|0|0|0|0|0"},
                   {"SELECT (SELECT COUNT(*) FROM InvPar) + (SELECT COUNT(*) FROM Invoice) + "
                    "(SELECT COUNT(*) FROM \"return\") + (SELECT COUNT(*) FROM stcard) + "
                    "(SELECT COUNT(*) FROM Expiry) + (SELECT COUNT(*) FROM Batch) + "
                    "(SELECT COUNT(*) FROM LastInv)",
                    "0"},
                   {"SELECT ItemCode, Stock, Bonus, OpStock, OpBonus FROM stock", "A1|10|2|10|2"},
                   {"SELECT COUNT(*) FROM SaleTrack", "1"},
                   {"SELECT COUNT(*) FROM PartyNet", "1"},
                   {"SELECT COUNT(*) FROM CashPaid", "0"},
                   {"SELECT Vallu0 FROM info WHERE nbr = 3", "0"},
               };
        // The item itself stays and only its four quantities become 0. The documents go as well,
        // since box 8 is not run without the sales and purchases.
        QTest::newRow("stock to zero")
            << QList<int>{8}
            << QList<QStringList>{
                   {"SELECT ItemCode, Stock, Bonus, OpStock, OpBonus FROM stock", "A1|0|0|0|0"},
                   {"SELECT COUNT(*) FROM InvPar", "0"},
               };
        // Customers go with the areas, except account 1, which moves to area 0, the General row
        // put in place of the deleted ones. The customer ledger ends empty, with no opening rows,
        // while the invoice header stays because the documents were not chosen.
        QTest::newRow("areas") << QList<int>{9}
                               << QList<QStringList>{
                                      {"SELECT AccNo, Terr, BALANCE FROM customer ORDER BY AccNo",
                                       "1|0|0"},
                                      {"SELECT SNO, Area FROM Terr", "0|General"},
                                      {"SELECT COUNT(*) FROM AccDet", "0"},
                                      {"SELECT COUNT(*) FROM InvPar", "1"},
                                  };
        // Account 0 remains as General with its -40 reset to 0. No opening rows are left in the
        // supplier ledger, unlike after a deletion of the documents alone.
        QTest::newRow("suppliers")
            << QList<int>{12}
            << QList<QStringList>{
                   {"SELECT AccNo, Name, Address, AMT FROM Topay", "0|General|NULL|0"},
                   {"SELECT COUNT(*) FROM PartyDet", "0"},
                   {"SELECT COUNT(*) FROM PartyNet", "0"},
               };
        // Counts cannot be negative, so a sum of 0 proves that all four tables are empty with one
        // statement.
        QTest::newRow("banks and expenses")
            << QList<int>{13, 15}
            << QList<QStringList>{
                   {"SELECT (SELECT COUNT(*) FROM ExpHead) + (SELECT COUNT(*) FROM Expenses) + "
                    "(SELECT COUNT(*) FROM Bank) + (SELECT COUNT(*) FROM BStat)",
                    "0"},
                   {"SELECT COUNT(*) FROM customer", "4"},
               };
        // A full run does not leave every table empty: the General rows, customer 1, a zero year
        // row for this month and a closing period from today must be there afterwards. The ledgers
        // get no opening rows this time.
        QTest::newRow("everything")
            << QList<int>{1}
            << QList<QStringList>{
                   {"SELECT SNO, Name FROM company", "0|General"},
                   {"SELECT SID, Name, Address FROM Saleman", "0|General|XYZ"},
                   {"SELECT SNO, Area FROM Terr", "0|General"},
                   {"SELECT AccNo, Name, AMT FROM Topay", "0|General|0"},
                   {"SELECT AccNo, Terr, BALANCE FROM customer", "1|0|0"},
                   {"SELECT (SELECT COUNT(*) FROM AccDet) + (SELECT COUNT(*) FROM PartyDet) + "
                    "(SELECT COUNT(*) FROM PartyNet) + (SELECT COUNT(*) FROM CashinHand) + "
                    "(SELECT COUNT(*) FROM stock) + (SELECT COUNT(*) FROM SaleTrack)",
                    "0"},
                   {"SELECT Yr, mont, Sale, profit, csale, cprofit, Exp, Liab, Assets FROM "
                    "YearRep",
                    "2026|12|0|0|0|0|0|0|0"},
                   {"SELECT SNO, DatStart FROM closing", "1|" + today},
               };
    }
    void deletesWhatIsTickedAndKeepsTheRest()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(QList<QStringList>, expected);
        DataFixture f;
        auto s = f.unlocked();
        for (int n : chosen)
            click(*s, n);
        // The ticks reached by clicking must equal the choice built directly from the same
        // numbers. This confirms what is about to be deleted before the run starts.
        QCOMPARE(boxes(s->ticked()), boxes(choiceOf(chosen)));
        f.env.prompt.expectAsk("Delete Data Record", PromptAnswer::Yes,
                               "Do you want to delete the selected Records?");
        f.env.prompt.expectMessage("Data Deletion", kCompleted);
        s->clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.commits, 1);
        // The deletion ran beside the window's thread, which waited with its box.
        QCOMPARE(f.env.prompt.waits().size(), 1);
        QCOMPARE(f.env.prompt.waits().first().title, QString("Delete Data Record"));
        Database& db = f.env.db();
        // The first entry is run as the statement and everything after it is compared as the
        // result, so a missing, extra or reordered row fails.
        for (const QStringList& check : expected)
            QCOMPARE(queryRows(db, check.first()), check.mid(1));
        // Whatever was ticked: the administrator password is the default again, hashed.
        const QString admin = InfoStore(db).read(InfoRow::AdminPassword).toText();
        // The stored text is a hash and cannot be compared with the plain password. The test
        // therefore checks its form, that the session holds the same text, and then which password
        // it accepts.
        QVERIFY(Passwords::isHashed(admin));
        QCOMPARE(f.env.session().globals.adminPassword, admin);
        QVERIFY(checkAdminPassword(f.env.session(), "tarno"));
        QVERIFY(!checkAdminPassword(f.env.session(), "Shop"));
        // The ticks stay as they were.
        QCOMPARE(boxes(s->ticked()), boxes(choiceOf(chosen)));
    }

    // The emptied tables are vacuumed and analysed before the window reports (PostgreSQL); those
    // left alone are not, and SQLite gets no statistics that would change its plans.
    void theEmptiedTablesAreTidiedBeforeTheWindowReports()
    {
        DataFixture f;
        Database& db = f.env.db();
        // The ledgers are among the emptied tables although they receive opening rows in the same
        // run; a table counts as emptied even if it is filled again.
        const QStringList emptied = {"Invoice", "InvPar",   "Batch",
                                     "AccDet",  "PartyDet", "CashPaid"};
        const QStringList kept = {"Expenses", "Bank"};
        // The counts are taken before the run and compared as a difference, so tidying done
        // earlier does not disturb the result.
        const QMap<QString, qint64> before = tidyCounts(db, emptied);
        const QMap<QString, qint64> keptBefore = tidyCounts(db, kept);
        auto s = f.unlocked();
        click(*s, 3);
        f.env.prompt.expectAsk("Delete Data Record", PromptAnswer::Yes,
                               "Do you want to delete the selected Records?");
        f.env.prompt.expectMessage("Data Deletion", kCompleted);
        s->clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(tidyCounts(db, emptied), tidiedOnceMore(db, before));
        QCOMPARE(tidyCounts(db, kept), keptBefore);
    }

    // The opening rows leave every balance as the masters show it when the ledgers are walked.
    void openingRowsKeepTheBalances()
    {
        DataFixture f;
        Database& db = f.env.db();
        // Calls the deletion itself, without password, question or hooks, so that only the rows it
        // writes are under test.
        deleteChosenData(db, choiceOf({3}), kDataSetToday);
        // The recalculation rebuilds the balance from the ledger, where just the opening row is
        // left. Had that row lost its amount or sign, account 4 would no longer come out at 250 or
        // account 5 at -300.
        for (int account : {4, 5, 6})
            RecalcCustomerBalance(db, account);
        for (int account : {0, 7})
            RecalcSupplierBalance(db, account);
        // COALESCE reads a missing balance as 0, so account 6 passes whether its balance is stored
        // as 0 or not at all.
        QCOMPARE(queryRows(db, "SELECT AccNo, COALESCE(BALANCE, 0) FROM customer ORDER BY AccNo"),
                 QStringList({"1|0", "4|250", "5|-300", "6|0"}));
        QCOMPARE(queryRows(db, "SELECT AccNo, AMT FROM Topay ORDER BY AccNo"),
                 QStringList({"0|-40", "7|300"}));
    }

    void noConfirmationChangesNothing()
    {
        DataFixture f;
        // Taken before the setting is opened, so opening, unlocking and ticking must leave the
        // tables alone too, not just the refused run.
        const QStringList before = snapshot(f.env.db());
        auto s = f.unlocked();
        click(*s, 1);
        f.env.prompt.expectAsk("Delete Data Record", PromptAnswer::No);
        s->clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(snapshot(f.env.db()), before);
    }

    // A failure at the last moment rolls every deletion back and is told; no success is shown.
    void failedRunDeletesNothing()
    {
        DataFixture f;
        const QStringList before = snapshot(f.env.db());
        const QString admin = f.env.session().globals.adminPassword;
        // The hook fires after the deletions and before the commit, the latest point at which the
        // run can still be undone. With box 1 ticked, the rollback has the most to restore.
        f.beforeCommit = [] {
            throw DbError("disk I/O error");
        };
        auto s = f.unlocked();
        click(*s, 1);
        f.env.prompt.expectAsk("Delete Data Record", PromptAnswer::Yes);
        f.env.prompt.expectMessage("Error Informartion", "disk I/O error");
        s->clicked("Command1");
        VZ_VERIFY_PROMPT(f.env);
        // The snapshot includes the info table, so the administrator password row must be back as
        // well.
        QCOMPARE(snapshot(f.env.db()), before);
        // The session's copy lives outside the transaction and no rollback restores it. It may
        // change only once the commit has succeeded, or the session and the database would
        // disagree about the password.
        QCOMPARE(f.env.session().globals.adminPassword, admin);
        // A transaction left open would swallow later writes, which would then be lost or kept
        // together with it.
        QCOMPARE(f.env.db().transactionDepth(), 0);
    }
};

// The main window on the sample rows, whose section gate is answered with the administrator
// password.
struct MainWindowFixture {
    test::TestEnv env;
    // Declared after the environment, and so destroyed before it. The main window uses the
    // environment's session, which must still exist while the window is taken down.
    std::unique_ptr<frmMD> md;
    // The section named by each gate, in the order the gates opened. A test can check that there
    // was exactly one and for which section.
    QStringList gates;

    MainWindowFixture()
    {
        // Prompts appear as real message boxes here, so the window tests answer them with
        // BoxAnswerer and not through the prompt's expectations.
        env.useRealBoxes();
        env.clock.set(QDateTime(kDataSetToday, QTime(10, 30)));
        addDataRows(env.db());
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(kDataSetToday)));
        md = std::make_unique<frmMD>(env.session());
        md->load();
        md->Tru();
        env.session().globals.appPassword = test::lightlyHashed("ALI");
        // Stands in for running a modal window, which would otherwise wait for a user. A gate is
        // filled in and confirmed with Enter; any other window is closed unanswered. The runner
        // owns what it is given, hence the delete at the end for both.
        md->windows().setModalRunner([this](QWidget* w) {
            if (auto* gate = qobject_cast<Check*>(w)) {
                gates << gate->findChild<QLineEdit*>("Text2")->text();
                QLineEdit* box = gate->findChild<QLineEdit*>("Text1");
                box->setText("Shop");
                QTest::keyClick(box, Qt::Key_Return);
            }
            delete w;
        });
        md->resize(1366, 768);
        md->show();
        // Simulated keys go to the widget with the focus, so the main window has to be shown and
        // active before a test starts typing.
        md->activateWindow();
        keys::settle();
    }
    // Data > DataBase Settings.
    DataSet* openDataSet()
    {
        // The gate opens and is answered within this command. The result is null if no such window
        // was opened, so callers check it before use.
        md->commands().run("Edt");
        keys::settle();
        return qobject_cast<DataSet*>(md->windows().find("DataSet"));
    }
};

// The window from the main window's Data menu, through the administrator's gate, by keys.
class DataSetWindowTest : public QObject {
    Q_OBJECT
private slots:
    void tickChainAndRunByKeys()
    {
        MainWindowFixture f;
        test::TestEnv& env = f.env;
        DataSet* window = f.openDataSet();
        QCOMPARE(f.gates, QStringList{"DATASET"});
        QVERIFY(window);
        const QStringList problems = test::checkWindow(window, test::visiblePart(window));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));

        auto* frame = window->findChild<QGroupBox*>("Frame2");
        auto check = [window](int n) {
            return window->findChild<QCheckBox*>(DataSetControls::box(n));
        };
        QVERIFY(!frame->isEnabled());
        QCOMPARE(keys::focusName(), QString("Text1"));
        // With an administrator password set, the login password twice unlocks nothing.
        {
            // The answerer is set up before Enter is pressed, because the message box holds up the
            // key press until it is closed. The typed text would be accepted if no administrator
            // password were set.
            test::BoxAnswerer refused;
            refused.expect("Passwrod", "OK", "Password Invalid. Can Not Allow changes");
            keys::typeEnter("aliali");
            VZ_VERIFY_BOXES(refused);
            QVERIFY(refused.allShown());
        }
        QVERIFY(!frame->isEnabled());
        QCOMPARE(keys::focusName(), QString("Text1"));
        // Back into the box, which selects the wrong text to be typed over.
        keys::press(Qt::Key_Tab);
        keys::press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(keys::focusName(), QString("Text1"));
        // This works only because coming back selected the old text. Without the selection the box
        // would hold the wrong password with the new one added to it, and would be refused.
        keys::typeEnter("Shop");
        QVERIFY(frame->isEnabled());

        // Ticking "Delete Company" ticks and locks what it needs; unticking releases them.
        check(2)->setFocus();
        // Space toggles the check box that has the focus, so the tick takes the same way as a
        // user's and not a direct call.
        keys::press(Qt::Key_Space);
        for (int n : {3, 4, 7, 8}) {
            QVERIFY2(check(n)->isChecked(), qPrintable(QString::number(n)));
            QVERIFY2(!check(n)->isEnabled(), qPrintable(QString::number(n)));
        }
        // Box 5 is not needed by box 2, so it must be neither ticked nor locked along with the
        // others.
        QVERIFY(!check(5)->isChecked());
        QVERIFY(check(5)->isEnabled());
        keys::press(Qt::Key_Space);
        for (int n : {2, 3, 4, 7, 8}) {
            QVERIFY(!check(n)->isChecked());
            QVERIFY(check(n)->isEnabled());
        }
        auto* proceed = window->findChild<QPushButton*>("Command1");
        // With the last tick gone the run button must be off again, as it was before the first
        // one.
        QVERIFY(!proceed->isEnabled());

        // "Delete Sale Track" alone, run.
        check(7)->setFocus();
        keys::press(Qt::Key_Space);
        QVERIFY(proceed->isEnabled());
        test::BoxAnswerer boxes;
        boxes.expect("Delete Data Record", "Yes", "Do you want to delete the selected Records?");
        boxes.expect("Data Deletion", "OK", kCompleted);
        proceed->setFocus();
        keys::press(Qt::Key_Space);
        VZ_VERIFY_BOXES(boxes);
        QVERIFY(boxes.allShown());
        Database& db = env.db();
        QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM SaleTrack"), QStringList{"0"});
        // The invoice header is still there, so the run from the window deleted what was ticked
        // and no more.
        QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM InvPar"), QStringList{"1"});
        QVERIFY(Passwords::matches(InfoStore(db).read(InfoRow::AdminPassword).toText(), "tarno"));
        QVERIFY(check(7)->isChecked());
    }

    // "Delete Sale/Purchase" alone keeps every item's stock: neither "Fix Stock Quantity" nor the
    // start's stock check afterwards changes it.
    void deletedSalesAndPurchasesLeaveTheStockToTheRecount()
    {
        MainWindowFixture f;
        Database& db = f.env.db();
        // Its opening quantities are 0 while its stock is 7 and 1, so the stock rests entirely on
        // the card below. Once the cards are deleted, a recount would give 0 unless the deletion
        // had moved 7 and 1 into the opening quantities.
        insertRow(db, "stock",
                  {{"ItemCode", "B2"},
                   {"ItemName", "BRUFEN"},
                   {"Stock", 7},
                   {"Bonus", 1},
                   {"OpStock", 0},
                   {"OpBonus", 0}});
        insertRow(db, "stcard", {{"nbr", 1}, {"ItemCode", "B2"}, {"Stock", 7}, {"Bonus", 1}});
        const QString stockSql = "SELECT ItemCode, Stock, Bonus FROM stock ORDER BY ItemCode";
        const QStringList stockBefore = queryRows(db, stockSql);
        QCOMPARE(stockBefore, QStringList({"A1|10|2", "B2|7|1"}));

        DataSet* window = f.openDataSet();
        QVERIFY(window);
        keys::typeEnter("Shop");
        auto* sales =
            window->findChild<QCheckBox*>(DataSetControls::box(DeletionBox::SalesAndPurchases));
        sales->setFocus();
        keys::press(Qt::Key_Space);
        QVERIFY(sales->isChecked());
        test::BoxAnswerer boxes;
        boxes.expect("Delete Data Record", "Yes", "Do you want to delete the selected Records?");
        boxes.expect("Data Deletion", "OK", kCompleted);
        window->findChild<QPushButton*>("Command1")->setFocus();
        keys::press(Qt::Key_Return);
        VZ_VERIFY_BOXES(boxes);
        QVERIFY(boxes.allShown());
        // With the cards gone, the recounts below have only the opening quantities to work from,
        // which makes the unchanged stock a real test of them.
        QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM stcard"), QStringList{"0"});
        QCOMPARE(queryRows(db, stockSql), stockBefore);

        // Data > Fix Stock Quantity, then the start's check of every item.
        f.md->commands().run("mnuFixQty");
        keys::settle();
        QCOMPARE(queryRows(db, stockSql), stockBefore);
        // A result of 0 means that no item was found to be wrong, which is stricter than the stock
        // merely looking the same afterwards.
        QCOMPARE(recountWrongItems(db), 0);
        QCOMPARE(queryRows(db, stockSql), stockBefore);
    }
};

// Both test classes are defined in this source file, so the generated moc code is included at the
// very end, where it can see their full definitions.
VZ_TEST(DataSetTest)
VZ_TEST(DataSetWindowTest)
#include "tst_data_set.moc"
