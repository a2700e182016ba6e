/*
 * Copies what a grid shows into an Excel workbook and opens it. FlexExcel refuses an empty grid,
 * runs the progress display and reports failures, while fillGridSheet writes the cells. Each data
 * row passes through FlexGet, which joins its texts with tabs, and ParseLine, which takes them
 * apart again. Grid rows and columns count from 0, those of the sheet from 1.
 */
#include "stock/GridWorkbook.h"

#include "data/AppSession.h"
#include "data/ProgressDisplay.h"
#include "forms/SheetExport.h"
#include "platform/FlexGrid.h"
#include "platform/SheetWriter.h"

#include <QDir>
#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace vz::stock {

namespace {

const QString kGridWorkbookTitle = QStringLiteral("To Excel");

// A grid column's alignment, as its first data cell has it; a cell never aligned is general.
SheetWriter::Alignment gridColumnAlignment(const FlexGrid& fg, int column)
{
    // Row 0 holds the headings, so a grid without data rows has no cell to ask. Only the
    // horizontal flags are tested below; vertical ones have no effect.
    const QTableWidgetItem* item = fg.rows() > 1 ? fg.item(1, column) : nullptr;
    const int alignment = item ? item->textAlignment() : 0;
    if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        return SheetWriter::Alignment::Right;
    if (alignment & Qt::AlignHCenter)
        return SheetWriter::Alignment::Centre;
    if (alignment & (Qt::AlignLeft | Qt::AlignLeading))
        return SheetWriter::Alignment::Left;
    return SheetWriter::Alignment::General;
}

// A text into a cell as Excel takes a typed one: a number when it reads as one.
void putTyped(SheetWriter& sheet, int row, int column, const QString& text)
{
    // Read in the C locale, so "12.50" becomes 12.5 whatever the user's settings. Texts such as
    // "inf" stay text, and an empty cell is not written.
    bool isNumber = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &isNumber);
    if (isNumber && std::isfinite(number))
        sheet.setNumber(row, column, number);
    else if (!text.isEmpty())
        sheet.setText(row, column, text);
}

} // namespace

QString FlexGet(const FlexGrid& fg, int r)
{
    // Any row below 1 means the grid's current row.
    const int row = r < 1 ? fg.currentRow() : r;
    QStringList texts;
    for (int column = 0; column < fg.cols(); ++column)
        texts << fg.text(row, column);
    return texts.join(QLatin1Char('\t'));
}

// Fields count from 1: field 2 of "a,b" by "," is "b", and field 3 is empty.
QString ParseLine(const QString& TXT, const QString& delim, int num)
{
    if (num < 1)
        return {};
    // Splitting by an empty delimiter would cut between characters, so the whole text counts as
    // the only field.
    if (delim.isEmpty())
        return num == 1 ? TXT : QString();
    const QStringList fields = TXT.split(delim);
    return num <= fields.size() ? fields.at(num - 1) : QString();
}

void fillGridSheet(const FlexGrid& fg, ProgressDisplay& PGX, SheetWriter& sheet)
{
    const int columns = fg.cols();
    const int lastRow = fg.rows() - 1;
    PGX.setMaximum(fg.rows() * columns);
    PGX.setValue(0);
    for (int column = 0; column < columns; ++column) {
        sheet.setText(1, column + 1, fg.text(0, column));
        sheet.setBold(1, column + 1);
    }
    sheet.setBorders(1, 1, 1, columns, SheetWriter::Border::Thin);
    int cells = 0;
    for (int r = 1; r <= lastRow; ++r) {
        const QString line = FlexGet(fg, r);
        for (int j = 0; j < columns; ++j) {
            // Grid row 1 goes to sheet row 2, below the headings.
            putTyped(sheet, r + 1, j + 1, ParseLine(line, QStringLiteral("\t"), j + 1));
            PGX.setValue(++cells);
        }
    }
    sheet.setBorders(2, 1, lastRow + 1, columns, SheetWriter::Border::Hairline);
    // Fitted once all texts are in, as the widths depend on them.
    sheet.autoFitColumns();
    for (int column = 0; column < columns; ++column)
        sheet.setColumnAlignment(column + 1, gridColumnAlignment(fg, column));
}

void FlexExcel(AppSession& session, const FlexGrid& fg, ProgressDisplay& PGX,
               const QString& fileName)
{
    UiPrompt& prompt = session.services.prompt;
    if (fg.rows() <= 1) {
        prompt.message(PromptIcon::Critical, QString(), QStringLiteral("Zero records to export"));
        return;
    }
    // Must name the file that saveInExcelFolder writes, as it is opened from here afterwards.
    const QString path =
        QDir(session.services.paths.path(AppPaths::Path::ExcelFolder)).filePath(fileName);
    PGX.setVisible(true);
    try {
        SheetWriter sheet;
        fillGridSheet(fg, PGX, sheet);
        forms::saveInExcelFolder(session, sheet, fileName);
    } catch (const std::exception& error) {
        // Hidden on this way out too, or the progress display would stay up behind the message.
        PGX.setVisible(false);
        prompt.message(PromptIcon::Critical, kGridWorkbookTitle, QString::fromUtf8(error.what()));
        return;
    }
    PGX.setVisible(false);
    if (!session.services.shell.openFile(path))
        prompt.message(
            PromptIcon::Critical, kGridWorkbookTitle,
            QStringLiteral("The workbook %1 was written but cannot be opened.").arg(path));
}

} // namespace vz::stock
