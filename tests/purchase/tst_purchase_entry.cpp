// The purchase entry logic on the shared fixture: supplier, lookup, the cells' Enter chain and
// the row commit, without widgets.

#include "PurchaseFixture.h"
#include "support/RecordingPresenter.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::purchase;
using vz::test::PurchaseFixture;

// Drives the purchase entry object directly: texts, keys and clicks go in through PurchaseFixture,
// and cells, labels, focus, card lines and database rows are read back. Each test builds its own
// fixture, then calls make to open the entry in one window variant; whatever the load has to see
// must be in place before that call. Questions and messages are scripted on the prompt before the
// step that raises them. A test with a _data twin runs once per row, and its QFETCH names and
// types must match the columns. The number in a cell's name is the visible row, not the card line.
class PurchaseEntryTest : public QObject {
    Q_OBJECT
private slots:
    // The reference walk through the detailed window, one line typed cell by cell. Other tests
    // count on its figures: 10 bought at 100 less 5 % is 950, and tax of 1.5 on each of the 12
    // units, the 2 bonus units included, adds 18, which gives 968.00.
    void supplierThenLineOfA1()
    {
        PurchaseFixture f;
        f.make();
        // The new card takes the number after the fixture's stored card 40.
        QCOMPARE(f.text("Label10"), QString("Card # : 41"));
        QCOMPARE(f.focus(), QString("Text1"));
        f.typeEnter("12");
        QCOMPARE(f.text("Label13"), QString("AL-NOOR TRADERS ( MAIN ROAD )"));
        // The balance owed before this purchase; the sum checked in Label5 further down starts
        // from it.
        QCOMPARE(f.text("SB1(7)"), QString("1500"));
        QCOMPARE(f.text("Label8"), QString("1700"));
        QCOMPARE(f.entry->state().CardSupplierNo, 12);
        QCOMPARE(f.focus(), QString("Txt1(0)"));

        f.typeEnter("A1");
        QCOMPARE(f.text("Txt3(0)"), QString("100.00"));
        // Until the discount is entered, the price cell shows the item's present cost, and Label7
        // says so with C.Price. The same cell turns into the sale price later, so a check on it
        // depends on how far the line has been typed.
        QCOMPARE(f.text("Txt8(0)"), QString("50.00"));
        QCOMPARE(f.text("Label7"), QString("C.Price"));
        QCOMPARE(f.text("SB1(5)"), QString("Qty: 20"));
        QCOMPARE(f.focus(), QString("Txt11(0)"));

        f.typeEnter("B7");
        QCOMPARE(f.focus(), QString("Txt10(0)"));
        // Two bare Enters accept the retail price and the company discount as the lookup filled
        // them in. The trade price is worked out from these two, so the check comes after both.
        f.enter();
        f.enter();
        QCOMPARE(f.focus(), QString("Txt3(0)"));
        QCOMPARE(f.text("Txt3(0)"), QString("100.00")); // 125 less 20 %
        f.enter();
        f.typeEnter("10");
        f.typeEnter("2");
        f.typeEnter("1.5");
        // The cell rewrites the typed 1.5 with two decimals when it is left.
        QCOMPARE(f.text("Txt12(0)"), QString("1.50"));
        f.typeEnter("5");
        // Leaving the discount cell switches the price cell from cost to sale price: the label
        // changes and 110.00 replaces the 50.00 shown since the lookup.
        QCOMPARE(f.text("Label7"), QString("S.Price"));
        QCOMPARE(f.text("Txt8(0)"), QString("110.00"));
        f.enter();

        QCOMPARE(f.text("Txt6(0)"), QString("968.00"));
        QCOMPARE(f.text("Label6"), QString("968.00"));
        // The supplier's balance with this card added: 1500 + 968 = 2468.
        QCOMPARE(f.text("Label5"), QString("2468"));
        QCOMPARE(f.text("Label4"), QString("Items : 1"));
        QCOMPARE(f.text("Label20"), QString("NOT SAVED"));
        // The committed line is read from the array and not from the cells, since the array holds
        // what the row does not show, such as the cost and stock found at lookup.
        const CardLine& line = f.entry->lines()[0];
        QCOMPARE(line[Col::Name], QString("Panadol"));
        QCOMPARE(line[Col::Batch], QString("B7"));
        // Cost and stock as they were before this purchase, 50 and 20, kept with the line; the 12
        // units now bought are not in them.
        QCOMPARE(line[Col::PriorCost], QString("50"));
        QCOMPARE(line[Col::PriorUnits], QString("20"));
        // The commit moves the cursor to the code cell of the next row, ready for another item.
        QCOMPARE(f.focus(), QString("Txt1(1)"));
        // Restoring an autosaved card is offered on an empty card; the button goes off once a line
        // is committed.
        QVERIFY(!f.entry->screen().control("CmdRestore").enabled);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The cost question: a sale price not above the unit cost 950 / 12 asks; No commits nothing.
    void saleBelowCost_data()
    {
        // The rows sit close around 950 / 12 = 79.1667. A price of 79.17 is just above it and
        // passes, though the message shows the cost rounded to the same 79.17. That 80 passes too
        // shows the tax is left out of this cost: with it, 968 / 12 = 80.67 would be above 80.
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("answer"); // -1: no question
        QTest::addColumn<int>("lines");
        QTest::newRow("75, No") << "75" << int(PromptAnswer::No) << 0;
        QTest::newRow("75, Yes") << "75" << int(PromptAnswer::Yes) << 1;
        QTest::newRow("79.17 is above") << "79.17" << -1 << 1;
        QTest::newRow("80") << "80" << -1 << 1;
    }
    void saleBelowCost()
    {
        QFETCH(QString, price);
        QFETCH(int, answer);
        QFETCH(int, lines);
        PurchaseFixture f;
        f.make();
        f.typeEnter("12");
        // A question is scripted just for the rows that expect one, so the price of 79.17 has to
        // go through without any prompt.
        if (answer >= 0)
            f.env.prompt.expectAsk("Lesser STP", PromptAnswer(answer),
                                   "Sale TP should not be less than Cost Price. Correct it "
                                   "Please\r\nAverage Cost Price = 79.17");
        // Types the whole line with the fixture's usual figures and this sale price; the last
        // Enter tries to commit the row and raises the question.
        f.typeLineOfA1(price);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.entry->state().LineCount, lines);
        // After No the cursor stays in the price cell for a correction, and neither the array nor
        // the card total has taken anything from the row.
        if (lines == 0) {
            QCOMPARE(f.focus(), QString("Txt8(0)"));
            QCOMPARE(f.text("Label6"), QString("0.00"));
            QVERIFY(f.entry->lines()[0][Col::Code].isEmpty());
        }
    }

    // In the price cell a minus is a command: the number typed before it is a percentage taken off
    // the retail price. With retail 200 and 10 typed, the cell becomes 200 less 10 % = 180.00.
    void minusGivesRetailLessPercent()
    {
        PurchaseFixture f;
        f.make();
        f.entry->textTyped("Txt10(0)", "200");
        f.entry->textTyped("Txt8(0)", "10");
        // A result of 0 means the key is used up, so no minus sign reaches the text.
        QCOMPARE(f.entry->keyPress("Txt8(0)", '-'), 0);
        QCOMPARE(f.text("Txt8(0)"), QString("180.00"));
    }

    // The trade price is the retail price less the company discount. 125 less 80 % is 25.00, 125
    // less 80.01 % is 24.9875, shown as 24.99, and 120 less 25 % is 90.00. The limit itself, 80,
    // is still allowed.
    void companyDiscountLimit_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("warned");
        QTest::addColumn<QString>("tp");
        QTest::newRow("80 passes") << "80" << false << "25.00";
        QTest::newRow("80.01 warns") << "80.01" << true << "24.99";
        QTest::newRow("25 of 120") << "25" << false << "90.00";
    }
    void companyDiscountLimit()
    {
        QFETCH(QString, discount);
        QFETCH(bool, warned);
        QFETCH(QString, tp);
        PurchaseFixture f;
        f.make();
        // The expected trade price tells which retail price the row needs: 120 for the 90.00 row,
        // 125 for the other two.
        f.entry->textTyped("Txt10(0)", tp == "90.00" ? "120" : "125");
        f.entry->setFocus("Txt9(0)");
        f.entry->textTyped("Txt9(0)", discount);
        if (warned)
            f.env.prompt.expectMessage("Extra Large", "Extra Large Discount !!!");
        // Moving the focus out of the discount cell triggers both the calculation and the limit
        // check.
        f.entry->setFocus("Txt3(0)");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.text("Txt3(0)"), tp);
        // Above the limit the focus is sent back to the discount cell, yet the trade price has
        // been worked out from the large discount all the same.
        QCOMPARE(f.focus(), QString(warned ? "Txt9(0)" : "Txt3(0)"));
    }

    // A text is matched against company names and a number against codes as well. Lists come in
    // name order, so 12 STAR (13) stands before BETA (12). Company 0 joins the list for a typed
    // text but not for the numbers tried here. A single match opens no list.
    void companySearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed"); // empty: one match taken at once
        QTest::addColumn<QString>("cell");
        QTest::newRow("12: its code and a name")
            << "12" << QStringList{"13    \t12 STAR", "12    \tBETA"} << "12";
        QTest::newRow("ab: names in any case, and 0")
            << "ab" << QStringList{"6    \tABACUS", "5    \tABC LTD", "0    \tGeneral"} << "ab";
        QTest::newRow("5: one") << "5" << QStringList{} << "5";
        QTest::newRow("a%e: wildcard kept")
            << "a%e" << QStringList{"1    \tACME", "0    \tGeneral"} << "a%e";
        QTest::newRow("o'n: a quote in the name")
            << "o'n" << QStringList{"0    \tGeneral", "8    \tO'NEIL"} << "o'n";
        QTest::newRow("17: a company without a name") << "17" << QStringList{} << "17";
    }
    void companySearch()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QFETCH(QString, cell);
        PurchaseFixture f;
        // The added companies are chosen to collide: one whose name begins with another's code,
        // two that share their first letters, and one with a quote, which must not break the
        // search.
        for (const auto& [sno, name] : QList<QPair<int, QString>>{
                 {12, "BETA"}, {13, "12 STAR"}, {5, "ABC LTD"}, {6, "ABACUS"}, {8, "O'NEIL"}})
            test::insertRow(f.db(), "company", {{"SNO", sno}, {"NAME", name}});
        // A null name must not keep a company from being found by its code.
        test::insertRow(f.db(), "company", {{"SNO", 17}, {"NAME", Value::null()}});
        f.make();
        f.entry->setFocus("Txt13(0)");
        f.typeEnter(typed);
        QCOMPARE(f.entry->listItems("List1"), listed);
        QCOMPARE(f.text("Txt13(0)"), cell);
        // With a single match the focus goes straight to the retail cell; with several it waits in
        // the list.
        QCOMPARE(f.focus(), QString(listed.isEmpty() ? "Txt10(0)" : "List1"));
        if (!listed.isEmpty()) {
            f.entry->listRowChanged("List1", 0);
            f.entry->keyPress("List1", 27); // Esc picks as Enter does
            // The expected code is what stands before the first space of the list row, so the
            // check follows the row picked and not the text typed.
            QCOMPARE(f.text("Txt13(0)"), listed.first().left(listed.first().indexOf(' ')));
            QCOMPARE(f.focus(), QString("Txt10(0)"));
            QVERIFY(!f.entry->screen().control("List1").visible);
        }
    }

    // A company whose code has six digits, beside one whose code is its first five: the pick
    // puts the whole code in the cell, so the card's line is stored under the company chosen.
    void pickedCompanyKeepsItsWholeCode()
    {
        PurchaseFixture f;
        test::insertRow(f.db(), "company", {{"SNO", 12345}, {"NAME", "MINI LABS"}});
        test::insertRow(f.db(), "company", {{"SNO", 123456}, {"NAME", "MEGA LABS"}});
        f.make();
        f.entry->setFocus("Txt13(0)");
        f.typeEnter("m");
        // The row is looked up by its text because the search for m may bring other companies with
        // it, and their places in the list are not what this test is about.
        const QStringList listed = f.entry->listItems("List1");
        QVERIFY(listed.contains("12345    \tMINI LABS"));
        // In a list row the code is followed by four spaces and a tab whatever its length. A pick
        // that cut the code at a fixed width of five would return 12345, which is the other
        // company.
        const int mega = int(listed.indexOf("123456    \tMEGA LABS"));
        QVERIFY(mega >= 0);
        f.entry->listRowChanged("List1", mega);
        f.entry->keyPress("List1", 13);
        QCOMPARE(f.text("Txt13(0)"), QString("123456"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // A supplier whose account has eight digits, beside one whose account is its first seven:
    // the pick takes the supplier chosen.
    void pickedSupplierKeepsItsWholeAccount()
    {
        PurchaseFixture f;
        test::insertRow(f.db(), "Topay",
                        {{"AccNo", 1234567}, {"Name", "SEVEN TRADERS"}, {"AMT", 0.0}});
        test::insertRow(f.db(), "Topay",
                        {{"AccNo", 12345678}, {"Name", "SEVENTY TRADERS"}, {"AMT", 0.0}});
        f.make();
        f.entry->setFocus("Text1");
        f.typeEnter("seven");
        QCOMPARE(f.focus(), QString("List2"));
        // The supplier list is read as one text with a line for each row, so the position after
        // splitting is the row number that listRowChanged takes.
        const int row = f.text("List2").split('\n').indexOf("12345678      SEVENTY TRADERS");
        QVERIFY(row >= 0);
        f.entry->listRowChanged("List2", row);
        f.entry->keyPress("List2", 13);
        QCOMPARE(f.text("Text1"), QString("12345678"));
        // The name is checked beside the number, since a shortened account would quietly load
        // SEVEN TRADERS. The empty brackets stand for the address this supplier was stored
        // without.
        QCOMPARE(f.text("Label13"), QString("SEVENTY TRADERS (  )"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // A code that matches nothing is answered with a message; the cell is left holding a single
    // space, and the focus stays for another try.
    void companyNotFound()
    {
        PurchaseFixture f;
        f.make();
        f.entry->setFocus("Txt13(0)");
        f.env.prompt.expectMessage("Company not found", "Company with code : 99 not found");
        f.typeEnter("99");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.text("Txt13(0)"), QString(" "));
        QCOMPARE(f.focus(), QString("Txt13(0)"));
    }

    // The short window searches on every Enter in the company cell, an empty one too (then every
    // named company and company 0 match); one match goes on to the cost cell, as a pick does.
    void shortCompanyAlwaysSearches_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed"); // empty: one match taken at once
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("company"); // status-bar panel 4 afterwards
        QTest::newRow("empty: every company")
            << "" << QStringList{"1    \tACME", "0    \tGeneral"} << "1"
            << "ACME";
        QTest::newRow("1: ACME by its code") << "1" << QStringList{} << "1"
                                             << "ACME";
        QTest::newRow("0: General by its code") << "0" << QStringList{} << "0"
                                                << "General";
    }
    void shortCompanyAlwaysSearches()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QFETCH(QString, cell);
        QFETCH(QString, company);
        PurchaseFixture f;
        f.make(Variant::Short);
        f.entry->setFocus("Txt13(0)");
        f.typeEnter(typed);
        QCOMPARE(f.entry->listItems("List1"), listed);
        // A list appears for the empty text alone. Its first row is ACME, as the names are in
        // order, so picking row 0 gives code 1 and not 0.
        if (!listed.isEmpty()) {
            QCOMPARE(f.focus(), QString("List1"));
            f.entry->listRowChanged("List1", 0);
            f.entry->keyPress("List1", 13);
            QVERIFY(!f.entry->screen().control("List1").visible);
        }
        QCOMPARE(f.text("Txt13(0)"), cell);
        QCOMPARE(f.text("SB1(4)"), company);
        // From here the short window goes to the cost cell, where the detailed window goes to the
        // retail price.
        QCOMPARE(f.focus(), QString("Txt3(0)"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // A cell that takes one decimal point refuses a second one by its form, whatever road it
    // comes by; the point erased may be typed again. The batch-expiry window's TP and the short
    // window's cost take one too. The cell's keys keep no point of their own.
    void secondPointDropped_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("cell");
        QTest::newRow("TP") << int(Variant::Detailed) << "Txt3(0)";
        QTest::newRow("retail") << int(Variant::Detailed) << "Txt10(0)";
        QTest::newRow("company discount") << int(Variant::Detailed) << "Txt9(0)";
        QTest::newRow("tax") << int(Variant::Detailed) << "Txt12(0)";
        QTest::newRow("discount") << int(Variant::Detailed) << "Txt5(0)";
        QTest::newRow("batch-expiry TP") << int(Variant::BatchExpiry) << "Txt3(0)";
        QTest::newRow("short cost") << int(Variant::Short) << "Txt3(0)";
    }
    void secondPointDropped()
    {
        QFETCH(int, variant);
        QFETCH(QString, cell);
        PurchaseFixture f;
        f.make(Variant(variant));
        f.typeEnter("12");
        f.typeEnter("A1");
        if (Variant(variant) == Variant::BatchExpiry)
            f.typeEnter("B7"); // this window holds the focus in a blank batch cell
        // The cell is reached by focus and not by Enter, so that each row tests one cell without
        // depending on the chain before it.
        f.entry->setFocus(cell);
        QCOMPARE(f.focus(), cell);
        const forms::BoxForm form = f.entry->boxForm(cell);
        // The key handler lets the point through each time, even a second one. The refusal comes
        // from the box form, which judges the whole text that would result, so it also covers text
        // that arrives without single key presses.
        QCOMPARE(f.entry->keyPress(cell, '.'), int('.'));
        QCOMPARE(forms::boxTextState(form, "1."), QValidator::Acceptable);
        QCOMPARE(forms::boxTextState(form, "1.5"), QValidator::Acceptable);
        QCOMPARE(forms::boxTextState(form, "1.5."), QValidator::Invalid);
        QCOMPARE(f.entry->keyPress(cell, '.'), int('.'));
        // With the point gone from the text, 15. is acceptable again: the form goes by the present
        // text and remembers no earlier point.
        f.entry->textTyped(cell, "15"); // the point erased
        QCOMPARE(forms::boxTextState(form, "15."), QValidator::Acceptable);
        VZ_VERIFY_PROMPT(f.env);
    }

    // F7 ticks the return box only in the batch-expiry window, in the supplier box or a code
    // cell; a second F7 leaves it ticked. The other windows leave the key alone.
    void returnTickOnF7_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("ticks");
        QTest::newRow("batch-expiry code cell") << int(Variant::BatchExpiry) << "Txt1(0)" << true;
        QTest::newRow("batch-expiry supplier box") << int(Variant::BatchExpiry) << "Text1" << true;
        QTest::newRow("detailed code cell") << int(Variant::Detailed) << "Txt1(0)" << false;
        QTest::newRow("detailed supplier box") << int(Variant::Detailed) << "Text1" << false;
        QTest::newRow("short code cell") << int(Variant::Short) << "Txt1(0)" << false;
    }
    void returnTickOnF7()
    {
        QFETCH(int, variant);
        QFETCH(QString, at);
        QFETCH(bool, ticks);
        PurchaseFixture f;
        f.make(Variant(variant));
        f.typeEnter("12");
        f.entry->setFocus(at);
        QCOMPARE(f.focus(), at);
        // The box's starting text is kept instead of assumed, because the windows that ignore F7
        // must leave exactly this text behind.
        const QString before = f.text("Check1");
        QVERIFY(before != "1");
        for (int press = 0; press < 2; ++press) {
            // The result of key says whether the entry used the key, so a window without the
            // return box has to report F7 as unused and not just do nothing with it.
            QCOMPARE(f.key(Qt::Key_F7), ticks);
            QCOMPARE(f.text("Check1"), ticks ? QString("1") : before);
            QCOMPARE(f.focus(), at);
        }
        VZ_VERIFY_PROMPT(f.env);
    }

    // A new item typed cell by cell: its name in the name style, the company searched, the TP
    // from retail and company discount, the sale price from the TP; then the same number again is
    // refused as already on the card.
    void newItemThenSameCodeRefused()
    {
        PurchaseFixture f;
        f.make();
        f.typeEnter("12");
        f.typeEnter("77");
        // An unknown code sends the cursor to the name cell, where a known item such as A1 goes
        // straight on to the batch.
        QCOMPARE(f.focus(), QString("Txt2(0)"));
        f.typeEnter("new DRUG 5mg");
        QCOMPARE(f.text("Txt2(0)"), QString("New Drug 5Mg"));
        f.typeEnter("");
        // In the detailed window an empty batch is accepted and stored as two spaces; the
        // batch-expiry window stops at the same place with a message.
        QCOMPARE(f.text("Txt11(0)"), QString("  "));
        QCOMPARE(f.focus(), QString("Txt13(0)"));
        f.typeEnter("1");
        QCOMPARE(f.text("SB1(4)"), QString("ACME"));
        f.typeEnter("125");
        f.typeEnter("20");
        f.enter();
        QCOMPARE(f.text("Txt3(0)"), QString("100.00"));
        f.typeEnter("10");
        f.typeEnter("2");
        f.typeEnter("1.5");
        f.typeEnter("5");
        // A new item has no earlier sale price to offer, so the trade price of 100.00 is proposed
        // and 110 is typed over it.
        QCOMPARE(f.text("Txt8(0)"), QString("100.00"));
        f.typeEnter("110");
        QCOMPARE(f.entry->state().LineCount, 1);
        QCOMPARE(f.entry->lines()[0][Col::PriorCost], QString("95.3"));
        // With no earlier stock to record, this column takes the line's own units, 10 bought and 2
        // bonus. For A1 it holds the 20 found in stock.
        QCOMPARE(f.entry->lines()[0][Col::PriorUnits], QString("12"));

        f.env.prompt.expectMessage("Already Changed", "Item Code 77 already changed. ");
        f.typeEnter("77");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.focus(), QString("Txt1(1)"));
    }

    // One tick in the menu chooses the style, and with none ticked the name goes to capitals. In
    // proper case any character that is not a plain letter starts a new word: a hyphen gives
    // Abc-Def, a digit gives 2X, and an accented letter makes the s after it a capital.
    void nameStyles_data()
    {
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("initial capital") << "mnuTxt1"
                                         << "aBC dEF"
                                         << "Abc def";
        QTest::newRow("proper case") << "mnuTxt2"
                                     << "aBC dEF"
                                     << "Abc Def";
        QTest::newRow("all capital") << ""
                                     << "aBC dEF"
                                     << "ABC DEF";
        QTest::newRow("proper, punctuation") << "mnuTxt2"
                                             << "ABC-def 2x"
                                             << "Abc-Def 2X";
        QTest::newRow("proper, accented") << "mnuTxt2" << QString::fromUtf8("caf\u00e9s ok")
                                          << QString::fromUtf8("Caf\u00e9S Ok");
    }
    void nameStyles()
    {
        QFETCH(QString, tick);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        PurchaseFixture f;
        // The fixture starts with proper case ticked; it is removed first so that the row's own
        // tick, or none, decides. The ticks are set before make.
        f.ticks.ticked.remove("mnuTxt2");
        if (!tick.isEmpty())
            f.ticks.ticked << tick;
        f.make();
        f.entry->textTyped("Txt1(0)", "X");
        f.entry->setFocus("Txt2(0)");
        f.typeEnter(typed);
        QCOMPARE(f.text("Txt2(0)"), shown);
    }

    // The panel shows the highest item code read as a number. A code such as A1 counts as 0, so a
    // store holding just that item shows 0. The window is made again after item 17 is added to
    // read the codes afresh.
    void highestCodeOnTheStatusBar()
    {
        PurchaseFixture f;
        f.make();
        QCOMPARE(f.text("SB1(2)"), QString("0")); // A1 reads as 0
        f.item("17", "Seventeen");
        f.make();
        QCOMPARE(f.text("SB1(2)"), QString("17"));
    }

    // Supplier 0 is accepted in all three windows even when its account row is missing. The
    // detailed window writes the row with a zero balance; the other two go on without it and leave
    // the table as it is.
    void zeroSupplier_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("general");
        QTest::newRow("Stock creates it")
            << int(Variant::Detailed) << QStringList{"0|General|ABC|0"};
        QTest::newRow("StockEx does not") << int(Variant::BatchExpiry) << QStringList{};
        QTest::newRow("shStock does not") << int(Variant::Short) << QStringList{};
    }
    void zeroSupplier()
    {
        QFETCH(int, variant);
        QFETCH(QStringList, general);
        PurchaseFixture f;
        // The fixture's own general account has to go first, or the row found afterwards would
        // prove nothing.
        f.db().exec("DELETE FROM Topay WHERE AccNo = 0");
        f.make(Variant(variant));
        f.typeEnter("0");
        QCOMPARE(test::queryRows(f.db(), "SELECT AccNo, Name, Address, AMT FROM Topay WHERE "
                                         "AccNo = 0"),
                 general);
        QCOMPARE(f.focus(), QString("Txt1(0)"));
        QCOMPARE(f.text("Text1"), QString("0"));
        QCOMPARE(f.entry->state().CardSupplierNo, 0);
    }

    // What cannot be stored is refused and leaves the array as it was.
    void quantityReadingZeroRefused()
    {
        PurchaseFixture f;
        f.make();
        f.typeEnter("12");
        f.typeEnter("A1");
        f.typeEnter("B7");
        f.enter();
        f.enter();
        f.enter();
        // The text 00 is not empty, so the quantity cell lets it pass on Enter. It is the commit,
        // after the price, that reads it as zero, refuses the row and sends the cursor back to the
        // quantity.
        f.typeEnter("00");
        f.typeEnter("0");
        f.typeEnter("1.5");
        f.typeEnter("5");
        f.env.prompt.expectMessage("Quantity ?", "Enter the quantity, please!. Zero is invaid");
        f.typeEnter("110");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.entry->state().LineCount, 0);
        QVERIFY(f.entry->lines()[0][Col::Code].isEmpty());
        QCOMPARE(f.focus(), QString("Txt4(0)"));
    }

    // The card is filled to kMaxLines directly in the array, and the cursor is placed on the line
    // after the last. The commit must refuse before it writes, as that index lies beyond the lines
    // a card may hold.
    void fiveHundredFirstLineRefused()
    {
        PurchaseFixture f;
        f.make();
        CardState& s = f.entry->state();
        for (int r = 0; r < kMaxLines; ++r) {
            f.entry->lines().at(r, Col::Code) = "A1";
            f.entry->lines().at(r, Col::Total) = "1.00";
        }
        s.LineCount = s.ShownLines = s.CurLine = kMaxLines;
        // The three positions have to agree: the first line shown plus the screen row is the
        // current line, here kMaxLines - 11 + 11 = kMaxLines. The entry line thus sits on the
        // bottom visible row.
        s.FirstShown = kMaxLines - 11;
        s.ScreenRow = 11;
        // These texts make a row that could be committed on a card with room, so the full card is
        // the one ground for refusing it.
        for (const auto& [cell, text] : QList<QPair<QString, QString>>{{"Txt1(11)", "A1"},
                                                                       {"Txt13(11)", "1"},
                                                                       {"Txt3(11)", "100"},
                                                                       {"Txt4(11)", "10"},
                                                                       {"Txt7(11)", "0"},
                                                                       {"Txt8(11)", "200"}})
            f.entry->textTyped(cell, text);
        f.env.prompt.expectMessage("Card Full");
        f.entry->commitRow(11);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(s.LineCount, kMaxLines);
        // The last line still holds its filler total of 1.00; the refused row would have brought
        // its own.
        QCOMPARE(f.entry->lines()[kMaxLines - 1][Col::Total], QString("1.00"));
    }

    // Ten units at a cost of 80 make 800.00. A sale price of 100 gives a margin of 20.00, where a
    // markup on cost would be 25. A price of 0 is below the cost, so it asks first, and its margin
    // is then 0.00 and not a negative figure.
    void shortFormLine_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("margin");
        QTest::newRow("100") << "100"
                             << "20.00";
        QTest::newRow("0 asks, then margin 0.00") << "0"
                                                  << "0.00";
    }
    void shortFormLine()
    {
        QFETCH(QString, price);
        QFETCH(QString, margin);
        PurchaseFixture f;
        f.make(Variant::Short);
        f.typeEnter("12");
        f.typeEnter("A1");
        // The short window jumps from the code to the quantity, passing over the cost, which is
        // why the cost is set by textTyped and not in the Enter chain.
        QCOMPARE(f.focus(), QString("Txt4(0)"));
        QCOMPARE(f.text("Txt2(0)"), QString("Panadol"));
        f.entry->textTyped("Txt3(0)", "80");
        f.typeEnter("10");
        f.typeEnter("0");
        QCOMPARE(f.focus(), QString("Txt8(0)"));
        if (price == "0")
            f.env.prompt.expectAsk("Lesser STP", PromptAnswer::Yes,
                                   "Sale Sale Price should not be less than Cost Price. Correct "
                                   "it Please\r\nAverage Cost Price = 80");
        f.typeEnter(price);
        VZ_VERIFY_PROMPT(f.env);
        const CardLine& line = f.entry->lines()[0];
        QCOMPARE(line[Col::Total], QString("800.00"));
        QCOMPARE(line[Col::Disc], margin);
        // The stored name is in capitals although the cell showed Panadol, and the batch, which
        // this window does not ask for, is stored as one space.
        QCOMPARE(line[Col::Name], QString("PANADOL"));
        QCOMPARE(line[Col::Batch], QString(" "));
        QCOMPARE(f.text("Label20"), QString("Not Saved"));
    }

    // The deletion's three pictures: a short card, the entry line on the bottom row, and a
    // stretch higher up in a long card. Line k has quantity k + 1.
    void deleteLine_data()
    {
        // Ups are counted from the entry line below the last line, so 3 ups on a card of 5 reach
        // index 2, quantity 3. Downs then move back without scrolling, which puts the third case
        // on row 3 with the card's top in view.
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("ups");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QStringList>("rows"); // quantities of visible rows 0 to 11
        QTest::addColumn<int>("curLine");
        QTest::addColumn<int>("screenRow");
        QTest::addColumn<int>("lockedRow"); // -1: none to check
        const auto range = [](int from, int to) {
            QStringList r;
            for (int q = from; q <= to; ++q)
                r << QString::number(q);
            return r;
        };
        // Quantity 3 goes and the rest move up. The entry line moves from row 5 to row 4, so row
        // 5, open until now, must be locked again.
        QTest::newRow("5 lines, line 2")
            << 5 << 3 << 0 << (QStringList{"1", "2", "4", "5"} + QStringList(8, QString())) << 2
            << 2 << 5;
        QTest::newRow("20 lines, line 14 on row 5")
            << 20 << 6 << 0 << (range(9, 14) + range(16, 20) + QStringList{QString()}) << 13 << 5
            << -1;
        // The lines below the cursor close the gap and quantity 13 comes in at the bottom; the top
        // row and the cursor's place do not change.
        QTest::newRow("30 lines, line 3 near the top")
            << 30 << 30 << 3 << (range(1, 3) + range(5, 13)) << 3 << 3 << -1;
    }
    void deleteLine()
    {
        QFETCH(int, lines);
        QFETCH(int, ups);
        QFETCH(int, downs);
        QFETCH(QStringList, rows);
        QFETCH(int, curLine);
        QFETCH(int, screenRow);
        QFETCH(int, lockedRow);
        PurchaseFixture f;
        f.make();
        f.typeEnter("12");
        // Distinct quantities identify the lines, so the visible quantities alone show which line
        // went and in what order the others stand.
        for (int k = 0; k < lines; ++k)
            f.typeLineOfA1("110", QString::number(k + 1));
        for (int k = 0; k < ups; ++k)
            QVERIFY(f.key(Qt::Key_Up));
        for (int k = 0; k < downs; ++k)
            QVERIFY(f.key(Qt::Key_Down));
        f.env.prompt.expectAsk("Deletion", PromptAnswer::Yes, "Do you want to delete this row?");
        QVERIFY(f.key(Qt::Key_F9));
        VZ_VERIFY_PROMPT(f.env);
        QStringList shown;
        for (int row = 0; row < kVisibleRows; ++row)
            shown << f.text(QStringLiteral("Txt4(%1)").arg(row));
        QCOMPARE(shown, rows);
        const CardState& s = f.entry->state();
        QCOMPARE(s.LineCount, lines - 1);
        QCOMPARE(s.CurLine, curLine);
        QCOMPARE(s.ScreenRow, screenRow);
        QCOMPARE(f.focus(), QStringLiteral("Txt1(%1)").arg(screenRow));
        QCOMPARE(f.text("Label4"), QStringLiteral("Items: %1").arg(lines - 1));
        QVERIFY(!f.entry->screen().control(f.focus()).locked);
        if (lockedRow >= 0)
            QVERIFY(f.entry->screen().control(QStringLiteral("Txt1(%1)").arg(lockedRow)).locked);
        // The total is added up afresh from the lines that are left, so the label is held against
        // the array and not against a fixed figure.
        double sum = 0;
        for (int k = 0; k < s.LineCount; ++k)
            sum += f.entry->lines()[k][Col::Total].toDouble();
        QCOMPARE(f.text("Label6"), QString::number(sum, 'f', 2));
    }

    // F9 counts as used even when nothing is deleted, on an empty row as well as after No. The
    // line and the supplier's new balance of 2468 stay as they were.
    void deleteRefused()
    {
        PurchaseFixture f;
        f.make();
        f.typeEnter("12");
        f.env.prompt.expectMessage("Empty Row", "Sorry ! Can't delete an empty row !");
        QVERIFY(f.key(Qt::Key_F9));
        f.typeLineOfA1();
        QVERIFY(f.key(Qt::Key_Up));
        f.env.prompt.expectAsk("Deletion", PromptAnswer::No);
        QVERIFY(f.key(Qt::Key_F9));
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.entry->state().LineCount, 1);
        QCOMPARE(f.text("Label5"), QString("2468"));
    }

    // An item looked up over a committed line and not committed is dropped by the move.
    void pendingLookupUndoneByAMove()
    {
        PurchaseFixture f;
        f.make();
        f.typeEnter("12");
        f.typeLineOfA1();
        QVERIFY(f.key(Qt::Key_Up));
        QCOMPARE(f.focus(), QString("Txt1(0)"));
        // Looking A1 up again overwrites the visible row with the item's present figures, 50.00 in
        // the price cell in place of 110.00. The array still holds the committed line, and
        // RowPending marks the difference.
        f.typeEnter("A1");
        QCOMPARE(f.text("Txt8(0)"), QString("50.00"));
        QVERIFY(f.entry->state().RowPending);
        QVERIFY(f.key(Qt::Key_Down));
        // The move redraws the row from the array, so the committed price and batch come back
        // without a question.
        QCOMPARE(f.text("Txt8(0)"), QString("110.00"));
        QCOMPARE(f.text("Txt11(0)"), QString("B7"));
        QVERIFY(!f.entry->state().RowPending);
        // The lookup had left the cursor in the batch cell, and Down keeps the column: it lands in
        // the batch cell of the next row, not in its code cell.
        QCOMPARE(f.focus(), QString("Txt11(1)"));
        QCOMPARE(f.entry->state().CurLine, 1);
    }

    // F10 drops a looked-up item as a move does; on the entry line the row is emptied. The card,
    // its total and the cursor's line stay.
    void pendingLookupDropped_data()
    {
        // The line number also names the visible row here, as a card of one line is shown from its
        // top. F10 returns to the code cell of the same row, while Up keeps the batch column.
        QTest::addColumn<int>("line"); // 0 the committed line, 1 the entry line
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("curLine");
        QTest::newRow("F10 on a committed line") << 0 << int(Qt::Key_F10) << "Txt1(0)" << 0;
        QTest::newRow("F10 on the entry line") << 1 << int(Qt::Key_F10) << "Txt1(1)" << 1;
        QTest::newRow("Up from the entry line") << 1 << int(Qt::Key_Up) << "Txt11(0)" << 0;
    }
    void pendingLookupDropped()
    {
        QFETCH(int, line);
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(int, curLine);
        PurchaseFixture f;
        f.make();
        f.typeEnter("12");
        f.typeLineOfA1();
        if (line == 0)
            QVERIFY(f.key(Qt::Key_Up));
        f.typeEnter("A1");
        QCOMPARE(f.text(QStringLiteral("Txt8(%1)").arg(line)), QString("50.00"));
        QVERIFY(f.entry->state().RowPending);
        QVERIFY(f.key(key));
        QVERIFY(!f.entry->state().RowPending);
        // A committed line gets its old contents back from the array; the entry line has none to
        // go back to, so its cells must end up empty.
        const QString code = line == 0 ? "A1" : "";
        const QString price = line == 0 ? "110.00" : "";
        const QString batch = line == 0 ? "B7" : "";
        QCOMPARE(f.text(QStringLiteral("Txt1(%1)").arg(line)), code);
        QCOMPARE(f.text(QStringLiteral("Txt8(%1)").arg(line)), price);
        QCOMPARE(f.text(QStringLiteral("Txt11(%1)").arg(line)), batch);
        QCOMPARE(f.text(QStringLiteral("Txt4(%1)").arg(line)), QString(line == 0 ? "10" : ""));
        QCOMPARE(f.focus(), focus);
        QCOMPARE(f.entry->state().CurLine, curLine);
        QCOMPARE(f.entry->state().LineCount, 1);
        QCOMPARE(f.text("Label6"), QString("968.00"));
        QCOMPARE(f.entry->lines()[0][Col::Price], QString("110.00"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // The ledger button prints the account in the supplier box: the name, address and balance come
    // from the account, and the fixture's single ledger row fills the band. With an empty box no
    // report may be shown at all.
    void supplierLedger()
    {
        PurchaseFixture f;
        test::RecordingPresenter reports;
        // The presenter is hooked in before make and records the reports, so the test can read
        // their texts.
        f.hooks.reports = &reports;
        f.make();
        f.entry->clicked("Command3"); // an empty box: nothing
        QVERIFY(reports.shown.empty());
        f.typeEnter("12");
        f.entry->clicked("Command3");
        QCOMPARE(reports.shown.size(), size_t(1));
        const RenderedReport& r = reports.last();
        QCOMPARE(r.name, QString("PartyDetail"));
        QCOMPARE(r.texts("Label11"), QStringList{"Supplier :12 : AL-NOOR TRADERS"});
        QCOMPARE(r.texts("Label15"), QStringList{"Address : MAIN ROAD"});
        QCOMPARE(r.texts("Label7"), QStringList{"Net Balance : 1500.00"});
        QCOMPARE(r.bandLines("Section1"),
                 QStringList{"01-Sep-2025 | Card # 39 | 1500.00 | 0.00 | 1500.00 | 1500.00 | 1"});
        VZ_VERIFY_PROMPT(f.env);
    }

    void loadColoursAndButtons()
    {
        PurchaseFixture f;
        // Without stored colours the load has to fall back on its own defaults, which the next
        // checks compare.
        f.db().exec("UPDATE info SET Vallu0 = NULL WHERE nbr IN (21, 22, 23, 24)");
        f.make();
        // Held by reference, so the later checks see the screen as each recolour and timer tick
        // leaves it; a copy would keep the colours of the load.
        const ScreenState& screen = f.entry->screen();
        QCOMPARE(screen.control("Stock").back, 8421376);
        QCOMPARE(screen.control("Check1").back, 8421376);
        QCOMPARE(screen.control("Frame1").back, 12648384);
        QCOMPARE(screen.control("Txt2(5)").back, 16744576);
        QCOMPARE(screen.control("Txt2(5)").fore, 16777215);
        // Row 0 takes entries; the item total never does; the rows below wait.
        QVERIFY(!screen.control("Txt4(0)").locked);
        QVERIFY(!screen.control("Txt6(0)").tabStop);
        QVERIFY(screen.control("Txt4(1)").locked);
        // The colour menu repaints an open window.
        f.entry->recolour(InfoRow::PurchaseGridBackColor, 255);
        QCOMPARE(screen.control("Txt2(5)").back, 255);
        // Changing the background must leave the text colour alone.
        QCOMPARE(screen.control("Txt2(5)").fore, 16777215);
        f.entry->recolour(InfoRow::PurchaseGridLineColor, 65280);
        QCOMPARE(screen.control("Frame1").back, 65280);

        // Timer2 turns the save and print buttons on once a line exists.
        f.entry->state().LineCount = 0;
        f.entry->timer2Tick();
        QVERIFY(screen.control("CmdSave").enabled); // as designed
        // Refreshing the card turns the button off again, so the last checks show that a tick with
        // a line on the card turns it on.
        f.entry->RefreshInv();
        QVERIFY(!screen.control("CmdSave").enabled);
        f.typeEnter("12");
        f.typeLineOfA1();
        f.entry->timer2Tick();
        QVERIFY(screen.control("CmdSave").enabled);
        QVERIFY(screen.control("Command2").enabled);
    }

    // The close hook just counts, so the same entry can be used on after the first close. An empty
    // card closes at once, while an unsaved line asks first, and No must leave the count at 1.
    void closeAndActivation()
    {
        PurchaseFixture f;
        int closed = 0;
        f.hooks.close = [&closed] {
            ++closed;
        };
        f.make();
        f.entry->clicked("Command1"); // no lines: no question
        QCOMPARE(closed, 1);
        f.typeEnter("12");
        f.typeLineOfA1();
        f.env.prompt.expectAsk("NOT Saved", PromptAnswer::No,
                               "The list is not saved. Do you want to exit?");
        f.entry->clicked("Command1");
        QCOMPARE(closed, 1);
        // A clock years behind the fixture's records makes the entry ask for the date to be put
        // right when its window is activated.
        f.env.clock.set(QDateTime(QDate(2018, 5, 1), QTime(9, 0)));
        f.env.prompt.expectMessage("Date Time", "Please Correct the Date and time");
        f.entry->activate();
        VZ_VERIFY_PROMPT(f.env);
    }

    // Card lines of the other styles carry no expiry: the batch-expiry load gives them one.
    void batchExpiryLoadFillsExpiry()
    {
        PurchaseFixture f;
        f.make(Variant::BatchExpiry);
        QCOMPARE(test::queryRows(f.db(), "SELECT Exp_Date FROM stcard WHERE nbr = 40"),
                 QStringList{"2026-03-14"});
        // Loading again on the next day must leave the date alone: the load fills an expiry that
        // is missing and does not renew one already there.
        f.env.clock.set(QDateTime(QDate(2025, 9, 16), QTime(9, 0)));
        f.make(Variant::BatchExpiry);
        QCOMPARE(test::queryRows(f.db(), "SELECT Exp_Date FROM stcard WHERE nbr = 40"),
                 QStringList{"2026-03-14"});
    }

    // The picker opens on the month the expiry cell holds; on a text that is no date, six
    // months on.
    void expiryCellOpensThePicker_data()
    {
        // A month's name and year open the picker on the first of that month. For a text that is
        // no date, and for an empty cell, the day is counted from the fixture's today: 15
        // September 2025 and six months on is 15 March 2026.
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<QString>("picker");
        QTest::newRow("a month") << "Jan-2027"
                                 << "2027-01-01";
        QTest::newRow("no date") << "Abc-2026"
                                 << "2026-03-15";
        QTest::newRow("empty") << ""
                               << "2026-03-15";
    }
    void expiryCellOpensThePicker()
    {
        QFETCH(QString, expiry);
        QFETCH(QString, picker);
        PurchaseFixture f;
        f.make(Variant::BatchExpiry);
        f.entry->textTyped("Txt8(0)", expiry);
        f.entry->clicked("Txt8(0)");
        QCOMPARE(f.focus(), QString("DTP"));
        QCOMPARE(f.text("DTP"), picker);
    }

    // The same purchase as in the detailed window, with the same total of 968.00, but the last
    // cell asks for an expiry month where the other window asks for a sale price.
    void batchExpiryLine()
    {
        PurchaseFixture f;
        f.make(Variant::BatchExpiry);
        f.typeEnter("12");
        f.typeEnter("A1");
        QCOMPARE(f.text("SB1(5)"), QString("Stock   : 20"));
        f.env.prompt.expectMessage("Batch No ??", "Enter Batch Number, Please");
        // A blank batch is refused here and the cursor stays in the cell, because this window
        // keeps an expiry for each batch.
        f.typeEnter("");
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(f.focus(), QString("Txt11(0)"));
        f.typeEnter("B7");
        f.enter();
        f.enter();
        f.enter();
        f.typeEnter("10");
        f.typeEnter("2");
        f.typeEnter("1.5");
        f.typeEnter("5");
        QCOMPARE(f.focus(), QString("DTP"));
        QCOMPARE(f.text("DTP"), QString("2026-03-15"));
        // Enter on the untouched picker takes the month it opened on and commits the row.
        f.enter();
        QCOMPARE(f.text("Txt8(0)"), QString("Mar-2026"));
        QCOMPARE(f.text("Txt6(0)"), QString("968.00"));
        // In this window the Price column of a line carries the expiry text and not an amount.
        // Code that reads the column as a number has to look at the variant first.
        QCOMPARE(f.entry->lines()[0][Col::Price], QString("Mar-2026"));
        QCOMPARE(f.focus(), QString("Txt1(1)"));
        VZ_VERIFY_PROMPT(f.env);
    }
};

// The moc file is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its generated code compiled in the same source; the test slots are found through it.
VZ_TEST(PurchaseEntryTest)
#include "tst_purchase_entry.moc"
