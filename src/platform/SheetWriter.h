#pragma once

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <variant>

namespace vz {

// One worksheet held in memory, cell by cell, and written out as an .xlsx workbook. Rows and
// columns count from 1, as the sheet is addressed in the program (row 1, column 1 is A1).
class SheetWriter {
public:
    struct Formula {
        QString text;                 // as typed in a cell, e.g. "=SUM(H6:H9)"
        std::optional<double> result; // the value shown by readers that do not recalculate
        bool operator==(const Formula&) const = default;
    };
    // Nothing, a number, a text, a date or a formula.
    using Cell = std::variant<std::monostate, double, QString, QDate, Formula>;

    enum class Alignment { General, Left, Centre, Right };
    // Excel's border weights: 1 a hairline, 2 a thin line.
    enum class Border { None = 0, Hairline = 1, Thin = 2 };
    // How a cell looks, whether or not it holds a value.
    struct Style {
        bool bold = false;
        Border border = Border::None; // on all four edges
        bool operator==(const Style&) const = default;
    };

    void setNumber(int row, int column, double value);
    void setText(int row, int column, const QString& text);
    // A date cell, shown as dd-mm-yyyy. An invalid date leaves the cell empty.
    void setDate(int row, int column, const QDate& date);
    void setFormula(int row, int column, const QString& formula,
                    std::optional<double> result = std::nullopt);
    void clear(int row, int column);

    Cell cell(int row, int column) const;

    void setBold(int row, int column, bool bold = true);
    // The border on all four edges of every cell of the block.
    void setBorders(int firstRow, int firstColumn, int lastRow, int lastColumn, Border border);
    Style style(int row, int column) const;
    // The horizontal alignment of the whole column, empty cells included.
    void setColumnAlignment(int column, Alignment alignment);
    Alignment columnAlignment(int column) const;
    // A column's width in characters, as Excel measures it; 0 leaves Excel's standard width.
    void setColumnWidth(int column, double width);
    double columnWidth(int column) const;
    // Every column that holds a value gets the width of its longest text, as Excel's AutoFit
    // sizes it; other columns keep theirs.
    void autoFitColumns();

    // Writes the sheet as a workbook of one sheet, replacing the file at `path`. The workbook is
    // written beside the target under a temporary name and renamed over it only when complete,
    // so a failed write leaves an earlier file as it was. False, with the reason in `error`,
    // when the workbook cannot be written (missing folder, a cell Excel cannot hold, disk full).
    bool save(const QString& path, QString* error = nullptr) const;

private:
    std::map<std::pair<int, int>, Cell> m_cells;
    std::map<std::pair<int, int>, Style> m_styles;
    std::map<int, Alignment> m_alignments;
    std::map<int, double> m_widths;
};

} // namespace vz
