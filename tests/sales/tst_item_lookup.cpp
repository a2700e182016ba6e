/*
 * Checks the item lookup of the invoice entry screen: text typed into a code cell and confirmed
 * with Enter either fills the row, opens a picker of several items, or is refused. Items seeds a
 * small stock table, and start() then builds the entry screen with focus on the first code cell.
 * From there the tests drive the screen by keys and read back cells, panels, focus and the shared
 * InvoiceState. Ticks and extra database rows are put in place before start(), while state flags
 * and committed lines are set after it, because they live in the entry object. The last tests
 * cover the batch bar, the batch picker and the row info panels that go with the chosen item.
 */
#include "InvoiceFixture.h"

#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;
using namespace vz::sales;
using namespace vz::test;

namespace {

// Items of company 1; "panadol drops" belongs to a company that does not exist, and the code
// "PANA" is an item whose name does not begin with "pana".
struct Items : InvoiceFixture {
    // The stock is picked so that prefixes give known results: "panadol e" and "brufen" each fit
    // one item, while "pana" fits the names of A100, A200 and D1.
    Items()
    {
        company(1, "Acme");
        item("A100", "panadol extra", 50, 8, 10, 1, 10, 12);
        item("A200", "panadol syrup", 7, 4, 5);
        item("PANA", "Calpol", 3, 1, 2);
        item("B1", "BRUFEN 400", 20, 30, 40, 1, 0, 45, 1.5);
        item("D1", "panadol drops", 1, 1, 1, 9);
        // Without a sale price, so that the picker test can tell whether giving a price to one
        // chosen item also touches its neighbour.
        item("Z0", "Zinc", 5, 2, 0);
        // An item without a trade price has no margin.
        db().exec("update stock set Tradeprice = 0, Bonus = 2 where ItemCode = 'B1'");
        // The lookup recounts the stock: these items have no movements, only opening stock.
        db().exec("update stock set OpStock = Stock, OpBonus = Bonus");
    }
    // Call this after setting ticks and before touching entry, which the helpers below use without
    // a check. The code cell gets the focus because a refused lookup is recognised by the focus
    // still being there.
    InvoiceEntry& start()
    {
        make();
        entry->setFocus("Text1(0)");
        return *entry;
    }
    // Types into the code cell of visible row i and presses Enter.
    void lookUp(const QString& text, int i = 0)
    {
        // Only the cell name depends on i. A test working on another row must first set CurRow and
        // CurVisRow itself, as the double entry tests do.
        type(cellName(Cell::Code, i), text);
        enter(cellName(Cell::Code, i));
    }
    // Committed line `row` holding an item, as the line commit leaves it.
    void commitLine(int row, const QString& code, const QString& name)
    {
        // Writes the line store only and leaves the screen cells alone. A test that needs the code
        // on screen has to put it there, and a name cell that is still empty afterwards proves
        // that the lookup did not fill the row.
        entry->lines().set(row, ColCode, code);
        entry->lines().set(row, ColName, name);
        // LastLine counts lines while row starts at 0, so row 1 gives 2. The maximum keeps the
        // count from shrinking when a lower row is written later.
        entry->state().LastLine = std::max(entry->state().LastLine, row + 1);
        // A test that wants a saved invoice must set InvSaved after this call, since it is reset
        // here.
        entry->state().InvSaved = false;
    }
    // The price stp belongs to the batch and may differ from the item's own: batchStyle gives a
    // batch 11 where the item has 10. A qty of 0 makes a sold-out batch.
    void expiry(const QString& code, const QString& batch, int qty, int bsno, double stp)
    {
        insertRow(
            db(), "Expiry",
            {{"Itemcode", code}, {"Batch", batch}, {"Qty", qty}, {"BSno", bsno}, {"STP", stp}});
    }
    // One remembered sale of an item to an account. The day is stored as text in the form in which
    // the Track label is expected to show it.
    void saleTrack(int accNo, const QString& code, double tp, double disc, const QString& day)
    {
        insertRow(db(), "SaleTrack",
                  {{"AccNo", accNo}, {"ItemCode", code}, {"TP", tp}, {"Disc", disc}, {"dat", day}});
    }
    // Row 0 of the picker is the heading, so reading starts at 1 and an empty result means that no
    // items are listed.
    QStringList pickerColumn(int col)
    {
        QStringList texts;
        for (int r = 1; r < entry->picker().rows(); ++r)
            texts << entry->picker().text(r, col);
        return texts;
    }
};

} // namespace

// Qt Test runs a slot once for each row added by the slot of the same name ending in _data. Every
// test builds its own Items, so ticks, stock changes and invoice state do not carry over from one
// row to the next. The names and types given to addColumn must match those used with QFETCH.
class ItemLookupTest : public QObject {
    Q_OBJECT
private slots:
    void oneMatchFillsRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nameTick");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("panels"); // SBG1 panels 2, 4, 5, 8
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("stax");
        // With no name tick set, the stored "panadol extra" is shown in capitals.
        QTest::newRow("code, capitals") << "A100"
                                        << ""
                                        << "A100"
                                        << "PANADOL EXTRA"
                                        << "50(0)|8.00|D:20%|12.00"
                                        << "10.00"
                                        << "0.00";
        // Matched by the beginning of the name without regard to case. The 2 in "20(2)" is the
        // Bonus set in the Items constructor, and "D:%" has no number because that constructor
        // also set the trade price to 0.
        QTest::newRow("name, initial capital") << "brufen"
                                               << "mnuTxt1"
                                               << "B1"
                                               << "Brufen 400"
                                               << "20(2)|30.00|D:%|45.00"
                                               << "40.00"
                                               << "1.50";
        // The text has to reach the "e" to single out A100; "panadol" alone also fits A200 and
        // would open the picker.
        QTest::newRow("name, proper case") << "panadol e"
                                           << "mnuTxt2"
                                           << "A100"
                                           << "Panadol Extra"
                                           << "50(0)|8.00|D:20%|12.00"
                                           << "10.00"
                                           << "0.00";
    }
    void oneMatchFillsRow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, nameTick);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, panels);
        QFETCH(QString, price);
        QFETCH(QString, stax);
        Items f;
        if (!nameTick.isEmpty())
            f.ticks.ticked << nameTick;
        // The ticks are complete at this point; they are chosen before the entry screen is made.
        f.start();
        f.lookUp(typed);
        QCOMPARE(f.text("Text1(0)"), code);
        QCOMPARE(f.text("Text2(0)"), name);
        QCOMPARE(f.text("Text12(0)"), stax);
        // Four panels are joined into one string so that a data row can state them together, in
        // the order 2, 4, 5, 8.
        QCOMPARE(f.text("SBG1(2)") + "|" + f.text("SBG1(4)") + "|" + f.text("SBG1(5)") + "|" +
                     f.text("SBG1(8)"),
                 panels);
        QCOMPARE(f.text("Text5(0)"), price);
        // No SaleTrack row exists in this test, so the label shows its form for an item without an
        // earlier sale.
        QCOMPARE(f.text("Label31"), QString("Track   :  0 ( 0 )"));
        QVERIFY(f.entry->state().RowChanged);
        // A filled row sends the user on to the price cell, which is how the other tests also
        // recognise a lookup that went through.
        QCOMPARE(f.screen().focus(), QString("Text5(0)"));
        VZ_VERIFY_PROMPT(f.env);
    }

    void refusedLookupChangesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("lastLine");
        // The blank cell holds two spaces, and the test expects them to stay: text of nothing but
        // blanks is neither looked up nor trimmed on screen.
        QTest::newRow("blank cell") << "  " << false << 0;
        QTest::newRow("lines locked") << "A100" << true << 0;
        // A100 is a valid code, so the refusal comes from the line count alone.
        QTest::newRow("499 lines") << "A100" << false << 499;
        QTest::newRow("no match") << "nothing" << false << 0;
    }
    void refusedLookupChangesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, locked);
        QFETCH(int, lastLine);
        Items f;
        f.start();
        // Set after start() because the state belongs to the entry object made there.
        f.entry->state().LinesLocked = locked;
        f.entry->state().LastLine = lastLine;
        f.lookUp(typed);
        QCOMPARE(f.text("Text1(0)"), typed);
        QCOMPARE(f.text("Text2(0)"), QString());
        QCOMPARE(f.screen().focus(), QString("Text1(0)"));
        // Mode 0 means that no picker was opened, so the refusal is not a lookup waiting for a
        // choice.
        QCOMPARE(f.entry->state().PickerMode, 0);
    }

    void codeCellDropsUnsafeKeys_data()
    {
        QTest::addColumn<int>("ascii");
        QTest::addColumn<int>("kept");
        // One data row for each character, named after it. A result of 0 means that the key is
        // swallowed, while a permitted key comes back unchanged.
        for (const char c : QByteArray("[]'*&;:/,\""))
            QTest::addRow("%c", c) << int(c) << 0;
        QTest::newRow("letter") << int('a') << int('a');
        QTest::newRow("minus") << int('-') << int('-');
    }
    void codeCellDropsUnsafeKeys()
    {
        QFETCH(int, ascii);
        QFETCH(int, kept);
        Items f;
        f.start();
        QCOMPARE(f.entry->keyPress("Text1(0)", ascii), kept);
    }

    void enterRunsTheLookupAndIsSwallowed()
    {
        Items f;
        f.start();
        f.type("Text1(0)", "A200");
        // Calls keyPress directly to see its return value: 13 is the carriage return, and 0 tells
        // the caller to drop the key after the lookup has run.
        QCOMPARE(f.entry->keyPress("Text1(0)", 13), 0);
        QCOMPARE(f.text("Text2(0)"), QString("PANADOL SYRUP"));
    }

    // The item found by its code is one item, whether its name also begins with the text or it
    // has no name at all: the row takes its price, the picker stays shut.
    void codeOfOneItemFillsRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name begins with the code") << "ZZ9"
                                                   << "zz9 cream"
                                                   << "ZZ9 CREAM";
        // QString() is null, not just empty, and the test uses that difference to store a real
        // NULL in the database. The name cell must then come out empty.
        QTest::newRow("no name") << "N1" << QString() << QString();
    }
    void codeOfOneItemFillsRow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        Items f;
        f.item(typed, name, 4, 1, 2);
        // The item is inserted first and its name set to NULL afterwards, which covers a stock row
        // whose name column holds no text at all.
        if (name.isNull())
            f.db().exec("update stock set ItemName = NULL where ItemCode = ?", {Value(typed)});
        f.start();
        f.lookUp(typed);
        QCOMPARE(f.entry->state().PickerMode, 0);
        if (!name.isNull())
            QCOMPARE(f.text("Text1(0)"), typed);
        QCOMPARE(f.text("Text2(0)"), shown);
        // The sale price 2 given to item() above, formatted with two decimals.
        QCOMPARE(f.text("Text5(0)"), QString("2.00"));
        QCOMPARE(f.screen().focus(), QString("Text5(0)"));
    }

    // "pana" begins two names of known companies, one of an unknown company, and is also the
    // code of a third item: the picker lists the names of the known companies only.
    void severalMatchesOpenPicker_data()
    {
        QTest::addColumn<bool>("hideProfit");
        QTest::newRow("profit shown") << false;
        QTest::newRow("profit hidden") << true;
    }
    void severalMatchesOpenPicker()
    {
        QFETCH(bool, hideProfit);
        Items f;
        // This tick takes the cost column out of the picker; the width checks below show the
        // effect.
        if (hideProfit)
            f.ticks.ticked << "Hideprof";
        f.start();
        // Typed in capitals although the names are stored in small letters, so the match by name
        // must ignore case. An exact match on the code PANA does not win here, because other names
        // begin with the same text.
        f.lookUp("PANA");
        QCOMPARE(f.entry->state().PickerMode, 2);
        QVERIFY(f.screen().control("Frame9").visible);
        QCOMPARE(f.screen().focus(), QString("MSF2"));
        QCOMPARE(f.text("Text2(0)"), QString());
        FlexGrid& grid = f.entry->picker();
        // D1 is left out because its company 9 does not exist, and PANA because its name is
        // Calpol.
        QCOMPARE(f.pickerColumn(1), (QStringList{"A100", "A200"}));
        QCOMPARE(f.pickerColumn(3), (QStringList{"Acme", "Acme"}));
        // Column 4 keeps its values even when the profit is hidden: only its width goes to 0, so
        // code reading the grid still finds the figures.
        QCOMPARE(f.pickerColumn(4), (QStringList{"8.00", "4.00"}));
        QCOMPARE(f.pickerColumn(5), (QStringList{"10.00", "5.00"}));
        QCOMPARE(f.pickerColumn(6), (QStringList{"50", "7"}));
        // Column 0 has no width and so is not seen. Widths are given in twips and compared in
        // pixels after the same conversion, which keeps the test independent of the screen
        // resolution.
        QCOMPARE(grid.colWidth(0), 0);
        QCOMPARE(grid.colWidth(1), twipsToPixels(1035));
        // The name column takes up 1000 twips of the 1100 that the hidden cost column gives free.
        QCOMPARE(grid.colWidth(2), twipsToPixels(hideProfit ? 5000 : 4000));
        QCOMPARE(grid.colWidth(3), twipsToPixels(2950));
        QCOMPARE(grid.colWidth(4), hideProfit ? 0 : twipsToPixels(1100));
        // Opened on the first item, shown in the detail boxes.
        QCOMPARE(grid.currentRow(), 1);
        QCOMPARE(f.text("TxtCd"), QString("A100"));
        QCOMPARE(f.text("txtName"), QString("panadol extra"));
        QCOMPARE(f.text("txtSTP"), QString("10.00"));
        QCOMPARE(f.text("txtQty"), QString("50"));
        // Called directly, as the handler for a move to row 0. The detail box must be emptied, not
        // left with the item shown before.
        f.entry->pickerRowChanged(0); // the heading row shows nothing
        QCOMPARE(f.text("TxtCd"), QString());
    }

    void pickerEnterFillsRow()
    {
        Items f;
        // Gives "zinc" a second match, so that the lookup opens the picker and does not fill the
        // row at once.
        f.item("Z1", "Zinc drops", 4, 2, 0); // no sale price yet
        // The update in the Items constructor ran before Z1 existed, so its opening stock is
        // copied here. The "4(0)" expected in the stock panel depends on it.
        f.db().exec("update stock set OpStock = Stock where ItemCode = 'Z1'");
        f.start();
        f.lookUp("zinc");
        FlexGrid& grid = f.entry->picker();
        QCOMPARE(f.pickerColumn(1), (QStringList{"Z0", "Z1"}));

        grid.setCurrentCell(0, 1); // Enter on the heading row takes nothing
        // The key counts as handled even though nothing is taken, and the picker stays open in
        // mode 2.
        QVERIFY(f.key("MSF2", Qt::Key_Return));
        QCOMPARE(f.entry->state().PickerMode, 2);

        // Row 2 is Z1, as the column read above shows. Choosing the second row proves that the
        // current row counts and not simply the first.
        grid.setCurrentCell(2, 1);
        QVERIFY(f.key("MSF2", Qt::Key_Return));
        QCOMPARE(f.text("Text1(0)"), QString("Z1"));
        QCOMPARE(f.text("Text2(0)"), QString("ZINC DROPS"));
        // The row shows the price as it was before the choice: the 1 written to the item master,
        // checked below, does not appear in the cell.
        QCOMPARE(f.text("Text5(0)"), QString("0.00"));
        QCOMPARE(f.text("SBG1(2)"), QString("4(0)"));
        QCOMPARE(f.text("Label31"), QString("Track   :  0 ( 0 )"));
        QVERIFY(f.entry->state().RowChanged);
        QCOMPARE(f.entry->state().PickerMode, 0);
        QVERIFY(!f.screen().control("Frame9").visible);
        // The list is emptied on closing, so old items cannot be read from the grid afterwards.
        QCOMPARE(grid.text(1, 1), QString());
        QCOMPARE(f.screen().focus(), QString("Text5(0)"));
        // The item chosen without a sale price gets one in the item master.
        QCOMPARE(f.db().scalar("select STP from stock where ItemCode = 'Z1'").toDouble(), 1.0);
        // Z0 was listed as well but not chosen, so its price must stay 0. An update without the
        // item code in its condition would fail here.
        QCOMPARE(f.db().scalar("select STP from stock where ItemCode = 'Z0'").toDouble(), 0.0);
    }

    void pickerEscapePutsCodeBack()
    {
        Items f;
        f.start();
        f.lookUp("pana");
        // Moves off the first item, so that the expected code can only come from the current row.
        f.entry->picker().setCurrentCell(2, 1);
        QVERIFY(f.key("MSF2", Qt::Key_Escape));
        // The code cell receives the code of the current picker row and not the typed "pana",
        // while the name stays empty: the row is not filled until a lookup is confirmed again.
        QCOMPARE(f.text("Text1(0)"), QString("A200"));
        QCOMPARE(f.text("Text2(0)"), QString());
        QCOMPARE(f.screen().focus(), QString("Text1(0)"));
        QVERIFY(!f.screen().control("Frame9").visible);
        QCOMPARE(f.entry->state().PickerMode, 2); // Esc leaves the mode
    }

    void doubleEntry_data()
    {
        QTest::addColumn<bool>("refuseTicked");
        QTest::addColumn<bool>("escaped");
        QTest::addColumn<bool>("ownLine");
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true << false << false << true;
        // The flag SkipDoubleCheck lets the same duplicate through even though the tick forbids
        // it.
        QTest::newRow("after Esc") << true << true << false << false;
        // Looking up the code again in the line that holds it is no duplicate, so the search must
        // leave out the current row.
        QTest::newRow("own committed line") << true << false << true << false;
        QTest::newRow("allowed") << false << false << false << false;
    }
    void doubleEntry()
    {
        QFETCH(bool, refuseTicked);
        QFETCH(bool, escaped);
        QFETCH(bool, ownLine);
        QFETCH(bool, refused);
        Items f;
        if (refuseTicked)
            f.ticks.ticked << "DblEntDis";
        f.start();
        f.commitLine(0, "B1", "BRUFEN 400");
        f.commitLine(1, "A100", "PANADOL EXTRA");
        InvoiceState& s = f.entry->state();
        const int row = ownLine ? 1 : 2;
        // The grid is not scrolled, so the line index and the visible row are the same number.
        s.CurRow = s.CurVisRow = row;
        s.SkipDoubleCheck = escaped;
        const QString cell = cellName(Cell::Code, row);
        // Brings screen and line store into step before the lookup: row 1 shows A100, and row 2
        // shows the empty code of an unused line. ShowRowInfo then records that code as
        // CurRowCode.
        f.screen().setText(cell, f.entry->lines().at(row, ColCode));
        f.entry->ShowRowInfo(row);
        f.entry->setFocus(cell);
        if (refused)
            f.env.prompt.expectMessage("Double Entry", "Item Name PANADOL EXTRA code : A100 "
                                                       "already entered. Make changes to that one");
        f.lookUp("A100", row);
        VZ_VERIFY_PROMPT(f.env);
        // On refusal the code cell is emptied and keeps the focus, ready for another item;
        // otherwise the row is filled and the focus goes to the price.
        QCOMPARE(f.text(cell), refused ? QString() : QString("A100"));
        QCOMPARE(f.text(cellName(Cell::Name, row)), refused ? QString() : QString("PANADOL EXTRA"));
        QCOMPARE(f.screen().focus(), refused ? cell : cellName(Cell::Price, row));
    }

    // The picker compares codes without regard to case and keeps the focus on refusing.
    void doubleEntryFromPicker()
    {
        Items f;
        f.ticks.ticked << "DblEntDis";
        f.start();
        // The small letter is deliberate: the picker offers "A100", and a comparison that respects
        // case would miss the duplicate.
        f.commitLine(0, "a100", "PANADOL EXTRA");
        InvoiceState& s = f.entry->state();
        s.CurRow = s.CurVisRow = 1;
        f.entry->setFocus("Text1(1)");
        f.lookUp("pana", 1);
        f.env.prompt.expectMessage("Double Entry");
        QVERIFY(f.key("MSF2", Qt::Key_Return)); // row 1: A100
        VZ_VERIFY_PROMPT(f.env);
        // Unlike a refusal in the code cell, this one leaves the picker open in mode 2, so another
        // item can be chosen at once.
        QCOMPARE(f.screen().focus(), QString("MSF2"));
        QCOMPARE(f.entry->state().PickerMode, 2);
        QCOMPARE(f.text("Text2(1)"), QString());
    }

    void loadedLineWithReturnKeepsItsItem()
    {
        Items f;
        f.start();
        f.commitLine(0, "A100", "PANADOL EXTRA");
        // The refusal needs a loaded invoice, so both the editing flag and the old lines are set
        // by hand here.
        f.entry->state().EditingOldInv = true;
        f.entry->state().OldLines = {{"A100", "3", "0", "2", "0"}};
        f.env.prompt.expectMessage("Can not ower write",
                                   "The record contains a Return in invoice. You Can not Oner "
                                   "write it with a new item.\nUse a new line for a new item.");
        // B1 differs from the A100 of the loaded line, which makes this a change of item and not a
        // repeated lookup.
        f.lookUp("B1");
        VZ_VERIFY_PROMPT(f.env);
        // The code comes back from the committed line. The name cell is empty because commitLine
        // does not write to the screen and the refused lookup did not fill the row.
        QCOMPARE(f.text("Text1(0)"), QString("A100"));
        QCOMPARE(f.text("Text2(0)"), QString());
    }

    void trackedPrice_data()
    {
        QTest::addColumn<QString>("tracking");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("disc");
        QTest::addColumn<QString>("lastPrice");
        const QString track = "Track   : 9.5 ( 2 )    05-Mar-24";
        QTest::newRow("tracked") << "1"
                                 << "12"
                                 << "9.50"
                                 << "2.00" << track;
        // Account 13 has bought B1 but not A100, so a match on the account alone would give a
        // wrong price. The item's own price is used instead and appears as "10", without the two
        // decimals seen when tracking is off.
        QTest::newRow("tracking, never bought") << "1"
                                                << "13"
                                                << "10"
                                                << ""
                                                << "Track   :  0 ( 0 )";
        // The label still reports the last sale, but with tracking off the price comes from the
        // item and the discount stays empty.
        QTest::newRow("not tracking") << "0"
                                      << "12"
                                      << "10.00"
                                      << "" << track;
    }
    void trackedPrice()
    {
        QFETCH(QString, tracking);
        QFETCH(QString, account);
        QFETCH(QString, price);
        QFETCH(QString, disc);
        QFETCH(QString, lastPrice);
        Items f;
        f.saleTrack(12, "A100", 9.5, 2, "05-Mar-24");
        f.saleTrack(13, "B1", 30, 1, "01-Jan-24");
        f.start();
        // Check1 switches tracking on with "1", and Text8 holds the account number by which
        // SaleTrack is searched. Both must be set before the lookup reads them.
        f.screen().setText("Check1", tracking);
        f.screen().setText("Text8", account);
        f.lookUp("A100");
        QCOMPARE(f.text("Text5(0)"), price);
        QCOMPARE(f.text("Text7(0)"), disc);
        QCOMPARE(f.text("Label31"), lastPrice);
    }

    // With batches from stock the lookup keeps the tracked price; the picker puts the batch's
    // price in its place.
    void batchStyle_data()
    {
        QTest::addColumn<bool>("viaPicker");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("lastPrice");
        // The two paths space the date in the label differently: four blanks after a lookup, five
        // after the picker. The expected texts keep that difference.
        QTest::newRow("lookup") << false << "9.50"
                                << "Track   : 9.5 ( 2 )    05-Mar-24";
        QTest::newRow("picker") << true << "11"
                                << "Track   : 9.5 ( 2 )     05-Mar-24";
    }
    void batchStyle()
    {
        QFETCH(bool, viaPicker);
        QFETCH(QString, price);
        QFETCH(QString, lastPrice);
        Items f;
        f.ticks.ticked << "mnuExp";
        f.saleTrack(12, "A100", 9.5, 2, "05-Mar-24");
        // The older batch has serial 1 but no quantity left, so B-NEW must be taken. Its price of
        // 11 differs from the item's 10 and the tracked 9.5, so the cell shows which source was
        // used.
        f.expiry("A100", "B-OLD", 0, 1, 7);
        f.expiry("A100", "B-NEW", 5, 2, 11);
        f.start();
        f.screen().setText("Check1", "1");
        f.screen().setText("Text8", "12");
        // "panadol" fits A100 and A200 and opens the picker on A100, so a plain Enter there picks
        // the same item as the direct lookup.
        f.lookUp(viaPicker ? "panadol" : "A100");
        if (viaPicker)
            QVERIFY(f.key("MSF2", Qt::Key_Return));
        QCOMPARE(f.text("Txt13(0)"), QString("B-NEW"));
        QVERIFY(f.screen().control("Txt13(0)").locked);
        QCOMPARE(f.text("Text5(0)"), price);
        QCOMPARE(f.text("Label31"), lastPrice);
        QCOMPARE(f.text("SBExp(1)"), QString("B-NEW"));
        QCOMPARE(f.text("SBExp(2)"), QString("5"));
        QCOMPARE(f.screen().focus(), QString("Text5(0)"));
    }

    void warrantySerialGoesIntoBatchCell_data()
    {
        QTest::addColumn<bool>("expiryStyle");
        QTest::addColumn<bool>("viaPicker");
        QTest::addColumn<QString>("focus");
        QTest::newRow("lookup") << false << false << "Txt13(0)";
        // In expiry style a direct lookup goes on to the price and the batch cell is locked, while
        // the picker stops at the batch cell and unlocks it.
        QTest::newRow("lookup, expiry style") << true << false << "Text5(0)";
        QTest::newRow("picker, expiry style") << true << true << "Txt13(0)";
    }
    void warrantySerialGoesIntoBatchCell()
    {
        QFETCH(bool, expiryStyle);
        QFETCH(bool, viaPicker);
        QFETCH(QString, focus);
        Items f;
        f.ticks.ticked << "WarPrint2";
        if (expiryStyle)
            f.ticks.ticked << "mnuExp";
        f.start();
        // Starts from a locked and disabled cell, so that a change made by the lookup can be seen.
        f.screen().setLocked("Txt13(0)", true);
        f.screen().setEnabled("Txt13(0)", false);
        f.lookUp(viaPicker ? "panadol" : "A100");
        if (viaPicker)
            QVERIFY(f.key("MSF2", Qt::Key_Return));
        QCOMPARE(f.screen().focus(), focus);
        QVERIFY(f.screen().control("Txt13(0)").enabled);
        // The cell is enabled in all three cases, but it is locked exactly when the focus has gone
        // on to the price.
        QCOMPARE(f.screen().control("Txt13(0)").locked, focus == "Text5(0)");
    }

    void batchBarShowsSevenBatches_data()
    {
        QTest::addColumn<bool>("expiryStyle");
        QTest::newRow("batch style") << true;
        QTest::newRow("plain style") << false;
    }
    void batchBarShowsSevenBatches()
    {
        QFETCH(bool, expiryStyle);
        Items f;
        if (expiryStyle)
            f.ticks.ticked << "mnuExp";
        // Nine batches in stock, stored out of name and serial order, and one sold out.
        const QStringList batches = {"K", "C", "X", "A", "M", "B", "Q", "Z", "D"};
        // With quantity 0 and the lowest serial, this batch would come first if sold-out ones were
        // not left out.
        f.expiry("A100", "EMPTY", 0, 0, 1);
        for (int k = 0; k < batches.size(); ++k)
            f.expiry("A100", batches[k], k + 1, 20 - k, 1);
        f.start();
        for (int k = 1; k <= 14; ++k)
            f.screen().setText(sbExp(k), "old");
        f.entry->ShowBatches("A100");
        QStringList shown;
        for (int k = 1; k <= 14; ++k)
            shown << f.text(sbExp(k));
        // Batches and quantities alternate over 14 panels, which makes seven pairs; Z and D find
        // no place. The order is that of insertion, since sorting by name would begin with A and
        // by rising serial with D. In plain style all 14 panels must be cleared.
        const QStringList expected = expiryStyle ? QStringList{"K", "1", "C", "2", "X", "3", "A",
                                                               "4", "M", "5", "B", "6", "Q", "7"}
                                                 : QStringList(14, QString());
        QCOMPARE(shown, expected);
    }

    void batchPicker_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("batch");
        QTest::newRow("Enter takes the batch") << int(Qt::Key_Return) << "B2";
        QTest::newRow("Esc closes") << int(Qt::Key_Escape) << "typed";
    }
    void batchPicker()
    {
        QFETCH(int, key);
        QFETCH(QString, batch);
        Items f;
        f.expiry("A100", "B1", 4, 1, 10);
        // Sold out, and placed between the two others, so row 2 of the picker is B2 only if this
        // batch is skipped.
        f.expiry("A100", "B0", 0, 2, 10);
        f.expiry("A100", "B2", 6, 3, 10);
        f.start();
        // The code is put straight into the cell, so the batch picker is opened without a lookup
        // having run. The text "typed" shows whether Esc leaves the batch cell alone.
        f.screen().setText("Text1(0)", "A100");
        f.screen().setText("Txt13(0)", "typed");
        f.entry->openBatchPicker(0);
        FlexGrid& grid = f.entry->batchPicker();
        QVERIFY(f.screen().control("MSF").visible);
        QCOMPARE(f.screen().focus(), QString("MSF"));
        // The heading row plus the two batches that still have stock.
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.text(2, 2), QString("B2"));
        grid.setCurrentCell(2, 1);
        QVERIFY(f.key("MSF", key));
        QCOMPARE(f.text("Txt13(0)"), batch);
        // Both keys close the picker and move on to Text3(0); they differ only in whether the
        // batch cell is overwritten.
        QCOMPARE(f.screen().focus(), QString("Text3(0)"));
        QVERIFY(!f.screen().control("MSF").visible);
    }

    void rowInfo_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("panels"); // SBM1(1), SBG1 2, 4, 5, 8, 10
        QTest::addColumn<QString>("lastPrice");
        QTest::newRow("known item, unsaved")
            << "A100" << false << "Items : 1 / 1|50(0)|8.00|D:20%|12.00|3.50"
            << "Track   : 9.5 (2)     05-Mar-24";
        // With one committed line the total is 1 while the invoice is unsaved and 2 once it is
        // saved.
        QTest::newRow("known item, saved")
            << "A100" << true << "Items : 1 / 2|50(0)|8.00|D:20%|12.00|3.50"
            << "Track   : 9.5 (2)     05-Mar-24";
        // The stock panel is set to a single blank and the other four to empty text, even though
        // the line itself carries a profit.
        QTest::newRow("unknown item") << "GONE" << false << "Items : 1 / 1| ||||"
                                      << "Track   :  0 ( 0 )";
    }
    void rowInfo()
    {
        QFETCH(QString, code);
        QFETCH(bool, saved);
        QFETCH(QString, panels);
        QFETCH(QString, lastPrice);
        Items f;
        f.saleTrack(12, "A100", 9.5, 2, "05-Mar-24");
        f.start();
        f.screen().setText("Text8", "12");
        f.commitLine(0, code, "name");
        f.entry->lines().set(0, ColProfit, "3.5");
        // Must follow commitLine, which sets InvSaved to false.
        f.entry->state().InvSaved = saved;
        for (int panel : {2, 4, 5, 8, 10})
            f.screen().setText(sbg1(panel), "old");
        f.screen().setText("Text1(0)", code);
        f.entry->ShowRowInfo(0);
        QStringList shown = {f.text("SBM1(1)")};
        for (int panel : {2, 4, 5, 8, 10})
            shown << f.text(sbg1(panel));
        QCOMPARE(shown.join("|"), panels);
        QCOMPARE(f.text("Label31"), lastPrice);
        // The code is recorded even for an item that is not in stock, so CurRowCode follows the
        // row and not the success of the search.
        QCOMPARE(f.entry->state().CurRowCode, code);
    }
};

// The test class has Q_OBJECT inside a .cpp file, so the moc output has to be included at the end,
// after the class is defined; without it the program does not link.
VZ_TEST(ItemLookupTest)
#include "tst_item_lookup.moc"
