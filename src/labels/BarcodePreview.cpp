/*
 * Paints a label's text as a barcode and leaves the painting to QLabel when drawBarcode returns
 * false.
 */
#include "labels/BarcodePreview.h"

#include "platform/BarcodeImage.h"

#include <QPainter>

namespace vz::labels {

BarcodePreview::BarcodePreview(QWidget* parent) : QLabel(parent), m_font(QStringLiteral("Code 39"))
{
    setAlignment(Qt::AlignCenter);
}

void BarcodePreview::setBarcodeFont(const QString& font)
{
    m_font = font;
    update();
}

void BarcodePreview::paintEvent(QPaintEvent* event)
{
    {
        // This painter must end before QLabel::paintEvent opens its own on the same widget.
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (drawBarcode(painter, QRectF(contentsRect()), m_font, text()))
            return;
    }
    QLabel::paintEvent(event);
}

} // namespace vz::labels
