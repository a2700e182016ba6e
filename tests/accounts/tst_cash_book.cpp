/*
 * Tests the cash book window and the logic behind it against a temporary database: balances,
 * period lists, reports, balance corrections, and tab and option handling. Each test builds its
 * own TestEnv, so no rows carry over from one to another. Where figures depend on today, the clock
 * is set and the rows are inserted before the window opens, because opening is what reads them
 * into the labels and the grid. Most tests go through CashWindow, which opens the real window with
 * recording hooks; others drive CashBook or the scratch table functions directly. Expected figures
 * follow from the small set of rows in fillCashBook or from bulk rows made in SQL.
 */
#include "CashBankFixture.h"

#include "accounts/CashScratch.h"
#include "accounts/CashnHand.h"
#include "data/CashBook.h"
#include "data/DbHelpers.h"
#include "data/Money.h"
#include "data/Transaction.h"
#include "platform/FlexGrid.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace vz;
using namespace vz::test;
using accounts::CashnHand;

namespace {

// The cash book of the examples: an old receipt a year back, one earlier this month, and
// today's receipt, payment and expense.
void fillCashBook(Database& db)
{
    // The last two arguments are cash in and cash out. The 2023 row falls in the same month as
    // today but a year earlier, so it catches a month filter that ignores the year.
    addCashRow(db, 1, 0, QDate(2023, 3, 20), 10000, 0);
    addCashRow(db, 2, 1, QDate(2024, 3, 11), 2500, 0);
    addCashRow(db, 3, 1, QDate(2024, 3, 12), 1200, 0);
    addCashRow(db, 4, 3, QDate(2024, 3, 12), 0, 3000);
    addExpense(db, 1, QDate(2024, 3, 12), "7", "Fuel", 450);
    // Comes after all the inserts so that the recalculation takes in every row added above.
    RecalcCashBook(db);
}

QString labelText(QWidget& window, const char* name)
{
    return child<QLabel>(window, QLatin1String(name))->text();
}

// Opens the window with hooks that record or fail instead of reaching a printer or a real report.
// The hooks hold pointers into this object, so it has to stay where it was built for as long as
// the window lives.
struct CashWindow {
    explicit CashWindow(TestEnv& env)
    {
        accounts::CashHooks hooks;
        hooks.reports = &reports;
        hooks.printImage = [this](QWidget& w) {
            printed << w.objectName();
        };
        // The flag is read when the hook runs, not when it is installed, so a test can open the
        // window normally and switch the failure on afterwards.
        hooks.beforeCommit = [this] {
            if (failBeforeCommit)
                throw DbError("disk full");
        };
        window = std::make_unique<CashnHand>(env.session(), std::move(hooks));
        window->open();
    }
    accounts::CashBook& logic() { return window->book(); }
    RecordingPresenter reports;
    QStringList printed;
    bool failBeforeCommit = false;
    // Declared last and so destroyed first: the recorders and the flag that the hooks refer to are
    // still alive while the window is torn down.
    std::unique_ptr<CashnHand> window;
};

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which fill the table for
// the test of the same name. That test then runs once per row and reads its columns with QFETCH.
class CashBookTest : public QObject {
    Q_OBJECT
private slots:
    void openingShowsBalancesAndPeriods()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        fillCashBook(env.db());
        CashWindow cash(env);
        // Label4 is the balance before today, 10000 + 2500 = 12500. Label5 adds today's movements:
        // 12500 + 1200 - 3000 - 450 = 10250, so expenses count although they are stored apart from
        // the cash rows.
        QCOMPARE(labelText(*cash.window, "Label4"), QStringLiteral("12500.00"));
        QCOMPARE(labelText(*cash.window, "Label5"), QStringLiteral("10250.00"));
        FlexGrid& grid = cash.logic().grid();
        // Row 0 of the grid holds the headings, so one is taken off to count the movements.
        QCOMPARE(grid.rows() - 1, 3);
        QCOMPARE(grid.text(0, 1), QStringLiteral("Date"));
        QCOMPARE(grid.text(1, 1), QStringLiteral("12-Mar-2024"));
        cash.logic().optionClicked(CashnHand::ThisMonth);
        QCOMPARE(grid.rows() - 1, 4); // the same month a year back stays out
        VZ_VERIFY_PROMPT(env);
    }

    // The opening copies every cash movement into the window's scratch table and reads it on the
    // window's connection: the windows' posted events are served while its statements run, and
    // the balances take in every movement.
    void openingServesTheWindows()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        constexpr int kMovements = 60000;
        // The recursive query yields 1 to 60000 and inserts one receipt of 1 for each number. All
        // are dated yesterday, so the opening and the closing balance both come to 60000.
        env.db().exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i "
                           "< %1) INSERT INTO CashinHand (SNO, LOC, Dat, Inv_Card, RefNo, AccNo, "
                           "Detail, Inc, Out, Bal) SELECT i, 2, ?, 0, 0, 0, 'cash', 1, 0, 0 FROM n")
                .arg(kMovements),
            {Value(cashToday().addDays(-1))});
        bool opened = false;
        bool servedDuringTheOpening = false;
        QObject receiver;
        // The queued call runs only when events are processed. Served while the window opens, it
        // sees opened still false and records true; left until the processEvents call below, it
        // records false and the test fails.
        QMetaObject::invokeMethod(
            &receiver, [&] { servedDuringTheOpening = !opened; }, Qt::QueuedConnection);
        CashWindow cash(env);
        opened = true;
        QCoreApplication::processEvents();
        QVERIFY(servedDuringTheOpening);
        QCOMPARE(labelText(*cash.window, "Label4"), QStringLiteral("60000.00"));
        QCOMPARE(labelText(*cash.window, "Label5"), QStringLiteral("60000.00"));
    }

    void reportsTotalTheirRows_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("period");
        QTest::addColumn<QStringList>("totals"); // in, out, net
        QTest::addColumn<int>("rows");
        // Totals are compared as exact text. The payments and income reports give a plain "0" for
        // the side they leave out, while the others give "0.00". Today's net is 1200 - 3450 =
        // -2250, where 3450 is the payment of 3000 plus the expense of 450.
        QTest::newRow("All today") << int(CashnHand::All) << int(CashnHand::Today)
                                   << QStringList{"1200.00", "3450.00", "-2250.00"} << 3;
        QTest::newRow("Cash Payments today")
            << int(CashnHand::CashPayments) << int(CashnHand::Today)
            << QStringList{"0", "3450.00", "-3450.00"} << 2;
        QTest::newRow("Cash Income this month")
            << int(CashnHand::CashIncome) << int(CashnHand::ThisMonth)
            << QStringList{"3700.00", "0", "3700.00"} << 2;
        QTest::newRow("Expences this month")
            << int(CashnHand::Expences) << int(CashnHand::ThisMonth)
            << QStringList{"0.00", "450.00", "-450.00"} << 1;
        QTest::newRow("reversed date range") << int(CashnHand::All) << int(CashnHand::DateWise)
                                             << QStringList{"0.00", "0.00", "0.00"} << 0;
    }
    // Opening copies every cash movement there is into the window's own list table, a run of
    // dates at a time: over years of them the windows are served while it is made, on either
    // engine, and the copy misses no movement at its edges: undated ones, expenses before the
    // cash book's first day and after its last, and a day whose rows straddle two runs.
    void openingOverYearsOfMovementsServesTheWindows()
    {
        TestEnv env;
        Database& db = env.db();
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        constexpr int kMovements = 45000; // 50 a day for 900 days
        // Inserts 45004 receipts of 1, all undated at first. The loop below dates numbers 1 to
        // 45000, which leaves the last four without a date.
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < %1) INSERT INTO CashinHand (SNO, LOC, Dat, Inv_Card, "
                               "RefNo, AccNo, Detail, Inc, Out) SELECT i, 1, NULL, 0, 0, 0, "
                               "'cash', 1, 0 FROM n")
                    .arg(kMovements + 4));
        // Dated one day after another; four stay undated.
        Transaction dating(db);
        // Day 0 takes numbers 1 to 50, day 1 takes 51 to 100, and so on for 900 days. The lower
        // bound is exclusive, so no row is dated twice.
        for (int day = 0; day < kMovements / 50; ++day)
            db.exec("UPDATE CashinHand SET Dat = ? WHERE SNO > ? AND SNO <= ?",
                    {Value(QDate(2021, 1, 1).addDays(day)), Value(day * 50), Value(day * 50 + 50)});
        dating.commit();
        addExpense(db, 1, QDate(2020, 6, 1), "7", "Fuel", 7);
        addExpense(db, 2, QDate(2022, 2, 2), "7", "Fuel", 5);
        addExpense(db, 3, cashToday(), "7", "Fuel", 3);
        QObject windows;
        bool served = false;
        QMetaObject::invokeMethod(
            &windows, [&] { served = true; }, Qt::QueuedConnection);
        CashWindow cash(env);
        // No events are processed between the opening and this check, so the flag can be true only
        // if the call was served during the opening.
        QVERIFY(served);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TempCash").toLong(), kMovements + 4 + 3);
        // The closing balance counts every movement: 45004 - 7 - 5 - 3 = 44989. The opening
        // balance leaves out today's expense of 3 and also the four undated receipts: 45000 - 7 -
        // 5 = 44988.
        QCOMPARE(labelText(*cash.window, "Label5"), QStringLiteral("44989.00"));
        QCOMPARE(labelText(*cash.window, "Label4"), QStringLiteral("44988.00"));
    }

    void reportsTotalTheirRows()
    {
        QFETCH(int, button);
        QFETCH(int, period);
        QFETCH(QStringList, totals);
        QFETCH(int, rows);
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        fillCashBook(env.db());
        CashWindow cash(env);
        cash.logic().optionClicked(period);
        // The start is set to today and the end to yesterday, so no date can match. The option is
        // chosen again after the dates are set, and the grid must then hold only its heading row.
        if (period == CashnHand::DateWise) {
            child<QDateEdit>(*cash.window, "DTP1")->setDate(cashToday());
            child<QDateEdit>(*cash.window, "DtP2")->setDate(cashToday().addDays(-1));
            cash.logic().optionClicked(period);
            QCOMPARE(cash.logic().grid().rows(), 1);
        }
        child<QPushButton>(*cash.window, QStringLiteral("Command%1").arg(button))->click();
        QCOMPARE(cash.reports.shown.size(), size_t(1));
        const RenderedReport& report = cash.reports.last();
        QCOMPARE(QStringList({reportText(report, "Label5"), reportText(report, "Label7"),
                              reportText(report, "Label10")}),
                 totals);
        QCOMPARE(report.bandLines("Section1").size(), rows);
        if (period == CashnHand::Today)
            QCOMPARE(reportText(report, "Label6"),
                     QStringLiteral("Transaction In Today ( 12-Mar-2024 )"));
        if (period == CashnHand::ThisMonth)
            QCOMPARE(reportText(report, "Label6"),
                     QStringLiteral("Transaction In This month (March 2024 )"));
        VZ_VERIFY_PROMPT(env);
    }

    // The road a person takes: the amount typed into the box, Enter, then the Save button
    // pressed from the keyboard.
    void correctionTypedAndSavedIsPostedAndListed_data()
    {
        QTest::addColumn<int>("pressKey");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("enter") << int(Qt::Key_Return);
    }
    void correctionTypedAndSavedIsPostedAndListed()
    {
        QFETCH(int, pressKey);
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        fillCashBook(db);
        CashWindow cash(env);
        cash.window->show();
        // Typed keys go to the focused widget, so the window has to be on screen before the box
        // takes the focus.
        QVERIFY(QTest::qWaitForWindowExposed(cash.window.get()));
        auto* box = child<QLineEdit>(*cash.window, "Text1");
        box->setFocus();
        box->selectAll();
        keys::type("-2a50"); // the letter is dropped by the key filter
        keys::enter();
        QCOMPARE(keys::focusName(), QStringLiteral("Command2"));
        keys::press(Qt::Key(pressKey));

        // The typed figure becomes -250, and a negative correction is stored as 250 cash out under
        // the next number after the four rows of the example.
        QCOMPARE(queryRows(db, "SELECT LOC, Inc, Out, Detail FROM CashinHand WHERE SNO = 5"),
                 QStringList{"0|0|250|Correction of Op Bal"});
        // The stored running balance covers cash rows only, not expenses: 10000 + 2500 + 1200 -
        // 3000 - 250 = 10450. Label5 below also takes off the expense of 450 and so shows 10000.
        QCOMPARE(cashBalances(db).last(), QStringLiteral("10450"));
        QVERIFY(balancesRecomputeTheSame(db));
        FlexGrid& grid = cash.logic().grid();
        QStringList shown;
        for (int r = 1; r < grid.rows(); ++r)
            shown << grid.text(r, 2) + "|" + grid.text(r, 3) + "|" + grid.text(r, 4);
        // The grid gives the correction a wording of its own, different from the Detail stored in
        // the table, and it is matched here as exact text.
        QVERIFY2(shown.contains("Adjsutment of Balance|0|250"), qPrintable(shown.join(", ")));
        // The closing balance takes the correction at once; today's opening stays.
        QCOMPARE(labelText(*cash.window, "Label5"), QStringLiteral("10000.00"));
        QCOMPARE(labelText(*cash.window, "Label4"), QStringLiteral("12500.00"));

        // A second window builds its figures afresh from the database, which shows that the
        // correction was stored and not just added to the first window's label.
        CashWindow reopened(env);
        QCOMPARE(labelText(*reopened.window, "Label5"), QStringLiteral("10000.00"));
        VZ_VERIFY_PROMPT(env);
    }

    void correctionRefusedOrFailedLeavesBookAsItWas_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("closedData");
        QTest::addColumn<bool>("fault");
        // Zero is dropped without an expected message, unlike the three other cases, each of which
        // has its own.
        QTest::newRow("zero") << "0" << false << false;
        QTest::newRow("no number") << "-" << false << false;
        QTest::newRow("closed data") << "250" << true << false;
        QTest::newRow("fault before commit") << "250" << false << true;
    }
    void correctionRefusedOrFailedLeavesBookAsItWas()
    {
        QFETCH(QString, typed);
        QFETCH(bool, closedData);
        QFETCH(bool, fault);
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        fillCashBook(db);
        // Whole rows are compared in number order, so a changed balance on an old row would fail
        // the test as surely as an extra row.
        const QStringList before = queryRows(db, "SELECT * FROM CashinHand ORDER BY SNO");
        env.session().globals.closingDataOpen = closedData;
        CashWindow cash(env);
        cash.failBeforeCommit = fault;
        if (closedData)
            env.prompt.expectMessage("Sorry", "Not valid for closed data");
        if (fault)
            env.prompt.expectMessage("Cash Transactions", "disk full");
        if (typed == "-") // a sign alone is no figure
            env.prompt.expectMessage("Amount ?", amountFormRefusal("The correction"));
        cash.logic().textTyped("Text1", typed);
        cash.logic().saveCorrection();
        QCOMPARE(queryRows(db, "SELECT * FROM CashinHand ORDER BY SNO"), before);
        QCOMPARE(cash.logic().grid().rows() - 1, 3);
        VZ_VERIFY_PROMPT(env);
    }

    // The logic alone, by control names: the options and their dates, a correction typed and
    // saved with Enter, a report of the range, and the print and close buttons.
    void periodsAndCorrectionByTheLogic()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        fillCashBook(db);
        RecordingPresenter reports;
        QStringList asked;
        accounts::CashHooks hooks;
        hooks.reports = &reports;
        hooks.close = [&asked] {
            asked << "close";
        };
        // No window is built here: CashBook works on its ScreenState, and the print and close
        // requests are only noted in the list.
        accounts::CashBook cash(env.session(), hooks, [&asked] { asked << "print"; });
        cash.open();
        forms::ScreenState& screen = cash.screen();
        const auto options = [&screen] {
            return QStringList(
                {screen.text("Option1(0)"), screen.text("Option1(1)"), screen.text("Option1(2)")});
        };
        QCOMPARE(options(), QStringList({"1", "0", "0"}));
        QVERIFY(!screen.control("DTP1").visible);
        cash.clicked("Option1(2)");
        QCOMPARE(options(), QStringList({"0", "0", "1"}));
        QVERIFY(screen.control("DTP1").visible);
        QVERIFY(screen.control("Label1(1)").visible);
        cash.dateChosen("DTP1", QDate(2024, 3, 11));
        cash.clicked("Option1(2)");
        // From 11 to 12 March there are three cash rows and one expense. The end date was never
        // chosen, and the report text further down shows it standing at today.
        QCOMPARE(cash.grid().rows() - 1, 4);

        // A result of 0 means the key is swallowed. Enter also returns 0, but it moves the focus
        // on to the save button first.
        QCOMPARE(cash.keyPress("Text1", 'a'), 0);
        cash.textTyped("Text1", "250");
        QCOMPARE(cash.keyPress("Text1", 13), 0);
        QCOMPARE(screen.focus(), QStringLiteral("Command2"));
        cash.clicked("Command2");
        QCOMPARE(queryRows(db, "SELECT Inc, Out FROM CashinHand WHERE SNO = 5"),
                 QStringList{"250|0"});
        QCOMPARE(cash.grid().rows() - 1, 5);

        cash.clicked("Command6");
        QCOMPARE(reportText(reports.last(), "Label6"),
                 QStringLiteral("Transaction In From Date : 11-Mar-2024   To Date : 12-Mar-2024"));
        cash.clicked("Command7");
        cash.clicked("Command8");
        QCOMPARE(asked, QStringList({"print", "close"}));
        VZ_VERIFY_PROMPT(env);
    }

    void eachConnectionKeepsItsOwnScratchTable()
    {
        TestEnv env;
        Database& db = env.db();
        fillCashBook(db);
        std::unique_ptr<Database> other = db.openSecond();
        accounts::rebuildTempCash(db);
        accounts::rebuildTempCash(*other);
        accounts::postCashCorrection(db, 250, cashToday());
        // The four cash rows and one expense give five rows in each copy. The correction adds a
        // sixth only on the connection that posted it.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM TempCash").toLong(), 6);
        QCOMPARE(other->scalar("SELECT COUNT(*) FROM TempCash").toLong(), 5);
    }

    void printFormHandsTheWindowToThePrinter()
    {
        TestEnv env;
        CashWindow cash(env);
        child<QPushButton>(*cash.window, "Command7")->click();
        QCOMPARE(cash.printed, QStringList{"CashnHand"});
    }

    // The window opens on its details; Alt with a tab's marked letter chooses that tab, and the
    // logic reads the tab shown.
    void opensOnDetailsAndAltKeysChooseTheTab()
    {
        TestEnv env;
        CashWindow cash(env);
        cash.window->show();
        // Alt shortcuts reach only the active window, so being exposed is not enough here.
        QVERIFY(QTest::qWaitForWindowActive(cash.window.get()));
        auto* tabs = child<QTabWidget>(*cash.window, "SSTab1");
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(cash.logic().screen().text("SSTab1"), QStringLiteral("1"));
        QVERIFY(cash.window->control("MSF")->isVisible());
        keys::press(Qt::Key_S, Qt::AltModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(cash.logic().screen().text("SSTab1"), QStringLiteral("0"));
        QVERIFY(cash.window->control("Option1(0)")->isVisible());
        keys::press(Qt::Key_D, Qt::AltModifier);
        QCOMPARE(cash.logic().screen().text("SSTab1"), QStringLiteral("1"));
        QVERIFY(cash.window->control("MSF")->isVisible());
    }

    // The period follows its option however it is chosen: the date range shows its pickers.
    void periodFollowsTheOptionWhateverChoosesIt_data()
    {
        QTest::addColumn<bool>("bySpace");
        QTest::newRow("Space") << true;
        QTest::newRow("set by a caller") << false;
    }
    void periodFollowsTheOptionWhateverChoosesIt()
    {
        QFETCH(bool, bySpace);
        TestEnv env;
        CashWindow cash(env);
        cash.window->show();
        QVERIFY(QTest::qWaitForWindowActive(cash.window.get()));
        // The options and pickers sit on the other tab, and isVisible is false for anything on a
        // hidden page. Switching first makes the next check depend on the period alone.
        keys::press(Qt::Key_S, Qt::AltModifier);
        auto* range = child<QRadioButton>(*cash.window, "Option1(2)");
        QVERIFY(!cash.window->control("DTP1")->isVisible());
        if (bySpace) {
            range->setFocus();
            keys::press(Qt::Key_Space);
        } else {
            // In Qt, setChecked emits toggled but not clicked, so this case fails if the period is
            // tied to clicks only.
            range->setChecked(true);
        }
        const forms::ScreenState& screen = cash.logic().screen();
        QCOMPARE(QStringList({screen.text("Option1(0)"), screen.text("Option1(1)"),
                              screen.text("Option1(2)")}),
                 QStringList({"0", "0", "1"}));
        QVERIFY(cash.window->control("DTP1")->isVisible());
        child<QRadioButton>(*cash.window, "Option1(0)")->setChecked(true);
        QVERIFY(!cash.window->control("DTP1")->isVisible());
        QCOMPARE(screen.text("Option1(2)"), QString("0"));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
VZ_TEST(CashBookTest)
#include "tst_cash_book.moc"
