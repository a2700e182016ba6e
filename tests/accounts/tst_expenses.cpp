/*
 * Drives the expenses screen by two routes: through its widgets with keys and clicks, and through
 * ExpenseBook with control names. Both end in rows of Expenses and ExpHead, which the tests read
 * back with SQL and compare with the labels, lists and grid on screen. ExpenseWindow ties a window
 * to a presenter that records reports and to a switch that makes a save fail before its commit.
 * Heads are inserted before the screen is opened, so that its head list can show them, and a
 * message or question is expected before the call that raises it.
 */
#include "CashBankFixture.h"

#include "accounts/ExpenseStore.h"
#include "accounts/frmExpenses.h"
#include "forms/EditableGrid.h"
#include "platform/FlexGrid.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace vz;
using namespace vz::test;
using accounts::frmExpenses;

namespace {

// The codes are stored as text and chosen so that orders differ: by number 7 comes before 105, as
// text "105" comes before "7". A list in the wrong order therefore shows up.
void addHeads(Database& db)
{
    insertRow(db, "ExpHead", {{"EHead", Value("7")}, {"HName", Value("Fuel")}});
    insertRow(db, "ExpHead", {{"EHead", Value("105")}, {"HName", Value("Utilities")}});
}

// The hooks hold the address of reports and a captured this, so the object must stay where it was
// built. The window is declared last and so destroyed first, while what its hooks point to still
// exists. The TestEnv passed in has to outlive it, because the window works on that session.
struct ExpenseWindow {
    explicit ExpenseWindow(TestEnv& env)
    {
        accounts::ExpenseHooks hooks;
        hooks.reports = &reports;
        // The flag is read when a save reaches its commit, not when the hook is set up, so a test
        // can switch it on after the window is open.
        hooks.beforeCommit = [this] {
            if (failBeforeCommit)
                throw DbError("disk full");
        };
        window = std::make_unique<frmExpenses>(env.session(), std::move(hooks));
        window->open();
    }
    QString label(const char* name) { return child<QLabel>(*window, QLatin1String(name))->text(); }
    QComboBox* headBox() { return child<QComboBox>(*window, "Combo3"); }
    // The reference belongs to the window. Tests use it to reach the logic without going through a
    // widget, while the widgets still show the outcome.
    accounts::ExpenseBook& logic() { return window->expenses(); }
    // Shown at 1000 x 700 with the heads' tab chosen by a click: the heads' grid.
    EditableGrid* showHeadsTab()
    {
        window->resize(1000, 700);
        window->show();
        // QVERIFY returns without a value and cannot stand in a function that returns a pointer.
        // The null goes to the caller, whose own QVERIFY then ends the test.
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        QTabBar* tabs = child<QTabWidget>(*window, "SST")->tabBar();
        // tabRect() is in the tab bar's coordinates, so the click is sent to the bar and not to
        // the tab widget around it.
        QTest::mouseClick(tabs, Qt::LeftButton, {},
                          tabs->tabRect(frmExpenses::ExpenseHead).center());
        return child<EditableGrid>(*window, "DGEx");
    }
    RecordingPresenter reports;
    bool failBeforeCommit = false;
    std::unique_ptr<frmExpenses> window;
};

// The head picked from the list, then details and amount typed, then Save.
void typeExpense(ExpenseWindow& exp, int headIndex, const QString& details, const QString& amount)
{
    // The keys below go to the widget that has the focus, so each box is given it first. Typing
    // adds to what a box holds: call this with empty details and amount, as after opening or after
    // Command2.
    exp.headBox()->setCurrentIndex(headIndex);
    child<QPlainTextEdit>(*exp.window, "Text4")->setFocus();
    keys::type(details);
    child<QLineEdit>(*exp.window, "Text5")->setFocus();
    keys::type(amount);
    child<QPushButton>(*exp.window, "Command1")->setFocus();
    // Space presses the focused button, so the save runs as it does for someone at the keyboard,
    // and the focus afterwards can be checked.
    keys::press(Qt::Key_Space);
}

} // namespace

class ExpensesTest : public QObject {
    Q_OBJECT
private slots:
    // One sitting from the first entry to the report, with the totals carried along: 450 + 3200 =
    // 3650, then 450 becomes 500 and the total 3700, and the search for head 105 alone leaves
    // 3200.
    void expensesSavedEditedSearchedAndReported()
    {
        TestEnv env;
        // The questions further down come up as real boxes, answered by BoxAnswerer instead of by
        // env.prompt.
        env.useRealBoxes();
        // The clock is set before the window opens; the stored date 2024-03-12 and the report's
        // dates follow from it.
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        addHeads(db);
        ExpenseWindow exp(env);
        exp.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(exp.window.get()));
        QCOMPARE(exp.headBox()->itemText(0), QStringLiteral("7      Fuel"));
        QCOMPARE(exp.headBox()->itemText(1), QStringLiteral("105      Utilities"));

        typeExpense(exp, 0, "diesel", "450");
        QCOMPARE(keys::focusName(), QStringLiteral("Command2"));
        child<QPushButton>(*exp.window, "Command2")->click(); // Clear: the next number
        QCOMPARE(child<QLineEdit>(*exp.window, "Text1")->text(), QStringLiteral("2"));
        typeExpense(exp, 1, "power", "3200");
        // The head's name is stored in the expense beside its code, so both columns are checked.
        QCOMPARE(queryRows(db, "SELECT SNO, dat, EHead, HName, Details, Amount FROM Expenses "
                               "ORDER BY SNO"),
                 QStringList(
                     {"1|2024-03-12|7|Fuel|diesel|450", "2|2024-03-12|105|Utilities|power|3200"}));
        QCOMPARE(exp.label("Label3"), QStringLiteral("3650.00"));

        // The first entry back into the boxes and changed.
        exp.logic().list().setCurrentCell(1, 1);
        child<QPushButton>(*exp.window, "Command5")->click();
        // Loaded back, the line has four spaces between code and name where the list has six. The
        // save below must still read head 7 and Fuel from it.
        QCOMPARE(exp.headBox()->currentText(), QStringLiteral("7    Fuel"));
        auto* amount = child<QLineEdit>(*exp.window, "Text5");
        amount->setFocus();
        // Without the selection, 500 would be added to the 450 already in the box instead of
        // replacing it.
        amount->selectAll();
        keys::type("500");
        child<QPushButton>(*exp.window, "Command1")->click();
        // Still two rows: saving an entry that was loaded back changes entry 1 and takes no new
        // number.
        QCOMPARE(queryRows(db, "SELECT SNO, EHead, HName, Amount FROM Expenses ORDER BY SNO"),
                 QStringList({"1|7|Fuel|500", "2|105|Utilities|3200"}));
        QCOMPARE(exp.label("Label3"), QStringLiteral("3700.00"));

        // Head 7 is used: the grid refuses to delete it.
        BoxAnswerer boxes;
        // Both boxes belong to one request, in this order: the question comes first, and only
        // after Yes does the check for expenses under the head refuse.
        boxes.expect("Delete", "Yes", "Do you want to delete?");
        boxes.expect("Delete", "OK",
                     "Some records are attached to this Head in Expenses. Cannot delete it.");
        exp.logic().headDeleteRequested(0); // heads in the order of their numbers: 7, 105
        VZ_VERIFY_BOXES(boxes);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM ExpHead").toLong(), 2);

        // Search by head 105, then its report.
        exp.logic().tabClicked(frmExpenses::SearchAndReport);
        // "1" is a ticked box. Index 1 in the list below is head 105, the second by number.
        exp.logic().textTyped("Check2", "1");
        child<QComboBox>(*exp.window, "Combo1")->setCurrentIndex(1);
        child<QPushButton>(*exp.window, "Command6")->click();
        QCOMPARE(exp.label("Label4"), QStringLiteral("3200.00"));
        // Row 0 of the list is its heading, so the number of entries is one less than rows().
        QCOMPARE(exp.logic().found().rows() - 1, 1);
        child<QPushButton>(*exp.window, "Command7")->click();
        // The report groups thousands with a comma, while the label on the screen shows the same
        // sum as 3200.00.
        QCOMPARE(reportText(exp.reports.last(), "Function2"), QStringLiteral("3,200.00"));
        // Check1 was left unticked, so the report covers all dates although a head was chosen.
        QCOMPARE(reportText(exp.reports.last(), "Label1"), QStringLiteral("Date  : All"));
        QCOMPARE(reportText(exp.reports.last(), "Label2"),
                 QStringLiteral("Exp. Head  : 105      Utilities"));
    }

    // Codes of one to three digits with both gaps, six spaces as in the list and four as after
    // loading back. The code's length and the gap both vary, so neither part can be cut out at a
    // fixed position.
    void headLinesReadBack_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("one digit, list") << "7      Fuel"
                                         << "7"
                                         << "Fuel";
        QTest::newRow("one digit, edit") << "7    Fuel"
                                         << "7"
                                         << "Fuel";
        QTest::newRow("two digits, list") << "42      Rent"
                                          << "42"
                                          << "Rent";
        QTest::newRow("three digits, edit") << "105    Utilities"
                                            << "105"
                                            << "Utilities";
        // A line that ends after the code gives an empty name.
        QTest::newRow("short") << "7"
                               << "7"
                               << "";
    }
    void headLinesReadBack()
    {
        QFETCH(QString, line);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(accounts::headCode(line), code);
        QCOMPARE(accounts::headName(line), name);
    }

    // Each row spoils one condition and leaves the others good, so the message can only come from
    // that one. The title differs too: closed data is refused under "Sorry", the rest under
    // "Expenses".
    void badInputStoresNothing_data()
    {
        QTest::addColumn<bool>("closedData");
        QTest::addColumn<bool>("withHeads");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("closed data") << true << true << "x"
                                     << "5"
                                     << "Sorry"
                                     << "Not valid for closed data";
        QTest::newRow("no head") << false << false << "x"
                                 << "5"
                                 << "Expenses"
                                 << "Enter expense head Please";
        // Two blanks count as no details, and in the next row one blank counts as no amount.
        QTest::newRow("no details") << false << true << "  "
                                    << "5"
                                    << "Expenses"
                                    << "Enter Details Please";
        QTest::newRow("no amount") << false << true << "x"
                                   << " "
                                   << "Expenses"
                                   << "Enter Amount Please";
        // Nothing is wrong with this input. The save gets as far as the hook, which throws, so the
        // empty table afterwards shows that the write was undone and that the error's text reached
        // the user.
        QTest::newRow("fault before commit") << false << true << "x"
                                             << "5"
                                             << "Expenses"
                                             << "disk full";
    }
    void badInputStoresNothing()
    {
        QFETCH(bool, closedData);
        QFETCH(bool, withHeads);
        QFETCH(QString, details);
        QFETCH(QString, amount);
        QFETCH(QString, title);
        QFETCH(QString, text);
        TestEnv env;
        if (withHeads)
            addHeads(env.db());
        env.session().globals.closingDataOpen = closedData;
        ExpenseWindow exp(env);
        // The expected text picks the case: just the row that expects "disk full" makes the hook
        // throw.
        exp.failBeforeCommit = text == "disk full";
        child<QPlainTextEdit>(*exp.window, "Text4")->setPlainText(details);
        exp.logic().textTyped("Text5", amount);
        env.prompt.expectMessage(title, text);
        exp.logic().save();
        QCOMPARE(env.db().scalar("SELECT COUNT(*) FROM Expenses").toLong(), 0);
        // A save without a head also turns to the heads' tab, where one can be typed in.
        if (!withHeads)
            QCOMPARE(child<QTabWidget>(*exp.window, "SST")->currentIndex(),
                     int(frmExpenses::ExpenseHead));
        VZ_VERIFY_PROMPT(env);
    }

    // The number shown when the window opens is a proposal and can be taken by the time of the
    // save. Here 1 is shown, another row is stored as 1, and the save moves on to 2 without
    // touching that row.
    void newEntriesNeverOverwriteAnotherWorkstations()
    {
        TestEnv env;
        Database& db = env.db();
        addHeads(db);
        ExpenseWindow exp(env);
        QCOMPARE(child<QLineEdit>(*exp.window, "Text1")->text(), QStringLiteral("1"));
        addExpense(db, 1, cashToday(), "105", "Utilities", 99); // saved elsewhere meanwhile
        child<QPlainTextEdit>(*exp.window, "Text4")->setPlainText("mine");
        exp.logic().textTyped("Text5", "10");
        exp.logic().save();
        QCOMPARE(queryRows(db, "SELECT SNO, Details, Amount FROM Expenses ORDER BY SNO"),
                 QStringList({"1|Utilities|99", "2|mine|10"}));
        // The box now shows the number really used. The next save depends on this to find its own
        // entry.
        QCOMPARE(child<QLineEdit>(*exp.window, "Text1")->text(), QStringLiteral("2"));
        // Saving again rewrites the same entry.
        exp.logic().textTyped("Text5", "11");
        exp.logic().save();
        // The amount goes from 10 to 11 under number 2; no entry 3 appears, and the other
        // workstation's 99 stays.
        QCOMPARE(queryRows(db, "SELECT SNO, Amount FROM Expenses ORDER BY SNO"),
                 QStringList({"1|99", "2|11"}));
        // Deleted after the question; an unknown number asks nothing.
        env.prompt.expectAsk("Expenses", PromptAnswer::Yes, "Are you sure to delete this record?");
        exp.logic().deleteEntry();
        QCOMPARE(queryRows(db, "SELECT SNO FROM Expenses"), QStringList{"1"});
        exp.logic().deleteEntry();
        VZ_VERIFY_PROMPT(env);
    }

    // Keys into the heads' grid: every committed cell is written to the row it was typed in,
    // and Tab leaves the next cell's editor where it put it.
    void headsTypedIntoTheGridGoToTheirRows()
    {
        TestEnv env;
        Database& db = env.db();
        addHeads(db);
        ExpenseWindow exp(env);
        EditableGrid* grid = exp.showHeadsTab();
        QVERIFY(grid);
        // The last "|" is the blank row for a new head, two empty cells joined. It is row 2 here
        // and moves down as heads are added.
        QCOMPARE(gridRows(*grid), QStringList({"7|Fuel", "105|Utilities", "|"}));

        doubleClickCell(*grid, 2, 0); // the blank row's code
        keys::type("12");
        keys::press(Qt::Key_Tab);
        keys::type("Rent");
        // 12 has taken row 2, so the grid must have grown a new blank row 3 for the Tab to land
        // in, with its editor open for the keys that follow.
        keys::press(Qt::Key_Tab); // from the last column to the next blank row
        keys::type("14");
        keys::press(Qt::Key_Tab);
        keys::type("Wages");
        enterInCell();
        // The query has no order, so the rows are sorted here as text: "105" and "12" come before
        // "7".
        QStringList heads = queryRows(db, "SELECT EHead, HName FROM ExpHead");
        heads.sort();
        QCOMPARE(heads, QStringList({"105|Utilities", "12|Rent", "14|Wages", "7|Fuel"}));
        // New heads stay in the rows they were typed in. 12 is shown below 105 and is not moved up
        // to its place by number.
        QCOMPARE(gridRows(*grid),
                 QStringList({"7|Fuel", "105|Utilities", "12|Rent", "14|Wages", "|"}));

        // Stored heads changed: Tab from a name goes on to the next head's code.
        doubleClickCell(*grid, 0, 1);
        // What is typed replaces the cell's text: Fuel becomes Diesel, and after the Tab 105
        // becomes 13.
        keys::type("Diesel");
        keys::press(Qt::Key_Tab);
        keys::type("13");
        enterInCell();
        heads = queryRows(db, "SELECT EHead, HName FROM ExpHead");
        heads.sort();
        // 13 keeps the name Utilities: changing a code renames the stored head and neither adds a
        // second one nor leaves 105 behind.
        QCOMPARE(heads, QStringList({"12|Rent", "13|Utilities", "14|Wages", "7|Diesel"}));
        // Enter leaves the current cell in the row just edited, the second head's.
        QCOMPARE(grid->currentRow(), 1);
        VZ_VERIFY_PROMPT(env);
    }

    // A head begun by its name in the blank row takes the next free code, shown in its row, and
    // an expense is filed under it.
    void headTypedByItsNameTakesTheNextCode()
    {
        TestEnv env;
        Database& db = env.db();
        addHeads(db);
        ExpenseWindow exp(env);
        EditableGrid* grid = exp.showHeadsTab();
        QVERIFY(grid);
        doubleClickCell(*grid, 2, 1); // the blank row's name
        keys::type("Rent");
        enterInCell();
        // The next code is one above the highest, 105 + 1 = 106, and not the first gap after 7.
        QCOMPARE(gridRows(*grid), QStringList({"7|Fuel", "105|Utilities", "106|Rent", "|"}));
        QCOMPARE(queryRows(db, "SELECT HName FROM ExpHead WHERE EHead = '106'"),
                 QStringList{"Rent"});
        VZ_VERIFY_PROMPT(env);

        QTabBar* tabs = child<QTabWidget>(*exp.window, "SST")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {},
                          tabs->tabRect(frmExpenses::AddExpenses).center());
        // Index 2 exists in the head list only if the list took in the head typed into the grid,
        // so this also checks that the two stay in step.
        typeExpense(exp, 2, "June rent", "1500");
        QCOMPARE(queryRows(db, "SELECT EHead, HName, Amount FROM Expenses"),
                 QStringList{"106|Rent|1500"});
    }

    // A code cell left empty, holding anything but a number of up to three digits or the code of
    // another head is refused with a message, in a stored row and in the blank row; nothing is
    // written.
    void headCodeThatIsNoNumberIsRefused_data()
    {
        // Rows 0 and 1 are the stored heads 7 and 105, row 2 is the blank row.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString noCode = "An expense head needs a code. Type its code, a number of up to "
                               "three digits, please.";
        const auto notANumber = [](const QString& code) {
            return "The code of an expense head is a number of up to three digits. \"" + code +
                   "\" is not.";
        };
        QTest::newRow("stored head, code emptied") << 0 << "" << noCode;
        QTest::newRow("stored head, blanks") << 0 << "   " << noCode;
        QTest::newRow("stored head, letters after digits") << 0 << "2Rent" << notANumber("2Rent");
        QTest::newRow("stored head, four digits") << 0 << "1000" << notANumber("1000");
        QTest::newRow("stored head, fraction") << 1 << "10.5" << notANumber("10.5");
        QTest::newRow("new head, letters") << 2 << "Rent" << notANumber("Rent");
        QTest::newRow("new head, negative") << 2 << "-3" << notANumber("-3");
        const auto taken = [](const QString& code, const QString& name) {
            return "Code " + code + " is already the code of the head \"" + name +
                   "\". Type another code, please.";
        };
        QTest::newRow("new head, a code in use") << 2 << "7" << taken("7", "Fuel");
        // Codes are compared as numbers: "007" is 7, and the message names the code in its stored
        // form.
        QTest::newRow("new head, a code in use, leading zero") << 2 << "007" << taken("7", "Fuel");
        QTest::newRow("stored head, another's code") << 0 << "105" << taken("105", "Utilities");
    }
    void headCodeThatIsNoNumberIsRefused()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestEnv env;
        Database& db = env.db();
        addHeads(db);
        ExpenseWindow exp(env);
        EditableGrid* grid = exp.showHeadsTab();
        QVERIFY(grid);
        // Both pictures are taken before the edit. Comparing with them afterwards shows that the
        // table is unchanged and that the refused cell has its former text again.
        const QStringList shown = gridRows(*grid);
        const QStringList stored = queryRows(db, "SELECT EHead, HName FROM ExpHead");
        doubleClickCell(*grid, row, 0);
        // The cell is emptied by keys first. Where nothing is typed afterwards, the old code would
        // otherwise stay and there would be nothing to refuse.
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::press(Qt::Key_Backspace);
        keys::type(typed);
        // The message comes up when Enter commits the cell, so it has to be expected before that.
        env.prompt.expectMessage("Expenses", message);
        enterInCell();
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(queryRows(db, "SELECT EHead, HName FROM ExpHead"), stored);
        QCOMPARE(gridRows(*grid), shown);
    }

    // The logic alone, by control names: the head lists, an entry typed and saved, cleared,
    // loaded back from the list, and the list from a later date.
    void entryTypedIntoTheLogicIsSavedAndLoadedBack()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        addHeads(db);
        // No window and no hooks: screen() holds the texts, lists and focus that the widgets would
        // show.
        accounts::ExpenseBook exp(env.session(), {});
        exp.open();
        forms::ScreenState& screen = exp.screen();
        // value_or() turns a list that was never set into an empty one, so the comparison fails
        // with a readable difference.
        QCOMPARE(screen.control("Combo3").entries.value_or(QStringList()),
                 QStringList({"7      Fuel", "105      Utilities"}));
        QCOMPARE(screen.text("Combo3"), QStringLiteral("7      Fuel"));
        QCOMPARE(screen.text("Text1"), QStringLiteral("1"));

        exp.textTyped("Combo3", "105      Utilities");
        exp.textTyped("Text4", "power");
        // A letter in the amount gives 0 and leaves no trace in the box. Enter below gives 0 as
        // well, but moves the focus on to the save button.
        QCOMPARE(exp.keyPress("Text5", 'x'), 0);
        exp.textTyped("Text5", "3200");
        QCOMPARE(exp.keyPress("Text5", 13), 0);
        QCOMPARE(screen.focus(), QStringLiteral("Command1"));
        exp.clicked("Command1");
        QCOMPARE(queryRows(db, "SELECT SNO, EHead, HName, Details, Amount FROM Expenses"),
                 QStringList{"1|105|Utilities|power|3200"});
        QCOMPARE(screen.text("Label3"), QStringLiteral("3200.00"));
        QCOMPARE(screen.focus(), QStringLiteral("Command2"));

        exp.clicked("Command2");
        QCOMPARE(screen.text("Text1"), QStringLiteral("2"));
        QCOMPARE(screen.text("Text4"), QString());
        exp.list().setCurrentCell(1, 1);
        exp.clicked("Command5");
        QCOMPARE(QStringList({screen.text("Text1"), screen.text("Combo3"), screen.text("Text4"),
                              screen.text("Text5")}),
                 QStringList({"1", "105    Utilities", "power", "3200"}));

        // From 13 March on, the entry of 12 March drops out: the total has to fall to 0.00 and the
        // list to its heading row.
        exp.dateChosen("DTS", cashToday().addDays(1));
        QCOMPARE(screen.text("Label3"), QStringLiteral("0.00"));
        QCOMPARE(exp.list().rows() - 1, 0);
        VZ_VERIFY_PROMPT(env);
    }

    // The search's choices wait for their ticks; its list and report take the ticked choices;
    // the head list moves on with Enter and keeps its line otherwise.
    void searchByTheLogicTakesTheTickedChoices()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        addHeads(db);
        // Of the three entries just the last meets both choices. The first is in March but under
        // head 7, the second is under head 105 but dated 20 February, so the search below must
        // give 100.00.
        addExpense(db, 1, QDate(2024, 3, 2), "7", "Fuel", 450);
        addExpense(db, 2, QDate(2024, 2, 20), "105", "Utilities", 3200);
        addExpense(db, 3, cashToday(), "105", "Utilities", 100);
        RecordingPresenter reports;
        accounts::ExpenseHooks hooks;
        hooks.reports = &reports;
        accounts::ExpenseBook exp(env.session(), hooks);
        exp.open();
        forms::ScreenState& screen = exp.screen();
        // The choices are disabled until ticked: Check1 frees the dates, Check2 the head list.
        QVERIFY(!screen.control("Combo1").enabled);
        QVERIFY(!screen.control("Label2(0)").enabled);
        exp.textTyped("Check1", "1");
        QVERIFY(screen.control("Label2(0)").enabled);
        QVERIFY(screen.control("DT2").enabled);
        exp.textTyped("Check2", "1");
        QVERIFY(screen.control("Combo1").enabled);
        exp.textTyped("Combo1", "105      Utilities");
        exp.clicked("Command6");
        QCOMPARE(screen.text("Label4"), QStringLiteral("100.00")); // from the first of the month
        QCOMPARE(exp.found().rows() - 1, 1);
        exp.clicked("Command7");
        // No date was chosen in this test. The range starts as the first of the clock's month up
        // to the clock's day, and the report prints it day first.
        QCOMPARE(reportText(reports.last(), "Label1"),
                 QStringLiteral("Date  : From : 01/03/2024   To : 12/03/2024"));

        exp.clicked("Command8");
        // The tab widget's text is the index of its current tab.
        QCOMPARE(screen.text("SST"), QStringLiteral("1"));
        // Down is answered with true and so is used up, which keeps the chosen head. Enter is used
        // up too and moves the focus, while Tab gives false and is left to its usual work.
        QVERIFY(exp.keyDown("Combo1", Qt::Key_Down));
        QVERIFY(exp.keyDown("Combo1", Qt::Key_Return));
        QCOMPARE(screen.focus(), QStringLiteral("Command6"));
        QVERIFY(!exp.keyDown("Combo1", Qt::Key_Tab));
        VZ_VERIFY_PROMPT(env);
    }

    // The counterpart to the refusal for a head in use: no expense names 105, so the answer alone
    // decides. No keeps both heads, Yes removes row 1 of the grid, which is 105, and leaves 7.
    void unusedHeadIsDeletedAfterTheQuestion()
    {
        TestEnv env;
        Database& db = env.db();
        addHeads(db);
        ExpenseWindow exp(env);
        env.prompt.expectAsk("Delete", PromptAnswer::No, "Do you want to delete?");
        exp.logic().headDeleteRequested(1);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM ExpHead").toLong(), 2);
        env.prompt.expectAsk("Delete", PromptAnswer::Yes, "Do you want to delete?");
        exp.logic().headDeleteRequested(1);
        QCOMPARE(queryRows(db, "SELECT EHead FROM ExpHead"), QStringList{"7"});
        VZ_VERIFY_PROMPT(env);
    }
};

VZ_TEST(ExpensesTest)
#include "tst_expenses.moc"
