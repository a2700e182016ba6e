/*
 * Keeps one worksheet as sparse maps and turns them into an .xlsx file through libxlsxwriter. The
 * setters only fill the maps of values, looks, column alignments and column widths; nothing
 * reaches the disk before save(). There the maps are merged into one list of columns and one of
 * cells, Formats supplies one shared format for each look, and writeCell() picks the library call
 * that fits the value. Places count from 1 in the maps and from 0 in the library, so save() takes
 * one off as it writes.
 */
#include "platform/SheetWriter.h"

#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <xlsxwriter.h>

namespace vz {

namespace {

// Writes one cell (0-based row and column) into the worksheet; `format` may be null.
lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column,
                    const SheetWriter::Cell& cell, lxw_format* format)
{
    if (const auto* number = std::get_if<double>(&cell))
        return worksheet_write_number(sheet, row, column, *number, format);
    if (const auto* text = std::get_if<QString>(&cell))
        return worksheet_write_string(sheet, row, column, text->toUtf8().constData(), format);
    if (const auto* date = std::get_if<QDate>(&cell)) {
        lxw_datetime when{date->year(), date->month(), date->day(), 0, 0, 0.0};
        return worksheet_write_datetime(sheet, row, column, &when, format);
    }
    // The library does not calculate. A given result is stored beside the formula; without one the
    // library stores its default of 0, which a reader that does not recalculate then shows.
    if (const auto* formula = std::get_if<SheetWriter::Formula>(&cell)) {
        const QByteArray text = formula->text.toUtf8();
        if (formula->result)
            return worksheet_write_formula_num(sheet, row, column, text.constData(), format,
                                               *formula->result);
        return worksheet_write_formula(sheet, row, column, text.constData(), format);
    }
    // Only the empty value is left here. The library writes a blank cell only when it has a
    // format, so a place with neither value nor look leaves nothing in the file.
    return worksheet_write_blank(sheet, row, column, format);
}

// The text a cell shows, for the width of its column.
QString shownText(const SheetWriter::Cell& cell)
{
    // Fifteen significant digits, so that 0.1 + 0.2 counts as "0.3", three characters, and not as
    // a long binary remainder.
    if (const auto* number = std::get_if<double>(&cell))
        return QString::number(*number, 'g', 15);
    if (const auto* text = std::get_if<QString>(&cell))
        return *text;
    if (std::holds_alternative<QDate>(cell))
        return QStringLiteral("dd-mm-yyyy");
    // A formula without a result has no known text; the empty string keeps it out of the measuring
    // in autoFitColumns().
    if (const auto* formula = std::get_if<SheetWriter::Formula>(&cell))
        return formula->result ? QString::number(*formula->result, 'g', 15) : QString();
    return {};
}

// The formats of one workbook, one for each look that its cells take.
class Formats {
public:
    // The workbook owns the formats and frees them with itself, so the pointers kept here are good
    // only until it is closed or freed.
    explicit Formats(lxw_workbook* book) : m_book(book) {}

    // Null for a cell that looks as every cell does.
    lxw_format* get(const SheetWriter::Style& style, SheetWriter::Alignment alignment, bool date)
    {
        if (style == SheetWriter::Style() && alignment == SheetWriter::Alignment::General && !date)
            return nullptr;
        // Each property has its own bits: bold in bit 0, border (0 to 2) in bits 1 and 2,
        // alignment (0 to 3) in bits 3 and 4, date in bit 5. Bold, thin and right-aligned gives 1
        // + 4 + 24 = 29, and the same for a date 61. A new border or alignment value that outgrows
        // its bits would make two looks share a key.
        const int key = (style.bold ? 1 : 0) | int(style.border) << 1 | int(alignment) << 3 |
                        (date ? 1 << 5 : 0);
        // A reference to the map's own slot: a look asked for the first time gets a null slot, and
        // the assignment below fills it for later calls.
        lxw_format*& format = m_formats[key];
        if (format)
            return format;
        format = workbook_add_format(m_book);
        if (style.bold)
            format_set_bold(format);
        if (style.border != SheetWriter::Border::None)
            format_set_border(format, style.border == SheetWriter::Border::Thin ? LXW_BORDER_THIN
                                                                                : LXW_BORDER_HAIR);
        switch (alignment) {
        case SheetWriter::Alignment::Left:
            format_set_align(format, LXW_ALIGN_LEFT);
            break;
        case SheetWriter::Alignment::Centre:
            format_set_align(format, LXW_ALIGN_CENTER);
            break;
        case SheetWriter::Alignment::Right:
            format_set_align(format, LXW_ALIGN_RIGHT);
            break;
        case SheetWriter::Alignment::General:
            break;
        }
        if (date)
            format_set_num_format(format, "dd-mm-yyyy");
        return format;
    }

private:
    lxw_workbook* m_book;
    std::map<int, lxw_format*> m_formats;
};

// Gives false whatever happens, so that a caller can report and return in one statement. A null
// `error` drops the reason.
bool failed(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

void SheetWriter::setNumber(int row, int column, double value)
{
    m_cells[{row, column}] = value;
}

void SheetWriter::setText(int row, int column, const QString& text)
{
    m_cells[{row, column}] = text;
}

void SheetWriter::setDate(int row, int column, const QDate& date)
{
    // An invalid date also removes an earlier value of the cell, so no old content stays behind.
    if (date.isValid())
        m_cells[{row, column}] = date;
    else
        clear(row, column);
}

void SheetWriter::setFormula(int row, int column, const QString& formula,
                             std::optional<double> result)
{
    m_cells[{row, column}] = Formula{formula, result};
}

void SheetWriter::clear(int row, int column)
{
    // Only the value goes. A look set for the place stays in m_styles, and save() still writes it
    // as a blank cell.
    m_cells.erase({row, column});
}

SheetWriter::Cell SheetWriter::cell(int row, int column) const
{
    // Looked up with find, as [] would add an entry. A place never set gives the empty variant.
    const auto found = m_cells.find({row, column});
    return found == m_cells.end() ? Cell() : found->second;
}

void SheetWriter::setBold(int row, int column, bool bold)
{
    // Makes a plain look if the place has none, and leaves a border already set as it is.
    m_styles[{row, column}].bold = bold;
}

void SheetWriter::setBorders(int firstRow, int firstColumn, int lastRow, int lastColumn,
                             Border border)
{
    // Both ends are included: rows 2 to 4 and columns 1 to 3 make 9 cells. A last row or column
    // before the first changes nothing.
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column)
            m_styles[{row, column}].border = border;
    }
}

SheetWriter::Style SheetWriter::style(int row, int column) const
{
    const auto found = m_styles.find({row, column});
    return found == m_styles.end() ? Style() : found->second;
}

void SheetWriter::setColumnAlignment(int column, Alignment alignment)
{
    m_alignments[column] = alignment;
}

SheetWriter::Alignment SheetWriter::columnAlignment(int column) const
{
    const auto found = m_alignments.find(column);
    return found == m_alignments.end() ? Alignment::General : found->second;
}

void SheetWriter::setColumnWidth(int column, double width)
{
    m_widths[column] = width;
}

double SheetWriter::columnWidth(int column) const
{
    const auto found = m_widths.find(column);
    return found == m_widths.end() ? 0 : found->second;
}

void SheetWriter::autoFitColumns()
{
    // Excel's widest column holds 255 characters.
    constexpr int kWidestColumn = 255;
    // Characters of the longest text by column. "Total" (5) and a date (10) in one column give a
    // width of 11; a text of 300 characters is held to 255. A column whose cells show no text gets
    // no entry and keeps its width.
    std::map<int, int> longest;
    for (const auto& [place, cell] : m_cells) {
        const int length = int(shownText(cell).size());
        if (length > 0)
            longest[place.second] = std::max(longest[place.second], length);
    }
    // A character's room on either side of the text, as AutoFit leaves it.
    for (const auto& [column, length] : longest)
        m_widths[column] = std::min(length + 1, kWidestColumn);
}

bool SheetWriter::save(const QString& path, QString* error) const
{
    // Written beside the earlier workbook, which it replaces only when whole (WholeFile).
    WholeFile file(path);
    if (!file.open(error))
        return false;
    const QString tempName = file.temporaryPath();

    lxw_workbook* book = workbook_new(QFile::encodeName(tempName).constData());
    lxw_worksheet* sheet = book ? workbook_add_worksheet(book, nullptr) : nullptr;
    if (!sheet) {
        lxw_workbook_free(book);
        return failed(error, QStringLiteral("Cannot create the workbook"));
    }
    Formats formats(book);
    // A column's alignment goes with its width, and with every cell of it that is written.
    std::map<int, double> columns;
    // A column with an alignment but no width enters as 0, which becomes the library's default
    // width when it is written.
    for (const auto& [column, alignment] : m_alignments)
        columns[column] = columnWidth(column);
    for (const auto& [column, width] : m_widths)
        columns[column] = width;
    std::map<std::pair<int, int>, Style> places;
    for (const auto& [place, cell] : m_cells)
        places[place] = style(place.first, place.second);
    // Adds the places that have a look but no value, such as the empty cells of a bordered block.
    // A place in both maps has the same look in each and is written once.
    for (const auto& [place, look] : m_styles)
        places[place] = look;

    // Frees the workbook without writing it, so the caller must return at once and not touch
    // `book` again. An error in a column has no row of its own and is reported with row 1.
    const auto failedAt = [&](int row, int column, lxw_error written) {
        lxw_workbook_free(book);
        return failed(error, QStringLiteral("Cell at row %1, column %2: %3")
                                 .arg(row)
                                 .arg(column)
                                 .arg(QString::fromUtf8(lxw_strerror(written))));
    };
    for (const auto& [column, width] : columns) {
        lxw_format* format = formats.get(Style(), columnAlignment(column), false);
        const lxw_error written =
            column < 1 ? LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE
                       : worksheet_set_column(sheet, lxw_col_t(column - 1), lxw_col_t(column - 1),
                                              width > 0 ? width : LXW_DEF_COL_WIDTH, format);
        if (written != LXW_NO_ERROR)
            return failedAt(1, column, written);
    }
    for (const auto& [place, look] : places) {
        const auto [row, column] = place;
        const Cell value = cell(row, column);
        lxw_format* format =
            formats.get(look, columnAlignment(column), std::holds_alternative<QDate>(value));
        // The library's indexes are unsigned, so 0 less one would wrap round to a huge number; a
        // place below 1 becomes an error before the cast.
        const lxw_error written =
            row < 1 || column < 1
                ? LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE
                : writeCell(sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), value, format);
        if (written != LXW_NO_ERROR)
            return failedAt(row, column, written);
    }
    // Closing writes the file and frees the workbook, whatever the result.
    const lxw_error closed = workbook_close(book);
    // The workbook is already freed here, so this goes to failed() directly: failedAt would free
    // it a second time.
    if (closed != LXW_NO_ERROR)
        return failed(error, QStringLiteral("Cannot write %1: %2")
                                 .arg(path, QString::fromUtf8(lxw_strerror(closed))));

    // Comes after the close, because the library puts the workbook in the temporary file only
    // then.
    return file.commit(error);
}

} // namespace vz
