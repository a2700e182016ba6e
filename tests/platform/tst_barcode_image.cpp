/*
 * Checks how font names lead to barcode symbologies and whether a drawn barcode is a usable
 * picture. A table of font names feeds the symbology test. A second test draws barcodes directly
 * and looks at the pixels of one that must succeed, then at input that must give a null image.
 */
#include "platform/BarcodeImage.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

class BarcodeImageTest : public QObject {
    Q_OBJECT
private slots:
    void fontNamesChooseTheSymbology_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("symbology");
        QTest::newRow("label font B") << "ADVC39B" << int(BarcodeSymbology::Code39);
        QTest::newRow("label font C") << "ADVC39C" << int(BarcodeSymbology::Code39);
        QTest::newRow("ean") << "EAN-13" << int(BarcodeSymbology::Ean13);
        QTest::newRow("other") << "IDAutomationC128" << int(BarcodeSymbology::Code128);
    }
    void fontNamesChooseTheSymbology()
    {
        QFETCH(QString, font);
        QFETCH(int, symbology);
        QCOMPARE(int(symbologyForFont(font)), symbology);
    }

    void drawsBarsOrNothing()
    {
        const QImage bars = barcodeImage("ADVC39B", "A1-0042");
        QVERIFY(!bars.isNull());
        QVERIFY(bars.width() > 50);
        // Both bars and spaces are there.
        bool dark = false;
        bool light = false;
        // One row at half height is enough, since bars run vertically. Grey below 64 counts as
        // dark and above 192 as light, so blended edge pixels count as neither.
        for (int x = 0; x < bars.width(); ++x) {
            const int grey = qGray(bars.pixel(x, bars.height() / 2));
            dark = dark || grey < 64;
            light = light || grey > 192;
        }
        QVERIFY(dark && light);
        QVERIFY(barcodeImage("EAN-13", "not digits").isNull());
        QVERIFY(barcodeImage("ADVC39B", "").isNull());
    }
};

VZ_TEST(BarcodeImageTest)
#include "tst_barcode_image.moc"
