#pragma once

#include <QString>

namespace vz {
struct AppSession;
class FlexGrid;
class ProgressDisplay;
class SheetWriter;
} // namespace vz

namespace vz::stock {

// The texts of every column of grid row `r`, from column 0, joined by tabs; a row below 1 means
// the grid's current row.
QString FlexGet(const FlexGrid& fg, int r);

// Field `num` (from 1) of the text split at `delim`: the last field is the rest after the last
// delimiter, a field beyond it is empty, and a text without the delimiter is its own field 1.
QString ParseLine(const QString& TXT, const QString& delim, int num);

// The grid as a sheet: row 1 the grid's headings in bold with thin borders, then one row per
// grid data row with hairline borders, a text that reads as a number stored as the number (as
// Excel takes a typed number), the columns as wide as their longest text and aligned as the
// grid's columns are. The bar's maximum is rows x columns of the grid and it rises by one per
// data cell.
void fillGridSheet(const FlexGrid& fg, ProgressDisplay& PGX, SheetWriter& sheet);

// Copies the grid into a new workbook `fileName` in the program's Excel folder and opens it.
// A grid without data rows shows "Zero records to export" instead; a workbook that cannot be
// written or opened shows why. The bar shows while the workbook is made.
void FlexExcel(AppSession& session, const FlexGrid& fg, ProgressDisplay& PGX,
               const QString& fileName);

} // namespace vz::stock
