#pragma once

class QProgressBar;

namespace vz {

struct AppSession;
class MainCommands;
class ProgressDisplay;

// The Report menu's stock lists written to Excel workbooks in DATA/Data/Excell: each run writes
// a fresh workbook, a title and date on top, the item rows from row 7 and a total row with a sum
// formula under them, then says how many items it copied. Any failure shows the "MS Office" box
// and leaves an earlier workbook as it was.

// "To Excell (Stock)": every item with stock or bonus, into Stock.xlsx.
void exportStockToExcel(AppSession& session, ProgressDisplay& progress);

// "To Excell (Cstock)": the items of the company whose code is asked for, into CStock.xlsx.
void exportCompanyStockToExcel(AppSession& session, ProgressDisplay& progress);

// Sets the handlers of both items; the progress bar is the main window's.
void wireStockExports(MainCommands& commands, AppSession& session, QProgressBar* progressBar);

} // namespace vz
