#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace vz {

// Barcodes are drawn by libzint. Layouts and label settings name the barcode font they were
// designed with; the font name says which symbology to draw.
enum class BarcodeSymbology { Code39, Code128, Ean13 };

BarcodeSymbology symbologyForFont(const QString& fontName);

// The text libzint encodes: a barcode font printed the Code 39 start and stop characters that the
// text carries ("*A1*"), libzint adds them itself, so one enclosing '*' pair is taken off.
QString barcodeData(const QString& text);

// Whether a scanner reads the bars of `data` in the symbology as `data` itself: not a number the
// symbology pads or completes, nor letters it changes.
bool carriesAsItIs(BarcodeSymbology symbology, const QString& data);

// The barcode of `text` as a black-on-white image, one pixel per module, or a null image when the
// text is empty or the symbology cannot carry it as it is (see carriesAsItIs).
QImage barcodeImage(const QString& fontName, const QString& text);

// The white a scanner needs on either side of the bars, in modules.
constexpr int kBarcodeQuietModules = 10;

// Draws the barcode of `text` into `rect` (in the painter's coordinates), the bars filling the
// height. Every module is a whole number of device pixels, as many as fit the width with a quiet
// zone of `kBarcodeQuietModules` on either side, and the bars are centred, so a printer of any
// resolution prints bars a scanner reads. A width a rounding hair short of whole pixels still
// takes them (a quarter millimetre is 1.998 dots at 203 dpi). An empty text draws nothing and
// counts as drawn; false when the text cannot be encoded (nothing drawn).
bool drawBarcode(QPainter& painter, const QRectF& rect, const QString& fontName,
                 const QString& text);

} // namespace vz
