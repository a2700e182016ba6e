#include "labels/LabelSheet.h"

#include "platform/BarcodeImage.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace vz::labels {

namespace {

constexpr double kMeasureDotsPerMm = 10.0;

// Barcode fonts are not installed: their lines measure and print as libzint draws them, and
// the text of a line that cannot be encoded measures in the standard face.
QFont labelLineFont(const SheetLine& line, double dotsPerMm)
{
    QFont font(line.kind == SheetLine::Barcode ? QStringLiteral("Arial") : line.font);
    font.setPixelSize(std::max(1, int(std::lround(line.size * 25.4 / 72.0 * dotsPerMm))));
    font.setBold(line.bold);
    return font;
}

} // namespace

double barcodeModuleMm(double fontSize)
{
    return fontSize * 0.25 / 8.0; // 8 points: a quarter millimetre, two dots at 203 dpi
}

void sizeLabelLine(SheetLine& line)
{
    const QFont font = labelLineFont(line, kMeasureDotsPerMm);
    const QFontMetricsF metrics(font);
    line.height = metrics.height() / kMeasureDotsPerMm;
    if (line.kind == SheetLine::Barcode) {
        const QImage bars = barcodeImage(line.font, line.text);
        // A barcode stands as tall as its font's line; one that cannot be drawn prints its code
        // as text and takes that text's width.
        line.width = bars.isNull()
                         ? metrics.horizontalAdvance(barcodeData(line.text)) / kMeasureDotsPerMm
                         : bars.width() * barcodeModuleMm(line.size);
        return;
    }
    line.width = metrics.horizontalAdvance(line.text) / kMeasureDotsPerMm;
}

QStringList undrawableCodes(const LabelSheet& sheet)
{
    QStringList codes;
    for (const std::vector<SheetLine>& page : sheet.pages) {
        for (const SheetLine& line : page) {
            const QString code = barcodeData(line.text);
            if (line.kind == SheetLine::Barcode && !code.isEmpty() && !codes.contains(code) &&
                barcodeImage(line.font, line.text).isNull())
                codes << code;
        }
    }
    return codes;
}

void paintLabelLines(QPainter& painter, const std::vector<SheetLine>& lines, double dotsPerMm)
{
    for (const SheetLine& line : lines) {
        if (!line.visible)
            continue;
        const QPointF at(line.left * dotsPerMm, line.top * dotsPerMm);
        QString text = line.text;
        if (line.kind == SheetLine::Barcode) {
            const double quiet = kBarcodeQuietModules * barcodeModuleMm(line.size);
            if (drawBarcode(painter,
                            QRectF((line.left - quiet) * dotsPerMm, at.y(),
                                   (line.width + 2 * quiet) * dotsPerMm, line.height * dotsPerMm),
                            line.font, line.text))
                continue;
            // A code the symbology cannot encode prints as text, as the label layouts print it.
            text = barcodeData(line.text);
        }
        painter.setFont(labelLineFont(line, dotsPerMm));
        painter.setPen(Qt::black);
        const QRectF box(
            at, QSizeF(std::max(line.width, 1.0) * dotsPerMm + 4, line.height * dotsPerMm));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }
}

} // namespace vz::labels
