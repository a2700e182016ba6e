/*
 * Copies stored values into a workbook on a worker and reports the outcome in one box.
 * runSheetExport shows the bar and hands the caller's fill a worker database and progress; a fill
 * can use putRows, which writes through putValue, and then saveInExcelFolder. Failure travels as
 * an exception: runSheetExport catches it, the count stays empty, and that selects the failure
 * box.
 */
#include "forms/SheetExport.h"

#include "data/AppSession.h"
#include "data/ProgressDisplay.h"
#include "data/WorkerRun.h"
#include "platform/SheetWriter.h"

#include <QDir>
#include <optional>
#include <stdexcept>

namespace vz::forms {

namespace {

// Shows the progress bar at 0 for the run and hides it, back at 0, however the run ends.
class ProgressShown {
public:
    explicit ProgressShown(ProgressDisplay& progress) : m_progress(progress)
    {
        m_progress.setVisible(true);
        m_progress.setValue(0);
    }
    ~ProgressShown()
    {
        m_progress.setVisible(false);
        m_progress.setValue(0);
    }
    // A copy would hide and reset the bar a second time when it is destroyed.
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    ProgressDisplay& m_progress;
};

} // namespace

void putValue(SheetWriter& sheet, int row, int column, const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Integer:
    case Value::Kind::Real:
        sheet.setNumber(row, column, value.toDouble());
        break;
    case Value::Kind::Text:
        sheet.setText(row, column, value.toText());
        break;
    case Value::Kind::Date:
    case Value::Kind::DateTime:
        sheet.setDate(row, column, value.toDate());
        break;
    default: // Null and the kinds no column holds stay empty
        break;
    }
}

double putRows(SheetWriter& sheet, ProgressDisplay& progress, int firstRow,
               const QList<QList<Value>>& rows, int sumColumn)
{
    // The first row sets the width for the maximum, so rows of equal length end with the bar full:
    // 4 rows of 3 give 12.
    const int columns = rows.isEmpty() ? 0 : int(rows.front().size());
    progress.setMaximum(columns * int(rows.size()));
    int cells = 0;
    double total = 0;
    for (int i = 0; i < rows.size(); ++i) {
        for (int column = 0; column < rows[i].size(); ++column) {
            const Value& value = rows[i][column];
            putValue(sheet, firstRow + i, column + 1, value);
            // sumColumn counts from 1 as the sheet's columns do, so 0 sums nothing; values that
            // are not numbers are written but not added.
            if (column + 1 == sumColumn && value.isNumber())
                total += value.toDouble();
            progress.setValue(++cells);
        }
    }
    return total;
}

void saveInExcelFolder(AppSession& session, const SheetWriter& sheet, const QString& fileName)
{
    const QString folder = session.services.paths.path(AppPaths::Path::ExcelFolder);
    // The folder has to exist before the save. Either failure is thrown, so that a fill that calls
    // this ends without a count.
    if (!AppPaths::ensureFolder(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    QString error;
    if (!sheet.save(QDir(folder).filePath(fileName), &error))
        throw std::runtime_error(error.toStdString());
}

void reportSheetFailure(AppSession& session)
{
    session.services.prompt.message(
        PromptIcon::Critical, QStringLiteral("MS Office"),
        QStringLiteral("You do not have Excell installed on your computer"));
}

void runSheetExport(AppSession& session, ProgressDisplay& progress, const QString& title,
                    const std::function<int(Database& db, ProgressDisplay& progress)>& fill)
{
    std::optional<int> copied;
    {
        // This block ends before the boxes below, so the bar is already hidden and back at 0 when
        // they open.
        ProgressShown shown(progress);
        PromptProgress copiedCells;
        try {
            runOnWorker(session, title, QStringLiteral("Copying the values"),
                        [&](Database& db, WorkerProgress& worker) {
                            // The locals are captured by reference, which needs runOnWorker to be
                            // done with this function before it returns.
                            copied = fill(db, worker);
                            copiedCells = worker.last();
                        });
        } catch (const std::exception&) {
        }
        // The bar ends where the copy did.
        progress.setMaximum(int(copiedCells.total));
        progress.setValue(int(copiedCells.done));
    }
    if (!copied) {
        reportSheetFailure(session);
        return;
    }
    session.services.prompt.message(PromptIcon::None, QString(),
                                    QStringLiteral("Copied ") + QString::number(*copied) +
                                        QStringLiteral(" values."));
}

} // namespace vz::forms
