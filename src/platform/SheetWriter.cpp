#include "platform/SheetWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <xlsxwriter.h>

namespace vz {

namespace {

// Writes one cell (0-based row and column) into the worksheet.
lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column,
                    const SheetWriter::Cell& cell, lxw_format* dateFormat)
{
    if (const auto* number = std::get_if<double>(&cell))
        return worksheet_write_number(sheet, row, column, *number, nullptr);
    if (const auto* text = std::get_if<QString>(&cell))
        return worksheet_write_string(sheet, row, column, text->toUtf8().constData(), nullptr);
    if (const auto* date = std::get_if<QDate>(&cell)) {
        lxw_datetime when{date->year(), date->month(), date->day(), 0, 0, 0.0};
        return worksheet_write_datetime(sheet, row, column, &when, dateFormat);
    }
    if (const auto* formula = std::get_if<SheetWriter::Formula>(&cell)) {
        const QByteArray text = formula->text.toUtf8();
        if (formula->result)
            return worksheet_write_formula_num(sheet, row, column, text.constData(), nullptr,
                                               *formula->result);
        return worksheet_write_formula(sheet, row, column, text.constData(), nullptr);
    }
    return LXW_NO_ERROR;
}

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
    m_cells.erase({row, column});
}

SheetWriter::Cell SheetWriter::cell(int row, int column) const
{
    const auto found = m_cells.find({row, column});
    return found == m_cells.end() ? Cell() : found->second;
}

bool SheetWriter::save(const QString& path, QString* error) const
{
    const QFileInfo target(path);
    // The temporary file lies in the target's folder, so that the final rename stays on one
    // file system and replaces the target in one step.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return failed(error, QStringLiteral("Cannot write in %1: %2")
                                 .arg(target.absolutePath(), temp.errorString()));
    temp.close();
    const QString tempName = temp.fileName();

    lxw_workbook* book = workbook_new(QFile::encodeName(tempName).constData());
    lxw_worksheet* sheet = book ? workbook_add_worksheet(book, nullptr) : nullptr;
    if (!sheet) {
        lxw_workbook_free(book);
        return failed(error, QStringLiteral("Cannot create the workbook"));
    }
    lxw_format* dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd-mm-yyyy");
    for (const auto& [place, cell] : m_cells) {
        const auto [row, column] = place;
        const lxw_error written =
            row < 1 || column < 1
                ? LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE
                : writeCell(sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), cell, dateFormat);
        if (written != LXW_NO_ERROR) {
            lxw_workbook_free(book);
            return failed(error, QStringLiteral("Cell at row %1, column %2: %3")
                                     .arg(row)
                                     .arg(column)
                                     .arg(QString::fromUtf8(lxw_strerror(written))));
        }
    }
    // Closing writes the file and frees the workbook, whatever the result.
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR)
        return failed(error, QStringLiteral("Cannot write %1: %2")
                                 .arg(path, QString::fromUtf8(lxw_strerror(closed))));

    // The workbook holds the books' figures: it is its owner's alone. It keeps what the owner
    // allowed the file it replaces, nothing more.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                         QFile::WriteUser;
    QFile::setPermissions(tempName,
                          target.exists() ? QFile::permissions(path) & ownerOnly : ownerOnly);
    std::error_code renameError;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(tempName).toStdString()),
                            std::filesystem::path(QFile::encodeName(path).toStdString()),
                            renameError);
    if (renameError)
        return failed(error, QStringLiteral("Cannot replace %1: %2")
                                 .arg(path, QString::fromStdString(renameError.message())));
    temp.setAutoRemove(false);
    return true;
}

} // namespace vz
