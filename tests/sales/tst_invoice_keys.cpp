/*
 * Drives the invoice entry code through SaleFixture by handing it keys and button clicks directly,
 * then checks the prompts, the screen state and the database rows that result. Expected questions
 * and messages are registered before the key that raises them and verified right after it. Actions
 * that belong to the surrounding window, such as opening another one or changing its size, arrive
 * through hooks, which the tests replace with counters or lists. The later tests look at saving
 * and at starting a new invoice: which connection does the work, what gets posted first and what
 * state is left behind.
 */
#include "SaleFixture.h"
#include "data/SqliteHandle.h"
#include "support/TestMain.h"

#include <QTest>
#include <sqlite3.h>

using namespace vz;
using namespace vz::sales;
using vz::test::SaleFixture;

namespace {

// Marks a row where no question is expected. The tests register a question only when the answer is
// 0 or more, so this must stay negative and the PromptAnswer values must not be.
const int kNone = -1;
const int kYes = int(PromptAnswer::Yes);
const int kNo = int(PromptAnswer::No);

} // namespace

// Qt Test runs a slot once for each row of the matching _data slot. Each test builds its own
// SaleFixture, so no row sees the lines, prompts or stored invoices of another.
class InvoiceKeysTest : public QObject {
    Q_OBJECT
private slots:
    // Without a line F4 stays silent, while F5 still answers that the invoice is saved. With a
    // saved line both refuse, each in its own words. With an unsaved line the question comes up
    // and No ends the save.
    void saveKeysRefuse_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("answer");      // "NOT Saved", -1 when not asked
        QTest::addColumn<QString>("message"); // under "Already Saved", "" for none
        QTest::newRow("F4 without a line") << int(Qt::Key_F4) << false << true << kNone << "";
        QTest::newRow("F5 without a line") << int(Qt::Key_F5) << false << true << kNone
                                           << "Invoice already Saved. Can not save again";
        QTest::newRow("F4 saved") << int(Qt::Key_F4) << true << true << kNone
                                  << "Invoice already Saved. Can not again";
        QTest::newRow("F5 saved") << int(Qt::Key_F5) << true << true << kNone
                                  << "Invoice already Saved. Can not save again";
        QTest::newRow("F4 No") << int(Qt::Key_F4) << true << false << kNo << "";
        QTest::newRow("F5 No") << int(Qt::Key_F5) << true << false << kNo << "";
    }
    void saveKeysRefuse()
    {
        QFETCH(int, key);
        QFETCH(bool, withLine);
        QFETCH(bool, saved);
        QFETCH(int, answer);
        QFETCH(QString, message);
        SaleFixture f;
        auto& e = f.open();
        if (withLine)
            f.sell("1", "A1", "1", "0");
        // The flag is set by hand, with nothing really saved. That is why InvPar must still be
        // empty at the end even in the rows that count as saved.
        e.state().InvSaved = saved;
        const int lastLine = e.state().LastLine;
        if (answer >= 0)
            f.env.prompt.expectAsk("NOT Saved", PromptAnswer(answer));
        if (!message.isEmpty())
            f.env.prompt.expectMessage("Already Saved", message);
        // CurVisRow names the code cell in use, so the same call serves the blank window and the
        // one that already has a line.
        QVERIFY(f.key(cellName(Cell::Code, e.state().CurVisRow), key));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.count("InvPar"), 0);
        // A refused save must also keep the typed lines, so the clerk can go on with the same
        // invoice.
        QCOMPARE(e.state().LastLine, lastLine);
    }

    // The account decides where the focus goes after a button. For account 1 it is Text10 after
    // Command6 and the next code cell after Command11; for account 12 it is Text8 after both.
    // Command6 and F4 print once, Command11 not at all.
    void saveCommands_data()
    {
        QTest::addColumn<QString>("command"); // a button, or "F4" in the code cell
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("prints");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Save and Print, counter sale") << "Command6"
                                                      << "1" << 1 << "Text10";
        QTest::newRow("Save Invoice, counter sale") << "Command11"
                                                    << "1" << 0 << "Text1(1)";
        QTest::newRow("Save and Print, credit sale") << "Command6"
                                                     << "12" << 1 << "Text8";
        QTest::newRow("F4, credit sale") << "F4"
                                         << "12" << 1 << "Text8";
        QTest::newRow("Save Invoice, credit sale") << "Command11"
                                                   << "12" << 0 << "Text8";
    }
    void saveCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, account);
        QFETCH(int, prints);
        QFETCH(QString, focus);
        SaleFixture f;
        f.ticks.ticked << "mnuAlDeb";
        auto& e = f.open();
        f.sell(account, "A1", "1", "0");
        // The buttons are clicked while another control holds the focus.
        e.setFocus("Text10");
        // F4 gets the same question as Command6 because it prints too; only Command11 asks about
        // saving alone.
        f.env.prompt.expectAsk("NOT Saved", PromptAnswer::Yes,
                               command == "Command11" ? "Do you want to save the List?"
                                                      : "Do you want to save and print the List?");
        // One line has been sold in row 0, so the code cell waiting for input is the one in row 1.
        if (command == "F4")
            QVERIFY(f.key("Text1(1)", Qt::Key_F4));
        else
            e.clicked(command);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.count("InvPar"), 1);
        QCOMPARE(f.prints, prints);
        if (command != "F4")
            QCOMPARE(f.screen().focus(), focus);
    }

    // The two rows sit on either side of the limit: with 9 windows counted another may open, with
    // 10 the key brings a message instead.
    void f1OpensAFurtherWindow_data()
    {
        QTest::addColumn<int>("windowsOpened");
        QTest::addColumn<bool>("opens");
        QTest::newRow("ninth window") << 9 << true;
        QTest::newRow("tenth window") << 10 << false;
    }
    void f1OpensAFurtherWindow()
    {
        QFETCH(int, windowsOpened);
        QFETCH(bool, opens);
        SaleFixture f;
        int opened = 0;
        f.hooks.newWindow = [&] {
            ++opened;
        };
        auto& e = f.open();
        // Set after open(), because opening a window changes this count itself. Set earlier, the
        // number F1 meets would no longer be the one given in the row.
        f.env.session().globals.invoiceWindowCount = windowsOpened;
        if (!opens)
            f.env.prompt.expectMessage("Sorry!", "Sorry! You have 5 Customers open");
        e.setFocus("Text1(0)");
        QVERIFY(f.key("Text1(0)", Qt::Key_F1));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(opened, opens ? 1 : 0);
    }

    // The limit counts the windows open now: ten opened and closed one after the other leave
    // room for the next.
    void aClosedInvoiceWindowMakesRoomForAnother()
    {
        SaleFixture f;
        // Twelve rounds go past the limit of ten. If closing left the count standing, the second
        // round would already read 2 instead of 1, and the F1 below would be refused.
        for (int i = 0; i < 12; ++i) {
            f.open();
            QCOMPARE(f.env.session().globals.invoiceWindowCount, 1);
            QCOMPARE(f.text("Lb2(0)"), QString("New Customer (1 of 5)"));
            // Destroying the entry is what closes the window here; its count must be given back at
            // that moment.
            f.entry.reset();
            QCOMPARE(f.env.session().globals.invoiceWindowCount, 0);
        }
        int opened = 0;
        f.hooks.newWindow = [&] {
            ++opened;
        };
        auto& e = f.open();
        e.setFocus("Text1(0)");
        QVERIFY(f.key("Text1(0)", Qt::Key_F1));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(opened, 1);
    }

    void windowSizeKeys()
    {
        SaleFixture f;
        // Both hooks write to one list, so the comparison proves the order as well as that each
        // key calls its own hook exactly once.
        QStringList calls;
        f.hooks.maximise = [&] {
            calls << "maximise";
        };
        f.hooks.minimise = [&] {
            calls << "minimise";
        };
        auto& e = f.open();
        e.setFocus("Text1(0)");
        QVERIFY(f.key("Text1(0)", Qt::Key_PageUp));
        QVERIFY(f.key("Text1(0)", Qt::Key_PageDown));
        QCOMPARE(calls, QStringList({"maximise", "minimise"}));
    }

    void purchaseOrderTakesAnItemOnce()
    {
        SaleFixture f;
        auto& e = f.open();
        f.sell("1", "A1", "1", "0");
        // Qt reports a key of the number pad with KeypadModifier, so the combination is Ctrl with
        // the pad's plus.
        const Qt::KeyboardModifiers ctrlPad = Qt::ControlModifier | Qt::KeypadModifier;
        e.setFocus("Text1(0)");
        QVERIFY(f.key("Text1(0)", Qt::Key_Plus, ctrlPad));
        QCOMPARE(test::queryRows(f.db(), "SELECT ItemCode, ItemName, Qty, Per FROM PerOrder"),
                 QStringList{"A1|PANADOL|10|0"});
        // The item now has its row in PerOrder, so the same key must bring the message and leave
        // the count at 1.
        f.env.prompt.expectMessage("Entered", "Item is already entered");
        QVERIFY(f.key("Text1(0)", Qt::Key_Plus, ctrlPad));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.count("PerOrder"), 1);
    }

    // The code is matched without regard to case: "a1" finds the line of A1. A code that is on no
    // line leaves the frame closed and the focus where it was.
    void f2OpensTheQuantityChange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("code of a line, other case") << "a1" << true;
        QTest::newRow("code of no line") << "ZZ" << false;
    }
    void f2OpensTheQuantityChange()
    {
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        SaleFixture f;
        auto& e = f.open();
        f.sell("1", "A1", "3", "0");
        // Hidden first, so that finding the frame visible afterwards can only be the work of F2.
        f.screen().setVisible("Frame6", false);
        f.type("Text1(1)", typed);
        QVERIFY(f.key("Text1(1)", Qt::Key_F2));
        QCOMPARE(f.screen().control("Frame6").visible, opens);
        QCOMPARE(f.screen().focus(), QString(opens ? "TextQ" : "Text1(1)"));
        if (opens) {
            // Label36 repeats the code as typed, "a1" and not "A1", while the name and the
            // quantity 3 come from the line that was found.
            QCOMPARE(f.text("Label36"), typed);
            QCOMPARE(f.text("Label37"), QString("PANADOL"));
            QCOMPARE(f.text("Label38"), QString("0"));
            QCOMPARE(f.text("TextQ"), QString("3"));
        }
        Q_UNUSED(e);
    }

    // Three presses show, hide and show the panels again. The gate is asked once over all of them,
    // so a window that has passed it can show its panels again without another question.
    void capsLockTogglesThisWindowsPanels()
    {
        SaleFixture f;
        int gates = 0;
        f.hooks.profitGate = [&] {
            ++gates;
            return true;
        };
        auto& e = f.open(); // the panels start hidden
        // A second entry on the same session, ticks and hooks. Its panel must stay hidden when the
        // first window's appears, which fails if the visibility is kept in anything the two share.
        sales::InvoiceEntry other(f.env.session(), f.ticks, f.hooks);
        other.open();
        e.setFocus("Text1(0)");
        QVERIFY(f.key("Text1(0)", Qt::Key_CapsLock));
        QVERIFY(f.screen().control("SBG1(12)").visible);
        QVERIFY(!other.screen().control("SBG1(12)").visible);
        QVERIFY(f.key("Text1(0)", Qt::Key_CapsLock));
        QVERIFY(!f.screen().control("SBG1(12)").visible);
        QVERIFY(f.key("Text1(0)", Qt::Key_CapsLock));
        QVERIFY(f.screen().control("SBG1(3)").visible);
        QCOMPARE(gates, 1);
    }

    // A question comes only when an unsaved line would be lost. A blank invoice is replaced at
    // once, and the answer No leaves everything as it stood.
    void f12StartsANewInvoice_data()
    {
        QTest::addColumn<bool>("unsavedLine");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("started");
        QTest::newRow("nothing to lose") << false << kNone << true;
        QTest::newRow("unsaved, Yes") << true << kYes << true;
        QTest::newRow("unsaved, No") << true << kNo << false;
    }
    void f12StartsANewInvoice()
    {
        QFETCH(bool, unsavedLine);
        QFETCH(int, answer);
        QFETCH(bool, started);
        SaleFixture f;
        auto& e = f.open();
        if (unsavedLine)
            f.sell("12", "A1", "1", "0");
        // The cell is remembered before the key: row 0 on a blank window, row 1 after a sale.
        // After No the focus must still be in it.
        const QString cell = cellName(Cell::Code, e.state().CurVisRow);
        e.setFocus(cell);
        if (answer >= 0)
            f.env.prompt.expectAsk("NOT Saved!", PromptAnswer(answer),
                                   "This List is NOT saved!. Do You want to Refresh?");
        QVERIFY(f.key(cell, Qt::Key_F12));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().LastLine, started ? 0 : 1);
        // A new, empty invoice counts as saved, so InvSaved is true exactly when the refresh went
        // through; after No the line is still unsaved.
        QCOMPARE(e.state().InvSaved, started);
        QCOMPARE(f.screen().focus(), started ? QString("Text8") : cell);
        if (started) {
            QCOMPARE(f.text("Label40"), QString("Status"));
            QCOMPARE(f.screen().control(cell).back,
                     f.env.session().colours.of(InfoRow::InvoiceGridBackColor));
        }
    }

    // The save's commit waits until the disk holds the invoice, which a busy disk makes long: the
    // save runs on the worker's connection while the window's thread keeps the windows alive.
    // The window's own connection writes none of it (SQLite counts each connection's changes).
    void saveRunsBesideTheWindow()
    {
        SaleFixture f;
        f.ticks.ticked << "mnuAlCr";
        Database& db = f.db();
        auto& e = f.open();
        f.sell("12", "A1", "3", "10");
        sqlite3* window = sqliteHandle(db.qt());
        // Read after the line is typed, so that only writes made during the save could move it.
        // Without a native handle the counter can't be read and the comparison below is skipped.
        const qint64 changed = window ? sqlite3_total_changes64(window) : 0;
        const qsizetype before = f.env.prompt.waits().size();
        f.saveWithF5();
        QVERIFY(e.state().InvoiceStored);
        QCOMPARE(f.env.prompt.waits().size(), before + 1);
        QCOMPARE(f.env.prompt.waits().last().title, QString("Sale Invoice"));
        if (window)
            QCOMPARE(sqlite3_total_changes64(window), changed);
        // Read through the window's own connection, so this also proves that the save has been
        // committed and is visible there. The join gives a row only if both the line and its
        // ledger entry were stored.
        QCOMPARE(test::queryRows(db,
                                 "SELECT i.ItemCode, i.Qty, a.Accno FROM Invoice i, AccDet a "
                                 "WHERE i.InvNo = ? AND a.Invno = i.InvNo",
                                 {e.state().CurInvNo}),
                 QStringList{"A1|3|12"});
        QCOMPARE(f.text("Label40"), QString("Saved"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // A new invoice first looks for credit invoices left without their ledger row, a search of
    // the history's invoices: it runs on the worker's connection while the window's thread keeps
    // the windows alive, and what it finds is posted before the new invoice starts.
    void newInvoiceLooksForUnpostedInvoicesBesideTheWindow()
    {
        SaleFixture f;
        Database& db = f.db();
        auto& e = f.open();
        // Inserted after open(), so the NewInv() call below is the first to meet them. Invoice 7
        // has nothing received and no AccDet row.
        test::insertRow(db, "InvPar",
                        {{"InvNo", 7}, {"AccNo", 12}, {"dat", f.env.clock.today()}, {"Rec", 0.0}});
        test::insertRow(db, "Invoice", {{"InvNo", 7}, {"ItemCode", "A1"}, {"Net", 12.0}});
        const qsizetype before = f.env.prompt.waits().size();
        e.NewInv();
        QCOMPARE(f.env.prompt.waits().size(), before + 1);
        QCOMPARE(f.env.prompt.waits().last().title, QString("Invoice Posting"));
        // The posted amount is the Net of the invoice's line, 12, charged to account 12.
        QCOMPARE(test::queryRows(db, "SELECT Accno, CurrAmt FROM AccDet WHERE Invno = 7"),
                 QStringList{"12|12"});
        VZ_VERIFY_PROMPT(f.env);
    }

    void newInvoiceClearsTheWindow()
    {
        SaleFixture f;
        f.ticks.ticked << "mnuAlCr";
        Database& db = f.db();
        // Accounts 1, 2 and 3 start with balances of 25, 40 and -15, so the reset to 0 further
        // down is tested on positive and negative figures.
        f.customer(2, "CASH", 40);
        f.customer(3, "WALK IN", -15);
        db.exec("UPDATE customer SET BALANCE = 25 WHERE AccNo = 1");
        const QDate today = f.env.clock.today();
        // Today: a return of invoice -4 (profit 2) and a credit invoice 7 without its ledger row.
        test::insertRow(db, "InvPar", {{"InvNo", -4}, {"AccNo", 1}, {"dat", today}});
        test::insertRow(db, "Invoice", {{"InvNo", -4}, {"ItemCode", "A1"}, {"profit", 2.0}});
        test::insertRow(db, "InvPar", {{"InvNo", 7}, {"AccNo", 12}, {"dat", today}, {"Rec", 0.0}});
        test::insertRow(
            db, "Invoice",
            {{"InvNo", 7}, {"ItemCode", "A1"}, {"Qty", 1}, {"Net", 12.0}, {"profit", 5.0}});
        auto& e = f.open();
        f.sell("12", "A1", "3", "10");
        f.saveWithF5();
        // Invoice 7 is the highest number stored, so this sale gets 8 and the invoice started
        // after it gets 9.
        QCOMPARE(e.state().CurInvNo, 8);
        // Invoice 7 brings a profit of 5 and the sale just saved 3, which makes 8; the return's 2
        // taken off leaves 6. After NewInv() the same label shows the full 8.
        QCOMPARE(f.text("SBG1(14)"), QString("6")); // today's sales less today's return

        e.NewInv();
        VZ_VERIFY_PROMPT(f.env);
        // The balances of 1, 2 and 3 are cleared, while credit account 12 keeps what it owes.
        QCOMPARE(test::queryRows(db, "SELECT AccNo, BALANCE FROM customer ORDER BY AccNo"),
                 QStringList({"1|0", "2|0", "3|0", "12|545"}));
        QCOMPARE(test::queryRows(db, "SELECT CurrAmt FROM AccDet WHERE Invno = 7"),
                 QStringList{"12"});
        QCOMPARE(e.state().CurInvNo, 9);
        QCOMPARE(f.text("Label16"), QString("Inv # :9"));
        QCOMPARE(f.text("SBG1(14)"), QString("8")); // today's sales, the return left out
        QCOMPARE(f.text("Label40"), QString("Status"));
        QCOMPARE(f.text("Text11"), QString("Recovery"));
        QCOMPARE(f.text("Label12"), QString("0.00"));
        QCOMPARE(f.text("Label26"), QString("Prev Balance:"));
        QVERIFY(!f.screen().control("Label26").visible);
        QCOMPARE(f.text("Label27"), QString());
        QCOMPARE(f.text("Label5"), QString("0"));
        QCOMPARE(f.text("Text8"), QString());
        QCOMPARE(f.text("SBM1(1)"), QString("Items : 0 / 0"));
        QCOMPARE(f.text("Label14"), today.toString("dd - MM - yyyy"));
        QCOMPARE(f.text("Text1(0)"), QString());
        QVERIFY(f.screen().control("Text1(0)").enabled);
        // Only the first row accepts a code on a blank invoice. The second is disabled and also
        // taken out of the Tab order, though the earlier sale had been using it.
        QVERIFY(!f.screen().control("Text1(1)").enabled);
        QVERIFY(!f.screen().control("Text1(1)").tabStop);
        // The line data behind the grid must be emptied along with the cells, or the old item
        // would still belong to the new invoice.
        QCOMPARE(e.lines().at(0, ColCode), QString());
        QVERIFY(e.state().InvSaved);
        QVERIFY(!e.state().LinesLocked);
        QCOMPARE(e.state().LastLine, 0);
        QCOMPARE(e.state().CurRow, 0);
        QCOMPARE(e.state().TotalNet, 0.0);
        QVERIFY(f.screen().control("Command1").enabled);
    }
};

// The class has Q_OBJECT but is declared in a .cpp, so the moc output has to be included after it
// for its slots to be found.
VZ_TEST(InvoiceKeysTest)
#include "tst_invoice_keys.moc"
