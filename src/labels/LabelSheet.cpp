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

// The bars one module wide each: the narrowest run of one colour along the middle row is one
// module, however many pixels the encoder gave it.
QImage labelBarcodeModules(const QString& font, const QString& text)
{
    const QImage bars = barcodeImage(font, barcodeData(text));
    if (bars.isNull())
        return {};
    const int y = bars.height() / 2;
    int narrowest = bars.width();
    int run = 1;
    for (int x = 1; x < bars.width(); ++x) {
        if (bars.pixel(x, y) == bars.pixel(x - 1, y)) {
            ++run;
            continue;
        }
        narrowest = std::min(narrowest, run);
        run = 1;
    }
    if (narrowest <= 1)
        return bars;
    return bars.scaled(bars.width() / narrowest, bars.height(), Qt::IgnoreAspectRatio,
                       Qt::FastTransformation);
}

} // namespace

QString barcodeData(const QString& text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('*')) && text.endsWith(QLatin1Char('*')))
        return text.mid(1, text.size() - 2);
    return text;
}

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
        const QImage bars = labelBarcodeModules(line.font, line.text);
        // A barcode stands as tall as its font's line; one that cannot be drawn takes no width.
        line.width = bars.isNull() ? 0 : bars.width() * barcodeModuleMm(line.size);
        return;
    }
    line.width = metrics.horizontalAdvance(line.text) / kMeasureDotsPerMm;
}

void paintLabelLines(QPainter& painter, const std::vector<SheetLine>& lines, double dotsPerMm)
{
    for (const SheetLine& line : lines) {
        if (!line.visible)
            continue;
        const QPointF at(line.left * dotsPerMm, line.top * dotsPerMm);
        if (line.kind == SheetLine::Barcode) {
            const QImage bars = labelBarcodeModules(line.font, line.text);
            if (bars.isNull())
                continue;
            const int module =
                std::max(1, int(std::lround(barcodeModuleMm(line.size) * dotsPerMm)));
            const int height = std::max(1, int(std::lround(line.height * dotsPerMm)));
            const QRect target(int(std::lround(at.x())), int(std::lround(at.y())),
                               bars.width() * module, height);
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawImage(target, bars.scaled(bars.width() * module, height));
            painter.restore();
            continue;
        }
        painter.setFont(labelLineFont(line, dotsPerMm));
        painter.setPen(Qt::black);
        const QRectF box(
            at, QSizeF(std::max(line.width, 1.0) * dotsPerMm + 4, line.height * dotsPerMm));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line.text);
    }
}

} // namespace vz::labels
