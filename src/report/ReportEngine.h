#pragma once

#include "report/RenderedReport.h"
#include "report/ReportData.h"
#include "report/ReportLayout.h"

#include <QDate>

namespace vz {

// Lays a layout and its data out into pages. The report header comes first on the first page,
// then the page header; page footers sit at the bottom of every page; the report footer follows
// the last row. Parent-child data places a group header, the child rows and a group footer for
// every parent row; flat data places the detail band once per row. Hidden bands take no room;
// hidden controls are kept in the model, marked hidden.
//
// Text boxes show the column named by their field, looked up in the row being placed and then
// in its parent row; functions add up (sum) or count the rows of their group in a group band
// and of the whole report elsewhere. A box marked "grows" shows every line of its text, and the
// band grows with it; a box marked "shrinks" draws a text with a line too wide for it at a
// smaller size at which every line fits. Captions may hold %D (long date), %d (short date), %p
// (page number) and %P (page count). Throws ReportError for a field that names no column.
RenderedReport renderReport(const ReportLayout& layout, const ReportData& data, const QDate& today);

// Gives the k-th text box of the detail band the k-th column as its field, counting text boxes
// and barcode boxes (text boxes printed in a barcode font) only, in the band's control order.
// Columns without a box are not shown. Throws ReportError when the band has more boxes than
// there are columns.
void bindByPosition(ReportLayout& layout, const QStringList& columns);

// Throws ReportPageSizeError when the layout is wider or its bands taller than a printable area
// of the given size in twips.
void checkPageFits(const ReportLayout& layout, const QSizeF& printableTwips);

} // namespace vz
