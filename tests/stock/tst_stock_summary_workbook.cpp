/*
 * Tests the Excel export of the stock summary from both ends. Two tests drive the dialog logic in
 * its own order, open and then a click on Command3, and look at what is left behind: the workbook
 * on disk, the recorded shell calls and the prompts. The others call the helpers fillGridSheet,
 * ParseLine and FlexGet directly on small grids and strings. Each test of the dialog builds its
 * own TestEnv, so its items and expected prompts are set up before the logic runs.
 */
#include "StockSummaryFixture.h"
#include "data/ProgressDisplay.h"
#include "platform/FlexGrid.h"
#include "platform/SheetWriter.h"
#include "stock/GridWorkbook.h"
#include "stock/StockSummaryReports.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "support/XlsxReadBack.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// Remembers the bar's maximum, its last value and whether it is shown.
struct RecordedProgress final : ProgressDisplay {
    void setMaximum(int m) override { maximum = m; }
    void setValue(int v) override { value = v; }
    void setVisible(bool v) override { visible = v; }
    // The -1 here and in value differs from the expected 21 and 14, so a bar that is never set
    // fails the test.
    int maximum = -1;
    int value = -1;
    bool visible = false;
};

QString workbookPath(TestEnv& env)
{
    return QDir(env.paths().path(AppPaths::Path::ExcelFolder)).filePath("StockSummary.xlsx");
}

} // namespace

class StockSummaryWorkbookTest : public QObject {
    Q_OBJECT
private slots:
    // "To Excel" writes the summary through the grid into a new workbook and opens it: the
    // headings bold and framed, the values as numbers and texts, the cells a short column
    // leaves empty empty, the data framed by hairlines, columns as wide as their texts.
    void summaryIsReadBackFromItsWorkbook()
    {
        TestEnv env;
        Database& db = env.db();
        addNumberedItems(db, 3);
        // The fourth item needs a second row, as a row holds three. The summary runs down its
        // columns in name order: this one and ITEM01 fill the first, ITEM02 and ITEM03 head the
        // other two.
        addItem(db, "Z", "A name of twenty-four ch", 1, 12345);
        RecordedProgress progress;
        stock::StockSummaryHooks hooks;
        // The hooks hold a plain pointer, so progress is declared ahead of logic and outlives it.
        hooks.progress = &progress;
        stock::StockSummaryReports logic(env.session(), std::move(hooks));
        logic.open();
        logic.clicked("Command3");

        const QString path = workbookPath(env);
        QCOMPARE(env.systemShell.calls, QStringList{"openFile " + path});
        const XlsxReadBack book(path);
        QVERIFY2(book.ok(), qPrintable(book.error()));
        QCOMPARE(book.row(1, 7), QString("S.NO|Part1|N1|Part2|N2|Part3|N3"));
        QCOMPARE(book.row(2, 7), QString("1|A NAME OF TWENTY-FOUR CH|12345|ITEM02|2|ITEM03|3"));
        QCOMPARE(book.row(3, 7), QString("2|ITEM01|1||||"));
        QCOMPARE(book.lastRow(), 3);
        // The joined row texts read the same for a number and for its digits as text, so the cell
        // type is checked apart.
        QVERIFY(book.isNumber(2, 3));
        QVERIFY(!book.isNumber(2, 2));
        for (int column = 1; column <= 7; ++column) {
            QVERIFY(book.isBold(1, column));
            QCOMPARE(book.border(1, column), QString("thin"));
            QVERIFY(!book.isBold(2, column));
            // Row 3 is empty from column 4 on, so this also proves that blank cells get the frame.
            QCOMPARE(book.border(3, column), QString("hair"));
            // The grid's columns were never aligned: Excel's own, numbers right, texts left.
            QCOMPARE(book.alignment(2, column), QString());
        }
        // One more than the longest text: 24 characters give 25, and the five digits of 12345 give
        // 6.
        QCOMPARE(book.columnWidth(2), 25.0);
        QCOMPARE(book.columnWidth(3), 6.0);
        // The bar counts cells: three rows of seven, headings included, make 21. The last value
        // set is 14, two rows' worth, and the bar ends hidden.
        QCOMPARE(progress.maximum, 3 * 7);
        QCOMPARE(progress.value, 2 * 7);
        QVERIFY(!progress.visible);
        // The export leaves the summary built; the dialog stays open.
        QCOMPARE(summaryRows(db, env.session().globals.workstationKey), 2);
        VZ_VERIFY_PROMPT(env);
    }

    // The message is registered first because it comes up while the logic runs. After it neither a
    // file nor a shell call may exist.
    void noItemsIsZeroRecords()
    {
        TestEnv env;
        env.prompt.expectMessage(QString(), "Zero records to export");
        stock::StockSummaryReports logic(env.session(), {});
        logic.open();
        logic.clicked("Command3");
        QVERIFY(env.systemShell.calls.isEmpty());
        QVERIFY(!QFile::exists(workbookPath(env)));
        VZ_VERIFY_PROMPT(env);
    }

    // A grid column's alignment, as its cells have it, becomes the sheet column's.
    void gridAlignmentGoesToTheSheet_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("expected");
        using A = SheetWriter::Alignment;
        QTest::newRow("never aligned") << 0 << int(A::General);
        // The vertical flag is combined in here and in the "right" row to show that only the
        // horizontal part decides.
        QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignVCenter) << int(A::Left);
        QTest::newRow("centre") << int(Qt::AlignCenter) << int(A::Centre);
        QTest::newRow("right") << int(Qt::AlignRight | Qt::AlignBottom) << int(A::Right);
    }
    void gridAlignmentGoesToTheSheet()
    {
        QFETCH(int, alignment);
        QFETCH(int, expected);
        FlexGrid grid;
        grid.setRows(2);
        grid.setCols(2);
        grid.setText(0, 1, "Qty");
        grid.setText(1, 1, "12");
        // Zero leaves the cell untouched, which is the "never aligned" case.
        if (alignment)
            grid.item(1, 1)->setTextAlignment(Qt::Alignment(alignment));
        NoProgress none;
        SheetWriter sheet;
        stock::fillGridSheet(grid, none, sheet);
        // Grid columns count from 0 and sheet columns from 1, so grid column 1 is sheet column 2.
        // Its neighbour must stay General.
        QCOMPARE(int(sheet.columnAlignment(2)), expected);
        QCOMPARE(int(sheet.columnAlignment(1)), int(SheetWriter::Alignment::General));
    }

    void parseLineTakesAField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << "a\tbb\tc"
                               << "\t" << 1 << "a";
        QTest::newRow("middle") << "a\tbb\tc"
                                << "\t" << 2 << "bb";
        // The delimiter is matched whole: the lone space in "c d" does not split it.
        QTest::newRow("last: the rest") << "a, b, c d"
                                        << ", " << 3 << "c d";
        QTest::newRow("beyond the last") << "a\tbb\tc"
                                         << "\t" << 4 << "";
        // Two delimiters in a row enclose an empty field, so "c" is field 3, not 2.
        QTest::newRow("empty between") << "a\t\tc"
                                       << "\t" << 2 << "";
        QTest::newRow("no delimiter: its own first") << "abc"
                                                     << "\t" << 1 << "abc";
        QTest::newRow("no delimiter, second") << "abc"
                                              << "\t" << 2 << "";
    }
    void parseLineTakesAField()
    {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(int, field);
        QFETCH(QString, expected);
        QCOMPARE(stock::ParseLine(text, delimiter, field), expected);
    }

    // A row below 1 is the grid's current row.
    void flexGetJoinsARowsTexts()
    {
        FlexGrid grid;
        grid.setRows(3);
        grid.setCols(3);
        grid.setText(1, 0, "1");
        grid.setText(1, 2, "x");
        grid.setText(2, 1, "y");
        QCOMPARE(stock::FlexGet(grid, 1), QString("1\t\tx"));
        // Row 0 of the grid is empty and would give two bare tabs, so the "y" shows that the
        // current row was read.
        grid.setCurrentCell(2, 0);
        QCOMPARE(stock::FlexGet(grid, 0), QString("\ty\t"));
    }
};

VZ_TEST(StockSummaryWorkbookTest)
#include "tst_stock_summary_workbook.moc"
