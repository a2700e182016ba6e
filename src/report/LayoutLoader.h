#pragma once

#include "report/ReportLayout.h"

#include <QByteArray>

namespace vz {

// Reads report layouts from their JSON files. The program's layouts are compiled in under
// ":/reports/<name>.json"; each is parsed once and every caller gets its own copy to change.
//
// A layout file holds: "name", "title", "page" {"size": "A4"|"Letter"|"Legal"|"A5",
// "orientation": "portrait"|"landscape", "margins": [left, top, right, bottom]}, "width",
// "font" (the default font), and "bands": [{"name": "Section1".., "height", "visible",
// "controls": [...]}]. Band kinds follow their names: Section1 detail, Section2 page header,
// Section3 page footer, Section4 report header, Section5 report footer, Section6 group header,
// Section7 group footer. A control has "type" (label, text, function, line, shape, image,
// barcode), "name", "rect" [left, top, width, height], and as its type needs "caption",
// "field", "format", "aggregate" (sum, count), "align" (left, center, right), "font",
// "visible", "image", "symbology", "lineWidth". Lengths are twips.
namespace LayoutLoader {

// Throws ReportError when the text is no valid layout.
ReportLayout parse(const QByteArray& json);
// A compiled-in layout by name; throws ReportError when there is none.
ReportLayout load(const QString& name);

} // namespace LayoutLoader
} // namespace vz
