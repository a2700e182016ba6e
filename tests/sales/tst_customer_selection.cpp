/*
 * Checks how the account box Text8 on the invoice entry finds a customer, and what the keys around
 * that box do. Each test builds its own Customers fixture, so no state passes from one test to the
 * next. Text goes in through type() and enter(), or through a change of focus, and the results are
 * read back from the screen's controls and from entry->state(). A text that fits one customer
 * fills the header at once; one that fits several opens the picker MSF2, which hands a customer
 * back on Enter. Tests that expect a prompt must announce it before pressing the key.
 */
#include "InvoiceFixture.h"

#include "data/InfoStore.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::sales;
using namespace vz::test;

namespace {

// A few customers: counter accounts, a named account 12, a name that begins with "12", a name
// with an apostrophe.
struct Customers : InvoiceFixture {
    Customers()
    {
        // The arguments run: account, name, balance, address, city, phone, mobile. Tests read all
        // seven back for account 12, so changing its row means changing their expected values too.
        customer(1, "Counter Sale", 0, "HQJ XYZ");
        customer(2, "Cash Sale", 0, "Shop");
        customer(3, "Walk In", 0, "Shop");
        customer(4, "Akram", 250, "Canal Rd", "Kasur", "049-4", "0301");
        customer(12, "Ali Traders", 1500.5, "Main Rd", "Okara", "044-12", "0300-12");
        customer(40, "12 Stars", -20, "Mall Rd", "Lahore");
        customer(7, "Zahid's Shop", 10, "Chowk", "Multan");
        // The customers are stored before make(), and entry is used only after it. The focus
        // starts in Text8 so that a test moving it elsewhere really leaves the box.
        make();
        entry->setFocus("Text8");
    }
    // Enter does the lookup and, on a single match, moves the focus on. The handling for leaving
    // Text8 therefore runs as well, and the tests see the result of both.
    void typeAccount(const QString& text)
    {
        type("Text8", text);
        enter("Text8");
    }
};

} // namespace

// Qt Test runs the private slots; a slot ending in _data supplies the rows for the slot of the
// same name, which then runs once per row.
class CustomerSelectionTest : public QObject {
    Q_OBJECT
private slots:
    void lookup_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("nameLocked");
        // An empty list means that no picker may open, whether one customer was found or none.
        QTest::addColumn<QStringList>("pickerNames");
        QTest::addColumn<int>("oldAccNo");
        // One match fills the header; a named account locks the name box, 1 to 3 leave it open.
        // Account 12 found by its name does not list "12 Stars" when the focus leaves the box.
        QTest::newRow("name") << "ali"
                              << "12"
                              << "Ali Traders" << true << QStringList{} << 12;
        // The case differs from the stored name, and the apostrophe must reach the search as plain
        // text, not end a quoted string.
        QTest::newRow("apostrophe") << "ZAHID'S"
                                    << "7"
                                    << "Zahid's Shop" << true << QStringList{} << 7;
        QTest::newRow("counter 2") << "2"
                                   << "2"
                                   << "Cash Sale" << false << QStringList{} << 2;
        QTest::newRow("counter 3") << "3"
                                   << "3"
                                   << "Walk In" << false << QStringList{} << 3;
        // The lowest number beyond the counter accounts: with "counter 3" it pins both sides of
        // the limit for locking the name box.
        QTest::newRow("account 4") << "4"
                                   << "4"
                                   << "Akram" << true << QStringList{} << 4;
        // "12" finds account 12 and "12 Stars": the picker lists the names beginning with "12".
        // The box keeps the text, so leaving it for the picker names account 12.
        QTest::newRow("number and name") << "12"
                                         << "12"
                                         << "Ali Traders" << false << QStringList{"12 Stars"} << 12;
        // No match: the text stays, and the account read from it is its leading number.
        QTest::newRow("unknown number") << "999"
                                        << "999"
                                        << "" << false << QStringList{} << 999;
        // Account 1 has "XYZ" in its address and is still not found, so the address takes no part
        // in the search. With no leading number the account read is 0.
        QTest::newRow("unknown name") << "xyz"
                                      << "xyz"
                                      << "" << false << QStringList{} << 0;
        // Taken as a wildcard, "%" would fit all seven customers and open the picker.
        QTest::newRow("percent is no wildcard") << "%"
                                                << "%"
                                                << "" << false << QStringList{} << 0;
    }
    void lookup()
    {
        QFETCH(QString, typed);
        QFETCH(QString, account);
        QFETCH(QString, name);
        QFETCH(bool, nameLocked);
        QFETCH(QStringList, pickerNames);
        QFETCH(int, oldAccNo);
        Customers f;
        f.typeAccount(typed);
        QCOMPARE(f.text("Text8"), account);
        QCOMPARE(f.text("Text10"), name);
        QCOMPARE(f.screen().control("Text10").locked, nameLocked);
        QCOMPARE(f.entry->state().OldAccNo, oldAccNo);
        FlexGrid& grid = f.entry->picker();
        // Without a picker the expected name tells the two cases apart: a customer found sends the
        // focus to the first code cell, none found leaves it in Text8.
        if (pickerNames.isEmpty()) {
            QCOMPARE(f.entry->state().PickerMode, 0);
            QCOMPARE(f.screen().focus(), name.isEmpty() ? QString("Text8") : QString("Text1(0)"));
            return;
        }
        QCOMPARE(f.entry->state().PickerMode, 1);
        QVERIFY(f.screen().control("Frame9").visible);
        QCOMPARE(f.screen().focus(), QString("MSF2"));
        QStringList listed;
        // Row 0 holds the headings, so the customers start at row 1; column 2 is the name.
        for (int r = 1; r < grid.rows(); ++r)
            listed << grid.text(r, 2);
        QCOMPARE(listed, pickerNames);
        VZ_VERIFY_PROMPT(f.env);
    }

    void oneMatchShowsAccountDetails()
    {
        Customers f;
        f.screen().setText("Label12", "100.00");
        // The balance is added to the invoice's net and shown in whole rupees: 100 + 1500.50 =
        // 1600.50, which appears as "1601" in SBG1(16).
        f.entry->state().TotalNet = 100;
        f.typeAccount("ali");
        QCOMPARE(f.text("Label4(1)"), QString("Main Rd  Okara"));
        QCOMPARE(f.text("Label5"), QString("044-12"));
        QVERIFY(f.screen().control("Label26").visible);
        QCOMPARE(f.text("Label27"), QString("1500.50"));
        QCOMPARE(f.text("SBG1(16)"), QString("1601"));
    }

    // The picker shows the address without the city and the mobile number; the direct lookup
    // shows address and city and the phone number.
    void pickerHandsBackTheCustomer()
    {
        Customers f;
        // Only the beginning of a name counts: "Cash Sale" and "Walk In" also contain an "a" but
        // are not listed. Two customers and the heading make three rows.
        f.typeAccount("a"); // Akram, Ali Traders
        FlexGrid& grid = f.entry->picker();
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.text(0, 1), QString("AccNo"));
        // The balances as stored, to the paisa.
        QCOMPARE(grid.text(1, 5), QString("250.00"));
        QCOMPARE(grid.text(2, 5), QString("1500.50"));
        QCOMPARE(grid.colWidth(2), twipsToPixels(3000));
        // The picker opens on its first customer, shown in the detail boxes.
        QCOMPARE(grid.currentRow(), 1);
        QCOMPARE(f.text("TxtCd"), QString("4"));
        QCOMPARE(f.text("txtSTP"), QString("Kasur"));
        QCOMPARE(f.text("txtQty"), QString("250.00"));

        grid.setCurrentCell(0, 1); // the heading row hands nothing back
        QVERIFY(f.key("MSF2", Qt::Key_Return));
        QCOMPARE(f.entry->state().PickerMode, 1);

        grid.setCurrentCell(2, 1);
        // The test reports the row change itself; the detail boxes, filled for row 1 so far, must
        // now follow to row 2.
        f.entry->pickerRowChanged(2);
        QCOMPARE(f.text("txtName"), QString("Ali Traders"));
        QVERIFY(f.key("MSF2", Qt::Key_Return));
        QCOMPARE(f.text("Text8"), QString("12"));
        QCOMPARE(f.text("Text10"), QString("Ali Traders"));
        QVERIFY(f.screen().control("Text10").locked);
        QCOMPARE(f.text("Label4(1)"), QString("Main Rd"));
        QCOMPARE(f.text("Label5"), QString("0300-12"));
        QCOMPARE(f.text("Label27"), QString("1500.50"));
        QCOMPARE(f.entry->state().OldAccNo, 12);
        QCOMPARE(f.entry->state().PickerMode, 0);
        QVERIFY(!f.screen().control("Frame9").visible);
        QCOMPARE(f.screen().focus(), QString("Text1(0)"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // Escape still puts the current row's account into Text8, so the typed "a" becomes "12".
    // Unlike Enter, it returns the focus to the account box instead of going on to the lines.
    void escapeInPickerReturnsToAccountBox()
    {
        Customers f;
        f.typeAccount("a");
        f.entry->picker().setCurrentCell(2, 1);
        QVERIFY(f.key("MSF2", Qt::Key_Escape));
        QCOMPARE(f.text("Text8"), QString("12"));
        QCOMPARE(f.screen().focus(), QString("Text8"));
        QVERIFY(!f.screen().control("Frame9").visible);
    }

    // OldAccNo names the account a stored invoice was loaded with. While EditingOldInv is set, a
    // lookup changes the box to 12 but must leave 4 there; on a new invoice the same text sets
    // OldAccNo to 12.
    void editingKeepsOldAccount()
    {
        Customers f;
        f.entry->state().EditingOldInv = true;
        f.entry->state().OldAccNo = 4;
        f.typeAccount("ali");
        QCOMPARE(f.text("Text8"), QString("12"));
        QCOMPARE(f.entry->state().OldAccNo, 4);
    }

    void leavingAccountBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("empty: counter sale") << ""
                                             << "1"
                                             << "Counter Sale"
                                             << "HQJ XYZ";
        QTest::newRow("blanks: counter sale") << "  "
                                              << "1"
                                              << "Counter Sale"
                                              << "HQJ XYZ";
        // Leaving the box does the same lookup as Enter, and the address and city are joined by
        // two blanks.
        QTest::newRow("typed, no Enter") << "ali"
                                         << "12"
                                         << "Ali Traders"
                                         << "Main Rd  Okara";
        QTest::newRow("unknown") << "999"
                                 << "999"
                                 << ""
                                 << "";
    }
    void leavingAccountBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, account);
        QFETCH(QString, name);
        QFETCH(QString, address);
        Customers f;
        // Two distinct values, so that a mix-up of background and text colour would show.
        f.env.session().colours.set(InfoRow::InvoiceBackColor, 111);
        f.env.session().colours.set(InfoRow::InvoiceGridTextColor, 222);
        // The fixture has already put the focus in Text8. It goes away and comes back so that the
        // box takes the focus after the colours are set.
        f.entry->setFocus("Text9");
        f.entry->setFocus("Text8");
        QCOMPARE(f.screen().control("Text8").back, VbColour::Cyan);
        QCOMPARE(f.screen().control("Text8").fore, VbColour::Blue);
        QCOMPARE(f.screen().control("frmInv1").back, 111);
        f.type("Text8", typed);
        // No Enter was pressed: this move alone must do the lookup and put back the session's
        // colours.
        f.entry->setFocus("Combo1");
        QCOMPARE(f.text("Text8"), account);
        QCOMPARE(f.text("Text10"), name);
        QCOMPARE(f.text("Label4(1)"), address);
        QCOMPARE(f.screen().control("Text8").back, 111);
        QCOMPARE(f.screen().control("Text8").fore, 222);
    }

    void accountBoxKeys_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::newRow("End") << "Text8" << int(Qt::Key_End) << "Text9";
        QTest::newRow("Down") << "Text8" << int(Qt::Key_Down) << "Text1(3)";
        QTest::newRow("name box Up") << "Text10" << int(Qt::Key_Up) << "Text8";
        QTest::newRow("name box Down") << "Text10" << int(Qt::Key_Down) << "Text1(3)";
    }
    void accountBoxKeys()
    {
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(QString, focus);
        Customers f;
        // Down goes to the code cell of the current visible row, so 3 here gives Text1(3); a row
        // other than 0 shows that the row is really used.
        f.entry->state().CurVisRow = 3;
        f.entry->setFocus(box);
        QVERIFY(f.key(box, key));
        QCOMPARE(f.screen().focus(), focus);
    }

    void nameBoxEnterGoesToCodeCell()
    {
        Customers f;
        f.entry->setFocus("Text10");
        f.enter("Text10");
        QCOMPARE(f.screen().focus(), QString("Text1(0)"));
    }

    // The first F7 ticks Check2, shows the message and goes to the code cell of row 2. The second
    // clears the tick, with no message expected, and the focus stays in Text8.
    void f7TogglesReturnInvoice()
    {
        Customers f;
        f.entry->state().CurVisRow = 2;
        f.entry->setFocus("Text8");
        f.env.prompt.expectMessage("Return Stock", "Invoice will be returned");
        QVERIFY(f.key("Text8", Qt::Key_F7));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.text("Check2"), QString("1"));
        QCOMPARE(f.screen().focus(), QString("Text1(2)"));
        f.entry->setFocus("Text8");
        QVERIFY(f.key("Text8", Qt::Key_F7));
        QCOMPARE(f.text("Check2"), QString("0"));
        QCOMPARE(f.screen().focus(), QString("Text8"));
    }

    void f12StartsNewInvoice_data()
    {
        QTest::addColumn<bool>("unsavedLine");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("started");
        // No question is asked in this case, so answerYes has no effect.
        QTest::newRow("nothing to lose") << false << false << true;
        QTest::newRow("unsaved, No") << true << false << false;
        QTest::newRow("unsaved, Yes") << true << true << true;
    }
    void f12StartsNewInvoice()
    {
        QFETCH(bool, unsavedLine);
        QFETCH(bool, answerYes);
        QFETCH(bool, started);
        Customers f;
        f.make();
        f.entry->setFocus("Text8");
        if (unsavedLine) {
            // A line on the window together with InvSaved false is what makes F12 ask first.
            f.entry->state().LastLine = 1;
            f.entry->state().InvSaved = false;
            f.env.prompt.expectAsk("NOT Saved!", answerYes ? PromptAnswer::Yes : PromptAnswer::No,
                                   "This List is NOT saved!. Do You want to Refresh?");
        }
        QVERIFY(f.key("Text8", Qt::Key_F12));
        // A new invoice shows the grey "Status".
        QCOMPARE(f.text("Label40"), QString(started ? "Status" : ""));
        // With nothing to lose LastLine is 0 before and after, so there only Label40 shows that a
        // new invoice was started. After a No the line must still be counted.
        QCOMPARE(f.entry->state().LastLine, started ? 0 : 1);
        QCOMPARE(f.screen().focus(), QString("Text8"));
        VZ_VERIFY_PROMPT(f.env);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp, and it has
// to follow the class.
VZ_TEST(CustomerSelectionTest)
#include "tst_customer_selection.moc"
