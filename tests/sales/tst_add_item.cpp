/*
 * Tests adding a stock item and loading saved stock cards from the two frames shown over the
 * invoice, at two levels. AddItemTest calls the window's logic directly through AddItemFixture,
 * with messages answered by the test prompt. AddItemWindowTest sends real keys and clicks to the
 * window on screen and answers real message boxes. In both, the boxes are filled, Command4 or
 * Command7 does the work, and the test reads back database rows, focus and control state. An
 * expected message is queued before the action that raises it.
 */
#include "InvoiceFixture.h"
#include "InvoiceWindowRoad.h"
#include "support/TestMain.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// The invoice window's logic with item A1 in the master and two saved cards: card 7 of two
// lines and card 10005 of one.
struct AddItemFixture : InvoiceFixture {
    // The master item goes in before the cards that name it, and make() has to run before
    // showAddItem(), as there is no entry until then.
    AddItemFixture()
    {
        item("A1", "PANADOL", 10, 8, 10);
        cardLine(7, 2, "A1", "PANADOL", 4, 1, 10.0, 1.0);
        cardLine(7, 1, "A1", "PANADOL", 6, 0, 12.0, 0.0);
        cardLine(10005, 1, "A1", "PANADOL", 3, 0, 11.0, 0.5);
        make();
        entry->showAddItem();
    }
    // Every line has retail 15 and batch B7. The card's name hangs on its number: ALPHA for 7,
    // BETA for any other. No cost is stored, so a profit on a loaded line has to take its cost
    // from the stock row.
    void cardLine(int nbr, int sno, const QString& code, const QString& name, int stock, int bonus,
                  double stp, double stax)
    {
        insertRow(db(), "stcard",
                  {{"nbr", nbr},
                   {"SNO", sno},
                   {"ItemCode", code},
                   {"ItemName", name},
                   {"Stock", stock},
                   {"Bonus", bonus},
                   {"STP", stp},
                   {"Stax", stax},
                   {"retail", 15.0},
                   {"Batch", "B7"},
                   {"Name", nbr == 7 ? "ALPHA" : "BETA"}});
    }
    // Types each box and presses Enter in it, as far as the values go.
    void fill(const QStringList& values)
    {
        // Value k goes to box 13 + k, so seven values run from Text13 (code) to Text19 (bonus).
        // The focus is checked before typing, which proves that Enter in the box before moved it
        // on. A failed check leaves this helper only; the calling test goes on.
        for (int k = 0; k < values.size(); ++k) {
            const QString box = QStringLiteral("Text%1").arg(13 + k);
            QCOMPARE(screen().focus(), box);
            type(box, values[k]);
            enter(box);
        }
    }
    QStringList rows(const char* sql) { return queryRows(db(), sql); }
};

} // namespace

// The invoice window's "Add Item" and Load Card frames.
class AddItemTest : public QObject {
    Q_OBJECT
private slots:
    void addsTheItemAndItsStock_data()
    {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<QStringList>("cardLines");
        QTest::addColumn<bool>("addEnabled");
        // A bonus of 7 is typed without any stock: no card line is written, and Command4 stays
        // enabled after the add.
        QTest::newRow("no stock: the item only") << "0"
                                                 << "7" << QStringList{} << true;
        // The highest saved card is 10005, so the new line goes on 10006. Its total is 5 x (85 +
        // 2) = 435: stock times cost plus tax, with the bonus unit left out. Retail 100 less the
        // 15 percent in cdisc gives the cost of 85.
        QTest::newRow("stock: a card line on a new card")
            << "5"
            << "1"
            << QStringList{"0|10006|2026-03-14|N1|NEW "
                           "ITEM|100|85|15|85|5|1|120|0|0|435|0|2|Unknown"}
            << false;
    }
    void addsTheItemAndItsStock()
    {
        QFETCH(QString, stock);
        QFETCH(QString, bonus);
        QFETCH(QStringList, cardLines);
        QFETCH(bool, addEnabled);
        AddItemFixture f;
        // In order: code, name, cost, sale price, tax, stock, bonus. The name is typed in small
        // letters and expected back in capitals.
        f.fill({"N1", "new item", "85", "120", "2", stock, bonus});
        // Enter in the bonus box with no stock writes 0 there.
        QCOMPARE(f.text("Text19"), stock == "0" ? QString("0") : bonus);
        QCOMPARE(f.screen().focus(), QString("Command4"));
        f.env.prompt.expectMessage("Stock Added", "Item Added");
        f.entry->clicked("Command4");
        VZ_VERIFY_PROMPT(f.env);
        // The stock row is written in both cases, with the typed stock of 0 or 5; only the card
        // line depends on there being stock.
        QCOMPARE(f.rows("SELECT ItemName, Tradeprice, Perpr, STP, Stax, Stock, Retail, cdisc, "
                        "Track, Pack FROM stock WHERE ItemCode = 'N1'"),
                 QStringList{QString("NEW ITEM|85|85|120|2|%1|100|15|-1|10").arg(stock)});
        QCOMPARE(f.rows("SELECT SNO, nbr, dat, ItemCode, ItemName, retail, TP, cdisc, Per, Stock, "
                        "Bonus, STP, Disc, Party, Total, Cmp, Stax, Name FROM stcard "
                        "WHERE ItemCode = 'N1'"),
                 cardLines);
        QCOMPARE(f.screen().control("Command4").enabled, addEnabled);
        // Command8 empties the frame for the next item, and it is what enables Command4 again
        // after an add with stock.
        f.entry->clicked("Command8");
        QVERIFY(f.screen().control("Command4").enabled);
        QCOMPARE(f.screen().focus(), QString("Text13"));
        QCOMPARE(f.text("Text14"), QString());
    }

    void existingCodeWritesNothing()
    {
        AddItemFixture f;
        f.env.prompt.expectMessage("Code Exists", "Code : A1 already exists for : PANADOL");
        f.type("Text13", "A1");
        f.enter("Text13");
        QCOMPARE(f.screen().focus(), QString("Text13"));
        // Every box filled, the code still taken: refused at Add too.
        for (int k = 14; k <= 19; ++k)
            f.type(QStringLiteral("Text%1").arg(k), "5");
        // Only the title is given this time; the wording was checked at the Enter above.
        f.env.prompt.expectMessage("Code Exists");
        f.entry->clicked("Command4");
        VZ_VERIFY_PROMPT(f.env);
        // One item and three card lines are what the fixture put in, so neither refusal wrote a
        // row.
        QCOMPARE(f.rows("SELECT COUNT(*) FROM stock"), QStringList{"1"});
        QCOMPARE(f.rows("SELECT COUNT(*) FROM stcard"), QStringList{"3"});
    }

    void incompleteBoxTakesTheFocus_data()
    {
        QTest::addColumn<int>("emptied");
        QTest::addColumn<QString>("focus");
        QTest::newRow("name") << 14 << "Text14";
        // A cost of 0 counts as not filled in, so this row types 0 where the others leave their
        // box empty.
        QTest::newRow("cost 0") << 15 << "Text15";
        QTest::newRow("tax") << 17 << "Text17";
        QTest::newRow("bonus") << 19 << "Text19";
    }
    void incompleteBoxTakesTheFocus()
    {
        QFETCH(int, emptied);
        QFETCH(QString, focus);
        AddItemFixture f;
        f.type("Text13", "N2");
        // The texts are set without Enter, so no box is checked on the way and the refusal comes
        // from Command4 alone. All boxes but one hold 5, which makes that one the only reason to
        // refuse.
        for (int k = 14; k <= 19; ++k)
            f.type(QStringLiteral("Text%1").arg(k), k == emptied ? (k == 15 ? "0" : "") : "5");
        f.entry->clicked("Command4");
        // No message was queued: the refusal shows itself only by moving the focus.
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.screen().focus(), focus);
        QCOMPARE(f.rows("SELECT COUNT(*) FROM stock"), QStringList{"1"});
    }

    void emptyCodeAndClosing()
    {
        AddItemFixture f;
        f.env.prompt.expectMessage("Code ?", "Fill the code box, please");
        f.entry->clicked("Command4");
        VZ_VERIFY_PROMPT(f.env);
        QVERIFY(!f.screen().control("Text14").enabled);
        f.type("Text13", "N3");
        // 27 is the Escape character, sent here as a key press. Closing throws away the typed N3
        // and gives the focus back to the first invoice row.
        f.entry->keyPress("Text13", 27);
        QVERIFY(!f.screen().control("FrmAdd").visible);
        QCOMPARE(f.text("Text13"), QString());
        QCOMPARE(f.screen().focus(), QString("Text1(0)"));
    }

    void loadCardLoadsTheSelectedCards()
    {
        AddItemFixture f;
        f.entry->clicked("Command3");
        QCOMPARE(f.entry->cardEntries, (QStringList{"10005    BETA", "7    ALPHA"}));
        QCOMPARE(f.text("List1"), QString("10005    BETA\n7    ALPHA"));
        // A second press lists each card once, so no card can be loaded twice.
        f.entry->clicked("Command3");
        QCOMPARE(f.entry->cardEntries, (QStringList{"10005    BETA", "7    ALPHA"}));
        QCOMPARE(f.text("List1"), QString("10005    BETA\n7    ALPHA"));

        // The cards are listed but none is selected, so Command7 has to refuse and leave the frame
        // open for the next try.
        f.env.prompt.expectMessage("Card No.", "No Crad is selected");
        f.entry->clicked("Command7");
        VZ_VERIFY_PROMPT(f.env);

        // These are positions in cardEntries, not card numbers: 0 is card 10005 and 1 is card 7.
        // The lines are still expected with card 7 first, so the load does not follow the list's
        // order.
        f.entry->selectedCards = {0, 1};
        f.entry->clicked("Command7");
        VZ_VERIFY_PROMPT(f.env);
        const auto& lines = f.entry->lines();
        QStringList loaded;
        for (int r = 0; r < 3; ++r) {
            QStringList cells;
            for (int c = 0; c < 12; ++c)
                cells << lines.at(r, c);
            loaded << cells.join('|');
        }
        // Card 7 first, its lines by SNO; net = stock x (price + tax); profit = (price - cost)
        // x stock.
        QCOMPARE(loaded, (QStringList{"0|A1|PANADOL|6|0|12.00|72.00|0.00|24.00|0.00|15.00|B7",
                                      "1|A1|PANADOL|4|1|10.00|44.00|0.00|8.00|1.00|15.00|B7",
                                      "2|A1|PANADOL|3|0|11.00|34.50|0.00|9.00|0.50|15.00|B7"}));
        // Rows count from 0, so 3 is both the number of lines loaded and the next free row, where
        // the focus goes.
        QCOMPARE(f.entry->state().LastLine, 3);
        // 72 + 44 + 34.50, the nets of the three lines.
        QCOMPARE(f.entry->state().TotalNet, 150.5);
        QCOMPARE(f.text("Text1(2)"), QString("A1"));
        QCOMPARE(f.screen().focus(), QString("Text1(3)"));
        QCOMPARE(f.text("SBM1(1)"), QString("Items : 4 / 4"));
        QCOMPARE(f.text("Label40"), QString("Not Saved"));
        QVERIFY(!f.screen().control("Frame8").visible);
        QVERIFY(f.entry->cardEntries.isEmpty());
    }
};

// The Add Item frame by keys in the invoice window on screen.
class AddItemWindowTest : public QObject {
    Q_OBJECT
private slots:
    // A cost, sale price or tax beyond the limit money keeps to the paisa, or an opening stock
    // whose amount passes it, is refused by name and limit in its box; no item is added.
    void figureBeyondTheMoneyLimitIsRefused_data()
    {
        QTest::addColumn<QStringList>("typed"); // cost, price, tax, stock
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        const QString limit = " can not be more than 999,999,999,999.99.";
        // Cost and sale price are both over the limit here, and the message names the cost: it is
        // checked first.
        QTest::newRow("cost") << QStringList{"1000000000000", "1000000000001", "0", "5"}
                              << "The cost" + limit << "Text15";
        // Twenty-three nines would not fit a 64-bit integer either, so the refusal must not depend
        // on converting the text to one.
        QTest::newRow("sale price") << QStringList{"85", QString(23, '9'), "0", "5"}
                                    << "The sale price" + limit << "Text16";
        QTest::newRow("tax") << QStringList{"85", "120", "1000000000000", "5"} << "The tax" + limit
                             << "Text17";
        // Each figure alone is within the limit, 999,999,999,999.50 being just under it. Two units
        // at that cost come to 1,999,999,999,998, so the amount is refused and the focus goes to
        // the stock box.
        QTest::newRow("opening stock's amount")
            << QStringList{"999999999999", "999999999999.5", "0", "2"}
            << "The line's amount" + limit << "Text18";
    }
    void figureBeyondTheMoneyLimitIsRefused()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        QFETCH(QString, box);
        InvoiceWindowRoad r;
        r.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        keys::press(Qt::Key_F3);
        QCOMPARE(keys::focusName(), QString("Text13"));
        // The code and name go in front and a bonus of 0 behind, which makes the seven entries
        // that lead to Command4. No box stops an oversized figure on Enter; the refusal comes at
        // the button.
        for (const QString& text : QStringList{"N1", "new item"} + typed + QStringList{"0"})
            keys::typeEnter(text);
        QCOMPARE(keys::focusName(), QString("Command4"));
        // Queued before the Enter, because a real message box holds up the test's own code until
        // it is answered.
        r.boxes.expect("Amount ?", "OK", message);
        keys::enter();
        VZ_VERIFY_BOXES(r.boxes);
        QCOMPARE(keys::focusName(), box);
        QCOMPARE(r.rows("SELECT COUNT(*) FROM stock WHERE ItemCode = 'N1'"), QStringList{"0"});
        QCOMPARE(r.rows("SELECT COUNT(*) FROM stcard"), QStringList{"0"});
    }

    void addsAnItemByKeys()
    {
        InvoiceWindowRoad r;
        r.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        keys::press(Qt::Key_F3);
        QCOMPARE(keys::focusName(), QString("Text13"));
        QVERIFY(r.widget("FrmAdd")->isVisible());
        // An empty box does nothing on Enter.
        keys::enter();
        QCOMPARE(keys::focusName(), QString("Text13"));
        for (const char* typed : {"N1", "new item", "85", "120", "2", "5", "0"})
            keys::typeEnter(typed);
        QCOMPARE(keys::focusName(), QString("Command4"));
        r.boxes.expect("Stock Added", "OK", "Item Added");
        keys::enter();
        VZ_VERIFY_BOXES(r.boxes);
        QCOMPARE(r.rows("SELECT ItemName, Retail, Stock FROM stock WHERE ItemCode = 'N1'"),
                 QStringList{"NEW ITEM|100|5"});
        // This database has no cards yet, so the numbering starts at 1. The total is again 5 x (85
        // + 2).
        QCOMPARE(r.rows("SELECT nbr, Name, Total FROM stcard"), QStringList{"1|Unknown|435"});
        QVERIFY(!r.widget("Command4")->isEnabled());
        VZ_VERIFY_IN_STEP(r);
        keys::press(Qt::Key_Escape);
        QVERIFY(!r.widget("FrmAdd")->isVisible());
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        VZ_VERIFY_IN_STEP(r);
    }

    // Tab goes round the controls of the frame shown over the invoice, its buttons among them,
    // and never into the rows under it; Enter on the focused Close closes the frame.
    void tabStaysInTheFrameShownOverTheInvoice_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QStringList>("reached");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("after"); // the focus after the close; empty: the window's
        // The list names controls that Tab must reach, not all it may reach. Closing this frame
        // has a fixed place for the focus, the first code cell.
        QTest::newRow("Add Item") << "FrmAdd" << QStringList{"Text13", "Command8", "Command5"}
                                  << "Command5"
                                  << "Text1(0)";
        QTest::newRow("Load Card")
            << "Frame8" << QStringList{"List1", "Command7", "Command9"} << "Command9" << QString();
    }
    void tabStaysInTheFrameShownOverTheInvoice()
    {
        QFETCH(QString, frame);
        QFETCH(QStringList, reached);
        QFETCH(QString, close);
        QFETCH(QString, after);
        InvoiceWindowRoad r;
        r.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        // The two frames open differently: Add Item by F3, Load Card by a click on its button.
        if (frame == "FrmAdd")
            keys::press(Qt::Key_F3);
        else
            QTest::mouseClick(r.widget("Command3"), Qt::LeftButton);
        QVERIFY(r.widget(frame)->isVisible());
        QStringList walked;
        // Twelve presses are four times the three names a row lists, so the walk should pass the
        // last control and show whether Tab wraps round or escapes.
        for (int press = 0; press < 12; ++press) {
            keys::press(Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // A widget is not its own ancestor, so focus on the bare frame would fail here too.
            QVERIFY2(focus && r.widget(frame)->isAncestorOf(focus),
                     qPrintable("Tab went to " + keys::focusName()));
            walked << keys::focusName();
        }
        for (const QString& control : std::as_const(reached))
            QVERIFY2(walked.contains(control), qPrintable(walked.join(' ')));
        keys::press(Qt::Key_Backtab);
        QVERIFY(r.widget(frame)->isAncestorOf(QApplication::focusWidget()));
        // Walks on to the close button from wherever Backtab left the focus; it ends because the
        // walk above has already shown that Tab reaches this button.
        while (keys::focusName() != close) {
            keys::press(Qt::Key_Tab);
            // A key that found no widget with the keyboard would go round for ever.
            if (QTest::currentTestFailed())
                return;
        }
        keys::enter();
        QVERIFY(!r.widget(frame)->isVisible());
        QVERIFY(r.window->isAncestorOf(QApplication::focusWidget()));
        if (!after.isEmpty())
            QCOMPARE(keys::focusName(), after);
        VZ_VERIFY_BOXES(r.boxes);
        VZ_VERIFY_IN_STEP(r);
    }

    void loadsACardByTheList()
    {
        InvoiceWindowRoad r;
        // The card is saved before the window opens and has neither retail nor batch, so loading
        // must manage without them.
        insertRow(r.db(), "stcard",
                  {{"nbr", 7},
                   {"SNO", 1},
                   {"ItemCode", "A1"},
                   {"ItemName", "PANADOL"},
                   {"Stock", 2},
                   {"Bonus", 0},
                   {"STP", 10.0},
                   {"Stax", 2.0},
                   {"Name", "ALPHA"}});
        r.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        // No account has been typed: a card can be loaded while the focus is still in Text8.
        QTest::mouseClick(r.widget("Command3"), Qt::LeftButton);
        // List1 has to stay a QListWidget, as static_cast checks nothing at run time.
        auto* list = static_cast<QListWidget*>(r.widget("List1"));
        QCOMPARE(list->count(), 1);
        list->item(0)->setSelected(true);
        QTest::mouseClick(r.widget("Command7"), Qt::LeftButton);
        keys::settle();
        QCOMPARE(r.shown("Text1(0)"), QString("A1"));
        // 2 x (10 + 2) = 24.00, the card's own price and tax.
        QCOMPARE(r.shown("Text6(0)"), QString("24.00"));
        QCOMPARE(keys::focusName(), QString("Text1(1)"));
        QVERIFY(!r.widget("Frame8")->isVisible());
        VZ_VERIFY_BOXES(r.boxes);
        VZ_VERIFY_IN_STEP(r);
    }
};

// A new test class needs its own line here. The .moc include below has to stay, since these
// Q_OBJECT classes are declared in a .cpp file.
VZ_TEST(AddItemTest)
VZ_TEST(AddItemWindowTest)
#include "tst_add_item.moc"
