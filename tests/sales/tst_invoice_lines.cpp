/*
 * Drives the line grid of the invoice entry screen through key presses, clicks and focus changes,
 * covering deletion, moves and scrolling, dropped edits, colours and key filtering. Each test
 * builds its own InvoiceFixture and, where it needs lines, fills them through fillLines, which
 * leaves the focus in the empty entry row below the last line. It then checks three views that
 * must agree: the line array, the visible cells and the InvoiceState counters. An array row is the
 * visible row plus CurRow - CurVisRow, the first row of the window. Expected prompts are queued
 * before the key that raises them and verified after it.
 */
#include "InvoiceFixture.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "sales/SaleInvoiceStore.h"
#include "support/HeldLock.h"
#include "support/TestMain.h"

#include <QTest>

#include <algorithm>

using namespace vz;
using namespace vz::sales;
using namespace vz::test;

namespace {

// The row counts from the top of the window, not from the start of the array. With 14 lines and
// the window on array rows 4 to 14, code(10) is the cell of array row 14.
QString code(int row)
{
    return cellName(Cell::Code, row);
}

// Commits `count` lines straight into the array (line r: code "C<r>", quantity r + 1, Net 10.00,
// profit 1.50), shows the window as the line commit leaves it and puts the focus in the entry
// row's code cell.
void fillLines(InvoiceEntry& e, int count)
{
    for (int r = 0; r < count; ++r) {
        const QString n = QString::number(r);
        // One text per array column, in column order. The loop below reads cells[c] for each c
        // under kLineColumns, so a column added to the array needs a text here too, or the index
        // runs past the list.
        const QStringList cells = {n,           "C" + n, "Item " + n, QString::number(r + 1),
                                   "0",         "10",    "10",        "0.00",
                                   "1.50",      "0.00",  "12.00",     "B" + n,
                                   "2024-01-01"};
        for (int c = 0; c < kLineColumns; ++c)
            e.lines().set(r, c, cells[c]);
    }
    // The counters are set by hand to match the array. Lines take rows 0 to count - 1, so CurRow =
    // count is the entry row, one past the last line.
    InvoiceState& s = e.state();
    s.InvSaved = false;
    s.LastLine = s.LineCount = count;
    s.UsedRows = std::min(count, 10);
    s.CurRow = count;
    // With 5 lines the entry row is visible row 5 and the window starts at 0. With 14 it is held
    // at the bottom row, 10, so first below becomes 14 - 10 = 4.
    s.CurVisRow = std::min(count, kLastVisibleRow);
    const int first = s.CurRow - s.CurVisRow;
    // The upper bound is inclusive so that the entry row is drawn as well as the lines above it.
    for (int k = 0; k <= s.CurVisRow; ++k)
        e.showLine(k, first + k);
    // ScrollState is not set here. Tests that read it straight after this call, or after one Up,
    // check a value worked out by the invoice code itself.
    e.setFocus(code(s.CurVisRow));
}

// Reads the screen and not the array, so a row that was moved in the array but not redrawn shows
// up as a difference. The list has kVisibleRows entries, empty rows included.
QStringList shownCodes(const InvoiceEntry& e)
{
    QStringList codes;
    for (int k = 0; k < kVisibleRows; ++k)
        codes << e.screen().text(code(k));
    return codes;
}

// A negative number stands for a row shown empty: codesOf({4, -1}) gives "C4" and a null string,
// which Qt compares as equal to an empty one. The numbers are those of the original lines, so a
// gap marks the deleted one.
QStringList codesOf(std::initializer_list<int> rows)
{
    QStringList codes;
    for (int r : rows)
        codes << (r < 0 ? QString() : "C" + QString::number(r));
    return codes;
}

// Presses a key in whichever control has the focus, as often as asked.
void press(InvoiceFixture& f, int key, int times = 1,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The focus is read again for each press, so repeated presses follow it from row to row
    // instead of all going to the first control.
    for (int n = 0; n < times; ++n)
        f.key(f.entry->screen().focus(), key, modifiers);
}

// A saved invoice of A1 (3 + 1 bonus) and B2 (4 + 2 bonus) loaded for editing, the focus on B2.
InvoiceEntry& loadedInvoiceOfTwoLines(InvoiceFixture& f)
{
    // The stock of 10 and 20 set here is what the deletion tests read back to prove that nothing
    // was written.
    f.item("A1", "Aspirin", 10, 5, 8);
    f.item("B2", "Brufen", 20, 5, 8);
    InvoiceEntry& e = f.make();
    fillLines(e, 2);
    e.state().EditingOldInv = true;
    // The loaded lines are tied to the array by position. The array itself holds the codes C0 and
    // C1 from fillLines, so A1 belongs to row 0 and B2 to row 1.
    e.state().OldLines = {{"A1", "3", "1", "0", "0"}, {"B2", "4", "2", "0", "0"}};
    // fillLines ends in entry row 2. This step up makes row 1 the current one, as callers expect.
    f.key(code(2), Qt::Key_Up);
    return e;
}

// Must be called before the F9 press, since the question comes up while the key is being handled.
// Tests of a refused deletion leave it out and queue a message instead.
void answerDeletion(InvoiceFixture& f, PromptAnswer answer = PromptAnswer::Yes)
{
    f.env.prompt.expectAsk("Deletion", answer, "Do you want to delete this row?");
}

} // namespace

class InvoiceLinesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a _data slot before the slot of the same name and then calls that slot once per
    // row. QFETCH finds a value by column name and type, so both must match the addColumn calls.
    void scrollState_data()
    {
        QTest::addColumn<int>("lastLine");
        QTest::addColumn<int>("curRow");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("expected");
        // States 0, 1 and 2 follow from the line count alone: none, one, and two to ten. Above ten
        // lines the distance of CurRow from LastLine decides, and being on the entry row gives 3.
        QTest::newRow("no line") << 0 << 0 << 4 << 0;
        QTest::newRow("one line") << 1 << 0 << 4 << 1;
        QTest::newRow("ten lines") << 10 << 3 << 4 << 2;
        QTest::newRow("entry row of 11") << 11 << 11 << 4 << 3;
        // 20 - 9 = 11 rows from the end, so the old 3 is replaced by 4. In the next two cases the
        // distance is 20 - 12 = 8 and the old state stays, which is why both 3 and 4 are tried.
        QTest::newRow("far from the end") << 20 << 9 << 3 << 4;
        QTest::newRow("within the last ten keeps 3") << 20 << 12 << 3 << 3;
        QTest::newRow("within the last ten keeps 4") << 20 << 12 << 4 << 4;
    }
    void scrollState()
    {
        QFETCH(int, lastLine);
        QFETCH(int, curRow);
        QFETCH(int, before);
        QFETCH(int, expected);
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        // No lines are filled. The result depends on the two row numbers and the previous state,
        // so setting those fields is enough.
        e.state().LastLine = lastLine;
        e.state().CurRow = curRow;
        e.state().ScrollState = before;
        e.SetScrollState();
        QCOMPARE(e.state().ScrollState, expected);
    }

    // Fourteen lines, the focus on line 3 (array row 2), F9 answered Yes.
    void deleteThirdOfFourteen_data()
    {
        QTest::addColumn<QString>("route");
        // The state just before F9. It picks how the window is redrawn after the deletion, while
        // the state afterwards is 4 on all three routes: 13 lines are left and row 1 or 2 is more
        // than ten from the end.
        QTest::addColumn<int>("stateBefore");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("curRow");
        QTest::addColumn<int>("curVisRow");
        QTest::addColumn<QString>("items");
        // Window at the first line: the rows from the focus on show the following lines.
        QTest::newRow("window at the top")
            << "top" << 4 << codesOf({0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) << 2 << 2
            << "Items : 3 / 13";
        // Scrolled up from the entry row: the window moves up by one, the focus onto line 2.
        QTest::newRow("scrolled up from the end")
            << "fromEnd" << 3 << codesOf({1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) << 1 << 0
            << "Items : 2 / 13";
        // State 3 left over with the window at the first line: shown as for state 4.
        QTest::newRow("state 3 at the top")
            << "top3" << 3 << codesOf({0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) << 2 << 2
            << "Items : 3 / 13";
    }
    void deleteThirdOfFourteen()
    {
        QFETCH(QString, route);
        QFETCH(int, stateBefore);
        QFETCH(QStringList, shown);
        QFETCH(int, curRow);
        QFETCH(int, curVisRow);
        QFETCH(QString, items);
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 14);
        QCOMPARE(e.state().ScrollState, 3);
        if (route == "fromEnd") {
            // Ten presses climb from visible row 10 to 0, which takes CurRow from 14 to 4. The two
            // after that scroll the window, ending on array row 2 in visible row 0 with the state
            // still 3.
            press(f, Qt::Key_Up, 10);
            press(f, Qt::Key_Up, 2);
        } else {
            // Ctrl+Up jumps to array row 0 with the window at the top. Two steps down then reach
            // row 2 without scrolling, so here the visible and array rows are the same.
            f.key(code(10), Qt::Key_Up, Qt::ControlModifier);
            f.key(code(0), Qt::Key_Down);
            f.key(code(1), Qt::Key_Down);
            if (route == "top3")
                e.state().ScrollState = 3;
        }
        QCOMPARE(e.state().CurRow, 2);
        QCOMPARE(e.state().ScrollState, stateBefore);
        // Taken before the deletion, because the focus must stay in the same visible row even when
        // the array row under it changes. On the fromEnd route it stays in visible row 0 while
        // CurRow goes from 2 to 1.
        const int focusRow = e.state().CurVisRow;
        // A figure other than zero, so that the last total checked below differs from the plain
        // net: 130 + 100 = 230.
        e.screen().setText("Label27", "100");

        answerDeletion(f);
        f.key(code(focusRow), Qt::Key_F9);

        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(shownCodes(e), shown);
        QCOMPARE(e.state().CurRow, curRow);
        QCOMPARE(e.state().CurVisRow, curVisRow);
        QCOMPARE(e.state().LastLine, 13);
        QCOMPARE(e.state().LineCount, 13);
        QCOMPARE(e.state().ScrollState, 4);
        // The panel counts from one: CurRow + 1, then the number of lines left.
        QCOMPARE(f.text(sbm1(1)), items);
        QCOMPARE(e.screen().focus(), code(focusRow));
        // The array closed up; the index column follows the rows.
        QCOMPARE(e.lines().at(2, ColCode), QString("C3"));
        // C3 was stored with index 3. After moving up into row 2 it must carry 2.
        QCOMPARE(e.lines().at(2, ColIndex), QString("2"));
        // fillLines hands over no text "10.00", only "10", so the two decimals come from the
        // invoice code.
        QCOMPARE(e.lines().at(2, ColPrice), QString("10.00"));
        QCOMPARE(e.lines().at(12, ColCode), QString("C13"));
        // The last line moved from row 13 to row 12, and its old place must be cleared or C13
        // would stand in the array twice.
        QVERIFY(e.lines().at(13, ColCode).isEmpty());
        QVERIFY(e.lines().at(13, ColNet).isEmpty());
        // Totals of the 13 lines left: Net 130, profit 19.5.
        QCOMPARE(e.state().TotalNet, 130.0);
        // 13 lines at 10.00 make 130.00. The profit of 13 x 1.50 = 19.5 appears as the whole
        // number 20.
        QCOMPARE(f.text("Label12"), QString("130.00"));
        QCOMPARE(f.text(sbg1(12)), QString("20"));
        QCOMPARE(f.text(sbg1(16)), QString("230"));
    }

    // Scrolling up to the first line keeps state 3; a deletion there must not reach row -1.
    void deleteAtTopWithStateThree()
    {
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 11);
        // With 11 lines the window starts at row 1, so ten presses end on array row 1 in visible
        // row 0. One more Up scrolls to row 0, which is where moving the window up once again
        // would give row -1.
        press(f, Qt::Key_Up, 10);
        f.key(code(0), Qt::Key_Up);
        QCOMPARE(e.state().CurRow, 0);
        QCOMPARE(e.state().ScrollState, 3);

        answerDeletion(f);
        f.key(code(0), Qt::Key_F9);

        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(shownCodes(e), codesOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1}));
        QCOMPARE(e.state().CurRow, 0);
        QCOMPARE(e.state().CurVisRow, 0);
        QCOMPARE(e.state().LastLine, 10);
        // Ten lines are left, so the state drops to 2, the one for lists that fit the window
        // together with their entry row.
        QCOMPARE(e.state().ScrollState, 2);
    }

    // With the only line gone, row 0 turns back into the entry row: state 0, the focus in its code
    // cell, and both the screen and array row 0 empty.
    void deleteOnlyLine()
    {
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 1);
        f.key(code(1), Qt::Key_Up);
        QCOMPARE(e.state().ScrollState, 1);

        answerDeletion(f);
        f.key(code(0), Qt::Key_F9);

        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().LastLine, 0);
        QCOMPARE(e.state().LineCount, 0);
        QCOMPARE(e.state().ScrollState, 0);
        QCOMPARE(e.state().CurRow, 0);
        QCOMPARE(e.screen().focus(), code(0));
        for (Cell cell : {Cell::Code, Cell::Name, Cell::Qty, Cell::Price, Cell::Net, Cell::Batch})
            QVERIFY(f.text(cellName(cell, 0)).isEmpty());
        for (int c = 0; c < kLineColumns; ++c)
            QVERIFY(e.lines().at(0, c).isEmpty());
        QCOMPARE(f.text("Label12"), QString("0.00"));
    }

    // Lists of two to ten lines, where the window starts at array row 0 and visible and array rows
    // are the same. The ten-line case deletes the last line, so the focus ends in the new entry
    // row.
    void deleteWithFewLines_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("2 lines, first") << 2 << 0 << codesOf({1, -1, -1});
        QTest::newRow("5 lines, second") << 5 << 1 << codesOf({0, 2, 3, 4, -1, -1});
        QTest::newRow("10 lines, last") << 10 << 9 << codesOf({0, 1, 2, 3, 4, 5, 6, 7, 8, -1, -1});
    }
    void deleteWithFewLines()
    {
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(QStringList, shown);
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, count);
        // From the entry row, count - row presses reach the wanted line: 5 lines and row 1 take
        // four.
        press(f, Qt::Key_Up, count - row);
        QCOMPARE(e.state().ScrollState, 2);

        answerDeletion(f);
        f.key(code(row), Qt::Key_F9);

        VZ_VERIFY_PROMPT(f.env);
        // Cut to count + 1 rows, the old lines and the old entry row. For 2 lines that is three
        // rows, of which the last two are now empty.
        QCOMPARE(shownCodes(e).mid(0, count + 1), shown);
        QCOMPARE(e.state().LastLine, count - 1);
        QCOMPARE(e.state().CurRow, row);
        // The old last line's row is empty and is the new entry row; the old entry row left
        // the tab order.
        for (Cell cell : {Cell::Name, Cell::Qty, Cell::Net})
            QVERIFY(f.text(cellName(cell, count - 1)).isEmpty());
        // Tab must reach the new entry row but not the row below it, so the tab stops move up
        // together with the entry row.
        QVERIFY(e.screen().control(code(count - 1)).tabStop);
        for (Cell cell : {Cell::Code, Cell::Name, Cell::Price, Cell::Qty, Cell::Disc})
            QVERIFY(!e.screen().control(cellName(cell, count)).tabStop);
    }

    void deleteRefused_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("saved invoice") << true << "No Changes"
                                       << "Cant not make changes to a saved invoice";
        QTest::newRow("entry row") << false << "Empty Row"
                                   << "Sorry ! Can't delete an empty row !";
    }
    // F9 is pressed in the entry row in both cases. The saved invoice must still get its own
    // message, which shows that the saved check comes before the empty row check.
    void deleteRefused()
    {
        QFETCH(bool, saved);
        QFETCH(QString, title);
        QFETCH(QString, text);
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 3);
        e.state().InvSaved = saved;
        f.env.prompt.expectMessage(title, text);
        f.key(code(3), Qt::Key_F9);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().LastLine, 3);
        QCOMPARE(e.lines().at(2, ColCode), QString("C2"));
    }

    // The question has been asked by the time No is given, so this checks that nothing in the
    // array or on the screen changes before the answer.
    void deleteAnsweredNo()
    {
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 3);
        f.key(code(3), Qt::Key_Up);
        answerDeletion(f, PromptAnswer::No);
        f.key(code(2), Qt::Key_F9);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().LastLine, 3);
        QCOMPARE(f.text(code(2)), QString("C2"));
    }

    // A deleted line of a loaded saved invoice leaves the loaded lines and touches no stock:
    // the save that stores the edit changes it. A line with a return cannot be deleted, nor the
    // invoice's last line.
    void deleteLoadedLine()
    {
        InvoiceFixture f;
        InvoiceEntry& e = loadedInvoiceOfTwoLines(f);

        answerDeletion(f);
        f.key(code(1), Qt::Key_F9);

        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().LastLine, 1);
        // The 4 sold and 2 bonus of B2 are not put back yet: stock still reads 20 and bonus 0.
        QCOMPARE(GetFieldValue(f.db(), "stock", "Stock", "ItemCode = ?", {"B2"}).toLong(), 20);
        QCOMPARE(GetFieldValue(f.db(), "stock", "Bonus", "ItemCode = ?", {"B2"}).toLong(), 0);
        QCOMPARE(GetFieldValue(f.db(), "stock", "Stock", "ItemCode = ?", {"A1"}).toLong(), 10);
        // The loaded line is blanked and not removed. The list keeps its two places, and A1 is
        // still found at position 0.
        QCOMPARE(e.state().OldLines.size(), size_t(2));
        QCOMPARE(e.state().OldLines[0].value(0), QString("A1"));
        QVERIFY(e.state().OldLines[1].value(0).isEmpty());

        e.state().OldLines[0][3] = "1"; // a return was taken from line 1
        // After the deletion the focus is in the new entry row, 1, so one step up reaches the line
        // that is left.
        f.key(code(1), Qt::Key_Up);
        f.env.prompt.expectMessage("Can not Delete");
        f.key(code(0), Qt::Key_F9);
        VZ_VERIFY_PROMPT(f.env);

        // The return is taken away again so that the only remaining reason to refuse is that this
        // is the invoice's last line. No answer is queued for either refusal, since the question
        // must not come up.
        e.state().OldLines[0][3] = "0";
        f.env.prompt.expectMessage("Can not Delete", emptiedInvoiceRefusal());
        f.key(code(0), Qt::Key_F9);
        VZ_VERIFY_PROMPT(f.env);
        QCOMPARE(e.state().LastLine, 1);
        QCOMPARE(e.lines().at(0, ColCode), QString("C0"));
    }

    // Deleting a loaded line writes nothing, so another workstation holding the item master
    // does not hold it up.
    void deleteLoadedLineUnderAHeldLock()
    {
        InvoiceFixture f;
        InvoiceEntry& e = loadedInvoiceOfTwoLines(f);

        // Taken only after the fixture has put its items into the stock table, as that setup must
        // not meet the lock. It is released again before the stock is read back.
        test::HeldLock lock(f.db(), "stock");
        answerDeletion(f);
        f.key(code(1), Qt::Key_F9);
        VZ_VERIFY_PROMPT(f.env);
        lock.release();
        QCOMPARE(e.state().LastLine, 1);
        QCOMPARE(GetFieldValue(f.db(), "stock", "Stock", "ItemCode = ?", {"B2"}).toLong(), 20);
    }

    // Down in the entry row and Up in array row 0 do nothing in the other cells.
    void movesAtTheEnds_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("key");
        QTest::newRow("name down") << int(Cell::Name) << int(Qt::Key_Down);
        QTest::newRow("name up") << int(Cell::Name) << int(Qt::Key_Up);
        QTest::newRow("batch down") << int(Cell::Batch) << int(Qt::Key_Down);
        QTest::newRow("bonus up") << int(Cell::Bonus) << int(Qt::Key_Up);
        QTest::newRow("code down") << int(Cell::Code) << int(Qt::Key_Down);
    }
    void movesAtTheEnds()
    {
        QFETCH(int, cell);
        QFETCH(int, key);
        InvoiceFixture f;
        // Ticked before the entry is made, so that the bonus case tests the top of the list.
        // Without the tick the bonus cell does not act on Left or Up, as lineCellKeys shows, and
        // the case would prove nothing.
        f.ticks.ticked.insert("mnuBonSt");
        InvoiceEntry& e = f.make();
        fillLines(e, 3);
        if (key == Qt::Key_Up) {
            press(f, Qt::Key_Up, 3);
            QCOMPARE(e.state().CurRow, 0);
        }
        // Row 0 after the three Ups, otherwise entry row 3. With three lines the window does not
        // scroll, so this is the array row too.
        const int row = e.state().CurVisRow;
        const QString control = cellName(Cell(cell), row);
        e.setFocus(control);
        const QStringList before = shownCodes(e);
        f.key(control, key);
        QCOMPARE(e.screen().focus(), control);
        QCOMPARE(e.state().CurVisRow, row);
        QCOMPARE(e.state().CurRow, key == Qt::Key_Up ? 0 : 3);
        QCOMPARE(shownCodes(e), before);
    }

    // The code cell differs from the others at the top: Ctrl+Up in row 0 leaves the grid for
    // Text10, while CurRow stays at 0.
    void upInFirstCodeCellGoesToNameBox()
    {
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 2);
        press(f, Qt::Key_Up, 2);
        f.key(code(0), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(e.screen().focus(), QString("Text10"));
        QCOMPARE(e.state().CurRow, 0);
    }

    // Leaving a changed row at the bottom shows its stored cells again and scrolls by one.
    void downFromChangedBottomRow_data()
    {
        QTest::addColumn<int>("cell");
        QTest::newRow("code cell") << int(Cell::Code);
        QTest::newRow("name cell") << int(Cell::Name);
    }
    void downFromChangedBottomRow()
    {
        QFETCH(int, cell);
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 14);
        f.key(code(10), Qt::Key_Up, Qt::ControlModifier);
        // Ten steps down from row 0 reach visible row 10 with the window still on array rows 0 to
        // 10, so the next Down has to scroll.
        for (int k = 0; k < 10; ++k)
            f.key(code(k), Qt::Key_Down);
        const QString control = cellName(Cell(cell), 10);
        e.setFocus(control);
        // Only the screen text is changed and the array keeps C10, so the stored cells can be
        // brought back from it. RowChanged is set by hand because setText stands in for typing.
        e.screen().setText(code(10), "NEW");
        e.screen().setText(cellName(Cell::Name, 10), "New item");
        e.state().RowChanged = true;

        f.key(control, Qt::Key_Down);

        QVERIFY(!e.state().RowChanged);
        // UndoRow names the row whose edit was dropped, in array terms. After the scroll that row
        // is visible row 9, where "Item 10" is checked below.
        QCOMPARE(e.state().UndoRow, 10);
        QCOMPARE(e.state().CurRow, 11);
        QCOMPARE(e.state().CurVisRow, 10);
        QCOMPARE(e.screen().focus(), control);
        QCOMPARE(shownCodes(e), codesOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        QCOMPARE(f.text(cellName(Cell::Name, 9)), QString("Item 10"));
        QCOMPARE(e.lines().at(10, ColCode), QString("C10"));
    }

    void jumps()
    {
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 14);
        f.key(code(10), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(e.state().CurRow, 0);
        QCOMPARE(e.state().CurVisRow, 0);
        QCOMPARE(e.screen().focus(), code(0));
        QCOMPARE(shownCodes(e), codesOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(e.state().ScrollState, 4);

        // The jump down lands on the entry row: CurRow 14 in visible row 10, so the window starts
        // at 4 and its last row is empty.
        f.key(code(0), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(e.state().CurRow, 14);
        QCOMPARE(e.state().CurVisRow, 10);
        QCOMPARE(e.screen().focus(), code(10));
        QCOMPARE(shownCodes(e), codesOf({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -1}));
        QCOMPARE(e.state().ScrollState, 3);

        // A second fixture for a list that fits the window. From row 1 the jump goes to entry row
        // 5 and nothing scrolls, so CurVisRow equals CurRow.
        InvoiceFixture few;
        InvoiceEntry& e5 = few.make();
        fillLines(e5, 5);
        press(few, Qt::Key_Up, 4);
        press(few, Qt::Key_Down, 1, Qt::ControlModifier);
        QCOMPARE(e5.state().CurRow, 5);
        QCOMPARE(e5.state().CurVisRow, 5);
        QCOMPARE(e5.screen().focus(), code(5));
    }

    // A downward scroll onto the entry row sets state 3; an upward scroll leaves the state.
    void codeMovesUpdateScrollState()
    {
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 12);
        press(f, Qt::Key_Up, 1, Qt::ControlModifier);
        press(f, Qt::Key_Down, 10);
        // Row 10 is two from the end of 12 lines, close enough for the state to be kept, so the 4
        // set by the jump stays.
        QCOMPARE(e.state().ScrollState, 4);
        press(f, Qt::Key_Down, 2);
        QCOMPARE(e.state().CurRow, 12);
        QCOMPARE(e.screen().focus(), code(10));
        QCOMPARE(shownCodes(e), codesOf({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1}));
        QCOMPARE(e.state().ScrollState, 3);
        // Ten presses bring the focus to array row 2 in visible row 0 and the eleventh scrolls to
        // row 1. That is 11 rows from the end, where a new calculation would give 4, yet the 3
        // stays.
        press(f, Qt::Key_Up, 11);
        QCOMPARE(e.state().CurRow, 1);
        QCOMPARE(e.state().ScrollState, 3);
    }

    // A key pressed in a row the focus reached by Tab acts on that row.
    void keysFollowTheFocusedRow()
    {
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 12);                        // window 2..12, focus in visible row 10
        e.focusArrived(cellName(Cell::Name, 9)); // Shift+Tab into the row above
        // Visible row 9 is array row 11. Had CurRow stayed at 12, Down would count as a press in
        // the entry row and leave the focus where it is.
        f.key(cellName(Cell::Name, 9), Qt::Key_Down);
        QCOMPARE(e.state().CurRow, 12);
        QCOMPARE(e.state().CurVisRow, 10);
        QCOMPARE(e.screen().focus(), cellName(Cell::Name, 10));
    }

    // F10 drops the edit without leaving the row: the cells are filled again from the array,
    // RowChanged is cleared and UndoRow records array row 2.
    void f10DropsTheChange()
    {
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 3);
        f.key(code(3), Qt::Key_Up);
        e.screen().setText(code(2), "NEW");
        e.screen().setText(cellName(Cell::Disc, 2), "5");
        e.state().RowChanged = true;
        f.key(code(2), Qt::Key_F10);
        QVERIFY(!e.state().RowChanged);
        QCOMPARE(e.state().UndoRow, 2);
        QCOMPARE(f.text(code(2)), QString("C2"));
        QCOMPARE(f.text(cellName(Cell::Disc, 2)), QString("0.00"));
        QCOMPARE(f.text(cellName(Cell::Net, 2)), QString("10.00"));
    }

    void escInCodeCell_data()
    {
        QTest::addColumn<bool>("batchVisible");
        QTest::newRow("batch shown") << true;
        QTest::newRow("batch hidden") << false;
    }
    void escInCodeCell()
    {
        QFETCH(bool, batchVisible);
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 1);
        const QString batch = cellName(Cell::Batch, 1);
        // The batch cell starts locked, so Esc must unlock it when it is shown and leave it locked
        // when it is hidden.
        e.screen().setLocked(batch, true);
        e.screen().setVisible(batch, batchVisible);
        QVERIFY(f.key(code(1), Qt::Key_Escape));
        QVERIFY(e.state().SkipDoubleCheck);
        QCOMPARE(e.screen().control(batch).locked, !batchVisible);
    }

    // A false result means the code cell did not use the key. Return must not commit a line here
    // either, so LastLine stays at 1.
    void codeCellLeavesOtherKeys()
    {
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 1);
        QVERIFY(!f.key(code(1), Qt::Key_Return));
        QCOMPARE(e.state().LastLine, 1);
    }

    void lineCellKeys_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("bonusOn");
        QTest::addColumn<QString>("focus");
        QTest::newRow("name left") << int(Cell::Name) << int(Qt::Key_Left) << false << "Text1(1)";
        QTest::newRow("batch left") << int(Cell::Batch) << int(Qt::Key_Left) << false << "Text2(1)";
        QTest::newRow("bonus left") << int(Cell::Bonus) << int(Qt::Key_Left) << true << "Text3(1)";
        QTest::newRow("name enter")
            << int(Cell::Name) << int(Qt::Key_Return) << false << "Text5(1)";
        QTest::newRow("batch enter")
            << int(Cell::Batch) << int(Qt::Key_Enter) << false << "Text5(1)";
        QTest::newRow("name end") << int(Cell::Name) << int(Qt::Key_End) << false << "Text9";
        QTest::newRow("bonus end") << int(Cell::Bonus) << int(Qt::Key_End) << true << "Text9";
        QTest::newRow("batch end") << int(Cell::Batch) << int(Qt::Key_End) << false << "Txt13(1)";
        // With the tick missing, Left and Up both end on Text4(1) and the row does not change,
        // whereas Left with the tick goes on to Text3(1).
        QTest::newRow("bonus off") << int(Cell::Bonus) << int(Qt::Key_Left) << false << "Text4(1)";
        QTest::newRow("bonus off, up")
            << int(Cell::Bonus) << int(Qt::Key_Up) << false << "Text4(1)";
    }
    void lineCellKeys()
    {
        QFETCH(int, cell);
        QFETCH(int, key);
        QFETCH(bool, bonusOn);
        QFETCH(QString, focus);
        InvoiceFixture f;
        if (bonusOn)
            f.ticks.ticked.insert("mnuBonSt");
        InvoiceEntry& e = f.make();
        fillLines(e, 2);
        // Moves to array row 1, so the controls expected in the grid carry index 1.
        f.key(code(2), Qt::Key_Up);
        const QString control = cellName(Cell(cell), 1);
        e.setFocus(control);
        f.key(control, key);
        QCOMPARE(e.screen().focus(), focus);
        QCOMPARE(e.state().CurRow, 1);
    }

    void codeCellColours()
    {
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        const int back = f.env.session().colours.of(InfoRow::InvoiceGridBackColor);
        const int fore = f.env.session().colours.of(InfoRow::InvoiceGridTextColor);
        fillLines(e, 2);
        QCOMPARE(e.screen().control(code(2)).back, VbColour::White);
        QCOMPARE(e.screen().control(cellName(Cell::Name, 2)).back, -1); // entry row: no highlight

        // Moving into a filled row lights up its other cells in green with blue text, while the
        // focused code cell is white. The code cell that was left takes the grid's own colour
        // back.
        f.key(code(2), Qt::Key_Up);
        QCOMPARE(e.screen().control(code(1)).back, VbColour::White);
        QCOMPARE(e.screen().control(code(1)).fore, VbColour::Blue);
        for (Cell cell : {Cell::Name, Cell::Qty, Cell::Disc}) {
            QCOMPARE(e.screen().control(cellName(cell, 1)).back, VbColour::LightGreen);
            QCOMPARE(e.screen().control(cellName(cell, 1)).fore, VbColour::Blue);
        }
        QCOMPARE(e.screen().control(code(2)).back, back);

        // The row highlight lasts only while the focus is in the code cell. Moving to the name
        // cell of the same row puts the others back to the session's grid colours.
        e.setFocus(cellName(Cell::Name, 1));
        QCOMPARE(e.screen().control(cellName(Cell::Name, 1)).back, VbColour::White);
        QCOMPARE(e.screen().control(code(1)).back, back);
        QCOMPARE(e.screen().control(cellName(Cell::Qty, 1)).fore, fore);
        e.setFocus("Text9");
        QCOMPARE(e.screen().control(cellName(Cell::Name, 1)).back, back);
    }

    void codeLeftWithoutNameIsEmptied()
    {
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 1);
        // The entry row has no item name, so the typed code belongs to no item and is emptied when
        // the focus leaves the cell.
        f.type(code(1), "ASP");
        e.setFocus("Text9");
        QVERIFY(f.text(code(1)).isEmpty());
        f.key(code(1), Qt::Key_Up); // a committed row keeps its code
        e.setFocus("Text9");
        QCOMPARE(f.text(code(0)), QString("C0"));
    }

    void clicksStayInTheFocusRow_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("focus");
        QTest::newRow("code") << int(Cell::Code) << "Text1(1)";
        QTest::newRow("name") << int(Cell::Name) << "Text2(1)";
        QTest::newRow("quantity") << int(Cell::Qty) << "Text3(1)";
        QTest::newRow("price") << int(Cell::Price) << "Text5(1)";
        QTest::newRow("discount") << int(Cell::Disc) << "Text7(1)";
        QTest::newRow("S.Tax") << int(Cell::STax) << "Text1(1)";
    }
    void clicksStayInTheFocusRow()
    {
        QFETCH(int, cell);
        QFETCH(QString, focus);
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        fillLines(e, 3);
        press(f, Qt::Key_Up, 2);
        // The click is in row 0 while the focus row is 1. The focus goes to the clicked column in
        // row 1, except for S.Tax, which leads to the code cell.
        e.clicked(cellName(Cell(cell), 0));
        QCOMPARE(e.screen().focus(), focus);
        QCOMPARE(e.state().CurRow, 1);
    }

    void lockedCellKeys_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("passed");
        // The one point of the S.Tax cells is their form's to keep (a second one never stands
        // in a cell, by any road); their keys keep none of their own.
        QTest::newRow("S.Tax") << int(Cell::STax) << "1a.\b\r.5"
                               << "1.\b\r.5";
        QTest::newRow("Net") << int(Cell::Net) << "1.\b\ra"
                             << "\b";
    }
    void lockedCellKeys()
    {
        QFETCH(int, cell);
        QFETCH(QString, typed);
        QFETCH(QString, passed);
        InvoiceFixture f;
        InvoiceEntry& e = f.make();
        QString got;
        for (int n = 0; n < typed.size(); ++n) {
            // Alternate rows: the keys of every S.Tax cell are the same.
            const int kept = e.keyPress(cellName(Cell(cell), n % 2), typed.at(n).unicode());
            if (kept)
                got += QChar(kept);
        }
        QCOMPARE(got, passed);
    }
};

// The class is declared with Q_OBJECT in a .cpp file, so the moc output is included below, after
// the full class definition it refers to.
VZ_TEST(InvoiceLinesTest)
#include "tst_invoice_lines.moc"
