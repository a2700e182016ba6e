#include "platform/BarcodeImage.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <cmath>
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

QString barcodeData(const QString& text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('*')) && text.endsWith(QLatin1Char('*')))
        return text.mid(1, text.size() - 2);
    return text;
}

bool carriesAsItIs(BarcodeSymbology symbology, const QString& data)
{
    if (data.isEmpty())
        return false;
    const auto all = [&data](auto allowed) {
        return std::all_of(data.begin(), data.end(), allowed);
    };
    switch (symbology) {
    case BarcodeSymbology::Code39:
        // Lower-case letters would be encoded as capitals.
        return all([](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                   QStringLiteral(" -.$/+%").contains(c);
        });
    case BarcodeSymbology::Code128:
        return all([](QChar c) { return c.unicode() < 128; });
    case BarcodeSymbology::Ean13:
        // A shorter number would be padded with noughts and given a check digit, a longer one
        // split into a number and an add-on: only a whole EAN-8 or EAN-13 reads back as itself.
        return (data.size() == 8 || data.size() == 13) && all([](QChar c) { return c.isDigit(); });
    }
    return false;
}

QImage barcodeImage(const QString& fontName, const QString& text)
{
    const QString encoded = barcodeData(text);
    const BarcodeSymbology symbology = symbologyForFont(fontName);
    if (!carriesAsItIs(symbology, encoded))
        return {};
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(),
                                                                      ZBarcode_Delete);
    if (!symbol)
        return {};
    switch (symbology) {
    case BarcodeSymbology::Code39:
        symbol->symbology = BARCODE_CODE39;
        break;
    case BarcodeSymbology::Ean13:
        // The check digit is the code's own last digit: a wrong one is refused, not replaced.
        symbol->symbology = BARCODE_EANX_CHK;
        break;
    case BarcodeSymbology::Code128:
        symbol->symbology = BARCODE_CODE128;
        break;
    }
    symbol->show_hrt = 0; // the layout prints the text itself where it wants it
    symbol->scale = 0.5f; // one pixel per module
    const QByteArray data = encoded.toUtf8();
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

bool drawBarcode(QPainter& painter, const QRectF& rect, const QString& fontName,
                 const QString& text)
{
    if (barcodeData(text).isEmpty())
        return true;
    const QImage bars = barcodeImage(fontName, text);
    if (bars.isNull())
        return false;
    const QRectF device = painter.deviceTransform().mapRect(rect);
    const int modules = bars.width();
    const int perModule =
        std::max(1, int(std::floor(device.width() / (modules + 2 * kBarcodeQuietModules) + 0.01)));
    const int left = int(std::lround(device.left() + (device.width() - modules * perModule) / 2));
    const int top = int(std::lround(device.top()));
    const int height = std::max(1, int(std::lround(device.height())));
    // A linear symbol's rows are all alike: the middle one says where the bars are.
    const int row = bars.height() / 2;
    painter.save();
    // The bars are placed in device pixels. Under the world transform the painter may map
    // further (a child widget's offset in its window's backing store, the screen's pixel ratio),
    // and `device` above holds that already: the world transform becomes its inverse, so the
    // pixels land where they were measured.
    painter.resetTransform();
    painter.setWorldTransform(painter.deviceTransform().inverted());
    for (int x = 0; x < modules;) {
        if (qGray(bars.pixel(x, row)) >= 128) {
            ++x;
            continue;
        }
        int end = x;
        while (end < modules && qGray(bars.pixel(end, row)) < 128)
            ++end;
        painter.fillRect(QRect(left + x * perModule, top, (end - x) * perModule, height),
                         Qt::black);
        x = end;
    }
    painter.restore();
    return true;
}

} // namespace vz
