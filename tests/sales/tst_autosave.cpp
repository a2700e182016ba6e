/*
 * Checks that the lines of an unsaved invoice are copied to the LastInv table on a timer tick, and
 * that pressing Command1 brings them back into the window. Lines get into the entry by simulated
 * typing or straight into its array, and stored copies are also inserted by SQL; a tick or a click
 * then runs, and the table, the entry's state and the screen are compared. The flags InvSaved and
 * AutosaveDone decide whether a tick writes, so helpers that add lines must leave both false.
 * LastInv rows are kept apart by the workstation key in CompN. Expected prompts have to be queued
 * before the step that raises them.
 */
#include "InvoiceWindowRoad.h"
#include "SaleFixture.h"
#include "data/ProgressDisplay.h"
#include "data/Workstation.h"
#include "sales/frmInv1.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vz;
using namespace vz::sales;
using vz::test::SaleFixture;
namespace keys = vz::test::keys;

namespace {

// What the autosave showed on its progress bar.
struct RecordingProgress final : ProgressDisplay {
    // Both numbers start at -1, so a test can tell a setter that was not called from one called
    // with 0.
    int maximum = -1;
    int value = -1;
    bool visible = false;
    bool everShown = false;
    void setMaximum(int m) override { maximum = m; }
    void setValue(int v) override { value = v; }
    void setVisible(bool v) override
    {
        visible = v;
        // Latches on the first show. The bar is hidden again when a tick ends, so the final value
        // of visible cannot tell a bar that was shown from one that never was.
        everShown = everShown || v;
    }
};

// The width of 2 is a minimum: 5 gives "B05", 14 gives "B14" and 500 gives "B500". Codes therefore
// sort as text in item order only up to B99, which is why queries over longer copies count rows or
// order by SN.
QString itemCode(int k)
{
    return QStringLiteral("B%1").arg(k, 2, 10, QLatin1Char('0'));
}

// Items B01..Bnn at sale price 10, cost 5, retail 10, with stock to spare.
void addItems(test::InvoiceFixture& f, int count)
{
    for (int k = 1; k <= count; ++k)
        f.item(itemCode(k), QStringLiteral("ITEM %1").arg(k, 2, 10, QLatin1Char('0')), 100, 5, 10);
    // Runs over the whole stock table, so items the fixture had put there beforehand get the same
    // opening figures as the ones just added.
    f.db().exec("update stock set OpStock = Stock, OpBonus = Bonus");
}

// The clerk commits a line in the entry row: item, price as offered, quantity, discount.
void commitLine(InvoiceEntry& e, const QString& code, const QString& qty, const QString& disc)
{
    // Taken once at the start, because committing the line may move CurVisRow on; all four cells
    // must be addressed in the row where the entry began.
    const int row = e.state().CurVisRow;
    const auto enter = [&](Cell cell) {
        const QString name = cellName(cell, row);
        // A key press follows only when the key-down handler did not consume Return, as with a
        // real keyboard event. Sending both regardless would handle one Return twice.
        if (!e.keyDown(name, Qt::Key_Return, Qt::NoModifier))
            e.keyPress(name, 13);
    };
    e.setFocus(cellName(Cell::Code, row));
    e.textTyped(cellName(Cell::Code, row), code);
    enter(Cell::Code);
    // Return with nothing typed accepts the price the window has offered for the item.
    enter(Cell::Price);
    e.textTyped(cellName(Cell::Qty, row), qty);
    enter(Cell::Qty);
    e.textTyped(cellName(Cell::Disc, row), disc);
    enter(Cell::Disc);
}

// `count` committed lines put straight into the array (item Bk, quantity k), not yet autosaved.
void putLines(InvoiceEntry& e, int count)
{
    for (int r = 0; r < count; ++r) {
        // The list must have at least kLineColumns entries, since the loop below indexes it by
        // column. Column 0 holds the zero-based row while the item code counts from 1, so row 0
        // carries "0" and B01.
        const QStringList cells = {QString::number(r),
                                   itemCode(r + 1),
                                   "ITEM",
                                   "1",
                                   "0",
                                   "10.00",
                                   "10.00",
                                   "0.00",
                                   "5.00",
                                   "0.00",
                                   "10.00",
                                   "",
                                   ""};
        for (int c = 0; c < kLineColumns; ++c)
            e.lines().set(r, c, cells[c]);
    }
    // Setting cells alone does not make a line count. LastLine bounds the lines in use, so putting
    // 3 lines after 51 leaves old cells in the array that are no longer copied. CurRow is
    // zero-based and so points at the first free row. Clearing both flags makes the next tick
    // write, as a real commit would; with a count of 0 only this state changes.
    e.state().LastLine = count;
    e.state().CurRow = count;
    e.state().InvSaved = false;
    e.state().AutosaveDone = false;
}

// A copy of `count` lines of this workstation as an earlier run left it (item Bk, quantity k,
// price 10, Net 10k, profit 5k, batch Lk or none for even k).
void storeCopy(test::InvoiceFixture& f, int count, int accNo, const QString& station = {})
{
    // An empty station means the session's own key, so a test names a station only when it wants
    // another desk's copy.
    const QString key = station.isEmpty() ? f.env.session().globals.workstationKey : station;
    for (int k = 1; k <= count; ++k) {
        // Rows are added to whatever LastInv already holds. SN counts from 1, unlike the array's
        // rows, and the quantity goes into the column called Stock: k = 3 gives SN 3, B03, Stock
        // 3, Net 30, Profit 15 and batch L3.
        test::insertRow(f.db(), "LastInv",
                        {{"SN", k},
                         {"Accno", accNo},
                         {"Code", itemCode(k)},
                         {"Name", QStringLiteral("ITEM %1").arg(k, 2, 10, QLatin1Char('0'))},
                         {"Stock", k},
                         {"Bon", 0},
                         {"STP", 10.0},
                         {"Net", 10.0 * k},
                         {"Disc", 0.0},
                         {"Profit", 5.0 * k},
                         {"stax", 0.0},
                         {"Retail", 12.0},
                         {"Batch", k % 2 ? Value("L" + QString::number(k)) : Value("")},
                         {"CompN", key}});
    }
}

// Reads the Code cells on the screen from top to bottom, not the database. The result has
// kVisibleRows entries, with empty strings for rows that show no line.
QStringList savedCodes(SaleFixture& f)
{
    QStringList codes;
    for (int i = 0; i < kVisibleRows; ++i)
        codes << f.text(cellName(Cell::Code, i));
    return codes;
}

// Lists one desk's copy as "SN|Code" strings in line order; the filter on CompN keeps the rows of
// other desks out of the comparison.
QStringList copyRows(SaleFixture& f, const QString& station)
{
    return test::queryRows(f.db(), "SELECT SN, Code FROM LastInv WHERE CompN = ? ORDER BY SN",
                           {Value(station)});
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the test of the same name. Each test builds its own fixture, so no lines or stored copies
// are meant to pass from one to the next.
class AutosaveTest : public QObject {
    Q_OBJECT
private slots:
    void aTickCopiesTheCommittedLinesOnce()
    {
        SaleFixture f;
        RecordingProgress progress;
        f.hooks.autosaveProgress = &progress;
        auto& e = f.open();
        const QString key = f.env.session().globals.workstationKey;
        f.sell("12", "A1", "3", "10");
        e.autosaveTick();
        QVERIFY(e.state().AutosaveDone);
        // Comparing the whole row pins down the column mapping: the sold quantity 3 lands in
        // Stock, a line without a batch is stored as one blank rather than an empty string, and
        // Expiry and Disc1 are left NULL.
        QCOMPARE(test::queryRows(f.db(), "SELECT SN, Accno, Code, Name, Stock, Bon, STP, Net, "
                                         "Disc, Profit, stax, Retail, Batch, CompN, Expiry, "
                                         "Disc1 FROM LastInv"),
                 QStringList{"1|12|A1|PANADOL|3|0|10|33|10|3|2|12| |" + key + "|NULL|NULL"});
        QCOMPARE(progress.maximum, 2);
        QCOMPARE(progress.value, 1);
        // Checked together with the next line: the bar must have appeared during the tick and be
        // gone after it. Hidden at the end would also hold for a bar that was never shown.
        QVERIFY(progress.everShown);
        QVERIFY(!progress.visible);

        // Until the next commit the copy holds the lines: a tick writes nothing.
        f.db().exec("DELETE FROM LastInv");
        // The rows were deleted behind the entry's back while AutosaveDone is still true, so a
        // tick that wrote anything would show here as a count above 0.
        e.autosaveTick();
        QCOMPARE(f.count("LastInv"), 0);

        // The next commit makes the copy stale; the tick replaces it whole.
        f.item("A2", "BRUFEN", 10, 4, 6);
        f.db().exec("update stock set OpStock = Stock, OpBonus = Bonus");
        commitLine(*f.entry, "A2", "2", "0");
        QVERIFY(!e.state().AutosaveDone);
        e.autosaveTick();
        // A1 is back although its row had been deleted, which shows that a tick writes all
        // committed lines and does not just append the new one. The Net of A2 is 2 at 6, so 12.
        QCOMPARE(test::queryRows(f.db(), "SELECT SN, Code, Stock, Net FROM LastInv ORDER BY SN"),
                 QStringList({"1|A1|3|33", "2|A2|2|12"}));
        VZ_VERIFY_PROMPT(f.env);
    }

    // The copy is scratch, not the books: its commit, which the window's timer makes every few
    // seconds, does not wait for the disk (SQLite syncs no commit inside it, PostgreSQL commits
    // asynchronously); the invoice's save afterwards waits for it as ever.
    void theCopysCommitDoesNotWaitForTheDisk()
    {
        SaleFixture f;
        const bool sqlite = f.db().backend() == Backend::Sqlite;
        // Asks the connection the entry itself writes through, because the setting belongs to a
        // connection and another one would report its own value.
        const auto level = [&] {
            return f.db()
                .scalar(sqlite ? "PRAGMA synchronous"
                               : "SELECT current_setting('synchronous_commit')")
                .toText();
        };
        // Read before the window opens, and compared again after the tick to prove that the
        // relaxed setting was put back and does not leak into the invoice's save.
        const QString synced = level();
        // The progress display moves while the rows are written, inside the copy's transaction.
        struct LevelSeen final : ProgressDisplay {
            std::function<QString()> read;
            QStringList seen;
            void setMaximum(int) override {}
            // The setting is relaxed only while the copy is written, so it has to be sampled from
            // inside the tick; this callback is the test's way in.
            void setValue(int) override { seen << read(); }
            void setVisible(bool) override {}
        } progress;
        progress.read = level;
        f.hooks.autosaveProgress = &progress;
        auto& e = f.open();
        f.sell("12", "A1", "3", "10");
        e.autosaveTick();
        QVERIFY(e.state().AutosaveDone);
        QVERIFY(!progress.seen.isEmpty());
        // The bar moves more than once per tick. With duplicates removed, a list of exactly one
        // value means the setting was the same at each sample.
        progress.seen.removeDuplicates();
        // SQLite reports its NORMAL level as 1, under which commits in WAL mode are not synced;
        // PostgreSQL reports "off" for asynchronous commits.
        QCOMPARE(progress.seen, QStringList{sqlite ? "1" : "off"});
        QCOMPARE(level(), synced);
        QCOMPARE(f.count("LastInv"), 1);
        VZ_VERIFY_PROMPT(f.env);
    }

    void nothingUnsavedKeepsTheLastCopy_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("new invoice without lines") << 0;
        QTest::newRow("saved invoice on the window") << 2;
    }
    void nothingUnsavedKeepsTheLastCopy()
    {
        QFETCH(int, lines);
        SaleFixture f;
        storeCopy(f, 3, 12);
        auto& e = f.open();
        e.NewInv();
        putLines(e, lines);
        // Must come after putLines, which sets InvSaved to false. The row with 0 lines has nothing
        // to copy, and the row with 2 lines has lines that are already saved.
        e.state().InvSaved = true;
        e.autosaveTick();
        // The tick counts as done without writing. Had it replaced the copy, LastInv would hold 0
        // or 2 rows instead of the 3 from the earlier run.
        QVERIFY(e.state().AutosaveDone);
        QCOMPARE(f.count("LastInv"), 3);
        VZ_VERIFY_PROMPT(f.env);
    }

    // The two rows sit on either side of the limit: 50 lines still use the short interval, 51 are
    // the first to use the long one.
    void theIntervalFollowsTheLineCount_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("interval");
        QTest::newRow("50 lines") << 50 << 10000;
        QTest::newRow("51 lines") << 51 << 20000;
    }
    void theIntervalFollowsTheLineCount()
    {
        QFETCH(int, lines);
        QFETCH(int, interval);
        SaleFixture f;
        int told = 0;
        f.hooks.autosaveTimerChanged = [&] {
            ++told;
        };
        auto& e = f.open();
        QVERIFY(e.autosaveRunning());
        QCOMPARE(e.autosaveInterval(), 10000);
        putLines(e, lines);
        e.autosaveTick();
        QCOMPARE(e.autosaveInterval(), interval);
        // The callback reports changes, not ticks: with 50 lines the interval stays at 10000 and
        // nothing is reported, with 51 it moves to 20000 and is reported once.
        QCOMPARE(told, interval == 10000 ? 0 : 1);
        // The tick that changes the interval still writes the copy; the change does not put the
        // write off to the next tick.
        QCOMPARE(f.count("LastInv"), lines);

        // Back to 50 lines or fewer, the next tick asks for 10 seconds again.
        putLines(e, 3);
        e.autosaveTick();
        QCOMPARE(e.autosaveInterval(), 10000);
        QCOMPARE(f.count("LastInv"), 3);
        VZ_VERIFY_PROMPT(f.env);
    }

    // Each row breaks LastInv by a rename and undoes it by the reverse rename, so the rows stored
    // before survive and can be read afterwards. A failing statement is reported in a box, while a
    // missing table passes without one.
    void aFailedWriteKeepsThePreviousCopy_data()
    {
        QTest::addColumn<QString>("breakSql");
        QTest::addColumn<QString>("repairSql");
        QTest::addColumn<bool>("boxShown");
        QTest::newRow("statement fails")
            << "ALTER TABLE LastInv RENAME COLUMN Retail TO RetailPrice"
            << "ALTER TABLE LastInv RENAME COLUMN RetailPrice TO Retail" << true;
        QTest::newRow("table missing") << "ALTER TABLE LastInv RENAME TO LastInvAway"
                                       << "ALTER TABLE LastInvAway RENAME TO LastInv" << false;
    }
    void aFailedWriteKeepsThePreviousCopy()
    {
        QFETCH(QString, breakSql);
        QFETCH(QString, repairSql);
        QFETCH(bool, boxShown);
        SaleFixture f;
        RecordingProgress progress;
        f.hooks.autosaveProgress = &progress;
        auto& e = f.open();
        putLines(e, 1);
        e.autosaveTick();
        // Makes the copy stale with different content. If the failing tick changed anything, the
        // table would no longer hold just the single line of the first tick.
        putLines(e, 2);

        f.db().exec(breakSql);
        if (boxShown)
            f.env.prompt.expectMessage("Error Informartion");
        e.autosaveTick();
        VZ_VERIFY_PROMPT(f.env);
        if (boxShown)
            QVERIFY(!f.env.prompt.transcript().last().text.isEmpty());
        // Staying false is what makes a later tick try again without a new commit. The progress
        // bar must be hidden on this path too.
        QVERIFY(!e.state().AutosaveDone);
        QVERIFY(!progress.visible);

        // The earlier copy is whole, and the next tick tries again.
        f.db().exec(repairSql);
        // The old row must still be there after the failure: replacing the copy is all or nothing,
        // so removed rows may not stay removed when the new ones cannot be written.
        QCOMPARE(test::queryRows(f.db(), "SELECT SN, Code FROM LastInv"), QStringList{"1|B01"});
        e.autosaveTick();
        QVERIFY(e.state().AutosaveDone);
        QCOMPARE(test::queryRows(f.db(), "SELECT SN, Code FROM LastInv ORDER BY SN"),
                 QStringList({"1|B01", "2|B02"}));
    }

    void workstationsKeepTheirOwnCopies()
    {
        SaleFixture f;
        const QString mine = f.env.session().globals.workstationKey;
        const QString other = makeWorkstationKey("TILL-2");
        QVERIFY(mine != other);
        storeCopy(f, 2, 12, other);
        // Five older rows under this desk's own key, so the tick has something to replace: they
        // must shrink to one row while the other desk's two stay.
        storeCopy(f, 5, 12);
        auto& e = f.open();
        putLines(e, 1);
        e.autosaveTick();
        QCOMPARE(copyRows(f, other), QStringList({"1|B01", "2|B02"}));
        QCOMPARE(copyRows(f, mine), QStringList{"1|B01"});

        // The recovery reads this workstation's line only.
        f.entry.reset();
        auto& next = f.open();
        next.clicked("Command1");
        // Would be 3 if the other desk's two lines were read along with this desk's one.
        QCOMPARE(next.state().LastLine, 1);
        QCOMPARE(copyRows(f, other).size(), 2);
        VZ_VERIFY_PROMPT(f.env);
    }

    // Two desks whose long computer names differ only at the end autosave at once: each copy
    // survives the other's, and a desk's reopened window recovers its own lines.
    void twoLongNamedWorkstationsKeepTheirOwnCopies()
    {
        SaleFixture f;
        test::FakeSystemInfo name1("COUNTER-DESKTOP-1"), name2("COUNTER-DESKTOP-2");
        auto desk1 = f.env.workstationSession(name1);
        auto desk2 = f.env.workstationSession(name2);
        // Built by hand because each desk needs an entry on its own session, while both write to
        // the same database. The differing line counts, 3 and 1, show whose copy is read back.
        auto first = std::make_unique<InvoiceEntry>(*desk1, f.ticks, f.hooks);
        first->open();
        putLines(*first, 3);
        first->autosaveTick();
        InvoiceEntry second(*desk2, f.ticks, f.hooks);
        second.open();
        putLines(second, 1);
        second.autosaveTick();
        QCOMPARE(copyRows(f, desk1->globals.workstationKey),
                 QStringList({"1|B01", "2|B02", "3|B03"}));
        QCOMPARE(copyRows(f, desk2->globals.workstationKey), QStringList{"1|B01"});

        // Desk 1's program ends without a save; its next window takes back its three lines.
        first = std::make_unique<InvoiceEntry>(*desk1, f.ticks, f.hooks);
        first->open();
        first->clicked("Command1");
        QCOMPARE(first->state().LastLine, 3);
        QCOMPARE(copyRows(f, desk2->globals.workstationKey), QStringList{"1|B01"});
        VZ_VERIFY_PROMPT(f.env);
    }

    void unsavedLinesComeBackAfterACrash()
    {
        SaleFixture f;
        f.ticks.ticked << "mnuAlCr";
        addItems(f, 14);
        f.open();
        f.sell("12", itemCode(1), "1", "0");
        // Item k is sold in quantity k, which makes the sums below depend on each line: a lost or
        // doubled line changes both the total and the profit.
        for (int k = 2; k <= 14; ++k)
            commitLine(*f.entry, itemCode(k), QString::number(k), "0");
        QCOMPARE(f.entry->state().LastLine, 14);
        f.entry->autosaveTick();

        // The program ends without a save; a new window on the same database recovers the lines.
        f.entry.reset();
        auto& e = f.open();
        QVERIFY(f.screen().control("Command1").enabled);
        e.clicked("Command1");

        // Ten lines and the empty entry row fit on the screen, so of 14 lines the first 4 are
        // scrolled out and the top row shows B05.
        QCOMPARE(savedCodes(f), QStringList({"B05", "B06", "B07", "B08", "B09", "B10", "B11", "B12",
                                             "B13", "B14", ""}));
        QCOMPARE(f.screen().focus(), QString("Text1(10)"));
        QCOMPARE(e.state().LastLine, 14);
        QCOMPARE(e.state().CurRow, 14);
        QCOMPARE(e.state().CurVisRow, 10);
        QCOMPARE(e.state().LineCount, 14);
        QVERIFY(!e.state().InvSaved);
        // Quantities 1..14 at 10 each; a profit of 5 each.
        QCOMPARE(e.state().TotalNet, 1050.0);
        QCOMPARE(e.state().TotalProfit, 525.0);
        QCOMPARE(f.text("Label12"), QString("1050.00"));
        // The previous balance of 500 plus this invoice's 1050.
        QCOMPARE(f.text("SBG1(16)"), QString("1550"));
        QCOMPARE(f.text("SBG1(12)"), QString("525"));
        QCOMPARE(f.text("SBM1(1)"), QString("Items : 14 / 14"));
        QCOMPARE(f.text("Label40"), QString("Not Saved"));
        QCOMPARE(f.screen().control("Label40").fore, VbColour::Red);
        QCOMPARE(f.text("Text8"), QString("12"));
        QCOMPARE(f.text("Text10"), QString("KHAN TRADERS"));
        QCOMPARE(f.text("Label4(1)"), QString("MAIN ROAD  LAHORE"));
        QCOMPARE(f.text("Label27"), QString("500.00"));
        QCOMPARE(f.text("Label26"), QString("Prev Balance:"));
        QVERIFY(f.screen().control("Label26").visible);
        QStringList line;
        // Row 4 is the fifth line, B05. Net and profit come back as "50" and "25" without
        // decimals, whereas the price is "10.00" again; the cell on the screen, checked below,
        // still shows "50.00".
        for (int c = 0; c < kLineColumns; ++c)
            line << e.lines().at(4, c);
        QCOMPARE(line, QStringList({"4", "B05", "ITEM 05", "5", "0", "10.00", "50", "0.00", "25",
                                    "0.00", "10.00", " ", ""}));
        QCOMPARE(f.text("Text6(0)"), QString("50.00"));
        QCOMPARE(f.text("Text3(9)"), QString("14"));
        for (int i = 0; i <= 10; ++i)
            QVERIFY(f.screen().control(cellName(Cell::Code, i)).enabled);

        // The recovered lines are the invoice's lines: the save stores all 14.
        f.saveWithF5();
        VZ_VERIFY_PROMPT(f.env);
        // 14 rows with quantities 1 + 2 + ... + 14 = 105, at 10 each 1050.
        QCOMPARE(test::queryRows(f.db(), "SELECT COUNT(*), SUM(Qty), SUM(Net) FROM Invoice"),
                 QStringList{"14|105|1050"});
        // Saving the invoice removes its copy and stops the autosave, so the saved lines cannot be
        // recovered a second time.
        QCOMPARE(f.count("LastInv"), 0);
        QVERIFY(!e.autosaveRunning());
    }

    // The rows cover a part-filled screen, exactly ten lines, and eleven, where the view has to
    // scroll by one and B01 drops out.
    void recoveryShowsTheLastTenLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("focus");
        QTest::newRow("3 lines") << 3
                                 << QStringList{"B01", "B02", "B03", "", "", "", "", "", "", "", ""}
                                 << "Text1(3)";
        QTest::newRow("10 lines") << 10 << QStringList{"B01", "B02", "B03", "B04", "B05", "B06",
                                                       "B07", "B08", "B09", "B10", ""}
                                  << "Text1(10)";
        QTest::newRow("11 lines") << 11 << QStringList{"B02", "B03", "B04", "B05", "B06", "B07",
                                                       "B08", "B09", "B10", "B11", ""}
                                  << "Text1(10)";
    }
    void recoveryShowsTheLastTenLines()
    {
        QFETCH(int, lines);
        QFETCH(QStringList, codes);
        QFETCH(QString, focus);
        SaleFixture f;
        f.ticks.ticked << "mnuBonSt";
        storeCopy(f, lines, 12);
        auto& e = f.open();
        e.clicked("Command1");
        QCOMPARE(savedCodes(f), codes);
        QCOMPARE(f.screen().focus(), focus);
        QCOMPARE(e.state().LastLine, lines);
        // The entry row follows the last line until the screen is full: 3 lines put it in row 3,
        // and both 10 and 11 lines put it in row 10.
        const int entryRow = std::min(lines, 10);
        const QString bonus = cellName(Cell::Bonus, entryRow);
        QVERIFY(f.screen().control(bonus).tabStop && !f.screen().control(bonus).locked);
        // A line without a batch shows one blank; the entry row none.
        QCOMPARE(f.text(cellName(Cell::Batch, 1)), lines == 11 ? QString("L3") : QString(" "));
        QCOMPARE(f.text(cellName(Cell::Batch, entryRow)), QString());
        // Rows below the entry row stay disabled, for 3 lines starting with row 4. From 10 lines
        // on there is no row below to check.
        if (lines < 10)
            QVERIFY(!f.screen().control(cellName(Cell::Code, lines + 1)).enabled);
    }

    void aCopyWithoutItsCustomerIsACounterSale_data()
    {
        QTest::addColumn<int>("accNo");
        QTest::newRow("account deleted") << 77;
        QTest::newRow("lines of a purchase card") << 0;
    }
    void aCopyWithoutItsCustomerIsACounterSale()
    {
        QFETCH(int, accNo);
        SaleFixture f;
        storeCopy(f, 2, accNo);
        auto& e = f.open();
        e.clicked("Command1");
        QCOMPARE(f.text("Text8"), QString("1"));
        QCOMPARE(f.text("Text10"), QString("COUNTER SALE"));
        QCOMPARE(f.text("Label4(1)"), QString("XYZ"));
        QCOMPARE(f.text("Label26"), QString());
        QCOMPARE(f.text("Label27"), QString());
        // Just the lines, 10 + 20 = 30: no previous balance is added for a counter sale, and its
        // two labels stay empty.
        QCOMPARE(f.text("SBG1(16)"), QString("30"));
        QCOMPARE(e.state().LastLine, 2);
        VZ_VERIFY_PROMPT(f.env);
    }

    // An account box beyond 32 bits is copied as no account, never as account 0.
    void anAccountBeyond32BitsIsCopiedAsNone()
    {
        SaleFixture f;
        // An account 0 has to exist here. Otherwise a number wrongly stored as 0 would find no
        // customer and end as a counter sale too, and the test could not tell the difference.
        f.customer(0, "ZERO TRADERS", 0);
        auto& e = f.open();
        putLines(e, 2);
        // 3001234567 is above 2147483647, the largest signed 32-bit value, though it would still
        // fit an unsigned one.
        e.screen().setText("Text8", "3001234567");
        e.autosaveTick();
        QCOMPARE(test::queryRows(f.db(), "SELECT DISTINCT Accno FROM LastInv"),
                 QStringList{"NULL"});
        // Clears the window but leaves the copy, so the recovery below starts from the stored NULL
        // and not from the text still in the box.
        e.NewInv();
        e.clicked("Command1");
        QCOMPARE(f.text("Text8"), QString("1"));
        QCOMPARE(f.text("Text10"), QString("COUNTER SALE"));
        VZ_VERIFY_PROMPT(f.env);
    }

    void withoutACopyTheWindowStaysEmpty()
    {
        SaleFixture f;
        auto& e = f.open();
        e.clicked("Command1");
        QCOMPARE(e.state().LastLine, 0);
        // A recovery that finds nothing must not mark the invoice as unsaved, since there is no
        // line to save.
        QVERIFY(e.state().InvSaved);
        QCOMPARE(f.text("Text8"), QString());
        QCOMPARE(f.text("Label16"), QString("Inv # :1"));
        VZ_VERIFY_PROMPT(f.env);
    }

    // Nothing stored: "&Load Unsaved Inv" leaves the customer the clerk has chosen, and the rest
    // of the window, as they are.
    void withoutACopyTheChosenCustomerStays()
    {
        test::InvoiceWindowRoad f;
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        keys::typeEnter("12");
        QCOMPARE(keys::focusName(), QString("Text1(0)"));
        const auto customer = [&] {
            return QStringList{f.shown("Text8"), f.shown("Text10"), f.shown("Label4(1)"),
                               f.shown("Label27"), f.shown("Label16")};
        };
        // Taken before the click and first checked against the full values, so that the comparison
        // afterwards cannot pass on five empty fields.
        const QStringList chosen = customer();
        QCOMPARE(chosen,
                 QStringList({"12", "KHAN TRADERS", "MAIN ROAD  LAHORE", "500.00", "Inv # :1"}));
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(customer(), chosen);
        QVERIFY(f.window->entry().state().InvSaved);
        VZ_VERIFY_IN_STEP(f);
    }

    // The real window: `Timer2` runs from the opening at 10 seconds, stops with a sale save,
    // starts again with a new invoice and follows the line count; "&Load Unsaved Inv" is enabled
    // until the first line commit.
    void theWindowRunsTheTimerAndTheRecoveryButton()
    {
        SaleFixture f;
        f.ticks.ticked << "mnuAlCr";
        addItems(f, 2);
        storeCopy(f, 2, 12);
        frmInv1 w(f.env.session(), f.ticks, f.hooks);
        w.resize(900, 700);
        w.show();
        w.open();
        QApplication::setActiveWindow(&w);
        InvoiceEntry& e = w.entry();
        auto* timer = w.findChild<QTimer*>("Timer2");
        auto* button = qobject_cast<QPushButton*>(w.control("Command1"));
        auto* bar = qobject_cast<QProgressBar*>(w.control("PBar"));
        QVERIFY(timer && button && bar);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 10000);
        // Emits the timer's signal at once instead of waiting ten seconds; the direct connection
        // runs the slot before the call returns. A failing QVERIFY in here leaves only the lambda,
        // so the test function goes on.
        const auto tick = [&] {
            QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
        };

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(qobject_cast<QLineEdit*>(w.control("Text1(1)"))->text(), QString("B02"));
        QCOMPARE(QApplication::focusWidget(), w.control("Text1(2)"));
        QVERIFY(button->isEnabled());

        // Recovery itself left the button enabled; this commit disables it. The line joins the two
        // recovered ones, and the next copy holds all three.
        commitLine(e, "A1", "1", "0");
        QVERIFY(!button->isEnabled());
        tick();
        QCOMPARE(test::queryRows(f.db(), "SELECT Code FROM LastInv ORDER BY SN"),
                 QStringList({"B01", "B02", "A1"}));
        QVERIFY(!bar->isVisible());

        f.env.prompt.expectAsk("NOT Saved", PromptAnswer::Yes, "Do you want to save the List?");
        // F5 asks before it saves, and the answer was queued above. Invoice gets one row per line,
        // hence the count of 3.
        QVERIFY(e.keyDown(cellName(Cell::Code, e.state().CurVisRow), Qt::Key_F5, {}));
        QCOMPARE(f.count("Invoice"), 3);
        QVERIFY(!timer->isActive());
        QVERIFY(!button->isEnabled());

        // F12 starts a new invoice, which restarts the timer at the short interval and enables the
        // button again.
        QVERIFY(e.keyDown(cellName(Cell::Code, e.state().CurVisRow), Qt::Key_F12, {}));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 10000);
        QVERIFY(button->isEnabled());

        putLines(e, 51);
        tick();
        QCOMPARE(timer->interval(), 20000);
        QVERIFY(timer->isActive());
        QCOMPARE(f.count("LastInv"), 51);
        VZ_VERIFY_PROMPT(f.env);
    }

    // A copy longer than the window takes (a purchase card's lines handed over after the
    // invoice's own): the first 499 lines load and the clerk is told; the last one waits in the
    // copy through the autosave and the save, and comes back with the next "Load Unsaved Inv".
    // Every stored line is saved once.
    void aCopyLongerThanTheWindowComesBackWhole()
    {
        test::InvoiceWindowRoad f;
        f.ticks.ticked << "mnuAlCr";
        // Item 500 is needed as well, because the line left over from the first invoice is sold on
        // the second.
        addItems(f, 500);
        storeCopy(f, 500, 12);
        f.openWindow();
        QTRY_COMPARE(keys::focusName(), QString("Text8"));
        f.boxes.expect("UPPER LIMIT=500", "OK",
                       "The unsaved invoice has 500 lines; an invoice takes 499. The first 499 "
                       "are loaded. The other 1 wait: save this invoice, then press \"Load "
                       "Unsaved Inv\" again.");
        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        VZ_VERIFY_BOXES(f.boxes);
        // The box gone, the window has the keyboard again, in the entry row.
        QApplication::setActiveWindow(f.window->window());
        QTRY_COMPARE(keys::focusName(), QString("Text1(10)"));
        // 10 x (1 + 2 + ... + 499)
        QCOMPARE(f.shown("Label12"), QString("1247500.00"));
        auto* autosave = f.window->findChild<QTimer*>("Timer2");
        QVERIFY(autosave);
        QVERIFY(QMetaObject::invokeMethod(autosave, "timeout", Qt::DirectConnection));
        // Still 500 after a tick with 499 lines in the window: replacing the copy must spare the
        // waiting line, or it would be lost before it was ever loaded.
        QCOMPARE(f.rows("SELECT COUNT(*) FROM LastInv"), QStringList{"500"});

        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT COUNT(*) FROM Invoice WHERE InvNo = 1"), QStringList{"499"});
        // The save removes the 499 lines it stored and leaves the one that never reached the
        // window.
        QCOMPARE(f.rows("SELECT Code FROM LastInv"), QStringList{"B500"});

        QTest::mouseClick(f.widget("Command1"), Qt::LeftButton);
        // The waiting line alone: quantity 500 at 10 makes 5000.
        QCOMPARE(f.shown("Label12"), QString("5000.00"));
        f.boxes.expect("NOT Saved", "Yes", "Do you want to save the List?");
        keys::press(Qt::Key_F5);
        VZ_VERIFY_BOXES(f.boxes);
        QCOMPARE(f.rows("SELECT ItemCode, Qty FROM Invoice WHERE InvNo = 2"),
                 QStringList{"B500|500"});
        // 499 rows on the first invoice and one on the second make 500 rows; 500 different codes
        // among them mean that no line was saved twice or dropped.
        QCOMPARE(f.rows("SELECT COUNT(DISTINCT ItemCode) FROM Invoice"), QStringList{"500"});
        QVERIFY(f.rows("SELECT Code FROM LastInv").isEmpty());
    }
};

// The class has Q_OBJECT but is defined in a .cpp, so the generated moc code has to be included
// here, after the full definition.
VZ_TEST(AutosaveTest)
#include "tst_autosave.moc"
