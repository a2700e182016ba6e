#pragma once

#include <QLabel>

namespace vz::labels {

// A label that shows its text as a barcode: the text stays the label's own (what the window set),
// and the bars of it are painted in the label's place in the barcode font's symbology. A text
// the symbology cannot encode is shown as text.
class BarcodePreview : public QLabel {
    Q_OBJECT
public:
    explicit BarcodePreview(QWidget* parent = nullptr);

    const QString& barcodeFont() const { return m_font; }
    void setBarcodeFont(const QString& font);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_font;
};

} // namespace vz::labels
