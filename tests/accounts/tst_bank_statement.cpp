/*
 * Checks the bank statement window: entries typed, changed and deleted, the running balances in
 * BStat, the cash-book rows that mirror them, the bank grid, the summary and the printed
 * statement. Some tests send real keys and clicks to a BankSt, others call its BankStatement logic
 * by control names, and both compare the stored rows afterwards. Entry numbers form one sequence
 * across the banks, and a balance builds on the same bank's entry before it, so the order of
 * entries in a test decides its expected figures. Refusals are announced to env.prompt before the
 * call that causes them and checked at the end.
 */
#include "CashBankFixture.h"

#include "accounts/BankSt.h"
#include "accounts/BankStore.h"
#include "accounts/CRD.h"
#include "data/CashBook.h"
#include "data/SchemaUpgrade.h"
#include "forms/BoxForm.h"
#include "forms/EditableGrid.h"
#include "forms/PastedText.h"
#include "platform/FlexGrid.h"
#include "support/RecordingPresenter.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace vz;
using namespace vz::test;
using accounts::BankSt;

namespace {

// Both texts name the bank as the window's Label6 does: number, two spaces, name.
const QString kDeposited = QStringLiteral("Cash deposited in 1  Main Bank");
const QString kWithdrawn = QStringLiteral("Cash withdrawal from 1  Main Bank");

// Two banks, and the cash-book rows that mirror the first bank's entries.
void fillBanks(Database& db)
{
    addBank(db, 1, "Main Bank", "MB-100");
    addBank(db, 2, "City Bank", "CB-200");
    // The two amounts are money into and out of the cash box. A deposit at the bank is therefore
    // cash going out, and a withdrawal is cash coming in. Location 7 marks the rows that mirror
    // bank entries; the opening row has 0 and is left out by mirrors().
    addCashRow(db, 1, 0, QDate(2024, 3, 1), 20000, 0, "Opening");
    addCashRow(db, 2, 7, QDate(2024, 3, 2), 0, 5000, kDeposited);
    addCashRow(db, 3, 7, QDate(2024, 3, 3), 1200, 0, kWithdrawn);
    addCashRow(db, 4, 7, QDate(2024, 3, 4), 0, 5000, kDeposited);
    // The rows were inserted one by one, so the cash book is recalculated once after the last.
    RecalcCashBook(db);
}

// Saves through the same store function as the program, so the number passed is a wish: 0, or a
// number another bank already uses, ends up as the largest number plus 1.
void addEntry(Database& db, int nbr, int bank, bool deposit, double amount)
{
    accounts::BankEntry e;
    e.bank = bank;
    e.number = nbr;
    e.date = cashToday();
    e.deposit = deposit;
    e.detail = "entry";
    e.amount = amount;
    accounts::saveBankEntry(db, e);
}

// Opens the window without showing it; tests that send keys or mouse clicks show it themselves.
// The hooks point at reports and capture this, so a BankWindow has to stay where it was built, and
// window is declared last to be destroyed first.
struct BankWindow {
    explicit BankWindow(TestEnv& env)
    {
        accounts::BankHooks hooks;
        hooks.reports = &reports;
        // The flag is read when the hook runs, not when it is set up, so a test can open the
        // window normally and turn the failure on later.
        hooks.beforeCommit = [this] {
            if (failBeforeCommit)
                throw DbError("disk full");
        };
        window = std::make_unique<BankSt>(env.session(), std::move(hooks));
        window->open();
    }
    QLineEdit* box(const char* name) { return child<QLineEdit>(*window, QLatin1String(name)); }
    accounts::BankStatement& logic() { return window->statement(); }
    RecordingPresenter reports;
    bool failBeforeCommit = false;
    std::unique_ptr<BankSt> window;
};

// Detail, Enter, amount, Enter, then Space on the Save button that has the focus by then.
void typeEntry(BankWindow& bank, const QString& detail, const QString& amount)
{
    // The focus checks in between prove that Enter moves along the row. A failed QCOMPARE returns
    // from this helper only, and the calling test goes on. A withdrawal above the balance would
    // keep the focus in Text3 and fail the second check.
    bank.box("Text2")->setFocus();
    keys::settle();
    keys::typeEnter(detail);
    QCOMPARE(keys::focusName(), QStringLiteral("Text3"));
    keys::typeEnter(amount);
    QCOMPARE(keys::focusName(), QStringLiteral("Command2"));
    keys::press(Qt::Key_Space);
}

// The location 7 rows as "number|in|out", so a deposit of 4000 reads "2|0|4000".
QStringList mirrors(Database& db)
{
    return queryRows(db, "SELECT SNO, Inc, Out FROM CashinHand WHERE LOC = 7 ORDER BY SNO");
}

} // namespace

class BankStatementTest : public QObject {
    Q_OBJECT
private slots:
    void entriesChangedAndDeletedKeepBalancesAndMirrors()
    {
        TestEnv env;
        // The deletion below is confirmed in a real message box, which BoxAnswerer answers, and
        // not through env.prompt.
        env.useRealBoxes();
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        fillBanks(db);
        BankWindow bank(env);
        bank.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(bank.window.get()));
        QCOMPARE(child<QLabel>(*bank.window, "Label6")->text(), QStringLiteral("1  Main Bank"));

        typeEntry(bank, "deposit", "5000");
        bank.logic().tabClicked(BankSt::Withdrawals);
        typeEntry(bank, "withdrawal", "1200");
        bank.logic().tabClicked(BankSt::Deposits);
        typeEntry(bank, "deposit", "5000");
        // 5000, then 5000 - 1200 = 3800, then 3800 + 5000 = 8800; the label shows the last of
        // them.
        QCOMPARE(bankBalances(db, 1), QStringList({"5000", "3800", "8800"}));
        QCOMPARE(child<QLabel>(*bank.window, "Label4")->text(), QStringLiteral("8800"));

        // Entry 1 to 4000, loaded from its row.
        bank.logic().entryDoubleClicked(1);
        QCOMPARE(bank.box("Text1")->text(), QStringLiteral("1"));
        bank.box("Text3")->setFocus();
        keys::settle();
        keys::typeEnter("4000");
        keys::press(Qt::Key_Space);
        // Changing the first entry moves every later balance down by 1000 too: 4000, 2800, 7800.
        QCOMPARE(bankBalances(db, 1), QStringList({"4000", "2800", "7800"}));
        // Two mirrors had the same 5000, and only row 2, that of the changed entry, follows to
        // 4000. The three typed entries added no location 7 rows of their own.
        QCOMPARE(mirrors(db), QStringList({"2|0|4000", "3|1200|0", "4|0|5000"}));

        // The withdrawal 2 deleted from the deposit tab: its own mirror goes.
        bank.logic().textTyped("Text1", "2");
        BoxAnswerer boxes;
        boxes.expect("Bank Statement", "Yes", "Are you sure to delete the Bank Entry?");
        child<QPushButton>(*bank.window, "Command5")->click();
        VZ_VERIFY_BOXES(boxes);
        // Without the withdrawal the second balance is 4000 + 5000 = 9000.
        QCOMPARE(bankBalances(db, 1), QStringList({"4000", "9000"}));
        QCOMPARE(mirrors(db), QStringList({"2|0|4000", "4|0|5000"}));

        // The window has the keyboard again once the box is gone.
        bank.window->activateWindow();
        keys::settle();
        // The argument is the position in the list, not the bank's number: position 1 is bank 2.
        bank.logic().pickBank(1);
        QCOMPARE(bank.logic().currentBank(), 2);
        QCOMPARE(keys::focusName(), QStringLiteral("Text2"));
        typeEntry(bank, "opening", "700");
        // The numbering goes on from the first bank's entries: 3 is the largest left after the
        // deletion, so this one becomes 4.
        QCOMPARE(queryRows(db, "SELECT nbr, Bal FROM BStat WHERE BSNo = 2"), QStringList{"4|700"});
        bank.logic().tabClicked(BankSt::Summary);
        // 9000 in the first bank and 700 in the second.
        QCOMPARE(child<QLabel>(*bank.window, "Label2")->text(),
                 QStringLiteral("TOTAL BALANCE :   9700"));
        // The banks begin at item 2 of the list, and each takes two items.
        QCOMPARE(child<QListWidget>(*bank.window, "List1")->item(2)->text(),
                 QStringLiteral("MB-100\t\t9000\t    MAIN BANK"));
        QVERIFY(balancesRecomputeTheSame(db));
    }

    void badInputStoresNothing_data()
    {
        QTest::addColumn<bool>("closedData");
        QTest::addColumn<bool>("withBank");
        QTest::addColumn<QStringList>("boxes"); // Text1, Text2, Text3
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString fill = "Fill the box please";
        // The boxes are filled correctly here, so the refusal can come only from the closed-data
        // flag. Each later row likewise breaks one condition and leaves the others met.
        QTest::newRow("closed data") << true << true << QStringList{"1", "a", "5"} << "Sorry"
                                     << "Not valid for closed data";
        QTest::newRow("no number")
            << false << true << QStringList{"", "a", "5"} << "Null Value" << fill;
        QTest::newRow("no detail")
            << false << true << QStringList{"1", "", "5"} << "Null Value" << fill;
        QTest::newRow("no amount") << false << true << QStringList{"1", "a", ""} << "Null Value"
                                   << "Enter the amount, please";
        QTest::newRow("zero amount") << false << true << QStringList{"1", "a", "0"} << "Null Value"
                                     << "Enter the amount, please";
        QTest::newRow("no bank") << false << false << QStringList{"1", "a", "5"} << "Bank ?"
                                 << "Bank does not exist. Enter the Bank Name, please";
    }
    void badInputStoresNothing()
    {
        QFETCH(bool, closedData);
        QFETCH(bool, withBank);
        QFETCH(QStringList, boxes);
        QFETCH(QString, title);
        QFETCH(QString, text);
        TestEnv env;
        if (withBank)
            vz::test::addBank(env.db(), 1, "Main Bank");
        env.session().globals.closingDataOpen = closedData;
        BankWindow bank(env);
        if (!withBank)
            QCOMPARE(child<QComboBox>(*bank.window, "Combo1")->currentText(),
                     QStringLiteral("Bank Not Found"));
        // The number box is overwritten in every row, since opening the window fills it with the
        // next free number.
        bank.logic().textTyped("Text1", boxes[0]);
        bank.logic().textTyped("Text2", boxes[1]);
        bank.logic().textTyped("Text3", boxes[2]);
        env.prompt.expectMessage(title, text);
        bank.logic().save();
        QCOMPARE(env.db().scalar("SELECT COUNT(*) FROM BStat").toLong(), 0);
        VZ_VERIFY_PROMPT(env);
    }

    void faultBeforeCommitLeavesEverythingAsItWas()
    {
        TestEnv env;
        Database& db = env.db();
        fillBanks(db);
        addEntry(db, 1, 1, true, 5000);
        addEntry(db, 2, 1, false, 1200);
        // Entries and cash book are compared as one snapshot, because a save or delete touches
        // both tables and must leave either both changes or none.
        const auto state = [&db] {
            return queryRows(db, "SELECT * FROM BStat ORDER BY nbr") +
                   queryRows(db, "SELECT * FROM CashinHand ORDER BY SNO");
        };
        const QStringList before = state();
        BankWindow bank(env);
        bank.failBeforeCommit = true;
        bank.logic().entryDoubleClicked(1);
        bank.logic().textTyped("Text3", "4000");
        // A save that fails shows this general text, while the deletion below passes on the text
        // of the error itself, "disk full".
        env.prompt.expectMessage("Not Valid",
                                 "Either Record is associated to another Bank or it is invalid");
        bank.logic().save();
        QCOMPARE(state(), before);

        bank.logic().textTyped("Text1", "2");
        // The question still comes and is answered with Yes; the failure strikes later, just
        // before the commit.
        env.prompt.expectAsk("Bank Statement", PromptAnswer::Yes);
        env.prompt.expectMessage("Not Valid", "disk full");
        bank.logic().deleteEntry();
        QCOMPARE(state(), before);
        VZ_VERIFY_PROMPT(env);
    }

    void numbersAreOneSequenceForAllBanks()
    {
        TestEnv env;
        Database& db = env.db();
        fillBanks(db);
        addEntry(db, 7, 1, true, 100);
        addEntry(db, 7, 2, true, 50); // 7 is the other bank's: the largest + 1
        // 50 + 16777216 = 16777266, and one more is 16777267. Above 16777216 single precision can
        // no longer hold odd whole numbers, so a balance passed through a float would come out
        // wrong.
        addEntry(db, 0, 2, true, 16777216);
        addEntry(db, 0, 2, true, 1); // a whole number beyond single precision
        QCOMPARE(queryRows(db, "SELECT nbr, BSNo, Bal FROM BStat ORDER BY nbr"),
                 QStringList({"7|1|100", "8|2|50", "9|2|16777266", "10|2|16777267"}));
        // Re-posting works the balances out anew from the amounts and must reach the same large
        // figures.
        RepostBankStatements(db);
        QCOMPARE(bankBalances(db, 2), QStringList({"50", "16777266", "16777267"}));
        // The database itself refuses a repeated number, even when it is given for another bank.
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec("INSERT INTO BStat (nbr, BSNo) VALUES (7, 2)"));
    }

    // The summary reads every bank with its balance in one statement: each bank's own entry with
    // the largest number counts, whatever the other banks' numbers between, and a bank without
    // entries shows 0.
    void summaryShowsEachBanksLastBalance()
    {
        TestEnv env;
        Database& db = env.db();
        fillBanks(db);
        addBank(db, 3, "New Bank", "NB-300");
        // The entries of the two banks alternate on purpose: the first ends at 1000 - 400 = 600
        // with entry 3, the second at 300 + 25 = 325 with entry 4.
        addEntry(db, 1, 1, true, 1000);
        addEntry(db, 2, 2, true, 300);
        addEntry(db, 3, 1, false, 400);
        addEntry(db, 4, 2, true, 25);
        BankWindow bank(env);
        bank.logic().tabClicked(BankSt::Summary);
        const auto* list = child<QListWidget>(*bank.window, "List1");
        // Two items ahead of the banks and two for each of the three banks.
        QCOMPARE(list->count(), 8);
        QCOMPARE(list->item(2)->text(), QStringLiteral("MB-100\t\t600\t    MAIN BANK"));
        QCOMPARE(list->item(4)->text(), QStringLiteral("CB-200\t\t325\t    CITY BANK"));
        QCOMPARE(list->item(6)->text(), QStringLiteral("NB-300\t\t0\t    NEW BANK"));
        // 600 + 325 + 0 = 925, while Label4 below still shows the balance of the picked bank
        // alone.
        QCOMPARE(child<QLabel>(*bank.window, "Label2")->text(),
                 QStringLiteral("TOTAL BALANCE :   925"));
        QCOMPARE(child<QLabel>(*bank.window, "Label4")->text(), QStringLiteral("600"));
    }

    // The tab strip drawn over the window's own controls: a click on a tab shows the summary in
    // place of the entries, and back.
    void tabClickedOnTheStripSwapsEntriesAndSummary()
    {
        TestEnv env;
        fillBanks(env.db());
        BankWindow bank(env);
        bank.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(bank.window.get()));
        auto* strip = bank.window->control("SST")->findChild<QTabBar*>();
        QVERIFY(strip && strip->isVisible());
        // tabRect gives its rectangle in the strip's own coordinates, which is what mouseClick
        // expects for a position in that widget.
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(BankSt::Summary).center());
        // The text of "SST" is the index of the current tab: 0 for deposits, 1 for withdrawals, 2
        // for the summary.
        QCOMPARE(bank.logic().screen().text("SST"), QStringLiteral("2"));
        QVERIFY(bank.window->control("List1")->isVisible());
        QVERIFY(!bank.window->control("DGDep")->isVisible());
        QVERIFY(!bank.window->control("Frame2")->isVisible());
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(BankSt::Deposits).center());
        QCOMPARE(bank.logic().screen().text("SST"), QStringLiteral("0"));
        QVERIFY(!bank.window->control("List1")->isVisible());
        QVERIFY(bank.window->control("DGDep")->isVisible());
    }

    void numbersTheBankLacksAreRefused()
    {
        TestEnv env;
        Database& db = env.db();
        fillBanks(db);
        // The window opens on the first bank, so entry 1 belongs to a bank that is not the current
        // one.
        addEntry(db, 1, 2, true, 100);
        addEntry(db, 2, 1, true, 300);
        BankWindow bank(env);
        // Another bank's entry: loaded by Enter it is refused, deleted nothing happens.
        bank.logic().textTyped("Text1", "1");
        env.prompt.expectMessage("Not Valid",
                                 "Either Record is associated to another Bank or it is invalid");
        bank.logic().entryNumberEntered();
        // No second message is expected: deleting another bank's entry neither asks nor reports,
        // and the count below shows that both entries are still there.
        bank.logic().deleteEntry();
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM BStat").toLong(), 2);
        // A withdrawal above the balance is refused on Enter in the amount box.
        bank.logic().tabClicked(BankSt::Withdrawals);
        // The first bank holds 300, so 301 is the smallest whole amount that is too much.
        bank.logic().textTyped("Text3", "301");
        env.prompt.expectMessage("Less Balance", "Bank Balance is less tha supposed with drawal");
        bank.logic().amountEntered();
        VZ_VERIFY_PROMPT(env);
    }

    void banksWithEntriesStayInTheGrid()
    {
        TestEnv env;
        Database& db = env.db();
        fillBanks(db);
        addEntry(db, 1, 1, true, 100);
        BankWindow bank(env);
        env.prompt.expectMessage("Delete",
                                 "Some entries are attached to this Bank. Cannot delete it.");
        // The argument is the grid row. Row 0 is bank 1, which has an entry and is refused; row 1
        // is bank 2, which has none and is deleted without a question.
        bank.logic().bankDeleteRequested(0);
        bank.logic().bankDeleteRequested(1);
        QCOMPARE(queryRows(db, "SELECT SNO FROM Bank"), QStringList{"1"});
        // With bank 2 gone the blank row has moved up to row 1. Column 1 is the name, and a name
        // alone is enough to create a bank.
        bank.logic().bankEdited(1, 1, "Third Bank"); // the blank row: a new bank, next number
        QCOMPARE(queryRows(db, "SELECT SNO, Name FROM Bank ORDER BY SNO"),
                 QStringList({"1|Main Bank", "2|Third Bank"}));

        env.session().globals.closingDataOpen = true;
        env.prompt.expectMessage("Sorry", "Not valid for closed data");
        // Closed data locks the bank list as well as the entries, so the old name stays in the
        // table.
        bank.logic().bankEdited(0, 1, "Renamed");
        QCOMPARE(queryRows(db, "SELECT Name FROM Bank WHERE SNO = 1"), QStringList{"Main Bank"});
        VZ_VERIFY_PROMPT(env);
    }

    // Keys into the bank list: every committed cell is written to the row it was typed in, and
    // the bank picked before stays picked until "Refresh" loads the banks as at opening.
    void banksTypedIntoTheGridGoToTheirRowsAndThePickStays()
    {
        TestEnv env;
        Database& db = env.db();
        addBank(db, 5, "City Bank", "CB-500");
        addBank(db, 9, "Other Bank", "OB-900");
        BankWindow bank(env);
        bank.window->resize(1200, 800);
        bank.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(bank.window.get()));
        bank.logic().pickBank(1);
        QCOMPARE(bank.logic().currentBank(), 9);
        auto* grid = child<EditableGrid>(*bank.window, "DGB");

        // Banks 5 and 9 fill rows 0 and 1, which makes row 2 the blank one.
        doubleClickCell(*grid, 2, 0); // the blank row's number
        keys::type("1");
        keys::press(Qt::Key_Tab);
        keys::type("Main Bank");
        keys::press(Qt::Key_Tab);
        keys::type("123-456");
        enterInCell();
        QCOMPARE(queryRows(db, "SELECT SNO, Name, AccNo FROM Bank ORDER BY SNO"),
                 QStringList({"1|Main Bank|123-456", "5|City Bank|CB-500", "9|Other Bank|OB-900"}));
        // The new bank stays in the row it was typed in, after bank 9, although 1 is the smallest
        // number, and a new blank row follows it. Sorting at once would move rows while they are
        // being typed in.
        QCOMPARE(gridRows(*grid), QStringList({"5|City Bank|CB-500", "9|Other Bank|OB-900",
                                               "1|Main Bank|123-456", "||"}));
        auto* pick = child<QComboBox>(*bank.window, "Combo1");
        QCOMPARE(pick->count(), 3);
        QCOMPARE(pick->currentText(), QStringLiteral("9  Other Bank"));
        QCOMPARE(bank.logic().currentBank(), 9);
        QCOMPARE(child<QLabel>(*bank.window, "Label6")->text(), QStringLiteral("9  Other Bank"));

        // Bank 5 deleted by the Delete key on its row: the picked bank stays.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(0, 1)).center());
        keys::press(Qt::Key_Delete);
        QCOMPARE(queryRows(db, "SELECT SNO FROM Bank ORDER BY SNO"), QStringList({"1", "9"}));
        // After the deletion the grid is in number order again, with bank 1 on top.
        QCOMPARE(gridRows(*grid),
                 QStringList({"1|Main Bank|123-456", "9|Other Bank|OB-900", "||"}));
        QCOMPARE(grid->currentRow(), 0);
        QCOMPARE(bank.logic().currentBank(), 9);

        child<QPushButton>(*bank.window, "Command4")->click(); // Refresh
        // A refresh goes back to the first bank as opening does, so bank 9 loses its place to bank
        // 1.
        QCOMPARE(bank.logic().currentBank(), 1);
        QCOMPARE(pick->currentText(), QStringLiteral("1  Main Bank"));
        VZ_VERIFY_PROMPT(env);
    }

    // A bank's number is whole by every road: a point typed into the grid's number cell is
    // refused with a word (12.50 was stored as bank 12), a minus pasted by any road is refused
    // and the cell kept; the number then typed is stored.
    void bankNumberCellTakesWholeNumbers_data()
    {
        QTest::addColumn<bool>("typed"); // typed by keys, else pasted by the road
        QTest::addColumn<keys::PasteRoad>("road");
        // The road is not used when the point is typed, but each row has to fill every column.
        QTest::newRow("point typed") << true << keys::PasteRoad::CtrlV;
        for (const keys::PasteRoad road : keys::pasteRoads())
            QTest::addRow("%s, -5", keys::roadName(road)) << false << road;
    }
    void bankNumberCellTakesWholeNumbers()
    {
        QFETCH(bool, typed);
        QFETCH(keys::PasteRoad, road);
        TestEnv env;
        Database& db = env.db();
        addBank(db, 5, "City Bank", "CB-500");
        BankWindow bank(env);
        bank.window->resize(1200, 800);
        bank.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(bank.window.get()));
        auto* grid = child<EditableGrid>(*bank.window, "DGB");
        doubleClickCell(*grid, 0, 0);
        // The double click opened an editor in the cell and gave it the focus; it has to be a line
        // edit for the checks on its text to work.
        auto* editor = qobject_cast<QLineEdit*>(keys::focused());
        QVERIFY(editor);
        editor->selectAll();
        if (typed) {
            keys::type("12");
            env.prompt.expectMessage("Number ?",
                                     forms::wholeNumberPointRefusal("The bank's number"));
            keys::type(".");
            // The refused key leaves the digits typed before it, so the number can still be
            // finished.
            QCOMPARE(editor->text(), QString("12"));
        } else {
            env.prompt.expectMessage("Paste ?", forms::pasteRefusal("-5"));
            keys::pasteBy(road, "-5");
            // The old number was selected, so a paste that got through would have replaced it. The
            // "5" still there shows that nothing was inserted.
            QCOMPARE(editor->text(), QString("5"));
            editor->selectAll();
            keys::type("12");
        }
        // Checked before the cell is committed as well, so the message is known to come from the
        // key or the paste and not from the storing.
        VZ_VERIFY_PROMPT(env);
        enterInCell();
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(queryRows(db, "SELECT SNO, Name FROM Bank"), QStringList{"12|City Bank"});
    }

    // The only bank deleted from the grid: an entry typed afterwards has no bank to go to.
    void entryAfterTheLastBankWasDeletedIsRefused()
    {
        TestEnv env;
        Database& db = env.db();
        addBank(db, 1, "Main Bank", "MB-100");
        BankWindow bank(env);
        bank.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(bank.window.get()));
        // The bank has no entries, so it goes without a question, and the window stays open with
        // no bank to post to.
        bank.logic().bankDeleteRequested(0);
        QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM Bank"), QStringList{"0"});
        env.prompt.expectMessage("Bank ?", "Bank does not exist. Enter the Bank Name, please");
        // The typing itself works as usual and the focus reaches Command2; the refusal comes with
        // the save.
        typeEntry(bank, "Deposit", "700");
        QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM BStat"), QStringList{"0"});
        VZ_VERIFY_PROMPT(env);
    }

    // Entries with paisa typed into the window: each balance is the stored one before it plus or
    // minus the stored amount, and the current balance, a re-post, the printed statement and the
    // balance sheet all give those same figures. Amounts: "+" a deposit, "-" a withdrawal.
    void paisaEntriesKeepTheStoredBalance_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("balances");
        // Each withdrawal is smaller than the balance before it, or the amount box would refuse
        // it. The last balance of a row needs two decimals, because the balance sheet prints two
        // and is compared with the same string; 0.50 would not match "0.5".
        QTest::newRow("deposit and withdrawal")
            << QStringList{"+25000.50", "-7500.25"} << QStringList{"25000.5", "17500.25"};
        QTest::newRow("a half over a whole")
            << QStringList{"+100.50", "-50.25"} << QStringList{"100.5", "50.25"};
        // 0.70 - 0.45 = 0.25, + 1.49 = 1.74, - 0.51 = 1.23, + 2.55 = 3.78. Rounding any step to
        // whole rupees would change the figures after it.
        QTest::newRow("paisa either side of a half")
            << QStringList{"+0.70", "-0.45", "+1.49", "-0.51", "+2.55"}
            << QStringList{"0.7", "0.25", "1.74", "1.23", "3.78"};
    }
    void paisaEntriesKeepTheStoredBalance()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, balances);
        TestEnv env;
        env.useRealBoxes();
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        vz::test::addBank(db, 1, "Main Bank", "MB-100");
        BankWindow bank(env);
        bank.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(bank.window.get()));
        for (const QString& amount : amounts) {
            // The sign only chooses the tab; the amount is typed without it, and the tab makes it
            // a deposit or a withdrawal.
            bank.logic().tabClicked(amount.startsWith('+') ? BankSt::Deposits
                                                           : BankSt::Withdrawals);
            typeEntry(bank, "entry", amount.mid(1));
        }
        QCOMPARE(bankBalances(db, 1), balances);
        QCOMPARE(child<QLabel>(*bank.window, "Label4")->text(), balances.last());

        // The first entry saved again as it is: the bank is re-posted to the same figures.
        bank.logic().tabClicked(BankSt::Deposits);
        // The first amount of every row is a deposit, so entry 1 is loaded on the deposits tab.
        bank.logic().entryDoubleClicked(1);
        bank.box("Text3")->setFocus();
        keys::settle();
        keys::typeEnter(amounts.first().mid(1));
        keys::press(Qt::Key_Space);
        QCOMPARE(bankBalances(db, 1), balances);
        QCOMPARE(child<QLabel>(*bank.window, "Label4")->text(), balances.last());

        child<QPushButton>(*bank.window, "Command3")->click();
        QStringList printed;
        // The balance is the last column of a printed line, which section() counts as -1.
        for (const QString& line : bank.reports.last().bandLines("Section1"))
            printed << line.section(" | ", -1);
        QCOMPARE(printed, balances);

        accounts::BalanceSheetHooks sheetHooks;
        RecordingPresenter sheetReports;
        sheetHooks.reports = &sheetReports;
        accounts::CRD sheet(env.session(), std::move(sheetHooks));
        sheet.open();
        // Row 0 holds the headings and banks come first, so row 1 is this bank. The text ends with
        // a space.
        QCOMPARE(sheet.sheet().assets().text(1, 2), QStringLiteral("Bank Balance  (Main Bank) "));
        QCOMPARE(sheet.sheet().assets().text(1, 3), balances.last());
        VZ_VERIFY_PROMPT(env);
    }

    void statementPrintsTheBankAndRange()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        fillBanks(db);
        addEntry(db, 1, 1, true, 5000);
        BankWindow bank(env);
        child<QPushButton>(*bank.window, "Command3")->click();
        const RenderedReport& report = bank.reports.last();
        QCOMPARE(reportText(report, "Label11"),
                 QStringLiteral("Bank Name : 1  Main Bank    ( MB-100 )"));
        // With no dates chosen the range ends on the clock's day and begins 90 days earlier, which
        // here takes in 29 February.
        QCOMPARE(reportText(report, "Label15"),
                 QStringLiteral("From : 13-12-2023    To : 12-03-2024"));
        // Number, date, kind, detail, amount and the balance after the entry.
        QCOMPARE(report.bandLines("Section1"),
                 QStringList{"1 | 12 - March - 2024 | Deposite | entry | 5000 | 5000"});
        VZ_VERIFY_PROMPT(env);
    }

    // The logic alone, by control names: an entry typed and saved with Enter, a withdrawal above
    // the balance refused, and the summary of the banks.
    void entryTypedIntoTheLogicIsSavedAndSummed()
    {
        TestEnv env;
        env.clock.set(QDateTime(cashToday(), QTime(9, 0)));
        Database& db = env.db();
        fillBanks(db);
        // No hooks are given: saving and the summary work without them.
        accounts::BankStatement bank(env.session(), {});
        bank.open();
        forms::ScreenState& screen = bank.screen();
        QCOMPARE(screen.control("Combo1").entries.value_or(QStringList()),
                 QStringList({"1  Main Bank", "2  City Bank"}));
        QCOMPARE(screen.text("Label6"), QStringLiteral("1  Main Bank"));
        // Opening offers the next free entry number, which is 1 while BStat is empty.
        QCOMPARE(screen.text("Text1"), QStringLiteral("1"));

        bank.textTyped("Text2", "deposit");
        // 13 is Enter. keyPress returns the character to let through, or 0 to swallow it, and
        // Enter is swallowed after it has moved the focus.
        QCOMPARE(bank.keyPress("Text2", 13), 0);
        QCOMPARE(screen.focus(), QStringLiteral("Text3"));
        // The amount box lets digits through and drops letters. keyPress only filters, so the text
        // itself is still set by textTyped.
        QCOMPARE(bank.keyPress("Text3", 'a'), 0);
        QCOMPARE(bank.keyPress("Text3", '5'), int('5'));
        bank.textTyped("Text3", "5000");
        QCOMPARE(bank.keyPress("Text3", 13), 0);
        QCOMPARE(screen.focus(), QStringLiteral("Command2"));
        bank.clicked("Command2");
        QCOMPARE(bankBalances(db, 1), QStringList{"5000"});
        QCOMPARE(screen.text("Label4"), QStringLiteral("5000"));
        // After a save the window is ready for the next entry: the number moves on, the amount is
        // empty and the focus is back on the detail.
        QCOMPARE(screen.text("Text1"), QStringLiteral("2"));
        QCOMPARE(screen.text("Text3"), QString());
        QCOMPARE(screen.focus(), QStringLiteral("Text2"));
        QCOMPARE(bank.entryGrid().rows() - 1, 1);

        // A tab change comes in two steps, as from the window: the new index is set first, and the
        // click then acts on it.
        bank.textTyped("SST", "1");
        bank.clicked("SST");
        // The heading row is not counted. The saved entry is a deposit, so the withdrawals tab has
        // no rows.
        QCOMPARE(bank.entryGrid().rows() - 1, 0);
        bank.textTyped("Text3", "5001");
        env.prompt.expectMessage("Less Balance");
        QCOMPARE(bank.keyPress("Text3", 13), 0);
        // A refused amount keeps the focus in its box, ready to be corrected.
        QCOMPARE(screen.focus(), QStringLiteral("Text3"));

        bank.textTyped("SST", "2");
        bank.clicked("SST");
        QVERIFY(!screen.control("DGDep").visible);
        QVERIFY(!screen.control("Frame2").visible);
        QVERIFY(screen.control("List1").visible);
        QCOMPARE(screen.text("List1").split('\n').value(2),
                 QStringLiteral("MB-100\t\t5000\t    MAIN BANK"));
        QCOMPARE(screen.text("Label2"), QStringLiteral("TOTAL BALANCE :   5000"));
        VZ_VERIFY_PROMPT(env);
    }

    // A line picked from the list chooses its bank, and the window's echo of the line shown picks
    // nothing; Enter on a number loads that entry; the arrows move along the entry row; a double
    // click opens the number box and another closes it.
    void bankPickedAndEntryLoadedByTheLogic()
    {
        TestEnv env;
        Database& db = env.db();
        fillBanks(db);
        addEntry(db, 1, 2, true, 300);
        accounts::BankStatement bank(env.session(), {});
        bank.open();
        forms::ScreenState& screen = bank.screen();
        bank.textTyped("Combo1", "2  City Bank");
        QCOMPARE(bank.currentBank(), 2);
        QCOMPARE(screen.text("Label6"), QStringLiteral("2  City Bank"));
        QCOMPARE(screen.text("Label4"), QStringLiteral("300"));
        QCOMPARE(screen.focus(), QStringLiteral("Text2"));
        // Picking a bank moves the focus to Text2. With the focus put elsewhere first, its staying
        // on Text1 shows that the repeated line was not taken as a new pick.
        screen.placeFocus("Text1");
        bank.textTyped("Combo1", "2  City Bank");
        QCOMPARE(screen.focus(), QStringLiteral("Text1"));
        // keyDown returns true when the logic has used the key itself; Tab is left to do its usual
        // work.
        QVERIFY(bank.keyDown("Combo1", Qt::Key_Down));
        QVERIFY(!bank.keyDown("Combo1", Qt::Key_Tab));
        // A number of three digits, and a name that begins with a digit, pick their own bank.
        addBank(db, 123, "7 Seas Bank", "SB-123");
        // Bank 123 was inserted behind the window's back, so the list has to be refreshed before
        // it can be picked.
        bank.clicked("Command4");
        bank.textTyped("Combo1", "123  7 Seas Bank");
        QCOMPARE(bank.currentBank(), 123);
        // Back to bank 2, because entry 1 is its entry and would be refused under another bank.
        bank.textTyped("Combo1", "2  City Bank");

        bank.textTyped("Text1", "1");
        QCOMPARE(bank.keyPress("Text1", 13), 0);
        QCOMPARE(screen.text("Text2"), QStringLiteral("entry"));
        QCOMPARE(screen.text("Text3"), QStringLiteral("300"));
        QCOMPARE(screen.focus(), QStringLiteral("Text2"));

        QStringList moves;
        const QList<std::pair<QString, int>> steps = {{"Text1", Qt::Key_Right},
                                                      {"Text2", Qt::Key_Right},
                                                      {"Text3", Qt::Key_Right},
                                                      {"Text3", Qt::Key_Left},
                                                      {"Text2", Qt::Key_Left}};
        for (const auto& [from, key] : steps) {
            // The name passed in decides where the move starts, not the current focus, so the
            // steps need not follow on from each other: Text3 is left once to the right and once
            // to the left.
            QVERIFY(bank.keyDown(from, key));
            moves << screen.focus();
        }
        QCOMPARE(moves, QStringList({"Text2", "Text3", "Command2", "Text2", "Text1"}));
        // Text1 is the left end of the row, so the key is not used.
        QVERIFY(!bank.keyDown("Text1", Qt::Key_Left));

        // The starting state is read and not assumed, so the test checks only that each double
        // click switches it.
        const bool locked = screen.control("Text1").locked;
        bank.doubleClicked("Text1");
        QCOMPARE(screen.control("Text1").locked, !locked);
        bank.doubleClicked("Text1");
        QCOMPARE(screen.control("Text1").locked, locked);
        VZ_VERIFY_PROMPT(env);
    }

    void upgradeRenumbersRepeatedEntryNumbers()
    {
        TestEnv env;
        Database& db = env.db();
        // This index keeps the numbers unique, so it has to go before the repeated ones can be
        // inserted.
        db.exec("DROP INDEX ix_bstat_nbr");
        for (const auto& [nbr, detail] :
             QList<QPair<int, QString>>{{1, "a"}, {1, "b"}, {2, "c"}, {2, "d"}, {2, "e"}})
            insertRow(db, "BStat",
                      {{"nbr", Value(nbr)}, {"BSNo", Value(1)}, {"Detail", Value(detail)}});
        upgradeToLevel8(db);
        // The first row of each number keeps it, and the others continue after the largest, which
        // was 2: b becomes 3, d becomes 4 and e becomes 5.
        QCOMPARE(queryRows(db, "SELECT nbr, Detail FROM BStat ORDER BY nbr"),
                 QStringList({"1|a", "2|c", "3|b", "4|d", "5|e"}));
        // The upgrade puts the unique index back, so a number already given out is refused again.
        QVERIFY_THROWS_EXCEPTION(DbError, db.exec("INSERT INTO BStat (nbr) VALUES (5)"));
        QCOMPARE(readSchemaLevel(db), 8);
    }
};

VZ_TEST(BankStatementTest)
#include "tst_bank_statement.moc"
