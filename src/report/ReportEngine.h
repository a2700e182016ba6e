#pragma once

#include "report/RenderedReport.h"
#include "report/ReportData.h"
#include "report/ReportLayout.h"

#include <QDate>

namespace vz {

// Flat rows handed to the engine one at a time (a statement's rows as they are read).
class ReportRowSource {
public:
    virtual ~ReportRowSource() = default;
    // The column names in result order; known before the first row.
    virtual const QStringList& columns() const = 0;
    // The next row into `row`; false after the last.
    virtual bool next(QVariantList& row) = 0;
    // How many rows there are in all, or -1 when that is known only after the last.
    virtual int size() const { return -1; }
};

// Where a report's build shows how far it has come.
class ReportProgress {
public:
    virtual ~ReportProgress() = default;
    // The build begins; `rows` is how many rows (groups of parent-child data) it lays out, or -1
    // when that is not known beforehand.
    virtual void started(int rows) = 0;
    // `done` rows are laid out. Throws ReportCancelled to stop the build.
    virtual void advanced(int done) = 0;
    // The build ended, laid out, failed or stopped.
    virtual void finished() = 0;
    // A page more is laid out. `report` holds it and the pages before; it shares the pages with
    // the report the build ends in, so the later pages, the page count and the totals of the
    // whole report come into it as they are known.
    virtual void pageLaidOut(const RenderedReport& report) { Q_UNUSED(report); }
};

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
// (page number) and %P (page count). Throws ReportError for a field that names no column. A
// layout with a listed field places only the detail rows whose value there is not 0; the others
// count in the functions of the whole report all the same.
//
// The rows are laid out one after the other and only the pages are kept (as a compact
// description, see PageStore): a function outside a group adds up every detail row as it is
// placed, and its text is filled in after the last. `progress`, where given, hears how far the
// build has come and may stop it by throwing ReportCancelled.
RenderedReport renderReport(const ReportLayout& layout, const ReportData& data, const QDate& today,
                            ReportProgress* progress = nullptr);
// Flat data read row by row, none of them kept.
RenderedReport renderReport(const ReportLayout& layout, ReportRowSource& rows, const QDate& today,
                            ReportProgress* progress = nullptr);

// Gives the k-th text box of the detail band the k-th column as its field, counting text boxes
// and barcode boxes (text boxes printed in a barcode font) only, in the band's control order.
// Columns without a box are not shown. Throws ReportError when the band has more boxes than
// there are columns.
void bindByPosition(ReportLayout& layout, const QStringList& columns);

// Throws ReportPageSizeError when the layout is wider or its bands taller than a printable area
// of the given size in twips.
void checkPageFits(const ReportLayout& layout, const QSizeF& printableTwips);

} // namespace vz
