/*
 * Checks the part of the item master window that changes item and company codes, along with its
 * counts and its list of companies. A code is typed into a box and tested on Enter; a refused code
 * shows a message and keeps the focus, and an accepted new code turns on the button that saves.
 * The save goes through a store function that most tests replace with their own, while the fixture
 * records the codes handed over. Expected messages have to be announced before the action that
 * raises them. After a successful save the counts and the company list are read again.
 */
#include "ItemMasterFixture.h"

#include "platform/FlexGrid.h"
#include "support/TestMain.h"
#include "support/WindowStatements.h"

#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// The numbers in the tests come from these rows: Acme has two items, Bolt one and Idle none.
// Adding a row here shifts the totals and the company list checked below.
void addCodeChangeRows(Database& db)
{
    addCompany(db, 7, "Acme");
    addCompany(db, 8, "Bolt");
    // A company without items counts among the companies but is missing from the list. Its code is
    // still taken, which the save of 7 to 9 runs into.
    addCompany(db, 9, "Idle");
    // The only item with a sale tax, hence the 1 in Label10.
    addItem(db, "A1", "Aspirin", 7, 1, 0, {{"Stax", 2.0}});
    addItem(db, "C1", "Cough syrup", 7, 1, 0);
    addItem(db, "B1", "Bolts", 8, 1, 0);
    insertRow(db, "customer", {{"AccNo", 4}, {"Name", "Shop"}});
    insertRow(db, "Topay", {{"AccNo", 1}, {"Name", "Maker"}});
}

// Row 0 of this grid is its heading, so the result has one line more than there are companies.
// Callers take the first line off or count it in.
QStringList gridLines(FlexGrid& grid)
{
    QStringList lines;
    for (int row = 0; row < grid.rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.cols(); ++col)
            cells << grid.text(row, col);
        lines << cells.join('|');
    }
    return lines;
}

} // namespace

class ItemMasterCodesTest : public QObject {
    Q_OBJECT
private slots:
    // Checks the figures against the rows above plus those a new database brings: 3 + 1 companies,
    // 1 + 3 customers and 1 + 1 suppliers.
    void countsAndCompaniesShownAtOpening()
    {
        TestEnv env;
        addCodeChangeRows(env.db());
        ItemMasterWindow w(env);
        w.open();
        QCOMPARE(w.text("Label3"), QStringLiteral("Total Stock Items :   3"));
        // A new database holds the counter accounts 1 to 3, the general company and supplier
        // (code 0) besides these.
        QCOMPARE(w.text("Label6"), QStringLiteral("Total Customers  :   4"));
        QCOMPARE(w.text("Label7"), QStringLiteral("Total Companies :   4"));
        QCOMPARE(w.text("Label8"), QStringLiteral("Total Parties         :   2"));
        QCOMPARE(w.text("Label10"), QStringLiteral("Sale Tax Items     :   1"));
        QStringList lines = gridLines(w.logic().companies());
        QCOMPARE(lines.takeFirst(), QStringLiteral("S.NO|Cmp|Company|Items"));
        // Numbered from 1 in the order the database groups them; the company without items is
        // not listed.
        for (QString& line : lines)
            line = line.section('|', 1);
        // The running number was cut off first ("1|7|Acme|2" becomes "7|Acme|2"), so sorting
        // removes the last trace of the database's order.
        lines.sort();
        QCOMPARE(lines, QStringList({"7|Acme|2", "8|Bolt|1"}));

        // Both go through every item: read again, they are read beside the window, whose
        // connections run none of their statements.
        const WindowStatements window(env.session());
        w.logic().codeChanges().refresh();
        QCOMPARE(window.run(), quint64(0));
        QCOMPARE(w.text("Label3"), QStringLiteral("Total Stock Items :   3"));
        // The heading and two companies.
        QCOMPARE(gridLines(w.logic().companies()).size(), 3);
        QCOMPARE(env.prompt.waits().last().title, QStringLiteral("Code Changes"));
    }

    // The item code row: both codes tested on Enter, then the store's change, its message, and
    // the counts and company list read again.
    void itemCodeChangedThroughTheStore()
    {
        TestEnv env;
        Database& db = env.db();
        addCodeChangeRows(db);
        ItemMasterWindow w(env);
        // Instead of renaming anything, this adds an item to the company that had none. The item
        // count then goes from 3 to 4 and the list gains a company, which shows that both were
        // read again after the save.
        w.itemChange = [](Database& changed) {
            addItem(changed, "N1", "New", 9, 1, 0);
        };
        w.open();
        // Entering the old code box turns the save button off, so a button enabled for an earlier
        // pair of codes cannot save a different one.
        w.logic().focusArrived("Text6");
        QVERIFY(!w.screen().control("Command7").enabled);
        // The trailing blank is dropped on the way: the change is recorded further down as
        // "A1>Z9".
        w.type("Text6", "A1 ");
        w.enter("Text6");
        QCOMPARE(w.text("Text8"), QStringLiteral("Aspirin"));
        QCOMPARE(w.screen().focus(), QStringLiteral("Text7"));
        // No item has this code, so Enter accepts it and turns the button on.
        w.type("Text7", "Z9");
        w.enter("Text7");
        QVERIFY(w.screen().control("Command7").enabled);
        QCOMPARE(w.screen().focus(), QStringLiteral("Text8"));
        w.enter("Text8");
        QCOMPARE(w.screen().focus(), QStringLiteral("Command7"));

        // Title and text are both given, so the message must match them exactly.
        env.prompt.expectMessage("Code Change", "Item code changed.");
        w.logic().clicked("Command7");
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(w.itemChanges, QStringList({"A1>Z9"}));
        QCOMPARE(w.text("Label3"), QStringLiteral("Total Stock Items :   4"));
        // The heading and companies 7, 8 and 9, the last listed now that it has an item.
        QCOMPARE(w.logic().companies().rows(), 4);

        // Back in the previous code, the button waits for a new test.
        w.logic().focusArrived("Text6");
        QVERIFY(!w.screen().control("Command7").enabled);
    }

    void itemCodeRefusals_data()
    {
        // The box whose Enter is refused: Text6 takes the old code, Text7 the new one.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("old unknown") << "Text6"
                                     << "Q9"
                                     << "Item Not Found"
                                     << "Item with code Q9 does not exist";
        // A code held by two items does not say which of them to change, so it is refused as an
        // old code; the row for Text7 shows the same refusal for a new one.
        QTest::newRow("old held twice") << "Text6"
                                        << "D1"
                                        << "More than one items"
                                        << "2 Items with the code : D1 exist. Can not change";
        QTest::newRow("new in use") << "Text7"
                                    << "C1"
                                    << "Item Code in Use"
                                    << "The Code is already in use for item with Name : Cough "
                                       "syrup";
        QTest::newRow("new held twice") << "Text7"
                                        << "D1"
                                        << "More than one items"
                                        << "2 Items with the code : D1 exist. Can not change";
        // Blanks alone count as no code.
        QTest::newRow("new blank") << "Text7"
                                   << "  "
                                   << "Item Code"
                                   << "Enter the new item code please.";
    }
    // Each row types one code, presses Enter and expects a refusal: the message shown, the button
    // off, the focus still in the box and the store not called. Rows for Text7 leave Text6 as it
    // opened, so the new code is tested on its own.
    void itemCodeRefusals()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, text);
        TestEnv env;
        Database& db = env.db();
        addCodeChangeRows(db);
        // The table accepts the same code twice, which is what makes the "held twice" refusals
        // possible.
        addItem(db, "D1", "Dup one", 7, 1, 0);
        addItem(db, "D1", "Dup two", 7, 1, 0);
        ItemMasterWindow w(env);
        w.open();
        // If the button were already off, the check at the end could not tell whether the refusal
        // had turned it off.
        w.screen().setEnabled("Command7", true); // as after an earlier free code
        w.type(box, typed);
        env.prompt.expectMessage(title, text);
        w.enter(box);
        VZ_VERIFY_PROMPT(env);
        QVERIFY(!w.screen().control("Command7").enabled);
        QCOMPARE(w.screen().focus(), box);
        QVERIFY(w.itemChanges.isEmpty());
    }

    void companyCodeChangedThroughTheStore()
    {
        TestEnv env;
        Database& db = env.db();
        addCodeChangeRows(db);
        ItemMasterWindow w(env);
        // This replacement makes the real change, in both tables. The items have to move along
        // with the company, or the list read afterwards would not count them under 70.
        w.companyChange = [](Database& changed) {
            changed.exec("UPDATE stock SET Cmp = 70 WHERE Cmp = 7");
            changed.exec("UPDATE company SET SNO = 70, Name = 'Acme Labs' WHERE SNO = 7");
        };
        w.open();
        w.type("Text9", "7");
        w.enter("Text9");
        QCOMPARE(w.text("Text11"), QStringLiteral("Acme"));
        QCOMPARE(w.screen().focus(), QStringLiteral("Text10"));
        w.type("Text10", "70");
        // Answering No leaves the button off and the typed code in place, so pressing Enter again
        // asks the same question. Only Yes turns the button on.
        env.prompt.expectAsk("VazaDaro", PromptAnswer::No,
                             "Stock related to this company will be associated to the new code "
                             "automatically. Do you want to continue?");
        w.enter("Text10");
        QVERIFY(!w.screen().control("Command8").enabled);
        env.prompt.expectAsk("VazaDaro", PromptAnswer::Yes);
        w.enter("Text10");
        QVERIFY(w.screen().control("Command8").enabled);
        QCOMPARE(w.screen().focus(), QStringLiteral("Text11"));
        // The name box has the focus after the answer and may be overwritten; the save hands the
        // new name over with the two codes.
        w.type("Text11", "Acme Labs");
        w.logic().clicked("Command8");
        VZ_VERIFY_PROMPT(env);
        QCOMPARE(w.companyChanges, QStringList({"7>70 Acme Labs"}));
        // After the save the window is ready for another change, with the focus on the old code
        // and the button off until a new code is accepted.
        QCOMPARE(w.screen().focus(), QStringLiteral("Text9"));
        QVERIFY(!w.screen().control("Command8").enabled);
        // The leading "|" ties 70 to the code column whatever running number precedes it. The 2
        // counts Aspirin and Cough syrup, which moved from company 7.
        QVERIFY(gridLines(w.logic().companies()).join(' ').contains("|70|Acme Labs|2"));
    }

    void companyCodeRefusals_data()
    {
        QTest::addColumn<QString>("oldCode");
        QTest::addColumn<QString>("newCode");
        // Rows at Text9 or Text10 press Enter in that box. Rows at Command8 go straight to the
        // save, which has to test both codes itself.
        QTest::addColumn<QString>("at"); // the box whose Enter is refused, or the save
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("old blank") << " "
                                   << ""
                                   << "Text9"
                                   << "Company Code"
                                   << "Enter the company code please.";
        // The whole text has to be a number; the leading 7, a valid code, is not picked out of it.
        QTest::newRow("old not a number") << "7a"
                                          << ""
                                          << "Text9"
                                          << "Company Code"
                                          << "Company code : 7a is not a whole number.";
        QTest::newRow("old unknown") << "5"
                                     << ""
                                     << "Text9"
                                     << "Comapny Not Found"
                                     << "Company with code 5 does not exist";
        QTest::newRow("new blank") << "7"
                                   << ""
                                   << "Text10"
                                   << "Company Code"
                                   << "Enter the company code please.";
        // Only digits, but more than a 32-bit integer can hold (2147483647), and reported just
        // like text that is no number.
        QTest::newRow("new too large") << "7"
                                       << "99999999999"
                                       << "Text10"
                                       << "Company Code"
                                       << "Company code : 99999999999 is not a whole number.";
        QTest::newRow("new in use") << "7"
                                    << "8"
                                    << "Text10"
                                    << "Company Code in Use"
                                    << "The Code is already in use for company with Name : Bolt";
        // The old code is looked up again at the save, under its own message title, since no Enter
        // has tested it here.
        QTest::newRow("save: old gone") << "6"
                                        << "70"
                                        << "Command8"
                                        << "Company not found"
                                        << "Company with code : 6 does not exist";
        // Code 9 belongs to Idle. A company without items still holds its code.
        QTest::newRow("save: new taken") << "7"
                                         << "9"
                                         << "Command8"
                                         << "Company code exist"
                                         << "Company with code : 9 already exist. Can not change";
        QTest::newRow("save: new not a number") << "7"
                                                << "x"
                                                << "Command8"
                                                << "Company Code"
                                                << "Company code : x is not a whole number.";
    }
    // Runs one refusal, either on Enter or at the save, and checks that the store was not called
    // and the company table is as before.
    void companyCodeRefusals()
    {
        QFETCH(QString, oldCode);
        QFETCH(QString, newCode);
        QFETCH(QString, at);
        QFETCH(QString, title);
        QFETCH(QString, text);
        TestEnv env;
        Database& db = env.db();
        addCodeChangeRows(db);
        ItemMasterWindow w(env);
        w.open();
        w.type("Text9", oldCode);
        w.type("Text10", newCode);
        // Taken after opening and typing, so the comparison at the end covers just the refused
        // action.
        const QStringList before = queryRows(db, "SELECT SNO, Name FROM company ORDER BY SNO");
        env.prompt.expectMessage(title, text);
        if (at == QLatin1String("Command8")) {
            // Puts the button in the state an accepted new code would leave it in, without running
            // the Enter tests.
            w.screen().setEnabled("Command8", true);
            w.logic().clicked(at);
        } else {
            w.enter(at);
            QCOMPARE(w.screen().focus(), at);
            QVERIFY(!w.screen().control("Command8").enabled);
        }
        VZ_VERIFY_PROMPT(env);
        QVERIFY(w.companyChanges.isEmpty());
        QCOMPARE(queryRows(db, "SELECT SNO, Name FROM company ORDER BY SNO"), before);
    }

    // What the store refuses or fails with is shown as it says, and nothing changes.
    void storeRefusalsShown()
    {
        TestEnv env;
        Database& db = env.db();
        addCodeChangeRows(db);
        ItemMasterWindow w(env);
        w.itemChange = [](Database&) {
            // Stands for a code taken between the test in the box and the save. The exception
            // carries the title and text, and the window has to show them unaltered.
            throw stock::CodeChangeRefused(PromptIcon::Critical, "Item Code in Use",
                                           "Taken meanwhile");
        };
        w.open();
        // No Enter is pressed, so the codes reach the store without the tests the boxes would run.
        w.type("Text6", "A1");
        w.type("Text7", "Z9");
        env.prompt.expectMessage("Item Code in Use", "Taken meanwhile");
        w.logic().clicked("Command7");
        VZ_VERIFY_PROMPT(env);

        // The real store refuses a code in use (or, until it is built, fails with its error).
        ItemMasterWindow real(env, false);
        real.open();
        real.type("Text6", "A1");
        // Bolts already has this code, so the change from A1 has to be turned down.
        real.type("Text7", "B1");
        env.prompt.expectMessage({});
        real.logic().clicked("Command7");
        VZ_VERIFY_PROMPT(env);
        // A1 is still there and B1 appears once, so neither item was renamed.
        QCOMPARE(queryRows(db, "SELECT ItemCode FROM stock ORDER BY ItemCode"),
                 QStringList({"A1", "B1", "C1"}));
    }

    // Right and Left move along each row: old code, new code, name, button. No rows are inserted,
    // as the walk does not depend on any codes.
    void arrowsWalkTheCodeRows()
    {
        TestEnv env;
        ItemMasterWindow w(env);
        w.open();
        stock::ItemMasterEditor& logic = w.logic();
        // The result true says the key was used for moving.
        QVERIFY(logic.keyDown("Text6", Qt::Key_Right));
        QCOMPARE(w.screen().focus(), QStringLiteral("Text7"));
        logic.keyDown("Text7", Qt::Key_Right);
        QCOMPARE(w.screen().focus(), QStringLiteral("Text8"));
        logic.keyDown("Text8", Qt::Key_Right); // the button is off
        QCOMPARE(w.screen().focus(), QStringLiteral("Text8"));
        logic.keyDown("Text8", Qt::Key_Left);
        QCOMPARE(w.screen().focus(), QStringLiteral("Text7"));
        // The step is taken from the box named in the call, not from the current focus, which is
        // still on Text7 in the other row.
        logic.keyDown("Text10", Qt::Key_Left);
        QCOMPARE(w.screen().focus(), QStringLiteral("Text9"));
        // With the button on, Right from the name box reaches it; the item row above shows the
        // focus staying put when the button is off.
        w.screen().setEnabled("Command8", true);
        logic.keyDown("Text11", Qt::Key_Right);
        QCOMPARE(w.screen().focus(), QStringLiteral("Command8"));
    }
};

VZ_TEST(ItemMasterCodesTest)
#include "tst_item_master_codes.moc"
