#pragma once

#include <QString>

#include <array>

namespace vz::sales {

// Columns of a line of the sales invoice.
enum LineColumn {
    ColIndex = 0, // the row's own index
    ColCode,
    ColName,
    ColQty,
    ColBonus,
    ColPrice,
    ColNet,
    ColDisc,
    ColProfit,
    ColSTax,
    ColRetail,
    ColBatch,
    ColExpiry,
};

constexpr int kLineRows = 500;
constexpr int kLineColumns = 13;
constexpr int kMaxCommittedLines = 499;
constexpr int kVisibleRows = 11;
constexpr int kLastVisibleRow = kVisibleRows - 1;

// The lines of one invoice window: 500 rows of 13 text cells; an empty cell is the empty text.
// Rows 0 .. LastLine - 1 are the committed lines, row LastLine the entry row.
class InvoiceLineArray {
public:
    static bool contains(int row) { return row >= 0 && row < kLineRows; }

    const QString& at(int row, int column) const { return m_rows[row][column]; }
    void set(int row, int column, const QString& text) { m_rows[row][column] = text; }

    void clearRow(int row)
    {
        for (QString& cell : m_rows[row])
            cell.clear();
    }
    void clear()
    {
        for (int r = 0; r < kLineRows; ++r)
            clearRow(r);
    }
    void copyRow(int from, int to) { m_rows[to] = m_rows[from]; }

private:
    std::array<std::array<QString, kLineColumns>, kLineRows> m_rows;
};

} // namespace vz::sales
