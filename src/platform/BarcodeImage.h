#pragma once

#include <QImage>
#include <QString>

namespace vz {

// Barcodes are drawn by libzint. Layouts and label settings name the barcode font they were
// designed with; the font name says which symbology to draw.
enum class BarcodeSymbology { Code39, Code128, Ean13 };

BarcodeSymbology symbologyForFont(const QString& fontName);

// The barcode of `text` as a black-on-white image (one pixel per module), or a null image when the
// text cannot be encoded in the symbology.
QImage barcodeImage(const QString& fontName, const QString& text);

} // namespace vz
