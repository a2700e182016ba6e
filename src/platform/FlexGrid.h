#pragma once

#include "platform/GridTabKeys.h"

#include <QTableWidget>
#include <functional>

namespace vz {

// A read-only grid addressed the way the system's windows think of it: cells by (row, column)
// with row 0 a fixed header row and column 0 a fixed column, both drawn as fixed cells. The
// inherited clear() empties every cell, formatting included, and keeps the shape. Reaching a cell
// outside the grid throws std::out_of_range.
class FlexGrid : public GridTabKeys<QTableWidget> {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int rows() const { return rowCount(); }
    void setRows(int rows) { setRowCount(rows); }
    int cols() const { return columnCount(); }
    void setCols(int cols) { setColumnCount(cols); }

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // Sets the texts of `rows` by `cols` cells from (top, left), each as `textOf` gives it for its
    // row and column. The views hear of them as one change: told of each cell on its own, a list
    // of 20,000 rows took twice as long.
    void setTexts(int top, int left, int rows, int cols,
                  const std::function<QString(int row, int col)>& textOf);
    bool cellBold(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    int colWidth(int col) const { return columnWidth(col); }
    void setColWidth(int col, int pixels) { setColumnWidth(col, pixels); }

    static bool isFixedCell(int row, int col) { return row == 0 || col == 0; }

private:
    void checkCell(int row, int col) const;
    QTableWidgetItem* cell(int row, int col);
    static QTableWidgetItem* newCell(int row, int col, const QString& text);
};

} // namespace vz
