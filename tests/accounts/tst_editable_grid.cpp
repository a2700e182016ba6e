#include "CashBankFixture.h"

#include "forms/EditableGrid.h"
#include "support/TestMain.h"
#include "support/WidgetDriver.h"

#include <QLineEdit>
#include <QTest>

using namespace vz;
using namespace vz::test;

namespace {

// Stored rows whose ids are their first cells.
std::vector<EditableGrid::Row> rowsOf(const QStringList& ids)
{
    std::vector<EditableGrid::Row> rows;
    for (const QString& id : ids)
        rows.push_back({Value(id), {id, id.toLower(), QString()}});
    return rows;
}

QStringList selectedCells(const EditableGrid& grid)
{
    QStringList cells;
    for (const QModelIndex& index : grid.selectionModel()->selectedIndexes())
        cells << QStringLiteral("%1,%2").arg(index.row()).arg(index.column());
    return cells;
}

// A grid whose owner records what it is handed, as the windows' grids are set up.
struct RecordingGrid {
    RecordingGrid()
    {
        grid.setHeaders({"Id", "Name", "Note"});
        grid.setLocked(false);
        grid.edited = [this](int row, int column, const QString& text) {
            const Value id = grid.rowId(row);
            handed << QStringLiteral("%1,%2:%3 (%4)")
                          .arg(row)
                          .arg(column)
                          .arg(text, id.isEmpty() ? QStringLiteral("new") : id.toText());
            if (afterEdit)
                afterEdit();
        };
    }
    EditableGrid grid;
    QStringList handed;
    std::function<void()> afterEdit;
};

} // namespace

class EditableGridTest : public QObject {
    Q_OBJECT
private slots:
    void reloadKeepsTheCurrentCellAndSelectedRow_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("expected");
        const QStringList abc{"A", "B", "C"};
        QTest::newRow("same rows") << abc << 1 << 1 << abc << 1;
        QTest::newRow("row added above") << abc << 1 << 1 << QStringList{"N", "A", "B", "C"} << 2;
        QTest::newRow("rows above removed") << abc << 2 << 2 << QStringList{"B", "C"} << 1;
        QTest::newRow("row gone, same count") << abc << 1 << 0 << QStringList{"A", "X", "C"} << 1;
        QTest::newRow("row gone, grid shrank") << abc << 2 << 1 << QStringList{"A"} << 1;
        QTest::newRow("blank row, rows added")
            << abc << 3 << 0 << QStringList{"A", "B", "C", "D", "E"} << 5;
        QTest::newRow("blank row, grid shrank") << abc << 3 << 2 << QStringList{"C"} << 1;
    }
    void reloadKeepsTheCurrentCellAndSelectedRow()
    {
        QFETCH(QStringList, before);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QStringList, after);
        QFETCH(int, expected);
        RecordingGrid g;
        g.grid.load(rowsOf(before));
        g.grid.setCurrentCell(row, column);
        g.grid.load(rowsOf(after));
        QCOMPARE(g.grid.rowCount(), after.size() + 1);
        QCOMPARE(g.grid.currentRow(), expected);
        QCOMPARE(g.grid.currentColumn(), column);
        QCOMPARE(selectedCells(g.grid),
                 QStringList{QStringLiteral("%1,%2").arg(expected).arg(column)});
        // Locked: no blank row, the place stays on the last row at most.
        g.grid.setLocked(true);
        QCOMPARE(g.grid.currentRow(), std::min<int>(expected, int(after.size()) - 1));
        QVERIFY(g.handed.isEmpty());
    }

    // The owner loads the grid again after an edit while Tab has opened the next cell's editor:
    // the editor is open again on the same stored row, so what is typed next goes there.
    void reloadWhileEditingKeepsTheEditorOnItsRow()
    {
        RecordingGrid g;
        g.grid.load(rowsOf({"A", "B"}));
        g.afterEdit = [&g] {
            g.grid.load(rowsOf({"N", "A", "B"}));
        }; // a row from elsewhere
        g.grid.resize(500, 300);
        g.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        doubleClickCell(g.grid, 1, 1);
        keys::type("x");
        keys::press(Qt::Key_Tab);
        QVERIFY(qobject_cast<QLineEdit*>(keys::focused())); // the cell's editor
        QVERIFY(g.grid.isAncestorOf(keys::focused()));
        QCOMPARE(g.grid.currentRow(), 2);
        QCOMPARE(g.grid.currentColumn(), 2);
        keys::type("y");
        enterInCell();
        QCOMPARE(g.handed, QStringList({"1,1:x (B)", "2,2:y (B)"}));
    }

    // Cells committed by Tab, then the grid loaded again before the owner was told (as when
    // "Refresh" is clicked): each edit is handed over with what was typed, at its row's new place.
    void anEditHandedOverAfterAReloadFindsItsRow()
    {
        RecordingGrid g;
        g.grid.load(rowsOf({"A", "B"}));
        g.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.grid));
        const auto typeInto = [&g](int row, int column, const char* text) {
            g.grid.setCurrentCell(row, column);
            g.grid.editItem(g.grid.currentItem());
            QTest::keyClicks(keys::focused(), text);
            QTest::keyClick(keys::focused(), Qt::Key_Tab);
        };
        typeInto(1, 1, "x");
        typeInto(2, 0, "z"); // the blank row
        typeInto(0, 0, "gone");
        QVERIFY(g.handed.isEmpty());
        g.grid.load(rowsOf({"N", "B"}));
        keys::settle();
        // A's edit has no row any more.
        QCOMPARE(g.handed, QStringList({"1,1:x (B)", "2,0:z (new)"}));
    }
};

VZ_TEST(EditableGridTest)
#include "tst_editable_grid.moc"
