#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class QPainter;

namespace vz::labels {

// One text line of a label as the designer's preview and its printing place it, in millimetres.
struct SheetLine {
    enum Kind { Heading, Barcode, Description, Price };
    Kind kind = Heading;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    QString text;
    QString font;
    double size = 8;
    bool bold = false;
    bool visible = true;
};

// A preview cell with its four lines: heading, barcode, description, price.
struct LabelCell {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool visible = true;
    std::array<SheetLine, 4> lines;
    SheetLine& line(SheetLine::Kind kind) { return lines[size_t(kind)]; }
    const SheetLine& line(SheetLine::Kind kind) const { return lines[size_t(kind)]; }
};

// The preview: three rows of three cells (row first) and the outline `Shape1`.
struct LabelPreview {
    std::array<std::array<LabelCell, 3>, 3> cells;
    double shapeLeft = 0;
    double shapeTop = 0;
    double shapeWidth = 0;
    double shapeHeight = 0;
    LabelCell& cell(int row, int column) { return cells[size_t(row)][size_t(column)]; }
    const LabelCell& cell(int row, int column) const { return cells[size_t(row)][size_t(column)]; }
};

// A printed sheet: the lines of each page, placed from the printable area's top left.
struct LabelSheet {
    QSizeF printable; // millimetres
    std::vector<std::vector<SheetLine>> pages;
};

// The size a line takes for its text, in millimetres: text lines by their font's metrics, a
// barcode by its modules.
void sizeLabelLine(SheetLine& line);
// The codes of the sheet's barcode lines that their font's symbology cannot encode, each once:
// they print as text.
QStringList undrawableCodes(const LabelSheet& sheet);
// A barcode's module width in millimetres at a font size.
double barcodeModuleMm(double fontSize);
// Paints lines given in millimetres onto a device of `dotsPerMm`. A barcode's bars stand where
// its line stands, with the quiet zone of its modules on either side, in whole device dots per
// module; a code its symbology cannot encode is written as text in the line's place.
void paintLabelLines(QPainter& painter, const std::vector<SheetLine>& lines, double dotsPerMm);

} // namespace vz::labels
