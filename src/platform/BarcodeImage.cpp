#include "platform/BarcodeImage.h"

#include <zint.h>

#include <memory>

namespace vz {

BarcodeSymbology symbologyForFont(const QString& fontName)
{
    const QString name = fontName.toUpper();
    if (name.contains(QLatin1String("EAN")))
        return BarcodeSymbology::Ean13;
    if (name.contains(QLatin1String("39")))
        return BarcodeSymbology::Code39;
    return BarcodeSymbology::Code128;
}

QImage barcodeImage(const QString& fontName, const QString& text)
{
    if (text.isEmpty())
        return {};
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(),
                                                                      ZBarcode_Delete);
    if (!symbol)
        return {};
    switch (symbologyForFont(fontName)) {
    case BarcodeSymbology::Code39:
        symbol->symbology = BARCODE_CODE39;
        break;
    case BarcodeSymbology::Ean13:
        symbol->symbology = BARCODE_EANX;
        break;
    case BarcodeSymbology::Code128:
        symbol->symbology = BARCODE_CODE128;
        break;
    }
    symbol->show_hrt = 0; // the layout prints the text itself where it wants it
    const QByteArray data = text.toUtf8();
    const int result = ZBarcode_Encode_and_Buffer(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()),
        0);
    if (result >= ZINT_ERROR || !symbol->bitmap || symbol->bitmap_width <= 0 ||
        symbol->bitmap_height <= 0)
        return {};
    QImage image(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_RGB888);
    const int rowBytes = symbol->bitmap_width * 3;
    for (int y = 0; y < symbol->bitmap_height; ++y)
        memcpy(image.scanLine(y), symbol->bitmap + y * rowBytes, size_t(rowBytes));
    return image;
}

} // namespace vz
