#pragma once

#include "report/RenderedReport.h"

class QFont;
class QPainter;
class QPrinter;

namespace vz {

class PrinterCatalog;

// Draws rendered reports. One page drawing serves the printer, the PDF and the preview, so what
// the preview shows is what prints.
namespace ReportPainter {

// The font an item is drawn with. Pages are drawn in twips, so its size is in twips too (20 to
// the point): QFontMetrics of it measure a text in twips.
QFont fontOf(const ReportFont& font);
// The text flags an item's text is drawn with: on one line, centred in its box's height. A text
// wider than its box is cut at the box's edges.
int textFlags(Qt::Alignment alignment);

// The text an item shows and the font it is drawn with: a one-line, left-aligned text wider than
// its box shows from its start and is cut in its words, each cut marked by "…", but a figure in
// it (a number, a date, a code) is never cut: the words before a figure give way to it, and where
// the figures alone are wider than the box the text is drawn smaller until they fit.
struct ShownText {
    QString text;
    ReportFont font;
};
ShownText shownTextAndFont(const RenderedItem& item);
QString shownText(const RenderedItem& item);

// Draws a page with the painter's origin at the paper's top left corner; `devicePerTwip` scales
// twips to the device.
void paintPage(QPainter& painter, const RenderedReport& report, int page, double devicePerTwip);
void paintPage(QPainter& painter, const RenderedPage& page, double devicePerTwip);

// Writes every page to a PDF file; false when the file cannot be written.
bool writePdf(const RenderedReport& report, const QString& file);

// Prints on the current printer of `printers` without a dialog. Throws ReportPageSizeError when the
// printer's paper is smaller than the report needs, and ReportError, naming the printer or saying
// that none is installed and what to do, when there is no printer to print on or it cannot be used.
void print(const RenderedReport& report, const PrinterCatalog& printers, int copies = 1);
// Prints on a printer set up by the caller.
void print(const RenderedReport& report, QPrinter& printer);

} // namespace ReportPainter
} // namespace vz
