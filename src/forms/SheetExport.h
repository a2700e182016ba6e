#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace vz {

struct AppSession;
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

// Runs an export with the progress bar shown at 0 and the wait pointer: `fill` builds and saves
// the sheet and returns how many values it copied, or throws. Then "Copied n values.", or the
// "MS Office" box when it failed (an earlier workbook stays as it was).
void runSheetExport(AppSession& session, ProgressDisplay& progress,
                    const std::function<int()>& fill);

} // namespace forms
} // namespace vz
