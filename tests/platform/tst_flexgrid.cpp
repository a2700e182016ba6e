/*
 * Pins down what the grid keeps and what it drops when it is cleared or resized, which cells can
 * be selected, and how it answers an index outside its size. Each test builds its own grid and
 * sets rows and columns first, because writing a cell beyond the current size throws.
 */
#include "platform/FlexGrid.h"
#include "support/TestMain.h"

#include <QTest>

using vz::FlexGrid;

class FlexGridTest : public QObject {
    Q_OBJECT
private slots:
    void clearKeepsTheShape()
    {
        FlexGrid grid;
        grid.setRows(3);
        grid.setCols(2);
        grid.setText(0, 1, "Name");
        grid.setCellBold(0, 1, true);
        grid.setText(2, 1, "x");
        grid.clear();
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.cols(), 2);
        QCOMPARE(grid.text(0, 1), QString());
        QVERIFY(!grid.cellBold(0, 1));
        // A cell written after clearing has its default look.
        grid.setText(0, 1, "Again");
        QVERIFY(!grid.cellBold(0, 1));
    }

    void resizingKeepsTheRemainingCells()
    {
        FlexGrid grid;
        grid.setRows(2);
        grid.setCols(2);
        grid.setText(1, 1, "kept");
        grid.setRows(5);
        grid.setText(4, 1, "dropped");
        // Shrinking to 2 rows discards row 4, so growing back to 5 must bring an empty row, not
        // the old text.
        grid.setRows(2);
        grid.setRows(5);
        QCOMPARE(grid.text(1, 1), QString("kept"));
        QCOMPARE(grid.text(4, 1), QString());
    }

    void fixedCellsCannotBeSelected()
    {
        FlexGrid grid;
        grid.setRows(2);
        grid.setCols(2);
        grid.setText(0, 1, "Name");
        grid.setText(1, 0, "1");
        grid.setText(1, 1, "Alpha");
        // Row 0 and column 0 are the fixed ones, so of these three cells just (1, 1) may be
        // selected.
        QVERIFY(!(grid.item(0, 1)->flags() & Qt::ItemIsSelectable));
        QVERIFY(!(grid.item(1, 0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(grid.item(1, 1)->flags() & Qt::ItemIsSelectable);
    }

    void cellsOutsideTheGridThrow()
    {
        FlexGrid grid;
        grid.setRows(2);
        grid.setCols(2);
        // With 2 rows and 2 columns the last valid index is 1, so 2 is the first one past the end.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, grid.setText(2, 0, "x"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, grid.text(0, 2));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, grid.setCellBold(-1, 0, true));
    }
};

VZ_TEST(FlexGridTest)
#include "tst_flexgrid.moc"
