#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace vz {

struct AppSession;
class Database;
class ProgressDisplay;
class SheetWriter;
class Value;

namespace forms {

// A stored value into a sheet cell: numbers, texts and dates as themselves; Null stays empty.
void putValue(SheetWriter& sheet, int row, int column, const Value& value);

// Writes `rows` from `firstRow` down, one value a cell from column A, the bar rising by one per
// cell (its maximum set to the number of cells); returns the sum of the numbers in column
// `sumColumn`.
double putRows(SheetWriter& sheet, ProgressDisplay& progress, int firstRow,
               const QList<QList<Value>>& rows, int sumColumn);

// Writes the sheet as `fileName` in the program's Excel folder; throws when it cannot.
void saveInExcelFolder(AppSession& session, const SheetWriter& sheet, const QString& fileName);

// The "MS Office" box of a failed export.
void reportSheetFailure(AppSession& session);

// Runs an export on a worker with a connection of its own (`fill` reads its rows there, builds
// the sheet, saves it and returns how many values it copied, or throws), while the window waits
// under a box titled `title` that shows the values copied, and the progress bar shows. Then
// "Copied n values.", or the "MS Office" box when it failed (an earlier workbook stays as it
// was).
void runSheetExport(AppSession& session, ProgressDisplay& progress, const QString& title,
                    const std::function<int(Database& db, ProgressDisplay& progress)>& fill);

} // namespace forms
} // namespace vz
